#include "report/ConfigReport.h"

#include "files/SafeWrite.h"
#include "layout/Catalogue.h"
#include "link/IdentityTexts.h"
#include "store/DefaultImage.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace qrx {

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
}

QString cell(const QString& text, bool strong = false) {
    return (strong ? QStringLiteral("<td><b>%1</b></td>") : QStringLiteral("<td>%1</td>")).arg(escaped(text));
}

// A table of `pairs` caption/value column pairs side by side, with its heading row. Captions get twice the
// room of their values.
QString tableStart(int pairs, bool withDefaults) {
    QString html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"1\" "
                                  "style=\"border-collapse: collapse\"><tr>");
    auto heading = [&](const QString& title, int width) {
        html += (width > 0 ? QStringLiteral("<td width=\"%1%\">").arg(width) : QStringLiteral("<td>")) +
                QStringLiteral("<b>%1</b></td>").arg(escaped(title));
    };
    if (withDefaults) {
        heading(translated("Параметр"), 50);
        heading(translated("Значение"), 25);
        heading(translated("Заводское"), 25);
    } else {
        // Side by side, the columns take the room their texts need.
        for (int i = 0; i < pairs; ++i) {
            heading(translated("Параметр"), pairs == 1 ? 60 : 0);
            heading(translated("Значение"), pairs == 1 ? 40 : 0);
        }
    }
    return html + QStringLiteral("</tr>");
}

struct Row {
    QString caption, value, factory;
    bool differs;
};

// Yes/no settings that list members of one thing ("Передавать сообщения от следующих источников: ОХРАНА",
// "...: ЗАЩИТА", ...) read as one row naming the members that are on, or "нет". Five or more in a row: fewer
// are separate settings that merely share a heading ("SMS: Разрешено").
constexpr int MembersToMerge = 5;

QString headingOf(const QString& caption) {
    const qsizetype colon = caption.lastIndexOf(QStringLiteral(": "));
    return colon < 0 ? QString() : caption.left(colon);
}

QString memberPrefix(const Row& row) {
    const QString yes = translated("да"), no = translated("нет");
    if ((row.value != yes && row.value != no) ||
        (!row.factory.isEmpty() && row.factory != yes && row.factory != no))
        return {};
    return headingOf(row.caption);
}

QString membersOn(const std::vector<Row>& rows, std::size_t from, std::size_t to, QString Row::*value,
                  qsizetype prefixSize) {
    QStringList on;
    for (std::size_t i = from; i < to; ++i)
        if ((rows[i].*value) == translated("да")) on << rows[i].caption.mid(prefixSize + 2);
    return on.isEmpty() ? translated("нет") : on.join(QStringLiteral(", "));
}

std::vector<Row> mergeMembers(const std::vector<Row>& rows) {
    std::vector<Row> out;
    for (std::size_t at = 0; at < rows.size();) {
        const QString prefix = memberPrefix(rows[at]);
        std::size_t end = at + 1;
        while (!prefix.isEmpty() && end < rows.size() && memberPrefix(rows[end]) == prefix)
            ++end;
        if (prefix.isEmpty() || end - at < MembersToMerge) {
            out.insert(out.end(), rows.begin() + qsizetype(at), rows.begin() + qsizetype(end));
        } else {
            Row merged{prefix, membersOn(rows, at, end, &Row::value, prefix.size()), {}, false};
            if (!rows[at].factory.isEmpty())
                merged.factory = membersOn(rows, at, end, &Row::factory, prefix.size());
            for (std::size_t i = at; i < end; ++i)
                merged.differs = merged.differs || rows[i].differs;
            out.push_back(merged);
        }
        at = end;
    }
    return out;
}

// Settings of one heading whose values are all alike read as one row naming them: "При переходе в акт.
// сост.: Реле 1, Реле 2, Выход 1 | нет реакции".
constexpr int AlikeToMerge = 3;

std::vector<Row> mergeAlike(const std::vector<Row>& rows) {
    std::vector<Row> out;
    const auto alike = [&](std::size_t a, std::size_t b) {
        return rows[a].value == rows[b].value && rows[a].factory == rows[b].factory &&
               headingOf(rows[a].caption) == headingOf(rows[b].caption);
    };
    for (std::size_t at = 0; at < rows.size();) {
        const QString heading = headingOf(rows[at].caption);
        std::size_t end = at + 1;
        while (!heading.isEmpty() && end < rows.size() && alike(at, end))
            ++end;
        if (heading.isEmpty() || end - at < AlikeToMerge) {
            out.insert(out.end(), rows.begin() + qsizetype(at), rows.begin() + qsizetype(end));
        } else {
            QStringList members;
            Row merged = rows[at];
            for (std::size_t i = at; i < end; ++i) {
                members << rows[i].caption.mid(heading.size() + 2);
                merged.differs = merged.differs || rows[i].differs;
            }
            merged.caption = heading + QStringLiteral(": ") + members.join(QStringLiteral(", "));
            out.push_back(merged);
        }
        at = end;
    }
    return out;
}

// How many caption/value pairs a page's table sets side by side on A4: three for pages of short settings
// (scenario steps, profile bounds), two for middling ones, else one. The longer rows wrap.
int pairsFor(const std::vector<Row>& rows) {
    std::vector<int> fits;
    for (const Row& r : rows)
        fits.push_back(r.caption.size() <= 34 && r.value.size() <= 18   ? 3
                       : r.caption.size() <= 60 && r.value.size() <= 30 ? 2
                                                                        : 1);
    std::sort(fits.begin(), fits.end());
    return fits[fits.size() / 3]; // what two in three rows fit
}

QString headerTable(const ReportInput& in) {
    QString html = QStringLiteral("<table cellpadding=\"2\">");
    auto line = [&](const QString& caption, const QString& value) {
        html +=
            QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>").arg(escaped(caption), escaped(value));
    };
    line(translated("Дата отчета:"), in.date.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    line(translated("Файл конфигурации:"), in.fileName);
    if (in.identity) {
        html += QStringLiteral("<tr><td colspan=\"2\"><i>%1</i></td></tr>")
                    .arg(translated("Подключенный контроллер"));
        const IdentityTexts t = identityTexts(*in.identity);
        for (const IdentityRow& r : identityRows())
            line(translated(r.caption), (t.*r.value).trimmed());
    } else {
        line(translated("Контроллер:"), translated("не подключен"));
    }
    return html + QStringLiteral("</table>");
}

QString unnamedBytes(const std::uint8_t* image, const std::uint8_t* defaults, bool changedOnly) {
    QStringList changed;
    for (const layout::CoveredByte& c : layout::uncoveredBytes())
        if ((image[c.offset] ^ defaults[c.offset]) & c.mask)
            changed << QStringLiteral("%1 = %2").arg(c.offset).arg(image[c.offset] & c.mask, 2, 16,
                                                                   QLatin1Char('0'));
    QString html;
    if (!changedOnly)
        html += QStringLiteral("<p>%1</p>")
                    .arg(translated("Байты без имени (не изменяются страницами): %1."))
                    .arg(escaped(layout::uncoveredText(layout::uncoveredBytes())));
    if (!changed.isEmpty())
        html += QStringLiteral("<p>%1</p>")
                    .arg(translated("Из них отличаются от заводских: %1."))
                    .arg(escaped(changed.join(QStringLiteral(", "))));
    return html;
}

// The settings as rows of `pairs` caption/value pairs side by side (with the factory value when only the
// differences are shown).
QString pairTable(const std::vector<Row>& rows, int pairs, bool withDefaults) {
    QString html = tableStart(pairs, withDefaults);
    for (std::size_t r = 0; r < rows.size(); r += std::size_t(pairs)) {
        html += QStringLiteral("<tr>");
        for (std::size_t c = r; c < r + std::size_t(pairs); ++c) {
            if (c >= rows.size()) {
                html += QStringLiteral("<td></td><td></td>");
                continue;
            }
            html += cell(rows[c].caption) + cell(rows[c].value, rows[c].differs && !withDefaults);
            if (withDefaults) html += cell(rows[c].factory);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// A setting of a table row of a page: "Код ключа TOUCH (строка 3)" is row 3's column "Код ключа TOUCH",
// "Ключи (строка 3, резерв)" its column "Ключи, резерв".
struct GridCell {
    int row;
    QString column;
};

std::optional<GridCell> gridCell(const QString& caption) {
    // The row word in Russian or in the language the captions are shown in ("строка %1").
    const QString rowWord = translated("строка %1").arg(QString()).trimmed();
    const QRegularExpression pattern(QStringLiteral("^(.*?) ?\\((?:строка|%1) (\\d+)(?:, ([^)]*))?\\)$")
                                         .arg(QRegularExpression::escape(rowWord)));
    const QRegularExpressionMatch m = pattern.match(caption);
    if (!m.hasMatch()) return std::nullopt;
    QString column = m.captured(1);
    if (m.hasCaptured(3) && !m.captured(3).isEmpty()) column += QStringLiteral(", ") + m.captured(3);
    return GridCell{m.captured(2).toInt(), column};
}

// Table rows as a grid: a row per table row, a column per setting, in the order they come.
QString gridTable(const std::vector<Row>& rows) {
    QStringList columns;
    std::vector<int> order;
    std::map<int, std::map<QString, const Row*>> cells;
    for (const Row& r : rows) {
        const GridCell c = *gridCell(r.caption);
        if (!columns.contains(c.column)) columns << c.column;
        if (!cells.count(c.row)) order.push_back(c.row);
        cells[c.row][c.column] = &r;
    }
    QString html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"1\" "
                                  "style=\"border-collapse: collapse\"><tr><td><b>%1</b></td>")
                       .arg(translated("Строка"));
    for (const QString& c : columns)
        html += QStringLiteral("<td><b>%1</b></td>").arg(escaped(c));
    html += QStringLiteral("</tr>");
    for (int row : order) {
        html += QStringLiteral("<tr>") + cell(QString::number(row));
        for (const QString& c : columns) {
            const auto it = cells[row].find(c);
            html += it == cells[row].end() ? QStringLiteral("<td></td>")
                                           : cell(it->second->value, it->second->differs);
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QString reportHtml(const ReportInput& in) {
    const std::uint8_t* defaults = DefaultImage().data();
    QString html = QStringLiteral("<html><body><h2>%1</h2>")
                       .arg(translated("Отчет о конфигурации контроллера %1"))
                       .arg(QString::fromUtf8(SupportedDeviceName));
    html += headerTable(in);
    html += QStringLiteral("<p>%1</p>")
                .arg(in.changedOnly ? translated("Только параметры, отличающиеся от заводских.")
                                    : translated("Все параметры, отличающиеся от заводских выделены."));

    QString page;
    std::vector<Row> rows;
    bool any = false;
    const auto flushPage = [&] {
        if (rows.empty()) return;
        html += QStringLiteral("<h3>%1</h3>").arg(escaped(page));
        if (in.changedOnly) {
            html += pairTable(rows, 1, true);
        } else {
            // Table rows of the page (keys, the scheduler) as a grid; the other settings merged and side by
            // side.
            for (std::size_t at = 0; at < rows.size();) {
                const bool grid = gridCell(rows[at].caption).has_value();
                std::size_t end = at;
                while (end < rows.size() && gridCell(rows[end].caption).has_value() == grid)
                    ++end;
                const std::vector<Row> part(rows.begin() + qsizetype(at), rows.begin() + qsizetype(end));
                if (grid) {
                    html += gridTable(part);
                } else {
                    const std::vector<Row> merged = mergeAlike(mergeMembers(part));
                    html += pairTable(merged, pairsFor(merged), false);
                }
                at = end;
            }
        }
        rows.clear();
        any = true;
    };
    for (const layout::CatalogueEntry& e : layout::catalogue()) {
        const bool differs = !e.sameIn(in.image, defaults);
        if (in.changedOnly && !differs) continue;
        if (e.page() != page) {
            flushPage();
            page = e.page();
        }
        // The page's heading says what a caption would repeat ("Ключи TouchMemory: Имя пользователя").
        QString caption = e.caption();
        if (caption.startsWith(page + QStringLiteral(": "))) caption.remove(0, page.size() + 2);
        rows.push_back({caption, e.value(in.image), in.changedOnly ? e.value(defaults) : QString(), differs});
    }
    flushPage();
    if (!any) html += QStringLiteral("<p>%1</p>").arg(translated("Все параметры совпадают с заводскими."));
    if (in.unnamedBytes) html += unnamedBytes(in.image, defaults, in.changedOnly);
    return html + QStringLiteral("</body></html>");
}

bool writeReportPdf(const QString& path, const ReportInput& in) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(translated("Отчет о конфигурации"));
        writer.setCreator(translated(WindowCaption));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QTextDocument document;
        // Laid out for the writer itself: the page's whole printable width, fonts in its points.
        document.documentLayout()->setPaintDevice(&writer);
        document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
        document.setDocumentMargin(0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(7.5);
        document.setDefaultFont(font);
        document.setHtml(reportHtml(in));
        document.print(&writer);
    }
    // Reports are printed and handed on: readable as the user's other files are.
    return writeFileAtomically(path, pdf.data(), LinkPolicy::Follow, NewFileAccess::Usual);
}

} // namespace qrx
