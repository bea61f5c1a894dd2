#include "window/pages/OutputsPage.h"

OutputsPage::OutputsPage(PageHost& h) : TPage(h, "Panel8", "Label1") {}
