#pragma once

#include "layout/ImageLayout.h"
#include "window/TPage.h"

#include <QStringList>

#include <array>

class QPlainTextEdit;
class TStringGrid;

// Node 30: the fourteen control scenarios as rows of pulse durations in the grid StringGrid2.
class ScenarioPage : public TPage {
public:
    explicit ScenarioPage(PageHost& host);

    void prepare(int node) override;
    void load(int node) override;
    void store(int node) override;

    TStringGrid* StringGrid2 = nullptr;

private:
    void loadRow(int s);
    void storeRow(int s);
    QStringList rowTexts(int s) const;

    QPlainTextEdit* Memo2 = nullptr;
    // Each row as the last load showed it; a row the user left alone keeps its stored bytes.
    std::array<QStringList, qrx::layout::ScenarioCount + 1> loaded_;
};
