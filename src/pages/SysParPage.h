/*
 * Declares SysParPage, a TPage subclass that adds only a constructor taking the form.
 */
#pragma once

#include "window/TPage.h"

class SysParPage : public TPage {
public:
    explicit SysParPage(TForm1& form);
};
