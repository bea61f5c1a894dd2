#include "window/pages/InputsCommonPage.h"

InputsCommonPage::InputsCommonPage(PageHost& h) : TPage(h, "Panel7", "") {}
