#pragma once

#include "window/TPage.h"

#include <array>

class QCheckBox;
class QLabel;
class QSlider;

// The profile-input rows of the profile page, indexed by input number - 1. They are built once, with the
// page, and shared by the eight profile nodes.
struct ProfileInputRows {
    std::array<QCheckBox*, 8> ProfInEnBoxes{};
    std::array<QSlider*, 8> ProfHiBars{};
    std::array<QSlider*, 8> ProfLoBars{};
    std::array<QLabel*, 8> ProfHiLabels{};
    std::array<QLabel*, 8> ProfLoLabels{};
};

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

public:
    ProfileInputRows& profileRows() { return rows_; }

private:
    ProfileInputRows rows_;
};
