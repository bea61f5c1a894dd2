#pragma once

#include "window/TPage.h"

// Node 0: the connected controller, its status texts and the commands that act on it.
class RootPage : public TPage {
public:
    explicit RootPage(TForm1& form);
    void prepare(int node) override;
    // The output and scenario lists of " Выполнить сценарий на выходе ", from the window's name lists.
    void FillTestLists();
};
