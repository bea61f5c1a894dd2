/*
 * Runs the `dump`, `diff` and `report` verbs on configuration files, without a controller.
 * `runOnFiles` splits the command line against `FileOptions`, and `parse` fills a `Command`
 * checked against the verb's `Shape`; the verb's function then runs. Each verb reads its files
 * with `load`, which resets a store and reads into it, and reports the first file the reader
 * refuses. `dump` lists catalogue entries, unnamed bytes and exact byte runs. `diff` and
 * `printDifferences` compare two images field by field. `writeReport` renders a PDF.
 * `makeApplication` creates the Qt application and gives only `report` a GUI application.
 */
#include "FileCommands.h"

#include "Arguments.h"
#include "Failure.h"
#include "Print.h"
#include "TextCommands.h"

#include "files/ConfigFile.h"
#include "files/SafeWrite.h"
#include "layout/Catalogue.h"
#include "layout/ShownInput.h"
#include "layout/ShownValue.h"
#include "report/ConfigReport.h"
#include "store/DefaultImage.h"
#include "store/Translated.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstring>

using namespace qrx;

namespace {

// The options of dump, diff and report, so that one given to the wrong one of them is named as such. --port
// and --quiet are the general options of qrxctl: accepted, and of no use here.
const QStringList FileOptions{"--json", "--changed", "--all", "--quiet", "--port", "--pdf"};

// Set by `parse`: the file arguments, the `--pdf` target, and the three flags.
struct Command {
    QStringList files;
    QString pdf;
    bool json = false, changed = false, all = false;
};

// What a file verb's command line must hold besides its options.
struct Shape {
    // The exact number of file arguments the verb takes; any other count is a usage error.
    int files;
    bool needsPdf = false;
};

// `words[0]` is the verb itself, so the files are the words after it. The file count and the
// `--pdf` requirement are checked first; any remaining complaint comes from `notTaken`.
Complaint parse(const Verb& verb, const Shape& shape, const Arguments& a, Command& c) {
    c.files = a.words.mid(1);
    c.json = a.has("--json");
    c.changed = a.has("--changed");
    c.all = a.has("--all");
    const bool pdfGiven = a.take("--pdf", c.pdf);
    if (c.files.size() != shape.files)
        return verb.name + (shape.files == 2 ? QStringLiteral(" needs two configuration files")
                                             : QStringLiteral(" needs one configuration file"));
    if (shape.needsPdf && !pdfGiven) return verb.name + QStringLiteral(" needs --pdf OUT.pdf");
    return a.notTaken(verb.name,
                      {QStringLiteral("--pdf"), QStringLiteral("--changed"), QStringLiteral("--all")},
                      verb.options);
}

// A configuration file's image; on failure the reader's message, as the configurator shows it.
struct Loaded {
    ConfigurationStore store;
    std::optional<Failure> failure;
};
// The store is reset before reading, so it starts from its reset state whatever the reader leaves.
// `failure` is set only when the reader refuses the file.
Loaded load(const QString& path) {
    Loaded l;
    l.store.ResetStore();
    l.failure = readConfigFile(l.store, path);
    return l;
}

// One tab-separated text row ending in a newline.
QString line(const QStringList& columns) {
    return columns.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// The entry's bits as stored: a number where they fit one, both words of a three-state group, else bytes;
// nothing for a secret.
QJsonValue raw(const layout::CatalogueEntry& e, const std::uint8_t* image) {
    // A secret gives JSON null, so its stored bits never reach the output.
    if (e.secret()) return QJsonValue::Null;
    const Field& f = *e.field;
    const std::uint8_t* record = image + e.base();
    // Example of the three cases: a whole-byte field gives a hex string of its bytes; a
    // three-state field gives an array of its bits and its full word; any other field gives one
    // integer.
    if (f.inWholeBytes()) return hexBytes(record + f.offset, f.byteCount());
    if (f.enc == Enc::TriState)
        return QJsonArray{qint64(readBits(record, f)), qint64(readBits(record, f.fullWord()))};
    return qint64(readBits(record, f));
}

// "node" is null for `NoPage`. "bit" and "bits" appear only for fields that do not fill whole
// bytes. "offset2" is absolute, the record's base plus the field's second offset.
QJsonObject fieldObject(const layout::CatalogueEntry& e) {
    const Field& f = *e.field;
    QJsonObject o{{QStringLiteral("name"), e.name()},
                  {QStringLiteral("page"), e.page()},
                  {QStringLiteral("node"), e.node == NoPage ? QJsonValue() : QJsonValue(e.node)},
                  {QStringLiteral("caption"), e.caption()},
                  {QStringLiteral("offset"), e.offset()},
                  {QStringLiteral("size"), f.byteCount()}};
    if (!f.inWholeBytes()) {
        o.insert(QStringLiteral("bit"), f.bit);
        o.insert(QStringLiteral("bits"), f.bits);
    }
    if (f.enc == Enc::TriState) o.insert(QStringLiteral("offset2"), e.base() + f.offset2);
    if (e.secret()) o.insert(QStringLiteral("secret"), true);
    return o;
}

// "15=42", "2673[7]=80": an unnamed byte's offset, its bits when not all, and their value.
QString byteText(int offset, std::uint8_t mask, std::uint8_t value) {
    // A full mask shows no brackets. The value is masked and printed as two hex digits, so offset
    // 15, mask `0xFF`, value `0x42` gives "15=42".
    const QString bits =
        mask == 0xFF ? QString() : QLatin1Char('[') + layout::maskText(mask) + QLatin1Char(']');
    return QStringLiteral("%1%2=%3").arg(offset).arg(bits).arg(value & mask, 2, 16, QLatin1Char('0'));
}

int dump(const Command& c) {
    const QString& path = c.files[0];
    const Loaded l = load(path);
    if (l.failure) return report(*l.failure, c.json);
    const std::uint8_t* image = l.store.data();
    const std::uint8_t* defaults = DefaultImage().data();

    QString text;
    QJsonArray fields, unnamed;
    for (const layout::CatalogueEntry& e : layout::catalogue()) {
        // With `--changed`, entries equal to the default image are left out of both text and JSON.
        if (c.changed && e.sameIn(image, defaults)) continue;
        const QString value = e.value(image);
        text += line({e.page(), e.name(), e.caption(), value});
        QJsonObject o = fieldObject(e);
        o.insert(QStringLiteral("raw"), raw(e, image));
        o.insert(QStringLiteral("value"), value);
        // The default's value is only added with `--changed`, the mode in which every listed field
        // differs from it.
        if (c.changed) o.insert(QStringLiteral("default"), e.value(defaults));
        fields.append(o);
    }
    QStringList set;
    for (const layout::CoveredByte& b : layout::uncoveredBytes()) {
        // `differs` is true when any masked bit differs from the default.
        const bool differs = (image[b.offset] ^ defaults[b.offset]) & b.mask;
        if (c.changed && !differs) continue;
        // The text lists only unnamed bytes with masked bits set. The JSON "unnamed" array holds
        // every byte kept, including zero ones.
        if (image[b.offset] & b.mask) set << byteText(b.offset, b.mask, image[b.offset]);
        unnamed.append(QJsonObject{{QStringLiteral("offset"), b.offset},
                                   {QStringLiteral("mask"), b.mask},
                                   {QStringLiteral("value"), image[b.offset] & b.mask}});
    }
    // Stored bits that the values above do not give back, so that `load` rebuilds the image exactly.
    const std::vector<layout::ExactRun> exact = layout::bytesNotShown(image, c.changed);
    // In JSON mode the text rows are dropped and everything goes into one outcome object.
    if (c.json) {
        QJsonArray runs;
        for (const layout::ExactRun& r : exact)
            runs.append(
                QJsonObject{{QStringLiteral("offset"), r.offset},
                            {QStringLiteral("bytes"), hexBytes(r.bytes.data(), int(r.bytes.size()))}});
        return printSuccess(true, QStringLiteral("%1 fields of %2").arg(fields.size()).arg(path),
                            {{QStringLiteral("file"), path},
                             {QStringLiteral("changedOnly"), c.changed},
                             {QStringLiteral("fields"), fields},
                             {QStringLiteral("unnamed"), unnamed},
                             {QStringLiteral("exact"), runs}});
    }
    // Without `--changed`, one line shows the coverage of all unnamed bytes and then the nonzero
    // ones, or the translated "none" word when there are none. With `--changed`, the line appears
    // when any unnamed byte differs, listing those that are nonzero.
    if (!c.changed)
        text += qrx::translated(UnnamedAll) + layout::uncoveredText(layout::uncoveredBytes()) +
                qrx::translated(NotZero) +
                (set.isEmpty() ? qrx::translated("нет") : set.join(QStringLiteral(", "))) + QLatin1Char('\n');
    else if (!set.isEmpty() || !unnamed.isEmpty())
        text += qrx::translated(UnnamedChanged) + set.join(QStringLiteral(", ")) + QLatin1Char('\n');
    // The exact runs are shown only when some stored bits are not given back by the values.
    if (!exact.empty())
        text += qrx::translated(ExactBytesLine) + layout::exactRunsText(exact) + QLatin1Char('\n');
    printOut(text);
    return ExitOk;
}

// The first file is read and checked before the second; a refused first file ends the command.
int diff(const Command& c) {
    const Loaded a = load(c.files[0]);
    if (a.failure) return report(*a.failure, c.json);
    const Loaded b = load(c.files[1]);
    if (b.failure) return report(*b.failure, c.json);
    return printDifferences(a.store.data(), b.store.data(),
                            {{QStringLiteral("a"), c.files[0]}, {QStringLiteral("b"), c.files[1]}},
                            {QStringLiteral("The files are equal"), QStringLiteral("The files differ")},
                            c.json);
}

int writeReport(const Command& c) {
    const QString& path = c.files[0];
    const Loaded l = load(path);
    if (l.failure) return report(*l.failure, c.json);
    ReportInput in;
    in.image = l.store.data();
    in.fileName = QFileInfo(path).fileName();
    in.date = QDateTime::currentDateTime();
    in.changedOnly = c.changed;
    in.unnamedBytes = c.all;
    // `writeReportPdf` returns true once the PDF is written. Otherwise `writableTarget` supplies
    // why the target could not be written.
    if (writeReportPdf(c.pdf, in))
        return printSuccess(c.json, QStringLiteral("Written: ") + c.pdf,
                            {{QStringLiteral("file"), path}, {QStringLiteral("pdf"), c.pdf}});
    return report(fileFailure(Reason::FileUnwritable, c.pdf, writableTarget(c.pdf)), c.json);
}

} // namespace

// Compares two images of the same layout. `data` carries the caller's fields naming both sides,
// and `verdicts` supplies the message for each result.
int printDifferences(const std::uint8_t* a, const std::uint8_t* b, QJsonObject data, const Verdicts& verdicts,
                     bool json) {
    const layout::ImageDifferences d = layout::differences(a, b);
    QString text;
    QJsonArray fields, unnamed;
    for (const layout::FieldDifference& f : d.fields) {
        text +=
            line({f.entry->page(), f.entry->name(), f.entry->caption(), f.a + qrx::translated(" → ") + f.b});
        QJsonObject o = fieldObject(*f.entry);
        o.insert(QStringLiteral("rawA"), raw(*f.entry, a));
        o.insert(QStringLiteral("rawB"), raw(*f.entry, b));
        o.insert(QStringLiteral("a"), f.a);
        o.insert(QStringLiteral("b"), f.b);
        fields.append(o);
    }
    QStringList bytes;
    for (const layout::UnnamedDifference& u : d.unnamed) {
        // Example: offset 15, mask `0xFF`, a `0x00`, b `0x42` gives "15=00 → 42", both values
        // masked.
        bytes << byteText(u.offset, u.mask, u.a) + qrx::translated(" → ") +
                     QStringLiteral("%1").arg(u.b & u.mask, 2, 16, QLatin1Char('0'));
        unnamed.append(QJsonObject{{QStringLiteral("offset"), u.offset},
                                   {QStringLiteral("mask"), u.mask},
                                   {QStringLiteral("a"), u.a & u.mask},
                                   {QStringLiteral("b"), u.b & u.mask}});
    }
    if (!bytes.isEmpty())
        text += qrx::translated(UnnamedAll) + bytes.join(QStringLiteral(", ")) + QLatin1Char('\n');
    // Text mode exits with `ExitDifferent` when anything differs; JSON mode returns the same
    // codes.
    if (!json) {
        printOut(text);
        return d.empty() ? ExitOk : ExitDifferent;
    }
    data.insert(QStringLiteral("equal"), d.empty());
    data.insert(QStringLiteral("fields"), fields);
    data.insert(QStringLiteral("unnamed"), unnamed);
    if (d.empty()) return printSuccess(true, verdicts.equal, data);
    // Differences are an outcome with `Reason::Different`, not a usage or file failure.
    printJsonObject(outcomeObject(Reason::Different, verdicts.different, data));
    return ExitDifferent;
}

// Reads the command word from the arguments after the program name. Only `report` gets a
// `QGuiApplication`, and `QT_QPA_PLATFORM` is set to offscreen before it is constructed, so no
// display is needed. `argc` is passed on by reference, as Qt's constructors take it.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (commandWord(args) != QLatin1String("report")) return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

namespace {

int runOnFiles(const Invocation& in, const Shape& shape, int (*run)(const Command&)) {
    Arguments a;
    // A command line that does not split is answered without JSON, as it always was for these verbs.
    if (const Complaint complaint = a.split(in.args, FileOptions))
        return report(usageFailure(*complaint, in.verb.help), false);
    Command c;
    const Complaint complaint = parse(in.verb, shape, a, c);
    // `--help` is checked after `parse`, so `--json` is known, but before the complaint, so help
    // is answered even on a faulty command line.
    if (a.has("--help")) return printHelp(in.verb.help, c.json);
    if (complaint) return report(usageFailure(*complaint, in.verb.help), c.json);
    return run(c);
}

} // namespace

int runDump(const Invocation& invocation) {
    // `dump` takes one file, `diff` two, and `report` one file plus a required `--pdf`.
    return runOnFiles(invocation, {1}, dump);
}

int runDiff(const Invocation& invocation) {
    return runOnFiles(invocation, {2}, diff);
}

int runReport(const Invocation& invocation) {
    return runOnFiles(invocation, {1, true}, writeReport);
}
