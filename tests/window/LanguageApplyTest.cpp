#include "support/Paths.h"
#include "support/PlatformInput.h"
#include "support/WindowFixture.h"

#include "files/LanguageFile.h"
#include "layout/ImageLayout.h"
#include "window/Binding.h"
#include "window/LanguageApply.h"
#include "window/TStringGrid.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidgetItem>

using namespace qrx;

namespace {

// A valid file whose every text line reads "L<number>".
QByteArray numberedFile(int lines = qrx::language::LineCount, bool finalBreak = true) {
    QByteArray b = qrx::language::Header;
    for (int i = 1; i < lines; ++i)
        b += "\r\nL" + QByteArray::number(i);
    if (finalBreak) b += "\r\n";
    return b;
}

class LanguageApplyTest : public WindowFixture {
protected:
    void writeLanguageFile(const QByteArray& bytes) {
        QFile f(path(QString::fromLatin1(qrx::language::FileName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Pages are built when first used: these build every page, after the language file was applied at start.
    QString caption(const char* name) {
        form->buildAllPages();
        QObject* o = lng::findComponent(*form, QString::fromLatin1(name));
        return o ? lng::captionOf(o) : QStringLiteral("(none)");
    }
    template <class W> W* ctl(const char* name) {
        form->buildAllPages();
        return component<W>(form.get(), name);
    }
    // The image after every page was shown and left once.
    QByteArray walkedImage() {
        for (int n = 0; n < 41; ++n)
            form->selectNode(n);
        form->selectNode(0);
        return QByteArray(reinterpret_cast<const char*>(form->Store.data()), ConfigurationStore::Size);
    }
};

} // namespace

TEST_F(LanguageApplyTest, EveryTableEntryFindsItsComponent) {
    start();
    form->buildAllPages();
    QStringList missing, present;
    const QStringList absent = lng::absentComponents();
    for (const QString& name : lng::componentNames()) {
        const bool found = lng::findComponent(*form, name) != nullptr;
        if (!found && !absent.contains(name)) missing << name;
        if (found && absent.contains(name)) present << name;
    }
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(QLatin1Char(' ')));
    EXPECT_TRUE(present.isEmpty()) << "no longer absent: " << qPrintable(present.join(QLatin1Char(' ')));
}

TEST_F(LanguageApplyTest, EveryLineButTheSeparatorsHasATarget) {
    QSet<int> used;
    for (const lng::Step& s : lng::lineTable())
        used.insert(s.line);
    // Entries of the tree block that name no node of this window.
    const QSet<int> unusedTreeLines = {33, 34, 35, 36, 46, 47, 48, 49, 50, 51, 52, 53, 63};
    for (int line = 1; line < qrx::language::LineCount; ++line)
        EXPECT_NE(qrx::language::isSeparatorLine(line) || unusedTreeLines.contains(line), used.contains(line))
            << line;
}

TEST_F(LanguageApplyTest, LinesReachTheirTargets) {
    writeLanguageFile(numberedFile(qrx::language::LineCount, false));
    start();
    EXPECT_EQ(QStringLiteral("L1 QRX417"), form->windowTitle());
    EXPECT_EQ(QStringLiteral("L20 QRX417-H.01.02"), form->nodeText(0));
    EXPECT_EQ(form->nodeText(0), caption("Label30"));
    EXPECT_EQ(QStringLiteral("L32"), form->nodeText(12));
    EXPECT_EQ(QStringLiteral("L37"), form->nodeText(13));
    EXPECT_EQ(QStringLiteral("L54"), form->nodeText(22));
    EXPECT_EQ(QStringLiteral("L62"), form->nodeText(30));
    EXPECT_EQ(form->nodeText(13), caption("Label69"));
    // Nodes 31..40 have no line: the window's English translation names them.
    EXPECT_EQ(QStringLiteral("System parameters"), form->nodeText(40));
    // A group box is framed, a label is not.
    EXPECT_EQ(QStringLiteral(" L65 "), caption("GroupBox15"));
    EXPECT_EQ(QStringLiteral("L66"), caption("Label48"));
    EXPECT_EQ(QStringLiteral("L3"), caption("N1"));
    EXPECT_EQ(QStringLiteral("L11"), caption("N10"));
    EXPECT_EQ(QStringLiteral("L11"), caption("SpeedButton6"));
    EXPECT_EQ(QStringLiteral("L11"), caption("BitBtnProgSysPar"));
    EXPECT_EQ(QStringLiteral("L158"), caption("CheckBoxInfoIn1"));
    EXPECT_EQ(QStringLiteral("L158"), caption("CheckBoxMaskSInput1"));
    EXPECT_EQ(QStringLiteral("L184"), caption("CheckBoxMaskSDisarm4"));
    EXPECT_EQ(QStringLiteral("L88"), caption("Label29")); // output labels take OutputNames
    EXPECT_EQ(QStringLiteral(" L354 "), form->Texts.EventGroupCaptions.at(0));
    EXPECT_EQ(QStringLiteral("L362"), caption("Memo2"));
    auto* scheduler = ctl<TStringGrid>("StringGrid3");
    EXPECT_EQ(QStringLiteral(" L202"), scheduler->cell(0, 0));
    EXPECT_EQ(QString(), scheduler->cell(1, 0));
    EXPECT_EQ(QStringLiteral("L214"), scheduler->cell(13, 0));
    EXPECT_EQ(QStringLiteral("L216"), ctl<QComboBox>("ComboBoxActionGr3")->itemText(1));
    EXPECT_EQ(QStringLiteral("L272"), ctl<TStringGrid>("StringGrid1")->cell(2, 0));
    EXPECT_EQ(QStringLiteral("L397"), form->Texts.OperationMessages.at(0));
    EXPECT_EQ(QStringLiteral("L412"), form->Texts.OperationMessages.at(15));
    // Texts without a line come from the translation.
    EXPECT_EQ(QStringLiteral("Data transfer error, code 2"), form->Texts.OperationMessages.at(16));
    EXPECT_EQ(QStringLiteral("Extended indication board fitted"), form->Texts.IndicationModes.at(7));
    EXPECT_EQ(QStringLiteral("L381"), form->Texts.AboutCaption);

    // Lists keep their item counts; the time zones lose their city names.
    auto* commType = ctl<QComboBox>("ComboBoxCommType");
    EXPECT_EQ(15, commType->count());
    EXPECT_EQ(QStringLiteral("L353"), commType->itemText(0));
    EXPECT_EQ(QStringLiteral("L111"), commType->itemText(14)); // ReactionNames item 16
    auto* zones = ctl<QComboBox>("ComboBoxTimeZone");
    ASSERT_EQ(26, zones->count());
    EXPECT_EQ(QStringLiteral("(GMT-12:00)"), zones->itemText(0));
    EXPECT_EQ(QStringLiteral("(GMT+0:00)"), zones->itemText(12));
    EXPECT_EQ(QStringLiteral("(GMT+3:00)"), zones->itemText(15));
    auto* dial = ctl<QComboBox>("ComboBoxDialPriority");
    EXPECT_EQ((QStringList{"L132", "L133", "L134", "L135"}),
              (QStringList{dial->itemText(0), dial->itemText(1), dial->itemText(2), dial->itemText(3)}));

    // The output page's event group is hidden from now on, on every output node.
    form->show();
    for (int node : {23, 25}) { // a relay and an output
        form->selectNode(node);
        EXPECT_FALSE(ctl<QWidget>("GroupBoxRsOutsStimulus")->isVisible()) << node;
    }
    form->selectNode(1);
    EXPECT_FALSE(ctl<QWidget>("GroupBox16")->isVisible());
}

// Components this window builds under names of its own, and the tab captions that borrow a line.
// Pages are built when first shown: one built after the file was read takes its lines too, captions it
// copies from a page not built yet included (the arming input's boxes name the inputs as the connection
// page's event boxes do).
TEST_F(LanguageApplyTest, APageBuiltAfterTheFileTakesItsLines) {
    writeLanguageFile(numberedFile());
    start();
    form->selectNode(12);
    const auto shown = [this](const char* name) {
        return lng::captionOf(component<QObject>(form.get(), name));
    };
    EXPECT_EQ(QStringLiteral("L158"), shown("CheckBoxRestrArmMode1"));
    EXPECT_EQ(QStringLiteral(" L264 "), shown("GroupBoxArmInMode"));
    EXPECT_EQ(QStringLiteral("L32"), form->nodeText(12)) << "the tree is not applied twice";
}

TEST_F(LanguageApplyTest, EachLineLandsOnTheControlThatShowsItsText) {
    writeLanguageFile(numberedFile());
    start();
    const struct {
        int line;
        const char* control;
        bool framed;
    } cases[] = {
        {264, "GroupBoxArmInMode", true},
        {265, "LabelDelayARM", false},
        {266, "GroupBoxProtectModeLink", true},
        {267, "GroupBoxCDtoRele", true},
        {268, "GroupBoxArmToRele", true},
        {269, "GroupBoxDisarmToRele", true},
        {270, "GroupBox43", true},
        {327, "LabelCurrentValCaption", false},
        {348, "LabelReleName", false},
        {352, "LabelCommType", false},
        // The arming input's two sheets take the first line of their sheet, unframed.
        {264, "TabSheetArmInSettings", false},
        {271, "TabSheetKeys", false},
    };
    form->buildAllPages();
    for (const auto& c : cases) {
        QObject* o = lng::findComponent(*form, QString::fromLatin1(c.control));
        ASSERT_NE(nullptr, o) << c.control;
        const QString marker = QStringLiteral("L%1").arg(c.line);
        EXPECT_EQ(c.framed ? QLatin1Char(' ') + marker + QLatin1Char(' ') : marker, lng::captionOf(o))
            << c.control;
    }
    // No component is reached by two lines: each caption the table sets still shows its own line.
    for (const lng::Step& s : lng::lineTable()) {
        if (s.op != lng::Op::Caption && s.op != lng::Op::Framed) continue;
        if (QObject* o = lng::findComponent(*form, s.target)) {
            const QString marker = QStringLiteral("L%1").arg(s.line);
            EXPECT_EQ(s.op == lng::Op::Framed ? QLatin1Char(' ') + marker + QLatin1Char(' ') : marker,
                      lng::captionOf(o))
                << qPrintable(s.target);
        }
    }
    // Every caption on the arming input and input pages comes from the file; only live values, which the
    // pages write themselves, are left.
    const QSet<QString> liveValues = {"LabelHiBarrier", "LabelLoBarrier", "LabelCurrentVal", "ButtonVoltPerc",
                                      "LabelTouchActionDiscription"};
    const QRegularExpression marker(QStringLiteral("^ ?L\\d+ ?$"));
    form->show();
    for (int node : {12, 14}) {
        form->selectNode(node);
        QStringList russian;
        for (QWidget* w :
             form->findChild<QWidget*>(node == 12 ? "PanelArmIn" : "Panel6")->findChildren<QWidget*>()) {
            if (!w->isVisible() || liveValues.contains(w->objectName())) continue;
            QStringList texts;
            if (auto* tabs = qobject_cast<QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    texts << tabs->tabText(i);
            else if (qobject_cast<QGroupBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                     qobject_cast<QLabel*>(w))
                texts << lng::captionOf(w);
            for (const QString& t : texts)
                if (!t.isEmpty() && !marker.match(t).hasMatch()) russian << w->objectName() + ": " + t;
        }
        EXPECT_TRUE(russian.isEmpty()) << node << ": " << qPrintable(russian.join(QStringLiteral(", ")));
    }
}

TEST_F(LanguageApplyTest, AnythingButAValidFileLeavesTheBuiltInTexts) {
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"412 lines", numberedFile(412)},
        {"414 lines", numberedFile(414)},
        {"header with a trailing space", numberedFile().replace("line!", "line! ")},
    };
    for (const auto& c : cases) {
        writeLanguageFile(c.bytes);
        start();
        EXPECT_EQ(QStringLiteral("Конфигуратор GSM контроллера QRX417"), form->windowTitle()) << c.what;
        EXPECT_EQ(QStringLiteral("Входы"), form->nodeText(13)) << c.what;
        EXPECT_EQ(QStringLiteral(" Информация об устройстве "), caption("GroupBox15")) << c.what;
        form.reset();
    }
}

TEST_F(LanguageApplyTest, AStoredRemoteControlTypeIsShownAfterTheListIsRebuilt) {
    writeLanguageFile(numberedFile());
    start();
    const FieldGroup& outputs = layout::outputs();
    writeBits(form->Store.data() + outputs.recordBase(0), outputs.at("CommType"), 13);
    form->selectNode(23); // relay 1
    EXPECT_EQ(13, ctl<QComboBox>("ComboBoxCommType")->currentIndex());
    EXPECT_EQ(QStringLiteral("L110"), ctl<QComboBox>("ComboBoxCommType")->currentText()); // scenario 13
}

TEST_F(LanguageApplyTest, TheEnglishFileTranslatesTheWindowAndStoresTheSameBytes) {
    start();
    const QByteArray russian = walkedImage();
    form.reset();

    QFile english(sourcePath(QStringLiteral("lng/en/lng.txt")));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    const QByteArray bytes = english.readAll();
    ASSERT_TRUE(qrx::language::parseLanguageFile(bytes).has_value());
    for (char c : bytes)
        ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << "plain ASCII";
    writeLanguageFile(bytes);
    start();
    EXPECT_EQ(QStringLiteral("GSM controller configurator QRX417"), form->windowTitle());
    EXPECT_EQ(QStringLiteral("Inputs"), form->nodeText(13));
    EXPECT_EQ(QStringLiteral("Outputs"), form->nodeText(22));
    EXPECT_EQ(QStringLiteral("File"), caption("N1"));
    EXPECT_EQ(QStringLiteral(" Device information "), caption("GroupBox15"));
    EXPECT_EQ(QStringLiteral(" Task scheduler "), caption("GroupBox3"));
    EXPECT_EQ(QStringLiteral(" Input mode "), caption("GroupBoxArmInMode"));
    EXPECT_EQ(QStringLiteral("Arming delay after the active level arrives, s"), caption("LabelDelayARM"));
    EXPECT_EQ(QStringLiteral("Current value"), caption("LabelCurrentValCaption"));
    EXPECT_EQ(QStringLiteral("Input mode"), caption("TabSheetArmInSettings"));
    EXPECT_EQ(QStringLiteral("TOUCH key code"), caption("TabSheetKeys"));
    EXPECT_EQ(QStringLiteral("CYCLE"), form->Texts.CycleWord);
    EXPECT_EQ(QStringLiteral("Relay 1"), form->Texts.OutputNames.at(0));
    // No Cyrillic left in the tree's translated nodes, the menus and the captions the file names.
    for (int n = 0; n <= 30; ++n)
        EXPECT_FALSE(form->nodeText(n).contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]")))) << n;
    // Components that only lose their hints or are hidden keep their texts; the information message's
    // output boxes copy labels this window does not have.
    for (const lng::Step& s : lng::lineTable()) {
        if (s.op != lng::Op::Caption && s.op != lng::Op::Framed && s.op != lng::Op::CopyCaption) continue;
        if (s.target.startsWith(QLatin1String("CheckBoxInfoR"))) continue;
        const QString& name = s.target;
        if (QObject* o = lng::findComponent(*form, name)) {
            EXPECT_FALSE(lng::captionOf(o).contains(QRegularExpression(QStringLiteral("[А-Яа-яЁё]"))))
                << qPrintable(name);
        }
    }
    EXPECT_EQ(russian, walkedImage());
}

// The shipped English file names the menus without access keys; Alt and a title's first letter open the
// menu all the same, and the titles stay the file's texts.
TEST_F(LanguageApplyTest, MenusTheFileNamesOpenWithAltAndTheirFirstLetter) {
    QFile english(sourcePath(QStringLiteral("lng/en/lng.txt")));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    writeLanguageFile(english.readAll());
    start();
    form->show();
    QMenuBar* bar = form->menuBar();
    int opened = 0;
    for (QAction* menu : bar->actions()) {
        const QString title = menu->text();
        if (!menu->menu() || title.contains(QLatin1Char('&')) || !title.at(0).isLetter()) continue;
        platformKey(form.get(), Qt::Key_A + (title.at(0).toUpper().unicode() - 'A'), Qt::AltModifier);
        flushPlatformInput();
        EXPECT_EQ(menu, bar->activeAction()) << title.toStdString();
        menu->menu()->close();
        bar->setActiveAction(nullptr);
        ++opened;
    }
    EXPECT_GE(opened, 3);
    EXPECT_EQ(QStringLiteral("File"), caption("N1"));
}
