#include "files/SafeWrite.h"

#include "store/Translated.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qrx {

namespace {

// A temporary file of ours this old was left by a write that never finished (a kill, a power cut); a
// write in progress takes well under a second.
constexpr qint64 StaleTemporarySeconds = 5 * 60;

struct ProblemTexts {
    FileProblem problem;
    const char* shown;   // the window's second line
    const char* english; // qrxctl's explanation
    const char* key;     // qrxctl's JSON "cause"
};
constexpr ProblemTexts Texts[] = {
    {FileProblem::Missing, "Файл не найден.", "no such file", "missing"},
    {FileProblem::MissingFolder, "Папка не найдена.", "no such folder", "missing-folder"},
    {FileProblem::NotAllowed, "Нет прав доступа к файлу.", "permission denied", "permission"},
    {FileProblem::Folder, "Это папка, а не файл.", "it is a folder", "folder"},
    {FileProblem::NotAFile, "Это не обычный файл.", "not a regular file", "not-a-file"},
    {FileProblem::TooLarge, "Файл слишком велик.", "too large", "too-large"},
    {FileProblem::NameTaken, "Имя занято ссылкой или другим файлом.",
     "the name is taken by a link or another file", "name-taken"},
    {FileProblem::Failed, "Ошибка ввода-вывода.", "input/output error", "io-error"},
};

const ProblemTexts* textsOf(FileProblem problem) {
    for (const ProblemTexts& t : Texts)
        if (t.problem == problem) return &t;
    return nullptr;
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

FileProblem problemOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileProblem::Missing;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileProblem::NotAllowed;
    case EISDIR:
        return FileProblem::Folder;
    case EFBIG:
    case EOVERFLOW:
        return FileProblem::TooLarge;
    case EEXIST:
        return FileProblem::NameTaken;
    default:
        return FileProblem::Failed;
    }
}

// The file a link names, through a chain of links; a link that leads nowhere names the file it would be.
QString followLinks(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    // The bytes are on the disk before the name points at them.
    return ::fsync(fd) == 0;
}

// Temporary files of ours for `target` left by a write that never ended; younger ones may belong to a
// write going on now and stay.
void removeStaleTemporaries(const QString& target) {
    const QFileInfo info(temporaryPrefix(target));
    const QString prefix = info.fileName();
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-StaleTemporarySeconds);
    const QFileInfoList entries =
        info.dir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& e : entries)
        if (e.fileName().startsWith(prefix) && e.fileName().size() == prefix.size() + 6 &&
            e.lastModified() < staleBefore)
            QFile::remove(e.filePath());
}

// The process's umask, read without changing it (umask() would set it, for a moment, for every thread).
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) return mode_t(mask);
            }
    return 022;
}

// Where the folder forbids a new file: the existing regular file is written in place, never through a
// link put there meanwhile.
bool writeInPlace(const QString& target, const QByteArray& bytes) {
    const int fd = ::open(native(target).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = writeAll(fd, bytes);
    return ::close(fd) == 0 && ok;
}

} // namespace

QString fileProblemText(FileProblem problem) {
    const ProblemTexts* t = textsOf(problem);
    return t ? translated(t->shown) : QString();
}

QString fileProblemEnglish(FileProblem problem) {
    const ProblemTexts* t = textsOf(problem);
    return t ? QString::fromLatin1(t->english) : QString();
}

const char* fileProblemKey(FileProblem problem) {
    const ProblemTexts* t = textsOf(problem);
    return t ? t->key : "";
}

QString temporaryPrefix(const QString& target) {
    const QFileInfo info(target);
    return info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".qrxtmp."));
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, LinkPolicy links,
                         NewFileAccess access) {
    // A link to be replaced is the target itself: the new file is renamed over the link.
    const QString target = links == LinkPolicy::Follow ? followLinks(path) : path;
    struct stat st {};
    const bool exists = ::lstat(native(target).constData(), &st) == 0;
    const bool regular = exists && S_ISREG(st.st_mode);
    if (exists && !S_ISLNK(st.st_mode) && (!regular || ::access(native(target).constData(), W_OK) != 0))
        return false;
    if (exists && S_ISLNK(st.st_mode) && links == LinkPolicy::Follow) return false; // a chain without end

    removeStaleTemporaries(target);
    // Created anew (O_EXCL) and readable by its owner only: configuration files hold the SIM PIN and the SMS
    // password.
    QTemporaryFile file(temporaryPrefix(target) + QStringLiteral("XXXXXX"));
    if (!file.open()) {
        const QString folder = QFileInfo(target).absolutePath();
        return regular && ::access(native(folder).constData(), W_OK) != 0 && writeInPlace(target, bytes);
    }
    // An existing file keeps its mode; a new one that others may read gets what the umask allows.
    if (regular && ::fchmod(file.handle(), st.st_mode & 07777) != 0) return false;
    if (!regular && access == NewFileAccess::Usual && ::fchmod(file.handle(), 0666 & ~currentUmask()) != 0)
        return false;
    // Written past Qt's buffer and synced, so that a full disk or a quota shows here, not after the rename.
    if (!writeAll(file.handle(), bytes)) return false;
    // rename() replaces the name itself: a link put in the target's place meanwhile is replaced, not
    // followed.
    if (std::rename(native(file.fileName()).constData(), native(target).constData()) != 0) return false;
    file.setAutoRemove(false);
    return true;
}

FileProblem writableTarget(const QString& path) {
    const QString target = followLinks(path);
    struct stat st {};
    if (::lstat(native(target).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return FileProblem::Folder;
        if (!S_ISREG(st.st_mode)) return FileProblem::NotAFile;
        return ::access(native(target).constData(), W_OK) == 0 ? FileProblem::None : FileProblem::NotAllowed;
    }
    if (errno != ENOENT) return errno == ENOTDIR ? FileProblem::MissingFolder : problemOf(errno);
    const QString folder = QFileInfo(target).absolutePath();
    if (::stat(native(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return FileProblem::MissingFolder;
    return ::access(native(folder).constData(), W_OK | X_OK) == 0 ? FileProblem::None
                                                                  : FileProblem::NotAllowed;
}

FileProblem createNewFile(const QString& path, const QByteArray& bytes) {
    // O_EXCL fails on anything under the name, a link that leads nowhere included.
    const int fd =
        ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return problemOf(errno);
    const bool ok = writeAll(fd, bytes);
    if (::close(fd) == 0 && ok) return FileProblem::None;
    ::unlink(native(path).constData());
    return FileProblem::Failed;
}

FileProblem readExistingFile(const QString& path, qint64 maxBytes, QByteArray& out) {
    // O_NONBLOCK: a pipe under the name must not hang the tool before it is refused.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return problemOf(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return S_ISDIR(st.st_mode) ? FileProblem::Folder : FileProblem::NotAFile;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return FileProblem::Failed;
    }
    out = file.read(maxBytes);
    return file.error() == QFileDevice::NoError ? FileProblem::None : FileProblem::Failed;
}

FileOutcome<QString> setRejectedAside(const QString& path) {
    const QString aside = path + QStringLiteral(".rejected");
    // rename() moves the directory entry itself, link or not, and replaces an older file of the new name in
    // one step.
    if (std::rename(native(path).constData(), native(aside).constData()) != 0) return {{}, problemOf(errno)};
    return {aside};
}

} // namespace qrx
