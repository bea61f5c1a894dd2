/*
 * Constructs a page on panel Panel7 with an empty label name, and adds no controls.
 */
#include "pages/InputsCommonPage.h"

InputsCommonPage::InputsCommonPage(TForm1& f) : TPage(f, "Panel7", "") {}
