/*
 * Helpers that build the window's widgets and layouts, each given its object name through make so
 * that component can find it later. Labels are forced to plain text, and plainToolTip escapes
 * tooltip text that Qt would otherwise draw as markup. centreOnScreen sizes a window and then
 * centres it within its screen's available area. StandardIconEngine delays QStyle::standardIcon
 * until the icon is first painted or measured, then keeps the result in icon_.
 */
#include "window/Widgets.h"

#include <QApplication>
#include <QIconEngine>
#include <QLayout>
#include <QScreen>
#include <QTextDocument>

QLabel* plainLabel(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    QLabel* l = plainLabel(parent, text);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QString plainToolTip(const QString& text) {
    // Text that Qt's heuristic does not take for markup is returned unchanged. Otherwise it is
    // escaped and wrapped with white-space:pre, so "<b>x</b>" shows literally, with its spaces and
    // line breaks kept.
    if (!Qt::mightBeRichText(text)) return text;
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QLabel* makeWrappedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = makeLabel(parent, name, text);
    l->setWordWrap(true);
    return l;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption) {
    return make<QCheckBox>(parent, name, caption);
}

QGroupBox* makeGroupBox(QWidget* parent, const char* name, const QString& title) {
    return make<QGroupBox>(parent, name, title);
}

QComboBox* makeComboBox(QWidget* parent, const char* name, const QStringList& items, bool editable) {
    auto* c = make<QComboBox>(parent, name);
    c->setEditable(editable);
    // In an editable list, NoInsert keeps typed text as the current text without adding it to the
    // items.
    if (editable) c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int maxLength) {
    auto* e = make<QLineEdit>(parent, name);
    e->setMaxLength(maxLength);
    return e;
}

void useNarrowMargins(QLayout* boxLayout) {
    boxLayout->setContentsMargins(6, 2, 6, 4);
}

QGridLayout* makeCaptionGrid(QWidget* box) {
    // Without a box the grid has no parent and zero margins; the caller must add it to a layout of
    // its own.
    auto* grid = box ? new QGridLayout(box) : new QGridLayout();
    grid->setContentsMargins(box ? QMargins(8, 6, 8, 8) : QMargins());
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(0, 1);
    return grid;
}

void centreOnScreen(QWidget* window) {
    // A fixed-size layout sets the window's size only once it is activated.
    if (QLayout* layout = window->layout()) layout->activate();
    // A window whose minimum and maximum sizes are equal keeps its size; any other window is
    // resized to its size hint.
    if (window->minimumSize() != window->maximumSize()) window->adjustSize();
    const QScreen* screen = window->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame(QPoint(), window->size());
    frame.moveCenter(area.center());
    // Clamping to the area's top-left keeps an oversized window's title bar visible: in a
    // 1080-pixel-high area, a 1200-pixel-high window would have its top at -60, which becomes 0.
    window->move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
}

namespace {
class StandardIconEngine : public QIconEngine {
public:
    explicit StandardIconEngine(QStyle::StandardPixmap which, QIcon icon = {}) : which_(which), icon_(icon) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // Each override goes through icon(), so whichever query comes first performs the lookup.
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Reporting a non-null icon before any lookup stops Qt from skipping the icon without drawing
    // it.
    bool isNull() override { return false; } // asked before drawing: an icon is there, whatever it looks like
    QString key() const override { return QStringLiteral("qrxconf-standard-icon"); }
    // The clone takes icon_ as it stands; if the lookup has not happened yet, the clone performs
    // its own lookup later.
    QIconEngine* clone() const override { return new StandardIconEngine(which_, icon_); }

private:
    const QIcon& icon() {
        // The lookup uses the application style current at first use, not the style at the time
        // the icon was created.
        if (icon_.isNull()) icon_ = QApplication::style()->standardIcon(which_);
        return icon_;
    }
    QStyle::StandardPixmap which_;
    QIcon icon_;
};
} // namespace

QIcon standardIconOnDemand(QStyle::StandardPixmap which) {
    return QIcon(new StandardIconEngine(which));
}
