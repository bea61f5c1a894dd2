#pragma once

#include <QByteArray>
#include <QString>

namespace qrx {

// Replaces `path` with `bytes` through a temporary file in the same folder, so that a failure never leaves a
// truncated file where a good one stood. A target that exists but may not be written is refused.
// Returns true on success.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

// Reads at most `maxBytes` from a file that must exist and be open for reading and writing (a read-only file
// is refused, as the controller tool always did). Returns false when it cannot be opened or read.
bool readExistingFile(const QString& path, qint64 maxBytes, QByteArray& out);

} // namespace qrx
