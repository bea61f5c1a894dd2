/*
 * Asks for a PDF report file and whether the report lists only settings that differ from the
 * factory defaults. The caller reads path() and changedOnly() once exec() returns Accepted. The
 * edit starts with the preset text. Browse opens a save dialog seeded with the current text and
 * writes the chosen file back into the edit. Save closes the dialog only when the trimmed path is
 * non-empty, so an accepted dialog always has a path.
 */
#include "window/ReportDialog.h"

#include "window/Widgets.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

ReportDialog::ReportDialog(QWidget* parent, const QString& preset) : QDialog(parent) {
    setObjectName(QStringLiteral("ReportDialog"));
    setWindowTitle(caption());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeLabel(this, "LabelReportFile", QStringLiteral("Файл отчета (PDF)")));
    auto* fileRow = new QHBoxLayout();
    path_ = makeEdit(this, "EditReportFile", 32767);
    path_->setText(preset);
    path_->setMinimumWidth(360);
    fileRow->addWidget(path_, 1);
    auto* browseButton = make<QPushButton>(this, "ButtonReportBrowse", QStringLiteral("Обзор..."));
    fileRow->addWidget(browseButton);
    layout->addLayout(fileRow);
    changedOnly_ = makeCheckBox(this, "CheckBoxReportChangedOnly",
                                QStringLiteral("Только параметры, отличающиеся от заводских"));
    layout->addWidget(changedOnly_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(browseButton, &QPushButton::clicked, this, &ReportDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // A blank or whitespace-only path leaves the dialog open without a message; trimming here
        // matches the trimming in path().
        if (!path_->text().trimmed().isEmpty()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    centreOnScreen(this);
}

QString ReportDialog::caption() {
    return QStringLiteral("Отчет о конфигурации");
}

QString ReportDialog::path() const {
    // Trimmed, so spaces typed or pasted around the name are not part of the file name the caller
    // gets.
    return path_->text().trimmed();
}

bool ReportDialog::changedOnly() const {
    return changedOnly_->isChecked();
}

void ReportDialog::browse() {
    QFileDialog dialog(this, caption(), QString(), QStringLiteral("Файлы PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension, such as "report", comes back as "report.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked once, when the report is written
    dialog.selectFile(path());
    // value(0) gives an empty string if no file comes back, and Save then refuses that empty path.
    if (dialog.exec() == QDialog::Accepted) path_->setText(dialog.selectedFiles().value(0));
}
