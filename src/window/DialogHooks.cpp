/*
 * Builds the hooks that show real dialogs for files, reports, warnings and questions; every
 * caption and text is passed through windowlanguage::translated before it is shown.
 */
#include "window/DialogHooks.h"

#include "window/ReportDialog.h"
#include "window/WindowLanguage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

DialogHooks DialogHooks::interactive() {
    DialogHooks h;
    h.openFile = [](QWidget* parent, const QString& title, const QString& dir, const QString& filter) {
        using windowlanguage::translated;
        QFileDialog dialog(parent, translated(title), dir, translated(filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix(QStringLiteral("cnt"));
        // A cancelled dialog returns an empty path; value(0) also gives an empty string when
        // nothing is selected.
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    h.saveFile = [](QWidget* parent, const QString& title, const QString& preset, const QString& filter) {
        using windowlanguage::translated;
        QFileDialog dialog(parent, translated(title), QString(), translated(filter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("cnt"));
        // The window asks about replacing a file itself, in its own words.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // The preset becomes the suggested file name, and a name typed without a suffix gets
        // ".cnt".
        dialog.selectFile(preset);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    h.reportFile = [](QWidget* parent, const QString& preset, bool& changedOnly) {
        ReportDialog dialog(parent, preset);
        // On cancel an empty path comes back and changedOnly keeps whatever value the caller gave
        // it.
        if (dialog.exec() != QDialog::Accepted) return QString();
        changedOnly = dialog.changedOnly();
        return dialog.path();
    };
    h.warning = [](QWidget* parent, const QString& caption, const QString& text,
                   QMessageBox::StandardButtons b) {
        using windowlanguage::translated;
        QMessageBox box(QMessageBox::Warning, translated(caption), translated(text), b, parent);
        box.setTextFormat(Qt::PlainText); // texts may name files and what the controller said
        // exec returns the clicked button's value as an int, which is cast back to the button.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    h.riskyQuestion = [](QWidget* parent, const QString& caption, const QString& text) {
        using windowlanguage::translated;
        QMessageBox box(QMessageBox::Warning, translated(caption), translated(text),
                        QMessageBox::Yes | QMessageBox::No, parent);
        box.setTextFormat(Qt::PlainText);
        // Both Enter and Escape answer No, so only an explicit click on Yes returns true.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    h.reportWritten = [](QWidget* parent, const QString& caption, const QString& path) {
        QMessageBox box(QMessageBox::Information, windowlanguage::translated(caption),
                        windowlanguage::translated(
                            QStringLiteral("Отчет сохранен в файл\n%1").arg(QDir::toNativeSeparators(path))),
                        QMessageBox::Close, parent);
        box.setTextFormat(Qt::PlainText);
        QPushButton* open =
            box.addButton(windowlanguage::translated(QStringLiteral("Открыть")), QMessageBox::AcceptRole);
        box.setDefaultButton(open);
        box.exec();
        // True only when Open was clicked; Close or escaping gives false.
        return box.clickedButton() == open;
    };
    h.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return h;
}
