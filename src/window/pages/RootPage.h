#pragma once

#include "link/Records.h"
#include "window/TPage.h"
#include "window/pages/RootControls.h"

#include <QUrl>

#include <functional>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class RootLive;

// Node 0: the connected controller, its status texts and the commands that act on it.
class RootPage : public TPage {
public:
    explicit RootPage(PageHost& host);
    void prepare(int node) override;
    // The output and scenario lists of " Выполнить сценарий на выходе ", from the window's name lists.
    void FillTestLists();
    // Writes an identity into the identity labels (status panel 2 is the window's).
    void showIdentity(const qrx::IdentityRecord& r);
    // What start-up had to tell without a box (a refused file renamed aside), one line each; none hides it.
    void showStartNotes(const QStringList& notes);

    // What the connected controller reports in every polling cycle.
    RootLive* Live = nullptr;
    // "Написать в техническую поддержку": a message to support naming the controller the page shows.
    void writeToSupportClicked();

    // Hands a link to the system (set by the window).
    std::function<void(const QUrl&)> OpenUrl;

    // What the window's commands use on this page: their status line and progress, the buttons that start
    // them, their options and the lists of " Выполнить сценарий на выходе ".
    QLabel* statusLabel() const { return status_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* showDifferencesButton() const { return showDifferences_; }
    QCheckBox* backupBeforeProgrammingBox() const { return backupBeforeProgramming_; }
    QComboBox* testOutputList() const { return testOutput_; }
    QComboBox* testScenarioList() const { return testScenario_; }
    const RootButtons& buttons() const { return buttons_; }

private:
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* showDifferences_ = nullptr;
    QCheckBox* backupBeforeProgramming_ = nullptr;
    QComboBox* testOutput_ = nullptr;
    QComboBox* testScenario_ = nullptr;
    RootButtons buttons_;
};
