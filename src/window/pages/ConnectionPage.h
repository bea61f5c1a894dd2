#pragma once

#include "window/TPage.h"

class QComboBox;

// Nodes 2..9: one ConnectionRecord at a time, connection k on node k + 1.
class ConnectionPage : public TPage {
public:
    explicit ConnectionPage(PageHost& host);
    void fillLists() override;

    void prepare(int node) override;
    void load(int node) override;
    void store(int node) override;

    // The check before programming: a controller without CSD must not receive a "Pathorix" connection.
    // Shows that connection's page and a warning, and returns false; true when programming may go on.
    bool CheckCsdSupport(const QString& hardwareVersionText);

    // Long item texts do not fit their lists, so the list's hint repeats the chosen item. Shared by every
    // list that needs it (also the inputs page's power list).
    static void showChosenItemAsHint(QComboBox* changed);

    // The SMS language list (the window adds the third interface language).
    QComboBox* languageList() const { return languageList_; }

private:
    QComboBox* languageList_ = nullptr;
};
