#pragma once

#include "window/TPage.h"

// Nodes 14..21: one InputRecord at a time.
class InputPage : public TPage {
public:
    explicit InputPage(TForm1& form);
    void load(int node) override;
    void store(int node) override;
};
