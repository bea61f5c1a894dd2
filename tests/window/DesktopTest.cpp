// The window as a desktop program: a file given or dropped opens as "Открыть" opens one, the recent files of
// the "Файл" menu, the keyboard, and the window's placement.
#include "support/WindowFixture.h"

#include "files/ConfigFile.h"
#include "window/RecentFiles.h"
#include "window/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStackedWidget>
#include <QUrl>

using namespace qrx;

namespace {
constexpr int Marked = 1500; // a byte of the image that a test file marks
} // namespace

class Desktop : public WindowFixture {
protected:
    QString writeConfig(const QString& name, std::uint8_t marker) {
        auto s = std::make_unique<ConfigurationStore>();
        s->ResetStore();
        s->bytes[Marked] = marker;
        const QString p = path(name);
        EXPECT_EQ(SaveResult::Saved, SaveConfigFile(*s, p));
        return p;
    }
    // Drags `files` over the window and drops them where the drag was taken; whether it was taken.
    bool drop(const QStringList& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        const QPoint at = form->PageArea->mapTo(form.get(), form->PageArea->rect().center());
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &dropped);
        QApplication::processEvents();
        return dropped.isAccepted();
    }
    QStringList recentEntries() const {
        QStringList shown;
        for (QAction* a : form->menuBar()->actions()[0]->menu()->actions())
            if (a->objectName().startsWith(QLatin1String("NRecent")) && a->isVisible())
                shown << a->data().toString();
        return shown;
    }
};

// The routes besides the dialog: each takes a good file as the dialog's would be taken (new undo step,
// unedited, named in panel 0), and a bad one says why and leaves everything as it was.
TEST_F(Desktop, AGivenOrDroppedFileOpensAsOpenDoes) {
    const std::function<bool(TForm1&, const QString&)> routes[] = {
        [](TForm1& f, const QString& p) { return f.openConfigFile(p); },
        [this](TForm1&, const QString& p) { return drop({p}); },
    };
    const QString good = writeConfig(QStringLiteral("site.cnt"), 0x3E);
    QDir().mkdir(path(QStringLiteral("folder.cnt")));
    for (const auto& open : routes) {
        TForm1& f = start();
        const std::uint8_t initial = f.Store.bytes[Marked];
        warnings.clear();
        ASSERT_TRUE(open(f, good));
        EXPECT_TRUE(warnings.empty());
        EXPECT_EQ(0x3E, f.Store.bytes[Marked]);
        EXPECT_EQ(QDir::toNativeSeparators(good), f.statusText(0));
        EXPECT_FALSE(f.configurationEdited());
        EXPECT_TRUE(f.EditUndo1->isEnabled());
        f.EditUndo1->trigger();
        EXPECT_EQ(initial, f.Store.bytes[Marked]);
        EXPECT_EQ(QStringLiteral("default.cnt"), f.statusText(0));

        open(f, path(QStringLiteral("folder.cnt")));
        ASSERT_EQ(1u, warnings.size());
        EXPECT_EQ(QStringLiteral("Открытие файла конфигурации"), warnings[0].caption);
        EXPECT_TRUE(warnings[0].text.startsWith(QStringLiteral("Невозможно открыть файл\n")))
            << warnings[0].text.toStdString();
        EXPECT_EQ(initial, f.Store.bytes[Marked]);
        EXPECT_EQ(QStringLiteral("default.cnt"), f.statusText(0));
        form.reset();
    }
}

TEST_F(Desktop, OnlyOneConfigurationFileIsTakenAndNotDuringACommand) {
    const QString good = writeConfig(QStringLiteral("site.cnt"), 0x3E);
    QFile other(path(QStringLiteral("notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    TForm1& f = start();
    const std::uint8_t initial = f.Store.bytes[Marked];
    EXPECT_FALSE(drop({other.fileName()}));
    EXPECT_FALSE(drop({good, writeConfig(QStringLiteral("two.cnt"), 1)}));
    f.DisableCommands();
    EXPECT_FALSE(drop({good}));
    EXPECT_FALSE(f.openConfigFile(good));
    f.EnableCommands();
    EXPECT_EQ(initial, f.Store.bytes[Marked]);
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(drop({good}));
    EXPECT_EQ(0x3E, f.Store.bytes[Marked]);
}

TEST_F(Desktop, TheFileMenuKeepsTheLastFiveFilesOpenedOrSaved) {
    TForm1& f = start();
    EXPECT_TRUE(recentEntries().isEmpty());
    QStringList opened;
    for (int i = 1; i <= 6; ++i) {
        opened.prepend(writeConfig(QStringLiteral("f%1.cnt").arg(i), std::uint8_t(i)));
        ASSERT_TRUE(f.openConfigFile(opened.front()));
    }
    // Opened again, an older one comes first once; a saved file joins the list too.
    ASSERT_TRUE(f.openConfigFile(opened[3]));
    saveAnswer = path(QStringLiteral("saved.cnt"));
    f.FileSave1Execute();
    const QStringList expected{saveAnswer, opened[3], opened[0], opened[1], opened[2]};
    EXPECT_EQ(expected, f.recentFiles());
    EXPECT_EQ(expected, recentEntries());

    // Kept in a file of their own: the settings file keeps its 24 bytes.
    ASSERT_TRUE(f.close());
    form.reset();
    EXPECT_EQ(24, QFileInfo(path(QStringLiteral("QRXConfig.cfg"))).size());
    start();
    EXPECT_EQ(expected, recentEntries());

    // A file gone since says so when chosen, as the dialog's would, and leaves the list.
    ASSERT_TRUE(QFile::remove(opened[0]));
    QAction* third = form->findChild<QAction*>(QStringLiteral("NRecent3"));
    ASSERT_NE(nullptr, third);
    third->trigger();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Невозможно открыть файл\n") + fileProblemText(FileProblem::Missing),
              warnings[0].text);
    EXPECT_EQ((QStringList{saveAnswer, opened[3], opened[1], opened[2]}), recentEntries());
    EXPECT_EQ(3, form->Store.bytes[Marked]) << "the working configuration stays (f3's, saved)";
}

TEST_F(Desktop, ShortcutsAreDistinctAndTheFunctionKeysStay) {
    TForm1& f = start();
    const struct {
        QAction* action;
        QKeySequence key;
    } expected[] = {
        {f.FileOpen1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {f.FileSaveCurrent1, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {f.FileSave1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {f.findChild<QAction*>(QStringLiteral("N7")), QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {f.Program, QKeySequence(Qt::Key_F5)},
        {f.ReadConf, QKeySequence(Qt::Key_F6)},
        {f.CompareConf, QKeySequence(Qt::Key_F7)},
        {f.Reconfigure, QKeySequence(Qt::Key_F8)},
        {f.Reset, QKeySequence(Qt::Key_F9)},
        {f.ReadIMEICode, QKeySequence(Qt::Key_F10)},
    };
    for (const auto& e : expected) {
        ASSERT_NE(nullptr, e.action);
        EXPECT_EQ(e.key, e.action->shortcut()) << e.action->objectName().toStdString();
    }
    // Menu entries repeat their action's key for show only (widget context); every other key is one action's.
    QMap<QString, QString> owner;
    for (QAction* a : f.findChildren<QAction*>()) {
        if (a->shortcut().isEmpty() || a->shortcutContext() == Qt::WidgetShortcut) continue;
        const QString key = a->shortcut().toString();
        EXPECT_FALSE(owner.contains(key)) << key.toStdString() << ": " << owner[key].toStdString() << " and "
                                          << a->objectName().toStdString();
        owner[key] = a->objectName();
    }
    // Each menu of the bar opens with Alt and a letter of its own.
    QSet<QChar> letters;
    for (QAction* m : f.menuBar()->actions()) {
        const QString text = m->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (text == QStringLiteral("?")) continue;
        ASSERT_GE(amp, 0) << text.toStdString();
        EXPECT_FALSE(letters.contains(text[amp + 1].toLower())) << text.toStdString();
        letters.insert(text[amp + 1].toLower());
    }
}

TEST_F(Desktop, SaveWritesIntoTheConfigurationsOwnFile) {
    TForm1& f = start();
    // default.cnt is no file the user chose: Ctrl+S asks where, as "Сохранить ..." does.
    saveAnswer = path(QStringLiteral("mine.cnt"));
    f.FileSaveCurrent1->trigger();
    EXPECT_EQ(QStringLiteral("default.cnt"), lastSavePreset);
    ASSERT_TRUE(QFile::exists(saveAnswer));
    // From now on it saves there without asking.
    saveAnswer.clear();
    f.Store.bytes[Marked] = 0x5A;
    f.FileSaveCurrent1->trigger();
    EXPECT_TRUE(warnings.empty());
    auto s = std::make_unique<ConfigurationStore>();
    ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(*s, path(QStringLiteral("mine.cnt"))));
    EXPECT_EQ(0x5A, s->bytes[Marked]);
}

TEST_F(Desktop, TheWindowComesBackWhereItWas) {
    const QRect screen(0, 0, 1366, 768);
    TForm1& f = start();
    f.placeWindow(screen);
    EXPECT_EQ(QSize(925, 554 + f.menuBar()->sizeHint().height()), f.size()) << "the default size";
    EXPECT_EQ(screen.center().x(), f.geometry().center().x()) << "centred";
    f.show();
    f.setGeometry(100, 60, 1000, 650);
    QApplication::processEvents();
    ASSERT_TRUE(f.close());
    form.reset();
    EXPECT_EQ(24, QFileInfo(path(QStringLiteral("QRXConfig.cfg"))).size());
    QFile saved(path(QString::fromLatin1(WindowPlacement::FileName)));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("100 60 1000 650 0\n"), saved.readAll());

    start();
    EXPECT_FALSE(form->placeWindow(screen));
    EXPECT_EQ(QRect(100, 60, 1000, 650), form->geometry());
    // On a smaller screen it fits (and is centred) rather than reaching out of it.
    form->placeWindow(QRect(0, 0, 800, 480));
    EXPECT_TRUE(QRect(0, 0, 800, 480).contains(form->geometry())) << form->geometry().width();

    // Maximised is kept as such, with the size to come back to.
    writeWindowPlacement(path(QString::fromLatin1(WindowPlacement::FileName)),
                         {QRect(10, 40, 900, 600), true});
    EXPECT_TRUE(form->placeWindow(screen));
    EXPECT_EQ(QRect(10, 40, 900, 600), form->geometry());
}
