#pragma once

#include "dante/ZDanteListeners.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZTooltipWindow.h"
#include "gui/ZTopLevelPanelResizeListener.h"
#include "mainwindow/ZNetworkViewPanelListener.h"
#include "mainwindow/ZPanelListener.h"
#include "net/ZURLFileLoader.h"
#include "net/ZVersionChecker.h"
#include "physical/devices/ZRecoveryDevice.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

class ZApplicationLookAndFeels;
class ZBaseTitleBarPanel;
class ZComponentSelectionPanel;
class ZNetworkViewDisplay;
class ZNetworkViewPanel;
class ZDanteConnectionViewPanel;
class ZLuaDriverContainer;
class ZLuaDriverEditorPanel;
class ZObjectPropertyPanel;
class ZProjectContainer;
class ZProjectEditorPanel;
struct ZProjectLoadControl;

/** The content of the main window and the owner of the program's user interface.

    The constructor does the quick start-up steps (settings, folders, the "please wait" label); the
    slow ones run later from the Console's own timer in numbered states, so the window is on screen
    first. It is also the window's menu-bar model and the target of the program's commands.
    Message thread only.
*/
class Console final : public ZNetworkViewPanelListener,
                      public ZPanelListener,
                      public ZTopLevelPanelResizeListener,
                      public ZModalDialogResultListener,
                      public ZURLFileLoaderListener,
                      public ZDanteSystemErrorListener,
                      public ZVersionCheckerListener,
                      private juce::Timer,
                      public juce::Component,
                      public juce::MenuBarModel,
                      public juce::Button::Listener,
                      public juce::ApplicationCommandTarget
{
public:
    Console();
    ~Console() override;

    /** Start-up states driven by the timer. */
    enum StartupState
    {
        startupIdle = 0,
        startupInterfaces = 1,
        startupBuild = 2,
        startupQuit = 3
    };

    /** The main views; also what start-up shows or does first. */
    enum View
    {
        networkView = 0,
        danteView = 1,
        projectView = 2,
        openProjectFirst = 3,
        luaDriverView = 4
    };

    /** The commands of the menus: every menu entry is one of them. The recent projects and the
        project templates are ranges, one id per slot. */
    enum ZConsoleCommandId
    {
        newProjectCommand = 8192,
        openProjectCommand = 8193,
        firstRecentProjectCommand = 8194, ///< + slot 0 to 9
        loadProjectTemplatesCommand = 8204,
        firstProjectTemplateCommand = 8205, ///< + template 0 to 19
        saveProjectCommand = 8225,
        saveProjectAsCommand = 8226,
        closeProjectCommand = 8227,
        exitCommand = 8229,
        preferencesCommand = 8256,
        projectInformationCommand = 8272,
        projectPasswordCommand = 8273,
        projectPresetsCommand = 8274,
        thirdPartyControlCommand = 8275,
        exportDrawingsCommand = 8276,
        billOfMaterialsCommand = 8277,
        siteManagerBackupCommand = 8278,
        quarvineUSBRecoveryCommand = 8288,
        quarvineDiagnosticFirmwareCommand = 8289,
        tolvenMainBoardRecoveryCommand = 8290,
        tolvenCPUBoardRecoveryCommand = 8291,
        tolvenLogicBoardRecoveryCommand = 8292,
        tolvenFrontPanelRecoveryCommand = 8293,
        mertoRecoveryCommand = 8294,
        kepBTRecoveryCommand = 8295,
        kepUSBRecoveryCommand = 8296,
        kepXLRRecoveryCommand = 8297,
        feldiAmpRecoveryCommand = 8298,
        recoveryBootCommand = 8299,
        quickDiagnosticBootCommand = 8300,
        fullDiagnosticBootCommand = 8301,
        firmwareManagerCommand = 8302,
        networkViewCommand = 8303,
        danteViewCommand = 8304,
        projectViewCommand = 8305,
        luaDriverListCommand = 8464,
        heartbeatMonitorCommand = 8480,
        messageCaptureCommand = 8481,
        luaDebugLoggingCommand = 8482,
        aboutCommand = 8496,
        tolvenHelpCommand = 8512,
        quarvineHelpCommand = 8514,
        updateHelpFileCommand = 8516
    };
    static constexpr int numRecentProjectCommands = 10;
    static constexpr int numProjectTemplateCommands = 20;

    /** The ids of the dialogs whose results the Console waits for. */
    enum DialogId
    {
        regionDialogId = 1,
        languageDialogId = 2,
        startUpDialogId = 3,
        preferencesDialogId = 4,
        recoveryModelDialogId = 11,
        quarvineRecoveryPortDialogId = 12,
        tolvenRecoveryPortDialogId = 13,
        boardRecoveryPortDialogId = 14,
        recoveryBootPortDialogId = 15,
        projectTypeDialogId = 16,
        designTemplateDialogId = 17,
        luaDriverListDialogId = 18
    };

    static constexpr int sidePanelWidth = 250;
    static constexpr int collapsedSidePanelWidth = 20;
    static constexpr int viewButtonWidth = 80;
    static constexpr int viewButtonHeight = 22;
    static constexpr int statusLabelWidth = 200;
    static constexpr int statusLabelGap = 220;
    static constexpr int statusLabelMargin = 10;
    static constexpr int captureButtonWidth = 150;

    /** Asks whether the program may quit now. When it agrees the shutdown label is already shown;
        asked again afterwards it agrees at once and asks nothing. */
    bool ZbeginShutdown();

    /** The exit command: nothing while a start-up state waits for its tick (start-up would be cut
        short); otherwise, once ZbeginShutdown agrees, the quit state follows after 50 ms. */
    void ZexitApplication();

    /** The window's command manager: the menus' entries are its command items. */
    void ZsetCommandManager(juce::ApplicationCommandManager* manager);
    void ZsetMenuBarComponent(juce::Component* menuBar) noexcept { menuBarComponent = menuBar; }

    /** A project file to open once start-up has brought the services up. */
    void ZsetStartupProjectPath(const juce::String& path) { startupProjectPath = path; }
    const juce::String& ZgetStartupProjectPath() const noexcept { return startupProjectPath; }

    bool ZisStarting() const noexcept { return starting.load(); }

    /** A Dante system error: kind 1 asks whether to go on (the answer is not used), any other kind
        warns. From another thread while start-up is building it waits until the build has ended,
        and once shutdown has begun it is logged and dropped; the box is always shown on the
        message thread. */
    void ZDanteSystemError(int kind, const juce::String& text);
    void ZdanteSystemErrorHandler(std::int32_t code, const juce::String& text) override
    {
        ZDanteSystemError(code, text);
    }
    bool ZisFirstRun() const noexcept { return firstRun; }

    //==============================================================================
    /** The view switches: each shows its panels, hides the others and marks its button. The
        network view first rebuilds the component library when a driver arrived since. */
    void ZshowNetworkView();
    void ZshowDanteView();
    void ZshowProjectView();
    void ZshowLuaDriverView();
    int ZgetCurrentView() const noexcept { return currentView; }

    //==============================================================================
    /** The Lua driver commands (ConsoleLuaDriverCommands.cpp). */

    /** Shows the driver library (dialog 18); its choice opens the driver in the driver view. */
    void ZshowLuaDriverList();
    /** Opens the driver for editing: mode 5 the driver itself, 6 a copy under the next custom id,
        7 a new driver. An open driver with unsaved changes is closed first (with its question);
        false when that is refused or the driver cannot be read. */
    bool ZopenLuaDriver(int mode, int driverID);
    /** Writes the open driver to its cache file and reloads it into the library; false without a
        driver or when the write failed. */
    bool ZsaveLuaDriver();
    /** Closes the open driver, asking to save a modified one; true when closed. */
    bool ZcloseLuaDriver();
    ZLuaDriverContainer* ZgetCurrentLuaDriver() const noexcept { return currentLuaDriver.get(); }
    ZLuaDriverEditorPanel* ZgetLuaDriverEditorPanel() const noexcept { return luaDriverEditorPanel.get(); }

    /** True while a start-up state waits for its tick: quitting then would cut start-up short. */
    bool ZisStartupStatePending() const noexcept { return startupState != startupIdle; }

    /** What the last version check offers the user: the new-software dialog shows it. */
    struct NewVersionOffer
    {
        bool newSoftware = false;
        bool newFirmwareList = false;
        bool helpUpdate = false;
        juce::String softwareVersion, helpFileVersion, softwareURL, note;
    };
    /** Empty texts and clear flags until a check found something to offer. */
    const NewVersionOffer& ZgetNewVersionOffer() const noexcept { return newVersionOffer; }

    bool ZisProjectOpen() const noexcept { return currentProject != nullptr; }
    ZProjectContainer* ZgetCurrentProject() const noexcept { return currentProject.get(); }
    ZProjectEditorPanel* ZgetProjectEditorPanel() const noexcept { return projectEditorPanel.get(); }

    //==============================================================================
    /** The project commands. Each one that replaces the open project closes it first through
        ZcloseProject (with its save question) and stops when that is refused. */

    /** An empty project of the Tolven series in the project view; false when the open project
        was not closed. */
    bool ZstartNewProject();
    /** A project around the found devices with these ids, placed left to right; false with the
        reason in `errorText` when no project was made. */
    bool znewProject(const juce::Array<juce::int64>& deviceIds, juce::String& errorText);
    /** Asks for a project file ("*.pjxml", starting in the last folder) and opens it. */
    void ZopenProjectFromChooser();
    /** Opens the project of the recent list's slot (0 first), whatever the menu showed. */
    void ZopenRecentProject(int slot);
    /** Opens the project file: its header is checked first, a file of another version or
        program is copied aside before loading, a password is asked for; any refusal leaves no
        project open and says why (a missing path says nothing). */
    void ZopenProjectFile(const juce::String& path);
    /** Saves to the project's file, or asks for one when it has none; false when not saved. */
    bool ZsaveProject();
    /** Asks for a file, names the project after it and saves there; false when not saved. */
    bool ZsaveProjectAs();
    /** Closes the open project, asking whether to save it when modified; true when no project is
        open afterwards. */
    bool ZcloseProject();
    /** Queues the project templates not yet on disk on the template loader. */
    void ZdownloadProjectTemplates();
    /** Opens project template n (0 to 19) as a new, unsaved project. */
    void ZopenProjectTemplate(int index);

    /** The export dialogs of the open project (ConsoleExportCommands.cpp): the drawings and the
        bill of materials ask first to save a modified project with Save As and open only once it
        was saved; the 3rd-party control manager opens at once. */
    void ZshowDrawingExport();
    void ZshowBillOfMaterials();
    void ZshowThirdPartyControlManager();

    /** True while a project file is read or written on its own thread: the window then takes no
        input and every command waits. */
    bool ZisProjectFileWorkRunning() const noexcept { return projectFileWorkRunning; }
    /** The overlay that shows the running file work; null when none runs. */
    juce::Component* ZgetProjectFileProgress() const noexcept { return projectFileProgress; }
    /** Tests only: called on the file thread before each piece of file work, so that a test can
        hold the work while it looks at the window. Empty to remove. */
    static void ZsetProjectFileWorkHookForTests(std::function<void()> hook);

    /** The project name Save As gives for a chosen path: what follows the last separator ("/"
        or "\\"), without what follows its last dot unless that dot starts the name. */
    static juce::String ZprojectNameForPath(const juce::String& path);

    static constexpr int projectDefinitionId = 130001;
    static constexpr int danteDeviceDefinitionId = 701002;
    static constexpr int firstDeviceX = 100;
    static constexpr int deviceStepX = 150;
    static constexpr int deviceY = 50;
    bool ZisLibraryRebuildPending() const noexcept { return libraryRebuildPending; }

    /** Queues on the Lua driver loader every official driver whose cache file is missing and that
        was not asked for in this run; starts the loader when anything was queued. */
    void ZdownloadUncachedLuaDrivers();

    juce::TextButton* ZgetNetworkViewButton() const noexcept { return networkViewButton.get(); }
    juce::TextButton* ZgetProjectViewButton() const noexcept { return projectViewButton.get(); }
    juce::TextButton* ZgetDanteViewButton() const noexcept { return danteViewButton.get(); }
    juce::TextButton* ZgetCaptureStopButton() const noexcept { return captureStopButton.get(); }
    juce::Label* ZgetStatusLabel() const noexcept { return statusLabel.get(); }
    /** The panel of the network view; null before start-up built it. */
    juce::Component* ZgetNetworkViewComponent() const noexcept;
    ZNetworkViewPanel* ZgetNetworkViewPanel() const noexcept { return networkViewPanel.get(); }
    ZDanteConnectionViewPanel* ZgetDanteViewPanel() const noexcept { return danteViewPanel.get(); }
    ZNetworkViewDisplay* ZgetNetworkViewDisplay() const noexcept { return networkViewDisplay.get(); }
    ZURLFileLoader& ZgetLuaDriverLoader() noexcept { return luaDriverLoader; }
    ZURLFileLoader& ZgetTemplateLoader() noexcept { return templateLoader; }

    //==============================================================================
    /** A new project around the selected devices: refused with a warning while a project is open
        (the project itself is built by the project commands). */
    void ZcreateProjectFromDevicesRequest(const juce::Array<juce::int64>& deviceIds) override;
    void ZpanelSaveHandler(juce::Component* panel) override;
    void ZpanelCloseHandler(juce::Component* panel) override;
    void ZpanelActivateHandler(juce::Component* panel) override;
    void ZpanelPresetHandler(int presetNumber) override;

    void ZpanelResized(int kind) override;
    void ZmodalDialogResultCallback(int dialogId, int result) override;
    void ZfileDownloaded(const juce::String& target, bool success) override;
    void ZnewVersionDetected(bool newSoftware, bool newFirmwareList, const juce::String& softwareVersion,
                             const juce::String& helpFileVersion, const juce::String& softwareURL,
                             const juce::String& note) override;
    void ZluaDriverListUpdated(const juce::String& note) override;
    void buttonClicked(juce::Button* button) override;

    /** The heartbeat monitor: asks whether to go on and for the log file, starts the monitor and
        writes the devices already on line into it. A file that cannot be created is reported and
        leaves the monitor off. */
    void ZaskStartHeartbeatMonitor();
    /** The message capture: asks whether to go on and for the capture file, starts the capture
        and shows the capture's stop button. A file that cannot be created is reported and leaves
        the capture off. */
    void ZaskStartMessageCapture();

    /** The proxy and physical device of the current USB or network recovery, outside the managers;
        the next recovery replaces them. */
    ZRecoveryDevice& ZgetRecoveryDevice() noexcept { return recoveryDevice; }

    //==============================================================================
    /** The USB recovery launchers (ConsoleRecoveryCommands.cpp). Each asks its questions and for
        the firmware file, keeps what was chosen in the recovery values below and opens the model
        or serial-port choice; the choices' results (dialogs 11 to 15) build the recovery pair and
        start the transfer, which the USB dialog follows. Any refusal leaves the recovery pair as
        it was. */

    /** The Tolven boards, kinds 2 to 5 (main, CPU, logic board, front panel): a "*.xfw" file whose
        check names the model. */
    void ZstartTolvenBoardRecovery(int kind);
    /** The wall-plate and amplifier boards, kinds 9 to 13, whose model ids are fixed by the kind. */
    void ZstartBoardRecovery(int kind);
    /** A Quarvine-family "*.img" file: its trailer names the model, of which the edition's own
        designations are offered. */
    void ZstartQuarvineUSBRecovery();
    /** The normal image names the model; a second file is the diagnostic firmware that is sent. */
    void ZstartQuarvineDiagnosticUpgrade();
    /** Boots the device on the chosen port into its recovery (kind 6) or diagnostic mode (kinds 7
        quick and 8 full). */
    void ZstartRecoveryBoot();
    void ZstartDiagnosticBoot(bool quick);

    int ZgetRecoveryKind() const noexcept { return recoveryKind; }
    const juce::String& ZgetRecoveryFirmwarePath() const noexcept { return recoveryFirmwarePath; }
    const juce::String& ZgetRecoveryModel() const noexcept { return recoveryModel; }
    const juce::StringArray& ZgetRecoveryModelChoices() const noexcept { return recoveryModelChoices; }
    std::uint16_t ZgetRecoveryModelID() const noexcept { return recoveryModelId; }

    //==============================================================================
    void resized() override;
    void paint(juce::Graphics& g) override;
    /** A new font size changes the menu's width: the row beside it is laid out again. */
    void lookAndFeelChanged() override;

    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected(int menuItemID, int topLevelMenuIndex) override;

    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform(const InvocationInfo& info) override;

private:
    void timerCallback() override;
    void startState(int state, int delayMs);
    void runInterfacesState();
    void runBuildState();
    void showRegionDialog();
    void showLanguageDialog();
    void showStartUpDialog();
    void runFirstAction();
    void takeNewVersion(NewVersionOffer offer);
    void createMenuBarRow();
    void createNetworkView();
    void attachSidePanels();
    void deleteMainPanels();

    /** The view switches' common part: the view, which panels show, which button is marked. */
    void showView(int view, juce::Component* shownPanel, juce::TextButton* markedButton);
    void takeDownloadedFile(const juce::String& target, bool success);

    // The project commands' common steps.
    void createProjectOfType(int projectType);
    void takeProjectTypeResult(int result);
    void showProjectInPanel(const juce::String& title, bool modified);
    void setStatusFromProjectType();
    void deleteProjectAndPanel();
    void putAtHeadOfRecentProjects(const juce::String& path);
    /** Runs the work on a thread of its own while the message loop goes on under the progress
        overlay, which takes the window's input; returns once the work has ended and its result
        has been handed to the message thread. The work reads and writes only what the caller
        gave it and its own new objects. */
    void runProjectFileWork(const juce::File& file, const std::function<void(ZProjectLoadControl&)>& work);
    bool refusedWhileFileWorkRuns(const char* operation) const;
    /** True when the open project may be exported: unmodified, or saved now through Save As. */
    bool savedForProjectExport();
    // The menus and the command table (ConsoleMenus.cpp).
    juce::PopupMenu buildFileMenu();
    juce::PopupMenu buildProjectTemplatesMenu();
    juce::PopupMenu buildDeviceManagementMenu();
    juce::PopupMenu buildTroubleshootingMenu();
    juce::PopupMenu buildHelpMenu();
    void addCommandItem(juce::PopupMenu& menu, int commandId, const juce::String& text);
    bool isLuaDriverOpen() const noexcept;
    /** Whether the command's state rule allows it now; false for an id outside the table. */
    bool isCommandEnabled(int commandId) const;
    // The driver commands' steps (ConsoleLuaDriverCommands.cpp).
    void takeLuaDriverListResult();
    bool luaDriverShutdownStep();
    void deleteLuaDriverAndPanel();
    void showAboutDialog();
    void showPreferencesDialog();
    // The troubleshooting switches (ConsoleTools.cpp).
    void toggleHeartbeatMonitor();
    void toggleMessageCapture();
    void stopMessageCapture();
    // The firmware manager, the new-software offer and the help files (ConsoleUpdateCommands.cpp).
    void showFirmwareManager();
    void showNewVersionOffer();
    void showHelpUpdateOffer();
    void openHelpFile(bool processorHelp);
    // The recovery launchers' steps and their dialogs' results (ConsoleRecoveryCommands.cpp).
    bool chooseRecoveryFirmware(const juce::String& pattern, juce::File& chosen);
    /** The board launchers' warning, firmware question and "*.xfw" chooser; with an existing file
        chosen it becomes the recovery firmware and the kind the recovery kind. */
    bool takeBoardFirmware(int warningText, int kind);
    /** The recovery model becomes the first designation of the recovery model id; without one
        message 298 and false. */
    bool takeFirstDesignation();
    void showRecoveryModelChoice();
    void showSerialPortChoice(int dialogId);
    void takeRecoveryResult(int dialogId, int result);
    void startUSBRecovery(int dialogId, int portIndex);
    void startRecoveryBoot(int portIndex);
    void showUSBRecoveryProgress();

    /** Declared first, so that they go last: after every view and window that draws with them. */
    std::unique_ptr<ZApplicationLookAndFeels> lookAndFeels;

    /** Declared before every other member but the look-and-feels, so that it goes after them: the shared GUI resources
        and the mouse-move filter outlive every view the Console's panels hold. */
    struct SharedGUIRelease
    {
        SharedGUIRelease() = default;
        ~SharedGUIRelease();
        JUCE_DECLARE_NON_COPYABLE(SharedGUIRelease)
    };
    SharedGUIRelease sharedGUIRelease;

    int startupState = startupIdle;
    // What start-up shows first, and after it the view on screen.
    int firstView = networkView;
    int currentView = networkView;
    // The dialog whose result the Console waits for; 0 for none.
    int awaitedDialog = 0;
    int leftWidth = sidePanelWidth;
    int rightWidth = sidePanelWidth;
    bool leftCollapsed = false;
    bool rightCollapsed = false;
    bool libraryRebuildPending = false;
    bool projectFileWorkRunning = false;
    juce::Component* projectFileProgress = nullptr;
    // The cache files of the official drivers asked for in this run, and those not yet arrived.
    juce::StringArray requestedLuaDrivers;
    juce::StringArray pendingLuaDrivers;
    NewVersionOffer newVersionOffer;
    // Read by Dante reports on the processing thread.
    std::atomic<bool> starting { false };
    std::atomic<bool> shuttingDown { false };
    juce::WaitableEvent shutdownBegun { true };
    bool firstRun = false;
    juce::String startupProjectPath;

    std::unique_ptr<juce::Label> startupLabel;
    std::unique_ptr<juce::Label> shutdownLabel;
    ZTooltipWindow tooltipWindow { *this };

    std::unique_ptr<ZNetworkViewDisplay> networkViewDisplay;
    std::unique_ptr<ZNetworkViewPanel> networkViewPanel;
    std::unique_ptr<ZDanteConnectionViewPanel> danteViewPanel;
    // Made by the project and driver commands; null until then.
    std::unique_ptr<ZProjectEditorPanel> projectEditorPanel;
    // The driver goes after the panel that shows it.
    std::unique_ptr<ZLuaDriverContainer> currentLuaDriver;
    std::unique_ptr<ZLuaDriverEditorPanel> luaDriverEditorPanel;
    // The shared side panels: not owned, deleted by the shutdown.
    ZComponentSelectionPanel* componentLibraryPanel = nullptr;
    ZObjectPropertyPanel* propertyPanel = nullptr;

    std::unique_ptr<juce::TextButton> networkViewButton;
    std::unique_ptr<juce::TextButton> projectViewButton;
    std::unique_ptr<juce::TextButton> danteViewButton;
    std::unique_ptr<juce::TextButton> captureStopButton;
    std::unique_ptr<juce::Label> statusLabel;
    std::unique_ptr<ZProjectContainer> currentProject;

    juce::ApplicationCommandManager* commandManager = nullptr;
    // The window deletes the bar before the console, and lays the console out as it does.
    juce::Component::SafePointer<juce::Component> menuBarComponent;
    /** Where the menu's last title ends, in the coordinates of the component's parent; 0 without
        a menu bar. */
    int menuTitlesRight(const juce::Component& beside);
    ZRecoveryDevice recoveryDevice;
    // What the last recovery launcher chose; the next one overwrites it.
    int recoveryKind = 0;
    juce::String recoveryFirmwarePath;
    juce::String recoveryModel;
    juce::StringArray recoveryModelChoices;
    std::uint16_t recoveryModelId = 0;
    juce::StringPairArray recoveryPorts;

    // Made here, on the message thread; the loader and checker threads only copy it.
    juce::Component::SafePointer<Console> selfReference { this };

    // Last: their threads end first, before anything they report to goes.
    ZURLFileLoader luaDriverLoader;
    ZURLFileLoader templateLoader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Console)
};
