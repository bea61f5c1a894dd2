#pragma once

#include "window/TPage.h"

class QSlider;

// Nodes 32..39: one ProfileRecord at a time.
class ProfilePage : public TPage {
public:
    explicit ProfilePage(PageHost& host);
    // The eight rows of " Границы тревожной зоны ": a check box, the upper and lower bound bars and their
    // values.
    void BuildProfileRows();

    // Bar handlers: they keep a row's lower bound at or below its upper bound, then refresh the row. They run
    // on every position change, loads included.
    void ProfHiBarChange(QSlider* bar);
    void ProfLoBarChange(QSlider* bar);
    // Shows row `row`'s two bounds converted by the type and range its input has in the store.
    void ShowProfileRow(int row);

    void load(int node) override;
    void store(int node) override;
};
