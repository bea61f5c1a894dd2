#pragma once

#include "link/Records.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

// A printable record of a configuration: every setting page by page with its caption and value, or only
// those that differ from the factory defaults. The window's file menu and qrxctl write the same report.
namespace qrx {

struct ReportInput {
    const std::uint8_t* image = nullptr; // the 5292-byte configuration image
    QString fileName;                    // where the configuration came from, as the user knows it
    QDateTime date;
    std::optional<IdentityRecord> identity; // the connected controller, when one is
    bool changedOnly = false;               // only the settings that differ from the factory defaults
    bool unnamedBytes = false;              // also the bytes no setting names (qrxctl report --all)
};

// The report as rich text (the PDF is this document, paged).
QString reportHtml(const ReportInput& input);

// Writes the report as a PDF; a failure leaves an existing file as it was. Needs a QGuiApplication.
bool writeReportPdf(const QString& path, const ReportInput& input);

} // namespace qrx
