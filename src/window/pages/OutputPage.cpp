/*
 * Builds and binds the page for one relay or output record. The constructor lays out three
 * editable name lists, the enable, inversion and remote control boxes, the commutation type list
 * and a read-only event list, each under the object name that loadFields and storeFields find
 * through panel(). load chooses relay or output wording from the record index, fills the event
 * list, ends each text field with NUL and then loads the controls; store writes them back to the
 * same record.
 */
#include "window/pages/OutputPage.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "layout/OutputEvents.h"
#include "window/Binding.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace qrx;

namespace {

constexpr int RelayCount = 2;  // records 0 and 1 are relays, the rest outputs
constexpr int NameLength = 16; // characters of a name; the field's last byte stays NUL
constexpr int NameListWidth = 190;

// The edit line takes at most 16 characters, matching what load leaves readable in a text field;
// the fixed width lines the three lists up in column 1.
QComboBox* nameList(QWidget* parent, const char* name, const QStringList& suggestions) {
    QComboBox* c = makeComboBox(parent, name, suggestions, true);
    c->lineEdit()->setMaxLength(NameLength);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setFixedWidth(NameListWidth);
    return c;
}

} // namespace

OutputPage::OutputPage(PageHost& h) : TPage(h, nav::PageKind::Output) {
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    grid->setContentsMargins(2, 2, 2, 6);
    const struct {
        const char* label;
        const char* caption;
        const char* list;
        QStringList suggestions;
    } names[] = {
        {"LabelReleName", "Название", "ComboBoxReleName", items::releNameSuggestions()},
        {"LabelReleNameAct", "Название активного состояния", "ComboBoxReleNameAct",
         items::releStateSuggestions()},
        {"LabelReleNameDeact", "Название неактивного состояния", "ComboBoxReleNameDeact",
         items::releStateSuggestions()},
    };
    int row = 0;
    for (const auto& n : names) {
        grid->addWidget(makeLabel(content, n.label, QString::fromUtf8(n.caption)), row, 0);
        grid->addWidget(nameList(content, n.list, n.suggestions), row, 1, Qt::AlignLeft);
        ++row;
    }
    // The caption says "Разрешено" for a relay and "Разрешен" for an output; the page sets it on every load.
    grid->addWidget(makeCheckBox(content, "CheckBoxReleEn", host.texts().PermissionWords.value(0)), 0, 2);
    grid->addWidget(makeCheckBox(content, "CheckBoxReleInversion", QStringLiteral("Инверсия выхода")), 1, 2);
    // After the loop row is 3: this box spans row 3 over three columns, and the post-increment
    // puts the commutation caption and list on row 4.
    grid->addWidget(makeCheckBox(content, "CheckBoxRemoteControlEn",
                                 QStringLiteral("Разрешено управлять дистанционно (DTMF, SMS, DATA)")),
                    row++, 0, 1, 3);
    grid->addWidget(
        makeLabel(content, "LabelCommType",
                  QStringLiteral("Тип коммутации для дистанционного управления (DTMF, SMS, DATA)")),
        row, 0, 1, 2);
    grid->addWidget(makeComboBox(content, "ComboBoxCommType", items::commType()), row, 2, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
    contentLayout->addLayout(grid);

    auto* events = makeGroupBox(content, "GroupBoxRsOutsStimulus", host.texts().EventGroupCaptions.value(0));
    auto* eventsLayout = new QVBoxLayout(events);
    MemoRsOutsStimulus = make<QPlainTextEdit>(events, "MemoRsOutsStimulus");
    MemoRsOutsStimulus->setReadOnly(true);
    MemoRsOutsStimulus->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tabs in the event lines stop every eight widths of 'x', and without wrapping each event
    // stays on one line.
    MemoRsOutsStimulus->setTabStopDistance(
        MemoRsOutsStimulus->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 8);
    eventsLayout->addWidget(MemoRsOutsStimulus);
    contentLayout->addWidget(events, 1);
}

void OutputPage::load(int node) {
    const int o = layout::recordOf(node);
    // Records 0 and 1 take entry 0 of each wording list, record 2 and up entry 1; QList::value
    // gives an empty text if an entry is missing.
    const int kind = o < RelayCount ? 0 : 1;
    ctl<QCheckBox>("CheckBoxReleEn")->setText(host.texts().PermissionWords.value(kind));
    ctl<QGroupBox>("GroupBoxRsOutsStimulus")->setTitle(host.texts().EventGroupCaptions.value(kind));

    ConfigurationStore& store = host.store();
    const QStringList events =
        layout::outputEvents(store.data(), o, [this](int n) { return host.nodeText(n); });
    MemoRsOutsStimulus->setPlainText(events.join(QLatin1Char('\n')));

    // A name holds at most 16 characters: the controller reads up to the field's last byte, which is NUL.
    const FieldGroup& g = layout::outputs();
    // The byte is cleared in the stored image itself, before loadFields reads it; a Text field at
    // offset 10 of size 17 has record byte 26 set to 0.
    std::uint8_t* record = store.data() + g.recordBase(o);
    for (const Field& f : g.fields)
        if (f.enc == Enc::Text) record[f.offset + f.size - 1] = 0;
    loadFields(g, o, store, panel());
}

void OutputPage::store(int node) {
    storeFields(layout::outputs(), layout::recordOf(node), host.store(), panel());
}
