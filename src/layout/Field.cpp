/*
 * Holds field geometry and the low-level access that layout readers and writers use. Whole-byte
 * fields take size bytes from offset. Other fields are bit ranges that start at bit within the
 * byte at offset. readBits and writeBits assemble the bytes they touch, little-endian, into a
 * 64-bit word, so the lowest address holds the lowest bits.
 */
#include "layout/Field.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

namespace qrx {

int Field::byteCount() const {
    if (enc == Enc::Float) return 4;
    // Bit fields span the bytes their last bit reaches; for example, bit 6 with bits 4 gives
    // (6+4+7)/8 = 2 bytes.
    return inWholeBytes() ? size : (bit + bits + 7) / 8;
}

bool Field::inWholeBytes() const {
    return enc == Enc::Text || enc == Enc::Code || enc == Enc::Raw || enc == Enc::Float;
}

Field Field::fullWord() const {
    Field full = *this;
    full.offset = offset2;
    return full;
}

const Field* FieldGroup::find(const std::string& fieldName) const {
    for (const Field& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

int FieldGroup::nodeOf(const Field& f, int r) const {
    // Records at or beyond pagedRecords have no page. GroupPage means the group's page, with one
    // page per record when nodePerRecord is set.
    if (f.node == NoPage || node == NoPage || r >= pagedRecords) return NoPage;
    if (f.node != GroupPage) return f.node;
    return nodePerRecord ? node + r : node;
}

const Field& FieldGroup::at(const std::string& fieldName) const {
    if (const Field* f = find(fieldName)) return *f;
    std::fprintf(stderr, "layout %s has no field %s\n", name.c_str(), fieldName.c_str());
    // A name missing from the table stops the program instead of returning something that is not a
    // field.
    std::abort();
}

std::uint64_t readBits(const std::uint8_t* record, const Field& f) {
    // For bit 3 and bits 10: n is 2, the word is byte1<<8 | byte0, and it is shifted right by 3
    // and masked with 0x3FF.
    const int n = (f.bit + f.bits + 7) / 8;
    std::uint64_t word = 0;
    for (int i = n - 1; i >= 0; --i)
        word = (word << 8) | record[f.offset + i];
    const std::uint64_t mask = f.bits >= 64 ? ~0ULL : ((1ULL << f.bits) - 1);
    return (word >> f.bit) & mask;
}

void writeBits(std::uint8_t* record, const Field& f, std::uint64_t value) {
    const int n = (f.bit + f.bits + 7) / 8;
    std::uint64_t word = 0;
    for (int i = n - 1; i >= 0; --i)
        word = (word << 8) | record[f.offset + i];
    const std::uint64_t mask = (f.bits >= 64 ? ~0ULL : ((1ULL << f.bits) - 1)) << f.bit;
    // The other bits in the touched bytes are kept, and value bits above the field's width are
    // dropped by the mask.
    word = (word & ~mask) | ((value << f.bit) & mask);
    for (int i = 0; i < n; ++i)
        record[f.offset + i] = static_cast<std::uint8_t>(word >> (8 * i));
}

std::int64_t readSigned(const std::uint8_t* record, const Field& f) {
    const std::uint64_t v = readBits(record, f);
    const std::uint64_t signBit = 1ULL << (f.bits - 1);
    // This is two's complement over the field's width; for example, 4 bits holding 0xE give 14 -
    // 16 = -2.
    return (v & signBit) ? static_cast<std::int64_t>(v) - static_cast<std::int64_t>(signBit << 1)
                         : static_cast<std::int64_t>(v);
}

float readFloat(const std::uint8_t* record, const Field& f) {
    std::uint32_t bits = 0;
    // The four bytes are read as a little-endian IEEE float, the same order writeFloat stores them
    // in.
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | record[f.offset + i];
    return std::bit_cast<float>(bits);
}

void writeFloat(std::uint8_t* record, const Field& f, float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        record[f.offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

QString trimmedBlanks(const QString& s, Trim how) {
    // Characters up to 0x20 (controls and space) are stripped from the start; only Both strips
    // them from the end as well.
    if (how == Trim::None) return s;
    int begin = 0, end = s.size();
    while (begin < end && s[begin].unicode() <= 0x20)
        ++begin;
    if (how == Trim::Both)
        while (end > begin && s[end - 1].unicode() <= 0x20)
            --end;
    return s.mid(begin, end - begin);
}

} // namespace qrx
