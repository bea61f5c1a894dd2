/*
 * Gathers everything for the support archive in memory: version lines, the check text, the line
 * log's last frames, any settings files that read, and the configuration file's bytes. makeTarGz
 * packs them, and the result is written in one atomic step. A failure comes back as English text
 * in the StepResult.
 */
#include "files/Diagnostics.h"

#include "files/ConfigFile.h"
#include "files/SafeWrite.h"
#include "files/TarGz.h"
#include "link/LineLog.h"
#include "store/ToolVersion.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <vector>

namespace qrx {

namespace {

// One line each for the program and tool version, the Qt runtime and build versions, the system,
// and the time written.
QByteArray versions(const QString& program) {
    return QStringLiteral("%1 %2\nQt %3 (built with %4)\n%5, %6, kernel %7\nwritten %8\n")
        .arg(program, toolVersion(), QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR),
             QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture(), QSysInfo::kernelVersion(),
             QDateTime::currentDateTime().toString(Qt::ISODate))
        .toUtf8();
}

} // namespace

StepResult writeDiagnosticArchive(const QString& path, const DiagnosticInput& in) {
    QByteArray frames;
    // One JSON object per line, as the .jsonl name says.
    for (const LineLogEntry& e : LineLog::last())
        frames += e.json().toUtf8() + '\n';
    std::vector<ArchiveMember> members{{QStringLiteral("versions.txt"), versions(in.program)},
                                       {QStringLiteral("checks.txt"), in.checks.toUtf8()},
                                       {QStringLiteral("line.jsonl"), frames}};
    const QDir folder(in.settingsFolder);
    // A settings file that is missing, not a regular file or unreadable is left out without error;
    // each is read up to 4096 bytes.
    for (const char* name : {"QRXConfig.cfg", "QRXConfig.backup"}) {
        QByteArray settings;
        if (readExistingFile(folder.filePath(QLatin1String(name)), 4096, settings) == FileProblem::None)
            members.push_back({QLatin1String(name), settings});
    }
    // The configuration file's own form, which leaves the administrative password out.
    if (in.configuration)
        members.push_back({QStringLiteral("default.cnt"), configFileBytes(*in.configuration)});

    // Made whole in memory and renamed into place, so that no half-written archive is ever left.
    const TarGzResult archive = makeTarGz(members, QDateTime::currentSecsSinceEpoch());
    // The packer's own error text is passed on unchanged.
    if (!archive.error.isEmpty()) return {archive.error};
    // The atomic write reports only success or failure, so the reason is looked up afterwards
    // through writableTarget.
    if (!writeFileAtomically(path, archive.bytes)) return {fileProblemEnglish(writableTarget(path))};
    return {};
}

} // namespace qrx
