/*
 * Checks the relay and output pages of the configuration window against the raw configuration
 * image. Each test pokes bytes into the form's store, selects tree nodes, and compares three
 * things: the event lines each output page prints, its captions, and the bytes written back once a
 * page is left. A Source pairs a set of image writes with the line expected on one output's page.
 * The fixture helpers apply a Source, then collect every page's lines by entering each output node
 * in turn and finally node 0. Later tests fill records with unusual or random values and check
 * that walking the pages, closing and reloading leaves those bytes as written.
 */
#include "support/WindowFixture.h"

#include "files/ConfigFile.h"
#include "layout/ImageLayout.h"
#include "store/DefaultImage.h"
#include "store/Text.h"
#include "window/PictureBox.h"
#include "window/pages/OutputsPage.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

using namespace qrx;

namespace {

// Tree node of the outputs overview. The seven output pages follow it as nodes 23 to 29, and the
// first two of them are relays, as CaptionsFollowTheKindOfRecord expects.
constexpr int OutputsNode = 22;
constexpr int FirstOutputNode = 23;
constexpr int OutputNodeCount = 7;

// Start of output o's record in the image. Within it the name, the on text and the off text take
// 17 bytes each at 0, 17 and 34, and byte 51 packs the flags and the switching type.
std::uint8_t* outputRecord(ConfigurationStore& store, int o) {
    return store.data() + layout::outputs().recordBase(o);
}

// One event source: the bytes that make it act on an output, and the line it gives on that output's page.
struct Source {
    const char* name;
    std::vector<std::pair<int, std::uint8_t>> bytes; // image offset, value
    int output;                                      // OutputIndex it acts on; -1: on none
    const char* line;
};

// Scheduler entry e starts at 2664 + 16 e; inputs at 360 + 92 (i - 1); profiles at 4316 + 122 (p - 1).
constexpr int task(int e, int rel) {
    // Example: task(3, 13) is 2664 + 48 + 13 = 2725, the byte that holds output 3 in its low
    // nibble.
    return 2664 + 16 * e + rel;
}
constexpr int inputByte(int i, int rel) {
    // Example: inputByte(3, 79) is 360 + 184 + 79 = 623. The relative offsets 76 + o and 83 + o
    // used below make an input act on output o at activation and at deactivation.
    return 360 + 92 * (i - 1) + rel;
}
constexpr int profileByte(int p, int rel) {
    // Example: profileByte(2, 117) is 4316 + 122 + 117 = 4555, the byte at relative 114 + 3 that
    // acts on output 3.
    return 4316 + 122 * (p - 1) + rel;
}

// In the order the page lists its sources.
const std::vector<Source>& sources() {
    // Across these entries a reaction code of 1 reads as включить and 2 as выключить. A code n
    // from 3 up reads as сценарий n - 2, 0 gives no line, and 20, past the list, is printed as its
    // number. Bytes 2846, 2848 and 2850 pack that code above bit 3 with the output in the low
    // three bits, and 0xFB at 2845 is read signed as -5. The silent tasks drop byte 4, clear byte
    // 0, put 4 << 2 at byte 12, or put 0 at byte 14.
    static const std::vector<Source> s = {
        {"scheduler",
         {{task(3, 0), 0x01},
          {task(3, 4), 0x41},
          {task(3, 5), 7},
          {task(3, 6), 5},
          {task(3, 12), 3 << 2},
          {task(3, 13), 0xA3},
          {task(3, 14), 1}},
         3, // the upper nibble of the parameter is not the output's
         "[Часы, планировщик задач]\t\tвключить\tВ 7:5 в указанные дни недели, строка № 3"},
        {"tamper", {{2850, 5 << 3 | 3}}, 3, "[Питание, температура...]\t\tсценарий 3\tПри вскрытии корпуса"},
        {"temperature above",
         {{2847, 45}, {2848, 2 << 3 | 3}},
         3,
         "[Питание, температура...]\t\tвыключить\tПри превышении температуры выше 45C"},
        {"temperature below",
         {{2845, 0xFB}, {2846, 16 << 3 | 3}},
         3,
         "[Питание, температура...]\t\tсценарий 14\tПри падении температуры ниже -5C"},
        {"countdown", {{3120 + 3, 1}}, 3, "Вход [Arm In]\t\t\tвключить\tПри начале обратного отсчета"},
        {"arm", {{3106 + 3, 2}}, 3, "Вход [Arm In]\t\t\tвыключить\tПри переходе в режим ОХРАНА"},
        {"disarm", {{3113 + 3, 3}}, 3, "Вход [Arm In]\t\t\tсценарий 1\tПри переходе в режим НАБЛЮДЕНИЕ"},
        {"protect", {{3127 + 3, 4}}, 3, "Вход [Arm In]\t\t\tсценарий 2\tПри переходе в режим ЗАЩИТА"},
        {"input activation",
         {{inputByte(3, 76 + 3), 1}},
         3,
         "[Вход 3]\t\t\t\tвключить\tПри активизации входа 3"},
        {"input deactivation",
         {{inputByte(3, 83 + 3), 2}},
         3,
         "[Вход 3]\t\t\t\tвыключить\tПри деактивизации входа 3"},
        {"input 8", {{inputByte(8, 76 + 3), 6}}, 3, "[Вход 8]\t\t\t\tсценарий 4\tПри активизации входа 8"},
        {"code beyond the list",
         {{profileByte(2, 114 + 3), 20}},
         3,
         "[Профиль 2]\t\t\t20\tПри активизации профиля 2"},
        {"profile",
         {{profileByte(8, 114 + 3), 3}},
         3,
         "[Профиль 8]\t\t\tсценарий 1\tПри активизации профиля 8"},
        // Sources that stay silent
        {"task without a weekday",
         {{task(4, 0), 0x01}, {task(4, 12), 3 << 2}, {task(4, 13), 3}, {task(4, 14), 1}},
         -1,
         ""},
        {"disabled task",
         {{task(5, 0), 0x00}, {task(5, 4), 0x7F}, {task(5, 12), 3 << 2}, {task(5, 13), 3}, {task(5, 14), 1}},
         -1,
         ""},
        {"task switching a profile",
         {{task(6, 0), 0x01}, {task(6, 4), 0x7F}, {task(6, 12), 4 << 2}, {task(6, 13), 3}, {task(6, 14), 1}},
         -1,
         ""},
        {"task without a reaction",
         {{task(7, 0), 0x01}, {task(7, 4), 0x7F}, {task(7, 12), 3 << 2}, {task(7, 13), 3}, {task(7, 14), 0}},
         -1,
         ""},
        {"tamper without a reaction", {{2850, 0 << 3 | 3}}, -1, ""},
        {"second perimeter", {{3087 + 51 + 19 + 3, 1}}, -1, ""},
        {"input 9", {{inputByte(9, 76 + 3), 1}}, -1, ""},
    };
    return s;
}

} // namespace

class OutputPageTest : public WindowFixture {
protected:
    // Returns a reference into the form's own store, so the pages see these writes the next time a
    // node is selected.
    std::uint8_t& image(int offset) { return form->Store.bytes[offset]; }
    QStringList memoLines() {
        const QString text = ctl<QPlainTextEdit>("MemoRsOutsStimulus")->toPlainText();
        // An empty memo yields an empty list, because splitting an empty QString gives one empty
        // string, which would never equal an expected empty list.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    // Writes the source's bytes straight into the store without entering any page.
    void apply(const Source& s) {
        for (const auto& [offset, value] : s.bytes)
            image(offset) = value;
    }
    // The lines every output's page lists.
    std::array<QStringList, OutputNodeCount> listed() {
        std::array<QStringList, OutputNodeCount> lines;
        for (int o = 0; o < OutputNodeCount; ++o) {
            form->selectNode(FirstOutputNode + o);
            lines[o] = memoLines();
        }
        // Leaving the last output page for node 0 lets it store back, as each earlier page did
        // when the next node was selected.
        form->selectNode(0);
        return lines;
    }
};

TEST_F(OutputPageTest, EachSourceIsListedOnlyOnItsOutputsPage) {
    for (const Source& s : sources()) {
        // Each source gets a fresh form, reset at the end, so its bytes cannot add lines to the
        // next source or silence it.
        start();
        apply(s);
        const auto lines = listed();
        for (int o = 0; o < OutputNodeCount; ++o) {
            // Only the source's own output lists its single line. Every other page must stay
            // empty, and so must every page for a silent source whose output is -1.
            const QStringList expected =
                o == s.output ? QStringList{QString::fromUtf8(s.line)} : QStringList();
            EXPECT_EQ(expected, lines[o]) << s.name << ", output " << o;
        }
        form.reset();
    }
}

TEST_F(OutputPageTest, AllSourcesAreListedInTheirOrder) {
    start();
    QStringList expected;
    // Holds the offsets already set. For example, "tamper without a reaction" would rewrite 2850
    // after "tamper", so it is skipped.
    std::set<int> written;
    for (const Source& s : sources()) {
        // A silent source that shares a byte with a listed one would silence it: left out here.
        if (std::any_of(s.bytes.begin(), s.bytes.end(),
                        [&](const auto& b) { return written.count(b.first); }))
            continue;
        apply(s);
        for (const auto& b : s.bytes)
            written.insert(b.first);
        // Silent sources still write their bytes but add no line, so the expected list keeps the
        // sources' order minus the silent ones.
        if (s.output >= 0) expected << QString::fromUtf8(s.line);
    }
    // Another output's events stay on its own page; a renamed tree node names its page in the line.
    image(inputByte(5, 76 + 0)) = 1;
    // The byte written just before this line, at relative 76 + 0, makes input 5 switch on output
    // 0. Node 18's new text must then appear in brackets in that line.
    form->node(18)->setText(0, QStringLiteral("Окно кухни"));
    // Output 3's page must list exactly the accumulated lines, with the input 5 event for output 0
    // left out.
    form->selectNode(FirstOutputNode + 3);
    EXPECT_EQ(expected, memoLines());
    form->selectNode(FirstOutputNode);
    EXPECT_EQ(QStringList{QStringLiteral("[Окно кухни]\t\t\t\tвключить\tПри активизации входа 5")},
              memoLines());
}

TEST_F(OutputPageTest, CaptionsFollowTheKindOfRecord) {
    start();
    for (int node = FirstOutputNode; node < FirstOutputNode + OutputNodeCount; ++node) {
        form->selectNode(node);
        // Nodes 23 and 24 are relays and take the neuter checkbox text and the relay group title;
        // nodes 25 to 29 take the output wording.
        const bool relay = node < FirstOutputNode + 2;
        EXPECT_EQ(relay ? QStringLiteral("Разрешено") : QStringLiteral("Разрешен"),
                  ctl<QCheckBox>("CheckBoxReleEn")->text())
            << node;
        EXPECT_EQ(
            relay
                ? QStringLiteral(" События воздействующие на это реле [Вкладка | Воздействие | Событие] ")
                : QStringLiteral(" События воздействующие на этот выход [Вкладка | Воздействие | Событие] "),
            ctl<QGroupBox>("GroupBoxRsOutsStimulus")->title())
            << node;
        // Label6 must show the selected node's tree text.
        EXPECT_EQ(form->nodeText(node), ctl<QLabel>("Label6")->text());
    }
}

TEST_F(OutputPageTest, NamesAndFlagsAreWrittenIntoTheRecord) {
    struct Case {
        const char* name;
        const char* typed;  // into the name list
        const char* stored; // the field's text afterwards
        int commType;       // item picked; -1 for none
        bool enabled, inverted, remote;
        std::uint8_t flagsBefore, flagsAfter; // byte 51
    };
    // Byte 51 packs enabled in bit 7, inverted in bit 6, remote in bit 5 and the type in bits 0-4.
    // So 0x80 | 0x20 | 0 gives 0xA0, 0x40 | 14 gives 0x4E, and 0xE0 | 3 gives 0xE3. With no item
    // picked, the low five bits of 0x1F stay, and a flagsBefore of 0xFF shows that the upper bits
    // are overwritten.
    const Case cases[] = {
        {"16 characters", "ОБОГРЕВАТЕЛЬ 123", "ОБОГРЕВАТЕЛЬ 123", 0, true, false, true, 0x00, 0xA0},
        {"blanks are kept", "  лампа ", "  лампа ", 14, false, true, false, 0xFF, 0x4E},
        {"scenario 3", "Z", "Z", 3, true, true, true, 0x00, 0xE3},
        {"no item: the type keeps its bits", "НАСОС", "НАСОС", -1, false, false, false, 0x1F, 0x1F},
    };
    start();
    for (const Case& c : cases) {
        // Output 1 is a relay and output 5 a plain output, so each case checks both kinds of
        // record.
        for (int o : {1, 5}) {
            outputRecord(form->Store, o)[51] = c.flagsBefore;
            form->selectNode(FirstOutputNode + o);
            ctl<QComboBox>("ComboBoxReleName")->setEditText(QString::fromUtf8(c.typed));
            ctl<QComboBox>("ComboBoxReleNameAct")->setEditText(QStringLiteral("ОТКРЫТ"));
            ctl<QComboBox>("ComboBoxReleNameDeact")->setEditText(QString());
            ctl<QComboBox>("ComboBoxCommType")->setCurrentIndex(c.commType);
            ctl<QCheckBox>("CheckBoxReleEn")->setChecked(c.enabled);
            ctl<QCheckBox>("CheckBoxReleInversion")->setChecked(c.inverted);
            ctl<QCheckBox>("CheckBoxRemoteControlEn")->setChecked(c.remote);
            // Leaving for node 0 makes the page store the edits, and only after that is the record
            // read.
            form->selectNode(0);
            const std::uint8_t* r = outputRecord(form->Store, o);
            QByteArray name = toCp1251(QString::fromUtf8(c.stored));
            // The expected name is the typed text converted by toCp1251 and NUL-padded to the full
            // 17-byte field, so leading and trailing blanks must be stored as typed.
            name.resize(17, '\0');
            EXPECT_EQ(name, QByteArray(reinterpret_cast<const char*>(r), 17)) << c.name;
            EXPECT_EQ(QStringLiteral("ОТКРЫТ"), readTextField(r + 17, 17)) << c.name;
            // An empty off text must leave all 17 bytes of its field NUL.
            EXPECT_EQ(QByteArray(17, '\0'), QByteArray(reinterpret_cast<const char*>(r + 34), 17)) << c.name;
            EXPECT_EQ(c.flagsAfter, r[51]) << c.name << ", output " << o;
        }
    }
}

TEST_F(OutputPageTest, NamesAreShownAndKeptToSixteenCharacters) {
    start();
    // Output 2 gets a name field with no terminator and a type code of 20. The type list has 15
    // items, 0 to 14, so 20 has no item.
    std::uint8_t* r = outputRecord(form->Store, 2);
    std::memset(r, 'A', 17); // seventeen characters, no NUL
    std::memset(r + 17, 0, 17);
    std::memcpy(r + 17, "ON", 2);
    r[51] = 20; // a switching type with no item
    form->selectNode(FirstOutputNode + 2);
    // At most sixteen characters are shown; byte 16 is kept for the terminator.
    EXPECT_EQ(QString(16, QLatin1Char('A')), ctl<QComboBox>("ComboBoxReleName")->currentText());
    EXPECT_EQ(0, r[16]) << "the field's last byte is NUL once the page has shown it";
    EXPECT_EQ(-1, ctl<QComboBox>("ComboBoxCommType")->currentIndex());

    // Typing stops at sixteen characters.
    auto* name = ctl<QComboBox>("ComboBoxReleName");
    name->setEditText(QString());
    name->lineEdit()->insert(QStringLiteral("ДВИГАТЕЛЬ НАСОСА 2"));
    // Of the 18 characters inserted, the first 16 stay: ДВИГАТЕЛЬ НАСОСА.
    EXPECT_EQ(QStringLiteral("ДВИГАТЕЛЬ НАСОСА"), name->currentText());
    form->selectNode(0);
    EXPECT_EQ(QStringLiteral("ДВИГАТЕЛЬ НАСОСА"), readTextField(r, 17));
    // No type item was picked, so code 20 passes through unchanged.
    EXPECT_EQ(20, r[51]);
}

TEST_F(OutputPageTest, NameListsOfferTheirSuggestions) {
    start();
    form->selectNode(FirstOutputNode);
    auto items = [this](const char* list) {
        QStringList out;
        auto* c = ctl<QComboBox>(list);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    EXPECT_EQ((QStringList{"РЕЛЕ", "ОБОГРЕВАТЕЛЬ", "ЛАМПА", "ЗАМОК", "НАСОС", "ДВИГАТЕЛЬ"}),
              items("ComboBoxReleName"));
    const QStringList states{"ВКЛ", "ВЫКЛ", "ЗАКРЫТ", "ОТКРЫТ", "ON", "OFF"};
    EXPECT_EQ(states, items("ComboBoxReleNameAct"));
    EXPECT_EQ(states, items("ComboBoxReleNameDeact"));
    const QStringList types = items("ComboBoxCommType");
    // The type list must have fifteen items, from уровень at 0 to сценарий 14 at 14.
    ASSERT_EQ(15, types.size());
    EXPECT_EQ(QStringLiteral("уровень"), types[0]);
    EXPECT_EQ(QStringLiteral("сценарий 14"), types[14]);
}

TEST_F(OutputPageTest, FactoryImageStoresBackUnchanged) {
    start();
    // Runs from the overview node, 22, up to 30, the node after the last output. It returns to
    // node 0 each time, so every page's store-back is compared with the factory image.
    for (int node = OutputsNode; node <= FirstOutputNode + OutputNodeCount; ++node) {
        form->selectNode(node);
        // Only the seven output pages, 23 to 29, print event lines; nodes 22 and 30 are only
        // entered and left.
        if (node > OutputsNode && node < FirstOutputNode + OutputNodeCount) {
            EXPECT_TRUE(memoLines().isEmpty()) << "no factory event acts on an output, node " << node;
        }
        form->selectNode(0);
        EXPECT_EQ(0, std::memcmp(DefaultImage().data(), form->Store.data(), DefaultImage().size())) << node;
    }
}

TEST_F(OutputPageTest, TerminalDrawingStaysWhenThePictureFileCannotBeDrawn) {
    struct Case {
        const char* name;
        QByteArray content; // empty: no file
        bool drawingStays;
    };
    // An 8 by 4 red PNG is built in memory. In the third case it is saved under the .wmf name, and
    // being readable it must replace the built-in drawing.
    QImage png(8, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    QByteArray pngBytes;
    {
        QBuffer buffer(&pngBytes);
        buffer.open(QIODevice::WriteOnly);
        png.save(&buffer, "PNG");
    }
    // A placeable metafile header: the platform has no reader for it.
    const QByteArray metafile =
        QByteArray::fromHex("d7cdc69a0000000000000010000c00000000e6130000") + QByteArray(64, 0);
    const Case cases[] = {
        {"no file", {}, true},
        {"a metafile", metafile, true},
        {"a readable picture under that name", pngBytes, false},
    };
    for (const Case& c : cases) {
        // Each case removes the file first, so a file left by an earlier case cannot decide the
        // result.
        QFile::remove(path(QStringLiteral("QRX417-H-Outputs.wmf")));
        if (!c.content.isEmpty()) {
            QFile f(path(QStringLiteral("QRX417-H-Outputs.wmf")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        // The form starts after the file is written, so the page finds this case's file.
        start();
        auto* picture = ctl<PictureBox>("ImageQRX417OutsBase");
        EXPECT_FALSE(picture->isVisibleTo(form.get())) << "shown once its node is entered";
        form->selectNode(OutputsNode);
        EXPECT_TRUE(picture->isVisibleTo(form.get())) << c.name;
        // showsBuiltIn must stay true when there is no file or an unreadable one. The size hint
        // must be non-empty in every case.
        EXPECT_EQ(c.drawingStays, picture->showsBuiltIn()) << c.name;
        EXPECT_FALSE(picture->sizeHint().isEmpty()) << c.name;
        form.reset();
    }
}

namespace {

// Every field of the relay/output and scenario records away from its factory value, including a value the
// page cannot show (a switching type with no item) and words left behind a scenario's terminator.
void writeUnusualOutputsAndScenarios(ConfigurationStore& store) {
    // Each name is 16 characters ending in a blank. Outputs 0 to 5 get types 1, 3, 5, 7, 9 and 11,
    // output 6 gets 0x1F, which is past the list, and every output gets bit 6.
    for (int o = 0; o < OutputNodeCount; ++o) {
        std::uint8_t* r = outputRecord(store, o);
        writeTextField(r, 17, QStringLiteral("НАСОС ПОДВАЛ №%1 ").arg(o + 1)); // 16 characters
        writeTextField(r + 17, 17, QStringLiteral("ОТКРЫТ %1").arg(o));
        writeTextField(r + 34, 17, QStringLiteral("закрыт"));
        r[51] = static_cast<std::uint8_t>(0x40 | (o == 6 ? 0x1F : 2 * o + 1));
    }
    // Rows 3, 6, 9 and 12 are not cyclic. Row 1 has 0 cycles and any other row s has 100 s, even
    // rows start high, and row s has s steps (16 for row 12) of 1000 s + j. For example, row 2
    // gets 200 cycles and steps 2001 and 2002.
    for (int s = 1; s <= 12; ++s) {
        layout::ScenarioSteps steps;
        steps.cyclic = s % 3 != 0;
        steps.cycles = s == 1 ? 0 : 100 * s;
        steps.startHigh = s % 2 == 0;
        for (int j = 1; j <= (s == 12 ? 16 : s); ++j)
            steps.durations.push_back(1000 * s + j);
        layout::encodeScenario(store.data() + layout::scenarios().recordBase(s - 1), steps);
    }
    // Records 12 and 13, the thirteenth and fourteenth scenarios, are written as raw bytes rather
    // than through encodeScenario, so that words can sit behind the terminator.
    const std::uint8_t behind[] = {2, 0, 5, 0x80, 5, 0, 0, 0, 0x34, 0x12}; // a cycle, then a word behind
    std::memcpy(store.data() + layout::scenarios().recordBase(12), behind, sizeof behind);
    const std::uint8_t firstStep0[] = {1, 0, 0, 0, 9, 0}; // no step, a word behind the terminator
    std::memcpy(store.data() + layout::scenarios().recordBase(13), firstStep0, sizeof firstStep0);
}

// outputBytes copies the 840 bytes from 1832 to 2672 for comparison.
constexpr int OutputsBegin = 1832, ScenariosEnd = 2672;

QByteArray outputBytes(const ConfigurationStore& store) {
    return QByteArray(reinterpret_cast<const char*>(store.data() + OutputsBegin),
                      ScenariosEnd - OutputsBegin);
}

} // namespace

TEST_F(OutputPageTest, UnusualSettingsSurviveAWalkOverAllNodesAndAClose) {
    start();
    writeUnusualOutputsAndScenarios(form->Store);
    const QByteArray expected = outputBytes(form->Store);
    // Ensures the written values differ from a default store; otherwise the later equality checks
    // could pass without showing anything.
    ASSERT_NE(outputBytes(ConfigurationStore{}), expected);
    for (int node = 0; node < 41; ++node)
        form->selectNode(node);
    // Output 4's node and node 30 are entered again, so an output page is left just before the
    // compare.
    form->selectNode(27);
    form->selectNode(30);
    EXPECT_EQ(expected, outputBytes(form->Store));
    // The close must succeed, and the store it saves is read back from default.cnt into a separate
    // store.
    ASSERT_TRUE(form->close());
    form.reset();

    ConfigurationStore reread;
    ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(reread, path(QStringLiteral("default.cnt"))));
    EXPECT_EQ(expected, outputBytes(reread));
    start();
    // Node 25 is output 2, so it must show the name НАСОС ПОДВАЛ №3 and type 2 · 2 + 1 = 5, as
    // written before the close.
    form->selectNode(25);
    EXPECT_EQ(QStringLiteral("НАСОС ПОДВАЛ №3 "), ctl<QComboBox>("ComboBoxReleName")->currentText());
    EXPECT_EQ(5, ctl<QComboBox>("ComboBoxCommType")->currentIndex());
}

TEST_F(OutputPageTest, BytesThePagesDoNotEditPassThrough) {
    start();
    // A linear congruential generator with a fixed seed gives the same noise on every run, and
    // each byte takes bits 16-23 of the state.
    std::uint32_t seed = 12345;
    for (int i = 0; i < ConfigurationStore::ImageSize; ++i) {
        seed = seed * 1103515245u + 12345u;
        form->Store.bytes[i] = static_cast<std::uint8_t>(seed >> 16);
    }
    // The names must be texts the page can show; everything else is noise the pages must not touch.
    for (int o = 0; o < OutputNodeCount; ++o)
        for (int field = 0; field < 3; ++field)
            writeTextField(outputRecord(form->Store, o) + 17 * field, 17, QStringLiteral("N%1").arg(field));
    // This snapshot, taken after the names are made readable, is the reference for every byte not
    // marked as rewritten.
    const ConfigurationStore before = form->Store;
    // The scenario page writes each row's count and its steps up to the terminator, whatever they held;
    // the words behind the terminator are noise it must keep.
    std::vector<bool> rewritten(ConfigurationStore::Size, false);
    const FieldGroup& scenarios = layout::scenarios();
    // For each scenario the terminator is the first step from 1 whose low 15 bits are zero, or 16
    // when steps 1 to 15 are all timed. For example, a zero step 1 marks 4 bytes (the cycle word
    // and step 1), while sixteen timed steps mark 34.
    for (int s = 0; s < layout::ScenarioCount; ++s) {
        const std::uint8_t* record = before.data() + scenarios.recordBase(s);
        int terminator = 1; // or the last step, when all sixteen are timed
        while (terminator < 16 && (readBits(record, scenarios.fields[terminator]) & 0x7FFF) != 0)
            ++terminator;
        for (int i = 0; i < 2 * (terminator + 1); ++i) // ScnCycles and steps 1..terminator
            rewritten[scenarios.recordBase(s) + i] = true;
    }
    // Each outputs node and the node after them is entered, then node 0, so every page stores back
    // once.
    for (int node = OutputsNode; node <= FirstOutputNode + OutputNodeCount; ++node)
        form->selectNode(node);
    form->selectNode(0);
    for (int i = 0; i < ConfigurationStore::Size; ++i)
        if (!rewritten[i]) {
            // Stops at the first changed byte and reports its offset.
            ASSERT_EQ(before.bytes[i], form->Store.bytes[i]) << "offset " << i;
        }
}
