#pragma once

#include "window/TPage.h"

// Nodes 2..9: one ConnectionRecord at a time.
class ConnectionPage : public TPage {
public:
    explicit ConnectionPage(TForm1& form);
};
