#pragma once

#include "window/TPage.h"

class PictureBox;

// Node 13: what all inputs share: the sensors' power port, the loop power reset and the start of polling
// after power-up; with the picture of the input terminals.
class InputsCommonPage : public TPage {
public:
    explicit InputsCommonPage(PageHost& host);

    // The port power list shows its chosen item as its hint.
    void ComboBoxPortPwrSensAllOnChange();

    void prepare(int node) override;
    void load(int node) override;
    void store(int node) override;

    PictureBox* ImageQRX417InsBase = nullptr;
};
