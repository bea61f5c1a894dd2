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
    Label1 = makeWrappedLabel(
        this, "Label1",
        QStringLiteral("Через указанное время будет произведен сброс параметров конфигурации к заводским, "
                       "пароль защиты конфигурации будет сброшен. Не отключайте контроллер от PC, связь не "
                       "должна прерываться, иначе процедуру сброса придется повторить сначала."));
    Label1->setMinimumWidth(360);
    layout->addWidget(Label1);
    ProgressBar1 = make<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMinimum(0);
    ProgressBar1->setMaximum(CountdownSeconds);
    ProgressBar1->setValue(CountdownSeconds);
    // The bar starts full and empties as the seconds run out.
    ProgressBar1->setMaximum(ProgressBar1->value());
    layout->addWidget(ProgressBar1);
    LabelCountDoenSec = makeLabel(this, "LabelCountDoenSec", QString());
    LabelCountDoenSec->setAlignment(Qt::AlignCenter);
    layout->addWidget(LabelCountDoenSec);
    Button1 = make<QPushButton>(this, "Button1", QStringLiteral("Отмена"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    Completed = false;
    showSeconds(ProgressBar1->value());
    Timer1 = make<QTimer>(this, "Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormClearConfig::Timer1Timer);
    Timer1->start();
    setFixedSize(sizeHint());
    centreOnScreen(this);
}

void TFormClearConfig::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    removeBorderIcons(this);
}

void TFormClearConfig::closeEvent(QCloseEvent* event) {
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFormClearConfig::showSeconds(int seconds) {
    LabelCountDoenSec->setText(
        windowlanguage::translated(QString::number(seconds) + QStringLiteral(" Сек.")));
}

void TFormClearConfig::Timer1Timer() {
    if (LinkLost && LinkLost()) {
        Timer1->stop();
        reject();
        return;
    }
    const int position = ProgressBar1->value();
    if (position != 0) {
        ProgressBar1->setValue(position - 1);
        showSeconds(position - 1);
        return;
    }
    Completed = true;
    Timer1->stop();
    accept();
}
