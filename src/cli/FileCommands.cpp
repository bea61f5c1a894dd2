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

const char* const DumpHelp =
    "Usage: qrxctl dump FILE.cnt [--changed] [--json]\n"
    "Prints a configuration file page by page in the order of the configurator's tree, one line per\n"
    "field: page, field name, caption and value, separated by tabs. Fields that no page shows come last\n"
    "(page \"без страницы\"); a line lists the bytes that no field names (offset, [bits]) and those of\n"
    "them that are not zero. Where a value as shown does not give back the stored bits (a float beyond\n"
    "seven digits, bytes after a text's end, a bit no control writes), a last line \"Точные байты:\"\n"
    "carries those bytes (offset=hex bytes), so that `qrxctl load` rebuilds the file byte for byte.\n"
    "  --changed   only the fields (and unnamed bytes) that differ from the factory defaults\n"
    "  --json      one JSON object: {\"exitCode\", \"message\", \"file\", \"fields\": [{name, page, node,\n"
    "              caption, offset, bit, bits, size, raw, value}], \"unnamed\": [{offset, mask, value}],\n"
    "              \"exact\": [{offset, bytes}]}\n"
    "The administrative password (General.SysPassword) shows only as \"задан\" or \"не задан\"; in JSON\n"
    "it is marked \"secret\": true and its raw is null.\n"
    "Exit codes: 0 printed, 2 wrong usage, 3 the file could not be read (the reason is printed).\n";

const char* const DiffHelp =
    "Usage: qrxctl diff A.cnt B.cnt [--json]\n"
    "Lists the fields that differ between two configuration files, page by page: page, field name,\n"
    "caption and \"value in A → value in B\", separated by tabs; a last line lists the differing bytes\n"
    "that no field names.\n"
    "  --json      one JSON object: {\"exitCode\", \"reason\" (\"different\" when they differ), "
    "\"message\",\n"
    "              \"a\", \"b\", \"equal\", \"fields\": [{name, page, node, caption, offset,\n"
    "              bit, bits, size, rawA, rawB, a, b}], \"unnamed\": [{offset, mask, a, b}]}\n"
    "The administrative password shows only as \"задан\" or \"не задан\"; two different ones read\n"
    "\"задан → задан (отличается)\". In JSON it is marked \"secret\": true, rawA and rawB are null.\n"
    "Exit codes: 0 the files are equal, 5 they differ, 2 wrong usage, 3 a file could not be read.\n";

const char* const ReportHelp =
    "Usage: qrxctl report FILE.cnt --pdf OUT.pdf [--changed] [--all] [--json]\n"
    "Writes a printable report of a configuration file as PDF: the date, the file name and every setting\n"
    "page by page with its caption and value (settings that differ from the factory defaults in bold;\n"
    "the administrative password only as \"задан\" or \"не задан\").\n"
    "Settings that list members (message sources, outputs) read as one row; table rows (keys, the\n"
    "scheduler) as a grid.\n"
    "  --changed   only the settings that differ from the factory defaults, beside their factory value\n"
    "  --all       also the bytes that no setting names\n"
    "  --json      the outcome as one JSON object: {\"exitCode\", \"message\", \"file\", \"pdf\"}\n"
    "Needs no display. Exit codes: 0 written, 2 wrong usage, 3 the file could not be read or the PDF not\n"
    "written.\n";

struct Command {
    QString name;
    QStringList files;
    QString pdf;
    bool json = false, changed = false, all = false, help = false, pdfGiven = false;
};

bool isFileCommand(const QString& word) {
    return word == QLatin1String("dump") || word == QLatin1String("diff") || word == QLatin1String("report");
}

void out(const QString& s) {
    printOut(s);
}

QString helpOf(const QString& command) {
    return QString::fromUtf8(command == QLatin1String("dump")   ? DumpHelp
                             : command == QLatin1String("diff") ? DiffHelp
                                                                : ReportHelp);
}

// Parses the arguments of a file command; a complaint on failure. --port and --quiet are the global
// options of qrxctl: accepted, and of no use here.
QString parse(const QStringList& args, Command& c) {
    Arguments a;
    if (QString complaint =
            a.split(args, {QStringLiteral("--json"), QStringLiteral("--changed"), QStringLiteral("--all"),
                           QStringLiteral("--quiet"), QStringLiteral("--port"), QStringLiteral("--pdf")});
        !complaint.isEmpty())
        return complaint;
    c.name = a.words.value(0);
    c.files = a.words.mid(1);
    c.json = a.has("--json");
    c.changed = a.has("--changed");
    c.all = a.has("--all");
    c.help = a.has("--help");
    c.pdfGiven = a.take("--pdf", c.pdf);
    if (c.help) return {};
    const bool diff = c.name == QLatin1String("diff"), report = c.name == QLatin1String("report");
    const int wanted = diff ? 2 : 1;
    if (c.files.size() != wanted)
        return diff ? QStringLiteral("diff needs two configuration files")
                    : c.name + QStringLiteral(" needs one configuration file");
    if (report && !c.pdfGiven) return QStringLiteral("report needs --pdf OUT.pdf");
    if (!report && c.pdfGiven) return c.name + QStringLiteral(" takes no --pdf");
    if (diff && c.changed) return QStringLiteral("diff takes no --changed");
    if (!report && c.all) return c.name + QStringLiteral(" takes no --all");
    return {};
}

// Reads a configuration file's image; on failure the reader's message, as the configurator shows it.
struct Loaded {
    ConfigurationStore store;
    int result = ConfigLoaded;
    FileProblem problem = FileProblem::None;
};
Loaded load(const QString& path) {
    Loaded l;
    l.store.ResetStore();
    l.result = LoadConfigFile(l.store, path, &l.problem);
    return l;
}

int refused(const QString& path, const Loaded& l, bool json) {
    return report(configFileFailure(path, l.result, l.problem), json);
}

QString line(const QStringList& columns) {
    return columns.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// The entry's bits as stored: a number where they fit one, both words of a three-state group, else bytes;
// nothing for a secret.
QJsonValue raw(const layout::CatalogueEntry& e, const std::uint8_t* image) {
    if (e.secret()) return QJsonValue::Null;
    const Field& f = *e.field;
    const std::uint8_t* record = image + e.base();
    if (f.inWholeBytes()) return hexBytes(record + f.offset, f.byteCount());
    if (f.enc == Enc::TriState)
        return QJsonArray{qint64(readBits(record, f)), qint64(readBits(record, f.fullWord()))};
    return qint64(readBits(record, f));
}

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
    const QString bits =
        mask == 0xFF ? QString() : QLatin1Char('[') + layout::maskText(mask) + QLatin1Char(']');
    return QStringLiteral("%1%2=%3").arg(offset).arg(bits).arg(value & mask, 2, 16, QLatin1Char('0'));
}

int dump(const Command& c) {
    const QString& path = c.files[0];
    const Loaded l = load(path);
    if (l.result != ConfigLoaded) return refused(path, l, c.json);
    const std::uint8_t* image = l.store.data();
    const std::uint8_t* defaults = DefaultImage().data();

    QString text;
    QJsonArray fields, unnamed;
    for (const layout::CatalogueEntry& e : layout::catalogue()) {
        if (c.changed && e.sameIn(image, defaults)) continue;
        const QString value = e.value(image);
        text += line({e.page(), e.name(), e.caption(), value});
        QJsonObject o = fieldObject(e);
        o.insert(QStringLiteral("raw"), raw(e, image));
        o.insert(QStringLiteral("value"), value);
        if (c.changed) o.insert(QStringLiteral("default"), e.value(defaults));
        fields.append(o);
    }
    QStringList set;
    for (const layout::CoveredByte& b : layout::uncoveredBytes()) {
        const bool differs = (image[b.offset] ^ defaults[b.offset]) & b.mask;
        if (c.changed && !differs) continue;
        if (image[b.offset] & b.mask) set << byteText(b.offset, b.mask, image[b.offset]);
        unnamed.append(QJsonObject{{QStringLiteral("offset"), b.offset},
                                   {QStringLiteral("mask"), b.mask},
                                   {QStringLiteral("value"), image[b.offset] & b.mask}});
    }
    // Stored bits that the values above do not give back, so that `load` rebuilds the image exactly.
    const std::vector<layout::ExactRun> exact = layout::bytesNotShown(image, c.changed);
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
    if (!c.changed)
        text += qrx::translated(UnnamedAll) + layout::uncoveredText(layout::uncoveredBytes()) +
                qrx::translated(NotZero) +
                (set.isEmpty() ? qrx::translated("нет") : set.join(QStringLiteral(", "))) + QLatin1Char('\n');
    else if (!set.isEmpty() || !unnamed.isEmpty())
        text += qrx::translated(UnnamedChanged) + set.join(QStringLiteral(", ")) + QLatin1Char('\n');
    if (!exact.empty())
        text += qrx::translated(ExactBytesLine) + layout::exactRunsText(exact) + QLatin1Char('\n');
    out(text);
    return ExitOk;
}

int diff(const Command& c) {
    const Loaded a = load(c.files[0]);
    if (a.result != ConfigLoaded) return refused(c.files[0], a, c.json);
    const Loaded b = load(c.files[1]);
    if (b.result != ConfigLoaded) return refused(c.files[1], b, c.json);
    return printDifferences(a.store.data(), b.store.data(),
                            {{QStringLiteral("a"), c.files[0]}, {QStringLiteral("b"), c.files[1]}},
                            {QStringLiteral("The files are equal"), QStringLiteral("The files differ")},
                            c.json);
}

int writeReport(const Command& c) {
    const QString& path = c.files[0];
    const Loaded l = load(path);
    if (l.result != ConfigLoaded) return refused(path, l, c.json);
    ReportInput in;
    in.image = l.store.data();
    in.fileName = QFileInfo(path).fileName();
    in.date = QDateTime::currentDateTime();
    in.changedOnly = c.changed;
    in.unnamedBytes = c.all;
    if (writeReportPdf(c.pdf, in))
        return printSuccess(c.json, QStringLiteral("Written: ") + c.pdf,
                            {{QStringLiteral("file"), path}, {QStringLiteral("pdf"), c.pdf}});
    return report(fileFailure(Reason::FileUnwritable, c.pdf, writableTarget(c.pdf)), c.json);
}

} // namespace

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
        bytes << byteText(u.offset, u.mask, u.a) + qrx::translated(" → ") +
                     QStringLiteral("%1").arg(u.b & u.mask, 2, 16, QLatin1Char('0'));
        unnamed.append(QJsonObject{{QStringLiteral("offset"), u.offset},
                                   {QStringLiteral("mask"), u.mask},
                                   {QStringLiteral("a"), u.a & u.mask},
                                   {QStringLiteral("b"), u.b & u.mask}});
    }
    if (!bytes.isEmpty())
        text += qrx::translated(UnnamedAll) + bytes.join(QStringLiteral(", ")) + QLatin1Char('\n');
    if (!json) {
        out(text);
        return d.empty() ? ExitOk : ExitDifferent;
    }
    data.insert(QStringLiteral("equal"), d.empty());
    data.insert(QStringLiteral("fields"), fields);
    data.insert(QStringLiteral("unnamed"), unnamed);
    if (d.empty()) return printSuccess(true, verdicts.equal, data);
    printJsonObject(outcomeObject(Reason::Different, verdicts.different, data));
    return ExitDifferent;
}

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (commandWord(args) != QLatin1String("report")) return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

std::optional<int> runFileCommand(const QStringList& args) {
    const QString word = commandWord(args);
    if (!isFileCommand(word)) return std::nullopt;
    Command c;
    const QString complaint = parse(args, c);
    if (c.help) return printHelp(helpOf(word), c.json);
    if (!complaint.isEmpty()) return report(usageFailure(complaint, helpOf(word)), c.json);
    if (c.name == QLatin1String("dump")) return dump(c);
    if (c.name == QLatin1String("diff")) return diff(c);
    return writeReport(c);
}
