#pragma once

#include "window/TPage.h"

class QProgressBar;
class QPushButton;

// Node 40: the controller's per-device settings, kept in the store's system-parameter block and never in
// the configuration image.
class SysParPage : public TPage {
public:
    explicit SysParPage(PageHost& host);

    // Hides the warning for the rest of the run and opens the fields for editing.
    void unlockFieldsClicked();

    void load(int node) override;
    void store(int node) override;

    // The read and program commands' buttons, status line and progress.
    QPushButton* readButton() const { return read_; }
    QPushButton* programButton() const { return program_; }
    QLabel* statusLabel() const { return status_; }
    QProgressBar* progressBar() const { return progress_; }

private:
    QPushButton* read_ = nullptr;
    QPushButton* program_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
};
