#pragma once

class QBoxLayout;
class QGroupBox;
class QVBoxLayout;
class QWidget;

// The root page's command controls: the output switches, the scenario run, the guard modes, the input
// simulations and the programming option. The window connects the buttons to its handlers; each carries
// its target in the dynamic property "tag".
class RootControls {
public:
    // `side` is the column beside the identity (the modes go there), `scenario` the group of the scenario
    // lists; the output and input groups follow on the page.
    static void add(QWidget* content, QVBoxLayout* page, QBoxLayout* side, QGroupBox* scenario);
};
