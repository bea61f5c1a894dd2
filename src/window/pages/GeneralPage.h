#pragma once

#include "window/TPage.h"

// Node 1: passwords, PIN, SMS centre, dialling policy and balance monitoring shared by all connections.
class GeneralPage : public TPage {
public:
    explicit GeneralPage(PageHost& host);
    void fillLists() override;

    void load(int node) override;
    void store(int node) override;

    // Handlers
    void CheckBoxSysPasswordClick();
    void EditModBusAddressExit();

    // What the administrative password is for; shown once the user chooses to use it.
    static QString sysPasswordWarning();

private:
    void applyBalancePreset(int preset);
};
