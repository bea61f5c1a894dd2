#include "window/TPage.h"

#include <QScrollArea>

TPage::TPage(PageHost& h, const char* panelName, const char* titleLabel, bool scrolls) : host(h) {
    panel_ = new QWidget();
    panel_->setObjectName(QString::fromLatin1(panelName));
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    if (*titleLabel) {
        title_ = makeLabel(panel_, titleLabel, QString());
        QFont font = title_->font();
        font.setBold(true);
        font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 3 : 14);
        title_->setFont(font);
        layout->addWidget(title_);
    }
    if (scrolls) {
        auto* scroll = new QScrollArea(panel_);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        content = new QWidget();
        scroll->setWidget(content);
        layout->addWidget(scroll, 1);
    } else {
        content = new QWidget(panel_);
        layout->addWidget(content, 1);
    }
    contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(6);
}
