#pragma once

#include "window/TPage.h"

class InputsCommonPage : public TPage {
public:
    explicit InputsCommonPage(PageHost& host);
};
