#pragma once

#include "window/TPage.h"

class OutputsPage : public TPage {
public:
    explicit OutputsPage(PageHost& host);
};
