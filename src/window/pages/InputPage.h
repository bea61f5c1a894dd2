#pragma once

#include "window/TPage.h"

#include <QColor>

#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class TMaskEdit;
class TUpDown;

// Nodes 14..21: one InputRecord at a time, with the live readout of the input's measurement.
class InputPage : public TPage {
public:
    explicit InputPage(PageHost& host);
    void fillLists() override;

    // Change handlers. The sensor type's runs when the user picks a type; the bars' on every position change,
    // loads included; the recovery time edit's on every change of its text.
    void ComboBoxSensTypeChange();
    void TrackBarHiBarrierChange();
    void TrackBarLoBarrierChange();
    void EditRecoveryTimeChange();
    void ButtonVoltPercClick();

    // Shows the two bounds and the current value on the current-value bar, converted by the sensor type.
    void InputReadout();
    // Paints the current value red while it lies in the active zone. Nothing is judged before the first live
    // value (`live`) has arrived; from then on the page keeps judging for the rest of the run.
    void ActiveLevelColour(bool live);
    // A value for the current-value bar, as the controller reported it (`live`) or 0 when it reported none.
    void showCurrentValue(int raw, bool live);

    // Moves the analogue scale so that the present measurement reads `wanted`, keeping its span.
    void shiftScaleTo(double wanted);
    // Asks the installer which value the present measurement should read (the calibration dialog); empty
    // when cancelled. Until the dialog is built, the unit button of a scaled input only redraws the readout.
    std::function<std::optional<double>()> AskCalibrationValue;

    QColor currentValueColour() const { return lastColour_; }

    void prepare(int node) override;
    void load(int node) override;
    void store(int node) override;

private:
    QGridLayout* buildInput();
    QWidget* buildZone();
    QGridLayout* buildAlarmTiming();
    QWidget* buildFilter();
    QWidget* buildAlarmActions();
    QWidget* buildReactions(const char* boxName, const QString& title, const char* listPrefix,
                            const char* const labelNames[]);
    void paintCurrentValue(const QColor& c);

    QTabWidget* sheets_ = nullptr;
    QComboBox* sensType_ = nullptr;
    QComboBox* actLevel_ = nullptr;
    QSlider* hiBar_ = nullptr;
    QSlider* loBar_ = nullptr;
    QProgressBar* currentBar_ = nullptr;
    QPushButton* unitButton_ = nullptr;
    QWidget* analogue_ = nullptr;
    TMaskEdit* minEdit_ = nullptr;
    TMaskEdit* maxEdit_ = nullptr;
    TUpDown* recoveryUpDown_ = nullptr;

    // The scale as loaded: while an edit still shows the loaded text, the stored value goes back bit for bit
    // (the text shows 7 digits of a value that may carry more).
    struct LoadedScale {
        QString text;
        float value = 0;
    };
    LoadedScale loadedMin_, loadedMax_;

    // Shared by the eight inputs for the whole run.
    bool liveSeen_ = false;
    QColor lastColour_;
};
