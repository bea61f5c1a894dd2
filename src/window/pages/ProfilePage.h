#pragma once

#include "window/TPage.h"

// Nodes 32..39: one ProfileRecord at a time.
class ProfilePage : public TPage {
public:
    explicit ProfilePage(PageHost& host);
    // The eight rows of " Границы тревожной зоны ": a check box, the upper and lower bound bars and their
    // values.
    void BuildProfileRows();
};
