#include "support/WindowFixture.h"

#include "window/Navigation.h"
#include "window/TPage.h"

#include <QAction>
#include <QComboBox>
#include <QStackedWidget>
#include <QTreeWidgetItem>

class Navigation : public WindowFixture {};

TEST_F(Navigation, EveryNodeBringsItsPanelAndTitleToTheFront) {
    TForm1& f = start();
    for (int n = 0; n < nav::NodeCount; ++n) {
        f.selectNode(n);
        const nav::PagePanel& p = nav::pageOfNode(n);
        EXPECT_EQ(QString::fromLatin1(p.panel), f.PageArea->currentWidget()->objectName()) << n;
        if (*p.titleLabel) {
            EXPECT_EQ(f.nodeText(n), ctl<QLabel>(p.titleLabel)->text()) << n;
        }
    }
}

TEST_F(Navigation, SystemParametersNodeSwitchesTheSixDeviceActions) {
    TForm1& f = start();
    QList<QAction*> six = {f.Program, f.ReadConf, f.CompareConf, f.Reconfigure, f.Reset, f.FactoryConfig};
    f.selectNode(40);
    for (QAction* a : six)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(f.FileOpen1->isEnabled());
    EXPECT_TRUE(f.ComPortConfig->isEnabled());

    f.selectNode(10);
    for (QAction* a : six)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();

    // Leaving node 40 enables them even if a command had them off.
    f.selectNode(40);
    f.DisableCommands();
    f.selectNode(1);
    for (QAction* a : six)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_FALSE(f.FileOpen1->isEnabled()) << "only the six are touched";
}

TEST_F(Navigation, EachInputPageShowsAndStoresItsOwnRecord) {
    TForm1& f = start();
    const int delayTime3 = 360 + 92 * 2 + 54; // input 3, bits 0-5
    f.Store.bytes[delayTime3] = std::uint8_t(0xC0 | 7);
    f.selectNode(16);
    auto* delay = ctl<QComboBox>("ComboBoxDelayTime");
    EXPECT_EQ(7, delay->currentIndex());
    delay->setCurrentIndex(12);
    f.selectNode(17); // input 4 takes the same page
    EXPECT_EQ(0xC0 | 12, f.Store.bytes[delayTime3]) << "the upper bits are kept";
    EXPECT_EQ(0, delay->currentIndex());
}

// Collapsing the branch of the shown page selects the collapsed node, storing the page left, as the tree
// of the controller tool's platform does; a node stays highlighted.
TEST_F(Navigation, CollapsingTheShownNodesBranchSelectsItsParent) {
    TForm1& f = start();
    f.selectNode(5);
    ctl<QComboBox>("ComboBoxGroupNum")->setCurrentIndex(6);
    f.node(1)->setExpanded(false);
    EXPECT_EQ(1, f.selectedNode());
    EXPECT_EQ(QStringLiteral("Panel1"), f.PageArea->currentWidget()->objectName());
    EXPECT_EQ(6, (f.Store.bytes[68 + 36 * 3 + 16] >> 2) & 0x0F) << "connection 4's page was stored";

    f.node(13)->setExpanded(false); // a branch the shown node is not in
    EXPECT_EQ(1, f.selectedNode());
}
