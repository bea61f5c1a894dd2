/*
 * Constructs the page on Panel8 and Label1; it adds no controls of its own.
 */
#include "pages/OutputsPage.h"

OutputsPage::OutputsPage(TForm1& f) : TPage(f, "Panel8", "Label1") {}
