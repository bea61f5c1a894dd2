#include "window/pages/ScenarioPage.h"

ScenarioPage::ScenarioPage(PageHost& h) : TPage(h, "Panel12", "Label79") {}
