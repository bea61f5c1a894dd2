#pragma once

#include "window/TPage.h"

// Node 40: the controller's per-device settings, kept in the store's system-parameter block and never in
// the configuration image.
class SysParPage : public TPage {
public:
    explicit SysParPage(PageHost& host);

    // Hides the warning for the rest of the run and opens the fields for editing.
    void Button1Click();

    void load(int node) override;
    void store(int node) override;
};
