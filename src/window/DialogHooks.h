#pragma once

#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

// The window asks the user through these, so that tests can answer in place of a person.
struct DialogHooks {
    // Returns the chosen path, or an empty text when the user cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QString& directory,
                          const QString& filter)>
        openFile;
    std::function<QString(QWidget* parent, const QString& title, const QString& preset,
                          const QString& filter)>
        saveFile;
    // The configuration report's file (preset proposed) and whether it holds only the settings that differ
    // from the factory defaults; an empty path when the user cancelled.
    std::function<QString(QWidget* parent, const QString& preset, bool& changedOnly)> reportFile;
    // A warning box; `buttons` is QMessageBox::Ok or QMessageBox::Yes | QMessageBox::No. Returns the answer.
    std::function<QMessageBox::StandardButton(QWidget* parent, const QString& caption, const QString& text,
                                              QMessageBox::StandardButtons buttons)>
        warning;

    // A question about something that cannot be taken back: Yes and No, No the default. True for Yes.
    std::function<bool(QWidget* parent, const QString& caption, const QString& text)> riskyQuestion;

    // Says where a report was written; true when the user asks to open it.
    std::function<bool(QWidget* parent, const QString& caption, const QString& path)> reportWritten;

    // Hands a link (web page, mail message) to the system's "open" action.
    std::function<void(const QUrl& url)> openUrl;

    static DialogHooks interactive();
};
