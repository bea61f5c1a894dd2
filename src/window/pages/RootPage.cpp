/*
 * Builds the root page: an identity panel of caption and value labels, the output-test box, the
 * live indicator block, start-up notes, a backup option and a footer with the command status, a
 * differences button and a progress bar. The identity value labels are found again by object name:
 * showIdentity writes into them and writeToSupportClicked reads them back, so a support message
 * carries whatever they show, placeholders included. FillTestLists refills the test lists from the
 * window's name lists on every prepare. The accessors hand the status, progress and option widgets
 * to the window's commands.
 */
#include "window/pages/RootPage.h"

#include "layout/ItemLists.h"
#include "link/IdentityTexts.h"
#include "window/SupportLinks.h"
#include "window/pages/RootControls.h"
#include "window/pages/RootLive.h"

#include <QGridLayout>
#include <QProgressBar>
#include <QPushButton>

namespace {
// Object names of each identity row's caption and value, in the order of qrx::identityRows(), and the value
// shown before any controller answered.
struct IdentityLabels {
    // Row i of this table is paired by index with qrx::identityRows().at(i). The constructor takes
    // its caption from there and showIdentity takes its value member from there, so both lists
    // must keep the same order.
    const char* captionName;
    const char* valueName;
    const char* placeholder;
};
const IdentityLabels IdentityRows[] = {
    {"Label48", "iDeviceNameLabel", "- - - - - - - -"},
    {"Label51", "iModificationLabel", "- - - - - - - -"},
    {"Label52", "iHardVerLabel", "--.--"},
    {"Label54", "iSoftVerLabel", "--.--"},
    {"Label22", "iBLLabel", "--.--"},
    {"Label55", "iDateLabel", "- - - - - -"},
    {"Label105", "iLabelCountryCode", "- - -"},
    {"Label56", "iLabelDevSNLocked", "-"},
    {"Label68", "iGSMIMEILabel", "- - - - - - - - - - - - - - -"},
    {"Label57", "iLabelDevSN", "- - - - - - - -  - - - - - - - -\r\n  - - - - - - - -  - - - - - - - -"},
};
static_assert(std::size(IdentityRows) == 10);
} // namespace

RootPage::RootPage(PageHost& h) : TPage(h, nav::PageKind::Root) {
    auto* top = new QHBoxLayout();
    auto* identity = makeGroupBox(content, "GroupBox15", QStringLiteral(" Информация об устройстве "));
    auto* grid = new QGridLayout(identity);
    grid->setVerticalSpacing(1);
    useNarrowMargins(grid);
    int row = 0;
    for (const IdentityLabels& r : IdentityRows) {
        grid->addWidget(makeLabel(identity, r.captionName, qrx::identityRows().at(row).caption), row, 0,
                        Qt::AlignTop);
        // Values are bold and selectable with the mouse. Each shows its placeholder until
        // showIdentity replaces it.
        auto* value = makeLabel(identity, r.valueName, QString::fromUtf8(r.placeholder));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        grid->addWidget(value, row++, 1, Qt::AlignTop);
    }
    // The support button stands in the page's title row, where the page has room for it.
    auto* outer = static_cast<QBoxLayout*>(title()->parentWidget()->layout());
    const int titleAt = outer->indexOf(title());
    outer->removeWidget(title());
    auto* head = new QHBoxLayout();
    head->addWidget(title());
    head->addStretch(1);
    auto* mail = make<QPushButton>(title()->parentWidget(), "Button21",
                                   QStringLiteral("Написать в техническую поддержку"));
    connect(mail, &QPushButton::clicked, this, [this] { writeToSupportClicked(); });
    head->addWidget(mail);
    outer->insertLayout(titleAt, head);
    grid->setColumnStretch(1, 1);
    top->addWidget(identity, 3);

    auto* right = new QVBoxLayout();
    auto* test = makeGroupBox(content, "GroupBox28", QStringLiteral(" Выполнить сценарий на выходе "));
    auto* testGrid = new QGridLayout(test);
    useNarrowMargins(testGrid);
    testOutput_ = makeComboBox(test, "ComboBoxTestOut", {});
    // The scenario list skips the first three reaction codes. FillTestLists keeps the same offset,
    // naming item i after ReactionNames entry i + 3.
    testScenario_ = makeComboBox(test, "ComboBoxTestScen", qrx::items::reactionCodes().mid(3));
    testGrid->addWidget(testOutput_, 0, 0);
    testGrid->addWidget(testScenario_, 0, 1);
    testGrid->setColumnStretch(2, 1);
    right->addWidget(test);
    right->addStretch(1);
    top->addLayout(right, 2);
    contentLayout->addLayout(top);
    contentLayout->addWidget(Live = new RootLive(content));
    // RootControls::add gets the right column and the test box, and returns the command buttons,
    // which buttons() hands to the window.
    buttons_ = RootControls::add(content, right, test);
    contentLayout->addStretch(1);

    // Stays hidden until showStartNotes gets at least one line.
    auto* notes = makeWrappedLabel(content, "LabelStartNotes", QString());
    notes->setStyleSheet(QStringLiteral("color: #800000"));
    notes->hide();
    contentLayout->addWidget(notes);

    auto* status = status_ = makeLabel(content, "ActionName", QString());
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    status->setWordWrap(true);
    // Room for two lines of wrapped status plus 4 pixels, so the footer keeps its height when a
    // status wraps once.
    status->setMinimumHeight(2 * status->fontMetrics().height() + 4);
    // Too long for the side column: across the page, above the command's status; the page's rows sit closer
    // to make room for it.
    contentLayout->setSpacing(2);
    backupBeforeProgramming_ = makeCheckBox(
        content, "CheckBoxBackupBeforeProgramming",
        QStringLiteral("Сохранять резервную копию конфигурации контроллера перед программированием"));
    contentLayout->addWidget(backupBeforeProgramming_);
    // "Показать различия" beside the text, shown only after a comparison that found differences.
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(status, 1);
    auto* differences = showDifferences_ = make<QPushButton>(content, "ButtonShowDifferences");
    differences->setText(QStringLiteral("Показать различия"));
    differences->hide();
    statusRow->addWidget(differences, 0, Qt::AlignTop);
    // The command's status stays in view when the page scrolls (a small screen).
    footerLayout->addLayout(statusRow);
    auto* progress = progress_ = make<QProgressBar>(content, "ProgressBar1");
    progress->setTextVisible(false);
    progress->setFixedHeight(14);
    progress->setValue(0);
    footerLayout->addWidget(progress);
}

void RootPage::FillTestLists() {
    // The output list is rebuilt from OutputNames and its first entry selected. The scenario list
    // keeps its item count and only renames up to fourteen items: item 0 shows entry 3, item 1
    // entry 4, and so on. An entry past the end of ReactionNames gives an empty text, as
    // QStringList::value does.
    auto* out = ctl<QComboBox>("ComboBoxTestOut");
    out->clear();
    out->addItems(host.texts().OutputNames);
    out->setCurrentIndex(0);
    auto* scen = ctl<QComboBox>("ComboBoxTestScen");
    for (int i = 0; i < 14 && i < scen->count(); ++i)
        scen->setItemText(i, host.texts().ReactionNames.value(i + 3));
    scen->setCurrentIndex(0);
}

void RootPage::prepare(int) {
    FillTestLists();
    // Clears the previous command's status each time the page is prepared.
    ctl<QLabel>("ActionName")->clear();
}

void RootPage::showIdentity(const qrx::IdentityRecord& r) {
    // identityTexts turns the record into display texts. Each row then writes, through a pointer
    // to member, the text that identityRows() names for the same index.
    const qrx::IdentityTexts t = qrx::identityTexts(r);
    int i = 0;
    for (const IdentityLabels& row : IdentityRows)
        ctl<QLabel>(row.valueName)->setText(t.*qrx::identityRows().at(i++).value);
}

void RootPage::writeToSupportClicked() {
    // Before any identity was read the labels still hold their placeholders, and those go into the
    // message. iLabelDevSNLocked is the one value label not sent. Nothing happens while OpenUrl is
    // unset.
    auto text = [this](const char* name) { return ctl<QLabel>(name)->text(); };
    const support::DeviceIdentity id{
        text("iDeviceNameLabel"), text("iModificationLabel"), text("iHardVerLabel"),
        text("iSoftVerLabel"),    text("iDateLabel"),         text("iLabelCountryCode"),
        text("iBLLabel"),         text("iLabelDevSN"),        text("iGSMIMEILabel")};
    if (OpenUrl) OpenUrl(support::mailTo(support::deviceSubject(id)));
}

void RootPage::showStartNotes(const QStringList& notes) {
    auto* label = ctl<QLabel>("LabelStartNotes");
    // One note per line; an empty list leaves the label empty and hidden.
    label->setText(notes.join(QLatin1Char('\n')));
    label->setVisible(!notes.isEmpty());
}
