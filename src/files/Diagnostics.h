#pragma once

#include "store/StepResult.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>

#include "store/ConfigurationStore.h"

// One archive for support (.tar.gz): what a person would otherwise be asked for one question at a time.
namespace qrx {

struct DiagnosticInput {
    QString program;        // "qrxconf" or "qrxctl"
    QString checks;         // the port survey and, where it ran, the doctor's steps, as text
    QString settingsFolder; // where QRXConfig.cfg (and QRXConfig.backup) are looked for
    // The working configuration; its administrative password is left out of the archive.
    std::optional<std::span<const std::uint8_t, ConfigurationStore::ImageSize>> configuration;
};

// Writes versions.txt (the tool, Qt, the system), checks.txt, line.jsonl (the last frames of the line log,
// the password already masked), the settings files found and default.cnt (the working configuration without
// its password) into `path`, readable by its owner alone; a failure says why.
StepResult writeDiagnosticArchive(const QString& path, const DiagnosticInput& input);

} // namespace qrx
