/*
 * Shows a small modal dialog with one edit, starting at "0", and turns its text into a number when
 * the user presses OK or Enter. ask() runs the dialog and returns the number only when it was
 * accepted. An event filter catches Enter in the edit and sends it down the same okClicked path as
 * the OK button.
 */
#include "window/TFormCalibration.h"

#include "window/Binding.h"
#include "window/Widgets.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <optional>

TFormCalibration::TFormCalibration(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormCalibration"));
    setWindowTitle(QStringLiteral("Калибровка входа"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(makeLabel(this, "Label1", QStringLiteral("Введите желаемое значение ")), 0, 0, 1, 2);
    MaskEditNeedVal = make<QLineEdit>(this, "MaskEditNeedVal");
    MaskEditNeedVal->setMaxLength(10);
    MaskEditNeedVal->setText(QStringLiteral("0"));
    // The dialog filters the edit's keys itself in eventFilter.
    MaskEditNeedVal->installEventFilter(this);
    grid->addWidget(MaskEditNeedVal, 1, 0, 1, 2);
    auto* ok = make<QPushButton>(this, "Button1", QStringLiteral("OK"));
    auto* cancel = make<QPushButton>(this, "Button2", QStringLiteral("Cancel"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects as well
    grid->addWidget(ok, 2, 0);
    grid->addWidget(cancel, 2, 1);
    setFixedSize(sizeHint());
    centreOnScreen(this);
}

void TFormCalibration::okClicked() {
    // value_ is set before accept, so ask() can read it once exec returns.
    value_ = qrx::leadingNumber(MaskEditNeedVal->text());
    accept();
}

void TFormCalibration::MaskEditNeedValKeyDown(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) okClicked();
}

bool TFormCalibration::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MaskEditNeedVal && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            MaskEditNeedValKeyDown(key);
            // Returning true swallows the key, so it does not travel on to the dialog, where the
            // default button would press OK a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<double> TFormCalibration::ask(QWidget* parent) {
    TFormCalibration dialog(parent);
    // Cancel, Escape and the close box all end exec without Accepted, so the caller gets nullopt.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.value();
}
