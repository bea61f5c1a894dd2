#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

// One run of qrxctl (support/Paths.h says where): exit code, standard output, standard
// error.
struct CtlRun {
    int exitCode;
    QString out, err;
    QJsonObject json() const; // standard output as a JSON object
};

// Runs qrxctl in `folder` (the current one when empty); `program` may put another program before it. With
// `input` standard input is a pipe that delivers it and then ends; otherwise a pipe that stays open.
CtlRun qrxctl(const QStringList& args, const QString& folder = QString(), const QStringList& program = {},
              const std::optional<QByteArray>& input = std::nullopt);

// What runs a program as the user nobody, with no groups; only root may use it.
QStringList asNobody();

// A process that runs under a chosen name (as /proc/PID/comm shows it) until destroyed: a copy of sleep.
class NamedProcess {
public:
    NamedProcess(const QString& folder, const QString& name);
    ~NamedProcess();
    bool started() const { return process_.state() == QProcess::Running; }

private:
    QProcess process_;
};
