#include "window/pages/OutputPage.h"

OutputPage::OutputPage(PageHost& h) : TPage(h, "Panel9", "Label6") {}
