/*
 * Implements the load, set, get and render verbs on configuration files. Each runX passes a Shape
 * to runOnText, which splits the options, answers --help, reports usage complaints and then calls
 * the verb. The verbs start from a base image (a file, or the factory image through readImage).
 * They change it through catalogue fields (assign), bytes no field names (storeUnnamed) and exact
 * byte runs. Every ValueError is collected rather than stopping at the first one, and when any
 * exists reportValueErrors prints them all and nothing is written.
 */
#include "TextCommands.h"

#include "Arguments.h"
#include "Failure.h"
#include "Print.h"

#include "files/ConfigFile.h"
#include "files/SafeWrite.h"
#include "layout/Catalogue.h"
#include "layout/ShownInput.h"
#include "store/ConfigurationStore.h"
#include "store/DefaultImage.h"
#include "store/Translated.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <climits>
#include <cstring>

using namespace qrx;

namespace {

// The options of load, set, get and render, so that one given to the wrong one of them is named as such.
const QStringList TextOptions{"--json", "--quiet", "--port", "-o", "--base"};

using Image = std::vector<std::uint8_t>;

// The error carries the given name and value unchanged, so the user sees what was typed.
ValueError unknownField(const QString& where, const QString& name, const QString& value) {
    return {where, name, value, QStringLiteral("a field name as `qrxctl dump` prints it")};
}

// Looks the field up by name. An unknown name or a value storeShown rejects adds one error and
// leaves the image unchanged. A rejected value is reported under the entry's own name, with what
// the result says it accepts.
void assign(const QString& where, const QString& name, const QString& value, std::uint8_t* image,
            std::vector<ValueError>& errors) {
    const layout::CatalogueEntry* e = layout::entryNamed(name);
    if (!e) return errors.push_back(unknownField(where, name, value));
    if (const layout::StoreResult result = layout::storeShown(*e, value, image); !result.stored())
        errors.push_back({where, e->name(), value, result.accepts});
}

// "15=42, 2673[7]=80": bytes that no field names, with their bits.
bool storeUnnamed(const QString& list, std::uint8_t* image) {
    // A list that is only the word нет, in Russian or translated, stores nothing and succeeds.
    if (list.trimmed() == QStringLiteral("нет") || list.trimmed() == qrx::translated("нет")) return true;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        bool okOffset = false, okValue = false;
        // The offset is the text before '=' up to any '[', and the value after it is hex. For
        // example, "2673[7]=80" gives offset 2673 and value 0x80; the bracketed part is not used.
        const int offset = part.left(eq).section(QLatin1Char('['), 0, 0).trimmed().toInt(&okOffset);
        const uint value = part.mid(eq + 1).trimmed().toUInt(&okValue, 16);
        // A part without '=' or with a value above 0xFF fails. Parts already stored before a
        // failing one stay in the image; callers then write nothing.
        if (eq < 0 || !okOffset || !okValue || value > 0xFF) return false;
        const auto& bytes = layout::uncoveredBytes();
        const auto at = std::find_if(bytes.begin(), bytes.end(),
                                     [&](const layout::CoveredByte& b) { return b.offset == offset; });
        // Only offsets that uncoveredBytes lists are accepted, so a byte some field covers cannot
        // be set here.
        if (at == bytes.end()) return false;
        // Only the bits of the byte's mask change. For example, image 0xF0 with mask 0x0F and
        // value 0x3A gives (0xF0 & 0xF0) | 0x0A = 0xFA.
        image[offset] = std::uint8_t((image[offset] & ~at->mask) | (value & at->mask));
    }
    return true;
}

// The length of `label` (Russian or translated) where `line` starts with it, else 0.
qsizetype labelAt(const QString& line, const char* label) {
    // The Russian form is tried first. Its length lets the caller take the text after the label.
    for (const QString& form : {QString::fromUtf8(label), qrx::translated(label)})
        if (line.startsWith(form)) return form.size();
    return 0;
}

// Where the text after `label` (Russian or translated) starts in `line`, or -1.
qsizetype afterLabel(const QString& line, const char* label) {
    // The label may stand anywhere in the line, not only at its start.
    for (const QString& form : {QString::fromUtf8(label), qrx::translated(label)})
        if (const qsizetype at = line.indexOf(form); at >= 0) return at + form.size();
    return -1;
}

// The whole line goes in the value and no field is named, since the line could not be split.
ValueError malformed(const QString& where, const QString& line) {
    return {
        where, QString(), line,
        QStringLiteral("a line as dump prints it (PAGE<TAB>NAME<TAB>CAPTION<TAB>VALUE), NAME<TAB>VALUE or "
                       "NAME=VALUE")};
}

// Applies dump's text lines in order; the "exact" bytes last of all.
std::vector<ValueError> applyTextLines(const QString& text, std::uint8_t* image) {
    // Exact runs are only collected while reading and applied after every line, so they override
    // field values set anywhere in the text.
    std::vector<ValueError> errors;
    std::vector<layout::ExactRun> exact;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Lines of CRLF files lose their CR so that labels and values compare as in LF files.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Lines are numbered from 1, counting blank and comment lines, so the number matches the
        // file.
        const QString where = QStringLiteral("line %1").arg(i + 1);
        // Only a '#' in the first column makes a comment; an indented '#' line is parsed.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // Label lines are tried before the tab and '=' forms, so that their text is not read as a
        // field assignment.
        if (const qsizetype label = labelAt(line, UnnamedChanged)) {
            if (!storeUnnamed(line.mid(label), image))
                errors.push_back({where, qrx::translated("Байты без имени"), line,
                                  QStringLiteral("OFFSET=HEX of bytes that no field names")});
            continue;
        }
        if (labelAt(line, UnnamedAll)) {
            // The list starts after the NotZero label. Without that label, at is -1 and the line
            // is an error.
            const qsizetype at = afterLabel(line, NotZero);
            // Works on a copy whose unnamed bits are cleared, so every unnamed byte the line does
            // not list ends as zero. The copy replaces the image only on success, so a bad line
            // leaves the image untouched.
            std::vector<std::uint8_t> copy(image, image + ConfigurationStore::ImageSize);
            for (const layout::CoveredByte& b : layout::uncoveredBytes()) // unlisted ones are zero
                copy[b.offset] &= std::uint8_t(~b.mask);
            if (at < 0 || !storeUnnamed(line.mid(at), copy.data()))
                errors.push_back({where, qrx::translated("Байты без имени"), line,
                                  QStringLiteral("\"%1\" then %2 or OFFSET=HEX of bytes that no field names")
                                      .arg(qrx::translated(NotZero), qrx::translated("нет"))});
            else
                std::memcpy(image, copy.data(), copy.size());
            continue;
        }
        if (const qsizetype label = labelAt(line, ExactBytesLine)) {
            // parseExactRuns appends to `exact`, so every exact line adds its runs.
            if (!layout::parseExactRuns(line.mid(label), exact))
                errors.push_back({where, qrx::translated("Точные байты"), line,
                                  QStringLiteral("OFFSET=HEX HEX ... runs inside the image")});
            continue;
        }
        const QStringList columns = line.split(QLatin1Char('\t'));
        // Four or more columns is dump's own form: NAME is the second column, and everything from
        // the fourth on is rejoined with tabs so that a value holding a tab survives. Three
        // columns is malformed.
        if (columns.size() >= 4) {
            assign(where, columns[1], columns.mid(3).join(QLatin1Char('\t')), image, errors);
        } else if (columns.size() == 2) {
            assign(where, columns[0], columns[1], image, errors);
        } else if (const int eq = line.indexOf(QLatin1Char('=')); columns.size() == 1 && eq > 0) {
            assign(where, line.left(eq), line.mid(eq + 1), image, errors);
        } else {
            errors.push_back(malformed(where, line));
        }
    }
    // Applied after all lines, whatever order they came in.
    layout::applyExactRuns(exact, image);
    return errors;
}

// dump --json's object: fields by name and value, unnamed bytes and exact bytes.
std::vector<ValueError> applyJson(const QJsonObject& o, std::uint8_t* image) {
    // Missing or non-array "fields", "unnamed" and "exact" give empty arrays, so each part is
    // optional.
    std::vector<ValueError> errors;
    const QJsonArray fields = o.value(QStringLiteral("fields")).toArray();
    for (int i = 0; i < fields.size(); ++i) {
        const QJsonObject f = fields[i].toObject();
        const QString where = QStringLiteral("fields[%1]").arg(i);
        // Name and value must both be JSON strings; a number as value is rejected rather than
        // converted.
        if (!f.value(QStringLiteral("name")).isString() || !f.value(QStringLiteral("value")).isString()) {
            errors.push_back({where, f.value(QStringLiteral("name")).toString(), QString(),
                              QStringLiteral("an object with \"name\" and \"value\" texts")});
            continue;
        }
        assign(where, f.value(QStringLiteral("name")).toString(), f.value(QStringLiteral("value")).toString(),
               image, errors);
    }
    const QJsonArray unnamed = o.value(QStringLiteral("unnamed")).toArray();
    for (int i = 0; i < unnamed.size(); ++i) {
        const QJsonObject u = unnamed[i].toObject();
        // Each entry is turned into "OFFSET=HEX" text so that storeUnnamed checks it as in the
        // text form. For example, offset 15 and value 66 give "15=42". A missing key becomes -1 in
        // the text.
        const QString item = QStringLiteral("%1=%2")
                                 .arg(u.value(QStringLiteral("offset")).toInt(-1))
                                 .arg(u.value(QStringLiteral("value")).toInt(-1), 0, 16);
        if (!storeUnnamed(item, image))
            errors.push_back({QStringLiteral("unnamed[%1]").arg(i), qrx::translated("Байты без имени"), item,
                              QStringLiteral("{offset, value} of a byte that no field names")});
    }
    // As in the text form, exact runs are applied last, after fields and unnamed bytes.
    std::vector<layout::ExactRun> exact;
    const QJsonArray runs = o.value(QStringLiteral("exact")).toArray();
    for (int i = 0; i < runs.size(); ++i) {
        const QJsonObject r = runs[i].toObject();
        // "bytes" is taken as the HEX HEX ... text of the line form.
        const QString item = QStringLiteral("%1=%2")
                                 .arg(r.value(QStringLiteral("offset")).toInt(-1))
                                 .arg(r.value(QStringLiteral("bytes")).toString());
        if (!layout::parseExactRuns(item, exact))
            errors.push_back({QStringLiteral("exact[%1]").arg(i), qrx::translated("Точные байты"), item,
                              QStringLiteral("{offset, bytes} inside the image")});
    }
    layout::applyExactRuns(exact, image);
    return errors;
}

// A file's text as UTF-8, without the byte order mark spreadsheets put before it.
QString utf8Text(const QByteArray& bytes) {
    // Decodes the bytes as UTF-8 and drops a leading BOM, so the first label or header cell still
    // matches.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

// Holds either the image or the failure that kept it from being read; after a failure the image
// stays empty.
struct Base {
    Image image;
    std::optional<Failure> failure;
};

// A configuration file's image, or the factory one for an empty path.
Base readImage(const QString& path) {
    Base b;
    if (path.isEmpty()) {
        // An empty path gives the factory image, which is what load uses without --base.
        b.image.assign(DefaultImage().begin(), DefaultImage().end());
        return b;
    }
    ConfigurationStore store;
    store.ResetStore();
    b.failure = readConfigFile(store, path);
    // Copies exactly ImageSize bytes, and only when reading succeeded.
    if (!b.failure) b.image.assign(store.data(), store.data() + ConfigurationStore::ImageSize);
    return b;
}

// Writes an image through the configuration file writer (a failed write leaves the old file as it was).
bool writeImage(const Image& image, const QString& path) {
    ConfigurationStore store;
    store.ResetStore();
    std::memcpy(store.data(), image.data(), image.size());
    return SaveConfigFile(store, path) == SaveResult::Saved;
}

int unwritable(const QString& path, bool json) {
    // writableTarget supplies the cause recorded with the failure.
    return report(fileFailure(Reason::FileUnwritable, path, writableTarget(path)), json);
}

int written(const QStringList& files, bool json) {
    return printSuccess(json, QStringLiteral("Written: ") + files.join(QStringLiteral(", ")),
                        {{QStringLiteral("written"), QJsonArray::fromStringList(files)}});
}

// Reads the text file, then the base image from --base or the factory, applies the text as JSON or
// as lines, and writes to -o only when no value was refused.
int load(const Arguments& a, bool json) {
    QString out, basePath;
    a.take("-o", out);
    a.take("--base", basePath);
    const QString& textPath = a.words[1];
    QByteArray bytes;
    // 64 << 20 bytes (64 MiB) is the largest text file read.
    if (const FileProblem p = readExistingFile(textPath, 64 << 20, bytes); p != FileProblem::None)
        return report(fileFailure(Reason::FileUnreadable, textPath, p), json);
    Base base = readImage(basePath);
    if (base.failure) return report(*base.failure, json);
    const QString text = utf8Text(bytes);
    std::vector<ValueError> errors;
    // A text whose first non-blank character is '{' is taken as JSON. When it does not parse to an
    // object, the error gives the parser's offset and message.
    if (text.trimmed().startsWith(QLatin1Char('{'))) {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
        if (!doc.isObject())
            errors.push_back({QStringLiteral("offset %1").arg(parseError.offset), QString(), QString(),
                              QStringLiteral("dump --json's object (%1)").arg(parseError.errorString())});
        else
            errors = applyJson(doc.object(), base.image.data());
    } else {
        errors = applyTextLines(text, base.image.data());
    }
    // Any error means nothing is written.
    if (!errors.empty()) return reportValueErrors(errors, json);
    if (!writeImage(base.image, out)) return unwritable(out, json);
    return written({out}, json);
}

// Changes a file in place unless -o names another file to write.
int set(const Arguments& a, bool json) {
    const QString& path = a.words[1];
    QString out = path;
    a.take("-o", out);
    Base base = readImage(path);
    if (base.failure) return report(*base.failure, json);
    // The assignments are words[2] onwards, since words[0] is the verb and words[1] the file. They
    // are numbered from "NAME=VALUE 1".
    const auto errors = applyAssignments(a.words.mid(2), QStringLiteral("NAME=VALUE"), base.image.data());
    if (!errors.empty()) return reportValueErrors(errors, json);
    if (!writeImage(base.image, out)) return unwritable(out, json);
    return written({out}, json);
}

// Prints the asked fields' values, one per line in the order asked. With any unknown name, no
// value is printed.
int get(const Arguments& a, bool json) {
    const QString& path = a.words[1];
    Base base = readImage(path);
    if (base.failure) return report(*base.failure, json);
    std::vector<ValueError> errors;
    QStringList lines;
    QJsonObject values;
    for (int i = 2; i < a.words.size(); ++i) {
        const layout::CatalogueEntry* e = layout::entryNamed(a.words[i]);
        if (!e) {
            // The first name asked is "NAME 1", counting from the word after the file.
            errors.push_back(unknownField(QStringLiteral("NAME %1").arg(i - 1), a.words[i], QString()));
            continue;
        }
        const QString value = e->value(base.image.data());
        lines << value;
        // The JSON object is keyed by the entry's own name, so a name asked twice appears once
        // there, and the message counts distinct fields.
        values.insert(e->name(), value);
    }
    if (!errors.empty()) return reportValueErrors(errors, json);
    if (!json) printOut(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    return printSuccess(json, QStringLiteral("%1 values of %2").arg(values.size()).arg(path),
                        {{QStringLiteral("file"), path}, {QStringLiteral("values"), values}});
}

// Comma-separated rows (semicolons where the first line has more of them, as spreadsheets set for a decimal
// comma write); "…" quotes a cell and "" stands for a quote inside one.
std::vector<QStringList> csvRows(const QString& text) {
    // The separator is chosen from the first line only, and a tie goes to the comma. For example,
    // "name;speed,x" gives ','.
    const QString first = text.section(QLatin1Char('\n'), 0, 0);
    const QChar separator =
        first.count(QLatin1Char(';')) > first.count(QLatin1Char(',')) ? QLatin1Char(';') : QLatin1Char(',');
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false, any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes, "" adds one quote and a lone quote closes the cell's quoting.
            // Separators and line breaks inside quotes stay in the cell.
            if (c == QLatin1Char('"') && text.mid(i + 1, 1) == QLatin1String("\"")) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            // A quote opens quoting anywhere in a cell. `any` marks the row as present, so a line
            // of just "" makes a one-cell row.
            quoted = any = true;
        } else if (c == separator) {
            row << cell;
            cell.clear();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CRLF ends a row once; a lone CR also ends it.
            if (c == QLatin1Char('\r') && text.mid(i + 1, 1) == QLatin1String("\n")) ++i;
            // Blank lines make no row.
            if (any || !cell.isEmpty()) rows.push_back(row << cell);
            row.clear();
            cell.clear();
            any = false;
        } else {
            cell += c;
            any = true;
        }
    }
    // Keeps the last row when the text does not end with a line break.
    if (any || !cell.isEmpty()) rows.push_back(row << cell);
    return rows;
}

// Adds ".cnt" unless the name already ends with it in any case. For example, "site1" becomes
// "site1.cnt" and "A.CNT" stays as it is.
QString fileNameOf(const QString& name) {
    return name.endsWith(QLatin1String(".cnt"), Qt::CaseInsensitive) ? name : name + QStringLiteral(".cnt");
}

// Makes one configuration file per row of a CSV table. Each file is a copy of the template with
// that row's non-empty cells assigned, named by the "name" column and written into the -o folder.
// Every row is checked before any file is written.
int render(const Arguments& a, bool json) {
    QString dir;
    a.take("-o", dir);
    const QString &templatePath = a.words[1], &tablePath = a.words[2];
    Base base = readImage(templatePath);
    if (base.failure) return report(*base.failure, json);
    QByteArray bytes;
    if (const FileProblem p = readExistingFile(tablePath, 64 << 20, bytes); p != FileProblem::None)
        return report(fileFailure(Reason::FileUnreadable, tablePath, p), json);
    // The output folder must already exist. An existing non-folder is NotAFile; otherwise the
    // cause is MissingFolder.
    if (!QFileInfo(dir).isDir())
        return report(
            fileFailure(Reason::FileUnwritable, dir,
                        QFileInfo::exists(dir) ? FileProblem::NotAFile : FileProblem::MissingFolder),
            json);
    const std::vector<QStringList> rows = csvRows(utf8Text(bytes));
    std::vector<ValueError> errors;
    const QStringList header = rows.empty() ? QStringList() : rows.front();
    const int nameColumn = header.indexOf(QStringLiteral("name"));
    // Without a "name" column no data row is examined, because the loop below also requires
    // nameColumn >= 0.
    if (nameColumn < 0)
        errors.push_back({QStringLiteral("row 1"), QStringLiteral("name"), QString(),
                          QStringLiteral("a column \"name\" with each file's name")});
    // Every header but "name" must be a field name, so a misspelt column is reported once rather
    // than on every row.
    for (int c = 0; c < header.size(); ++c)
        if (c != nameColumn && !layout::entryNamed(header[c]))
            errors.push_back(
                unknownField(QStringLiteral("row 1, column %1").arg(c + 1), header[c], QString()));
    std::vector<std::pair<QString, Image>> files;
    QSet<QString> names;
    for (size_t r = 1; r < rows.size() && nameColumn >= 0; ++r) {
        const QStringList& row = rows[r];
        const QString where = QStringLiteral("row %1").arg(r + 1);
        // A row's cell count must match the header's, so that cells stay under the right field.
        if (row.size() != header.size()) {
            errors.push_back({where, QString(), row.join(QLatin1Char(',')),
                              QStringLiteral("%1 cells, one per column").arg(header.size())});
            continue;
        }
        const QString name = row[nameColumn].trimmed();
        // Names are compared lowercased and with ".cnt" added, so "Site" and "site.CNT" clash.
        // Refusing slashes and a leading dot keeps each file directly inside the folder.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name.startsWith(QLatin1Char('.')) || names.contains(fileNameOf(name).toLower())) {
            errors.push_back(
                {where + QStringLiteral(", column name"), QStringLiteral("name"), name,
                 QStringLiteral("a file name of its own, without folders, not starting with \".\"")});
            continue;
        }
        names.insert(fileNameOf(name).toLower());
        Image image = base.image;
        // Empty cells keep the template's value.
        for (int c = 0; c < header.size(); ++c)
            if (c != nameColumn && !row[c].isEmpty())
                assign(where + QStringLiteral(", column ") + header[c], header[c], row[c], image.data(),
                       errors);
        files.emplace_back(QDir(dir).filePath(fileNameOf(name)), std::move(image));
    }
    if (!errors.empty()) return reportValueErrors(errors, json);
    QStringList paths;
    // Files are written in row order. The first failed write is reported and stops the rest; files
    // written before it stay.
    for (const auto& [path, image] : files) {
        if (!writeImage(image, path)) return unwritable(path, json);
        paths << path;
    }
    return written(paths, json);
}

// What a text verb's command line must hold besides its options.
struct Shape {
    // The counts include the verb's own word, so load's {2, 2} means the verb plus one text file.
    int minWords, maxWords; // the verb's word included
    const char* wordsMissing;
    bool needsOutput; // -o
};

// Checks the word count first, then -o, then leaves it to a.notTaken to name any option the verb
// does not take.
Complaint usageComplaint(const Verb& verb, const Shape& shape, const Arguments& a) {
    if (a.words.size() < shape.minWords || a.words.size() > shape.maxWords)
        return QString::fromUtf8(shape.wordsMissing);
    if (shape.needsOutput && !a.has("-o")) return verb.name + QStringLiteral(" needs -o");
    return a.notTaken(verb.name, {QStringLiteral("-o"), QStringLiteral("--base")}, verb.options);
}

// Splits the arguments against TextOptions, answers --help, reports any usage complaint with the
// verb's help, and otherwise runs the verb.
int runOnText(const Invocation& in, const Shape& shape, int (*run)(const Arguments&, bool json)) {
    Arguments a;
    const Complaint splitComplaint = a.split(in.args, TextOptions);
    const bool json = wantsJson(in.args);
    // --help before an option that does not split still asks for the help.
    if (a.has("--help")) return printHelp(in.verb.help, json);
    // A complaint from splitting takes precedence over one about the command's shape.
    if (const Complaint complaint = splitComplaint ? splitComplaint : usageComplaint(in.verb, shape, a))
        return report(usageFailure(*complaint, in.verb.help), json);
    return run(a, json);
}

} // namespace

QString ValueError::text() const {
    QString s = where + QStringLiteral(": ");
    if (!field.isEmpty()) s += field + QStringLiteral(": ");
    if (!value.isNull()) s += QStringLiteral("\"") + value + QStringLiteral("\" not accepted; ");
    return s + QStringLiteral("accepts ") + accepts;
}

std::vector<ValueError> applyAssignments(const QStringList& assignments, const QString& what,
                                         std::uint8_t* image) {
    std::vector<ValueError> errors;
    for (int i = 0; i < assignments.size(); ++i) {
        // The label counts from 1 under the caller's word, for example "NAME=VALUE 2".
        const QString where = QStringLiteral("%1 %2").arg(what).arg(i + 1);
        const int eq = assignments[i].indexOf(QLatin1Char('='));
        // An index of 0 or below covers both a missing '=' and an empty name.
        if (eq <= 0) {
            errors.push_back({where, QString(), assignments[i], QStringLiteral("NAME=VALUE")});
            continue;
        }
        assign(where, assignments[i].left(eq), assignments[i].mid(eq + 1), image, errors);
    }
    return errors;
}

// Prints every error on standard error. With --json it also prints the InvalidValues failure
// object, whose "errors" array gives where, field, value and accepts. The exit code is the one
// that failure carries.
int reportValueErrors(const std::vector<ValueError>& errors, bool json) {
    QStringList lines;
    QJsonArray list;
    for (const ValueError& e : errors) {
        lines << e.text();
        list.append(QJsonObject{{QStringLiteral("where"), e.where},
                                {QStringLiteral("field"), e.field},
                                {QStringLiteral("value"), e.value},
                                {QStringLiteral("accepts"), e.accepts}});
    }
    printErr(QStringLiteral("qrxctl: not accepted, nothing written:\n") + lines.join(QLatin1Char('\n')) +
             QLatin1Char('\n'));
    Failure f = plainFailure(Reason::InvalidValues, lines.join(QLatin1Char('\n')));
    f.extra.insert(QStringLiteral("errors"), list);
    if (json) printJsonObject(failureObject(f));
    return f.exitCode();
}

int runLoad(const Invocation& invocation) {
    // load takes exactly one text file and requires -o.
    return runOnText(invocation, {2, 2, "load needs one text file", true}, load);
}

int runSet(const Invocation& invocation) {
    // set needs the file and at least one assignment, with no upper limit.
    return runOnText(invocation, {3, INT_MAX, "set needs a configuration file and NAME=VALUE", false}, set);
}

int runGet(const Invocation& invocation) {
    // get needs the file and at least one field name.
    return runOnText(invocation, {3, INT_MAX, "get needs a configuration file and a field name", false}, get);
}

int runRender(const Invocation& invocation) {
    // render takes exactly a template and a table, and requires -o as the output folder.
    return runOnText(invocation, {3, 3, "render needs a template and a table of sites", true}, render);
}
