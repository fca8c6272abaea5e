#include "app/Console.h"

#include "app/ZDSPDesignInfo.h"
#include "app/ZEditionTables.h"
#include "app/ZMessageCapture.h"
#include "app/ZSystemSettings.h"
#include "dialogs/ZAboutDialog.h"
#include "dialogs/ZConsoleDocumentDataDialog.h"
#include "dialogs/ZConsolePreferenceDialog.h"
#include "dialogs/ZConsolePresetManagerDialog.h"
#include "dialogs/ZConsoleProjectPasswordDialog.h"
#include "gui/ZModalDialogWindow.h"
#include "lua/ZLuaDriverLogging.h"
#include "mainwindow/ZBaseTitleBarPanel.h"
#include "model/ZProjectContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
/** When a command may run, and when its entry carries a tick. */
enum class CommandRule
{
    enabled,
    needsProject,
    neverEnabled,
    notWhileEditing,
    networkViewSwitch,
    danteViewSwitch,
    projectViewSwitch,
    luaEditor
};

/** One row of the command table: an id, or a range of ids sharing one description. */
struct ConsoleCommandRow
{
    int first, last;
    const char* shortName;
    const char* description;
    const char* category;
    CommandRule rule;
    int key = 0; ///< a default key press with the command modifier, 0 for none
    bool withShift = false;
};

// The spellings of the categories are the ones the command table has always shown.
constexpr const char* fileCategory = "File";
constexpr const char* projectCategory = "Project";
constexpr const char* deviceCategory = "Device Management";
constexpr const char* viewCategory = "View";
constexpr const char* troubleshootingCategory = "Troubshooting";
constexpr const char* helpCategory = "Help";

// In the order the command manager is told them.
const ConsoleCommandRow consoleCommandRows[] = {
    { 8192, 8192, "Create New Project File", "Create a project", fileCategory, CommandRule::enabled, 'n' },
    { 8193, 8193, "Open Project File", "Open a Project", fileCategory, CommandRule::enabled, 'o' },
    { 8194, 8203, "Open Recent Project File", "Open a Recent Project", fileCategory, CommandRule::enabled },
    { 8204, 8204, "Load Template Project File", "Load Template Project", fileCategory, CommandRule::enabled },
    { 8205, 8224, "New Template Project File", "Open a Template Project", fileCategory, CommandRule::enabled },
    { 8225, 8225, "Save Project File", "Save a project", fileCategory, CommandRule::needsProject, 's' },
    { 8226, 8226, "Save Project File As", "Save a Project as..", fileCategory, CommandRule::needsProject, 's', true },
    { 8227, 8227, "Close Project File", "Close a Project", fileCategory, CommandRule::needsProject },
    { 8229, 8229, "Exit Application", "Exit", fileCategory, CommandRule::enabled, 'q' },
    { 8256, 8256, "System Preferences", "Preferences ...", "Settings", CommandRule::enabled },
    { 8272, 8272, "Set Project Info", "Set Project Information ...", projectCategory, CommandRule::needsProject },
    { 8273, 8273, "Project Password", "Project Password ...", projectCategory, CommandRule::needsProject },
    { 8274, 8274, "Manage Project Presets", "Manage Project Presets ...", projectCategory, CommandRule::needsProject },
    { 8275, 8275, "Manage Project 3rd Party Control Elements", "Manage Project 3rd Party Control Elements ...",
      projectCategory, CommandRule::needsProject },
    { 8276, 8276, "Print Project", "Print Project", projectCategory, CommandRule::needsProject },
    { 8277, 8277, "Print Bill Of Material", "Print Bill Of Material", projectCategory, CommandRule::needsProject },
    { 8278, 8278, "Backup Project to Site Manager", "Backup Project to Site Manager ...", projectCategory,
      CommandRule::neverEnabled },
    { 8288, 8288, "Quarvine USB firmware recovery", "Quarvine USB firmware recovery", deviceCategory,
      CommandRule::notWhileEditing },
    { 8289, 8289, "Quarvine USB firmware diagnostic", "Quarvine USB firmware diagnostic", deviceCategory,
      CommandRule::notWhileEditing },
    { 8290, 8290, "Tolven USB Main board firmware recovery", "Tolven USB Main board firmware recovery", deviceCategory,
      CommandRule::notWhileEditing },
    { 8291, 8291, "Tolven USB CPU board firmware recovery", "Tolven USB CPU board firmware recovery", deviceCategory,
      CommandRule::notWhileEditing },
    { 8292, 8292, "Tolven USB Logic board firmware recovery", "Tolven USB Logic board firmware recovery",
      deviceCategory, CommandRule::notWhileEditing },
    { 8293, 8293, "Tolven USB Front Panel firmware recovery", "Tolven USB Front Panel firmware recovery",
      deviceCategory, CommandRule::notWhileEditing },
    { 8294, 8294, "Merto firmware recovery", "Merto firmware recovery", deviceCategory, CommandRule::notWhileEditing },
    { 8295, 8295, "KEP BT firmware recovery", "KEP BT firmware recovery", deviceCategory,
      CommandRule::notWhileEditing },
    { 8296, 8296, "KEP USB firmware recovery", "KEP USB firmware recovery", deviceCategory,
      CommandRule::notWhileEditing },
    { 8297, 8297, "KEP XLR firmware recovery", "KEP XLR firmware recovery", deviceCategory,
      CommandRule::notWhileEditing },
    { 8298, 8298, "Feldi Amp recovery", "Feldi Amp firmware recovery", deviceCategory, CommandRule::notWhileEditing },
    { 8299, 8299, "Tolven recovery boot", "Tolven recovery boot", deviceCategory, CommandRule::notWhileEditing },
    { 8300, 8300, "Tolven quick diagnostic boot", "Tolven quick diagnostic boot", deviceCategory,
      CommandRule::notWhileEditing },
    { 8301, 8301, "Tolven full diagnostic boot", "Tolven full diagnostic boot", deviceCategory,
      CommandRule::notWhileEditing },
    { 8302, 8302, "Device firmware upgrade manager", "Device firmware upgrade manager", deviceCategory,
      CommandRule::notWhileEditing },
    { 8303, 8303, "Network View", "Network View", viewCategory, CommandRule::networkViewSwitch },
    { 8304, 8304, "Dante View", "Dante View", viewCategory, CommandRule::danteViewSwitch },
    { 8305, 8305, "Project View", "Project View", viewCategory, CommandRule::projectViewSwitch },
    { 8464, 8464, "Lua Editor", "Lua Editor", "Builder", CommandRule::luaEditor },
    { 8480, 8480, "Monitor", "Monitor", troubleshootingCategory, CommandRule::enabled },
    { 8481, 8481, "Capture", "Capture", troubleshootingCategory, CommandRule::enabled },
    { 8482, 8482, "Lua Debug", "Lua Debug", troubleshootingCategory, CommandRule::enabled },
    { 8496, 8496, "About", "About", "Abort", CommandRule::enabled },
    { 8512, 8512, "Help Tolven", "Help Tolven", helpCategory, CommandRule::enabled },
    { 8514, 8514, "Help Quarvine", "Help Quarvine", helpCategory, CommandRule::enabled },
    { 8516, 8516, "Update Help File", "Update Help File", helpCategory, CommandRule::enabled },
};

const ConsoleCommandRow* findCommandRow(int commandId)
{
    for (const auto& row : consoleCommandRows)
        if (commandId >= row.first && commandId <= row.last)
            return &row;
    return nullptr;
}

enum ConsoleMenuIndex
{
    fileMenu = 0,
    settingsMenu,
    viewMenu,
    projectMenu,
    deviceManagementMenu,
    luaEditorMenu,
    troubleshootingMenu,
    aboutMenu,
    helpMenu
};

constexpr int notAvailableWhileEditingText = 683;
constexpr int firmwareRecoveryText = 753;
constexpr int diagnosticModeText = 766;

/** An empty sub-menu is greyed: shown enabled it would look like an entry that does nothing. */
void addConsoleSubMenu(juce::PopupMenu& menu, const juce::String& caption, juce::PopupMenu subMenu)
{
    menu.addSubMenu(caption, std::move(subMenu), true);
}

juce::String startOrStopText(bool running)
{
    return ZgetUIText(running ? 771 : 770);
}
} // namespace

void Console::ZsetCommandManager(juce::ApplicationCommandManager* manager)
{
    commandManager = manager;
    // The menu bar asks for the marks again whenever a command may have changed them.
    setApplicationCommandManagerToWatch(manager);
}

juce::StringArray Console::getMenuBarNames()
{
    return { ZgetUIText(2),   ZgetUIText(3),   ZgetUIText(5), ZgetUIText(4), ZgetUIText(680),
             ZgetUIText(841), ZgetUIText(775), ZgetUIText(6), ZgetUIText(7) };
}

juce::PopupMenu Console::getMenuForIndex(int topLevelMenuIndex, const juce::String&)
{
    ZASSERT_MESSAGE_THREAD();
    juce::PopupMenu menu;
    switch (topLevelMenuIndex)
    {
        case fileMenu:
            return buildFileMenu();

        case settingsMenu:
            addCommandItem(menu, preferencesCommand, ZgetUIText(15));
            break;

        case viewMenu:
            addCommandItem(menu, networkViewCommand, ZgetUIText(0));
            addCommandItem(menu, danteViewCommand, ZgetUIText(167));
            addCommandItem(menu, projectViewCommand, ZgetUIText(1));
            break;

        case projectMenu:
            addCommandItem(menu, projectInformationCommand, ZgetUIText(402));
            addCommandItem(menu, projectPasswordCommand, ZgetUIText(16));
            menu.addSeparator();
            addCommandItem(menu, projectPresetsCommand, ZgetUIText(18));
            addCommandItem(menu, thirdPartyControlCommand, ZgetUIText(544));
            menu.addSeparator();
            addCommandItem(menu, exportDrawingsCommand, ZgetUIText(560));
            addCommandItem(menu, billOfMaterialsCommand, ZgetUIText(19));
            break;

        case deviceManagementMenu:
            return buildDeviceManagementMenu();

        case luaEditorMenu:
            if (ZisProjectOpen())
                addCommandItem(menu, quarvineUSBRecoveryCommand, ZgetUIText(notAvailableWhileEditingText));
            else
                addCommandItem(menu, luaDriverListCommand, ZgetUIText(842));
            break;

        case troubleshootingMenu:
            return buildTroubleshootingMenu();

        case aboutMenu:
            addCommandItem(menu, aboutCommand, ZgetUIText(6));
            break;

        case helpMenu:
            return buildHelpMenu();

        default:
            break;
    }
    return menu;
}

juce::PopupMenu Console::buildFileMenu()
{
    juce::PopupMenu menu;
    addCommandItem(menu, newProjectCommand, ZgetUIText(8));
    addCommandItem(menu, openProjectCommand, ZgetUIText(9));

    // Only files that are there now; each keeps the id of its slot, so the command opens what the
    // settings hold for that slot when it runs.
    juce::PopupMenu recent;
    const auto& settings = ZSystemSettings::Zget();
    for (int slot = 0; slot < numRecentProjectCommands; ++slot)
    {
        const auto path = settings.ZgetRecentProject(slot);
        if (path.isNotEmpty() && juce::File::isAbsolutePath(path) && juce::File(path).existsAsFile())
            addCommandItem(recent, firstRecentProjectCommand + slot, path);
    }
    addConsoleSubMenu(menu, ZgetUIText(954), recent);
    addConsoleSubMenu(menu, "Open Project Templates", buildProjectTemplatesMenu());

    addCommandItem(menu, saveProjectCommand, ZgetUIText(10));
    addCommandItem(menu, saveProjectAsCommand, ZgetUIText(11));
    addCommandItem(menu, closeProjectCommand, ZgetUIText(12));
    menu.addSeparator();
    addCommandItem(menu, exitCommand, ZgetUIText(14));
    return menu;
}

juce::PopupMenu Console::buildProjectTemplatesMenu()
{
    juce::ReferenceCountedArray<ZDSPDesignEntry> templates;
    ZDSPDesignInfo::ZgetInstance().ZgetTemplatesForModel("PROJECT", templates);
    const int count = juce::jmin(numProjectTemplateCommands, templates.size());

    juce::Array<bool> present;
    for (int n = 0; n < count; ++n)
        present.add(templates.getUnchecked(n)->ZareFilesPresent());

    juce::PopupMenu menu;
    if (present.contains(false))
    {
        addCommandItem(menu, loadProjectTemplatesCommand, "Load Project Design Templates");
        menu.addSeparator();
    }
    for (int n = 0; n < count; ++n)
        if (present[n])
            addCommandItem(menu, firstProjectTemplateCommand + n, templates.getUnchecked(n)->name);
    return menu;
}

juce::PopupMenu Console::buildDeviceManagementMenu()
{
    juce::PopupMenu menu;
    if (ZisProjectOpen() || isLuaDriverOpen())
    {
        addCommandItem(menu, quarvineUSBRecoveryCommand, ZgetUIText(notAvailableWhileEditingText));
        return menu;
    }

    const auto& settings = ZSystemSettings::Zget();
    const bool privileged = settings.ZisSuperUser() || settings.ZisFactoryMode();
    const int edition = ZgetEditionIndex();
    const auto recovery = ZgetUIText(firmwareRecoveryText);

    addCommandItem(menu, firmwareManagerCommand, ZgetUIText(701) + " ...");
    menu.addSeparator();

    juce::PopupMenu systemUpdate;
    addCommandItem(systemUpdate, tolvenMainBoardRecoveryCommand, ZgetUIText(752));
    if (privileged)
    {
        addCommandItem(systemUpdate, tolvenFrontPanelRecoveryCommand, ZgetUIText(830));
        addCommandItem(systemUpdate, tolvenLogicBoardRecoveryCommand, ZgetUIText(754));
    }
    addConsoleSubMenu(menu, ZgetRecoveryCaption(ZRECOVERY_SYSTEM_UPDATE, edition), systemUpdate);

    if (! privileged && ! settings.ZgetAdvancedManagement())
        return menu;

    juce::PopupMenu advanced;
    juce::PopupMenu tolven;
    addCommandItem(tolven, tolvenCPUBoardRecoveryCommand, recovery);
    tolven.addSeparator();
    addCommandItem(tolven, recoveryBootCommand, ZgetUIText(765));
    addCommandItem(tolven, quickDiagnosticBootCommand, ZgetUIText(diagnosticModeText) + " (Quick Test)");
    addCommandItem(tolven, fullDiagnosticBootCommand, ZgetUIText(diagnosticModeText) + " (Full Test)");
    addConsoleSubMenu(advanced, "Tolven", tolven);

    if (privileged)
    {
        juce::PopupMenu merto;
        addCommandItem(merto, mertoRecoveryCommand, recovery);
        addConsoleSubMenu(advanced, "Merto", merto);

        juce::PopupMenu kep;
        addCommandItem(kep, kepBTRecoveryCommand, "KEP BT " + recovery);
        addCommandItem(kep, kepUSBRecoveryCommand, "KEP USB " + recovery);
        addCommandItem(kep, kepXLRRecoveryCommand, "KEP XLR " + recovery);
        addConsoleSubMenu(advanced, "KEP", kep);

        juce::PopupMenu feldi;
        addCommandItem(feldi, feldiAmpRecoveryCommand, recovery);
        addConsoleSubMenu(advanced, "Feldi", feldi);
    }

    juce::PopupMenu usb;
    addCommandItem(usb, quarvineUSBRecoveryCommand, recovery);
    addCommandItem(usb, quarvineDiagnosticFirmwareCommand, ZgetUIText(788));
    addConsoleSubMenu(advanced, ZgetRecoveryCaption(ZRECOVERY_USB, edition), usb);

    addConsoleSubMenu(menu, "Advanced (Recovery/Diagnostics)", advanced);
    return menu;
}

juce::PopupMenu Console::buildTroubleshootingMenu()
{
    juce::PopupMenu menu;
    addCommandItem(menu, heartbeatMonitorCommand, startOrStopText(ZisHeartbeatMonitorOn()) + ZgetUIText(774));
    menu.addSeparator();
    addCommandItem(menu, messageCaptureCommand, startOrStopText(ZisMessageCaptureOn()) + ZgetUIText(773));
    menu.addSeparator();
    addCommandItem(menu, luaDebugLoggingCommand,
                   ZisLuaDebugLogging() ? "Turn OFF Lua Debug Logging" : "Turn ON Lua Debug Logging");
    return menu;
}

juce::PopupMenu Console::buildHelpMenu()
{
    const auto& settings = ZSystemSettings::Zget();
    // A newer help file found by this run's check, else the one last installed for the language.
    const auto version = settings.ZisHelpUpdatePending()
        ? settings.ZgetHelpVersion()
        : settings.ZgetLastDetectedHelpVersionOf(settings.ZgetLanguage());
    juce::PopupMenu menu;
    addCommandItem(menu, tolvenHelpCommand, ZgetUIText(856));
    addCommandItem(menu, quarvineHelpCommand, ZgetUIText(858));
    menu.addSeparator();
    addCommandItem(menu, updateHelpFileCommand, ZgetUIText(779) + version);
    return menu;
}

void Console::addCommandItem(juce::PopupMenu& menu, int commandId, const juce::String& text)
{
    if (commandManager != nullptr && commandManager->getCommandForID(commandId) != nullptr)
    {
        menu.addCommandItem(commandManager, commandId, text);
        return;
    }
    // Without the window's manager the entry still shows the command's state.
    juce::ApplicationCommandInfo info(commandId);
    getCommandInfo(commandId, info);
    menu.addItem(commandId, text, (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0,
                 (info.flags & juce::ApplicationCommandInfo::isTicked) != 0);
}

void Console::menuItemSelected(int, int)
{
    // Every entry is a command item: the command manager hands it to perform.
}

juce::ApplicationCommandTarget* Console::getNextCommandTarget()
{
    return findFirstTargetParentComponent();
}

void Console::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    for (const auto& row : consoleCommandRows)
        for (int id = row.first; id <= row.last; ++id)
            commands.add(id);
}

bool Console::isLuaDriverOpen() const noexcept
{
    return luaDriverEditorPanel != nullptr || currentView == luaDriverView;
}

bool Console::isCommandEnabled(int commandId) const
{
    const auto* row = findCommandRow(commandId);
    // While a project file is read or written the window takes no input: its shortcuts wait too.
    if (row == nullptr || projectFileWorkRunning)
        return false;
    switch (row->rule)
    {
        case CommandRule::enabled:
            return true;
        case CommandRule::needsProject:
            return ZisProjectOpen();
        case CommandRule::neverEnabled:
            return false;
        case CommandRule::notWhileEditing:
            // A recovery takes the device away from whatever the open project or driver drives.
            return ! ZisProjectOpen() && ! isLuaDriverOpen();
        case CommandRule::networkViewSwitch:
        case CommandRule::danteViewSwitch:
            return currentView != luaDriverView;
        case CommandRule::projectViewSwitch:
            return ZisProjectOpen();
        case CommandRule::luaEditor:
            return currentView == networkView;
    }
    return false;
}

void Console::getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    const auto* row = findCommandRow(commandID);
    if (row == nullptr)
        return;

    // Every row sets both marks: the framework asks with the disabled mark already set when it
    // checks whether a command may run, and a row that left it would never run.
    int flags = isCommandEnabled(commandID) ? 0 : juce::ApplicationCommandInfo::isDisabled;
    const bool ticked = (row->rule == CommandRule::networkViewSwitch && currentView == networkView)
        || (row->rule == CommandRule::danteViewSwitch && currentView == danteView)
        || (row->rule == CommandRule::projectViewSwitch && currentView == projectView);
    if (ticked)
        flags |= juce::ApplicationCommandInfo::isTicked;
    result.setInfo(row->shortName, row->description, row->category, flags);
    result.defaultKeypresses.clear();
    if (row->key != 0)
        result.addDefaultKeypress(
            row->key, juce::ModifierKeys::commandModifier | (row->withShift ? juce::ModifierKeys::shiftModifier : 0));
}

bool Console::perform(const InvocationInfo& info)
{
    ZASSERT_MESSAGE_THREAD();
    const int id = info.commandID;
    if (findCommandRow(id) == nullptr)
        return false;
    // A command whose state rule refuses it now (no project, a driver open) is handled by doing
    // nothing, wherever the invocation came from.
    if (! isCommandEnabled(id))
        return true;

    if (id >= firstRecentProjectCommand && id < firstRecentProjectCommand + numRecentProjectCommands)
    {
        ZopenRecentProject(id - firstRecentProjectCommand);
        return true;
    }
    if (id >= firstProjectTemplateCommand && id < firstProjectTemplateCommand + numProjectTemplateCommands)
    {
        ZopenProjectTemplate(id - firstProjectTemplateCommand);
        return true;
    }

    switch (id)
    {
        case newProjectCommand:
            ZstartNewProject();
            break;
        case openProjectCommand:
            ZopenProjectFromChooser();
            break;
        case loadProjectTemplatesCommand:
            ZdownloadProjectTemplates();
            break;
        case saveProjectCommand:
            ZsaveProject();
            break;
        case saveProjectAsCommand:
            ZsaveProjectAs();
            break;
        case closeProjectCommand:
            ZcloseProject();
            break;
        case exitCommand:
            ZexitApplication();
            break;
        case networkViewCommand:
            ZshowNetworkView();
            break;
        case danteViewCommand:
            ZshowDanteView();
            break;
        case projectViewCommand:
            ZshowProjectView();
            break;
        case aboutCommand:
            showAboutDialog();
            break;
        case preferencesCommand:
            showPreferencesDialog();
            break;
        case heartbeatMonitorCommand:
            toggleHeartbeatMonitor();
            break;
        case messageCaptureCommand:
            toggleMessageCapture();
            break;
        case luaDriverListCommand:
            ZshowLuaDriverList();
            break;
        case luaDebugLoggingCommand:
            ZsetLuaDebugLogging(! ZisLuaDebugLogging());
            break;
        // The project dialogs report to nobody: each edits the open project directly.
        case projectInformationCommand:
            ZConsoleDocumentDataDialog::ZshowForProject(currentProject.get());
            break;
        case projectPasswordCommand:
            ZConsoleProjectPasswordDialog::ZshowForProject(currentProject.get());
            break;
        case projectPresetsCommand:
            ZConsolePresetManagerDialog::ZshowForProject(currentProject.get());
            break;
        case firmwareManagerCommand:
            showFirmwareManager();
            break;
        case tolvenHelpCommand:
            openHelpFile(false);
            break;
        case quarvineHelpCommand:
            openHelpFile(true);
            break;
        case updateHelpFileCommand:
            showHelpUpdateOffer();
            break;
        case thirdPartyControlCommand:
            ZshowThirdPartyControlManager();
            break;
        case exportDrawingsCommand:
            ZshowDrawingExport();
            break;
        case billOfMaterialsCommand:
            ZshowBillOfMaterials();
            break;
        case quarvineUSBRecoveryCommand: ZstartQuarvineUSBRecovery(); break;
        case quarvineDiagnosticFirmwareCommand: ZstartQuarvineDiagnosticUpgrade(); break;
        case tolvenMainBoardRecoveryCommand: ZstartTolvenBoardRecovery(2); break;
        case tolvenCPUBoardRecoveryCommand: ZstartTolvenBoardRecovery(3); break;
        case tolvenLogicBoardRecoveryCommand: ZstartTolvenBoardRecovery(4); break;
        case tolvenFrontPanelRecoveryCommand: ZstartTolvenBoardRecovery(5); break;
        case mertoRecoveryCommand: ZstartBoardRecovery(9); break;
        case kepBTRecoveryCommand: ZstartBoardRecovery(10); break;
        case kepUSBRecoveryCommand: ZstartBoardRecovery(11); break;
        case kepXLRRecoveryCommand: ZstartBoardRecovery(12); break;
        case feldiAmpRecoveryCommand: ZstartBoardRecovery(13); break;
        case recoveryBootCommand: ZstartRecoveryBoot(); break;
        case quickDiagnosticBootCommand: ZstartDiagnosticBoot(true); break;
        case fullDiagnosticBootCommand: ZstartDiagnosticBoot(false); break;
        default:
            // The commands whose screens are not reachable yet, and the site-manager backup,
            // which does nothing.
            break;
    }
    return true;
}

void Console::showPreferencesDialog()
{
    // Nobody acts on its result: the pages write the settings themselves.
    auto* dialog = ZConsolePreferenceDialog::ZgetInstance();
    dialog->ZloadCurrentPage();
    ZshowModalDialog(dialog, ZgetUIText(236), true, false, preferencesDialogId);
}

void Console::showAboutDialog()
{
    ZshowModalDialog(ZAboutDialog::ZgetInstance(), ZgetUIText(204), true, false, 0);
}
