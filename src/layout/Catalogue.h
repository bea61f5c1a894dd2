#pragma once

#include "layout/Field.h"

#include <QString>

#include <cstdint>
#include <vector>

// Every field of the configuration image by name, page and caption, built from the field tables: what
// readable dumps, field-level differences and reports walk. Offsets and bits stay in the tables.
namespace qrx::layout {

struct CatalogueEntry {
    const FieldGroup* group = nullptr;
    const Field* field = nullptr;
    int record = 0; // 0-based
    int node = NoPage;

    int base() const { return group->recordBase(record); } // image offset of the record
    int offset() const { return base() + field->offset; }  // image offset of the field's first byte
    // "Connection[3].Phone": group, record number from 1 where the group repeats, field.
    QString name() const;
    // The caption the page shows, with what tells the field apart in parentheses; "не отображается" marks a
    // control the page keeps hidden.
    QString caption() const;
    // The page's built-in node text, or "без страницы".
    QString page() const;
    // The value as shown; a secret (the administrative password) shows only whether it is set.
    QString value(const std::uint8_t* image) const;
    bool secret() const { return field->show == Show::Secret; }
    bool sameIn(const std::uint8_t* a, const std::uint8_t* b) const;
};

// Image fields page by page in the tree's order (table order within a page), then those without a page.
const std::vector<CatalogueEntry>& catalogue();

// The bits of the image an entry covers: image offset and mask per byte.
struct CoveredByte {
    int offset;
    std::uint8_t mask;
};
std::vector<CoveredByte> coveredBytes(const CatalogueEntry& e);

// Image bits that no field covers, byte by byte (bytes no page edits and bits pages preserve).
const std::vector<CoveredByte>& uncoveredBytes();
// The bits of a byte mask: "5-7", "3", "0,2".
QString maskText(std::uint8_t mask);
// "9-11, 13[5-7], 15-19, ...": the uncovered bytes by offset, whole bytes as ranges, partial ones with their
// bits.
QString uncoveredText(const std::vector<CoveredByte>& bytes);

struct FieldDifference {
    const CatalogueEntry* entry;
    QString a, b; // the values as shown; a secret set in both reads "задан" → "задан (отличается)"
};
struct UnnamedDifference {
    int offset;
    std::uint8_t mask; // the bits no field covers
    std::uint8_t a, b; // the whole bytes
};
struct ImageDifferences {
    std::vector<FieldDifference> fields; // in catalogue order
    std::vector<UnnamedDifference> unnamed;
    bool empty() const { return fields.empty() && unnamed.empty(); }
};

// What differs between two images field by field (page, caption, both values), and which bytes that no field
// names differ. The compare of the window and of qrxctl lists these for the tool's and the controller's
// image.
ImageDifferences differences(const std::uint8_t* a, const std::uint8_t* b);

} // namespace qrx::layout
