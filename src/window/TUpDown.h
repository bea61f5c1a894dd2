#pragma once

#include <QAbstractSlider>

class QLineEdit;

// Up and down arrows beside an edit (its associate). The arrows, the wheel (while the edit has the focus:
// guardTheWheel) and the edit's Up and Down keys move the position one step and write it into the edit; the
// edit's own change handler hands typed text back with `takeEditText`. The position is what the page stores.
class TUpDown : public QAbstractSlider {
public:
    explicit TUpDown(QWidget* parent = nullptr);

    // The edit takes digits only, as many as the range's maximum has.
    void setAssociate(QLineEdit* edit);
    QLineEdit* associate() const { return associate_; }
    // The associate's text as a decimal number (0 when empty) moves the position, clamped to the range; the
    // text itself stays as typed until the edit loses the focus.
    void takeEditText();
    // Shows the position in the associate (after a load that left the position where it was).
    void showPosition();

    QSize sizeHint() const override;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect half(bool upper) const;

    QLineEdit* associate_ = nullptr;
    bool takingText_ = false;
    int pressed_ = 0; // +1 upper arrow held, -1 lower arrow held
};
