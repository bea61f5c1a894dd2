/*
 * Constructs ScenarioPage over the form, handing TPage the names "Panel12" and "Label79".
 */
#include "pages/ScenarioPage.h"

ScenarioPage::ScenarioPage(TForm1& f) : TPage(f, "Panel12", "Label79") {}
