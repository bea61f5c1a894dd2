// The window at its fixed size, as a user sees it: every text whole, no page that needs scrolling.
#include "support/Clipping.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QStackedWidget>

class Layout : public WindowFixture {
protected:
    QStringList clippedOn(int node) {
        form->selectNode(node);
        QApplication::processEvents();
        return clipping::clippedTexts(form->PageArea->currentWidget());
    }
};

TEST_F(Layout, BuiltPagesShowEveryTextWhole) {
    // Both working files refused: the root page carries its two notes.
    for (const char* name : {"default.cnt", "QRXConfig.cfg"}) {
        QFile file(path(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not ours");
    }
    TForm1& f = start();
    f.show();
    for (int node : {0, 1, 2, 5, 9, 10, 11, 40}) {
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
    const QStringList found = clipping::clippedNodes(f.TreeView1);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}
