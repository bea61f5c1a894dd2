#pragma once

#include <QByteArray>
#include <QString>

namespace qrx {

// What a write does when the target is a symbolic link.
enum class LinkPolicy {
    Follow,  // the file the link names is written (a file the user chose, link and all)
    Replace, // the link itself is replaced by a regular file; whatever it named stays as it was
};

// Who may read a file the tool creates.
enum class NewFileAccess {
    OwnerOnly, // configurations and backups: they hold the SIM PIN and the SMS password
    Usual,     // what the user's umask allows (reports, which are printed and handed on)
};

// Why a file could not be read or written, so that the person is told more than "cannot open".
enum class FileProblem {
    None,
    Missing,       // no such file (or a link that leads nowhere)
    MissingFolder, // the folder it would be written into does not exist
    NotAllowed,    // the system does not allow it
    Folder,        // a folder stands under the name
    NotAFile,      // a device, a pipe or another thing that is no regular file
    TooLarge,      // larger than the file may be
    NameTaken,     // a new file's name is taken by a link or something else
    Failed,        // reading or writing failed
};

// The reason as the window's second line ("Файл не найден."), in English for qrxctl ("no such file") and as
// the key of qrxctl's JSON "cause" ("missing").
QString fileProblemText(FileProblem problem);
QString fileProblemEnglish(FileProblem problem);
const char* fileProblemKey(FileProblem problem);

// What a file operation made (a path, say), or why it could not: `value` counts only when ok().
template <typename T> struct FileOutcome {
    T value{};
    FileProblem problem = FileProblem::None;
    bool ok() const { return problem == FileProblem::None; }
};

// How a writer whose results are numbered ended: 0 when the file was written, 1 when it could not be created,
// written or closed.
enum class SaveResult { Saved = 0, Failed = 1 };

// Replaces `path` with `bytes` through a temporary file in the same folder, renamed over the target, so that
// a failure never leaves a truncated file where a good one stood. Where the folder forbids a new file but the
// file itself may be written, the file is written in place. A target that exists but is no regular file, or
// may not be written, is refused. A new file is readable by its owner only unless `access` says otherwise; an
// existing one keeps its mode. Returns true on success.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, LinkPolicy links = LinkPolicy::Follow,
                         NewFileAccess access = NewFileAccess::OwnerOnly);

// Whether writeFileAtomically() could write `path` (with the link followed): checked before a long transfer
// whose result would have nowhere to go. FileProblem::None when it could.
FileProblem writableTarget(const QString& path);

// Creates `path` with `bytes` as a new file readable by its owner only; it never replaces or follows anything
// that stands under the name (NameTaken). A file that cannot be written whole is removed again.
FileProblem createNewFile(const QString& path, const QByteArray& bytes);

// Reads at most `maxBytes` from an existing regular file, opened for reading only (read-only files on sticks
// and shares are common). Returns why it could not, or FileProblem::None.
FileProblem readExistingFile(const QString& path, qint64 maxBytes, QByteArray& out);

// Renames a file the tool refused at start to "<path>.rejected", replacing an older one of that name, so that
// nothing written later lands on it. A symbolic link is renamed itself, never followed. Gives the new path,
// or why the file could not be renamed.
FileOutcome<QString> setRejectedAside(const QString& path);

// The name a temporary file for `target` starts with: hidden, beside the target, never a name a reader of
// configurations lists.
QString temporaryPrefix(const QString& target);

} // namespace qrx
