#pragma once

#include "link/Records.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QProgressBar;

// The live part of the root page: what the connected controller reports in every polling cycle. GSM state,
// signal, balance and modem temperature; the arm-state panel; sixteen input and seven output indicators.
class RootLive : public QWidget {
public:
    explicit RootLive(QWidget* parent);

    // A state read of the root page; `gsmText` is the state's entry of the GSM-state texts.
    void showState(const qrx::StateRecord& s, const QString& gsmText, const QStringList& armStateTexts);
    // The read failed: no signal, no GSM text, an empty arm state, every indicator dark.
    void showLost();

    void showArmState(int code, const QStringList& armStateTexts);
    void showInputs(std::uint16_t mask);
    void showOutputs(std::uint8_t mask);

    // The controller has fourteen inputs on its terminals: indicators 15 and 16 stay hidden. The shown ones
    // stand in rows of seven, each with a free grid row under it for the input's simulation button.
    static constexpr int ShownInputs = 14, InputsPerRow = 7;
    static constexpr int IndicatorHeight = 18; // the indicators, and the output buttons under them
    static int inputRow(int index) { return 2 * (index / InputsPerRow); } // index 0..13

    static QColor lit() { return {0, 255, 0}; }
    static QColor unlit() { return {0, 128, 0}; }
    static QColor armed() { return {255, 0, 0}; }
    static QColor restricted() { return {255, 220, 14}; }
    QColor armStateColour() const;

private:
    QLabel* armPanel_ = nullptr;
    QLabel* gsmState_ = nullptr;
    QProgressBar* signal_ = nullptr;
    QLabel* balance_ = nullptr;
    QLabel* temperature_ = nullptr;
    std::array<QLabel*, 16> inputLeds_{};
    std::array<QLabel*, 7> outputLeds_{};
};
