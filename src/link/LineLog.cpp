/*
 * Records each frame that crosses the line with its password bytes masked. Entries go to an
 * optional log file as one JSON line each, to a memory ring of the last Kept entries, and to an
 * optional listener. One State, created on first use, holds all three and is guarded by one mutex.
 * passwordPositions computes the offsets a caller passes to record() to be masked.
 */
#include "link/LineLog.h"

#include "link/Protocol.h"
#include "store/ConfigurationStore.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace qrx {

namespace {

constexpr qint64 PasswordOffset = ConfigurationStore::PasswordOffset;
constexpr qint64 PasswordSize = ConfigurationStore::PasswordSize;

// The open log file, the kept entries oldest first, and the listener; every access holds `mutex`.
struct State {
    std::mutex mutex;
    QFile file;
    std::deque<LineLogEntry> kept;
    std::function<void(const LineLogEntry&)> listener;
};

State& state() {
    static State s;
    return s;
}

} // namespace

QString LineLogEntry::json() const {
    // One compact JSON object per entry. "cmd" appears only for a non-negative command, "len" is
    // the frame's size, and "hex" is the already-masked hex text.
    QJsonObject o;
    o.insert(QStringLiteral("time"), time.toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("dir"), QLatin1String(dir));
    o.insert(QStringLiteral("event"), QLatin1String(event));
    if (command >= 0) o.insert(QStringLiteral("cmd"), command);
    o.insert(QStringLiteral("len"), int(bytes.size()));
    o.insert(QStringLiteral("hex"), QString::fromLatin1(hex));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QList<qsizetype> passwordPositions(std::uint8_t command, const QByteArray& requestPayload, bool isReply,
                                   qsizetype frameSize) {
    QList<qsizetype> at;
    const qsizetype data = proto::ShortPayloadOffset;
    // A login request masks its PasswordSize payload bytes from ShortPayloadOffset. Its reply, and
    // every other command except the two image-block ones, masks nothing.
    if (command == proto::Login && !isReply) {
        for (qsizetype i = 0; i < PasswordSize; ++i)
            at << data + i;
    } else if (requestPayload.size() >= proto::BlockHeaderSize &&
               command == (isReply ? proto::ReadImage : proto::WriteImage)) {
        // The image bytes of the password that the block holds, after its address and count.
        const qint64 address = proto::getU32(requestPayload, 0);
        const qint64 count = proto::getU16(requestPayload, 4);
        const qint64 first = std::max<qint64>(address, PasswordOffset);
        // Only the overlap of [address, address + count) with the password is masked. Example:
        // address PasswordOffset - 2 and count 4 mask data bytes 2 and 3. A block that misses the
        // password gives first >= end and no positions.
        const qint64 end = std::min<qint64>(address + count, PasswordOffset + PasswordSize);
        for (qint64 i = first; i < end; ++i)
            at << proto::BlockDataOffset + (i - address);
    }
    if (!at.isEmpty()) at << frameSize - 1; // the check byte, which would let a reader test guesses
    return at;
}

QString commandName(int command) {
    // Indexed by command code. Codes 1-23 have names, 0 and codes from 24 up print as two hex
    // digits, and a negative code gives an empty text.
    static const char* const names[] = {
        nullptr,         "write area 2", "read area 2",      "write area 3",
        "read area 3",   "identity",     "write image",      "read image",
        "write version", "read version", "write area 7",     "read area 7",
        "state",         "set clock",    "read key",         "reconfigure",
        "restart",       "login",        "write sysparams",  "read sysparams",
        "control",       "read aux",     "write ctl phones", "read ctl phones"};
    if (command > 0 && command < int(std::size(names))) return QString::fromLatin1(names[command]);
    return command < 0 ? QString() : QStringLiteral("0x%1").arg(command, 2, 16, QLatin1Char('0'));
}

StepResult LineLog::openFile(const QString& path) {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    // Any earlier log is closed first, even when the new one fails to open.
    s.file.close();
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat st {};
    // A path that opens but is no regular file, such as a device or FIFO, is refused.
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return {QStringLiteral("cannot open log %1: not a regular file").arg(path)};
    }
    if (fd >= 0 && (st.st_mode & 077) != 0) ::fchmod(fd, st.st_mode & 0700); // an older log made private
    // On success QFile owns the descriptor and closes it with the file.
    if (fd >= 0 && s.file.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle))
        return {};
    // When open() failed, errno still holds its error; otherwise QFile's own error text is used.
    const QString why = fd < 0 ? QString::fromLocal8Bit(std::strerror(errno)) : s.file.errorString();
    if (fd >= 0) ::close(fd);
    return {QStringLiteral("cannot open log %1: %2").arg(path, why)};
}

void LineLog::closeFile() {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    s.file.close();
}

void LineLog::record(const char* dir, const char* event, const QByteArray& bytes, int command,
                     const QList<qsizetype>& secret) {
    // Empty frames leave no entry.
    if (bytes.isEmpty()) return;
    LineLogEntry e{QDateTime::currentDateTimeUtc(), dir, event, command, bytes, bytes.toHex()};
    for (qsizetype at : secret)
        if (at >= 0 && at < bytes.size()) e.hex.replace(2 * at, 2, "**");
    std::function<void(const LineLogEntry&)> listener;
    {
        State& s = state();
        const std::lock_guard lock(s.mutex);
        // What is kept in memory is masked as the file is: a diagnostic archive is handed on.
        for (qsizetype at : secret)
            if (at >= 0 && at < e.bytes.size()) e.bytes[at] = '\0';
        if (s.file.isOpen()) {
            // Flushed after each entry, so the file is current if the process ends abruptly.
            s.file.write(e.json().toUtf8() + '\n');
            s.file.flush();
        }
        s.kept.push_back(e);
        // At most Kept entries stay; the oldest is dropped.
        if (s.kept.size() > std::size_t(Kept)) s.kept.pop_front();
        // The listener is copied under the lock and called after the lock is released. It may
        // therefore call last() or setListener without deadlocking on the mutex.
        listener = s.listener;
    }
    if (listener) listener(e);
}

std::vector<LineLogEntry> LineLog::last() {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    // A copy in arrival order, oldest first.
    return {s.kept.begin(), s.kept.end()};
}

void LineLog::setListener(std::function<void(const LineLogEntry&)> listener) {
    State& s = state();
    const std::lock_guard lock(s.mutex);
    // An empty function stops notification.
    s.listener = std::move(listener);
}

} // namespace qrx
