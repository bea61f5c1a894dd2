// qrxctl's commands on configuration files: dump, diff and report, as a script or a person runs them.
#include "support/FileBytes.h"
#include "support/Paths.h"
#include "support/PdfText.h"

#include "files/ConfigFile.h"
#include "layout/Catalogue.h"
#include "layout/ImageLayout.h"
#include "store/Text.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstring>
#include <sys/stat.h>

using namespace qrx;

namespace {

// One qrxctl run: its exit code and both streams, decoded from the local 8-bit encoding.
struct CtlRun {
    int exitCode;
    QString out, err;
    // Splits standard output at newlines and drops empty pieces, so a trailing newline adds no
    // line.
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    // Parses all of standard output as one JSON document. Anything that is not a JSON object
    // yields an empty object.
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// Runs the built qrxctl in the test's own working folder and environment, waiting up to 60 s. The
// return value of waitForFinished is not checked, so whatever the process has written by then is
// what gets read.
CtlRun qrxctl(const QStringList& args) {
    QProcess p;
    p.start(qrxctlPath(), args);
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Configuration files: the factory defaults, the same with one change on each of three pages, and that one
// with a byte that no field names changed too.
class FileCommands : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString defaults, three, unnamed;

    // Builds three files from one store in order: the defaults, then the same with three edits,
    // then that one with a single further byte. Each file therefore differs from the one before by
    // exactly those changes.
    void SetUp() override {
        ConfigurationStore store;
        store.ResetStore();
        defaults = save(store, "defaults.cnt");
        // Record base 0 is the record the output calls Connection[1] and "Соединение 1"; its text
        // field is 16 bytes wide.
        writeTextField(store.data() + layout::connections().recordBase(0), 16,
                       QStringLiteral("+79161234567"));
        // Clears the tamper flag, whose factory value shows as "да".
        writeBits(store.data(), layout::power().at("TamperEnable"), 0);
        // Record index 1 appears as Scenario[2]. Its step changes from the shown default "ВЫС 2
        // (0.2 с)" to "ВЫС 7 (0.7 с)".
        writeBits(store.data() + layout::scenarios().recordBase(1), layout::scenarios().at("ScnStep1"),
                  0x8007);
        three = save(store, "three.cnt");
        // Byte 15 lies in the unnamed range 15-19 listed by dump, so this change shows only in the
        // unnamed-bytes line, as 15=42.
        store.data()[15] = 0x42;
        unnamed = save(store, "unnamed.cnt");
    }
    // Saves the store as it stands under the given name; a failed save fails the test but still
    // returns the path.
    QString save(ConfigurationStore& store, const char* name) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_EQ(SaveResult::Saved, SaveConfigFile(store, path));
        return path;
    }
};

// The expected diff of defaults against three.cnt: one tab-separated line per changed field,
// giving page, field name, label and "old → new". Text fields are quoted, so the empty default
// phone is "".
const QString DiffOfThree = QStringLiteral(
    "Соединение 1\tConnection[1].Phone\tНомер\t\"\" → \"+79161234567\"\n"
    "Питание, температура, индикация, контроль вскрытия\tPower.TamperEnable\tДатчик вскрытия корпуса: "
    "Оповещать о вскрытии корпуса устройства\tда → нет\n"
    "Сценарии управления\tScenario[2].ScnStep1\tСценарий № 2 (шаг 1)\tВЫС 2 (0.2 с) → ВЫС 7 (0.7 с)\n");

} // namespace

TEST_F(FileCommands, DumpPrintsEveryFieldPageByPageAndTheUnnamedBytes) {
    const CtlRun r = qrxctl({QStringLiteral("dump"), defaults});
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    const QStringList lines = r.lines();
    // One line per catalogue field, plus one closing line for the unnamed bytes.
    ASSERT_EQ(int(layout::catalogue().size()) + 1, lines.size());
    EXPECT_EQ(QStringLiteral("Общие параметры соединений\tGeneral.Call2CallPauseX10S\tПауза между окончанием "
                             "одного соединения и началом нового, Сек.\t10"),
              lines.first());
    for (const char* line :
         {"Соединение 8\tConnection[8].GroupNum\tпринадлежит группе\t8",
          "Вход [Arm In]\tKey[32].KeyCode\tКлючи TouchMemory: Код ключа TOUCH (строка 32)\tнет ключа",
          "Часы, планировщик задач\tClock.TimeZone\tТекущее время и дата: Часовой пояс\t(GMT+3:00) "
          "Москва, Санкт-Петербург, Тула",
          "без страницы\tInput[9].SensName\tНазвание входа\t\"ВХОД9\""})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    // The closing line lists offsets, ranges and bracketed parts of bytes no field names, then
    // whether any of them is nonzero; for the factory file none is.
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Байты без имени: 9-11, 13[5-7], 15-19, ")));
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("5278[1-7], 5279, 5291; не нулевые: нет")))
        << lines.last().right(60).toStdString();

    // --changed on the factory file prints nothing, since no field or unnamed byte differs from
    // the defaults.
    EXPECT_TRUE(qrxctl({QStringLiteral("dump"), defaults, QStringLiteral("--changed")}).out.isEmpty());
    // On unnamed.cnt, --changed prints only the new values, without arrows, and a last line for
    // unnamed bytes that differ from the factory ones.
    const CtlRun changed = qrxctl({QStringLiteral("dump"), unnamed, QStringLiteral("--changed")});
    EXPECT_EQ(
        QStringLiteral("Соединение 1\tConnection[1].Phone\tНомер\t\"+79161234567\"\n"
                       "Питание, температура, индикация, контроль вскрытия\tPower.TamperEnable\tДатчик "
                       "вскрытия корпуса: Оповещать о вскрытии корпуса устройства\tнет\n"
                       "Сценарии управления\tScenario[2].ScnStep1\tСценарий № 2 (шаг 1)\tВЫС 7 (0.7 с)\n"
                       "Байты без имени, отличные от заводских: 15=42\n"),
        changed.out);
}

TEST_F(FileCommands, DumpAsJsonGivesNameOffsetBitsRawAndShownValue) {
    const CtlRun r = qrxctl({QStringLiteral("dump"), three, QStringLiteral("--json")});
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    const QJsonObject o = r.json();
    const QJsonArray fields = o.value(QStringLiteral("fields")).toArray();
    // JSON has one entry per catalogue field, and the "unnamed" array has as many entries as
    // layout::uncoveredBytes.
    ASSERT_EQ(int(layout::catalogue().size()), fields.size());
    QJsonObject tamper, phone;
    for (const QJsonValue& v : fields) {
        if (v[QStringLiteral("name")] == QStringLiteral("Power.TamperEnable")) tamper = v.toObject();
        if (v[QStringLiteral("name")] == QStringLiteral("Connection[1].Phone")) phone = v.toObject();
    }
    // The tamper flag is a one-bit field at bit 0, with raw value 0 and shown value "нет" after
    // SetUp cleared it.
    EXPECT_EQ(2849, tamper.value(QStringLiteral("offset")).toInt());
    EXPECT_EQ(0, tamper.value(QStringLiteral("bit")).toInt());
    EXPECT_EQ(1, tamper.value(QStringLiteral("bits")).toInt());
    EXPECT_EQ(0, tamper.value(QStringLiteral("raw")).toInt());
    EXPECT_EQ(QStringLiteral("нет"), tamper.value(QStringLiteral("value")).toString());
    EXPECT_EQ(11, tamper.value(QStringLiteral("node")).toInt());
    EXPECT_EQ(68, phone.value(QStringLiteral("offset")).toInt());
    // A text field's raw value is its 16 bytes in spaced hex, with the unused tail as 00.
    EXPECT_EQ(QStringLiteral("2B 37 39 31 36 31 32 33 34 35 36 37 00 00 00 00"),
              phone.value(QStringLiteral("raw")).toString());
    EXPECT_EQ(QStringLiteral("Соединение 1"), phone.value(QStringLiteral("page")).toString());
    EXPECT_EQ(int(layout::uncoveredBytes().size()), o.value(QStringLiteral("unnamed")).toArray().size());
}

TEST_F(FileCommands, DiffListsOnlyWhatDiffersAndSaysSoInItsExitCode) {
    // Identical files give exit 0 and no output.
    const CtlRun same = qrxctl({QStringLiteral("diff"), defaults, defaults});
    EXPECT_EQ(0, same.exitCode);
    EXPECT_TRUE(same.out.isEmpty());

    const CtlRun d = qrxctl({QStringLiteral("diff"), defaults, three});
    // Exit 5 means the files differ; the text output must match DiffOfThree byte for byte.
    EXPECT_EQ(5, d.exitCode);
    EXPECT_EQ(DiffOfThree, d.out);

    const CtlRun bytes = qrxctl({QStringLiteral("diff"), three, unnamed});
    EXPECT_EQ(5, bytes.exitCode);
    // three.cnt and unnamed.cnt differ only in byte 15, so the diff is that single line with the
    // old and new hex values.
    EXPECT_EQ(QStringLiteral("Байты без имени: 15=00 → 42\n"), bytes.out);

    const CtlRun j = qrxctl({QStringLiteral("diff"), defaults, three, QStringLiteral("--json")});
    EXPECT_EQ(5, j.exitCode);
    const QJsonArray fields = j.json().value(QStringLiteral("fields")).toArray();
    // The same three changes as in the text diff. Index 1 is the tamper flag: "a" is the first
    // file's shown value, and rawB is the second file's raw value.
    ASSERT_EQ(3, fields.size());
    EXPECT_EQ(QStringLiteral("да"), fields[1][QStringLiteral("a")].toString());
    EXPECT_EQ(0, fields[1][QStringLiteral("rawB")].toInt());
    EXPECT_FALSE(j.json().value(QStringLiteral("equal")).toBool());
}

TEST_F(FileCommands, UnreadableFilesExitWithTheReadersMessage) {
    QByteArray bytes = readAll(three);
    // Flips one bit of a body byte without recomputing the file's last check byte, so the reader
    // rejects the file as an unknown format.
    bytes[100] = static_cast<char>(bytes[100] ^ 1);
    writeAll(dir.filePath(QStringLiteral("bad-check.cnt")), bytes);
    bytes = readAll(three);
    // Overwrites five bytes at file offset 29 with another version string, which the reader
    // rejects as a version mismatch.
    bytes.replace(29, 5, "01.03");
    writeAll(dir.filePath(QStringLiteral("version.cnt")), bytes);
    // A folder where a file is expected.
    QDir(dir.path()).mkdir(QStringLiteral("folder.cnt"));
    const struct {
        const char* file;
        const char* message;
        const char* cause;
    } cases[] = {
        {"missing.cnt", "Невозможно открыть файл (no such file)", "missing"},
        {"folder.cnt", "Невозможно открыть файл (it is a folder)", "folder"},
        {"bad-check.cnt", "Неизвестный формат файла", "unknown-format"},
        {"version.cnt",
         "Несоответствие версий! Файл не может быть использован для конфигурирования этого "
         "устройства.",
         "version-mismatch"},
    };
    // Every command that reads a file (dump, diff with the bad file on either side, and report)
    // must exit 3. Each prints "<path>: <message>" on stderr and nothing on stdout.
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        for (const QStringList& args :
             {QStringList{QStringLiteral("dump"), path}, QStringList{QStringLiteral("diff"), defaults, path},
              QStringList{QStringLiteral("diff"), path, defaults},
              QStringList{QStringLiteral("report"), path, QStringLiteral("--pdf"),
                          dir.filePath(QStringLiteral("out.pdf"))}}) {
            const CtlRun r = qrxctl(args);
            EXPECT_EQ(3, r.exitCode) << c.file << " " << args.first().toStdString();
            EXPECT_TRUE(r.err.contains(path + QStringLiteral(": ") + QString::fromUtf8(c.message)))
                << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty());
        }
        const CtlRun j = qrxctl({QStringLiteral("dump"), path, QStringLiteral("--json")});
        // The message is the window's first line; the reason is the cause.
        EXPECT_EQ(QString::fromUtf8(c.message).section(QStringLiteral(" ("), 0, 0),
                  j.json().value(QStringLiteral("message")).toString());
        EXPECT_EQ(QLatin1String(c.cause), j.json().value(QStringLiteral("cause")).toString());
        EXPECT_EQ(3, j.json().value(QStringLiteral("exitCode")).toInt());
    }
    // No report got past reading its input, so no PDF was left behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));

    // Usage errors exit 2: dump with no file, diff with one file, report without --pdf, --pdf on
    // dump, and an unknown option.
    for (const QStringList& args :
         {QStringList{QStringLiteral("dump")}, QStringList{QStringLiteral("diff"), three},
          QStringList{QStringLiteral("report"), three},
          QStringList{QStringLiteral("dump"), three, QStringLiteral("--pdf"), three},
          QStringList{QStringLiteral("dump"), three, QStringLiteral("--colour")}})
        EXPECT_EQ(2, qrxctl(args).exitCode) << args.join(QLatin1Char(' ')).toStdString();
}

TEST_F(FileCommands, ReportIsAPdfOfTheConfigurationWithoutADisplay) {
    const QString pdf = dir.filePath(QStringLiteral("three.pdf"));
    // Both QT_QPA_PLATFORM and DISPLAY are removed, so a command needing a display server would
    // fail here.
    QProcess p; // no display: the command sets its own platform
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(qrxctlPath(), {QStringLiteral("report"), three, QStringLiteral("--pdf"), pdf});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(0, p.exitCode()) << p.readAllStandardError().toStdString();
    // Checks the file header before extracting text, so a non-PDF fails here rather than in
    // pdfText.
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF-"));
    const QString all = pdfText(pdf);
    for (const char* text :
         {"Отчет о конфигурации контроллера QRX417", "Файл конфигурации: three.cnt",
          "Контроллер: не подключен", "Общие параметры соединений", "Пароль доступа для SMS управления",
          "\"pass\"", "Соединение 1", "\"+79161234567\"", "Оповещать о вскрытии корпуса",
          "Сценарии управления", "ВЫС 7 (0.7 с)", "Профиль 8", "без страницы",
          "Все параметры, отличающиеся от заводских выделены."})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text;
    // The unnamed bytes appear in a report only with --all.
    EXPECT_FALSE(all.contains(QStringLiteral("Байты без имени"))) << "only with --all";
    // Printed and handed on: readable as the user's other new files are, not only by the owner.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // umask can only be read by setting it, so it was set to 0 and put back. The PDF must then
    // have mode 0666 minus the mask; for example, umask 022 gives 0644.
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(pdf).constData(), &st));
    EXPECT_EQ(0666 & ~mask, st.st_mode & 0777) << "umask " << mask;

    // The factory configuration whole: member lists read as one row, table rows as a grid, short settings
    // side by side; the bytes no setting names only when asked for.
    const QString full = dir.filePath(QStringLiteral("defaults.pdf"));
    ASSERT_EQ(0, qrxctl({QStringLiteral("report"), defaults, QStringLiteral("--pdf"), full}).exitCode);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {full});
    ASSERT_TRUE(info.waitForFinished(30000));
    // Takes the number after "Pages:" on pdfinfo's output line; a missing line gives 0 and fails
    // the next check.
    const int pages = QString::fromUtf8(info.readAllStandardOutput())
                          .section(QStringLiteral("Pages:"), 1)
                          .section(QLatin1Char('\n'), 0, 0)
                          .trimmed()
                          .toInt();
    EXPECT_GT(pages, 0);
    // The whole factory configuration must fit in at most 25 pages.
    EXPECT_LE(pages, 25);
    ASSERT_EQ(0, qrxctl({QStringLiteral("report"), defaults, QStringLiteral("--pdf"), full,
                         QStringLiteral("--all")})
                     .exitCode);
    // Writing to the same path again with --all must add the unnamed bytes.
    EXPECT_TRUE(pdfText(full).contains(QStringLiteral("Байты без имени")));

    const QString changedPdf = dir.filePath(QStringLiteral("changed.pdf"));
    ASSERT_EQ(0, qrxctl({QStringLiteral("report"), three, QStringLiteral("--pdf"), changedPdf,
                         QStringLiteral("--changed")})
                     .exitCode);
    // A --changed report shows the factory value beside each changed one and leaves out unchanged
    // pages, settings and the unnamed bytes.
    const QString changed = pdfText(changedPdf);
    for (const char* text :
         {"Только параметры, отличающиеся от заводских", "Заводское", "\"+79161234567\"", "ВЫС 2 (0.2 с)"})
        EXPECT_TRUE(changed.contains(QString::fromUtf8(text))) << text;
    for (const char* text : {"Соединение 2", "Пароль доступа для SMS управления", "Байты без имени"})
        EXPECT_FALSE(changed.contains(QString::fromUtf8(text))) << text;

    const CtlRun unwritable = qrxctl({QStringLiteral("report"), three, QStringLiteral("--pdf"),
                                      dir.filePath(QStringLiteral("no-folder/out.pdf"))});
    // An output path in a folder that does not exist exits 3 with the save error.
    EXPECT_EQ(3, unwritable.exitCode);
    EXPECT_TRUE(unwritable.err.contains(QStringLiteral("Невозможно сохранить файл")));
}

// A file the tools did not write may carry an administrative password; dump, diff and report say only
// whether one is set, and a different one still counts as a difference.
TEST_F(FileCommands, TheAdministrativePasswordShowsOnlyAsSetOrNot) {
    // Builds a file by hand: the bytes of a reset image, the password at image offset 20 past the
    // header, then the last byte recomputed as CheckByte over the image body. The recomputed check
    // byte is what lets the reader accept the file.
    const auto withPassword = [&](const char* name, const char* password) {
        ConfigurationStore store;
        store.ResetStore();
        QByteArray bytes = configFileBytes(store.image()); // which leaves the password out
        bytes.replace(ConfigHeaderSize + 20, int(std::strlen(password)), password);
        const auto* body = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + ConfigHeaderSize;
        bytes[bytes.size() - 1] = char(CheckByte({body, std::size_t(ConfigurationStore::ImageSize)}));
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeAll(path, bytes);
        return path;
    };
    // Two different passwords, so a diff of the two files must show a difference while printing
    // neither.
    const QString mine = withPassword("mine.cnt", "s3cretPw"), other = withPassword("other.cnt", "0therPw1");
    const QString pdf = dir.filePath(QStringLiteral("mine.pdf"));
    const QString line =
        QStringLiteral("General.SysPassword\tАдминистративный пароль и пароль защиты конфигурации\t");
    const struct {
        QStringList args;
        int exitCode;
        QString shown; // in the output
    } cases[] = {
        {{QStringLiteral("dump"), mine}, 0, line + QStringLiteral("задан\n")},
        {{QStringLiteral("dump"), defaults}, 0, line + QStringLiteral("не задан\n")},
        {{QStringLiteral("dump"), mine, QStringLiteral("--changed")}, 0, line + QStringLiteral("задан\n")},
        {{QStringLiteral("dump"), mine, QStringLiteral("--json")}, 0, QStringLiteral("\"secret\": true")},
        {{QStringLiteral("diff"), defaults, mine}, 5, line + QStringLiteral("не задан → задан\n")},
        {{QStringLiteral("diff"), mine, other}, 5, line + QStringLiteral("задан → задан (отличается)\n")},
        {{QStringLiteral("diff"), mine, other, QStringLiteral("--json")},
         5,
         QStringLiteral("\"b\": \"задан (отличается)\"")},
        {{QStringLiteral("report"), mine, QStringLiteral("--pdf"), pdf}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CtlRun r = qrxctl(c.args);
        EXPECT_EQ(c.exitCode, r.exitCode) << r.err.toStdString();
        // Searches stdout, stderr and, for the report case, the PDF's text.
        const QString all = r.out + r.err + (c.args.contains(pdf) ? pdfText(pdf) : QString());
        EXPECT_TRUE(all.contains(c.shown)) << r.out.toStdString();
        // None of the listed strings may appear anywhere in the output, in any letter case.
        for (const char* secret : {"s3cretPw", "0therPw1", "73 33 63", "73336372", "30 74 68", "30746865"})
            EXPECT_FALSE(all.contains(QLatin1String(secret), Qt::CaseInsensitive)) << secret;
    }
    // The report names the setting and says only that it is set.
    const QString report = pdfText(pdf);
    EXPECT_TRUE(report.contains(QStringLiteral("Административный пароль и пароль защиты конфигурации задан")))
        << report.toStdString();
}
