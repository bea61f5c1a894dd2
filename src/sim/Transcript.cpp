/*
 * Records the simulator's line traffic as JSON lines. open attaches the file, each event method
 * turns its bytes into one record for write, and write masks password positions unless
 * keepSecrets(true) was called, then flushes. Before a successful open, every event is dropped
 * without notice.
 */
#include "sim/Transcript.h"

#include "link/LineLog.h"
#include "link/Protocol.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qrx::sim {

StepResult Transcript::open(const QString& path) {
    // O_NOFOLLOW refuses a symbolic link at the path, and mode 0600 applies only when the file is
    // created here.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a regular file has its group and other bits cleared; the owner's bits stay as they
    // were.
    struct stat st {};
    // A log kept from an earlier run may have been created readable by others.
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        ::fchmod(fd, st.st_mode & 0700);
    // With AutoCloseHandle the QFile owns fd once it opens; if it fails, the descriptor is still
    // ours and is closed below.
    if (fd >= 0 && file_.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle))
        return {};
    // When ::open failed, fstat and fchmod were skipped, so errno still holds the reason.
    const QString why = fd < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : file_.errorString();
    if (fd >= 0) ::close(fd);
    return {QStringLiteral("cannot open log %1: %2").arg(path, why)};
}

void Transcript::request(const QByteArray& frame, qint64 number) {
    // Byte 1 is the command, and the payload runs from byte 4 up to the byte before the last.
    const Request r{std::uint8_t(frame[1]), frame.mid(4, frame.size() - 5)};
    write("rx", "frame", frame, r.command, {}, number, secretPositions(r, false, frame.size()));
}

void Transcript::modeSwitch(const QByteArray& bytes) {
    write("rx", "mode", bytes);
}

void Transcript::skipped(const QByteArray& bytes) {
    write("rx", "skip", bytes);
}

void Transcript::reply(const QByteArray& bytes, const QStringList& faults, const QList<qsizetype>& secret) {
    // A reply shorter than two bytes has no command byte and is logged without "cmd".
    write("tx", "frame", bytes, bytes.size() > 1 ? static_cast<std::uint8_t>(bytes[1]) : -1, faults, 0,
          secret);
}

void Transcript::dropped(const QByteArray& reply, qsizetype from, const QList<qsizetype>& secret) {
    // Positions are rebased onto the logged tail: with from 10, secrets 20 and 21 become 10 and
    // 11, and any position before 10 is left out.
    QList<qsizetype> shifted;
    for (qsizetype at : secret)
        if (at >= from) shifted << at - from;
    write("tx", "drop", reply.mid(from), -1, {}, 0, shifted);
}

void Transcript::vanished() {
    write("rx", "vanish", {});
}

void Transcript::write(const char* dir, const char* event, const QByteArray& bytes, int command,
                       const QStringList& faults, qint64 number, const QList<qsizetype>& secret) {
    if (!file_.isOpen()) return;
    // Each byte is two hex digits, so position at starts at hex offset 2 * at; positions outside
    // the bytes are ignored.
    QByteArray hex = bytes.toHex();
    if (!keepSecrets_)
        for (qsizetype at : secret)
            if (at >= 0 && at < bytes.size()) hex.replace(2 * at, 2, "**");
    QJsonObject o;
    o.insert(QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("dir"), QLatin1String(dir));
    o.insert(QStringLiteral("event"), QLatin1String(event));
    if (command >= 0) o.insert(QStringLiteral("cmd"), command);
    if (number > 0) o.insert(QStringLiteral("request"), number);
    o.insert(QStringLiteral("len"), int(bytes.size()));
    o.insert(QStringLiteral("hex"), QString::fromLatin1(hex));
    if (!faults.isEmpty()) o.insert(QStringLiteral("faults"), QJsonArray::fromStringList(faults));
    file_.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    // Flushing every line lets a reader follow the file while the simulator runs.
    file_.flush();
}

QList<qsizetype> secretPositions(const Request& request, bool isReply, qsizetype frameSize) {
    return passwordPositions(request.command, request.payload, isReply, frameSize);
}

} // namespace qrx::sim
