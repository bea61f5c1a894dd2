#include "window/TPage.h"

#include <QComboBox>
#include <QScrollArea>

void TPage::fillList(const char* name, const QStringList& items) const {
    auto* box = ctl<QComboBox>(name);
    box->clear();
    box->addItems(items);
}

TPage::TPage(PageHost& h, nav::PageKind k) : kind(k), host(h) {
    const char* titleLabel = nav::pagePanel(kind).titleLabel;
    panel_ = new QWidget();
    panel_->setObjectName(QString::fromLatin1(nav::pagePanel(kind).panel));
    auto* layout = new QVBoxLayout(panel_);
    layout->setContentsMargins(3, 4, 3, 4); // the widest pages (root, profiles) take the whole width
    layout->setSpacing(4);
    if (*titleLabel) {
        title_ = makeLabel(panel_, titleLabel, QString());
        QFont font = title_->font();
        font.setBold(true);
        font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 3 : 14);
        title_->setFont(font);
        layout->addWidget(title_);
    }
    // Every page scrolls where the page area is smaller than it (a small screen, large fonts); at the
    // window's default size none needs to.
    auto* scroll = new QScrollArea(panel_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    content = new QWidget();
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    footerLayout = new QVBoxLayout();
    footerLayout->setSpacing(2);
    layout->addLayout(footerLayout);
    contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(6);
}
