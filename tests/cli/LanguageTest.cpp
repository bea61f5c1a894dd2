// qrxctl's two languages: Russian (the built-in texts) and English (every text it prints has an English
// form, through the translation embedded in qrxctl).
#include "Language.h"
#include "TextCommands.h"
#include "support/FileBytes.h"
#include "support/Paths.h"
#include "support/PdfText.h"
#include "support/SimProcess.h"

#include "files/SafeWrite.h"
#include "layout/ShownValue.h"
#include "layout/TreeNodes.h"
#include "link/IdentityTexts.h"

#include "layout/Catalogue.h"
#include "layout/ImageLayout.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include "files/ConfigFile.h"
#include "layout/ImageLayout.h"
#include "store/Text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Printable ASCII from 0x20 to 0x7E, plus newline and tab. Any other control character, such as a
// carriage return, counts as not ASCII, as does any letter above 0x7E.
bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0x7E || (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t')))
            return false;
    return true;
}

// The English translation installed for one test, Russian again after it.
class InEnglish : public ::testing::Test {
protected:
    // If the English translation cannot be installed the test stops at once. TearDown puts Russian
    // back so later tests in the same process start from the built-in texts.
    void SetUp() override { ASSERT_TRUE(useLanguage(Language::English)); }
    void TearDown() override { useLanguage(Language::Russian); }
};

// Every literal handed to translated("...") in the sources, adjacent literals joined.
QStringList translatedLiterals() {
    // Matches translated( followed only by one or more string literals, separated by whitespace,
    // then ")". A call with a variable or a second argument is not matched. Example:
    // translated("a" "b") gives "ab".
    static const QRegularExpression call(
        QStringLiteral(R"re(translated\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList texts;
    QDirIterator files(sourcePath(QStringLiteral("src")), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A source file that cannot be opened is skipped without a failure.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString source = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : call.globalMatch(source)) {
            QString text;
            for (const QRegularExpressionMatch& l : literal.globalMatch(m.captured(1)))
                text += l.captured(1);
            // Only \n and \" are unescaped. Any other escape stays as written in the source.
            text.replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                .replace(QStringLiteral("\\\""), QStringLiteral("\""));
            texts << text;
        }
    }
    return texts;
}

struct LangRun {
    int exitCode;
    QString out, err;
};

// qrxctl in an environment of its own: `locale` holds the locale variables to set (all others unset).
LangRun qrxctlIn(const QStringList& args, const QHash<QString, QString>& locale) {
    // Only LC_ALL, LC_MESSAGES and LANG are removed from the inherited environment. Every other
    // variable, including other LC_ ones, stays as the test process has it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (auto it = locale.begin(); it != locale.end(); ++it)
        env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(qrxctlPath(), args);
    // Waits up to 60 seconds. Stdout and stderr are decoded as UTF-8 only after the process has
    // ended.
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

const QHash<QString, QString> RussianLocale{{QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8")}};
const QHash<QString, QString> EnglishLocale{{QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8")}};

// Names of the fields that hold texts of the configuration itself (names, phones, passwords): their values
// are the file's, in whatever language it was written.
QSet<QString> textFields() {
    // A name is collected from every catalogue entry whose field is text-encoded, whatever page it
    // is on.
    QSet<QString> names;
    for (const qrx::layout::CatalogueEntry& e : qrx::layout::catalogue())
        if (e.field->enc == qrx::Enc::Text) names << e.name();
    return names;
}

// The non-ASCII characters of a text output, less the values of text fields in dump's and diff's lines
// (PAGE, NAME, CAPTION, VALUE separated by tabs).
QString foreignInText(const QString& text) {
    // Built once on first use and shared by every later call.
    static const QSet<QString> texts = textFields();
    QString foreign;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList columns = line.split(QLatin1Char('\t'));
        // A line with exactly four tab-separated columns whose second column names a text field is
        // skipped whole. Example: a diff line "Соединение 1\tConnection[1].Phone\tНомер\t..." is
        // skipped only if Connection[1].Phone is in the set.
        if (columns.size() == 4 && texts.contains(columns[1])) continue;
        if (!isAscii(line)) foreign += line + QLatin1Char('\n');
    }
    return foreign;
}

// The same for JSON output: every string but the values of text fields.
void collectForeign(const QJsonValue& v, QString& foreign, bool fileText = false) {
    static const QSet<QString> texts = textFields();
    // A string carrying fileText is exempt, and so is anything that is not a string.
    if (v.isString() && !fileText && !isAscii(v.toString())) foreign += v.toString() + QLatin1Char('\n');
    if (v.isArray())
        for (const QJsonValue& item : v.toArray())
            collectForeign(item, foreign);
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // Example: in {"name": "General.SysPassword", "value": ...} the value is exempt only if
        // General.SysPassword is a text field. The "name" string itself and every other key are
        // still checked.
        const bool field = texts.contains(o.value(QStringLiteral("name")).toString());
        for (auto it = o.begin(); it != o.end(); ++it) {
            const bool value = it.key() == QLatin1String("value") || it.key() == QLatin1String("default") ||
                               it.key() == QLatin1String("a") || it.key() == QLatin1String("b");
            collectForeign(it.value(), foreign, field && value);
        }
    }
}

QString foreignIn(const QString& output) {
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(output.toUtf8(), &error);
    // Output that is not a JSON document, such as help or plain dump lines, falls back to the
    // line-by-line text check.
    if (error.error != QJsonParseError::NoError || json.isNull()) return foreignInText(output);
    QString foreign;
    collectForeign(json.isObject() ? QJsonValue(json.object()) : QJsonValue(json.array()), foreign);
    return foreign;
}

// Two configuration files (the factory one and one with a phone, an input's name and a box changed) and a
// simulated controller.
class Languages : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString factory, changed, missing;

    // The factory file is a reset store saved as is. Changed starts from that same store and
    // writes a phone into connection record 0 in a 16-byte text field, clears TamperEnable, sets
    // ScnStep1 of scenario record 1, and sets byte 15 directly.
    void SetUp() override {
        qrx::ConfigurationStore store;
        store.ResetStore();
        factory = save(store, "factory.cnt");
        qrx::writeTextField(store.data() + qrx::layout::connections().recordBase(0), 16,
                            QStringLiteral("+79161234567"));
        qrx::writeBits(store.data(), qrx::layout::power().at("TamperEnable"), 0);
        writeBits(store.data() + qrx::layout::scenarios().recordBase(1),
                  qrx::layout::scenarios().at("ScnStep1"), 0x8007);
        // Byte 15 belongs to no named field. Diff shows it in its unnamed-bytes line, which is
        // checked as "15=00 → 42".
        store.data()[15] = 0x42;
        changed = save(store, "changed.cnt");
        missing = dir.filePath(QStringLiteral("missing.cnt"));
    }
    QString save(qrx::ConfigurationStore& store, const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // EXPECT rather than ASSERT, so a failed save is recorded and the path is still returned.
        EXPECT_EQ(qrx::SaveResult::Saved, qrx::SaveConfigFile(store, path));
        return path;
    }
};

} // namespace

// The locale decides where --lang does not: the first of LC_ALL, LC_MESSAGES and LANG that is set.
TEST_F(Languages, TheLocaleOrLangChoosesTheLanguage) {
    // Each case runs dump on a missing file, which must exit 3 with the file-open message in the
    // chosen language.
    const QString ru = QStringLiteral("Невозможно открыть файл"), en = QStringLiteral("Cannot open the file");
    const struct Case {
        QHash<QString, QString> locale;
        QStringList lang;
        // A reference to ru or en above; both outlive the array.
        const QString& expected;
    } cases[] = {
        {RussianLocale, {}, ru},
        {EnglishLocale, {}, en},
        {{}, {}, en},
        {{{QStringLiteral("LANG"), QStringLiteral("C.UTF-8")}}, {}, en},
        {{{QStringLiteral("LC_MESSAGES"), QStringLiteral("ru_UA.UTF-8")},
          {QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8")}},
         {},
         ru},
        {{{QStringLiteral("LC_ALL"), QStringLiteral("en_GB.UTF-8")},
          {QStringLiteral("LC_MESSAGES"), QStringLiteral("ru_RU.UTF-8")}},
         {},
         en},
        {{{QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8")},
          {QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8")}},
         {},
         ru},
        {RussianLocale, {QStringLiteral("--lang"), QStringLiteral("en")}, en},
        {EnglishLocale, {QStringLiteral("--lang=ru")}, ru},
        {EnglishLocale, {QStringLiteral("--json"), QStringLiteral("--lang"), QStringLiteral("ru")}, ru},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringList(c.locale.keys() + c.locale.values() + c.lang).join(QLatin1Char(' ')).toStdString());
        const LangRun r = qrxctlIn(c.lang + QStringList{QStringLiteral("dump"), missing}, c.locale);
        EXPECT_EQ(3, r.exitCode);
        // Searches stdout too, because with --json the message is printed inside the JSON object
        // rather than on stderr.
        EXPECT_TRUE((r.err + r.out).contains(c.expected)) << r.err.toStdString() << r.out.toStdString();
    }
    // An unknown language and --lang with no value are both usage errors, exit 2, even under a
    // Russian locale.
    for (const char* wrong : {"--lang=fr", "--lang"}) {
        const LangRun r = qrxctlIn({QString::fromLatin1(wrong), QStringLiteral("info")}, RussianLocale);
        EXPECT_EQ(2, r.exitCode);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("qrxctl: --lang takes ru or en\n")))
            << r.err.toStdString();
    }
}

// Every command's output in English is ASCII, but for the texts of the configuration itself; the same with
// --lang en and under an English locale.
TEST_F(Languages, InEnglishEveryOutputIsAsciiButTheFilesOwnTexts) {
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200")});
    ASSERT_TRUE(sim.started()) << sim.output().toStdString();
    const QString port = QStringLiteral("--port=") + sim.portPath();
    const QString out = dir.filePath(QStringLiteral("out.cnt")),
                  bad = dir.filePath(QStringLiteral("bad.txt"));
    // These lines are meant to make load report errors, so its messages are covered too.
    writeAll(bad, "General.ACK\tmaybe\nConnection[1].Lang=Klingon\nScheduler[1].TaskAction=xx\n");
    // Twenty runs are listed here; the help of each command is appended below.
    QList<QStringList> runs{
        {QStringLiteral("--help")},
        {port, QStringLiteral("info")},
        {port, QStringLiteral("info"), QStringLiteral("--json")},
        {port, QStringLiteral("doctor")},
        {QStringLiteral("ports"), QStringLiteral("--verbose")},
        {port, QStringLiteral("read"), out},
        {port, QStringLiteral("compare"), changed},
        {port, QStringLiteral("compare"), changed, QStringLiteral("--json")},
        {port, QStringLiteral("monitor"), QStringLiteral("--cycles=1")},
        {port, QStringLiteral("monitor"), QStringLiteral("--cycles=1"), QStringLiteral("--page=10")},
        {QStringLiteral("dump"), factory},
        {QStringLiteral("dump"), changed, QStringLiteral("--json")},
        {QStringLiteral("dump"), changed, QStringLiteral("--changed")},
        {QStringLiteral("diff"), factory, changed},
        {QStringLiteral("diff"), factory, changed, QStringLiteral("--json")},
        {QStringLiteral("get"), changed, QStringLiteral("General.SysPassword"),
         QStringLiteral("Power.TamperEnable")},
        {QStringLiteral("load"), bad, QStringLiteral("-o"), out},
        {QStringLiteral("dump"), missing},
        {QStringLiteral("dump"), missing, QStringLiteral("--json")},
        {QStringLiteral("dump"), dir.path()},
    };
    const LangRun help = qrxctlIn({QStringLiteral("--help")}, EnglishLocale);
    static const QRegularExpression command(QStringLiteral("^  ([a-z-]+)"));
    // Takes the English help from "Commands:\n" up to the next blank line. Each line there that
    // starts with two spaces and a lowercase name adds "<name> --help".
    const QString commands =
        help.out.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    for (const QString& line : commands.split(QLatin1Char('\n')))
        if (const auto m = command.match(line); m.hasMatch())
            runs.append({m.captured(1), QStringLiteral("--help")});
    // More than 25 runs means at least six command helps were found. If the Commands section were
    // not found, the list would stay at 20 and fail here instead of passing with fewer checks.
    ASSERT_GT(runs.size(), 25);
    for (const QStringList& args : runs) {
        // Each run is done twice: --lang en under a Russian locale, and an English locale with no
        // --lang.
        for (const bool byLocale : {false, true}) {
            SCOPED_TRACE((byLocale ? QStringLiteral("LANG=en_US.UTF-8 ") : QStringLiteral("--lang en "))
                             .toStdString() +
                         args.join(QLatin1Char(' ')).toStdString());
            const LangRun r =
                byLocale ? qrxctlIn(args, EnglishLocale)
                         : qrxctlIn(QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + args,
                                    RussianLocale);
            // Requires some output, so a run that printed nothing cannot pass the ASCII checks
            // vacuously.
            EXPECT_FALSE(r.out.isEmpty() && r.err.isEmpty());
            // Stdout may be JSON or text and is checked as either; stderr is always checked as
            // text lines.
            EXPECT_EQ(QString(), foreignIn(r.out)) << r.out.left(2000).toStdString();
            EXPECT_EQ(QString(), foreignInText(r.err)) << r.err.left(2000).toStdString();
        }
    }
}

// The report's PDF in English: its words English, the file's own texts (the inputs' names) as they are; its
// table of rows ("row 3, hours") read from English captions.
TEST_F(Languages, TheReportInEnglishIsEnglish) {
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const LangRun r = qrxctlIn({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("report"),
                                factory, QStringLiteral("--pdf"), pdf},
                               RussianLocale);
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    const QString text = pdfText(pdf).normalized(QString::NormalizationForm_KC); // ligatures as letters
    // A reset store has the same content as the factory file, so its text fields are the file's
    // own texts that the PDF may show.
    qrx::ConfigurationStore store;
    store.ResetStore();
    QStringList stored;
    for (const qrx::layout::CatalogueEntry& e : qrx::layout::catalogue())
        if (e.field->enc == qrx::Enc::Text)
            stored << qrx::readTextField(store.data() + e.offset(), e.field->size);
    QStringList foreign;
    // A word is exempt if it appears inside any stored text. Quotes are removed first, so a quoted
    // name such as "Вход" still matches.
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString bare = QString(word).remove(QLatin1Char('"'));
        const bool fileText =
            std::any_of(stored.begin(), stored.end(), [&](const QString& t) { return t.contains(bare); });
        if (!isAscii(word) && !fileText) foreign << word;
    }
    EXPECT_TRUE(foreign.isEmpty()) << foreign.join(QLatin1Char(' ')).toStdString();
    // Checks one table row whose words are built from English captions.
    EXPECT_TRUE(text.contains(QStringLiteral("Row TouchMemory keys: TOUCH key code 1 no key 2 no key")))
        << text.toStdString();
}

// In Russian the texts are those of the configurator, byte for byte; the locale gives what --lang ru gives.
TEST_F(Languages, InRussianTheTextsAreTheConfiguratorsOwn) {
    const QStringList ruLang{QStringLiteral("--lang"), QStringLiteral("ru")};
    // Runs --lang ru under an English locale, so the Russian texts must come from the flag alone.
    // The first two dump lines are compared exactly.
    const LangRun dumped = qrxctlIn(ruLang + QStringList{QStringLiteral("dump"), factory}, EnglishLocale);
    EXPECT_TRUE(dumped.out.startsWith(QStringLiteral(
        "Общие параметры соединений\tGeneral.Call2CallPauseX10S\tПауза между окончанием одного "
        "соединения и началом нового, Сек.\t10\nОбщие параметры соединений\tGeneral.ACK\tВсегда "
        "подтверждать выполнение SMS команды\tда\n")))
        << dumped.out.left(300).toStdString();
    // The same dump through a Russian locale and no --lang must match byte for byte.
    EXPECT_EQ(dumped.out, qrxctlIn({QStringLiteral("dump"), factory}, RussianLocale).out);
    const LangRun differences =
        qrxctlIn(ruLang + QStringList{QStringLiteral("diff"), factory, changed}, EnglishLocale);
    EXPECT_TRUE(differences.out.contains(
        QStringLiteral("Соединение 1\tConnection[1].Phone\tНомер\t\"\" → \"+79161234567\"\n")))
        << differences.out.toStdString();
    // The last diff line is the unnamed byte 15 set in SetUp.
    EXPECT_TRUE(differences.out.endsWith(QStringLiteral("Байты без имени: 15=00 → 42\n")))
        << differences.out.toStdString();
    const LangRun failed = qrxctlIn(ruLang + QStringList{QStringLiteral("dump"), missing}, EnglishLocale);
    // Only the lead text is Russian. The parenthesised file problem stays ASCII, which matches the
    // check below that every fileProblemText is ASCII.
    EXPECT_EQ(QStringLiteral("qrxctl: %1: Невозможно открыть файл (no such file)\n").arg(missing),
              failed.err);
}

// JSON keys, and the reasons of failures, are the same in both languages; only the texts differ.
TEST_F(Languages, JsonKeysAndReasonsDoNotDependOnTheLanguage) {
    // Covers a file error, a diff, a dump of changed fields, a port path that is not there, and an
    // unknown command.
    const QList<QStringList> runs{
        {QStringLiteral("dump"), missing, QStringLiteral("--json")},
        {QStringLiteral("diff"), factory, changed, QStringLiteral("--json")},
        {QStringLiteral("dump"), changed, QStringLiteral("--changed"), QStringLiteral("--json")},
        {QStringLiteral("info"), QStringLiteral("--port=") + dir.filePath(QStringLiteral("nothing")),
         QStringLiteral("--json")},
        {QStringLiteral("frob"), QStringLiteral("--json")},
    };
    // Generic lambdas cannot name themselves, so the lambda is passed itself as self. Keys are
    // joined by dots, and an array contributes only its first element under "[]." (an empty array
    // contributes nothing). Example: {"items":[{"x":1}]} gives "items" and "items.[].x".
    const auto keys = [](const QJsonValue& v, const auto& self, const QString& at = {}) -> QStringList {
        QStringList out;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out << at + it.key() << self(it.value(), self, at + it.key() + QLatin1Char('.'));
        if (const QJsonArray a = v.toArray(); !a.isEmpty())
            out << self(a.first(), self, at + QStringLiteral("[]."));
        return out;
    };
    for (const QStringList& args : runs) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        // Output that is not a JSON object parses to an empty object. Only the Russian one is
        // asserted non-empty; an empty English one shows up as a key mismatch.
        const QJsonObject ru = QJsonDocument::fromJson(qrxctlIn(args, RussianLocale).out.toUtf8()).object();
        const QJsonObject en = QJsonDocument::fromJson(qrxctlIn(args, EnglishLocale).out.toUtf8()).object();
        ASSERT_FALSE(ru.isEmpty());
        EXPECT_EQ(keys(ru, keys), keys(en, keys));
        EXPECT_EQ(ru.value(QStringLiteral("reason")), en.value(QStringLiteral("reason")));
        EXPECT_EQ(ru.value(QStringLiteral("exitCode")), en.value(QStringLiteral("exitCode")));
    }
}

// Gathers every built-in Russian text qrxctl can print and checks that translated() gives an ASCII
// form for each.
TEST_F(InEnglish, EveryBuiltInTextQrxctlPrintsHasAnEnglishForm) {
    QStringList russian;
    for (const qrx::layout::CatalogueEntry& e : qrx::layout::catalogue()) {
        for (const std::string& c : e.field->caption)
            russian << QString::fromStdString(c);
        if (!e.field->detail.empty()) russian << QString::fromStdString(e.field->detail);
        if (!e.field->unit.empty()) russian << QString::fromStdString(e.field->unit);
        if (e.field->items) russian << e.field->items();
        // Under the English translation, e.caption() and e.page() must already come back as ASCII.
        EXPECT_TRUE(isAscii(e.caption())) << e.name().toStdString() << ": " << e.caption().toStdString();
        EXPECT_TRUE(isAscii(e.page())) << e.name().toStdString() << ": " << e.page().toStdString();
    }
    // Every node index from 0 up to NodeCount is included.
    for (int node = 0; node < qrx::layout::NodeCount; ++node)
        russian << qrx::layout::nodeText(node);
    russian << QStringLiteral("без страницы") << QStringLiteral("не отображается");
    const qrx::TextLists lists = qrx::TextLists::defaults();
    russian << lists.CycleWord << lists.HighWord << lists.LowWord << lists.ArmStateTexts;
    russian << QString::fromUtf8(qrx::WindowCaption);
    for (const qrx::IdentityRow& row : qrx::identityRows())
        russian << row.caption;
    russian << translatedLiterals();
    russian << qrx::SecretSet << qrx::SecretNotSet << qrx::SecretDiffers;
    for (const char* label : {UnnamedAll, NotZero, UnnamedChanged, ExactBytesLine})
        russian << QString::fromUtf8(label);
    // Each listed file problem must have an ASCII text under English.
    for (const qrx::FileProblem p :
         {qrx::FileProblem::Missing, qrx::FileProblem::MissingFolder, qrx::FileProblem::NotAllowed,
          qrx::FileProblem::Folder, qrx::FileProblem::NotAFile, qrx::FileProblem::TooLarge,
          qrx::FileProblem::NameTaken, qrx::FileProblem::Failed})
        EXPECT_TRUE(isAscii(qrx::fileProblemText(p))) << qrx::fileProblemText(p).toStdString();
    QStringList missing;
    for (const QString& text : russian)
        if (!isAscii(qrx::translated(text)) && !missing.contains(text)) missing << text;
    EXPECT_TRUE(missing.isEmpty()) << "no English for:\n" << missing.join(QLatin1Char('\n')).toStdString();
    // These lists are checked as they are, without passing them through translated().
    for (const QString& text : operationMessages() + gsmStateTexts())
        EXPECT_TRUE(isAscii(text)) << text.toStdString();
}
