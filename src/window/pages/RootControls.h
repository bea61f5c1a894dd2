#pragma once

#include <array>
#include <vector>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QVBoxLayout;
class QWidget;

// The buttons the window connects to its commands.
struct RootButtons {
    QAbstractButton* runScenario = nullptr;
    // The controller's and the perimeters' mode buttons.
    std::vector<QAbstractButton*> arm, observe, protect;
    std::array<QAbstractButton*, 7> outputOn{}, outputOff{};
    std::array<QAbstractButton*, 16> simulateInput{};
    QCheckBox* clearSaveArea = nullptr;
};

// The root page's command controls: the output switches, the scenario run, the guard modes, the input
// simulations and the programming option. The window connects the buttons to its handlers; each carries
// its target in the dynamic property "tag".
class RootControls {
public:
    // `side` is the column beside the identity (the modes go there), `scenario` the group of the scenario
    // lists; the output and input switches go into the live display's indicator groups, which must exist.
    static RootButtons add(QWidget* content, QBoxLayout* side, QGroupBox* scenario);
};
