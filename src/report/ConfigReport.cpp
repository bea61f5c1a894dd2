#include "report/ConfigReport.h"

#include "files/SafeWrite.h"
#include "layout/Catalogue.h"
#include "link/IdentityTexts.h"
#include "store/DefaultImage.h"
#include "store/Texts.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>

namespace qrx {

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
}

QString cell(const QString& text, bool strong = false) {
    return (strong ? QStringLiteral("<td><b>%1</b></td>") : QStringLiteral("<td>%1</td>")).arg(escaped(text));
}

// A page's table with its heading row; the columns keep the same widths on every page.
QString tableStart(bool changedOnly) {
    QString html = QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                                  "style=\"border-collapse: collapse\"><tr>");
    auto heading = [&](const QString& title, int width) {
        html += QStringLiteral("<td width=\"%1%\"><b>%2</b></td>").arg(width).arg(escaped(title));
    };
    heading(QStringLiteral("Параметр"), changedOnly ? 50 : 60);
    heading(QStringLiteral("Значение"), changedOnly ? 25 : 40);
    if (changedOnly) heading(QStringLiteral("Заводское"), 25);
    return html + QStringLiteral("</tr>");
}

QString headerTable(const ReportInput& in) {
    QString html = QStringLiteral("<table cellpadding=\"2\">");
    auto line = [&](const QString& caption, const QString& value) {
        html +=
            QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>").arg(escaped(caption), escaped(value));
    };
    line(QStringLiteral("Дата отчета:"), in.date.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    line(QStringLiteral("Файл конфигурации:"), in.fileName);
    if (in.identity) {
        html += QStringLiteral("<tr><td colspan=\"2\"><i>Подключенный контроллер</i></td></tr>");
        const IdentityTexts t = identityTexts(*in.identity);
        for (const IdentityRow& r : identityRows())
            line(r.caption, (t.*r.value).trimmed());
    } else {
        line(QStringLiteral("Контроллер:"), QStringLiteral("не подключен"));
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
        html += QStringLiteral("<p>Байты без имени (не изменяются страницами): %1.</p>")
                    .arg(escaped(layout::uncoveredText(layout::uncoveredBytes())));
    if (!changed.isEmpty())
        html += QStringLiteral("<p>Из них отличаются от заводских: %1.</p>")
                    .arg(escaped(changed.join(QStringLiteral(", "))));
    return html;
}

} // namespace

QString reportHtml(const ReportInput& in) {
    const std::uint8_t* defaults = DefaultImage().data();
    QString html = QStringLiteral("<html><body><h2>Отчет о конфигурации контроллера %1</h2>")
                       .arg(QString::fromUtf8(SupportedDeviceName));
    html += headerTable(in);
    html += in.changedOnly ? QStringLiteral("<p>Только параметры, отличающиеся от заводских.</p>")
                           : QStringLiteral("<p>Все параметры; отличающиеся от заводских выделены.</p>");

    QString page;
    bool open = false;
    for (const layout::CatalogueEntry& e : layout::catalogue()) {
        const bool differs = !e.sameIn(in.image, defaults);
        if (in.changedOnly && !differs) continue;
        if (!open || e.page() != page) {
            if (open) html += QStringLiteral("</table>");
            page = e.page();
            html += QStringLiteral("<h3>%1</h3>").arg(escaped(page)) + tableStart(in.changedOnly);
            open = true;
        }
        html +=
            QStringLiteral("<tr>") + cell(e.caption()) + cell(e.value(in.image), differs && !in.changedOnly);
        if (in.changedOnly) html += cell(e.value(defaults));
        html += QStringLiteral("</tr>");
    }
    if (open)
        html += QStringLiteral("</table>");
    else
        html += QStringLiteral("<p>Все параметры совпадают с заводскими.</p>");
    html += unnamedBytes(in.image, defaults, in.changedOnly);
    return html + QStringLiteral("</body></html>");
}

bool writeReportPdf(const QString& path, const ReportInput& in) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setTitle(QStringLiteral("Отчет о конфигурации"));
        writer.setCreator(QString::fromUtf8(WindowCaption));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QTextDocument document;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(8.5);
        document.setDefaultFont(font);
        document.setHtml(reportHtml(in));
        document.print(&writer);
    }
    return writeFileAtomically(path, pdf.data());
}

} // namespace qrx
