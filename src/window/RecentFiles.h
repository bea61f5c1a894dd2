#pragma once

#include <QString>
#include <QStringList>

// The configuration files opened or saved last, newest first, kept in a small text file of their own (one
// absolute path a line, UTF-8) beside the settings file, whose 24 bytes have no room for them.
class RecentFiles {
public:
    static constexpr int Limit = 5;
    static constexpr char FileName[] = "QRXRecent.txt";

    // Reads the list from `storePath`; a missing or unreadable file is an empty list.
    explicit RecentFiles(QString storePath);

    const QStringList& paths() const { return paths_; }
    // Puts `file` first (once), drops what falls beyond the limit and writes the list.
    void add(const QString& file);
    void remove(const QString& file);

private:
    void save() const;

    QString storePath_;
    QStringList paths_;
};
