/*
 * Constructs SysParPage over the form, handing TPage the names "Panel11" and "Label86".
 */
#include "pages/SysParPage.h"

SysParPage::SysParPage(TForm1& f) : TPage(f, "Panel11", "Label86") {}
