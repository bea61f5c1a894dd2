#pragma once

#include "window/TPage.h"

class ScenarioPage : public TPage {
public:
    explicit ScenarioPage(PageHost& host);
};
