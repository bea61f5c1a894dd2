/*
 * Builds a fixed 337 x 289 about box, with absolute geometry, showing a product picture, the
 * caption, the tool version, a disabled list of supported controller versions, and two label
 * links. The caption, the version caption and the list are filled by FormActivate on every Show or
 * WindowActivate, so a VersionCaption set after construction but before exec() still appears. Left
 * clicks on the link labels reach eventFilter and go through openUrl, which opens the system
 * handler unless the caller replaces it.
 */
#include "window/TAboutBox.h"

#include "store/Texts.h"
#include "store/ToolVersion.h"
#include "window/SupportLinks.h"
#include "window/Widgets.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

// Only styles the label as a link; QLabel has no click signal, so the box's event filter supplies
// the clicks.
QLabel* link(QWidget* parent, const char* name, const QString& text) {
    QLabel* l = makeLabel(parent, name, text);
    l->setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline"));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// The product picture, 250 x 50, drawn from the program's icon beside its name.
QPixmap productPicture() {
    QPixmap pixmap(250, 50);
    // Transparent fill lets the panel show through wherever the icon and text do not paint.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QSvgRenderer(QStringLiteral(":/window/qrxconf.svg")).render(&p, QRectF(0, 0, 50, 50));
    QFont f = p.font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 128));
    // The icon fills the left 50 x 50 square; the text box starts at x = 60 and is 190 wide, so 60
    // + 190 = 250 reaches the pixmap's edge.
    p.drawText(QRect(60, 0, 190, 50), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("QRX417"));
    return pixmap;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent, QString mainCaption, QStringList versions)
    : QDialog(parent), mainCaption_(std::move(mainCaption)), versions_(std::move(versions)) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Default link opener; a caller may assign another before exec(), as the box calls it only on
    // clicks.
    openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);

    auto* panel = make<QFrame>(this, "Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(8, 8, 321, 233);
    auto* icon = makeLabel(panel, "ProgramIcon", QString());
    icon->setPixmap(productPicture());
    icon->setGeometry(8, 8, 250, 50);
    CaptionLabel = makeLabel(panel, "Label1", QString());
    CaptionLabel->setGeometry(8, 64, 305, 16);
    auto* version = makeLabel(panel, "Label3", QStringLiteral("Ver. ") + qrx::toolVersion());
    version->setGeometry(8, 80, 64, 16);
    VersionCaptionLabel = makeLabel(panel, "Label2", QString());
    VersionCaptionLabel->setGeometry(72, 80, 241, 16);
    MemoVersionList = make<QPlainTextEdit>(panel, "MemoVersionList");
    MemoVersionList->setReadOnly(true);
    // Disabled as well as read-only, so the list takes no focus or selection.
    MemoVersionList->setEnabled(false);
    MemoVersionList->setFrameShape(QFrame::NoFrame);
    MemoVersionList->setGeometry(8, 96, 305, 89);
    WebLink = link(panel, "Label4", QString::fromLatin1(support::WebAddress));
    WebLink->setGeometry(8, 192, 305, 16);
    MailLink = link(panel, "Label5", QStringLiteral("E-mail: ") + QString::fromLatin1(support::MailAddress));
    MailLink->setGeometry(8, 208, 305, 16);
    // Without these filters, releases on the labels never reach eventFilter, and the links do
    // nothing.
    WebLink->installEventFilter(this);
    MailLink->installEventFilter(this);

    auto* ok = make<QPushButton>(this, "OKButton", QStringLiteral("OK"));
    ok->setGeometry(255, 252, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(337, 289);
    centreOnScreen(this);
}

void TAboutBox::FormActivate() {
    CaptionLabel->setText(mainCaption_);
    VersionCaptionLabel->setText(VersionCaption);
    MemoVersionList->clear();
    MemoVersionList->setPlainText(versions_.join(QLatin1Char('\n')));
}

void TAboutBox::webLinkClicked() {
    openUrl(support::webPage());
}

void TAboutBox::mailLinkClicked() {
    // The subject is the supported device name; mailTo percent-encodes it.
    openUrl(support::mailTo(QString::fromUtf8(qrx::SupportedDeviceName)));
}

bool TAboutBox::event(QEvent* event) {
    // Both events refill the texts, so a second call only sets the same values again.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) FormActivate();
    return QDialog::event(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == WebLink) webLinkClicked();
        if (watched == MailLink) mailLinkClicked();
    }
    return QDialog::eventFilter(watched, event);
}
