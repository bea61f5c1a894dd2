/*
 * Sends an operation's status reports to a QLabel and an optional progress bar. of() keeps one
 * sink per label as the label's direct child: repeated calls reuse it and replace the bar only
 * when a new one is given. Both widgets are held through QPointer, so each method does nothing
 * once its widget is gone.
 */
#include "window/LabelStatus.h"

#include "window/WindowLanguage.h"

#include <QLabel>
#include <QProgressBar>

// Blue and Red give pure colours; every other value gives black.
QColor statusColour(qrx::StatusSink::Colour c) {
    switch (c) {
    case qrx::StatusSink::Blue:
        return QColor(0, 0, 255);
    case qrx::StatusSink::Red:
        return QColor(255, 0, 0);
    default:
        return QColor(0, 0, 0);
    }
}

LabelStatus::LabelStatus(QLabel* label, QProgressBar* bar) : StatusSink(label), label_(label), bar_(bar) {
    setObjectName(QStringLiteral("StatusOf") + label->objectName());
}

LabelStatus* LabelStatus::of(QLabel* label, QProgressBar* bar) {
    auto* sink = label->findChild<LabelStatus*>(QString(), Qt::FindDirectChildrenOnly);
    if (!sink) sink = new LabelStatus(label, bar);
    if (bar) sink->bar_ = bar;
    return sink;
}

void LabelStatus::ShowStatus(const QString& text, Colour colour) {
    if (!label_) return;
    // The colour goes into the label's WindowText palette entry before the text is set.
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText, statusColour(colour));
    label_->setPalette(p);
    setCaption(text);
}

void LabelStatus::setCaption(const QString& text) {
    if (!label_) return;
    // The text passes through windowlanguage::translated before it is shown.
    label_->setText(windowlanguage::translated(text));
    // repaint, unlike update, draws at once, so the text shows even while the operation keeps the
    // event loop from running.
    label_->repaint();
    if (label_->parentWidget()) label_->parentWidget()->repaint();
}

QString LabelStatus::caption() const {
    return label_ ? label_->text() : QString();
}

void LabelStatus::setProgressMaximum(int maximum) {
    if (bar_) bar_->setMaximum(maximum);
}

void LabelStatus::setProgressPosition(int position) {
    if (!bar_) return;
    bar_->setValue(position);
    bar_->repaint();
}
