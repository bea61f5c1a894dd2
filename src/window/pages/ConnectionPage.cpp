/*
 * Builds and runs the page that edits one connection record: its phone number and group, transport
 * priority, reaction to incoming calls, and separate voice-call and SMS settings, each with its
 * own grid of event sources to report. The constructor lays everything out and hides the controls
 * in ShownOnEntry, which prepare shows again; fillLists fills the three time lists. load and store
 * move the page's fields through loadFields and storeFields, using the connections group and the
 * record the node maps to. CheckCsdSupport compares the image with the hardware version and, on a
 * conflict, selects the affected connection's node and warns.
 */
#include "window/pages/ConnectionPage.h"

#include "layout/CsdCheck.h"
#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "window/Binding.h"
#include "window/TMaskEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace qrx;

namespace {

// wraps defaults to false; the long captions in the voice and SMS groups pass true.
QLabel* caption(QWidget* parent, const char* name, const QString& text, bool wraps = false) {
    QLabel* l = makeLabel(parent, name, text);
    l->setWordWrap(wraps);
    return l;
}

// A list whose items are longer than the room for it: it takes the width it is given and its hint shows the
// whole item.
QComboBox* wideList(QWidget* parent, const char* name, const QStringList& items) {
    QComboBox* c = makeComboBox(parent, name, items);
    // The list asks for room for only about ten characters and expands to whatever width its
    // column gives it.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(10);
    c->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return c;
}

// Left and right margins take the margin argument, top and bottom 3; sourcesGroup passes 4, while
// the voice and SMS groups keep 6.
QGridLayout* gridOf(QWidget* box, int margin = 6) {
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(margin, 3, margin, 3);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    return grid;
}

// Event sources a connection reports, one box each, placed at (row, column, span) of the group's grid; row -1
// keeps the box out of view. The three-state input boxes select an input (grayed) or select it fully.
struct SourceBox {
    QString voiceName, smsName; // an empty name: that group has no such box
    QString caption;
    // Column and span are grid cells: the Test box spans columns 3..7 of row 1.
    int row, column, span;
};

QList<SourceBox> sourceBoxes() {
    QList<SourceBox> boxes;
    // Inputs 1..8 fill columns 0..7 of row 0 (input 3 lands at column 2); inputs 9..16 get row -1
    // and stay hidden.
    for (int i = 1; i <= 16; ++i)
        boxes.push_back({QStringLiteral("CheckBoxMaskDInput%1").arg(i),
                         QStringLiteral("CheckBoxMaskSInput%1").arg(i), QStringLiteral("Вх.%1").arg(i),
                         i <= 8 ? 0 : -1, i - 1, 1});
    // Adds a box that both groups have, named with the D prefix for voice and the S prefix for
    // SMS.
    auto both = [&](const QString& suffix, const QString& caption, int row, int column, int span) {
        boxes.push_back({QStringLiteral("CheckBoxMaskD") + suffix, QStringLiteral("CheckBoxMaskS") + suffix,
                         caption, row, column, span});
    };
    both(QStringLiteral("Arm"), QStringLiteral("ОХРАНА"), 0, 8, 1);
    both(QStringLiteral("Disarm"), QStringLiteral("НАБЛЮДЕНИЕ"), 1, 8, 1);
    for (int n = 2; n <= 4; ++n) {
        // The arm and disarm boxes numbered 2..4 are created hidden in both groups.
        both(QStringLiteral("Arm%1").arg(n), QStringLiteral("ОХРАНА %1").arg(n), -1, 0, 1);
        both(QStringLiteral("Disarm%1").arg(n), QStringLiteral("НАБЛЮДЕНИЕ %1").arg(n), -1, 0, 1);
    }
    both(QStringLiteral("Power"), QStringLiteral("Системные события"), 1, 0, 3);
    both(QStringLiteral("Test"), QStringLiteral("Тестовое / инфо. сообщения"), 1, 3, 5);
    // On the voice side the restricted-arm box takes a C-prefixed name rather than D.
    boxes.push_back({QStringLiteral("CheckBoxMaskCRestrictedArm"),
                     QStringLiteral("CheckBoxMaskSRestrictedArm"), QStringLiteral("ЗАЩИТА"), 0, 9, 1});
    // The profile box exists only in the SMS group, since its voice name is empty.
    boxes.push_back({QString(), QStringLiteral("CheckBoxMaskSProfile"), QStringLiteral("Профиль"), 1, 9, 1});
    both(QStringLiteral("GPS"), QStringLiteral("GPS"), -1, 0, 1);
    return boxes;
}

// Creates only the boxes whose name for this group is non-empty; boxes with row -1 are created but
// hidden rather than placed in the grid.
QGroupBox* sourcesGroup(QWidget* parent, const char* groupName, bool sms) {
    auto* group =
        makeGroupBox(parent, groupName, QStringLiteral(" Передавать сообщения от следующих источников "));
    QGridLayout* grid = gridOf(group, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    for (const SourceBox& b : sourceBoxes()) {
        const QString& name = sms ? b.smsName : b.voiceName;
        if (name.isEmpty()) continue;
        auto* box = new QCheckBox(b.caption, group);
        box->setObjectName(name);
        // Only boxes whose name contains Input get the third state.
        box->setTristate(name.contains(QLatin1String("Input")));
        if (b.row < 0)
            box->hide();
        else
            grid->addWidget(box, b.row, b.column, 1, b.span);
    }
    // Column 10, right of the last used column 9, takes the spare width so the boxes stay packed
    // left.
    grid->setColumnStretch(10, 1);
    return group;
}

// Controls that nodes 2..9 show when they are entered (they start hidden).
const char* const ShownOnEntry[] = {
    "Label85",
    "ComboBoxTransportPriority",
    "GroupBoxInCallToOutsAction",
    "CheckBoxMaskDInput5",
    "CheckBoxMaskDInput6",
    "CheckBoxMaskDInput7",
    "CheckBoxMaskDInput8",
    "CheckBoxMaskSInput5",
    "CheckBoxMaskSInput6",
    "CheckBoxMaskSInput7",
    "CheckBoxMaskSInput8",
    "CheckBoxMaskCRestrictedArm",
    "CheckBoxMaskSRestrictedArm",
    "CheckBoxMaskSProfile",
};

} // namespace

ConnectionPage::ConnectionPage(PageHost& h) : TPage(h, nav::PageKind::Connection) {
    // What every connection has, whatever it carries
    contentLayout->setSpacing(2);
    auto* common = new QGridLayout();
    common->setHorizontalSpacing(8);
    common->setVerticalSpacing(3);
    auto* phone = make<TMaskEdit>(content, "MaskEditPhone");
    phone->setEditMask(QStringLiteral("#99999999999999;1; "));
    phone->setMaxLength(15);
    phone->setFixedWidth(120);
    auto* phoneRow = new QHBoxLayout();
    phoneRow->setSpacing(8);
    phoneRow->addWidget(phone);
    phoneRow->addSpacing(8);
    phoneRow->addWidget(caption(content, "Label161", QStringLiteral("принадлежит группе")));
    phoneRow->addWidget(makeComboBox(content, "ComboBoxGroupNum", items::groupNumbers()));
    phoneRow->addStretch(1);
    common->addWidget(caption(content, "Label75", QStringLiteral("Номер")), 0, 0);
    common->addLayout(phoneRow, 0, 1, 1, 2);
    // Both wide lists span columns 1..2, and column 1 stretches.
    auto* transport = wideList(content, "ComboBoxTransportPriority", items::transportPriority());
    common->addWidget(caption(content, "Label85", QStringLiteral("Приоритет транспорта")), 1, 0);
    common->addWidget(transport, 1, 1, 1, 2);
    auto* incoming = wideList(content, "ComboBoxIncomungCallAction", items::incomingCallAction());
    common->addWidget(caption(content, "Label32", QStringLiteral("Реакция на входящий вызов")), 2, 0);
    common->addWidget(incoming, 2, 1, 1, 2);
    auto* inCall = makeGroupBox(content, "GroupBoxInCallToOutsAction",
                                QStringLiteral(" Воздействие на реле/выходы при входящем вызове "));
    auto* inCallRow = new QHBoxLayout(inCall);
    inCallRow->setContentsMargins(8, 2, 8, 4);
    inCallRow->addWidget(makeComboBox(inCall, "ComboBoxICToOUOutN", items::outputIndexes()));
    inCallRow->addWidget(makeComboBox(inCall, "ComboBoxICToOUScnN", items::reactionCodes()));
    inCallRow->addStretch(1);
    // A row of its own, so that the two long lists above get the page's whole width.
    common->addWidget(inCall, 3, 0, 1, 3);
    auto* typeLabel = caption(content, "LabelConnectionType", QStringLiteral("Тип соединения"));
    auto* type = makeComboBox(content, "ComboBoxConnectionType", items::connectionType());
    common->addWidget(typeLabel, 4, 0);
    common->addWidget(type, 4, 1, Qt::AlignLeft);
    // The connection-type row is not in ShownOnEntry, so prepare never shows it.
    typeLabel->hide();
    type->hide();
    common->setColumnStretch(1, 1);
    contentLayout->addLayout(common);

    // Voice calls
    auto* voice = makeGroupBox(content, "GroupBoxConSharD", QStringLiteral(" Голосовое оповещение "));
    QGridLayout* g = gridOf(voice);
    g->addWidget(makeCheckBox(voice, "CheckBoxCallEn", QStringLiteral("Разрешено")), 0, 0);
    g->addWidget(makeCheckBox(voice, "CheckBoxNotACK",
                              QStringLiteral("Отбой вызова, без соединения, считать успешной доставкой")),
                 0, 1, 1, 4);
    g->addWidget(
        caption(voice, "Label81", QStringLiteral("Продолжительность исходящего голосового соединения"), true),
        1, 0);
    g->addWidget(makeComboBox(voice, "ComboBoxOnLineTime", {}), 1, 1);
    g->addWidget(
        caption(voice, "Label77", QStringLiteral("Снять данные с передачи, если не переданны за"), true), 1,
        2);
    g->addWidget(makeComboBox(voice, "ComboBoxDialTranspWaitTime", {}), 1, 3, Qt::AlignLeft);
    g->addWidget(sourcesGroup(voice, "GroupBoxConDial", false), 2, 0, 1, 5);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    contentLayout->addWidget(voice);

    // SMS
    auto* sms = makeGroupBox(content, "GroupBoxConSharS", QStringLiteral(" SMS "));
    g = gridOf(sms);
    g->addWidget(makeCheckBox(sms, "CheckBoxSMSEn", QStringLiteral("Разрешено")), 0, 0);
    g->addWidget(
        makeCheckBox(sms, "CheckBoxDebugMode", QStringLiteral("Контроль ошибок управляющих сообщений")), 0, 1,
        1, 4);
    g->addWidget(
        caption(sms, "Label78", QStringLiteral("Снять данные с передачи, если не переданны за"), true), 1, 0);
    g->addWidget(makeComboBox(sms, "ComboBoxSMSTranspWaitTime", {}), 1, 1, Qt::AlignLeft);
    g->addWidget(caption(sms, "LabelProtocolAlias", QStringLiteral("Язык интерфейса")), 1, 2);
    languageList_ = makeComboBox(sms, "ComboBoxLang", items::language());
    g->addWidget(languageList_, 1, 3, Qt::AlignLeft);
    g->addWidget(caption(sms, "Label67", QStringLiteral("В сообщении передавать")), 2, 0);
    g->addWidget(makeComboBox(sms, "ComboBoxUserId", items::userId()), 2, 1);
    auto* jointUse =
        makeCheckBox(sms, "CheckBoxJointUse", QStringLiteral("Режим управления подчиненным контроллером"));
    g->addWidget(jointUse, 2, 2, 1, 3);
    // Not in ShownOnEntry, so it stays hidden.
    jointUse->hide();
    g->addWidget(sourcesGroup(sms, "GroupBoxConSMS", true), 3, 0, 1, 5);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    contentLayout->addWidget(sms);
    contentLayout->addStretch(1);

    // Runs after both source groups exist, because several names in the list are boxes those
    // groups create.
    for (const char* name : ShownOnEntry)
        ctl<QWidget>(name)->hide();

    // Each wide list's tooltip follows its choice at start and after every user choice; loading
    // does not fire activated, so load refreshes the tooltips itself.
    for (QComboBox* list : {transport, incoming}) {
        showChosenItemAsHint(list);
        connect(list, &QComboBox::activated, this, [list] { showChosenItemAsHint(list); });
    }
}

// Puts the current item's full text into the tooltip, so a long item cut off by the narrow list
// can be read on hover.
void ConnectionPage::showChosenItemAsHint(QComboBox* changed) {
    changed->setToolTip(changed->currentText());
}

void ConnectionPage::fillLists() {
    // These lists were created empty in the constructor; both transport wait lists take the same
    // items.
    fillList("ComboBoxOnLineTime", items::onLineTime());
    fillList("ComboBoxDialTranspWaitTime", items::transportWaitTime());
    fillList("ComboBoxSMSTranspWaitTime", items::transportWaitTime());
}

// Shows every control the constructor hid through ShownOnEntry; the node number is unused.
void ConnectionPage::prepare(int) {
    for (const char* name : ShownOnEntry)
        ctl<QWidget>(name)->show();
}

void ConnectionPage::load(int node) {
    // recordOf maps the node to its record in the connections group, and every field of the page
    // loads from that record.
    loadFields(layout::connections(), layout::recordOf(node), host.store(), panel());
    // Tooltips are refreshed after loading because loading sets the lists without firing
    // activated.
    showChosenItemAsHint(ctl<QComboBox>("ComboBoxIncomungCallAction"));
    // The transport list's hint too: a hint naming another item than the one shown would mislead.
    showChosenItemAsHint(ctl<QComboBox>("ComboBoxTransportPriority"));
}

void ConnectionPage::store(int node) {
    // Writes the page's fields into the same record that load read for this node.
    storeFields(layout::connections(), layout::recordOf(node), host.store(), panel());
}

// Returns true when the hardware version does not lack CSD or when firstPathorixConnection finds
// no connection (0). Otherwise it selects that connection's node, shows the warning, and returns
// false.
bool ConnectionPage::CheckCsdSupport(const QString& hardwareVersionText) {
    if (!hardwareLacksCsd(hardwareVersionText)) return true;
    const int connection = firstPathorixConnection(host.store().image());
    if (connection == 0) return true;
    // The found connection counts from 1 and nodeOf takes a 0-based index, so connection 3 selects
    // the node for index 2.
    host.selectNode(layout::nodeOf(layout::PageKind::Connection, connection - 1));
    host.warning(QStringLiteral("Проверка конфигурации"), csdWarningText(hardwareVersionText, connection));
    return false;
}
