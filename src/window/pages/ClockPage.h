#pragma once

#include "window/TPage.h"

class TMaskEdit;
class TStringGrid;
class QPushButton;
class QComboBox;

// Node 10: the task scheduler, the controller's clock and time zone, and the information message.
class ClockPage : public TPage {
public:
    explicit ClockPage(PageHost& host);
    void fillLists() override;
    // The scheduler grid SchedulerGrid with its check boxes and lists, built once at start.
    void BuildSchedulerGrid();
    // Change handler of every action list: the reaction list of the row shows only for relay/output actions.
    void ComboBoxActionGrChange(QComboBox* actionList);
    // Only the time column is typed into; every other cell is a check box, a list or a fixed text.
    QString schedulerGridEditMask(int col, int row) const;

    // While the installer types a controller time, the live clock display leaves the edit alone.
    void MaskEditContrCurTimeEnter();
    void MaskEditContrCurTimeExit();

    // The clocks as polling reads them: the PC's in every cycle, the controller's unless it is being typed.
    void showPcTime(const QString& text);
    void showControllerTime(const QString& text);

    void prepare(int node) override;
    void load(int node) override;
    void store(int node) override;

    TStringGrid* SchedulerGrid = nullptr;

    // The clock commands' buttons and the PC's time the synchronisation sends.
    QPushButton* setClockButton() const { return setClock_; }
    QPushButton* syncClockButton() const { return syncClock_; }
    TMaskEdit* pcTimeEdit() const { return pcTime_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTask(int row);
    void storeTask(int row);

    bool timeEditing_ = false; // the controller-time edit was entered and not yet left
    QPushButton* setClock_ = nullptr;
    QPushButton* syncClock_ = nullptr;
    TMaskEdit* pcTime_ = nullptr;
};
