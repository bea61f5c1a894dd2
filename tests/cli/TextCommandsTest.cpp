// qrxctl's configurations as text: dump then load gives the file back, set/get by name, render per site.
#include "support/FileBytes.h"
#include "support/Qrxctl.h"

#include "files/ConfigFile.h"
#include "layout/Catalogue.h"
#include "layout/ImageLayout.h"
#include "store/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

#include <random>

using namespace qrx;

namespace {

// Each test gets its own temporary folder. The helpers return the paths they write, so a call can
// sit inside a qrxctl argument list.
class TextCommands : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Saves through the library's writer rather than through qrxctl, so the file a test starts
    // from does not depend on the command under test. A failed save is recorded, but the path
    // still comes back.
    QString save(ConfigurationStore& store, const QString& name) {
        const QString p = path(name);
        EXPECT_EQ(SaveResult::Saved, SaveConfigFile(store, p));
        return p;
    }
    // Writes the content encoded as UTF-8 and returns its path. Every hand-written text and CSV
    // input in these tests goes through here.
    QString text(const QString& name, const QString& content) {
        writeAll(path(name), content.toUtf8());
        return path(name);
    }
};

// A store after ResetStore alone. Every other image here starts from it, and the render test uses
// it as its template.
ConfigurationStore factory() {
    ConfigurationStore s;
    s.ResetStore();
    return s;
}

// Every byte drawn at random: every field changed, list bytes past their items, texts without their end,
// floats beyond seven digits, unnamed bytes set.
ConfigurationStore randomImage(unsigned seed) {
    ConfigurationStore s = factory();
    // A seeded Mersenne Twister draws the same image for a given seed on every run, so a failing
    // random case can be repeated. The cast keeps the low byte of each 32-bit draw.
    std::mt19937 random(seed);
    for (int i = 0; i < ConfigurationStore::ImageSize; ++i)
        s.data()[i] = static_cast<std::uint8_t>(random());
    return s;
}

// The factory image with every field changed: each field's lowest bit flipped.
ConfigurationStore everyFieldChanged() {
    ConfigurationStore s = factory();
    // One flip per catalogue entry, made in the first byte the entry covers.
    for (const layout::CatalogueEntry& e : layout::catalogue()) {
        const layout::CoveredByte bit = layout::coveredBytes(e).front();
        // mask & -mask keeps only the lowest set bit of the mask. For a field in bits 3-5, mask
        // 0x38 gives 0x08, so exactly one bit inside the field changes.
        s.data()[bit.offset] ^= bit.mask & -bit.mask;
    }
    return s;
}

// The factory image with values no control shows: a list byte past its items, a scheduler action code with
// no item, an unnamed byte and a grayed input over bits 8-15.
ConfigurationStore unshowable() {
    ConfigurationStore s = factory();
    // Every value written here lies outside what the field's control can show. recordBase takes a
    // record counted from 0, so recordBase(2) is the third connection.
    writeBits(s.data(), layout::general().at("OutdatedMsgTime"), 15);
    writeBits(s.data() + layout::connections().recordBase(2), layout::connections().at("GroupNum"), 13);
    writeBits(s.data() + layout::scheduler().recordBase(0), layout::scheduler().at("TaskAction"), 40);
    // 0x1F03 sets bits 8-12 as well as bits 0 and 1, so the value reaches into the upper byte.
    writeBits(s.data() + layout::connections().recordBase(0), layout::connections().at("MaskDInput"), 0x1F03);
    s.data()[15] = 0x42;
    s.data()[layout::connections().recordBase(1) + 5] = 0x7F; // after the phone's end
    return s;
}

} // namespace

// 36 round trips: six images, three dump forms and two languages. Each dump is loaded back, and
// the result must equal the saved file byte for byte. This includes the random images, whose bytes
// no field shows.
TEST_F(TextCommands, DumpThenLoadGivesTheFileBackByteForByte) {
    struct Case {
        const char* name;
        ConfigurationStore store;
    } cases[] = {{"factory", factory()},       {"every field", everyFieldChanged()},
                 {"unshowable", unshowable()}, {"random1", randomImage(1)},
                 {"random2", randomImage(2)},  {"random3", randomImage(3)}};
    // In English too: its values read back, and they show as much as the Russian ones (no more exact bytes).
    for (Case& c : cases) {
        const QString original = save(c.store, QString::fromLatin1(c.name) + QStringLiteral(".cnt"));
        // The empty string stands for the plain dump: *option is false for it, so nothing is
        // appended.
        for (const char* option : {"", "--json", "--changed"}) {
            // Reset for each dump form. The Russian run comes first and sets the line count that
            // the English run must match.
            qsizetype russianLines = -1;
            for (const char* language : {"ru", "en"}) {
                SCOPED_TRACE(std::string(c.name) + " " + option + " " + language);
                const QStringList lang{QStringLiteral("--lang"), QString::fromLatin1(language)};
                QStringList dumpArgs = lang + QStringList{QStringLiteral("dump"), original};
                if (*option) dumpArgs << QString::fromLatin1(option);
                const CtlRun dumped = qrxctl(dumpArgs);
                ASSERT_EQ(0, dumped.exitCode) << dumped.err.toStdString();
                if (russianLines < 0) russianLines = dumped.out.count(QLatin1Char('\n'));
                EXPECT_EQ(russianLines, dumped.out.count(QLatin1Char('\n')));
                const QString textFile = text(QStringLiteral("dump.txt"), dumped.out);
                const QString back = path(QStringLiteral("back.cnt"));
                // Removed first, so a load that writes nothing cannot pass by comparing against
                // the previous round's file.
                QFile::remove(back);
                const CtlRun loaded =
                    qrxctl(lang + QStringList{QStringLiteral("load"), textFile, QStringLiteral("-o"), back});
                ASSERT_EQ(0, loaded.exitCode) << loaded.err.toStdString();
                // Raw bytes are compared, so any difference counts, including bytes that lie
                // outside every field.
                EXPECT_EQ(readAll(original), readAll(back));
            }
        }
    }
}

// The dump's lines stay as they were: the exact bytes come as one more line, only where values hide bytes.
TEST_F(TextCommands, OnlyBytesTheValuesDoNotShowGoIntoTheExactLine) {
    // The factory dump must have no exact-bytes line. The dump of random image 1 must have one,
    // starting after a newline, so it sits on a line of its own.
    ConfigurationStore f = factory(), r = randomImage(1);
    const CtlRun plain = qrxctl({QStringLiteral("dump"), save(f, QStringLiteral("d.cnt"))});
    EXPECT_FALSE(plain.out.contains(QStringLiteral("Точные байты")));
    const CtlRun random = qrxctl({QStringLiteral("dump"), save(r, QStringLiteral("r.cnt"))});
    EXPECT_TRUE(random.out.contains(QStringLiteral("\nТочные байты: ")))
        << random.out.right(300).toStdString();
}

// A hand-written text: the fields' own rules apply; every refused value names its line and field.
TEST_F(TextCommands, LoadAppliesLinesOverTheBaseAndRefusesBadValuesWithoutWriting) {
    const QString out = path(QStringLiteral("out.cnt"));
    // The text uses several forms the loader accepts: a comment, a tab in place of '=', quoted
    // texts, values with their units and Cyrillic list items.
    const CtlRun good =
        qrxctl({QStringLiteral("load"),
                text(QStringLiteral("good.txt"), QStringLiteral("# a site\n"
                                                                "Connection[1].Phone\t\"+7 916 1234567\"\n"
                                                                "Power.TamperEnable=нет\n"
                                                                "General.ReqPeriodH=12 ч\n"
                                                                "General.ModBusAddress=300\n"
                                                                "Input[2].ListenNum=3\n"
                                                                "Output[1].ReleName=\"Ворота\"\n"
                                                                "General.SysPassword=задан\n"
                                                                "Power.TemperatLowBorder=-40° C\n"
                                                                "Input[1].LoBarrier=3000\n"
                                                                "Power.DischargeAlarm=70%\n")),
                QStringLiteral("-o"), out});
    ASSERT_EQ(0, good.exitCode) << good.err.toStdString();
    // get prints one value per line in the order the names are given, so the expected string lines
    // up with this list. HiBarrier and DischargeWarn are never set here; they are read to see the
    // effect of the lines that were.
    const CtlRun got = qrxctl({QStringLiteral("get"), out, QStringLiteral("Connection[1].Phone"),
                               QStringLiteral("Power.TamperEnable"), QStringLiteral("General.ReqPeriodH"),
                               QStringLiteral("General.ModBusAddress"), QStringLiteral("Input[2].ListenNum"),
                               QStringLiteral("Output[1].ReleName"), QStringLiteral("General.SysPassword"),
                               QStringLiteral("Power.TemperatLowBorder"),
                               QStringLiteral("Input[1].HiBarrier"), QStringLiteral("Power.DischargeWarn")});
    // Traced values: ModBusAddress 300 reads back as 247, and TemperatLowBorder -40 reads back as
    // -32. LoBarrier 3000 pulls HiBarrier up to 3000, DischargeAlarm 70% shows in DischargeWarn,
    // and the password line changes nothing.
    EXPECT_EQ(
        QStringLiteral("\"+79161234567\"\nнет\n12 ч\n247\n3\n\"Ворота\"\nне задан\n-32° C\n3000\n70%\n"),
        got.out)
        << "blanks leave a phone number, a number edit stores its maximum, the password is never set, a bar "
           "clamps to its range, an upper bound follows the lower one set past it";

    // Each refused line, the field name its error must cite, and a phrase that the message must
    // contain.
    const struct {
        const char* line;
        const char* field;
        const char* accepts;
    } bad[] = {
        {"Power.TamperActOutN=Реле 9", "Power.TamperActOutN", "an item of its list"},
        {"General.ReqPeriodH=-1", "General.ReqPeriodH", "a number 0-255"},
        {"Input[1].HiBarrier=70000", "Input[1].HiBarrier", "a number 0-65535"},
        {"Power.TamperEnable=maybe", "Power.TamperEnable", "да or нет"},
        {"Output[2].ReleName=\"Ворота ☃\"", "Output[2].ReleName", "Windows-1251"},
        {"Output[2].ReleName=\"ОЧЕНЬДЛИННОЕНАЗВАНИЕ\"", "Output[2].ReleName", "at most 16 characters"},
        {"Power.NoSuchField=1", "Power.NoSuchField", "a field name"},
        {"General.SysPassword=1234", "General.SysPassword", "never set from a text"},
        {"a line that is no field", "", "a line as dump prints it"},
        {"Байты без имени: 9-11; не нулевые: 12=01", "Байты без имени", "bytes that no field names"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.line);
        const QString content =
            QStringLiteral("Power.TamperEnable=нет\n\n") + QString::fromUtf8(b.line) + QLatin1Char('\n');
        const QString bad = path(QStringLiteral("bad.cnt"));
        // Cleared each round, so the exists check below sees only this run's output.
        QFile::remove(bad);
        const CtlRun r = qrxctl(
            {QStringLiteral("load"), text(QStringLiteral("bad.txt"), content), QStringLiteral("-o"), bad});
        // Exit 2 means the input was refused. No output file appears, even though the first line
        // was valid.
        EXPECT_EQ(2, r.exitCode);
        EXPECT_TRUE(r.err.contains(QStringLiteral("line 3: ") + QString::fromUtf8(b.field)))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(b.accepts))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(bad));
    }

    // Files that cannot be read or written: exit 3, nothing written.
    const QString lines = text(QStringLiteral("one.txt"), QStringLiteral("Power.TamperEnable=нет\n"));
    // A folder given as the text to load.
    EXPECT_EQ(3, qrxctl({QStringLiteral("load"), dir.path(), QStringLiteral("-o"), out}).exitCode);
    // A --base file that does not exist.
    EXPECT_EQ(3, qrxctl({QStringLiteral("load"), lines, QStringLiteral("-o"), out, QStringLiteral("--base"),
                         path(QStringLiteral("missing.cnt"))})
                     .exitCode);
    // An output path inside a folder that does not exist.
    EXPECT_EQ(3, qrxctl({QStringLiteral("load"), lines, QStringLiteral("-o"),
                         path(QStringLiteral("no-folder/out.cnt"))})
                     .exitCode);
}

// The cases below write over the same site file, so the source must stay byte-identical whenever a
// set is refused or sent elsewhere with -o.
TEST_F(TextCommands, SetChangesFieldsByNameAndRefusesAllOrNothing) {
    ConfigurationStore s = factory();
    const QString file = save(s, QStringLiteral("site.cnt"));
    const QByteArray before = readAll(file);
    const CtlRun bad =
        qrxctl({QStringLiteral("set"), file, QStringLiteral("Power.TamperEnable=нет"),
                QStringLiteral("Clock.TimeZone=99"), QStringLiteral("Nope.X=1"), QStringLiteral("--json")});
    EXPECT_EQ(2, bad.exitCode);
    const QJsonArray errors = bad.json().value(QStringLiteral("errors")).toArray();
    ASSERT_EQ(2, errors.size()) << bad.out.toStdString();
    EXPECT_EQ(QStringLiteral("Clock.TimeZone"), errors[0][QStringLiteral("field")].toString());
    // 'where' gives the position among the NAME=VALUE arguments, counted from 1: Clock.TimeZone=99
    // is the second. The first, valid assignment produces no error entry.
    EXPECT_EQ(QStringLiteral("NAME=VALUE 2"), errors[0][QStringLiteral("where")].toString());
    EXPECT_EQ(QStringLiteral("Nope.X"), errors[1][QStringLiteral("field")].toString());
    EXPECT_EQ(before, readAll(file));

    const QString other = path(QStringLiteral("other.cnt"));
    // The same valid change, plus a time zone given as its list item's text, written to another
    // file with -o.
    ASSERT_EQ(0,
              qrxctl({QStringLiteral("set"), file, QStringLiteral("Power.TamperEnable=нет"),
                      QStringLiteral("Clock.TimeZone=(GMT+5:00) Екатеринбург"), QStringLiteral("-o"), other})
                  .exitCode);
    EXPECT_EQ(before, readAll(file)) << "-o leaves the source as it was";
    const CtlRun got = qrxctl({QStringLiteral("get"), other, QStringLiteral("Clock.TimeZone"),
                               QStringLiteral("Power.TamperEnable"), QStringLiteral("--json")});
    const QJsonObject values = got.json().value(QStringLiteral("values")).toObject();
    EXPECT_EQ(QStringLiteral("нет"), values.value(QStringLiteral("Power.TamperEnable")).toString());
    // Only '+5' is checked, not the whole text of the list item.
    EXPECT_TRUE(values.value(QStringLiteral("Clock.TimeZone")).toString().contains(QStringLiteral("+5")));
    // get also refuses a name that is no field, with exit 2.
    EXPECT_EQ(2, qrxctl({QStringLiteral("get"), other, QStringLiteral("Nope.X")}).exitCode);
}

// The first CSV column names each output file; the other column headers are field names applied
// over the template.
TEST_F(TextCommands, RenderWritesOneFilePerSiteOrNoneWhenACellIsWrong) {
    ConfigurationStore s = factory();
    const QString templ = save(s, QStringLiteral("template.cnt"));
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    const QString outDir = path(QStringLiteral("out"));
    // The north row quotes a cell that holds a comma. The south row's name already ends in .cnt,
    // and its last two cells are empty.
    const QString good =
        text(QStringLiteral("good.csv"),
             QStringLiteral("name,Connection[1].Phone,Output[1].ReleName,Power.TamperEnable\n"
                            "north,+79160000001,\"Ворота, север\",нет\n"
                            "south.cnt,+79160000002,,\n"));
    const CtlRun r = qrxctl({QStringLiteral("render"), templ, good, QStringLiteral("-o"), outDir});
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    // The name column gives north.cnt from 'north' and south.cnt from 'south.cnt', with no doubled
    // extension.
    const CtlRun north = qrxctl({QStringLiteral("get"), outDir + QStringLiteral("/north.cnt"),
                                 QStringLiteral("Connection[1].Phone"), QStringLiteral("Output[1].ReleName"),
                                 QStringLiteral("Power.TamperEnable")});
    EXPECT_EQ(QStringLiteral("\"+79160000001\"\n\"Ворота, север\"\nнет\n"), north.out);
    const CtlRun south = qrxctl({QStringLiteral("get"), outDir + QStringLiteral("/south.cnt"),
                                 QStringLiteral("Output[1].ReleName"), QStringLiteral("Power.TamperEnable")});
    EXPECT_EQ(QStringLiteral("\"РЕЛЕ1\"\nда\n"), south.out) << "an empty cell keeps the template's value";

    // A second, empty folder, so the refusal can be checked by the folder staying empty.
    QDir(dir.path()).mkdir(QStringLiteral("none"));
    const QString noneDir = path(QStringLiteral("none"));
    const QString bad =
        // As a spreadsheet saves it: a byte order mark, semicolons, CR LF.
        text(QStringLiteral("bad.csv"), QStringLiteral("\uFEFFname;Power.TamperEnable;Clock.TimeZone\r\n"
                                                       "east;нет;3\r\n"
                                                       "west;может быть;3\r\n"
                                                       "far;да;99\r\n"));
    const CtlRun refused = qrxctl({QStringLiteral("render"), templ, bad, QStringLiteral("-o"), noneDir});
    EXPECT_EQ(2, refused.exitCode);
    // Rows are counted with the header as row 1. 'west', whose value matches no list item, is row
    // 3, and 'far', with time zone 99, is row 4. Both are reported in the same run.
    EXPECT_TRUE(refused.err.contains(QStringLiteral("row 3, column Power.TamperEnable: Power.TamperEnable")))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(QStringLiteral("row 4, column Clock.TimeZone")));
    // Rendering is all or nothing: the valid 'east' row gets no file either.
    EXPECT_TRUE(QDir(noneDir).isEmpty()) << "no file for the good row either";
}
