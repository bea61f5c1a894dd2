#include "window/RecentFiles.h"

#include "files/SafeWrite.h"

#include <QFileInfo>

namespace {
// A list of five paths is small; anything larger is not ours and is not read whole.
constexpr qint64 MaxStoreSize = 64 * 1024;

QString absolute(const QString& file) {
    return QFileInfo(file).absoluteFilePath();
}
} // namespace

RecentFiles::RecentFiles(QString storePath) : storePath_(std::move(storePath)) {
    QByteArray bytes;
    if (qrx::readExistingFile(storePath_, MaxStoreSize, bytes) != qrx::FileProblem::None) return;
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const QString path = line.trimmed();
        if (!path.isEmpty() && !paths_.contains(path) && paths_.size() < Limit) paths_ << path;
    }
}

void RecentFiles::add(const QString& file) {
    const QString path = absolute(file);
    paths_.removeAll(path);
    paths_.prepend(path);
    while (paths_.size() > Limit)
        paths_.removeLast();
    save();
}

void RecentFiles::remove(const QString& file) {
    if (paths_.removeAll(absolute(file)) > 0) save();
}

void RecentFiles::save() const {
    // The tool's own file: a symbolic link in its place is replaced, never followed.
    qrx::writeFileAtomically(storePath_, (paths_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                             qrx::LinkPolicy::Replace);
}
