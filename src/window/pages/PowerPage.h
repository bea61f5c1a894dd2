#pragma once

#include "window/TPage.h"

#include <cstdint>

class QComboBox;
class QSlider;

namespace qrx {
struct StateRecord;
}

// Node 11: main power, battery, indicators, board temperature and the case tamper sensor.
class PowerPage : public TPage {
public:
    explicit PowerPage(PageHost& host);
    void fillLists() override;

    // Limit handlers: they keep the second battery limit at or below the first, the two temperature bounds
    // at least 2 °C apart and the low border level at or below the high one. The bar handlers run on every
    // position change, loads included; the level handlers only when the user picks a level.
    void TrackBarDischargeWarnChange();
    void TrackBarDischargeAlarmChange();
    void TrackBarTemperatHiBorderChange();
    void TrackBarTemperatLowBorderChange();
    void ComboBoxHiBorderLevelChange();
    void ComboBoxLoBorderLevelChange();

    // The battery, main supply and modem temperature the controller reports; a failed read shows an
    // empty battery and no supply.
    void showLive(const qrx::StateRecord& s);
    void showLiveLost();

    void prepare(int node) override;
    void load(int node) override;
    void store(int node) override;

private:
    void showBattery(std::uint8_t raw);
    void showMainPower(std::uint8_t raw);
    void buildMainPower();
    void buildBattery();
    void buildTemperature();
    QWidget* buildIndication();
    QWidget* buildTamper();

    QSlider* warnBar_ = nullptr;
    QSlider* alarmBar_ = nullptr;
    QSlider* hiBorderBar_ = nullptr;
    QSlider* lowBorderBar_ = nullptr;
    QComboBox* hiLevel_ = nullptr;
    QComboBox* loLevel_ = nullptr;
};
