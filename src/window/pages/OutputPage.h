#pragma once

#include "window/TPage.h"

class OutputPage : public TPage {
public:
    explicit OutputPage(PageHost& host);
};
