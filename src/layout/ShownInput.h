#pragma once

#include "layout/Catalogue.h"

#include <QString>

#include <cstdint>
#include <vector>

// The way back from a value as dumps show it (layout/ShownValue) to the field's bits: what `qrxctl load`,
// `set` and `render` read. Every form a dump prints is read back; a person may also give a list item by its
// index and a number without its unit. The field's own rules apply as the pages apply them: a number edit's
// saturating maximum and clamped minimum, a bar's range, paired bounds that never cross (the other bound
// follows), texts trimmed of blanks where the edit trims them and blanks removed from phone numbers.
namespace qrx::layout {

// The catalogue's entry of a name as dumps print it ("Connection[3].Phone"); nothing for an unknown name.
const CatalogueEntry* entryNamed(const QString& name);

// Whether a value was stored: when it was refused, `accepts` says what the field accepts ("да or нет",
// "a number 0-255 ч", ...), and it is empty once the value is stored.
struct StoreResult {
    QString accepts;
    bool stored() const { return accepts.isEmpty(); }
};

// Stores `value` into the entry's bits of `image`; a refused value leaves the image unchanged. The
// administrative password is never set from its shown word: "задан" and "не задан" are accepted and leave
// the image as it is.
StoreResult storeShown(const CatalogueEntry& e, const QString& value, std::uint8_t* image);

// The bytes whose stored value the shown values of the fields do not give back (a float beyond seven
// digits, bytes after a text's end, a bit no control writes), as runs of image offset and bytes. The
// administrative password's bytes are never among them; bits that no field names are left to the
// "unnamed bytes" of a dump.
struct ExactRun {
    int offset;
    std::vector<std::uint8_t> bytes;
};
// With `changedOnly` the values are those of the fields that differ from the factory defaults, as a dump of
// the changes prints them: the others are not there to be read back.
std::vector<ExactRun> bytesNotShown(const std::uint8_t* image, bool changedOnly = false);
// "2919=00 01 02, 5000=FF": runs as a dump prints them, and read back; false on a malformed text or a run
// outside the image.
QString exactRunsText(const std::vector<ExactRun>& runs);
bool parseExactRuns(const QString& text, std::vector<ExactRun>& runs);
// Writes the runs into the image (never into the administrative password).
void applyExactRuns(const std::vector<ExactRun>& runs, std::uint8_t* image);

} // namespace qrx::layout
