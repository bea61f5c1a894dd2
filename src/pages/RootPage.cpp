/*
 * The constructor lays out a bold, wrapping status label, a progress bar and a group with an
 * output list and a scenario list. prepare refills both lists from form.Texts and clears the
 * status label.
 */
#include "pages/RootPage.h"

#include "pages/ItemLists.h"
#include "window/TForm1.h"

#include <QGridLayout>
#include <QProgressBar>

RootPage::RootPage(TForm1& f) : TPage(f, "Panel10", "Label30") {
    auto* status = makeLabel(content, "ActionName", QString());
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    status->setWordWrap(true);
    // Room for two lines plus 4 px, so a status text that wraps onto two lines does not grow the
    // label.
    status->setMinimumHeight(2 * status->fontMetrics().height() + 4);
    contentLayout->addWidget(status);
    auto* progress = make<QProgressBar>(content, "ProgressBar1");
    progress->setTextVisible(false);
    progress->setFixedHeight(14);
    contentLayout->addWidget(progress);

    auto* test = makeGroupBox(content, "GroupBox28", QStringLiteral(" Выполнить сценарий на выходе "));
    auto* grid = new QGridLayout(test);
    grid->addWidget(makeComboBox(test, "ComboBoxTestOut", {}), 0, 0);
    // The scenario list starts at the fourth reaction code, so item i stands for reaction i + 3.
    grid->addWidget(makeComboBox(test, "ComboBoxTestScen", qrx::items::reactionCodes().mid(3)), 0, 1);
    grid->setColumnStretch(2, 1);
    contentLayout->addWidget(test);
    contentLayout->addStretch(1);
}

void RootPage::FillTestLists() {
    auto* out = ctl<QComboBox>("ComboBoxTestOut");
    out->clear();
    out->addItems(form.Texts.OutputNames);
    out->setCurrentIndex(0);
    auto* scen = ctl<QComboBox>("ComboBoxTestScen");
    // The same offset holds here: item 0 takes ReactionNames[3]. value() gives an empty text for a
    // missing index, and the loop stops at 14 items or at the list's length, whichever comes
    // first.
    for (int i = 0; i < 14 && i < scen->count(); ++i) scen->setItemText(i, form.Texts.ReactionNames.value(i + 3));
    scen->setCurrentIndex(0);
}

void RootPage::prepare(int) {
    FillTestLists();
    ctl<QLabel>("ActionName")->clear();
}
