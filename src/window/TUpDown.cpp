/*
 * A pair of step arrows built on QAbstractSlider that keeps its value and an associated line edit
 * in step. Arrow clicks (repeating while held) and the edit's Up and Down keys go through
 * triggerAction; sliderChange then writes the new value into the edit. takeEditText goes the other
 * way, with takingText_ stopping sliderChange from overwriting the text being typed.
 * editingFinished rewrites the edit with the clamped value, and pressed_ tells paintEvent which
 * half to draw sunken.
 */
#include "window/TUpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyleOptionButton>

TUpDown::TUpDown(QWidget* parent) : QAbstractSlider(parent) {
    setOrientation(Qt::Vertical);
    setFocusPolicy(Qt::NoFocus); // the edit keeps the keyboard
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void TUpDown::setAssociate(QLineEdit* edit) {
    associate_ = edit;
    // The digit count comes from the maximum at the time of this call, so the range must already
    // be set: a maximum of 250 gives "\d{0,3}".
    const int digits = QString::number(maximum()).size();
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), edit));
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::editingFinished, this, &TUpDown::showPosition);
    showPosition();
}

void TUpDown::takeEditText() {
    if (!associate_) return;
    bool ok = false;
    // Empty or unparsable text fails toInt and counts as 0, which setValue then lifts to the
    // minimum when the minimum is above 0.
    const int typed = associate_->text().trimmed().toInt(&ok);
    // Without this flag, sliderChange would rewrite the edit while it is being typed in, turning
    // "07" into "7" and moving the cursor.
    takingText_ = true;
    setValue(ok ? typed : 0); // clamped to the range by the slider
    takingText_ = false;
}

void TUpDown::showPosition() {
    // The text is compared first, so an edit that already shows the value is not reset by setText.
    if (associate_ && associate_->text() != QString::number(value()))
        associate_->setText(QString::number(value()));
}

void TUpDown::sliderChange(SliderChange change) {
    QAbstractSlider::sliderChange(change);
    if (change == SliderValueChange && !takingText_) showPosition();
    // The repaint runs on every kind of change, including range and orientation changes, not only
    // value changes.
    update();
}

QSize TUpDown::sizeHint() const {
    const int h = associate_ ? associate_->sizeHint().height() : 20;
    return {15, h};
}

QRect TUpDown::half(bool upper) const {
    // With an odd height the lower half takes the spare pixel: a height of 21 gives an upper half
    // of 10 and a lower half of 11.
    const int mid = height() / 2;
    return upper ? QRect(0, 0, width(), mid) : QRect(0, mid, width(), height() - mid);
}

void TUpDown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (bool upper : {true, false}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = half(upper);
        const bool down = pressed_ == (upper ? 1 : -1);
        button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &p, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = button.rect.adjusted(3, 2, -3, -2);
        style()->drawPrimitive(upper ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                               &p, this);
    }
}

void TUpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractSlider::mousePressEvent(event);
    // A press anywhere outside the upper half counts as the lower arrow.
    const bool upper = half(true).contains(event->position().toPoint());
    pressed_ = upper ? 1 : -1;
    const SliderAction action = upper ? SliderSingleStepAdd : SliderSingleStepSub;
    triggerAction(action);
    // Qt first repeats after 400 ms and then every 60 ms until mouseReleaseEvent cancels the
    // repeat.
    setRepeatAction(action, 400, 60); // held down, the position keeps moving
    update();
}

void TUpDown::mouseReleaseEvent(QMouseEvent* event) {
    QAbstractSlider::mouseReleaseEvent(event);
    setRepeatAction(SliderNoAction);
    pressed_ = 0;
    update();
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // Key presses are only taken while the arrows are enabled. Returning true consumes Up and Down
    // so the edit's cursor stays put; all other keys reach the edit.
    if (watched == associate_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            triggerAction(key == Qt::Key_Up ? SliderSingleStepAdd : SliderSingleStepSub);
            return true;
        }
    }
    return QAbstractSlider::eventFilter(watched, event);
}
