/*
 * Shows only the output terminals picture: it is hidden when built, prepare shows it on entering
 * the page, and loadPictureFile hands a replacement file to the PictureBox and returns its result.
 */
#include "window/pages/OutputsPage.h"

#include "window/PictureBox.h"

OutputsPage::OutputsPage(PageHost& h) : TPage(h, nav::PageKind::Outputs) {
    ImageQRX417OutsBase = new PictureBox(QStringLiteral(":/window/outputs.svg"), content);
    ImageQRX417OutsBase->setObjectName(QStringLiteral("ImageQRX417OutsBase"));
    ImageQRX417OutsBase->hide(); // until the page is entered
    contentLayout->addWidget(ImageQRX417OutsBase, 1);
}

bool OutputsPage::loadPictureFile(const QString& fileName) {
    return ImageQRX417OutsBase->loadPictureFile(fileName);
}

void OutputsPage::prepare(int) {
    ImageQRX417OutsBase->show();
}
