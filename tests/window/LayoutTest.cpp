// The window at its fixed size, as a user sees it: every text whole, no controls over each other, no page
// that needs scrolling but the input pages.
#include "support/Clipping.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QStackedWidget>
#include <QStatusBar>

class Layout : public WindowFixture {
protected:
    QStringList clippedOn(int node) {
        form->selectNode(node);
        // A page's first showing fills lists whose widths lay it out once more.
        QApplication::processEvents();
        QApplication::processEvents();
        return clipping::clippedTexts(form->PageArea->currentWidget());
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
    for (int node = 0; node < 41; ++node) {
        QStringList found = clippedOn(node);
        // An input page (14..21) is taller than the window and scrolls; the rest of it must show whole.
        if (node >= 14 && node <= 21)
            found.removeIf(
                [](const QString& f) { return f.startsWith(QLatin1String("QScrollArea needs scrolling")); });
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
    const QStringList found = clipping::clippedNodes(f.TreeView1);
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
        perNode.push_back(clipping::clippedNodes(form->TreeView1));
        return perNode;
    };
    start();
    const std::vector<QStringList> russian = findings();
    form.reset();
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QRX_SOURCE_DIR "/lng/en/lng.txt"), path(QStringLiteral("lng.txt"))));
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
// progress stay in view, and every control of every page can be reached: the page scrolls, and nothing lies
// over anything or outside its parent. 1366x768 at a scale of 1.5 leaves 910x512 to lay out.
TEST_F(Layout, OnASmallScreenTheStatusLineStaysAndEveryControlCanBeReached) {
    const struct {
        const char* screen;
        QRect area;
    } screens[] = {{"1024x600", QRect(0, 0, 1024, 600)}, {"1366x768 at 1.5", QRect(0, 0, 910, 512)}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        TForm1& f = start();
        f.placeWindow(s.area);
        f.show();
        QApplication::processEvents();
        EXPECT_TRUE(s.area.contains(f.geometry())) << f.width() << "x" << f.height();
        for (QWidget* kept : {static_cast<QWidget*>(f.statusBar()), ctl<QWidget>("ProgressBar1")}) {
            const QRect shown(kept->mapTo(&f, QPoint()), kept->size());
            EXPECT_TRUE(kept->isVisible() && f.rect().contains(shown))
                << clipping::nameOf(kept).toStdString();
        }
        for (int node = 0; node < 41; ++node) {
            QStringList found = clippedOn(node);
            found.removeIf([](const QString& f) { return f.contains(QLatin1String("needs scrolling")); });
            EXPECT_TRUE(found.isEmpty()) << "node " << node << ":\n"
                                         << found.join(QLatin1Char('\n')).toStdString();
        }
        form.reset();
    }
}
