/*
 * Runs a modal countdown of CountdownSeconds, with a QTimer ticking once a second, a progress bar
 * that empties and a label of seconds left. Each tick first calls LinkLost, when it is set, and
 * rejects at once if the link is gone. Otherwise it steps the bar down, and when the bar already
 * stands at zero it sets Completed and accepts. Cancel rejects, a window-system close is refused,
 * and border icons are removed each time the dialog is shown.
 */
#include "window/TFormClearConfig.h"

#include "window/BorderIcons.h"
#include "window/Widgets.h"
#include "window/WindowLanguage.h"

#include <QCloseEvent>

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TFormClearConfig::TFormClearConfig(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormClearConfig"));
    setWindowTitle(QStringLiteral("Сброс конфигурации"));
    // No border icons: the dialog ends by its button, its countdown or a lost link.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    MessageLabel = makeWrappedLabel(
        this, "Label1",
        QStringLiteral("Через указанное время будет произведен сброс параметров конфигурации к заводским, "
                       "пароль защиты конфигурации будет сброшен. Не отключайте контроллер от PC, связь не "
                       "должна прерываться, иначе процедуру сброса придется повторить сначала."));
    MessageLabel->setMinimumWidth(360);
    layout->addWidget(MessageLabel);
    Countdown = make<QProgressBar>(this, "ProgressBar1");
    Countdown->setTextVisible(false);
    Countdown->setMinimum(0);
    Countdown->setMaximum(CountdownSeconds);
    Countdown->setValue(CountdownSeconds);
    // The bar starts full and empties as the seconds run out.
    Countdown->setMaximum(Countdown->value());
    layout->addWidget(Countdown);
    SecondsLeftLabel = makeLabel(this, "LabelCountDoenSec", QString());
    SecondsLeftLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(SecondsLeftLabel);
    CancelButton = make<QPushButton>(this, "Button1", QStringLiteral("Отмена"));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
    Completed = false;
    // The label shows the full count before the first tick, one second later.
    showSeconds(Countdown->value());
    CountdownTimer = make<QTimer>(this, "Timer1");
    CountdownTimer->setInterval(1000);
    connect(CountdownTimer, &QTimer::timeout, this, &TFormClearConfig::countdownTick);
    // The timer starts in the constructor, so the count runs from construction, not from showing.
    CountdownTimer->start();
    setFixedSize(sizeHint());
    centreOnScreen(this);
}

void TFormClearConfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    removeBorderIcons(this);
}

void TFormClearConfig::closeEvent(QCloseEvent* event) {
    // Spontaneous close events come from the window system and are ignored; a close requested by
    // the program passes on to QDialog.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFormClearConfig::showSeconds(int seconds) {
    SecondsLeftLabel->setText(windowlanguage::translated(QString::number(seconds) + QStringLiteral(" Сек.")));
}

void TFormClearConfig::countdownTick() {
    // A lost link ends the countdown with Completed left false.
    if (LinkLost && LinkLost()) {
        CountdownTimer->stop();
        reject();
        return;
    }
    const int position = Countdown->value();
    // With 1800 the ticks show 1799 down to 0, and the tick after reaching 0 accepts, so
    // completion comes after 1801 ticks, about half an hour.
    if (position != 0) {
        Countdown->setValue(position - 1);
        showSeconds(position - 1);
        return;
    }
    Completed = true;
    CountdownTimer->stop();
    accept();
}
