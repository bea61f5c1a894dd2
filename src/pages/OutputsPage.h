/*
 * Declares a page type whose only member is its constructor from the main form.
 */
#pragma once

#include "window/TPage.h"

class OutputsPage : public TPage {
public:
    explicit OutputsPage(TForm1& form);
};
