#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;

// Asks for the value the present measurement of an analogue input should show.
class TFormCalibration : public QDialog {
public:
    explicit TFormCalibration(QWidget* parent = nullptr);

    // OK: the typed value (a comma counts as the decimal point) becomes the result and the dialog closes.
    void okClicked();
    // Enter in the edit does what OK does.
    void MaskEditNeedValKeyDown(int key);

    double value() const { return value_; }

    // Shows the dialog modally: the typed value after OK, nothing after Cancel or Escape.
    static std::optional<double> ask(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* MaskEditNeedVal = nullptr;
    double value_ = 0;
};
