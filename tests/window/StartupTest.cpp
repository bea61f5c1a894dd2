/*
 * Tests the main window as it starts and closes. It covers the title, size, navigation tree,
 * actions, menus, icons and status panels, loading default.cnt and QRXConfig.cfg from the start
 * folder with a silent fall-back to factory values and the default port, and building pages only
 * when they are first shown. Closing writes the settings and the shown page back, is refused while
 * a command runs, and hints never push the status panels aside. Every test runs in the fixture's
 * folder, through its start() and path().
 */
#include "support/FileBytes.h"
#include "support/WindowFixture.h"

#include "files/ConfigFile.h"
#include "files/SettingsFile.h"
#include "layout/ImageLayout.h"
#include "store/DefaultImage.h"
#include "store/Text.h"
#include "window/Navigation.h"
#include "window/pages/ClockPage.h"
#include "window/pages/InputPage.h"
#include "window/pages/ProfilePage.h"
#include "window/pages/RootPage.h"
#include "window/pages/SysParPage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstring>

using namespace qrx;

class Startup : public WindowFixture {};

TEST_F(Startup, ShowsTheDeviceStatusPageWithTheFullTreeAndStatusPanels) {
    TForm1& f = start();
    EXPECT_EQ(QStringLiteral("Конфигуратор GSM контроллера QRX417"), f.windowTitle());
    // The height left after the menu bar's height is taken off has to be 554.
    EXPECT_EQ(QSize(925, 554), QSize(f.width(), f.height() - f.menuBar()->sizeHint().height()));

    int count = 0;
    // Walks every node in the tree, counting them all and checking that each node with children is
    // expanded.
    for (QTreeWidgetItemIterator it(f.NavigationTree); *it; ++it) {
        ++count;
        if ((*it)->childCount()) {
            EXPECT_TRUE((*it)->isExpanded()) << (*it)->text(0).toStdString();
        }
    }
    EXPECT_EQ(41, count);
    EXPECT_EQ(0, f.selectedNode());
    EXPECT_EQ(QStringLiteral("GSM контроллер QRX417"), f.nodeText(0));
    // Node 0 shows the page named Panel10.
    EXPECT_EQ(QStringLiteral("Panel10"), f.PageArea->currentWidget()->objectName());
    EXPECT_EQ(QStringLiteral("GSM контроллер QRX417"), ctl<QLabel>("Label30")->text());

    // Panel 0 holds the configuration file, panel 1 the port, and panels 2 and 3 start empty.
    EXPECT_EQ(QStringLiteral("default.cnt"), f.statusText(0));
    EXPECT_EQ(QStringLiteral("NC"), f.statusText(1)) << "no serial port on a test machine";
    EXPECT_TRUE(f.statusText(2).isEmpty());
    EXPECT_TRUE(f.statusText(3).isEmpty());
}

TEST_F(Startup, TreeIsBuiltFromItsSixHundredNineByteText) {
    start();
    // As CP1251 the text is 608 bytes, plus the closing zero byte this check adds.
    EXPECT_EQ(609, toCp1251(nav::builtInTreeText()).size() + 1)
        << "41 lines with CR LF and a closing zero byte";
    const char* expected[] = {"Общие параметры соединений",
                              "Соединение 1",
                              "Соединение 8",
                              "Часы, планировщик задач",
                              "Питание, температура, индикация, контроль вскрытия",
                              "Вход [Arm In]",
                              "Входы",
                              "Вход 1",
                              "Вход 8",
                              "Выходы",
                              "Реле 1",
                              "Реле 2",
                              "Выход 1",
                              "Выход 5",
                              "Сценарии управления",
                              "Профили",
                              "Профиль 1",
                              "Профиль 8",
                              "Системные параметры"};
    // The tree indexes of the expected texts, in the same order.
    const int nodes[] = {1, 2, 9, 10, 11, 12, 13, 14, 21, 22, 23, 24, 25, 29, 30, 31, 32, 39, 40};
    for (size_t i = 0; i < std::size(nodes); ++i)
        EXPECT_EQ(QString::fromUtf8(expected[i]), form->nodeText(nodes[i])) << nodes[i];
    // "Вход 1" (node 14) to "Вход 8" (node 21) hang under "Входы" (node 13), which is a child of
    // the root.
    EXPECT_EQ(form->node(0), form->node(13)->parent());
    EXPECT_EQ(form->node(13), form->node(21)->parent());
    EXPECT_EQ(form->node(22), form->node(30)->parent());
}

TEST_F(Startup, ActionsCarryTheirCaptionsHintsAndShortcuts) {
    TForm1& f = start();
    struct Row {
        QAction* action;
        const char* caption;
        const char* hint;
        QKeySequence key;
    };
    const Row rows[] = {
        {f.FileNew1, "Установить стандартную конфигурацию", "Установить стандартную конфигурацию", {}},
        {f.FileOpen1, "Открыть файл конфигурации...", "Открыть файл конфигурации",
         QKeySequence(Qt::CTRL | Qt::Key_O)},
        {f.FileSave1, "Сохранить текущую конфигурацию в файл...", "Сохранить текущую конфигурацию в файл",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {f.FileReport1, "Отчет о конфигурации...", "Записать отчет о текущей конфигурации в файл PDF", {}},
        {f.EditUndo1, "Отменить", "Вернуть конфигурацию, какой она была до последней замены",
         QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {f.EditRedo1, "Повторить", "Снова заменить конфигурацию, как до отмены",
         QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {f.ComPortConfig, "COM порт...", "Настройка COM порта", {}},
        {f.Program, "Программировать", "Загрузить конфигурацию в контроллер и перезапустить", Qt::Key_F5},
        {f.ReadConf, "Считать", "Считать конфигурацию контроллера", Qt::Key_F6},
        {f.CompareConf, "Сравнить", "Сравнить текущую конфигурацию с конфигурацией контроллера", Qt::Key_F7},
        {f.Reconfigure, "Реконфигурировать", "Загрузить конфигурацию в контроллер, без перезапуска",
         Qt::Key_F8},
        {f.Reset, "Перезапустить", "Перезапустить контроллер", Qt::Key_F9},
        {f.ReadIMEICode, "Считать IMEI контроллера в буфер обмена", nullptr, Qt::Key_F10},
        {f.FactoryConfig, "Восстановить заводскую конфигурацию", nullptr, {}},
        {f.About, "О программе...", nullptr, {}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(QString::fromUtf8(r.caption), r.action->text());
        if (r.hint) {
            EXPECT_EQ(QString::fromUtf8(r.hint), r.action->toolTip()) << r.caption;
        }
        // Rows without a key give an empty QKeySequence, so those actions must have no shortcut.
        EXPECT_EQ(r.key, r.action->shortcut()) << r.caption;
    }

    // Menus, in order, with their entries' texts
    QStringList menus;
    for (QAction* m : f.menuBar()->actions())
        menus << m->text();
    EXPECT_EQ((QStringList{"&Файл", "&Правка", "&Настройка", "&Контроллер", "&Язык / Language", "?"}), menus);
    QStringList edit;
    for (QAction* a : f.menuBar()->actions()[1]->menu()->actions())
        edit << a->text() + QLatin1Char(' ') + a->shortcut().toString() + (a->isEnabled() ? "" : " (off)");
    EXPECT_EQ((QStringList{"Отменить Ctrl+Z (off)", "Повторить Ctrl+Y (off)"}), edit)
        << "nothing to step to yet";
    QStringList device;
    for (QAction* a : f.menuBar()->actions()[3]->menu()->actions())
        device << a->text();
    // Empty strings are the menu's separators.
    EXPECT_EQ((QStringList{"Программировать", "Считать конфигурацию", "Сравнить конфигурацию", "",
                           "Считать IMEI контроллера в буфер обмена", "", "Реконфигурировать",
                           "Перезапустить (Системный сброс)", "Восстановить заводскую конфигурацию"}),
              device);
    QStringList file;
    for (QAction* a : f.menuBar()->actions()[0]->menu()->actions())
        if (a->isVisible()) file << a->text(); // no recent files yet
    EXPECT_EQ(
        (QStringList{"Установить стандартную конфигурацию", "Открыть файл конфигурации...",
                     "Открыть резервную копию...", "Сохранить", "Сохранить текущую конфигурацию в файл...",
                     "Отчет о конфигурации...", "", "Закрыть"}),
        file);
    EXPECT_EQ(150, ctl<QToolButton>("SpeedButton6")->width());
    EXPECT_EQ(148, ctl<QToolButton>("SpeedButton9")->width());
}

// The icons are looked up only when first drawn; drawn, they are the style's own, in every size and state.
TEST_F(Startup, ActionIconsAreTheStylesStandardOnes) {
    TForm1& f = start();
    const std::pair<QAction*, QStyle::StandardPixmap> icons[] = {
        {f.FileNew1, QStyle::SP_FileIcon},
        {f.FileOpen1, QStyle::SP_DialogOpenButton},
        {f.FileSave1, QStyle::SP_DialogSaveButton},
        {f.EditUndo1, QStyle::SP_ArrowBack},
        {f.Program, QStyle::SP_ArrowUp},
        {f.Reset, QStyle::SP_MediaSkipBackward},
    };
    for (const auto& [action, which] : icons) {
        // Each action must match the style's own icon at 16 and 32 pixels, in both the normal and
        // the disabled mode.
        const QIcon standard = f.style()->standardIcon(which);
        ASSERT_FALSE(action->icon().isNull()) << action->text().toStdString();
        for (int size : {16, 32})
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                EXPECT_EQ(standard.pixmap(size, mode).toImage(), action->icon().pixmap(size, mode).toImage())
                    << action->text().toStdString() << " at " << size;
    }
    // An action given no picture keeps a null icon.
    EXPECT_TRUE(f.FileSaveCurrent1->icon().isNull()) << "no picture where none was given";
}

TEST_F(Startup, ReadsTheWorkingConfigurationAndPortFromTheStartFolder) {
    auto store = std::make_unique<ConfigurationStore>();
    store->ResetStore();
    // A marker byte; finding it in the window's store shows that default.cnt was loaded.
    store->bytes[2000] = 0x5C;
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*store, path(QStringLiteral("default.cnt"))));
    ASSERT_EQ(SaveResult::Saved,
              SaveSettings(path(QStringLiteral("QRXConfig.cfg")), QStringLiteral("ttyS7")));

    TForm1& f = start();
    EXPECT_EQ(0x5C, f.Store.bytes[2000]);
    EXPECT_EQ(QStringLiteral("ttyS7"), f.PortName);
    EXPECT_EQ(QStringLiteral("NC"), f.statusText(1)) << "the named port does not exist here";
    // Loading default.cnt still leaves the selection on node 0.
    EXPECT_EQ(0, f.selectedNode()) << "node 0 even when default.cnt was loaded";
}

// The window comes up with only the page it shows built; the others are built when first shown, from the
// store. A page never shown stores nothing: a name field whose last byte is not NUL (which the input page
// ends at its 16th character once it shows it) goes back into default.cnt as it was read, and the input page
// shows the name when its node is entered.
TEST_F(Startup, PagesAreBuiltWhenFirstShownAndOnesNeverShownKeepTheirBytes) {
    auto store = std::make_unique<ConfigurationStore>();
    store->ResetStore();
    const qrx::FieldGroup& inputs = qrx::layout::inputs();
    const qrx::Field& name = inputs.at("SensName");
    // Record index 4 is the fifth input, whose page is node 18 (node 14 plus 4).
    std::uint8_t* input5 = store->data() + inputs.recordBase(4);
    // Seventeen bytes with no NUL, one more than the input page keeps.
    std::memcpy(input5 + name.offset, "SEVENTEEN-LETTERS", 17);
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*store, path(QStringLiteral("default.cnt"))));
    const QByteArray written = readAll(path(QStringLiteral("default.cnt")));

    TForm1& f = start();
    EXPECT_NE(nullptr, f.builtPage<RootPage>());
    for (bool built : {f.builtPage<InputPage>() != nullptr, f.builtPage<ClockPage>() != nullptr,
                       f.builtPage<ProfilePage>() != nullptr, f.builtPage<SysParPage>() != nullptr})
        EXPECT_FALSE(built);
    // Node 1 shows a page other than the input page, so the input page stays unbuilt while saving
    // and closing.
    f.selectNode(1);
    saveAnswer = path(QStringLiteral("saved.cnt"));
    f.FileSave1Execute();
    ASSERT_TRUE(f.close());
    EXPECT_EQ(written, readAll(path(QStringLiteral("saved.cnt"))));
    EXPECT_EQ(written, readAll(path(QStringLiteral("default.cnt"))));
    EXPECT_EQ(nullptr, f.builtPage<InputPage>());
    form.reset();

    // Showing node 18 builds the input page, which shows only the first 16 characters.
    start().selectNode(18);
    EXPECT_EQ(QStringLiteral("SEVENTEEN-LETTER"), ctl<QComboBox>("ComboBoxSensName")->currentText());
    form->selectNode(0);
    // Leaving the page stores it, and byte 16 of the name becomes the NUL the page ends it with.
    EXPECT_EQ(0, form->Store.data()[inputs.recordBase(4) + name.offset + 16]) << "the shown page was stored";
}

TEST_F(Startup, FallsBackToFactoryDefaultsAndTheDefaultPortSilently) {
    struct Case {
        const char* name;
        QByteArray config;
        QByteArray settings;
    };
    auto good = std::make_unique<ConfigurationStore>();
    good->ResetStore();
    good->bytes[2000] = 0x5C;
    QByteArray badCheck = configFileBytes(good->image());
    // Adding one to the last byte breaks the check byte and leaves the rest of the image intact.
    badCheck[ConfigFileSize - 1] = char(badCheck[ConfigFileSize - 1] + 1);
    const Case cases[] = {
        {"wrong check byte", badCheck, QByteArray("[QRXProgCfg]")},
        {"empty files", QByteArray(), QByteArray()},
        {"foreign files", QByteArray("GIF89a....."),
         QByteArray("[QRXProgCfX]ttyS0\0\0\0\x86\x42\xB8\x20", 24)},
        {"truncated image", configFileBytes(good->image()).left(3000), QByteArray("[QRXProgCfg]tty", 15)},
    };
    for (const Case& c : cases) {
        // Writes both files for this case before start() reads them; each QFile closes as it goes
        // out of scope.
        for (auto [name, bytes] :
             {std::pair{"default.cnt", c.config}, std::pair{"QRXConfig.cfg", c.settings}}) {
            QFile file(path(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        TForm1& f = start();
        // Every case has to leave the store equal to DefaultImage over its first 5292 bytes, with
        // no warning shown.
        EXPECT_EQ(0, std::memcmp(f.Store.data(), DefaultImage().data(), 5292)) << c.name;
        EXPECT_EQ(DefaultPortName(), f.PortName) << c.name;
        EXPECT_EQ(QStringLiteral("default.cnt"), f.statusText(0)) << c.name;
        EXPECT_TRUE(warnings.empty()) << c.name;
        // The next case needs a fresh window that reads the files again.
        form.reset();
    }
}

TEST_F(Startup, ClosingWritesSettingsAndTheShownPageIntoDefaultCnt) {
    TForm1& f = start();
    f.PortName = QStringLiteral("ttyACM3");
    // The change goes straight into the store, and closing has to write it into default.cnt.
    f.Store.bytes[3000] = 0x77;
    EXPECT_TRUE(f.close());
    QString port;
    EXPECT_EQ(SettingsResult::Loaded, LoadSettings(path(QStringLiteral("QRXConfig.cfg")), port));
    EXPECT_EQ(QStringLiteral("ttyACM3"), port);
    auto loaded = std::make_unique<ConfigurationStore>();
    ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(*loaded, path(QStringLiteral("default.cnt"))));
    EXPECT_EQ(0x77, loaded->bytes[3000]);
}

TEST_F(Startup, ClosingIsRefusedWhileACommandRuns) {
    TForm1& f = start();
    f.DisableCommands();
    EXPECT_FALSE(f.close());
    // A refused close writes nothing, so default.cnt is still absent.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("default.cnt"))));
    f.EnableCommands();
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("default.cnt"))));
}

TEST_F(Startup, Timer2EnablesTheCommandsOnce) {
    TForm1& f = start();
    EXPECT_TRUE(f.RestartTimer->isActive());
    EXPECT_EQ(500, f.RestartTimer->interval());
    f.DisableCommands();
    // Calling the timeout by hand stops the timer and enables the commands again, even after
    // DisableCommands.
    f.restartTimerElapsed();
    EXPECT_FALSE(f.RestartTimer->isActive());
    EXPECT_TRUE(f.Program->isEnabled());
    EXPECT_TRUE(f.ComPortConfig->isEnabled());
}

// A hint of a tool button or a menu entry shows as a tool tip; the four panels stay.
TEST_F(Startup, HintsLeaveTheStatusPanelsInPlace) {
    TForm1& f = start();
    f.show();
    for (const char* name : {"SpeedButton6", "SpeedButton2"}) {
        // The same hint text is sent to both buttons; the status bar must show no message, and
        // panel 0 must keep its text.
        QStatusTipEvent tip(QStringLiteral("Загрузить конфигурацию в контроллер и перезапустить"));
        QApplication::sendEvent(ctl<QToolButton>(name), &tip);
        EXPECT_TRUE(f.statusBar()->currentMessage().isEmpty()) << name;
        EXPECT_TRUE(ctl<QLabel>("StatusPanel0")->isVisible()) << name;
        EXPECT_EQ(QStringLiteral("default.cnt"), f.statusText(0));
    }
}

TEST_F(Startup, QtsOwnTextsAreRussian) {
    start();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Сохранение конфигурации"),
                    QStringLiteral("Файл уже существует, заменить?"), QMessageBox::Yes | QMessageBox::No);
    // Mnemonic ampersands are removed before the translated button texts are compared.
    EXPECT_EQ(QStringLiteral("Да"), box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')));
    EXPECT_EQ(QStringLiteral("Нет"), box.button(QMessageBox::No)->text().remove(QLatin1Char('&')));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(QStringLiteral("Отмена"),
              buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')));
    QFileDialog files;
    // Only the non-native dialog has the fileNameLabel widget that findChild looks for.
    files.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(QStringLiteral("Имя файла:"),
              files.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text().remove(QLatin1Char('&')));
}

TEST_F(Startup, TheWindowOpensAtItsDefaultSizeAndMayBeResizedAndMaximised) {
    TForm1& f = start();
    const Qt::WindowFlags flags = f.windowFlags();
    // No hints of its own: the window system gives it every box a main window has.
    EXPECT_FALSE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    // The window opens at 925 by 554 plus the menu bar's height.
    EXPECT_EQ(QSize(925, 554 + f.menuBar()->sizeHint().height()), f.size());
    EXPECT_GT(f.maximumWidth(), 4000);
    // The minimum size hint stays below 800 by 480, so the window can be made smaller than its
    // default size.
    EXPECT_LT(f.minimumSizeHint().width(), 800);
    EXPECT_LT(f.minimumSizeHint().height(), 480);
}
