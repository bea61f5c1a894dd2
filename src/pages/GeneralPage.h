#pragma once

#include "window/TPage.h"

// Node 1: passwords, PIN, SMS centre, dialling policy and balance monitoring shared by all connections.
class GeneralPage : public TPage {
public:
    explicit GeneralPage(TForm1& form);
};
