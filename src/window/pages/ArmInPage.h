#pragma once

#include "window/TPage.h"

class TStringGrid;

// Node 12: the arming input, its actions at mode changes, restricted arming and the touch-key table.
class ArmInPage : public TPage {
public:
    explicit ArmInPage(PageHost& host);
    // The key table StringGrid1 with its two check boxes per key, built once at start.
    void BuildKeyTable();

    TStringGrid* StringGrid1 = nullptr;
};
