#pragma once

#include <QLockFile>
#include <QObject>
#include <memory>

class QSocketNotifier;

// One configurator per user at a time, keyed to the application title. A lock file decides; a lock left by a
// crashed run is recognised as stale and taken over. The running instance listens on a local socket so that a
// second start can bring its window to the front before it says so and ends. The socket is the system's own
// (a Unix-domain socket), not Qt's network module, which would load a dozen libraries into every start.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key);
    ~SingleInstance() override;
    bool isFirst() const { return first_; }
    // Second start: asks the running instance to show itself.
    void notifyRunning() const;
    static QString lockFilePath(const QString& key);

Q_SIGNALS:
    void activationRequested();

private:
    QByteArray socketPath_;
    std::unique_ptr<QLockFile> lock_;
    int listening_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    bool first_ = false;
};
