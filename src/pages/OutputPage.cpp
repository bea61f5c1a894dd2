/*
 * Constructs the page on Panel9 and Label6; it adds no controls of its own.
 */
#include "pages/OutputPage.h"

OutputPage::OutputPage(TForm1& f) : TPage(f, "Panel9", "Label6") {}
