#pragma once

// What the simulated controller received, in short forms that tests compare whole.
#include "support/SimProcess.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <vector>

// The commands of the frames, in order, as two hex digits each; a run of one command reads "06x21".
inline QString commandSequence(const std::vector<QJsonObject>& frames) {
    QStringList words;
    int previous = -1, run = 0;
    const auto flush = [&] {
        if (run == 0) return;
        QString w = QStringLiteral("%1").arg(previous, 2, 16, QLatin1Char('0'));
        if (run > 1) w += QStringLiteral("x%1").arg(run);
        words << w;
    };
    for (const QJsonObject& f : frames) {
        const int cmd = f.value(QStringLiteral("cmd")).toInt();
        if (cmd != previous) {
            flush();
            previous = cmd;
            run = 0;
        }
        ++run;
    }
    flush();
    return words.join(QLatin1Char(' '));
}

inline QString commandSequence(const QString& log) {
    return commandSequence(receivedFrames(log));
}

// The same, less repeats of requests that had been answered (see requestsWithoutLateRetries): for tests of
// which requests a command makes, not of how it retries.
inline QString requestSequence(const QString& log) {
    return commandSequence(requestsWithoutLateRetries(log));
}

// The payload of a frame (between its length and its check byte), as hex digits separated by blanks.
inline QString payloadOf(const QJsonObject& frame) {
    const QByteArray bytes = QByteArray::fromHex(frame.value(QStringLiteral("hex")).toString().toLatin1());
    return QString::fromLatin1(bytes.mid(4, bytes.size() - 5).toHex(' '));
}

// The payloads of the frames of one command.
inline QStringList payloadsOf(const QString& log, int command) {
    QStringList out;
    for (const QJsonObject& f : receivedFrames(log))
        if (f.value(QStringLiteral("cmd")).toInt() == command) out << payloadOf(f);
    return out;
}
