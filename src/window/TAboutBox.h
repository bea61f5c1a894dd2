#pragma once

#include <QDialog>
#include <QStringList>
#include <QUrl>

#include <functional>

class QLabel;
class QPlainTextEdit;

// The about box: the program, its version, the controller versions it supports, and the maker's links.
class TAboutBox : public QDialog {
public:
    // `mainCaption` is the main window's caption, `versions` its supported controller versions.
    TAboutBox(QWidget* parent, QString mainCaption, QStringList versions);

    // The text shown after the program version.
    QString VersionCaption;

    // Each time the box becomes active: the window caption, the version caption and the versions list.
    void FormActivate();
    void webLinkClicked();
    void mailLinkClicked();

    // Opens a link; the system's "open" action unless a test answers in its place.
    std::function<void(const QUrl&)> openUrl;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString mainCaption_;
    QStringList versions_;
    QLabel* CaptionLabel = nullptr;
    QLabel* VersionCaptionLabel = nullptr;
    QLabel* WebLink = nullptr;
    QLabel* MailLink = nullptr;
    QPlainTextEdit* MemoVersionList = nullptr;
};
