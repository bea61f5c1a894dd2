#pragma once

#include "link/LineLog.h"

#include <QDialog>
#include <QObject>

#include <functional>

class QTableWidget;

// Carries line log entries from the threads that record them to the window's thread. One lives as long as
// the main window; it registers itself as the log's listener and unregisters when it goes.
class LineLogRelay : public QObject {
    Q_OBJECT
public:
    explicit LineLogRelay(QObject* parent);
    ~LineLogRelay() override;
Q_SIGNALS:
    void recorded(const qrx::LineLogEntry& entry);
};

// "Настройка → Журнал обмена": every frame of the line as it goes, with the last ones recorded before the
// window opened: time, direction, command, length, status and a reading; "Сохранить..." writes them as JSON
// lines, as qrxctl --log does.
class LineLogWindow : public QDialog {
public:
    // `chooseFile` asks where to save (an empty text when the user cancelled).
    LineLogWindow(QWidget* parent, LineLogRelay& relay, std::function<QString()> chooseFile,
                  std::function<void(const QString&)> cannotSave);
    static QString caption();
    static constexpr int Kept = qrx::LineLog::Kept; // rows shown; older ones scroll away

    QTableWidget* table() const { return table_; }
    void save();

private:
    void append(const qrx::LineLogEntry& entry);

    QTableWidget* table_;
    std::vector<qrx::LineLogEntry> entries_;
    std::function<QString()> chooseFile_;
    std::function<void(const QString&)> cannotSave_;
};

// The status and a one-line reading of an entry ("ok", "address 256, 256 bytes").
QString lineLogStatus(const qrx::LineLogEntry& entry);
QString lineLogReading(const qrx::LineLogEntry& entry);
