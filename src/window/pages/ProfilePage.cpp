#include "window/pages/ProfilePage.h"

#include <QSlider>

ProfilePage::ProfilePage(PageHost& h) : TPage(h, "PanelProfile", "Label221") {
    auto* bounds = makeGroupBox(content, "ProfInputsGroupBox", QStringLiteral(" Границы тревожной зоны "));
    bounds->setFixedSize(520, 4 * 56 + 20);
    contentLayout->addWidget(bounds);
    contentLayout->addStretch(1);
}

void ProfilePage::BuildProfileRows() {
    auto* box = ctl<QGroupBox>("ProfInputsGroupBox");
    auto bar = [box](int i, QSlider::TickPosition ticks, int x, int y) {
        auto* b = new QSlider(Qt::Horizontal, box);
        b->setRange(0, 4095);
        b->setTickPosition(ticks);
        b->setTickInterval(4095 / 10);
        b->setGeometry(x, y, 153, 17);
        b->setProperty("tag", i);
        return b;
    };
    auto label = [box](const QString& text, int x, int y, int width) {
        auto* l = new QLabel(text, box);
        l->setGeometry(x, y, width, 14);
        return l;
    };
    for (int i = 0; i < 8; ++i) {
        const int b = (i / 2) * 56;
        const int x = (i % 2 == 0) ? 8 : 264;
        auto* check = new QCheckBox(QString::number(i + 1), box);
        check->setObjectName(QStringLiteral("CheckBoxProfIn%1").arg(i + 1));
        check->setGeometry(x, b + 36, 33, 17);
        auto* hi = bar(i, QSlider::TicksBelow, x + 44, b + 24);
        hi->setObjectName(QStringLiteral("TrackBarProfHi%1").arg(i + 1));
        auto* lo = bar(i, QSlider::TicksAbove, x + 44, b + 45);
        lo->setObjectName(QStringLiteral("TrackBarProfLo%1").arg(i + 1));
        auto* hiValue = label(QStringLiteral(" "), x + 200, b + 25, 52);
        hiValue->setObjectName(QStringLiteral("LabelProfHi%1").arg(i + 1));
        auto* loValue = label(QStringLiteral(" "), x + 200, b + 49, 52);
        loValue->setObjectName(QStringLiteral("LabelProfLo%1").arg(i + 1));
        label(QStringLiteral("В"), x + 36, b + 25, 8);
        label(QStringLiteral("Н"), x + 36, b + 49, 8);
        host.profileRows().ProfInEnBoxes[i] = check;
        host.profileRows().ProfHiBars[i] = hi;
        host.profileRows().ProfLoBars[i] = lo;
        host.profileRows().ProfHiLabels[i] = hiValue;
        host.profileRows().ProfLoLabels[i] = loValue;
    }
    // Shown, but not editable until the page moves the bounds to and from the configuration.
    box->setEnabled(false);
}
