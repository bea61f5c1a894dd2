#pragma once

#include "Verbs.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

// qrxctl's commands on configuration files, which need no controller: dump, diff and report.

// The application object for the command line: the report lays out text with fonts, so it gets a
// QGuiApplication on the offscreen platform (no display needed); every other command a QCoreApplication.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv);

// dump, diff and report.
int runDump(const Invocation& invocation);
int runDiff(const Invocation& invocation);
int runReport(const Invocation& invocation);

// The outcome's message when two images are equal and when they differ.
struct Verdicts {
    QString equal, different;
};
// Prints the fields that differ between two configuration images, as `qrxctl diff` does (tab-separated lines,
// "value in a → value in b"; with `json` the outcome object: exit code 0 or 5 with reason "different", the
// verdict as message, `data`'s members, `equal`, `fields` and `unnamed`). Returns 0 when the images are
// equal and 5 when they differ.
int printDifferences(const std::uint8_t* a, const std::uint8_t* b, QJsonObject data, const Verdicts& verdicts,
                     bool json);
