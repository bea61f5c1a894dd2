#pragma once

#include "window/TPage.h"

class PictureBox;

// Node 22: the controller's output terminals, two relays and five outputs; no settings.
class OutputsPage : public TPage {
public:
    explicit OutputsPage(PageHost& host);

    // The optional picture file found at start replaces the built-in drawing when the platform can draw it.
    bool loadPictureFile(const QString& fileName);

    void prepare(int node) override;

private:
    PictureBox* ImageQRX417OutsBase = nullptr;
};
