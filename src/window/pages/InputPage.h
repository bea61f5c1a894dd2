#pragma once

#include "window/TPage.h"

// Nodes 14..21: one InputRecord at a time.
class InputPage : public TPage {
public:
    explicit InputPage(PageHost& host);
    void load(int node) override;
    void store(int node) override;
};
