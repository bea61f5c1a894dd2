/*
 * Builds a flat list of every image field by group, record and page, then derives from it which
 * bits each entry covers, which bits no entry covers, and how two images differ field by field and
 * byte by byte. catalogue() and uncoveredBytes() are function-local statics built on their first
 * call. uncoveredBytes() walks catalogue(), and differences() walks both. Entries keep pointers
 * into the groups and field tables that imageGroups() gives, so those tables must stay alive as
 * long as the catalogue.
 */
#include "layout/Catalogue.h"

#include "layout/ImageLayout.h"
#include "layout/ShownValue.h"
#include "layout/TreeNodes.h"
#include "store/ConfigurationStore.h"
#include "store/Translated.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace qrx::layout {

namespace {

// A caption of the tables in the program's language, with the record number for "%1".
QString withRecord(const std::string& text, int record) {
    // The text is translated while "%1" is still in it, and the number is put in afterwards, so
    // record 0 reads as 1.
    return translated(text.c_str()).replace(QStringLiteral("%1"), QString::number(record + 1));
}

// Entries are made in group order, then record order, then field order, and each gets its page
// from nodeOf().
std::vector<CatalogueEntry> build() {
    std::vector<CatalogueEntry> entries;
    for (const FieldGroup* g : imageGroups())
        for (int r = 0; r < g->count; ++r)
            for (const Field& f : g->fields)
                entries.push_back({g, &f, r, g->nodeOf(f, r)});
    // Pages in the tree's order; fields without a page after all pages.
    std::stable_sort(entries.begin(), entries.end(), [](const CatalogueEntry& x, const CatalogueEntry& y) {
        // NoPage is sorted as NodeCount, which places entries without a page after every page;
        // stable_sort keeps the table order within each page.
        const auto key = [](const CatalogueEntry& e) { return e.node == NoPage ? NodeCount : e.node; };
        return key(x) < key(y);
    });
    return entries;
}

// Bit range [first, first + count) from a byte offset, spread over the bytes it touches.
void addBits(std::vector<CoveredByte>& out, int offset, int first, int count) {
    // Bit b of the range lands in byte offset + b/8 at bit b%8. For example, first 5 and count 6
    // give mask 0xE0 at offset and mask 0x07 at offset+1. A bit is merged only into the last byte
    // pushed, and the bytes come out in rising order.
    for (int b = first; b < first + count; ++b) {
        const int at = offset + b / 8;
        const auto bit = static_cast<std::uint8_t>(1u << (b % 8));
        if (!out.empty() && out.back().offset == at)
            out.back().mask |= bit;
        else
            out.push_back({at, bit});
    }
}

} // namespace

// For a group "Connection" that repeats, record 2 and field "Phone" give "Connection[3].Phone"; a
// group with count 1 gets no brackets.
QString CatalogueEntry::name() const {
    QString n = QString::fromStdString(group->name);
    if (group->count > 1) n += QStringLiteral("[%1]").arg(record + 1);
    return n + QLatin1Char('.') + QString::fromStdString(field->name);
}

// When there are several captions, each record has its own; otherwise all records share the first
// one. Without any caption, the field's name is used.
QString CatalogueEntry::caption() const {
    const auto& captions = field->caption;
    QString text = captions.empty()
                       ? QString::fromStdString(field->name)
                       : withRecord(captions.size() > 1 ? captions.at(record) : captions.front(), record);
    QStringList notes;
    if (!field->detail.empty()) notes << withRecord(field->detail, record);
    // A hidden field is marked only when it belongs to a page, since an entry without a page has
    // no control to hide.
    if (field->hidden && node != NoPage) notes << translated("не отображается");
    if (!notes.isEmpty()) text += QStringLiteral(" (") + notes.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

QString CatalogueEntry::page() const {
    return translated(node == NoPage ? QStringLiteral("без страницы") : nodeText(node));
}

// Field offsets are relative to their record, so the value is read from the record's base.
QString CatalogueEntry::value(const std::uint8_t* image) const {
    return shownValue(*field, image + base());
}

// Only the bits this entry covers are compared, so changes to other fields that share a byte do
// not count.
bool CatalogueEntry::sameIn(const std::uint8_t* a, const std::uint8_t* b) const {
    for (const CoveredByte& c : coveredBytes(*this))
        if ((a[c.offset] ^ b[c.offset]) & c.mask) return false;
    return true;
}

const std::vector<CatalogueEntry>& catalogue() {
    // Built once, on the first call, and never rebuilt.
    static const std::vector<CatalogueEntry> entries = build();
    return entries;
}

std::vector<CoveredByte> coveredBytes(const CatalogueEntry& e) {
    const Field& f = *e.field;
    const int at = e.offset();
    std::vector<CoveredByte> out;
    // Whole-byte fields cover all their bytes. A TriState covers two 16-bit words, one at the
    // field's offset and one at offset2 within the record. Any other field covers only its bit
    // range, counted from its first byte.
    if (f.inWholeBytes()) {
        addBits(out, at, 0, 8 * f.byteCount());
    } else if (f.enc == Enc::TriState) { // the "selected" word and the "full" word
        addBits(out, at, 0, 16);
        addBits(out, e.base() + f.offset2, 0, 16);
    } else {
        addBits(out, at, f.bit, f.bits);
    }
    return out;
}

const std::vector<CoveredByte>& uncoveredBytes() {
    static const std::vector<CoveredByte> bytes = [] {
        // Collects the covered bits per image byte. Each byte that is not fully covered is
        // reported with the complement of its mask, so a byte covered in bits 0-4 yields mask
        // 0xE0.
        std::array<std::uint8_t, ConfigurationStore::ImageSize> covered{};
        for (const CatalogueEntry& e : catalogue())
            for (const CoveredByte& c : coveredBytes(e))
                covered[c.offset] |= c.mask;
        std::vector<CoveredByte> out;
        for (int i = 0; i < ConfigurationStore::ImageSize; ++i)
            if (covered[i] != 0xFF) out.push_back({i, static_cast<std::uint8_t>(~covered[i])});
        return out;
    }();
    return bytes;
}

QString maskText(std::uint8_t mask) {
    if (mask == 0) return {};
    int low = 0, high = 7;
    while (!(mask & (1u << low)))
        ++low;
    while (!(mask & (1u << high)))
        --high;
    // run is the mask with every bit from low to high set. For 0xE0, low is 5 and high is 7, so
    // run is 0xE0 and the text is "5-7". For 0x05, run is 0x07, which differs from the mask, so
    // the text is "0,2".
    const auto run = static_cast<std::uint8_t>((0xFFu >> (7 - high)) & (0xFFu << low));
    if (mask == run) return low == high ? QString::number(low) : QStringLiteral("%1-%2").arg(low).arg(high);
    QStringList bits; // scattered bits, one by one
    for (int b = low; b <= high; ++b)
        if (mask & (1u << b)) bits << QString::number(b);
    return bits.join(QLatin1Char(','));
}

QString uncoveredText(const std::vector<CoveredByte>& bytes) {
    QStringList parts;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const CoveredByte& c = bytes[i];
        if (c.mask != 0xFF) {
            parts << QStringLiteral("%1[%2]").arg(c.offset).arg(maskText(c.mask));
            continue;
        }
        // Whole bytes are joined into a range only while their offsets follow one another. For
        // example, offsets 9, 10, 11 and 15 give "9-11, 15".
        size_t last = i; // whole bytes in a row form a range
        while (last + 1 < bytes.size() && bytes[last + 1].mask == 0xFF &&
               bytes[last + 1].offset == bytes[last].offset + 1)
            ++last;
        parts << (last == i ? QString::number(c.offset)
                            : QStringLiteral("%1-%2").arg(c.offset).arg(bytes[last].offset));
        i = last;
    }
    return parts.join(QStringLiteral(", "));
}

ImageDifferences differences(const std::uint8_t* a, const std::uint8_t* b) {
    ImageDifferences d;
    for (const CatalogueEntry& e : catalogue()) {
        // Entries whose covered bits match are skipped, so only real differences reach the list,
        // and they stay in catalogue order.
        if (e.sameIn(a, b)) continue;
        FieldDifference f{&e, e.value(a), e.value(b)};
        // Two passwords differ without either being shown; the difference still counts.
        if (e.secret() && f.a == f.b)
            f.b += QStringLiteral(" (") + translated(SecretDiffers) + QLatin1Char(')');
        d.fields.push_back(f);
    }
    // Bytes are listed only when the uncovered bits differ, but they are stored whole, together
    // with the mask that says which bits count.
    for (const CoveredByte& c : uncoveredBytes())
        if ((a[c.offset] ^ b[c.offset]) & c.mask)
            d.unnamed.push_back({c.offset, c.mask, a[c.offset], b[c.offset]});
    return d;
}

} // namespace qrx::layout
