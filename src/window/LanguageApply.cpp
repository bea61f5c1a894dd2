/*
 * Applies a language file's lines to the main window through a fixed table of steps. buildTable
 * maps each line number to an operation on a named component, a text-list entry or a tree node,
 * and lineTable builds it once. applyLanguage walks the steps in table order, resolving file names
 * to the window's object names through aliases. Given a page built later, it touches only that
 * page's components. markFileTexts then flags the same targets as coming from the file, and
 * translateUncoveredTexts translates the text entries that no line covers; LoadLanguageFile runs
 * these in that order.
 */
#include "window/LanguageApply.h"

#include "files/LanguageFile.h"
#include "window/TForm1.h"
#include "window/TStringGrid.h"
#include "window/WindowLanguage.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace lng {

namespace {

using qrx::numbered;

// The table itself: which line goes where. Lines not named here are the separators.
std::vector<Step> buildTable() {
    // Steps keep the order in which they are added, and applyLanguage runs them in that order: a
    // later step on the same target wins, and a copy reads captions that earlier steps already
    // set.
    std::vector<Step> t;
    auto add = [&t](int line, Op op, const QString& target, const QString& source = {}, int index = 0) {
        t.push_back({line, op, target, source, index});
    };
    // Consecutive lines, one component each.
    auto captions = [&](int first, const QStringList& names) {
        // names[i] takes line first + i.
        for (int i = 0; i < names.size(); ++i)
            add(first + i, Op::Caption, names[i]);
    };
    // Line first + i sets item i of the list; with Op::TextItem it sets entry i of the named text
    // list instead.
    auto items = [&](int first, const QString& list, int count, Op op = Op::Item) {
        for (int i = 0; i < count; ++i)
            add(first + i, op, list, {}, i);
    };
    // All pairs share one line number, which a copy never reads: the target takes the source's
    // caption, or a text-list entry.
    auto copies = [&](int line, const QStringList& targets, const QStringList& sources) {
        for (int i = 0; i < targets.size(); ++i)
            add(line, Op::CopyCaption, targets[i], sources[i]);
    };
    // Every named list takes the items of `textList`; the line number only places the step in the
    // order.
    auto take = [&](int line, const QStringList& lists, const QString& textList) {
        for (const QString& l : lists)
            add(line, Op::TakeList, l, textList);
    };
    // Rows of seven output labels, each taking OutputNames items 0..6.
    auto outputLabels = [&](int line, const QStringList& labels) {
        // i % 7 restarts at OutputNames item 0 for every eighth label, so 28 labels make four rows
        // of seven.
        for (int i = 0; i < labels.size(); ++i)
            add(line, Op::CopyCaption, labels[i], QStringLiteral("OutputNames"), i % 7);
    };
    const QStringList inputBoxes = numbered(QStringLiteral("CheckBoxMaskDInput"), 1, 16);

    // A valid file hides the output page's event group before any line is applied.
    add(0, Op::Hide, QStringLiteral("GroupBoxRsOutsStimulus"));
    add(1, Op::Title, {});
    captions(3, {"N1", "N2", "N3", "N13", "N7", "N8", "COMPortSetup", "N9", "N10", "N11", "N12",
                 "ReadIMEICode1", "Reconfigurate1", "Reset1", "N5", "N15"});
    copies(18, {"SpeedButton6", "SpeedButton8", "SpeedButton1", "SpeedButton4", "SpeedButton9"},
           {"N10", "N11", "N12", "Reconfigurate1", "Reset1"});
    // These eight buttons get a shared filter that swallows their tool tips.
    for (const char* b : {"SpeedButton6", "SpeedButton8", "SpeedButton1", "SpeedButton4", "SpeedButton9",
                          "SpeedButton7", "SpeedButton2", "SpeedButton3"})
        add(18, Op::NoHints, b);

    // The tree block (lines 20..63): which line names which node, a run of lines from the first node of a
    // page to the node before the next run's page. The profiles and system parameters keep their texts.
    using qrx::layout::nodeOf;
    using K = qrx::layout::PageKind;
    // Each run gives consecutive lines to consecutive nodes.
    const struct {
        int firstLine;
        K from, upTo; // nodes from the first of `from` to the one before the first of `upTo`
    } treeRuns[] = {
        {20, K::Root, K::InputsCommon}, {37, K::InputsCommon, K::Outputs}, {54, K::Outputs, K::ProfilesNote}};
    for (const auto& run : treeRuns)
        for (int node = nodeOf(run.from); node < nodeOf(run.upTo); ++node)
            add(run.firstLine + node - nodeOf(run.from), Op::TreeNode, {}, {}, node);
    // The root gets its suffix after the tree block, and Label30 then copies the root's text with
    // that suffix included.
    add(62, Op::NodeSuffix, {}); // once the tree block is read
    add(62, Op::NodeText, QStringLiteral("Label30"), {}, nodeOf(K::Root));

    // Framed puts one blank on each side of the line; see framed().
    add(65, Op::Framed, QStringLiteral("GroupBox15"));
    captions(66, {"Label48", "Label51", "Label52", "Label54", "Label22", "Label55", "Label105", "Label56",
                  "Label68", "Button21"});
    add(76, Op::Framed, QStringLiteral("GroupBoxPerimetersInfo"));
    // The copy comes after the Framed step, so it takes the title with its padding blanks.
    copies(76, {"GroupBoxMaunPerimInfo"}, {"GroupBoxPerimetersInfo"});
    add(77, Op::Caption, QStringLiteral("Button18"));
    copies(77, {"Button23"}, {"Button18"});
    add(77, Op::TextItem, QStringLiteral("ArmStateTexts"), {}, 0);
    add(78, Op::Caption, QStringLiteral("Button19"));
    copies(78, {"Button24"}, {"Button19"});
    add(78, Op::TextItem, QStringLiteral("ArmStateTexts"), {}, 1);
    add(79, Op::Caption, QStringLiteral("Button22"));
    add(79, Op::TextItem, QStringLiteral("ArmStateTexts"), {}, 2);
    add(80, Op::Caption, QStringLiteral("Label111"));
    add(81, Op::Framed, QStringLiteral("GroupBoxInputIndicator"));
    add(82, Op::Framed, QStringLiteral("GroupBoxOutIndicator"));
    add(83, Op::Caption, QStringLiteral("Button4"));
    copies(83, {"Button6", "Button8", "Button10", "Button12", "Button14", "Button16"},
           QStringList(6, QStringLiteral("Button4")));
    add(84, Op::Caption, QStringLiteral("Button5"));
    copies(84, {"Button7", "Button9", "Button11", "Button13", "Button15", "Button17"},
           QStringList(6, QStringLiteral("Button5")));
    add(85, Op::Framed, QStringLiteral("GroupBox28"));
    add(86, Op::Caption, QStringLiteral("Button20"));
    add(87, Op::Caption, QStringLiteral("CheckBoxClearSaveArea"));
    add(87, Op::Hide, QStringLiteral("Label112"));
    items(88, QStringLiteral("OutputNames"), 7, Op::TextItem);
    items(95, QStringLiteral("ReactionNames"), 17, Op::TextItem);

    add(113, Op::Framed, QStringLiteral("GroupBox6"));
    captions(114, {"CheckBoxSysPassword", "Label84", "Label72", "Label73", "Label70", "Label8",
                   "CheckBoxDTMFControlOnlyList", "CheckBoxControlOnlyList", "CheckBoxACK", "Label131"});
    add(124, Op::Framed, QStringLiteral("GroupBox13"));
    add(124, Op::Hide, QStringLiteral("GroupBox16"));
    captions(125, {"Label49", "Label50", "Label41", "Label42", "StaticText1"});
    add(130, Op::Framed, QStringLiteral("GroupBox12"));
    add(131, Op::Caption, QStringLiteral("Label128"));
    add(131, Op::Clear, QStringLiteral("ComboBoxDialPriority"));
    for (int line = 132; line <= 135; ++line)
        add(line, Op::Append, QStringLiteral("ComboBoxDialPriority"));
    add(136, Op::Caption, QStringLiteral("Label129"));
    captions(138, {"Label75", "Label161", "Label85"});
    items(141, QStringLiteral("ComboBoxTransportPriority"), 3);
    // Selecting runs after the items are renamed, so the first item is current.
    add(143, Op::SelectFirst, QStringLiteral("ComboBoxTransportPriority"));
    add(144, Op::Caption, QStringLiteral("Label32"));
    items(145, QStringLiteral("ComboBoxIncomungCallAction"), 4);
    add(148, Op::SelectFirst, QStringLiteral("ComboBoxIncomungCallAction"));
    add(149, Op::Framed, QStringLiteral("GroupBoxInCallToOutsAction"));
    take(149, {"ComboBoxICToOUOutN"}, QStringLiteral("OutputNames"));
    take(149, {"ComboBoxICToOUScnN"}, QStringLiteral("ReactionNames"));
    add(150, Op::Framed, QStringLiteral("GroupBoxConSharD"));
    add(151, Op::Caption, QStringLiteral("CheckBoxCallEn"));
    copies(151, {"CheckBoxSMSEn"}, {"CheckBoxCallEn"});
    add(152, Op::Caption, QStringLiteral("Label81"));
    items(153, QStringLiteral("ComboBoxOnLineTime"), 2);
    add(155, Op::Caption, QStringLiteral("CheckBoxNotACK"));
    add(156, Op::Caption, QStringLiteral("Label77"));
    copies(156, {"Label78"}, {"Label77"});
    add(157, Op::Framed, QStringLiteral("GroupBoxConDial"));
    copies(157, {"GroupBoxConSMS"}, {"GroupBoxConDial"});
    const QStringList eventBoxes =
        inputBoxes + QStringList{"CheckBoxMaskDPower",   "CheckBoxMaskDTest",          "CheckBoxMaskDArm",
                                 "CheckBoxMaskDDisarm",  "CheckBoxMaskCRestrictedArm", "CheckBoxMaskDArm2",
                                 "CheckBoxMaskDDisarm2", "CheckBoxMaskDArm3",          "CheckBoxMaskDDisarm3",
                                 "CheckBoxMaskDArm4",    "CheckBoxMaskDDisarm4"};
    captions(158, eventBoxes);
    copies(184,
           numbered(QStringLiteral("CheckBoxMaskSInput"), 1, 16) +
               QStringList{"CheckBoxMaskSPower", "CheckBoxMaskSTest", "CheckBoxMaskSArm",
                           "CheckBoxMaskSDisarm", "CheckBoxMaskSRestrictedArm", "CheckBoxMaskSArm2",
                           "CheckBoxMaskSDisarm2", "CheckBoxMaskSArm3", "CheckBoxMaskSDisarm3",
                           "CheckBoxMaskSArm4", "CheckBoxMaskSDisarm4"},
           eventBoxes);
    add(185, Op::Caption, QStringLiteral("LabelProtocolAlias"));
    items(186, QStringLiteral("ComboBoxLang"), 2);
    add(188, Op::Caption, QStringLiteral("Label67"));
    items(189, QStringLiteral("ComboBoxUserId"), 2);
    add(191, Op::Caption, QStringLiteral("CheckBoxDebugMode"));

    add(193, Op::Framed, QStringLiteral("GroupBox8"));
    captions(194, {"Label16", "Label28", "Button2", "Button3"});
    add(198, Op::Caption, QStringLiteral("Label130"));
    // The list is rebuilt with the hours -12..13, as "(GMT-5:00)" or "(GMT+3:00)"; the line's text
    // is not used.
    add(198, Op::TimeZones, QStringLiteral("ComboBoxTimeZone"));
    add(199, Op::Caption, QStringLiteral("CheckBoxDSTEnable"));
    add(200, Op::Framed, QStringLiteral("GroupBoxInfoMsgContent"));
    copies(200, numbered(QStringLiteral("CheckBoxInfoIn"), 1, 16), inputBoxes);
    copies(200, numbered(QStringLiteral("CheckBoxInfoR"), 1, 7), numbered(QStringLiteral("Label"), 121, 127));
    add(201, Op::Framed, QStringLiteral("GroupBox3"));
    add(202, Op::HeaderPadded, QStringLiteral("StringGrid3"), {}, 0);
    add(202, Op::HeaderEmpty, QStringLiteral("StringGrid3"), {}, 1);
    for (int c = 2; c <= 13; ++c)
        add(201 + c, Op::Header, QStringLiteral("StringGrid3"), {}, c);
    items(215, QStringLiteral("ActionNames"), 18, Op::TextItem);
    take(232, numbered(QStringLiteral("ComboBoxParamGr"), 1, 8), QStringLiteral("ReactionNames"));
    take(232, numbered(QStringLiteral("ComboBoxActionGr"), 1, 8), QStringLiteral("ActionNames"));

    add(234, Op::Framed, QStringLiteral("GroupBox9"));
    captions(235, {"CheckBoxExtPowerFault", "CheckBoxExtPowerRec", "Label2", "Label3"});
    add(239, Op::Framed, QStringLiteral("GroupBox21"));
    add(240, Op::Framed, QStringLiteral("GroupBox29"));
    captions(241, {"CheckBoxTemperatureEvent", "Label133", "LabelTemperature", "Label132", "Label134",
                   "Label135"});
    take(246, {"ComboBoxHiBorderOut", "ComboBoxLoBorderOut", "ComboBoxTamperActOutN"},
         QStringLiteral("OutputNames"));
    take(246, {"ComboBoxHiBorderScn", "ComboBoxLoBorderScn", "ComboBoxTamperActScnN"},
         QStringLiteral("ReactionNames"));
    add(247, Op::Framed, QStringLiteral("GroupBox1"));
    captions(248, {"CheckBoxBatteryDischargeWarnEventEn", "CheckBoxBatteryDischargeAlarmEventEn"});
    add(250, Op::Framed, QStringLiteral("GroupBox42"));
    captions(251, {"CheckBoxTamperEnable", "Label157"});
    add(253, Op::Framed, QStringLiteral("GroupBox23"));
    add(254, Op::Caption, QStringLiteral("CheckBoxDisableLedsAtCoverClose"));
    items(255, QStringLiteral("IndicationModes"), 7, Op::TextItem);
    add(262, Op::Caption, QStringLiteral("CheckBoxAlarmBlinking"));

    add(264, Op::Framed, QStringLiteral("GroupBox11"));
    // The page's two sheets are ours: each takes the first line of its sheet, unframed.
    add(264, Op::Caption, QStringLiteral("TabSheetArmInSettings"));
    add(265, Op::Caption, QStringLiteral("Label25"));
    add(266, Op::Framed, QStringLiteral("GroupBoxProtectModeLink"));
    copies(266, numbered(QStringLiteral("CheckBoxRestrArmMode"), 1, 16), inputBoxes);
    add(267, Op::Framed, QStringLiteral("GroupBox4"));
    add(268, Op::Framed, QStringLiteral("GroupBox5"));
    add(269, Op::Framed, QStringLiteral("GroupBox7"));
    add(270, Op::Framed, QStringLiteral("GroupBox43"));
    // 28 labels, four rows of OutputNames.
    outputLabels(270, {"Label29",  "Label9",   "Label53",  "Label58",  "Label59",  "Label60",  "Label61",
                       "Label13",  "Label11",  "Label43",  "Label44",  "Label45",  "Label46",  "Label47",
                       "Label154", "Label153", "Label155", "Label156", "Label158", "Label159", "Label160",
                       "Label20",  "Label18",  "Label62",  "Label63",  "Label64",  "Label65",  "Label71"});
    take(270,
         numbered(QStringLiteral("ComboBoxCDtoRele"), 1, 7) +
             numbered(QStringLiteral("ComboBoxArmToRele"), 1, 7) +
             numbered(QStringLiteral("ComboBoxRAtoRele"), 1, 7) +
             numbered(QStringLiteral("ComboBoxDisarmToRele"), 1, 7),
         QStringLiteral("ReactionNames"));
    add(271, Op::Header, QStringLiteral("StringGrid1"), {}, 1);
    add(271, Op::Caption, QStringLiteral("TabSheetKeys"));
    add(272, Op::Header, QStringLiteral("StringGrid1"), {}, 2);
    // Texts that KeyCapture shows in its message.
    add(273, Op::SingleText, QStringLiteral("KeyCodePrefix"));
    add(274, Op::SingleText, QStringLiteral("KeyExistsSuffix"));
    add(275, Op::SingleText, QStringLiteral("MemoryFullMessage"));

    add(277, Op::Caption, QStringLiteral("Label164"));
    add(278, Op::Framed, QStringLiteral("GroupBox46"));
    add(279, Op::Caption, QStringLiteral("RadioButtonPerimPulsAD"));
    add(280, Op::Caption, QStringLiteral("Label192"));
    copies(280, {"RadioButtonPerimPulsARM"}, {"Label192"});
    add(281, Op::Caption, QStringLiteral("Label166"));
    copies(281, {"RadioButtonPerimTouchAD"}, {"Label166"});
    captions(282, {"Label165", "LabelRedirectToOut"});
    add(284, Op::SingleText, QStringLiteral("ModeOnOutputCaption"));
    add(285, Op::Framed, QStringLiteral("GroupBoxLinkedInsToPers"));
    QStringList linkTypeBoxes;
    for (int i = 1; i <= 16; ++i)
        linkTypeBoxes << QStringLiteral("CheckBoxInput%1LinkType").arg(i);
    copies(285, linkTypeBoxes, inputBoxes);
    copies(285, {"GroupBox48", "GroupBox49", "GroupBox47"}, {"GroupBox4", "GroupBox5", "GroupBox7"});
    outputLabels(285, {"Label175", "Label174", "Label176", "Label177", "Label178", "Label179", "Label180",
                       "Label182", "Label181", "Label183", "Label184", "Label185", "Label186", "Label187",
                       "Label168", "Label167", "Label169", "Label170", "Label171", "Label172", "Label173"});
    take(285,
         numbered(QStringLiteral("ComboBoxPCDtoRele"), 1, 7) +
             numbered(QStringLiteral("ComboBoxPArmToRele"), 1, 7) +
             numbered(QStringLiteral("ComboBoxPDisarmToRele"), 1, 7),
         QStringLiteral("ReactionNames"));
    // Label69 copies the InputsCommon node's text, which the tree block set from the file.
    add(285, Op::NodeText, QStringLiteral("Label69"), {},
        nodeOf(K::InputsCommon)); // after the separator line 286

    add(287, Op::Framed, QStringLiteral("GroupBox45"));
    add(288, Op::Caption, QStringLiteral("Label162"));
    add(289, Op::Framed, QStringLiteral("GroupBox17"));
    add(290, Op::Caption, QStringLiteral("Label82"));
    add(291, Op::Framed, QStringLiteral("GroupBox18"));
    add(292, Op::Caption, QStringLiteral("Label96"));
    items(293, QStringLiteral("ComboBoxPortPwrSensAllOn"), 2);

    captions(296, {"Label87", "Label12", "Label19", "Label26"});
    items(300, QStringLiteral("ComboBoxSensType"), 5);
    // The three input lists are emptied; none of them takes items from the file.
    for (const char* l : {"ComboBoxSensName", "ComboBoxSensActSt", "ComboBoxSensPassSt"})
        add(304, Op::Clear, l);
    add(305, Op::Framed, QStringLiteral("GroupBox2"));
    items(306, QStringLiteral("ComboBoxSensActLevel"), 6);
    add(312, Op::Framed, QStringLiteral("GroupBox10"));
    captions(313, {"Label152", "Label151", "Label93", "Label94", "Label95", "Label80"});
    items(319, QStringLiteral("ComboBoxSensorPwrSource"), 3);
    captions(322, {"CheckBox24HZone", "Label88"});
    add(324, Op::Framed, QStringLiteral("GroupBoxFiltr"));
    captions(325, {"Label100", "Label103", "Label99", "Label89", "Label91", "Label76"});
    items(331, QStringLiteral("ComboBoxAlarmTry"), 4);
    add(335, Op::Caption, QStringLiteral("CheckBoxNotArmingAsActive"));
    add(336, Op::Framed, QStringLiteral("GroupBox14"));
    captions(337, {"StaticText2", "Label35", "Label193"});
    items(340, QStringLiteral("ComboBoxReleToAlarm"), 3);
    add(343, Op::Framed, QStringLiteral("GroupBoxInActActions"));
    add(344, Op::Framed, QStringLiteral("GroupBoxInPasActions"));
    outputLabels(344, {"Label102", "Label101", "Label24", "Label27", "Label31", "Label33", "Label34"});
    take(344, numbered(QStringLiteral("ComboBoxActRele"), 1, 7), QStringLiteral("ReactionNames"));
    outputLabels(344, {"Label98", "Label97", "Label36", "Label37", "Label38", "Label39", "Label40"});
    take(344, numbered(QStringLiteral("ComboBoxPassRele"), 1, 7), QStringLiteral("ReactionNames"));

    add(346, Op::TextItem, QStringLiteral("PermissionWords"), {}, 0);
    add(346, Op::TextItem, QStringLiteral("PermissionWords"), {}, 1);
    add(347, Op::Caption, QStringLiteral("CheckBoxReleInversion"));
    add(348, Op::Caption, QStringLiteral("Label7"));
    add(348, Op::Clear, QStringLiteral("ComboBoxReleName"));
    add(349, Op::Caption, QStringLiteral("Label92"));
    add(349, Op::Clear, QStringLiteral("ComboBoxReleNameAct"));
    add(350, Op::Caption, QStringLiteral("Label104"));
    add(350, Op::Clear, QStringLiteral("ComboBoxReleNameDeact"));
    add(351, Op::Caption, QStringLiteral("CheckBoxRemoteControlEn"));
    add(352, Op::Caption, QStringLiteral("Label90"));
    // The line becomes the first item, followed by ReactionNames entries 3..16; see Op::CommType.
    add(353, Op::CommType, QStringLiteral("ComboBoxCommType"));
    // Two text entries with their padding blanks, like framed captions.
    add(354, Op::FramedTextItem, QStringLiteral("EventGroupCaptions"), {}, 0);
    add(355, Op::FramedTextItem, QStringLiteral("EventGroupCaptions"), {}, 1);

    add(357, Op::SingleText, QStringLiteral("SignalShapeCaption"));
    add(358, Op::SingleText, QStringLiteral("ScenarioNumberCaption"));
    add(359, Op::SingleText, QStringLiteral("CycleWord"));
    add(360, Op::SingleText, QStringLiteral("HighWord"));
    add(361, Op::SingleText, QStringLiteral("LowWord"));
    add(362, Op::Caption, QStringLiteral("Memo2"));

    captions(364, {"Button1", "Label108", "Label110", "Label109"});
    add(368, Op::Framed, QStringLiteral("GroupBox24"));
    captions(369, {"Label106", "Label107"});
    items(371, QStringLiteral("ComboBoxCALDIR"), 2);
    add(373, Op::Framed, QStringLiteral("GroupBox41"));
    items(374, QStringLiteral("ComboBoxBatteryType"), 2);
    // The two buttons copy the captions of menu items N10 and N11.
    copies(375, {"BitBtnProgSysPar", "BitBtnReadSysPar"}, {"N10", "N11"});
    add(376, Op::Caption, QStringLiteral("CheckBoxFWUpdateEnable"));

    add(378, Op::SingleText, QStringLiteral("PortDialogCaption"));
    add(379, Op::SingleText, QStringLiteral("PortBusyMessage"));
    add(381, Op::SingleText, QStringLiteral("AboutCaption"));
    add(382, Op::SingleText, QStringLiteral("VersionsCaption"));
    items(384, QStringLiteral("GsmStateTexts"), 12, Op::TextItem);
    // OperationMessages 16..19 have no line in the file and keep their texts.
    items(397, QStringLiteral("OperationMessages"), 16, Op::TextItem);
    return t;
}

// Components the file names that this window builds under names of its own.
const QHash<QString, QString>& aliases() {
    // File names mapped to this window's object names; findComponent uses a name as it stands when
    // it has no alias.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> a{
            {"Label7", "LabelReleName"},
            {"Label92", "LabelReleNameAct"},
            {"Label104", "LabelReleNameDeact"},
            {"Label90", "LabelCommType"},
            {"GroupBox4", "GroupBoxCDtoRele"},
            {"GroupBox5", "GroupBoxArmToRele"},
            {"GroupBox7", "GroupBoxDisarmToRele"},
            // The arming input's mode group and the delay label inside it.
            {"GroupBox11", "GroupBoxArmInMode"},
            {"Label25", "LabelDelayARM"},
            // The caption of the input's live value.
            {"Label99", "LabelCurrentValCaption"},
        };
        // The arming input's output labels, one row per mode change.
        const std::pair<const char*, QStringList> rows[] = {
            {"CDtoRele", {"Label29", "Label9", "Label53", "Label58", "Label59", "Label60", "Label61"}},
            {"ArmToRele", {"Label13", "Label11", "Label43", "Label44", "Label45", "Label46", "Label47"}},
            {"RAtoRele",
             {"Label154", "Label153", "Label155", "Label156", "Label158", "Label159", "Label160"}},
            {"DisarmToRele", {"Label20", "Label18", "Label62", "Label63", "Label64", "Label65", "Label71"}},
        };
        // Field "CDtoRele" with label index 0, "Label29", gives "LabelCDtoRele1"; its seventh
        // label, "Label61", gives "LabelCDtoRele7".
        for (const auto& [field, labels] : rows)
            for (int o = 0; o < labels.size(); ++o)
                a.insert(labels[o], QStringLiteral("Label%1%2").arg(QLatin1String(field)).arg(o + 1));
        return a;
    }();
    return names;
}

using TextListTable = std::vector<std::pair<const char*, QStringList qrx::TextLists::*>>;
using SingleTextTable = std::vector<std::pair<const char*, QString qrx::TextLists::*>>;

// Names that steps use for list members of the window's Texts, so that a step's target or source
// can name a list rather than a component.
const TextListTable& textLists() {
    using L = qrx::TextLists;
    static const TextListTable lists = {
        {"ArmStateTexts", &L::ArmStateTexts},           {"OutputNames", &L::OutputNames},
        {"ReactionNames", &L::ReactionNames},           {"ActionNames", &L::ActionNames},
        {"IndicationModes", &L::IndicationModes},       {"PermissionWords", &L::PermissionWords},
        {"EventGroupCaptions", &L::EventGroupCaptions}, {"GsmStateTexts", &L::GsmStateTexts},
        {"OperationMessages", &L::OperationMessages},
    };
    return lists;
}

// Null when the name is no text list, which lets callers tell lists from component names.
QStringList qrx::TextLists::*textList(const QString& name) {
    for (const auto& [n, member] : textLists())
        if (name == QLatin1String(n)) return member;
    return nullptr;
}

const SingleTextTable& singleTexts() {
    using L = qrx::TextLists;
    static const SingleTextTable texts = {
        {"SignalShapeCaption", &L::SignalShapeCaption},
        {"ScenarioNumberCaption", &L::ScenarioNumberCaption},
        {"CycleWord", &L::CycleWord},
        {"HighWord", &L::HighWord},
        {"LowWord", &L::LowWord},
        {"PortDialogCaption", &L::PortDialogCaption},
        {"PortBusyMessage", &L::PortBusyMessage},
        {"VersionsCaption", &L::VersionsCaption},
        {"AboutCaption", &L::AboutCaption},
        {"MemoryFullMessage", &L::MemoryFullMessage},
        {"KeyCodePrefix", &L::KeyCodePrefix},
        {"KeyExistsSuffix", &L::KeyExistsSuffix},
        {"ModeOnOutputCaption", &L::ModeOnOutputCaption},
    };
    return texts;
}

// Null when the name is no single text.
QString qrx::TextLists::*singleText(const QString& name) {
    for (const auto& [n, member] : singleTexts())
        if (name == QLatin1String(n)) return member;
    return nullptr;
}

// "Inputs" gives " Inputs ".
QString framed(const QString& text) {
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

// A sheet of a tab widget, whose caption is its tab's text.
struct Sheet {
    QTabWidget* tabs = nullptr;
    int index = -1;
};
// Stops at the nearest QTabWidget ancestor and gives a sheet only when the widget is one of its
// pages. A widget nested deeper inside a sheet, or having no tab-widget ancestor, gives an empty
// Sheet.
Sheet sheetOf(const QObject* o) {
    auto* page = const_cast<QWidget*>(qobject_cast<const QWidget*>(o));
    for (QWidget* p = page ? page->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p))
            return tabs->indexOf(page) >= 0 ? Sheet{tabs, tabs->indexOf(page)} : Sheet{};
    return {};
}

} // namespace

// A sheet's caption is its tab's text, so that test comes first. Check boxes and radio buttons are
// QAbstractButtons and give their text; any other type gives an empty text.
QString captionOf(const QObject* o) {
    if (const Sheet sheet = sheetOf(o); sheet.tabs) return sheet.tabs->tabText(sheet.index);
    if (auto* g = qobject_cast<const QGroupBox*>(o)) return g->title();
    if (auto* b = qobject_cast<const QAbstractButton*>(o)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(o)) return l->text();
    if (auto* m = qobject_cast<const QMenu*>(o)) return m->title();
    if (auto* a = qobject_cast<const QAction*>(o)) return a->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(o)) return e->toPlainText();
    return {};
}

namespace {

// Same order as captionOf, so a caption set here is the one captionOf reads back.
void setCaption(QObject* o, const QString& text) {
    if (const Sheet sheet = sheetOf(o); sheet.tabs)
        sheet.tabs->setTabText(sheet.index, text);
    else if (auto* g = qobject_cast<QGroupBox*>(o))
        g->setTitle(text);
    else if (auto* tool = qobject_cast<QToolButton*>(o); tool && tool->defaultAction())
        tool->defaultAction()->setText(text); // the button shows its action's text
    else if (auto* b = qobject_cast<QAbstractButton*>(o))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(o))
        l->setText(text);
    else if (auto* m = qobject_cast<QMenu*>(o))
        m->setTitle(text);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setText(text);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(o))
        e->setPlainText(text);
}

// The step that gives a component its caption from a line of its own, if one does.
const Step* captionStepOf(const QString& name) {
    // The first Caption or Framed step that names the component; CopyCaption uses its line when
    // the source is not built yet.
    for (const Step& s : lineTable())
        if ((s.op == Op::Caption || s.op == Op::Framed) && s.target == name) return &s;
    return nullptr;
}

// Swallows the tool tips of the tool buttons whose hints the file switches off (the buttons take them from
// their actions again whenever an action changes).
class NoToolTips : public QObject {
public:
    using QObject::QObject;
    // Returning true for a ToolTip event consumes it; every other event passes.
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::ToolTip; }
};

} // namespace

const std::vector<Step>& lineTable() {
    // Built on the first call and kept for the program's life.
    static const std::vector<Step> table = buildTable();
    return table;
}

QObject* findComponent(const QObject& window, const QString& name) {
    if (name.isEmpty()) return nullptr;
    // An empty name finds nothing. findChild searches recursively by object name and takes the
    // first match.
    return window.findChild<QObject*>(aliases().value(name, name));
}

// A fixed list of names, with the numbered label and check box runs and the three combo box runs
// appended.
QStringList absentComponents() {
    QStringList names = {"GroupBox29",
                         "Label164",
                         "GroupBox46",
                         "RadioButtonPerimPulsAD",
                         "Label192",
                         "RadioButtonPerimPulsARM",
                         "Label166",
                         "RadioButtonPerimTouchAD",
                         "Label165",
                         "LabelRedirectToOut",
                         "GroupBoxLinkedInsToPers",
                         "GroupBox48",
                         "GroupBox49",
                         "GroupBox47",
                         "Label76",
                         "Label35",
                         "Label111",
                         "Label112"};
    names += numbered(QStringLiteral("Label"), 121, 127);
    for (int i = 1; i <= 16; ++i)
        names << QStringLiteral("CheckBoxInput%1LinkType").arg(i);
    names += QStringList{"Label175", "Label174", "Label176", "Label177", "Label178", "Label179", "Label180",
                         "Label182", "Label181", "Label183", "Label184", "Label185", "Label186", "Label187",
                         "Label168", "Label167", "Label169", "Label170", "Label171", "Label172", "Label173"};
    for (const char* prefix : {"ComboBoxPCDtoRele", "ComboBoxPArmToRele", "ComboBoxPDisarmToRele"})
        names += numbered(QString::fromLatin1(prefix), 1, 7);
    return names;
}

// Every target and source in the table, in table order and each once, skipping empty names and the
// names of text lists and single texts.
QStringList componentNames() {
    QStringList names;
    QSet<QString> seen;
    auto note = [&](const QString& n) {
        if (n.isEmpty() || textList(n) || singleText(n) || seen.contains(n)) return;
        seen.insert(n);
        names << n;
    };
    for (const Step& s : lineTable()) {
        note(s.target);
        note(s.source);
    }
    return names;
}

void applyLanguage(TForm1& form, const QStringList& lines, const QWidget* within) {
    qrx::TextLists& texts = form.Texts;
    auto find = [&form](const QString& name) { return findComponent(form, name); };
    NoToolTips* noTips = nullptr;
    for (const Step& s : lineTable()) {
        // QStringList::value gives an empty text for a line past the end of the file.
        const QString& line = lines.value(s.line);
        // Text-list steps have no component. Title, TreeNode and NodeSuffix steps name none, so
        // they find none either. With `within` set, all of these are skipped.
        QObject* target = (s.op == Op::TextItem || s.op == Op::FramedTextItem || s.op == Op::SingleText)
                              ? nullptr
                              : find(s.target);
        // A page built later: its own components only (the window's texts and tree took theirs at start).
        if (within) {
            const auto* w = qobject_cast<const QWidget*>(target);
            if (!w || !within->isAncestorOf(w)) continue;
        }
        auto* list = qobject_cast<QComboBox*>(target);
        switch (s.op) {
        case Op::Title:
            form.setWindowTitle(line + QLatin1Char(' ') + QString::fromUtf8(qrx::SupportedDeviceName));
            break;
        case Op::Caption:
            if (target) setCaption(target, line);
            break;
        case Op::Framed:
            if (target) setCaption(target, framed(line));
            break;
        case Op::CopyCaption:
            if (!target) break;
            // A copy looks first for a text list, then for a live component, and last for the line
            // that would caption the source.
            if (QStringList qrx::TextLists::*from = textList(s.source))
                setCaption(target, (texts.*from).value(s.index));
            else if (QObject* source = find(s.source))
                setCaption(target, captionOf(source));
            else if (const Step* named = captionStepOf(s.source)) // on a page not built yet
                setCaption(target, named->op == Op::Framed ? framed(lines.value(named->line))
                                                           : lines.value(named->line));
            break;
        case Op::Item:
            // Only existing items are renamed; an index past the list's count is ignored.
            if (list && s.index < list->count()) list->setItemText(s.index, line);
            break;
        case Op::Append:
            if (list) list->addItem(line);
            break;
        case Op::TextItem:
        case Op::FramedTextItem:
            // An index past the text list's size is ignored.
            if (QStringList qrx::TextLists::*l = textList(s.target); l && s.index < (texts.*l).size())
                (texts.*l)[s.index] = s.op == Op::FramedTextItem ? framed(line) : line;
            break;
        case Op::SingleText:
            if (QString qrx::TextLists::*t = singleText(s.target)) texts.*t = line;
            break;
        case Op::Header:
        case Op::HeaderPadded:
        case Op::HeaderEmpty:
            // Row 0 holds the grid's headers. A column past colCount is ignored.
            if (auto* grid = dynamic_cast<TStringGrid*>(target); grid && s.index < grid->colCount())
                grid->setCell(s.index, 0,
                              s.op == Op::Header         ? line
                              : s.op == Op::HeaderPadded ? QLatin1Char(' ') + line
                                                         : QString());
            break;
        case Op::TreeNode:
            form.node(s.index)->setText(0, line);
            break;
        case Op::NodeSuffix:
            // Root text example: "Config" becomes "Config <device>-<first supported version>".
            form.node(0)->setText(0, form.nodeText(0) + QLatin1Char(' ') +
                                         QString::fromUtf8(qrx::SupportedDeviceName) + QLatin1Char('-') +
                                         form.SupportedVersions.value(0));
            break;
        case Op::NodeText:
            if (target) setCaption(target, form.nodeText(s.index));
            break;
        case Op::Hide:
            if (auto* w = qobject_cast<QWidget*>(target)) w->hide();
            break;
        case Op::Clear:
            if (list) list->clear();
            break;
        case Op::SelectFirst:
            if (list) list->setCurrentIndex(0);
            break;
        case Op::TakeList:
            if (QStringList qrx::TextLists::*from = textList(s.source); list && from)
                for (int k = 0; k < list->count() && k < (texts.*from).size(); ++k)
                    list->setItemText(k, (texts.*from)[k]);
            break;
        case Op::TimeZones:
            if (list) {
                // The selection is kept by index across the rebuild.
                const int selected = list->currentIndex();
                list->clear();
                for (int h = -12; h <= 13; ++h)
                    list->addItem(QStringLiteral("(GMT%1%2:00)").arg(h < 0 ? "" : "+").arg(h));
                list->setCurrentIndex(selected);
            }
            break;
        case Op::CommType:
            if (list) {
                const int selected = list->currentIndex();
                list->clear();
                list->addItem(line);
                // mid(3, 14) takes ReactionNames entries 3..16.
                list->addItems(texts.ReactionNames.mid(3, 14));
                list->setCurrentIndex(selected);
            }
            break;
        case Op::NoHints:
            if (target) {
                // One filter, owned by the form, is created on the first NoHints step and shared
                // by every later one.
                if (!noTips) noTips = new NoToolTips(&form);
                target->installEventFilter(noTips);
            }
            break;
        }
    }
}

// Flags as file texts the targets that applyLanguage sets: tab sheets through their tab data, tree
// nodes and grid headers through FileTextRole, other components through markFileText with their
// current caption. It must run after applyLanguage, since it records the captions as they are
// then.
void markFileTexts(TForm1& form, const QWidget* within) {
    using windowlanguage::FileTextRole;
    for (const Step& s : lineTable()) {
        // A page built later: its own components only, as applyLanguage took them.
        if (within) {
            // Steps without a component, tree nodes included, are skipped when `within` is set.
            const auto* w = qobject_cast<const QWidget*>(findComponent(form, s.target));
            if (!w || !within->isAncestorOf(w)) continue;
        }
        switch (s.op) {
        case Op::Caption:
        case Op::Framed:
        case Op::CopyCaption:
        case Op::NodeText:
        case Op::Item:
        case Op::Append:
        case Op::TakeList:
        case Op::TimeZones:
        case Op::CommType:
            // A copy from a component this window does not have leaves the target's own text.
            if (s.op == Op::CopyCaption && !textList(s.source) && !findComponent(form, s.source)) break;
            if (QObject* target = findComponent(form, s.target)) {
                // A sheet's caption lives on the tab bar, so the flag goes into the tab's data.
                if (const Sheet sheet = sheetOf(target); sheet.tabs)
                    sheet.tabs->tabBar()->setTabData(sheet.index, true);
                else
                    windowlanguage::markFileText(target, captionOf(target));
            }
            break;
        case Op::TreeNode:
            form.node(s.index)->setData(0, FileTextRole, true);
            break;
        case Op::Header:
        case Op::HeaderPadded:
        case Op::HeaderEmpty:
            // The grid is looked up as a QTableWidget, and only a header item that exists is
            // flagged.
            if (auto* grid = dynamic_cast<QTableWidget*>(findComponent(form, s.target)))
                if (QTableWidgetItem* header = grid->horizontalHeaderItem(s.index))
                    header->setData(FileTextRole, true);
            break;
        default:
            break;
        }
    }
}

void translateUncoveredTexts(qrx::TextLists& texts) {
    // Covered entries are pairs of text-list name and index; a single text is keyed with -1.
    QSet<QPair<QString, int>> covered;
    for (const Step& s : lineTable())
        if (s.op == Op::TextItem || s.op == Op::FramedTextItem || s.op == Op::SingleText)
            covered.insert({s.target, s.op == Op::SingleText ? -1 : s.index});
    // Entries that no step covers are translated in place.
    for (const auto& [name, list] : textLists())
        for (int k = 0; k < (texts.*list).size(); ++k)
            if (!covered.contains({QString::fromLatin1(name), k}))
                (texts.*list)[k] = windowlanguage::translated((texts.*list)[k]);
    for (const auto& [name, text] : singleTexts())
        if (!covered.contains({QString::fromLatin1(name), -1}))
            texts.*text = windowlanguage::translated(texts.*text);
}

} // namespace lng

namespace lng {

// Gives menus without an '&' in their title an Alt shortcut that opens them. A title's key is the
// letter after its first '&', or else its first letter, upper-cased: "&File" gives F and "Edit"
// gives E; a trailing '&' gives none. Keys of titles with '&' are reserved first, then the others
// claim theirs in menu order, and a key already taken gets no shortcut.
void addMenuAccessKeys(QMenuBar* bar, QWidget* window) {
    const auto accessKey = [](const QString& title) -> QChar {
        const qsizetype amp = title.indexOf(QLatin1Char('&'));
        if (amp >= 0) return amp + 1 < title.size() ? title[amp + 1].toUpper() : QChar();
        for (QChar c : title)
            if (c.isLetter()) return c.toUpper();
        return {};
    };
    QSet<QChar> taken;
    for (QAction* a : bar->actions())
        if (a->text().contains(QLatin1Char('&'))) taken.insert(accessKey(a->text()));
    for (QAction* a : bar->actions()) {
        if (!a->menu() || a->text().contains(QLatin1Char('&'))) continue;
        const QChar key = accessKey(a->text());
        if (key.isNull() || taken.contains(key)) continue;
        taken.insert(key);
        auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+") + key), window);
        // Making the menu's action active on the bar opens that menu.
        QObject::connect(shortcut, &QShortcut::activated, bar, [bar, a] { bar->setActiveAction(a); });
    }
}

} // namespace lng

void TForm1::LoadLanguageFile() {
    using windowlanguage::Language;
    const std::optional<QStringList> lines =
        qrx::language::readLanguageFile(QString::fromLatin1(qrx::language::FileName));
    // A language file means English for whatever it has no line for (the file's own lines stay as they are).
    windowlanguage::use(lines ? Language::English : Language::Russian);
    // Runs whether or not a file was read.
    windowlanguage::translateWindowsWhenShown();
    if (!lines) return;
    lng::applyLanguage(*this, *lines);
    lng::addMenuAccessKeys(menuBar(), this);
    LanguageFileApplied = true;
    languageLines_ = lines;
    // The file counts as English when its lines equal those parsed from the built-in English file.
    LanguageFileIsEnglish = lines == qrx::language::parseLanguageFile(windowlanguage::englishLanguageFile());
    // Marking reads the captions applyLanguage has just set; the uncovered entries are translated
    // last.
    lng::markFileTexts(*this);
    lng::translateUncoveredTexts(Texts);
}
