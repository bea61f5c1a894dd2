#pragma once

#include <QByteArray>
#include <QString>

namespace qrx {

// What a write does when the target is a symbolic link.
enum class LinkPolicy {
    Follow,  // the file the link names is written (a file the user chose, link and all)
    Replace, // the link itself is replaced by a regular file; whatever it named stays as it was
};

// Replaces `path` with `bytes` through a temporary file in the same folder, so that a failure never leaves a
// truncated file where a good one stood. Where the folder forbids a new file but the file itself may be
// written, the file is written in place. A target that exists but is no regular file, or may not be written,
// is refused. A new file is readable by its owner only; an existing one keeps its mode. Returns true on
// success.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, LinkPolicy links = LinkPolicy::Follow);

// Reads at most `maxBytes` from a file that must exist and be open for reading and writing (a read-only file
// is refused, as the controller tool always did). Returns false when it cannot be opened or read.
bool readExistingFile(const QString& path, qint64 maxBytes, QByteArray& out);

// Renames a file the tool refused at start to "<path>.rejected", replacing an older one of that name, so that
// nothing written later lands on it. A symbolic link is renamed itself, never followed. Returns the new path,
// or an empty text when the file could not be renamed.
QString setRejectedAside(const QString& path);

} // namespace qrx
