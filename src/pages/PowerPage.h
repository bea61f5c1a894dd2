#pragma once

#include "window/TPage.h"

// Node 11: main power, battery, indicators, board temperature and the case tamper sensor.
class PowerPage : public TPage {
public:
    explicit PowerPage(TForm1& form);
};
