#pragma once

#include "window/TPage.h"

class TStringGrid;
class QComboBox;

// Node 10: the task scheduler, the controller's clock and time zone, and the information message.
class ClockPage : public TPage {
public:
    explicit ClockPage(TForm1& form);
    // The scheduler grid StringGrid3 with its check boxes and lists, built once at start.
    void BuildSchedulerGrid();
    // Change handler of every action list: the reaction list of the row shows only for relay/output actions.
    void ComboBoxActionGrChange(QComboBox* actionList);

    TStringGrid* StringGrid3 = nullptr;
};
