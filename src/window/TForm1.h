#pragma once

#include "link/DeviceCheck.h"
#include "link/PortClaim.h"
#include "link/Records.h"
#include "store/ConfigHistory.h"
#include "store/ConfigurationStore.h"
#include "store/Texts.h"
#include "window/DialogHooks.h"
#include "window/PageHost.h"
#include "window/TFormCOMPortConfig.h"
#include "window/TPage.h"
#include "window/WindowLanguage.h"

#include <QMainWindow>
#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class QSlider;
class QStackedWidget;
class QThread;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
namespace qrx {
struct ProgramOptions;
}
class TFormClearConfig;
class TFormCOMPortConfig;
class DifferencesDialog;
class EditTracker;
class RecentFiles;
class TPage;

namespace qrx {
class LiveDisplay;
class PollingThread;
} // namespace qrx

// The configurator's main window: owns the configuration store, the navigation tree, the page panels and the
// command actions for the whole run.
class LineLogRelay;
class LineLogWindow;

class TForm1 : public QMainWindow, public PageHost, public PortDialogHost {
    Q_OBJECT
public:
    explicit TForm1(DialogHooks hooks = DialogHooks::interactive(), QWidget* parent = nullptr);
    ~TForm1() override;

    // The start-up handler: runs once after construction, before the window is shown.
    void FormCreate();
    // Replaces the built-in texts by those of "lng.txt" in the current folder, when it is a valid language
    // file; otherwise, and silently, every text stays as built.
    void LoadLanguageFile();
    bool LanguageFileApplied = false;
    bool LanguageFileIsEnglish = false; // the file applied is the shipped English one
    // "Язык / Language": writes the language file of `language` in the start folder (or takes it away for
    // Russian); the choice applies at the next start, which the window says.
    void chooseLanguage(windowlanguage::Language language);
    // In English, translates the texts the shown page and the status bar got since they were last shown.
    void retranslateShown();

    // Members beyond the components
    qrx::ConfigurationStore Store;
    qrx::PollingThread* MonitorThread = nullptr;
    bool ControllerTimeEditing = false;
    QString ControllerTimeText;
    QString StartDirectory;
    qrx::TextLists Texts;
    QStringList SupportedVersions;
    QString PortName; // the port name of ComPort1; the port itself is opened by each operation
    // A port given on the command line: used for this run instead of the settings file's, which keeps its
    // own name unless the user chooses a port in the dialog.
    QString PortOverride;
    DialogHooks Dialogs;
    // The controller that answered last, for the configuration report; nothing while none is connected.
    std::optional<qrx::IdentityRecord> ConnectedIdentity;
    // Controllers (by their identity) that took an empty password in this run: they have none, and a
    // command presents it to them again without asking.
    QSet<QByteArray> ControllersWithoutPassword;

    // What the pages may ask of the window
    qrx::ConfigurationStore& store() override { return Store; }
    const qrx::TextLists& texts() const override { return Texts; }
    QMessageBox::StandardButton warning(const QString& caption, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok) override;
    void setControllerTimeEditing(bool editing) override { ControllerTimeEditing = editing; }
    void setControllerTimeText(const QString& text) override { ControllerTimeText = text; }

    // Operations other parts of the window use
    void StorePage(int node);
    void LoadPage(int node);
    void DisableCommands();
    void EnableCommands();
    int selectedNode() const;
    void selectNode(int node) override;
    QString nodeText(int node) const override;
    QTreeWidgetItem* node(int index) const { return nodes_.at(index); }
    // Panel 0 is the name of the configuration's file, without the edited mark the panel shows after it.
    QString statusText(int panel) const;
    void setStatusText(int panel, const QString& text);
    // Whether the user has changed the working configuration since it came from its file, the controller or
    // the defaults (status panel 0 then shows " *" after the name).
    bool configurationEdited() const;
    QString settingsPath() const;
    // Beside the settings file: the recent files and the window's placement, each in a file of its own.
    QString recentFilesPath() const;
    QString placementPath() const;
    // Opens a configuration file as "Открыть" does once its dialog has named it (a file given on the command
    // line, dropped on the window or chosen among the recent ones): a file refused says why and leaves the
    // working configuration as it was; one taken is the new undo step. Returns whether it was taken.
    bool openConfigFile(const QString& path);
    // The recent files, newest first, as the "Файл" menu lists them.
    QStringList recentFiles() const;
    // Sizes and places the window within `area` (a screen's available area): the saved placement where
    // there is one and it fits, otherwise the default size centred; never larger than the area, so that
    // the status line stays on the screen. Returns whether it should be shown maximised.
    bool placeWindow(const QRect& area);
    void setPortName(const QString& name) override;
    // The port dialog's view of the window.
    QString portName() const override { return PortName; }
    void portOpened() override { ComPort1AfterOpen(); }
    DialogHooks& dialogs() override { return Dialogs; }
    // The port and texts every device operation of this window uses.
    qrx::LinkContext link();
    // The polling thread (Polling.cpp): StartPolling replaces it by a fresh one; StopPolling asks it to end
    // and waits for the cycle it runs while the window goes on painting, then destroys it.
    void StartPolling();
    void StopPolling();
    // A pending RestartTimer tick (start-up, or polling's return after a restart) is held while something
    // else uses the line: the tick would start polling in the middle of it. Returns the time the tick had
    // left, -1 when none was pending; resumeRestartTimer re-arms it with that time.
    int holdRestartTimer();
    void resumeRestartTimer(int remaining);
    // Whether the polling thread found a controller in its last cycle; false without a thread.
    bool Connected() const;
    // SIGTERM, SIGHUP or SIGINT arrived (CloseOnSignal): the window closes as at a close, once the command
    // that runs has stopped at the end of its frame. Nothing the signal interrupted asks the user anything.
    void closeOnSignal();
    bool closingOnSignal() const { return closingOnSignal_; }
    // Shows an identity in the identity labels of the root page and in status panel 2.
    void IdentityDisplay(const qrx::IdentityRecord& r);
    // After the port dialog opened the chosen port: panel 1 names it (DTR and RTS are set by the opener).
    void ComPort1AfterOpen();
    // Status panel 1: the port's name while a controller answers on it (or the port dialog just opened it),
    // "NC" otherwise.
    void showPortState(bool open) override;
    // Why the port will not open, where the person can do something about it (the group to join): the
    // sentence takes the place of the four panels until the port opens (an empty text brings them back).
    void showPortAdvice(const QString& advice);
    void fitPortAdvice();
    // A polling thread runs, has ended a cycle and has lost the controller (its Connected flag is false): the
    // factory reset's countdown ends then.
    bool linkLost() const;
    // Runs with the factory reset's countdown dialog just before it is shown (tests shorten the wait).
    std::function<void(TFormClearConfig&)> ClearConfigShown;
    // Called with the port dialog instead of showing it modally (tests answer it).
    std::function<void(TFormCOMPortConfig&)> PortDialogShown;
    // Called with the list of differences instead of showing it modally (tests answer it).
    std::function<void(DifferencesDialog&)> DifferencesShown;
    // Where the backups taken before programming go, and where "Открыть резервную копию..." starts.
    QString BackupFolder;
    // The controller's image from the last comparison that found differences.
    std::optional<std::array<std::uint8_t, qrx::ConfigurationStore::ImageSize>> ComparedImage;
    // The page object of a given type (each page class has one instance). Pages are built when first shown
    // or asked for, so that the window comes up quickly: a page built later is set up as at start (its
    // lists, the language file's texts, its buttons' commands) and shows the store when its node is entered.
    template <class P> P* page() { return static_cast<P*>(buildPage(slotOf(typeid(P)))); }
    // The page when it has been built, nothing otherwise.
    template <class P> P* builtPage() const { return static_cast<P*>(slotOf(typeid(P)).page); }
    // Builds every page not built yet.
    void buildAllPages();

    // Actions
    QAction* FileNew1 = nullptr;
    QAction* FileOpen1 = nullptr;
    QAction* FileOpenBackup1 = nullptr;
    QAction* FileSave1 = nullptr;
    QAction* FileSaveCurrent1 = nullptr; // Ctrl+S: into the configuration's own file, or as FileSave1
    QAction* FileReport1 = nullptr;
    QAction* EditUndo1 = nullptr;
    QAction* EditRedo1 = nullptr;
    QAction* ComPortConfig = nullptr;
    QAction* LineLog1 = nullptr;
    QAction* SaveDiagnostics1 = nullptr;
    QAction* Program = nullptr;
    QAction* ReadConf = nullptr;
    QAction* CompareConf = nullptr;
    QAction* Reconfigure = nullptr;
    QAction* Reset = nullptr;
    QAction* ReadIMEICode = nullptr;
    QAction* FactoryConfig = nullptr;
    QAction* About = nullptr;
    QAction* LanguageRussian1 = nullptr;
    QAction* LanguageEnglish1 = nullptr;
    QAction* LanguageOwnFile1 = nullptr; // checked while a language file of the user's own is in force

    QTreeWidget* NavigationTree = nullptr;
    QStackedWidget* PageArea = nullptr;
    QTimer* RestartTimer = nullptr;
    QLabel* TMPLabel = nullptr;

public Q_SLOTS:
    void FileNew1Execute();
    void FileOpen1Execute();
    void FileOpenBackup1Execute();
    // The list of settings that differ between the tool and the controller after "Сравнить".
    void ButtonShowDifferencesClick();
    void FileSave1Execute();
    void FileSaveCurrent1Execute();
    void FileReport1Execute(); // in FileReport.cpp
    // "Правка": the working configuration as it was before its last replacement (defaults, a file, a
    // controller's image), and the replacement again.
    void EditUndo1Execute();
    void EditRedo1Execute();
    void nodeChanged();
    void restartTimerElapsed();
    void exitClicked();
    void ComPortConfigExecute();
    // Device commands (Commands.cpp)
    void ProgramExecute();
    void ReconfigureExecute();
    void ReadConfExecute();
    void CompareConfExecute();
    void ResetExecute();
    void FactoryConfigExecute();
    void ReadIMEICodeExecute();
    void BitBtnReadSysParClick();
    void BitBtnProgSysParClick();
    void setClockButtonPressed();
    void syncClockButtonClicked();
    void outputOnButtonClicked();
    void outputOffButtonClicked();
    void runScenarioButtonClicked();
    void armButtonClicked();
    void observeButtonClicked();
    void protectButtonClicked();
    void simulateInputButtonClicked();
    // "О программе...": the about box with the window's caption and the supported controller versions.
    void AboutExecute();
    // "Настройка → Журнал обмена": the window of the line's frames, made on first use.
    void LineLog1Execute();
    // "? → Сохранить диагностику...": one archive for support (versions, ports, the link, the last frames,
    // the settings files, the working configuration without its password).
    void SaveDiagnostics1Execute();
    LineLogWindow* lineLogWindow() const { return lineLogWindow_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    // A configuration file dropped on the window opens as "Открыть" would open it; nothing else is taken.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool FormCloseQuery() const;
    // Writes the settings and the working configuration; false when the user chose to stay after the
    // configuration could not be written.
    bool FormClose();

private:
    void openConfigFrom(const QString& directory);
    bool saveConfigTo(const QString& path);
    void showRecentFiles();
    void saveWindowPlacement() const;
    qrx::ProgramOptions programOptions(bool restart);
    void createActions();
    void connectCommands(); // Commands.cpp
    void createMenu();
    void createLanguageMenu(QMenuBar* bar); // LanguageMenu.cpp
    void showLanguageChoice();
    void createToolBar();
    void createStatusBar();
    void createPages();
    // One page's slot: built on first use.
    struct PageSlot {
        std::type_index type;
        nav::PageKind kind;
        TPage* (*make)(PageHost&);
        TPage* page = nullptr;
    };
    template <class P> static PageSlot pageSlot(nav::PageKind kind) {
        return {typeid(P), kind, [](PageHost& host) -> TPage* { return new P(host); }};
    }
    PageSlot& slotOf(std::type_index type) const;
    PageSlot& slotOfNode(int node) const;
    TPage* buildPage(PageSlot& slot);
    // What the window does for a page it has built: at its construction, and what the start-up handler does
    // for it (before the language file's texts, then after them).
    void setUpPage(TPage* p);
    void startPageFiles(TPage* p);
    void connectPageCommands(TPage* page); // Commands.cpp
    void buildTree();
    // The page of a node; nothing while it has not been built.
    TPage* pageOf(int node) const;
    // Renames a working file refused at start aside; `keep` says it could not be and must not be written.
    // Returns the note for the root page.
    QString setRefusedAside(const QString& path, bool& keep);
    bool mayWrite(const QString& path, bool& keep);
    QList<QAction*> commandActions() const;
    QList<QAction*> deviceActions() const;
    // The working configuration with the shown page in it; the store is left as it was.
    qrx::ConfigSnapshot shownConfiguration();
    // `before` was just replaced by a file, the defaults or a controller's image: it is the step back, and
    // the new configuration is unedited.
    void keepReplaced(qrx::ConfigSnapshot before);
    void stepConfiguration(bool back);
    void showConfigName();
    void updateHistoryActions();

    qrx::LiveDisplay* LiveView = nullptr; // where the polling thread shows what it reads (Polling.cpp)
    // Held on the port polling uses from its first start until the window closes, commands included, so
    // that qrxctl leaves that port alone (Polling.cpp).
    qrx::PortClaim portClaim_;
    mutable std::vector<PageSlot> pageSlots_;
    bool started_ = false; // the start-up handler has run
    // The language file's lines, for the pages built after it was applied.
    std::optional<QStringList> languageLines_;
    std::vector<QTreeWidgetItem*> nodes_;
    std::array<QLabel*, 4> statusPanels_{};
    QLabel* portAdvice_ = nullptr; // StatusPortAdvice, in the status bar
    int PreviousNodeIndex = -1;
    QString portFromSettings_;      // written back at close while PortOverride is in force
    bool keepSettingsFile_ = false; // a refused file that could not be renamed aside
    bool keepDefaultCnt_ = false;
    qrx::ConfigHistory history_;
    EditTracker* edits_ = nullptr;
    QString configName_;          // status panel 0 without the edited mark
    bool commandRunning_ = false; // between DisableCommands and EnableCommands
    LineLogRelay* lineLogRelay_ = nullptr;
    LineLogWindow* lineLogWindow_ = nullptr;
    bool closingOnSignal_ = false;
    bool closedOnSignal_ = false;
    std::unique_ptr<RecentFiles> recent_; // from FormCreate on, when the settings' folder is known
    std::vector<QAction*> recentEntries_; // the "Файл" menu's entries for them, hidden while unused
    QAction* recentSeparator_ = nullptr;
};
