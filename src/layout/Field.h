#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace qrx {

// How a field's bits relate to the control that shows them.
enum class Enc : std::uint8_t {
    List,     // item index of a list; a value with no item shows no selection, no selection keeps the bits
    Linear,   // signed byte = sign * item index + bias (time zone, temperature levels)
    Lang,     // interface language: item 2 stores code 3
    Check,    // one bit, 1 = checked
    Text,     // NUL-terminated text of `size` bytes
    Number,   // unsigned decimal edit with a saturating upper limit (see NumberRule)
    TriState, // eight three-state boxes over a "selected" word and a "full" word (at offset2)
    Position, // position of a track bar or up-down, unsigned
    Inverted, // bar maximum minus the bar's position (battery limits)
    Signed,   // signed byte, the bar's position (temperature bounds)
    Float,    // IEEE single shown in an edit
    Code,     // 64-bit code, most significant byte first (touch keys)
    Mask,     // a set of flag bits edited together (weekdays of a task)
    Zero,     // bits written 0 by every store; no control
    Raw,      // bytes no control edits; named for dumps and differences
};

enum class Trim : std::uint8_t { None, Both, Leading };

// Trims characters up to and including blank from the ends a text field's `trim` names, as the pages store
// it.
QString trimmedBlanks(const QString& s, Trim how);

// How a field's value reads in dumps, differences and reports where its encoding alone does not say.
enum class Show : std::uint8_t {
    ByEncoding,
    TaskAction,     // the scheduler's action item, which also depends on the entry's TaskParam
    TaskParam,      // the relay/output or the profile the entry's action names
    ScenarioCycles, // 1 runs once; any other value repeats (ЦИКЛ), 0 endlessly
    ScenarioStep,   // output level and duration in 100 ms units
    KeyProfile,     // profile number, "-" for none
    Secret, // a password: only whether one is set ("задан", "не задан"), never its characters
};

// The names a list field's items (or a flag set's bits) show, in index order.
using ItemList = QStringList (*)();

constexpr int GroupPage = -1; // the field is on the page of its record
constexpr int NoPage = -2;    // no page shows the field

struct NumberRule {
    std::int64_t max = 0; // values above max store max
    std::int64_t low = 0; // with clampLow, values below low store low
    bool clampLow = false;
    std::int64_t notANumber = 0; // what a text that is not a number stores
};

// The range of a bar or up-down: a value beyond it is clamped, as the control clamps it.
struct ControlRange {
    std::int64_t min = 0, max = -1; // max < min: no range but the bits'
    bool given() const { return max >= min; }
};

// Two bounds that never cross: this field is the lower (or upper) one of the pair with `other` (a field of
// the same record), at least `gap` apart in stored values; a bound moved past the other takes the other
// along, as the pages move the other bar or list.
struct BoundPair {
    std::string other; // empty: no pair
    bool upper = false;
    int gap = 0;
};

struct Field {
    std::string name;    // the field's name, as the controller's documentation gives it
    std::string control; // object name of the control the generic binding uses; empty: bound by page code
    int offset = 0;      // byte offset from the start of its record
    int bit = 0;         // first bit
    int bits = 8;        // width in bits; texts and raw fields use `size` instead
    Enc enc = Enc::List;
    int size = 1; // bytes of texts, codes and raw fields
    // Encoding details
    Trim trim = Trim::None;
    bool stripSpaces = false; // phone numbers: blanks removed after the copy
    NumberRule rule{};
    int sign = 1, bias = 0; // Linear
    int barMax = 0;         // Inverted
    int offset2 = 0;        // TriState: the "full" word
    bool hidden = false;    // the control exists but is not shown
    // Factory default
    std::int64_t def = 0;
    std::vector<std::string> defText; // one text for all records, or one per record; "%1" = record number
    bool defIsRecordIndex = false;    // default = record index from 0
    double defFloat = 0.0;
    // Raw fields: runs of factory bytes, each at an offset within the field; the other bytes are zero.
    std::vector<std::pair<int, std::vector<std::uint8_t>>> defBytes;
    // What the user sees. A caption is the page's texts for the field, from the group box down, joined by
    // ": "; one for all records or one per record. `detail` tells apart fields the page shows by place only
    // (a grid row, a reaction of an event). "%1" in either stands for the record number.
    std::vector<std::string> caption;
    std::string detail;
    ItemList items = nullptr; // List, Linear, Lang and Mask fields
    std::string unit;         // after a number
    Show show = Show::ByEncoding;
    int node = GroupPage; // a page other than its record's (GroupPage) or none (NoPage)
    ControlRange range{};
    BoundPair pair{};

    int byteCount() const;
    // Texts, codes, floats and raw blocks take whole bytes; every other field is a run of bits.
    bool inWholeBytes() const;
    // A three-state group's "full" word, as a field of its own.
    Field fullWord() const;
};

// A table of fields repeated `count` times: record r (0-based) starts at `base + stride * r`.
struct FieldGroup {
    std::string name;
    int base = 0;
    int stride = 0;
    int count = 1;
    std::vector<Field> fields;
    // The tree node of record 0's page; with `nodePerRecord` record r is on node + r. Records from
    // `pagedRecords` on have no page.
    int node = NoPage;
    bool nodePerRecord = false;
    int pagedRecords = 0;

    int recordBase(int r) const { return base + stride * r; }
    // The tree node of the page that shows field `f` of record `r`, or NoPage.
    int nodeOf(const Field& f, int r) const;
    const Field* find(const std::string& fieldName) const;
    const Field& at(const std::string& fieldName) const; // aborts on an unknown name: a fault of the tables
};

// Raw access to a field inside a record (little-endian, bit-exact; untouched bits keep their values).
std::uint64_t readBits(const std::uint8_t* record, const Field& f);
void writeBits(std::uint8_t* record, const Field& f, std::uint64_t value);
std::int64_t readSigned(const std::uint8_t* record, const Field& f);
// An IEEE single in its four bytes, little-endian as the controller keeps it.
float readFloat(const std::uint8_t* record, const Field& f);
void writeFloat(std::uint8_t* record, const Field& f, float value);

} // namespace qrx
