// The generic binder on its own: one control per field under a plain widget.
#include "window/Binding.h"
#include "layout/ImageLayout.h"
#include "window/Widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

using namespace qrx;

// GroupNum is four bits wide, so it can hold 0 to 15, but the list has only eight items. A value
// without an item must survive a load followed by a store.
TEST(Binding, AListWithoutAnItemForTheValueKeepsTheStoredBits) {
    const Field& groupNum = layout::connections().at("GroupNum"); // bits 2-5 of byte 16, eight items
    QWidget root;
    auto* list = makeComboBox(&root, "ComboBoxGroupNum", {"1", "2", "3", "4", "5", "6", "7", "8"});
    std::uint8_t record[36] = {};
    for (int stored : {12, 15, 3}) {
        // 0xC3 sets bits 0, 1, 6 and 7, the bits outside the field, so a store that touched them
        // would change the byte. For example, stored 12 gives 0xC3 | 0x30 = 0xF3.
        record[16] = std::uint8_t(0xC3 | (stored << 2)); // neighbouring bits set
        loadField(groupNum, record, &root);
        // 12 and 15 have no item, so the list shows no selection (-1). 3 selects the fourth item.
        EXPECT_EQ(stored < 8 ? stored : -1, list->currentIndex()) << stored;
        storeField(groupNum, record, &root);
        EXPECT_EQ(0xC3 | (stored << 2), record[16]) << stored;
    }
    list->setCurrentIndex(5);
    storeField(groupNum, record, &root);
    // Index 5 is stored as 0xC3 | (5 << 2) = 0xD7, and the neighbouring bits are kept.
    EXPECT_EQ(0xC3 | (5 << 2), record[16]);
}

TEST(Binding, NumericEditsClampAsTheControllerExpects) {
    struct Case {
        const char* field;
        const char* text;
        int stored;
    };
    const Case cases[] = {
        {"BalansMinVal", "65536", 65535}, {"BalansMinVal", " 1234 ", 1234}, {"BalansMinVal", "abc", 0},
        {"BalansMinVal", "-1", 65535},    {"ReqPeriodH", "256", 255},       {"ReqPeriodH", "", 0},
        {"ModBusAddress", "0", 1},        {"ModBusAddress", "248", 247},    {"ModBusAddress", "-5", 1},
        {"ModBusAddress", "x", 1},        {"ModBusAddress", "17", 17},
    };
    for (const Case& c : cases) {
        const Field& f = layout::general().at(c.field);
        QWidget root;
        auto* edit = makeEdit(&root, f.control.c_str(), 10);
        // The 0xAA fill means that a store which wrote nothing would read back set bits, not the 0
        // expected for "abc" or "".
        std::vector<std::uint8_t> image(5292, 0xAA);
        edit->setText(QString::fromLatin1(c.text));
        storeField(f, image.data(), &root);
        EXPECT_EQ(std::uint64_t(c.stored), readBits(image.data(), f)) << c.field << " '" << c.text << "'";
        // Only the trimmed text goes back into the edit, not the clamped value. " 1234 " becomes
        // "1234", but "65536" stays in the edit while 65535 is stored.
        EXPECT_EQ(QString::fromLatin1(c.text).trimmed(), edit->text()) << "the trimmed text is written back";
    }
}
