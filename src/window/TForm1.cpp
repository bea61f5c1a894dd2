#include "window/TForm1.h"

#include "files/Backups.h"
#include "files/ConfigFile.h"
#include "files/Diagnostics.h"
#include "files/SettingsFile.h"
#include "layout/ItemLists.h"
#include "link/IdentityTexts.h"
#include "link/Interruption.h"
#include "link/PortSurvey.h"
#include "link/SerialLine.h"
#include "window/EditTracker.h"
#include "window/InputGuards.h"
#include "window/LanguageApply.h"
#include "window/LineLogWindow.h"
#include "window/Navigation.h"
#include "window/PictureBox.h"
#include "window/RecentFiles.h"
#include "window/TAboutBox.h"
#include "window/TFormCOMPortConfig.h"
#include "window/TFormCalibration.h"
#include "window/WindowPlacement.h"
#include "window/WrappingTree.h"
#include "window/pages/ArmInPage.h"
#include "window/pages/ClockPage.h"
#include "window/pages/ConnectionPage.h"
#include "window/pages/GeneralPage.h"
#include "window/pages/InputPage.h"
#include "window/pages/InputsCommonPage.h"
#include "window/pages/OutputPage.h"
#include "window/pages/OutputsPage.h"
#include "window/pages/PowerPage.h"
#include "window/pages/ProfilePage.h"
#include "window/pages/ProfilesNotePage.h"
#include "window/pages/RootPage.h"
#include "window/pages/ScenarioPage.h"
#include "window/pages/SysParPage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>

using namespace qrx;

namespace {
const QString DefaultConfigName = QStringLiteral("default.cnt");
const QString ConfigFilter = QStringLiteral("Файлы конфигурации (*.cnt)");
const QString SaveCaption = QStringLiteral("Сохранение конфигурации");
const QString OpenCaption = QStringLiteral("Открытие файла конфигурации");
// The page area below the menu at the default size, as the pages are laid out for it.
constexpr QSize DefaultPageArea(925, 554);
// What a window system adds around a window before it says so (title bar and borders).
constexpr QMargins AssumedFrame(4, 30, 4, 4);

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
} // namespace

TForm1::TForm1(DialogHooks hooks, QWidget* parent) : QMainWindow(parent), Dialogs(std::move(hooks)) {
    setObjectName(QStringLiteral("Form1"));
    // Built in Russian; the language file, read at start, decides what is translated once every text is in
    // place.
    windowlanguage::use(windowlanguage::Language::Russian);
    lineLogRelay_ = new LineLogRelay(this);
    guardTheWheel(); // before any control is polished
    // The window's font: small and plain, as the pages are laid out for 11-pixel text.
    QFont windowFont = QApplication::font();
    windowFont.setPixelSize(11);
    QApplication::setFont(windowFont);
    createActions();
    createMenu();
    createToolBar();
    createStatusBar();
    createPages();
    edits_ = new EditTracker(this, [this] { showConfigName(); });
    updateHistoryActions();
    BackupFolder = defaultBackupFolder();
    TMPLabel = makeLabel(this, "TMPLabel", QStringLiteral("-"));
    TMPLabel->hide();
    RestartTimer = make<QTimer>(this, "Timer2");
    RestartTimer->setInterval(500);
    RestartTimer->setSingleShot(false);
    connect(RestartTimer, &QTimer::timeout, this, &TForm1::restartTimerElapsed);
    RestartTimer->start();
    connectCommands();

    // The store holds the factory configuration until default.cnt is read.
    Store.ResetStore();
    SupportedVersions = DefaultSupportedVersions();
    ControllerTimeEditing = false;
    ControllerTimeText.clear();
    // The third interface language and the profile-input rows come with their pages (setUpPage).
    Texts = TextLists::defaults();

    // Opens at the size the pages are laid out for, 925 x 554 below the menu, centred; it may be resized and
    // maximised (placeWindow fits it to a smaller screen).
    setAcceptDrops(true);
    QRect frame(QPoint(),
                QSize(DefaultPageArea.width(), DefaultPageArea.height() + menuBar()->sizeHint().height()));
    if (const QScreen* shown = screen()) frame.moveCenter(shown->availableGeometry().center());
    setGeometry(frame);
}

TForm1::~TForm1() {
    StopPolling();
}

void TForm1::createActions() {
    struct Def {
        QAction** action;
        const char* name;
        QString caption, menuText, hint;
        QKeySequence shortcut;
        QStyle::StandardPixmap icon;
    };
    const Def defs[] = {
        {&FileNew1,
         "FileNew1",
         QStringLiteral("Установить стандартную конфигурацию"),
         {},
         QStringLiteral("Установить стандартную конфигурацию"),
         {},
         QStyle::SP_FileIcon},
        {&FileOpen1,
         "FileOpen1",
         QStringLiteral("Открыть файл конфигурации..."),
         {},
         QStringLiteral("Открыть файл конфигурации"),
         QKeySequence(Qt::CTRL | Qt::Key_O),
         QStyle::SP_DialogOpenButton},
        {&FileOpenBackup1,
         "FileOpenBackup1",
         QStringLiteral("Открыть резервную копию..."),
         {},
         QStringLiteral("Открыть резервную копию конфигурации контроллера"),
         {},
         QStyle::SP_CustomBase},
        {&FileSaveCurrent1,
         "FileSaveCurrent1",
         QStringLiteral("Сохранить"),
         {},
         QStringLiteral("Сохранить конфигурацию в её файл"),
         QKeySequence(Qt::CTRL | Qt::Key_S),
         QStyle::SP_CustomBase},
        {&FileSave1,
         "FileSave1",
         QStringLiteral("Сохранить текущую конфигурацию в файл..."),
         {},
         QStringLiteral("Сохранить текущую конфигурацию в файл"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         QStyle::SP_DialogSaveButton},
        {&FileReport1,
         "FileReport1",
         QStringLiteral("Отчет о конфигурации..."),
         {},
         QStringLiteral("Записать отчет о текущей конфигурации в файл PDF"),
         {},
         QStyle::SP_FileDialogDetailedView},
        {&EditUndo1,
         "EditUndo1",
         QStringLiteral("Отменить"),
         {},
         QStringLiteral("Вернуть конфигурацию, какой она была до последней замены"),
         QKeySequence(Qt::CTRL | Qt::Key_Z),
         QStyle::SP_ArrowBack},
        {&EditRedo1,
         "EditRedo1",
         QStringLiteral("Повторить"),
         {},
         QStringLiteral("Снова заменить конфигурацию, как до отмены"),
         QKeySequence(Qt::CTRL | Qt::Key_Y),
         QStyle::SP_ArrowForward},
        {&ComPortConfig,
         "ComPortConfig",
         QStringLiteral("COM порт..."),
         {},
         QStringLiteral("Настройка COM порта"),
         {},
         QStyle::SP_ComputerIcon},
        {&LineLog1,
         "LineLog1",
         QStringLiteral("Журнал обмена"),
         {},
         QStringLiteral("Кадры, переданные контроллеру и полученные от него"),
         {},
         QStyle::SP_FileDialogDetailedView},
        {&SaveDiagnostics1,
         "SaveDiagnostics1",
         QStringLiteral("Сохранить диагностику..."),
         {},
         QStringLiteral("Архив для службы поддержки: версии, порты, последние кадры обмена, настройки"),
         {},
         QStyle::SP_CustomBase},
        {&Program,
         "Programm",
         QStringLiteral("Программировать"),
         {},
         QStringLiteral("Загрузить конфигурацию в контроллер и перезапустить"),
         QKeySequence(Qt::Key_F5),
         QStyle::SP_ArrowUp},
        {&ReadConf, "ReadConf", QStringLiteral("Считать"), QStringLiteral("Считать конфигурацию"),
         QStringLiteral("Считать конфигурацию контроллера"), QKeySequence(Qt::Key_F6), QStyle::SP_ArrowDown},
        {&CompareConf, "CompareConf", QStringLiteral("Сравнить"), QStringLiteral("Сравнить конфигурацию"),
         QStringLiteral("Сравнить текущую конфигурацию с конфигурацией контроллера"),
         QKeySequence(Qt::Key_F7), QStyle::SP_FileDialogContentsView},
        {&Reconfigure,
         "Reconfigurate",
         QStringLiteral("Реконфигурировать"),
         {},
         QStringLiteral("Загрузить конфигурацию в контроллер, без перезапуска"),
         QKeySequence(Qt::Key_F8),
         QStyle::SP_BrowserReload},
        {&Reset, "Reset", QStringLiteral("Перезапустить"), QStringLiteral("Перезапустить (Системный сброс)"),
         QStringLiteral("Перезапустить контроллер"), QKeySequence(Qt::Key_F9), QStyle::SP_MediaSkipBackward},
        {&ReadIMEICode,
         "ReadIMEICode",
         QStringLiteral("Считать IMEI контроллера в буфер обмена"),
         {},
         {},
         QKeySequence(Qt::Key_F10),
         QStyle::SP_CustomBase},
        {&FactoryConfig,
         "FactoryConfig",
         QStringLiteral("Восстановить заводскую конфигурацию"),
         {},
         {},
         {},
         QStyle::SP_CustomBase},
        {&About, "Abaut", QStringLiteral("О программе..."), {}, {}, {}, QStyle::SP_CustomBase},
    };
    for (const Def& d : defs) {
        auto* a = new QAction(d.caption, this);
        a->setObjectName(QString::fromLatin1(d.name));
        a->setToolTip(d.hint.isEmpty() ? d.caption : d.hint);
        a->setStatusTip(d.hint);
        a->setShortcut(d.shortcut);
        if (d.icon != QStyle::SP_CustomBase) a->setIcon(standardIconOnDemand(d.icon));
        a->setProperty("menuText", d.menuText.isEmpty() ? d.caption : d.menuText);
        *d.action = a;
        addAction(a); // shortcuts work wherever the focus is
    }
    connect(FileNew1, &QAction::triggered, this, &TForm1::FileNew1Execute);
    connect(FileOpen1, &QAction::triggered, this, &TForm1::FileOpen1Execute);
    connect(FileOpenBackup1, &QAction::triggered, this, &TForm1::FileOpenBackup1Execute);
    connect(FileSave1, &QAction::triggered, this, &TForm1::FileSave1Execute);
    connect(FileSaveCurrent1, &QAction::triggered, this, &TForm1::FileSaveCurrent1Execute);
    connect(FileReport1, &QAction::triggered, this, &TForm1::FileReport1Execute);
    connect(EditUndo1, &QAction::triggered, this, &TForm1::EditUndo1Execute);
    connect(EditRedo1, &QAction::triggered, this, &TForm1::EditRedo1Execute);
    connect(ComPortConfig, &QAction::triggered, this, &TForm1::ComPortConfigExecute);
    connect(LineLog1, &QAction::triggered, this, &TForm1::LineLog1Execute);
    connect(SaveDiagnostics1, &QAction::triggered, this, &TForm1::SaveDiagnostics1Execute);
    connect(About, &QAction::triggered, this, &TForm1::AboutExecute);
}

void TForm1::createMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Menu entries show the action's menu text, which for some actions is longer than the button caption.
    auto item = [this](QMenu* menu, QAction* action, const char* name) {
        auto* entry = menu->addAction(action->property("menuText").toString());
        entry->setObjectName(QString::fromLatin1(name));
        entry->setShortcut(action->shortcut());
        entry->setShortcutContext(Qt::WidgetShortcut); // the action itself owns the shortcut
        entry->setIcon(action->icon());
        entry->setStatusTip(action->statusTip());
        connect(entry, &QAction::triggered, action, &QAction::trigger);
        connect(action, &QAction::enabledChanged, entry, &QAction::setEnabled);
    };
    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("N1"));
    item(file, FileNew1, "N2");
    item(file, FileOpen1, "N3");
    item(file, FileOpenBackup1, "NOpenBackup");
    item(file, FileSaveCurrent1, "NSave");
    item(file, FileSave1, "N13");
    item(file, FileReport1, "NReport");
    // The recent files, filled by showRecentFiles.
    recentSeparator_ = file->addSeparator();
    for (int i = 0; i < RecentFiles::Limit; ++i) {
        QAction* entry = file->addAction(QString());
        entry->setObjectName(QStringLiteral("NRecent%1").arg(i + 1));
        entry->setVisible(false);
        connect(entry, &QAction::triggered, this, [this, entry] {
            const QString path = entry->data().toString();
            if (!openConfigFile(path) && !QFileInfo::exists(path)) {
                recent_->remove(path);
                showRecentFiles();
            }
        });
        // Off while a command runs, as "Открыть" is.
        connect(FileOpen1, &QAction::enabledChanged, entry, &QAction::setEnabled);
        recentEntries_.push_back(entry);
    }
    recentSeparator_->setVisible(false);
    file->addSeparator();
    auto* close = file->addAction(QStringLiteral("Закрыть"));
    close->setObjectName(QStringLiteral("N7"));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(close, &QAction::triggered, this, &TForm1::exitClicked);

    QMenu* edit = bar->addMenu(QStringLiteral("&Правка"));
    edit->setObjectName(QStringLiteral("NEdit"));
    item(edit, EditUndo1, "NUndo");
    item(edit, EditRedo1, "NRedo");

    QMenu* setup = bar->addMenu(QStringLiteral("&Настройка"));
    setup->setObjectName(QStringLiteral("N8"));
    item(setup, ComPortConfig, "COMPortSetup");
    item(setup, LineLog1, "NLineLog");

    QMenu* device = bar->addMenu(QStringLiteral("&Контроллер"));
    device->setObjectName(QStringLiteral("N9"));
    item(device, Program, "N10");
    item(device, ReadConf, "N11");
    item(device, CompareConf, "N12");
    device->addSeparator();
    item(device, ReadIMEICode, "ReadIMEICode1");
    device->addSeparator();
    item(device, Reconfigure, "Reconfigurate1");
    item(device, Reset, "Reset1");
    item(device, FactoryConfig, "N5");

    createLanguageMenu(bar);

    QMenu* help = bar->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("N14"));
    item(help, SaveDiagnostics1, "NDiagnostics");
    item(help, About, "N15");
}

void TForm1::createToolBar() {
    auto* bar = make<QToolBar>(this, "ToolBar1");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setFixedHeight(33);
    bar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, bar);
    auto button = [bar](QAction* action, const char* name, int width) {
        auto* b = make<QToolButton>(bar, name);
        b->setDefaultAction(action);
        b->setAutoRaise(true);
        if (width > 0) {
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setFixedWidth(width);
        }
        bar->addWidget(b);
    };
    button(FileNew1, "SpeedButton7", 0);
    button(FileOpen1, "SpeedButton2", 0);
    button(FileSave1, "SpeedButton3", 0);
    bar->addSeparator();
    button(Program, "SpeedButton6", 150);
    button(ReadConf, "SpeedButton8", 148);
    button(CompareConf, "SpeedButton1", 148);
    bar->addSeparator();
    button(Reconfigure, "SpeedButton4", 148);
    button(Reset, "SpeedButton9", 148);
}

void TForm1::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    const int widths[4] = {500, 60, 100, 250};
    const Qt::Alignment align[4] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft};
    for (int i = 0; i < 4; ++i) {
        QLabel* panel = plainLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // As wide as laid out at the default size; narrower (down to a third) on a narrow screen. In a larger
        // window the file name and the last result, which may be long, take the room; the port and the
        // controller's name keep their widths.
        const int width = widths[i] - (i == 3 ? 16 : 0);
        panel->setMinimumWidth(width / 3);
        if (i == 1 || i == 2) panel->setMaximumWidth(width);
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        panel->setAlignment(align[i] | Qt::AlignVCenter);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panel, width);
        statusPanels_[i] = panel;
    }
    statusPanels_[1]->setText(QStringLiteral("NC"));
    // Longer than any panel: it wraps over the width of the bar, and its command can be copied.
    portAdvice_ = makeWrappedLabel(bar, "StatusPortAdvice", QString());
    portAdvice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    portAdvice_->hide();
    bar->addWidget(portAdvice_, 1);
}

void TForm1::createPages() {
    auto* splitter = make<QSplitter>(this, "Splitter1", Qt::Horizontal);
    splitter->setHandleWidth(3);
    splitter->setChildrenCollapsible(false);
    NavigationTree = make<QTreeWidget>(splitter, "TreeView1");
    NavigationTree->setHeaderHidden(true);
    NavigationTree->setFixedWidth(209);
    NavigationTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NavigationTree->setSelectionMode(QAbstractItemView::SingleSelection);
    NavigationTree->setIndentation(14);
    // Long node texts wrap within the tree rather than being cut or scrolled sideways.
    wrapItemTexts(NavigationTree);
    // On a screen smaller than a page needs, the page scrolls (TPage); the status line stays in view.
    PageArea = make<QStackedWidget>(splitter, "PageArea");
    splitter->addWidget(NavigationTree);
    splitter->addWidget(PageArea);
    // The splitter between tree and pages cannot be moved.
    splitter->handle(1)->setEnabled(false);
    setCentralWidget(splitter);
    connect(NavigationTree, &QTreeWidget::currentItemChanged, this, &TForm1::nodeChanged);
    // Collapsing the branch of the shown node selects the collapsed node, so that a node stays highlighted.
    connect(NavigationTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* collapsed) {
        for (QTreeWidgetItem* p = NavigationTree->currentItem(); p; p = p->parent())
            if (p->parent() == collapsed) NavigationTree->setCurrentItem(collapsed);
    });

    using K = nav::PageKind;
    pageSlots_ = {pageSlot<RootPage>(K::Root),
                  pageSlot<GeneralPage>(K::General),
                  pageSlot<ConnectionPage>(K::Connection),
                  pageSlot<ClockPage>(K::Clock),
                  pageSlot<PowerPage>(K::Power),
                  pageSlot<ArmInPage>(K::ArmIn),
                  pageSlot<InputsCommonPage>(K::InputsCommon),
                  pageSlot<InputPage>(K::Input),
                  pageSlot<OutputsPage>(K::Outputs),
                  pageSlot<OutputPage>(K::Output),
                  pageSlot<ScenarioPage>(K::Scenarios),
                  pageSlot<ProfilesNotePage>(K::ProfilesNote),
                  pageSlot<ProfilePage>(K::Profile),
                  pageSlot<SysParPage>(K::SysPar)};
    // The root page is shown first and carries the commands' status line.
    page<RootPage>();
}

TForm1::PageSlot& TForm1::slotOf(std::type_index type) const {
    for (PageSlot& s : pageSlots_)
        if (s.type == type) return s;
    qFatal("page missing");
}

TPage* TForm1::buildPage(PageSlot& slot) {
    if (slot.page) return slot.page;
    slot.page = slot.make(*this);
    slot.page->setParent(this);
    Q_ASSERT(slot.page->kind == slot.kind);
    PageArea->addWidget(slot.page->panel());
    setUpPage(slot.page);
    return slot.page;
}

void TForm1::buildAllPages() {
    for (PageSlot& s : pageSlots_)
        buildPage(s);
}

void TForm1::setUpPage(TPage* p) {
    if (auto* connection = dynamic_cast<ConnectionPage*>(p)) // the third interface language
        connection->languageList()->addItem(QStringLiteral("Tavrix"));
    if (auto* profile = dynamic_cast<ProfilePage*>(p)) profile->BuildProfileRows();
    if (auto* input = dynamic_cast<InputPage*>(p))
        input->AskCalibrationValue = [this] { return TFormCalibration::ask(this); };
    if (auto* root = dynamic_cast<RootPage*>(p))
        root->OpenUrl = [this](const QUrl& url) {
            if (Dialogs.openUrl) Dialogs.openUrl(url);
        };
    connectPageCommands(p);
    if (!started_) return;
    p->fillLists();
    if (languageLines_) {
        lng::applyLanguage(*this, *languageLines_, p->panel());
        lng::markFileTexts(*this, p->panel());
    }
    startPageFiles(p);
    // In English before its first load: the lists' items must not change after the page's values were taken
    // as loaded (the translation would read as the user's edit).
    windowlanguage::translateWidgets(p->panel());
}

void TForm1::startPageFiles(TPage* p) {
    // Optional picture files in the start folder; one the platform cannot draw leaves the drawing.
    if (auto* outputs = dynamic_cast<OutputsPage*>(p))
        outputs->loadPictureFile(StartDirectory + QStringLiteral("QRX417-H-Outputs.wmf"));
    if (auto* inputs = dynamic_cast<InputsCommonPage*>(p))
        inputs->ImageQRX417InsBase->loadPictureFile(StartDirectory + QStringLiteral("QRX417-H-Inputs.wmf"));
    if (auto* root = dynamic_cast<RootPage*>(p)) root->FillTestLists();
}

void TForm1::AboutExecute() {
    TAboutBox box(this, windowTitle(), SupportedVersions);
    box.setWindowTitle(Texts.AboutCaption);
    box.VersionCaption = Texts.VersionsCaption;
    box.openUrl = [this](const QUrl& url) {
        if (Dialogs.openUrl) Dialogs.openUrl(url);
    };
    box.exec();
}

TForm1::PageSlot& TForm1::slotOfNode(int node) const {
    const qrx::layout::TreeNode* n = qrx::layout::treeNode(node);
    for (PageSlot& s : pageSlots_)
        if (n && s.kind == n->page) return s;
    qFatal("no page for node %d", node);
}

TPage* TForm1::pageOf(int node) const {
    return slotOfNode(node).page;
}

void TForm1::buildTree() {
    NavigationTree->clear();
    nodes_.clear();
    std::vector<QTreeWidgetItem*> parents;
    const QStringList lines = nav::builtInTreeText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        int depth = 0;
        while (depth < line.size() && line[depth] == QLatin1Char('\t'))
            ++depth;
        parents.resize(depth);
        auto* item =
            parents.empty() ? new QTreeWidgetItem(NavigationTree) : new QTreeWidgetItem(parents.back());
        item->setText(0, line.mid(depth));
        item->setToolTip(0, line.mid(depth));
        parents.push_back(item);
        nodes_.push_back(item);
    }
}

void TForm1::FormCreate() {
    // The start folder holds the settings file; the open dialog starts there.
    StartDirectory = QDir::currentPath();
    if (!StartDirectory.isEmpty()) StartDirectory += QLatin1Char('/');
    setWindowTitle(QString::fromUtf8(WindowCaption));
    buildTree();
    nodes_[0]->setText(0, QStringLiteral("GSM контроллер ") + QString::fromUtf8(SupportedDeviceName));
    NavigationTree->expandAll();
    selectNode(0);
    // The lists and tables of the pages built so far, before the language file may replace their items; the
    // others get theirs when they are built.
    for (const PageSlot& s : pageSlots_)
        if (s.page) s.page->fillLists();
    // Qt's own buttons and dialogs speak Russian only while the window does.
    LoadLanguageFile();
    showLanguageChoice();
    for (const PageSlot& s : pageSlots_)
        if (s.page) startPageFiles(s.page);
    started_ = true;
    QStringList notes;
    PortName = DefaultPortName();
    const SettingsResult settings = LoadSettings(settingsPath(), PortName);
    page<RootPage>()->backupBeforeProgrammingBox()->setChecked(loadBackupOption(settingsPath()));
    if (settings != SettingsResult::Loaded) PortName = DefaultPortName();
    if (settings == SettingsResult::Refused) notes << setRefusedAside(settingsPath(), keepSettingsFile_);
    portFromSettings_ = PortName;
    if (!PortOverride.isEmpty()) PortName = PortOverride;
    // A rejected or missing working configuration never leaves partial data in the image.
    const ConfigFileResult config = LoadConfigFile(Store, DefaultConfigName);
    if (config != ConfigFileResult::Loaded) Store.LoadDefaultImage();
    if (config == ConfigFileResult::UnknownFormat || config == ConfigFileResult::VersionMismatch)
        notes << setRefusedAside(DefaultConfigName, keepDefaultCnt_);
    // No box at start: what happened to a refused file is said on the root page and in panel 0's hint.
    setStatusText(0, DefaultConfigName);
    edits_->setEdited(false);
    page<RootPage>()->showStartNotes(notes);
    statusPanels_[0]->setToolTip(notes.join(QLatin1Char('\n')));
    showPortState(probeLine(PortName));
    recent_ = std::make_unique<RecentFiles>(recentFilesPath());
    showRecentFiles();
    // In English, what the language file has no line for, now that every text is in place.
    windowlanguage::translateWidgets(this);
}

void TForm1::retranslateShown() {
    if (!windowlanguage::english()) return;
    windowlanguage::translateWidgets(PageArea->currentWidget());
    windowlanguage::translateWidgets(statusBar());
}

QString TForm1::setRefusedAside(const QString& path, bool& keep) {
    const QString name = QFileInfo(path).fileName();
    const FileOutcome<QString> aside = setRejectedAside(path);
    keep = !aside.ok();
    if (keep)
        return QStringLiteral("Файл %1 не прошёл проверку и не может быть переименован; программа его не "
                              "перезапишет.")
            .arg(name);
    return QStringLiteral("Файл %1 не прошёл проверку и сохранён как %2.")
        .arg(name, QFileInfo(aside.value).fileName());
}

bool TForm1::mayWrite(const QString& path, bool& keep) {
    // A refused file that could not be renamed at start is tried once more; it is never written over.
    const QFileInfo info(path);
    if (keep && (info.exists() || info.isSymLink()) && !setRejectedAside(path).ok()) return false;
    keep = false;
    return true;
}

void TForm1::setPortName(const QString& name) {
    PortName = name;
    PortOverride.clear(); // the user's choice is kept from now on
}

qrx::LinkContext TForm1::link() {
    return {PortName, Texts.OperationMessages, SupportedVersions};
}

void TForm1::IdentityDisplay(const qrx::IdentityRecord& r) {
    page<RootPage>()->showIdentity(r);
    const bool none = r.encode() == qrx::NoDeviceIdentity().encode();
    ConnectedIdentity = none ? std::nullopt : std::optional<qrx::IdentityRecord>(r);
    setStatusText(2, qrx::identityTexts(r).versionId());
    // Panel 1 names the port while a controller answers on it, whoever asked; an opening alone says
    // nothing, as a silent controller's port opens too.
    showPortState(!none);
}

void TForm1::ComPort1AfterOpen() {
    showPortState(true);
}

void TForm1::showPortState(bool open) {
    // Device paths show as the system names their ports ("pts/3" for /dev/pts/3), which fits the panel.
    QString shown = PortName;
    if (shown.startsWith(QLatin1String("/dev/"))) shown = shown.mid(5);
    setStatusText(1, open ? shown : QStringLiteral("NC"));
    statusPanels_[1]->setToolTip(open ? plainToolTip(PortName) : QString());
}

void TForm1::showPortAdvice(const QString& advice) {
    for (QLabel* panel : statusPanels_)
        panel->setVisible(advice.isEmpty());
    portAdvice_->setVisible(!advice.isEmpty());
    if (advice.isEmpty()) return;
    // One paragraph: the explanation's line breaks are for a message box.
    portAdvice_->setText(windowlanguage::translated(advice).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    fitPortAdvice();
}

// A wrapped label asks for the height of a narrow column; it gets its lines at the bar's width (less its
// spacing, which spans the window), again whenever the window is resized.
void TForm1::fitPortAdvice() {
    if (!portAdvice_->isVisibleTo(this)) return;
    portAdvice_->setFixedHeight(portAdvice_->heightForWidth(width() - 16));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    fitPortAdvice();
}

void TForm1::ComPortConfigExecute() {
    // The dialog opens the port it is given: polling must not hold it meanwhile, and comes back on the port
    // then chosen.
    const int heldTimer = holdRestartTimer();
    StopPolling();
    {
        TFormCOMPortConfig dialog(*this, this);
        dialog.setWindowTitle(Texts.PortDialogCaption);
        dialog.OpenErrorText = Texts.PortBusyMessage;
        if (PortDialogShown)
            PortDialogShown(dialog);
        else
            dialog.exec();
    }
    StartPolling();
    resumeRestartTimer(heldTimer);
}

QString TForm1::settingsPath() const {
    return StartDirectory + QString::fromLatin1(SettingsFileName);
}

QString TForm1::recentFilesPath() const {
    return StartDirectory + QString::fromLatin1(RecentFiles::FileName);
}

QString TForm1::placementPath() const {
    return StartDirectory + QString::fromLatin1(WindowPlacement::FileName);
}

bool TForm1::placeWindow(const QRect& area) {
    const std::optional<WindowPlacement> saved = readWindowPlacement(placementPath());
    // Once shown, the window system has said how wide its frame is.
    const QMargins frame =
        isVisible() && frameGeometry() != geometry()
            ? QMargins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                       frameGeometry().right() - geometry().right(),
                       frameGeometry().bottom() - geometry().bottom())
            : AssumedFrame;
    const QSize defaultSize(DefaultPageArea.width(),
                            DefaultPageArea.height() + menuBar()->sizeHint().height());
    setGeometry(
        fitWindow(saved ? std::optional<QRect>(saved->normal) : std::nullopt, defaultSize, area, frame));
    return saved && saved->maximised;
}

void TForm1::saveWindowPlacement() const {
    writeWindowPlacement(placementPath(), {normalGeometry(), isMaximized()});
}

int TForm1::selectedNode() const {
    QTreeWidgetItem* current = NavigationTree->currentItem();
    for (size_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i] == current) return int(i);
    return -1;
}

void TForm1::selectNode(int index) {
    if (index < 0 || index >= int(nodes_.size())) return;
    if (NavigationTree->currentItem() == nodes_[index]) return;
    // The selection change runs nodeChanged once, whoever selected the node.
    NavigationTree->setCurrentItem(nodes_[index]);
}

QMessageBox::StandardButton TForm1::warning(const QString& caption, const QString& text,
                                            QMessageBox::StandardButtons buttons) {
    return Dialogs.warning(this, windowlanguage::translated(caption), windowlanguage::translated(text),
                           buttons);
}

QString TForm1::nodeText(int index) const {
    return nodes_.at(index)->text(0);
}

QString TForm1::statusText(int panel) const {
    return panel == 0 ? configName_ : statusPanels_.at(panel)->text();
}

void TForm1::setStatusText(int panel, const QString& text) {
    if (panel != 0) {
        statusPanels_.at(panel)->setText(windowlanguage::translated(text));
        return;
    }
    configName_ = text;
    showConfigName();
}

void TForm1::showConfigName() {
    // The mark is kept apart from the name, which the save dialog proposes as the file name.
    statusPanels_[0]->setText(configurationEdited() ? configName_ + QStringLiteral(" *") : configName_);
}

bool TForm1::configurationEdited() const {
    return edits_->edited();
}

void TForm1::StorePage(int node) {
    // A page never built has changed nothing: the store keeps its bytes.
    if (node < 0 || node >= nav::NodeCount || !pageOf(node)) return;
    if (node == edits_->watchedNode()) edits_->check();
    pageOf(node)->store(node);
}

void TForm1::LoadPage(int node) {
    // A page not built yet is loaded when its node is entered.
    if (node < 0 || node >= nav::NodeCount || !pageOf(node)) return;
    pageOf(node)->load(node);
    // The system parameters lie outside the configuration; the root and outputs pages bind nothing.
    if (node == selectedNode() && nav::storesOnLeave(node)) edits_->pageLoaded(node, pageOf(node)->panel());
}

QList<QAction*> TForm1::commandActions() const {
    return {Program,   ReadConf,        CompareConf, FactoryConfig,    Reset,    Reconfigure,
            FileOpen1, FileOpenBackup1, FileSave1,   FileSaveCurrent1, FileNew1, ComPortConfig};
}

// The device actions that stay off while the system parameters (outside the image) are shown.
QList<QAction*> TForm1::deviceActions() const {
    return {Program, ReadConf, CompareConf, Reconfigure, Reset, FactoryConfig};
}

void TForm1::DisableCommands() {
    for (QAction* a : commandActions())
        a->setEnabled(false);
    commandRunning_ = true;
    updateHistoryActions();
}

void TForm1::EnableCommands() {
    for (QAction* a : commandActions())
        a->setEnabled(true);
    commandRunning_ = false;
    updateHistoryActions();
}

void TForm1::updateHistoryActions() {
    EditUndo1->setEnabled(!commandRunning_ && history_.canUndo());
    EditRedo1->setEnabled(!commandRunning_ && history_.canRedo());
}

void TForm1::nodeChanged() {
    // Leaving the system parameters gives the device commands back: they work on the configuration.
    if (nav::storesOnLeave(PreviousNodeIndex)) {
        StorePage(PreviousNodeIndex);
    } else if (nav::editsSystemParameters(PreviousNodeIndex)) {
        for (QAction* a : deviceActions())
            a->setEnabled(true);
        StorePage(PreviousNodeIndex);
    }
    edits_->pageLeft();
    const int n = selectedNode();
    if (n >= 0 && n < nav::NodeCount) {
        TPage* p = buildPage(slotOfNode(n));
        if (p->title()) p->title()->setText(nodeText(n));
        if (nav::editsSystemParameters(n))
            for (QAction* a : deviceActions())
                a->setEnabled(false);
        p->prepare(n);
        if (nav::loadsOnEnter(n)) LoadPage(n);
        PageArea->setCurrentWidget(p->panel());
    }
    PreviousNodeIndex = n;
    // The input page's reading follows the node: another input's value is not shown under this one.
    if (InputPage* input = builtPage<InputPage>()) input->InputReadout();
    retranslateShown();
}

void TForm1::exitClicked() {
    close();
}

void TForm1::FileNew1Execute() {
    ConfigSnapshot before = shownConfiguration();
    Store.LoadDefaultImage();
    keepReplaced(std::move(before));
    LoadPage(selectedNode());
    setStatusText(0, DefaultConfigName);
}

void TForm1::FileOpen1Execute() {
    openConfigFrom(StartDirectory);
}

void TForm1::FileOpenBackup1Execute() {
    // A backup is an ordinary configuration file; the dialog only starts in their folder.
    QDir().mkpath(BackupFolder);
    openConfigFrom(BackupFolder);
}

void TForm1::openConfigFrom(const QString& directory) {
    const QString path = Dialogs.openFile(this, OpenCaption, directory, ConfigFilter);
    if (path.isEmpty()) return;
    openConfigFile(path);
}

bool TForm1::openConfigFile(const QString& path) {
    if (commandRunning_) return false;
    ConfigSnapshot before = shownConfiguration();
    FileProblem problem = FileProblem::None;
    const ConfigFileResult r = LoadConfigFile(Store, path, &problem);
    if (r != ConfigFileResult::Loaded) {
        warning(OpenCaption, configFileMessage(r, problem), QMessageBox::Ok);
        return false;
    }
    keepReplaced(std::move(before));
    LoadPage(selectedNode());
    setStatusText(0, shownPath(path));
    recent_->add(path);
    showRecentFiles();
    return true;
}

QStringList TForm1::recentFiles() const {
    return recent_ ? recent_->paths() : QStringList();
}

void TForm1::showRecentFiles() {
    const QStringList paths = recentFiles();
    for (int i = 0; i < int(recentEntries_.size()); ++i) {
        QAction* entry = recentEntries_[i];
        entry->setVisible(i < paths.size());
        if (i >= paths.size()) continue;
        const QString shown =
            fontMetrics().elidedText(QDir::toNativeSeparators(paths[i]), Qt::ElideMiddle, 400);
        entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        entry->setData(paths[i]);
    }
    recentSeparator_->setVisible(!paths.isEmpty());
}

void TForm1::FileSave1Execute() {
    const QString& title = SaveCaption;
    const QString preset = statusText(0);
    StorePage(selectedNode());
    LoadPage(selectedNode());
    const QString path = Dialogs.saveFile(this, title, preset, ConfigFilter);
    if (path.isEmpty()) return;
    if (QFileInfo::exists(path) && warning(title, QStringLiteral("Файл уже существует, заменить?"),
                                           QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    saveConfigTo(path);
}

void TForm1::FileSaveCurrent1Execute() {
    // The working configuration's own file is the one panel 0 names with its whole path (opened or saved in
    // this run); default.cnt and a controller's image have none yet, and are saved as FileSave1 saves.
    const QString own = statusText(0);
    if (!QFileInfo(own).isAbsolute()) {
        FileSave1Execute();
        return;
    }
    StorePage(selectedNode());
    LoadPage(selectedNode());
    saveConfigTo(own);
}

bool TForm1::saveConfigTo(const QString& path) {
    if (SaveConfigFile(Store, path) != SaveResult::Saved) {
        warning(SaveCaption, QStringLiteral("Невозможно сохранить файл"), QMessageBox::Ok);
        return false;
    }
    setStatusText(0, shownPath(path));
    edits_->setEdited(false);
    recent_->add(path);
    showRecentFiles();
    return true;
}

ConfigSnapshot TForm1::shownConfiguration() {
    const int node = selectedNode();
    ConfigSnapshot s;
    if (nav::storesOnLeave(node)) {
        const auto kept = std::make_unique<ConfigurationStore>(Store);
        StorePage(node); // notes the page's edits too
        std::copy_n(Store.data(), ConfigurationStore::ImageSize, s.image.begin());
        Store = *kept;
    } else {
        std::copy_n(Store.data(), ConfigurationStore::ImageSize, s.image.begin());
    }
    s.name = configName_;
    s.edited = configurationEdited();
    return s;
}

void TForm1::keepReplaced(ConfigSnapshot before) {
    history_.recordReplacement(std::move(before));
    edits_->setEdited(false);
    updateHistoryActions();
}

void TForm1::EditUndo1Execute() {
    stepConfiguration(true);
}

void TForm1::EditRedo1Execute() {
    stepConfiguration(false);
}

void TForm1::stepConfiguration(bool back) {
    if (commandRunning_ || !(back ? history_.canUndo() : history_.canRedo())) return;
    ConfigSnapshot current = shownConfiguration();
    const std::optional<ConfigSnapshot> restored =
        back ? history_.undo(std::move(current)) : history_.redo(std::move(current));
    std::copy(restored->image.begin(), restored->image.end(), Store.data());
    // The page shown shows the restored configuration; the system parameters page keeps what it shows.
    if (nav::storesOnLeave(selectedNode())) LoadPage(selectedNode());
    setStatusText(0, restored->name);
    edits_->setEdited(restored->edited);
    updateHistoryActions();
}

bool TForm1::FormCloseQuery() const {
    return ComPortConfig->isEnabled();
}

bool TForm1::FormClose() {
    saveWindowPlacement();
    // The working files are the tool's own: a symbolic link in their place is replaced, never followed.
    if (mayWrite(settingsPath(), keepSettingsFile_))
        SaveSettings(settingsPath(), PortOverride.isEmpty() ? PortName : portFromSettings_);
    saveBackupOption(settingsPath(), page<RootPage>()->backupBeforeProgrammingBox()->isChecked());
    StorePage(selectedNode());
    if (mayWrite(DefaultConfigName, keepDefaultCnt_) &&
        SaveConfigFile(Store, DefaultConfigName, LinkPolicy::Replace) == SaveResult::Saved)
        return true;
    // A signal asks to end now, often with nobody at the screen (the system shutting down): no question.
    if (closingOnSignal_) return true;
    // Closing now would lose every change since start without a word; the user may stay and save elsewhere.
    return warning(SaveCaption,
                   QStringLiteral("Невозможно сохранить файл %1.\nИзменения конфигурации будут потеряны. "
                                  "Закрыть программу?")
                       .arg(shownPath(DefaultConfigName)),
                   QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TForm1::closeOnSignal() {
    if (closedOnSignal_) return;
    closingOnSignal_ = true;
    qrx::interruptLine();
    if (BusyWindow::active()) {
        // A command runs (its transfer stops at the end of its frame) or polling's last cycle is awaited; a
        // question the command asks meanwhile is answered as its Cancel or No would. The close comes once
        // that is over: BusyWindow drops close requests until then.
        if (auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget())) question->reject();
        QTimer::singleShot(50, this, &TForm1::closeOnSignal);
        return;
    }
    closedOnSignal_ = close();
    if (!closedOnSignal_) {
        closingOnSignal_ = false;
        qrx::StopSignals::forget();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A device command is running while the commands are off; the window then stays open. A close asked by
    // a signal comes when no command runs any more, and the commands may still be off for the controller's
    // restart.
    if ((!closingOnSignal_ && !FormCloseQuery()) || !FormClose()) {
        event->ignore();
        return;
    }
    // A polling cycle that has begun ends before the window goes.
    StopPolling();
    portClaim_.release();
    event->accept();
}

namespace {
// The one configuration file a drag carries, or nothing when it carries anything else.
QString droppedConfigFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(QLatin1String(".cnt"), Qt::CaseInsensitive))
        return {};
    return url.toLocalFile();
}
} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // While a command runs, BusyWindow drops the drag before it gets here.
    if (!commandRunning_ && !droppedConfigFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = droppedConfigFile(event->mimeData());
    if (commandRunning_ || path.isEmpty()) return;
    event->acceptProposedAction();
    // Opened once the drop is over: a refusal's box must not hold the dragging program in its drop.
    QTimer::singleShot(0, this, [this, path] { openConfigFile(path); });
}

bool TForm1::event(QEvent* event) {
    // A menu entry or tool button under the pointer would put its hint into the status bar in place of the
    // four panels; the hints show as tool tips instead.
    if (event->type() == QEvent::StatusTip) return true;
    return QMainWindow::event(event);
}

void TForm1::LineLog1Execute() {
    if (!lineLogWindow_) {
        lineLogWindow_ = new LineLogWindow(
            this, *lineLogRelay_,
            [this] {
                return Dialogs.saveFile(lineLogWindow_, LineLogWindow::caption(),
                                        QStringLiteral("line.jsonl"), QStringLiteral("JSON lines (*.jsonl)"));
            },
            [this](const QString& path) {
                warning(LineLogWindow::caption(), QStringLiteral("Невозможно сохранить файл %1").arg(path));
            });
    }
    lineLogWindow_->show();
    lineLogWindow_->raise();
}

void TForm1::SaveDiagnostics1Execute() {
    const QString title = QStringLiteral("Сохранить диагностику");
    const QString path = Dialogs.saveFile(this, title, QStringLiteral("qrxconf-diagnostics.tar.gz"),
                                          QStringLiteral("Архивы (*.tar.gz)"));
    if (path.isEmpty()) return;
    // What the window knows of the link; the doctor's checks would take the port from polling.
    QString checks = QStringLiteral("Serial ports:\n");
    for (const qrx::PortFacts& p : qrx::surveyPorts())
        checks += QStringLiteral("  %1\t%2\n").arg(p.name, qrx::portFactsText(p));
    checks += QStringLiteral("\nPort: %1\nController: %2\n")
                  .arg(PortName, Connected() ? QStringLiteral("answers") : QStringLiteral("none answers"));
    StorePage(selectedNode()); // what the page on screen shows belongs to the working configuration
    const qrx::DiagnosticInput in{QStringLiteral("qrxconf"), checks, StartDirectory, Store.image()};
    if (!qrx::writeDiagnosticArchive(path, in).ok())
        warning(title, QStringLiteral("Невозможно сохранить файл %1").arg(path));
}
