#pragma once

#include "window/TPage.h"

class QPlainTextEdit;

// Nodes 23..29: one relay or output (node 23 + o edits OutputRecord o), with the events that act on it.
class OutputPage : public TPage {
public:
    explicit OutputPage(PageHost& host);

    void load(int node) override;
    void store(int node) override;

private:
    QPlainTextEdit* MemoRsOutsStimulus = nullptr;
};
