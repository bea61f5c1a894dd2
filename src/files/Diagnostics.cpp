#include "files/Diagnostics.h"

#include "files/ConfigFile.h"
#include "files/SafeWrite.h"
#include "link/LineLog.h"
#include "store/ToolVersion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace qrx {

namespace {

// libarchive writes into this: the archive is renamed into place whole, never left half-written.
la_ssize_t appendTo(struct archive*, void* target, const void* data, size_t size) {
    static_cast<QByteArray*>(target)->append(static_cast<const char*>(data), qsizetype(size));
    return la_ssize_t(size);
}

struct ArchiveDeleter {
    void operator()(struct archive* a) const { archive_write_free(a); }
};

bool addFile(struct archive* a, const QString& name, const QByteArray& bytes) {
    const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                              &archive_entry_free);
    archive_entry_set_pathname(entry.get(), name.toUtf8().constData());
    archive_entry_set_size(entry.get(), bytes.size());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0600);
    archive_entry_set_mtime(entry.get(), QDateTime::currentSecsSinceEpoch(), 0);
    if (archive_write_header(a, entry.get()) != ARCHIVE_OK) return false;
    return bytes.isEmpty() || archive_write_data(a, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

QByteArray versions(const QString& program) {
    return QStringLiteral("%1 %2\nQt %3 (built with %4)\n%5, %6, kernel %7\nwritten %8\n")
        .arg(program, toolVersion(), QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR),
             QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(), QSysInfo::kernelVersion(),
             QDateTime::currentDateTime().toString(Qt::ISODate))
        .toUtf8();
}

} // namespace

bool writeDiagnosticArchive(const QString& path, const DiagnosticInput& in, QString* error) {
    QByteArray bytes;
    const std::unique_ptr<struct archive, ArchiveDeleter> a(archive_write_new());
    const auto failed = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    archive_write_set_bytes_in_last_block(a.get(), 1); // no padding after the compressed data
    if (archive_write_add_filter_gzip(a.get()) != ARCHIVE_OK ||
        archive_write_set_format_pax_restricted(a.get()) != ARCHIVE_OK ||
        archive_write_open(a.get(), &bytes, nullptr, appendTo, nullptr) != ARCHIVE_OK)
        return failed(QString::fromUtf8(archive_error_string(a.get())));

    QByteArray frames;
    for (const LineLogEntry& e : LineLog::last())
        frames += e.json().toUtf8() + '\n';
    bool ok = addFile(a.get(), QStringLiteral("versions.txt"), versions(in.program)) &&
              addFile(a.get(), QStringLiteral("checks.txt"), in.checks.toUtf8()) &&
              addFile(a.get(), QStringLiteral("line.jsonl"), frames);
    const QDir folder(in.settingsFolder);
    for (const char* name : {"QRXConfig.cfg", "QRXConfig.backup"}) {
        QByteArray settings;
        if (ok && readExistingFile(folder.filePath(QLatin1String(name)), 4096, settings) == FileProblem::None)
            ok = addFile(a.get(), QLatin1String(name), settings);
    }
    // The configuration file's own form, which leaves the administrative password out.
    if (ok && in.configuration)
        ok = addFile(a.get(), QStringLiteral("default.cnt"), configFileBytes(*in.configuration));
    if (!ok || archive_write_close(a.get()) != ARCHIVE_OK)
        return failed(QString::fromUtf8(archive_error_string(a.get())));
    if (!writeFileAtomically(path, bytes)) return failed(fileProblemEnglish(writableTarget(path)));
    return true;
}

} // namespace qrx
