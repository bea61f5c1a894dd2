// The list of settings that differ between the tool's configuration and the controller's.
#include "window/DifferencesDialog.h"
#include "layout/Catalogue.h"
#include "store/DefaultImage.h"
#include "store/Text.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using qrx::layout::CatalogueEntry;

// Returns the first catalogue entry with a non-negative node, one that sits on a page; throws
// logic_error when there is none, so the test fails instead of running without a field.
const CatalogueEntry& firstEntryOnAPage() {
    for (const CatalogueEntry& e : qrx::layout::catalogue())
        if (e.node >= 0) return e;
    throw std::logic_error("no field on a page");
}

TEST(DifferencesList, ListsEachDifferingSettingWithItsPageAndTheUnnamedBytesLast) {
    std::vector<std::uint8_t> tool(qrx::DefaultImage().begin(), qrx::DefaultImage().end());
    std::vector<std::uint8_t> controller = tool;
    const CatalogueEntry& field = firstEntryOnAPage();
    const qrx::layout::CoveredByte bit = qrx::layout::coveredBytes(field).front();
    // mask & -mask keeps only the lowest set bit, so mask 0x3C gives 0x04. Only this field's
    // lowest bit flips, and no other field sharing the byte is touched.
    controller[bit.offset] ^= bit.mask & -bit.mask; // the field's lowest bit
    const qrx::layout::CoveredByte unnamed = qrx::layout::uncoveredBytes().front();
    // Flipping the whole mask of the first byte no field covers adds a difference that has no
    // setting name.
    controller[unnamed.offset] ^= unnamed.mask;

    DifferencesDialog d(nullptr, tool.data(), controller.data());
    // The named setting and the unnamed byte each give one row.
    ASSERT_EQ(d.rowCount(), 2);
    auto* list = d.findChild<QTreeWidget*>(QStringLiteral("TreeDifferences"));
    ASSERT_NE(list, nullptr);
    const QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), field.page());
    EXPECT_EQ(row->text(1), field.caption());
    // Columns 2 and 3 hold the tool's and the controller's value, each formatted by the field
    // itself.
    EXPECT_EQ(row->text(2), field.value(tool.data()));
    EXPECT_EQ(row->text(3), field.value(controller.data()));
    EXPECT_NE(row->text(2), row->text(3));
    // The unnamed row is recognised only by its byte offset appearing in the caption column.
    EXPECT_TRUE(list->topLevelItem(1)->text(1).contains(QString::number(unnamed.offset)));

    // Double-clicking a setting's row selects its page; the unnamed bytes have none.
    std::vector<int> chosen;
    QObject::connect(&d, &DifferencesDialog::pageChosen, [&](int node) { chosen.push_back(node); });
    // Row 1 is the unnamed byte, which has no page, so choosing it must emit nothing.
    d.chooseRow(1);
    EXPECT_TRUE(chosen.empty());
    d.chooseRow(0);
    EXPECT_EQ(chosen, std::vector<int>{field.node});
}

TEST(DifferencesList, ShowsTheAdministrativePasswordOnlyAsSetOrNot) {
    std::vector<std::uint8_t> tool(qrx::DefaultImage().begin(), qrx::DefaultImage().end());
    std::vector<std::uint8_t> controller = tool;
    // Nine bytes at offset 20 get different non-empty texts on each side; neither text may appear
    // in the row, only whether it is set.
    qrx::writeTextField(tool.data() + 20, 9, QStringLiteral("s3cretPw"));
    qrx::writeTextField(controller.data() + 20, 9, QStringLiteral("0therPw1"));
    DifferencesDialog d(nullptr, tool.data(), controller.data());
    ASSERT_EQ(d.rowCount(), 1);
    const QTreeWidgetItem* row =
        d.findChild<QTreeWidget*>(QStringLiteral("TreeDifferences"))->topLevelItem(0);
    EXPECT_EQ(row->text(2), QStringLiteral("задан"));
    EXPECT_EQ(row->text(3), QStringLiteral("задан (отличается)"));
}

TEST(DifferencesList, IsEmptyForEqualImages) {
    const auto& image = qrx::DefaultImage();
    // The same image on both sides must produce no rows.
    DifferencesDialog d(nullptr, image.data(), image.data());
    EXPECT_EQ(d.rowCount(), 0);
}

} // namespace
