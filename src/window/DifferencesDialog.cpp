/*
 * Builds a dialog listing the differences between two configuration images, as computed by
 * qrx::layout::differences. Each named field gets a row with its page, caption and both values.
 * All unnamed bytes share one final row. Every row keeps its tree node in column 0 under NodeRole.
 * nodeOfRow reads that node back and turns NoPage into -1; chooseRow, which a double-click calls,
 * emits pageChosen and accepts the dialog, but only for rows that have a node.
 */
#include "window/DifferencesDialog.h"

#include "layout/Catalogue.h"
#include "window/Widgets.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The item data role, in column 0, that holds the row's tree node.
constexpr int NodeRole = Qt::UserRole;

// Two lowercase hex digits of the masked byte, zero-padded: value 0xAB under mask 0x0F gives "0b".
QString byteValue(std::uint8_t value, std::uint8_t mask) {
    return QStringLiteral("%1").arg(value & mask, 2, 16, QLatin1Char('0'));
}
} // namespace

QString DifferencesDialog::caption() {
    return QStringLiteral("Различия конфигураций");
}

DifferencesDialog::DifferencesDialog(QWidget* parent, const std::uint8_t* tool,
                                     const std::uint8_t* controller)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DifferencesDialog"));
    setWindowTitle(caption());
    // The images are read only here; the dialog works from `d` afterwards.
    const qrx::layout::ImageDifferences d = qrx::layout::differences(tool, controller);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeLabel(this, "LabelDifferences",
                                QStringLiteral("Параметры, которые в контроллере не такие, как в программе. "
                                               "Двойной щелчок по строке открывает ее страницу.")));
    list_ = make<QTreeWidget>(this, "TreeDifferences");
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels({QStringLiteral("Страница"), QStringLiteral("Параметр"),
                            QStringLiteral("В программе"), QStringLiteral("В контроллере")});
    // One row per named field; the tooltip on the caption column shows the field's name.
    for (const qrx::layout::FieldDifference& f : d.fields) {
        auto* row = new QTreeWidgetItem(list_, {f.entry->page(), f.entry->caption(), f.a, f.b});
        row->setData(0, NodeRole, f.entry->node);
        row->setToolTip(1, f.entry->name());
    }
    // All unnamed bytes share one row: their offsets, comma-separated, in the caption column, and
    // their masked values, space-separated, in the same order in the two value columns.
    if (!d.unnamed.empty()) {
        QStringList offsets, a, b;
        for (const qrx::layout::UnnamedDifference& u : d.unnamed) {
            offsets << QString::number(u.offset);
            a << byteValue(u.a, u.mask);
            b << byteValue(u.b, u.mask);
        }
        auto* row = new QTreeWidgetItem(
            list_, {QStringLiteral("без страницы"),
                    QStringLiteral("Байты без имени: ") + offsets.join(QStringLiteral(", ")),
                    a.join(QLatin1Char(' ')), b.join(QLatin1Char(' '))});
        // NoPage makes nodeOfRow give -1, so double-clicking this row does nothing.
        row->setData(0, NodeRole, qrx::NoPage);
    }
    // The last column stretches, so only the first three are fitted to their contents.
    list_->header()->setStretchLastSection(true);
    for (int c = 0; c < 3; ++c)
        list_->resizeColumnToContents(c);
    layout->addWidget(list_, 1);
    // Every row is a top-level item, so the item's top-level index is the row number that
    // chooseRow expects.
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { chooseRow(list_->indexOfTopLevelItem(item)); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("ButtonsDifferences"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(820, 420);
}

int DifferencesDialog::rowCount() const {
    return list_->topLevelItemCount();
}

int DifferencesDialog::nodeOfRow(int row) const {
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    // A row out of range (no item) counts as having no page, like the unnamed-bytes row.
    const int node = item ? item->data(0, NodeRole).toInt() : qrx::NoPage;
    return node == qrx::NoPage ? -1 : node;
}

void DifferencesDialog::chooseRow(int row) {
    const int node = nodeOfRow(row);
    // Rows without a page neither emit the signal nor close the dialog.
    if (node < 0) return;
    Q_EMIT pageChosen(node);
    // The signal goes out before the dialog closes.
    accept();
}
