#pragma once

#include "window/TPage.h"

// Node 31: what a profile is; no fields.
class ProfilesNotePage : public TPage {
public:
    explicit ProfilesNotePage(PageHost& host);
};
