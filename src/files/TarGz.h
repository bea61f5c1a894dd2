#pragma once

#include <QByteArray>
#include <QString>

#include <span>

// A .tar.gz of a few files held in memory: POSIX ustar records compressed by gzip, which every tar reads.
namespace qrx {

struct ArchiveMember {
    QString name; // a relative path with '/' between folders
    QByteArray bytes;
};

// The archive's bytes, or why there are none.
struct TarGzResult {
    QByteArray bytes;
    QString error; // empty when the archive was made
};

// Each member a regular file readable by its owner alone, dated `mtime` (seconds since 1970). A name longer
// than the archive's 100 + 155 bytes allow (in UTF-8) is refused, never cut short.
TarGzResult makeTarGz(std::span<const ArchiveMember> members, qint64 mtime);

} // namespace qrx
