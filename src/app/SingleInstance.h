#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <memory>

// One configurator per user at a time, keyed to the application title. A lock file decides; a lock left by a
// crashed run is recognised as stale and taken over. The running instance listens on a local socket so that a
// second start can bring its window to the front before it says so and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key);
    bool isFirst() const { return first_; }
    // Second start: asks the running instance to show itself.
    void notifyRunning() const;
    static QString lockFilePath(const QString& key);

Q_SIGNALS:
    void activationRequested();

private:
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    bool first_ = false;
};
