// The window as a user sees it: at its default size every text whole, no controls over each other and no page
// that needs scrolling; on a small screen and at a scale of 1.5 every control within reach and the status
// line in view.
#include "support/Clipping.h"
#include "support/Paths.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>

#include <array>
#include <cstdio>
#include <functional>

class Layout : public WindowFixture {
protected:
    // What the page of `node` cuts, on each sheet of its tab widgets.
    QStringList clippedOn(int node) {
        form->selectNode(node);
        // A page's first showing fills lists whose widths lay it out once more.
        QApplication::processEvents();
        QApplication::processEvents();
        QWidget* page = form->PageArea->currentWidget();
        QStringList found = clipping::clippedTexts(page);
        for (QTabWidget* sheets : page->findChildren<QTabWidget*>()) {
            const int shown = sheets->currentIndex();
            for (int i = 0; i < sheets->count(); ++i) {
                if (i == shown) continue;
                sheets->setCurrentIndex(i);
                QApplication::processEvents();
                for (const QString& f : clipping::clippedTexts(page))
                    if (!found.contains(f)) found << sheets->tabText(i) + QStringLiteral(": ") + f;
            }
            sheets->setCurrentIndex(shown);
        }
        return found;
    }
};

TEST_F(Layout, EveryPageShowsEveryTextWhole) {
    // Both working files refused: the root page carries its two notes.
    for (const char* name : {"default.cnt", "QRXConfig.cfg"}) {
        QFile file(path(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not ours");
    }
    TForm1& f = start();
    f.show();
    // The default size: 925 x 554 below the menu.
    ASSERT_EQ(QSize(925, 554 + f.menuBar()->sizeHint().height()), f.size());
    for (int node = 0; node < 41; ++node) {
        const QStringList found = clippedOn(node);
        EXPECT_TRUE(found.isEmpty()) << "node " << node << ":\n"
                                     << found.join(QLatin1Char('\n')).toStdString();
    }
    // The administrative password's explanation takes room of its own.
    f.selectNode(1);
    ctl<QCheckBox>("CheckBoxSysPassword")->click();
    const QStringList found = clippedOn(1);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Layout, TheTreeShowsEveryNodeWhole) {
    TForm1& f = start();
    f.show();
    QApplication::processEvents();
    const QStringList found = clipping::clippedNodes(f.NavigationTree);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// The shipped English texts are often longer than the Russian ones they replace: no page and no tree node
// cuts a text in English that it shows whole in Russian.
TEST_F(Layout, EnglishTextsAreNoMoreClippedThanRussianOnes) {
    auto findings = [this] {
        form->show();
        std::vector<QStringList> perNode;
        for (int node = 0; node < 41; ++node)
            perNode.push_back(clippedOn(node));
        QApplication::processEvents();
        perNode.push_back(clipping::clippedNodes(form->NavigationTree));
        return perNode;
    };
    start();
    const std::vector<QStringList> russian = findings();
    form.reset();
    ASSERT_TRUE(QFile::copy(sourcePath(QStringLiteral("lng/en/lng.txt")), path(QStringLiteral("lng.txt"))));
    start();
    ASSERT_EQ(QStringLiteral("GSM controller configurator QRX417"), form->windowTitle());
    const std::vector<QStringList> english = findings();
    QStringList added;
    for (size_t node = 0; node < english.size(); ++node)
        for (const QString& f : english[node])
            if (!russian[node].contains(f)) added << QStringLiteral("node %1: ").arg(node) + f;
    EXPECT_TRUE(added.isEmpty()) << added.join(QLatin1Char('\n')).toStdString();
}

// On a screen smaller than the window's default size the window fits it, the status line and the command's
// progress stay in view, and every control of every page can be reached: the page may scroll, and nothing
// lies over anything or outside its parent.
void expectReachableOn(TForm1& f, const QRect& area, const std::function<QStringList(int)>& clippedOn) {
    f.placeWindow(area);
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(f.geometry())) << f.width() << "x" << f.height();
    for (QWidget* kept : {static_cast<QWidget*>(f.statusBar()), component<QWidget>(&f, "ProgressBar1")}) {
        const QRect shown(kept->mapTo(&f, QPoint()), kept->size());
        EXPECT_TRUE(kept->isVisible() && f.rect().contains(shown)) << clipping::nameOf(kept).toStdString();
    }
    for (int node = 0; node < 41; ++node) {
        QStringList found = clippedOn(node);
        found.removeIf([](const QString& f) { return f.contains(QLatin1String("needs scrolling")); });
        EXPECT_TRUE(found.isEmpty()) << "node " << node << ":\n"
                                     << found.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(Layout, OnASmallScreenTheStatusLineStaysAndEveryControlCanBeReached) {
    // 1366x768 at 1.5 leaves 910x512 to lay out (the fonts at scale follow in the test below).
    for (const QRect area : {QRect(0, 0, 1024, 600), QRect(0, 0, 910, 512)}) {
        SCOPED_TRACE(area.width());
        expectReachableOn(start(), area, [this](int node) { return clippedOn(node); });
        form.reset();
    }
}

// Run by the test below in a process of its own, where Qt scales by 1.5 a 1366x768 screen.
TEST_F(Layout, DISABLED_ScaledScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::printf("screen %dx%d\n", area.width(), area.height());
    std::fflush(stdout);
    expectReachableOn(start(), area, [this](int node) { return clippedOn(node); });
}

// QT_SCALE_FACTOR=1.5 on a 1366x768 screen leaves 911x512 to lay out.
TEST_F(Layout, AtAScaleOfOneAndAHalfOn1366x768EveryControlCanBeReached) {
    QFile screens(path(QStringLiteral("screens.json")));
    ASSERT_TRUE(screens.open(QIODevice::WriteOnly));
    screens.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.close();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + screens.fileName());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Layout.DISABLED_ScaledScreen"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(300000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_TRUE(output.contains(QLatin1String("screen 911x512"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_EQ(0, child.exitCode()) << output.toStdString();
}

// A larger window gives its room to the status line's long texts (the file name, the last result); the
// port's and the controller's panels keep their widths.
TEST_F(Layout, AWiderWindowWidensTheFileNameAndLastResultPanels) {
    TForm1& f = start();
    f.show();
    const auto widths = [&] {
        QApplication::processEvents();
        std::array<int, 4> w{};
        for (int i = 0; i < 4; ++i)
            w[i] = f.statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i))->width();
        return w;
    };
    const std::array<int, 4> normal = widths();
    f.resize(f.width() + 600, f.height());
    const std::array<int, 4> wide = widths();
    EXPECT_GT(wide[0], normal[0] + 100);
    EXPECT_GT(wide[3], normal[3] + 100);
    EXPECT_EQ(normal[1], wide[1]);
    EXPECT_EQ(normal[2], wide[2]);
}
