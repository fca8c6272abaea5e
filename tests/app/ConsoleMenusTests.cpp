#include "../gui/ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZDSPDesignInfo.h"
#include "app/ZMessageCapture.h"
#include "app/ZSystemSettings.h"
#include "dialogs/ZAboutDialog.h"
#include "dialogs/ZConsoleDeviceFirmwareManagerDialog.h"
#include "dialogs/ZConsoleNewSWDetectedDialog.h"
#include "dialogs/ZConsolePreferenceDialog.h"
#include "dialogs/ZConsole3rdPartyControlManagerDialog.h"
#include "dialogs/ZConsoleBOMDialog.h"
#include "dialogs/ZConsolePresetManagerDialog.h"
#include "dialogs/ZConsoleProjectPrintDialog.h"
#include "lua/ZLuaDriverLogging.h"
#include "mainwindow/ZProjectEditorPanel.h"
#include "model/ZProjectContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace
{
/** Settings.xml attributes set for the scope (read as a loaded file would be), the earlier values
    back afterwards. */
class ScopedSettingAttributes
{
public:
    using Attributes = std::vector<std::pair<juce::String, juce::String>>;
    explicit ScopedSettingAttributes(const Attributes& attributes)
    {
        juce::MemoryOutputStream written;
        ZSystemSettings::Zget().ZwriteSettings(written);
        saved = "<SYSTEM_SETTINGS" + written.toString() + "/>";
        auto element = juce::parseXML(saved);
        for (const auto& [key, value] : attributes)
            element->setAttribute(key, value);
        ZSystemSettings::Zget().ZreadSettings(*element);
    }
    ~ScopedSettingAttributes()
    {
        if (auto element = juce::parseXML(saved))
            ZSystemSettings::Zget().ZreadSettings(*element);
    }

private:
    juce::String saved;
};

/** A menu as lines: "id text", then " (off)" for a greyed entry, " (ticked)", and the shortcut in
    brackets; a sub-menu as "> caption" with its entries indented; a separator as "---". */
juce::String describeMenu(const juce::PopupMenu& menu, juce::ApplicationCommandManager* manager,
                          const juce::String& indent = {})
{
    juce::String text;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
        {
            text << indent << "---\n";
            continue;
        }
        if (item.subMenu != nullptr)
        {
            text << indent << "> " << item.text << (item.isEnabled ? "" : " (off)") << "\n";
            text << describeMenu(*item.subMenu, manager, indent + "  ");
            continue;
        }
        text << indent << item.itemID << " " << item.text;
        if (! item.isEnabled)
            text << " (off)";
        if (item.isTicked)
            text << " (ticked)";
        if (manager != nullptr)
            for (const auto& key : manager->getKeyMappings()->getKeyPressesAssignedToCommand(item.itemID))
                text << " [" << key.getTextDescription() << "]";
        text << "\n";
    }
    return text;
}

juce::String lines(std::initializer_list<const char*> entries)
{
    juce::String text;
    for (const auto* entry : entries)
        text << entry << "\n";
    return text;
}

/** A design-template list of `count` project templates ("Template 0" ...) and one template of
    another model first; the files of the templates whose numbers are given are on disk. */
void placeProjectTemplates(const juce::File& folder, int count, const std::set<int>& onDisk)
{
    juce::String xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DSP_TEMPLATE_LIST><DESIGN_LIST "
                       "DESIGN_TEMPLATE_VERSION=\"1\">\n";
    xml << "<DESIGN NAME=\"Room\" DESC=\"d\" DESIGN_CACHE_LOCATION=\"room.sxml\" IMAGE_CACHE_LOCATION=\"room.png\" "
           "DESIGN_DOWNLOAD_URL=\"https://h/room.zip\" SUPPORTED_MODEL=\"(TD-0808)\"/>\n";
    const auto templates = folder.getChildFile("DSPDesignTemplate");
    ASSERT_TRUE(templates.createDirectory());
    for (int n = 0; n < count; ++n)
    {
        const juce::String stem = "t" + juce::String(n);
        xml << "<DESIGN NAME=\"Template " << n << "\" DESC=\"d\" DESIGN_CACHE_LOCATION=\"" << stem
            << ".pjxml\" IMAGE_CACHE_LOCATION=\"" << stem << ".png\" DESIGN_DOWNLOAD_URL=\"https://h/" << stem
            << ".zip\" SUPPORTED_MODEL=\"(PROJECT)\"/>\n";
        if (onDisk.count(n) != 0)
        {
            ASSERT_TRUE(templates.getChildFile(stem + ".pjxml").replaceWithText("<ZANVOR/>"));
            ASSERT_TRUE(templates.getChildFile(stem + ".png").replaceWithText("png"));
        }
    }
    xml << "</DESIGN_LIST></DSP_TEMPLATE_LIST>\n";
    ASSERT_TRUE(folder.getChildFile("DSPTemplateList.xml").replaceWithText(xml));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder);
}

std::set<int> range(int first, int last)
{
    std::set<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.insert(n);
    return numbers;
}

/** The command table as the menus' commands are described to the command manager. */
struct CommandRow
{
    int first, last;
    const char* shortName;
    const char* description;
    const char* category;
};
const CommandRow expectedCommands[] = {
    { 8192, 8192, "Create New Project File", "Create a project", "File" },
    { 8193, 8193, "Open Project File", "Open a Project", "File" },
    { 8194, 8203, "Open Recent Project File", "Open a Recent Project", "File" },
    { 8204, 8204, "Load Template Project File", "Load Template Project", "File" },
    { 8205, 8224, "New Template Project File", "Open a Template Project", "File" },
    { 8225, 8225, "Save Project File", "Save a project", "File" },
    { 8226, 8226, "Save Project File As", "Save a Project as..", "File" },
    { 8227, 8227, "Close Project File", "Close a Project", "File" },
    { 8229, 8229, "Exit Application", "Exit", "File" },
    { 8256, 8256, "System Preferences", "Preferences ...", "Settings" },
    { 8272, 8272, "Set Project Info", "Set Project Information ...", "Project" },
    { 8273, 8273, "Project Password", "Project Password ...", "Project" },
    { 8274, 8274, "Manage Project Presets", "Manage Project Presets ...", "Project" },
    { 8275, 8275, "Manage Project 3rd Party Control Elements", "Manage Project 3rd Party Control Elements ...",
      "Project" },
    { 8276, 8276, "Print Project", "Print Project", "Project" },
    { 8277, 8277, "Print Bill Of Material", "Print Bill Of Material", "Project" },
    { 8278, 8278, "Backup Project to Site Manager", "Backup Project to Site Manager ...", "Project" },
    { 8288, 8288, "Quarvine USB firmware recovery", "Quarvine USB firmware recovery", "Device Management" },
    { 8289, 8289, "Quarvine USB firmware diagnostic", "Quarvine USB firmware diagnostic", "Device Management" },
    { 8290, 8290, "Tolven USB Main board firmware recovery", "Tolven USB Main board firmware recovery",
      "Device Management" },
    { 8291, 8291, "Tolven USB CPU board firmware recovery", "Tolven USB CPU board firmware recovery",
      "Device Management" },
    { 8292, 8292, "Tolven USB Logic board firmware recovery", "Tolven USB Logic board firmware recovery",
      "Device Management" },
    { 8293, 8293, "Tolven USB Front Panel firmware recovery", "Tolven USB Front Panel firmware recovery",
      "Device Management" },
    { 8294, 8294, "Merto firmware recovery", "Merto firmware recovery", "Device Management" },
    { 8295, 8295, "KEP BT firmware recovery", "KEP BT firmware recovery", "Device Management" },
    { 8296, 8296, "KEP USB firmware recovery", "KEP USB firmware recovery", "Device Management" },
    { 8297, 8297, "KEP XLR firmware recovery", "KEP XLR firmware recovery", "Device Management" },
    { 8298, 8298, "Feldi Amp recovery", "Feldi Amp firmware recovery", "Device Management" },
    { 8299, 8299, "Tolven recovery boot", "Tolven recovery boot", "Device Management" },
    { 8300, 8300, "Tolven quick diagnostic boot", "Tolven quick diagnostic boot", "Device Management" },
    { 8301, 8301, "Tolven full diagnostic boot", "Tolven full diagnostic boot", "Device Management" },
    { 8302, 8302, "Device firmware upgrade manager", "Device firmware upgrade manager", "Device Management" },
    { 8303, 8303, "Network View", "Network View", "View" },
    { 8304, 8304, "Dante View", "Dante View", "View" },
    { 8305, 8305, "Project View", "Project View", "View" },
    { 8464, 8464, "Lua Editor", "Lua Editor", "Builder" },
    { 8480, 8480, "Monitor", "Monitor", "Troubshooting" },
    { 8481, 8481, "Capture", "Capture", "Troubshooting" },
    { 8482, 8482, "Lua Debug", "Lua Debug", "Troubshooting" },
    { 8496, 8496, "About", "About", "Abort" },
    { 8512, 8512, "Help Tolven", "Help Tolven", "Help" },
    { 8514, 8514, "Help Quarvine", "Help Quarvine", "Help" },
    { 8516, 8516, "Update Help File", "Update Help File", "Help" },
};

std::set<int> ids(std::initializer_list<std::pair<int, int>> ranges)
{
    std::set<int> all;
    for (const auto& [first, last] : ranges)
        for (int id = first; id <= last; ++id)
            all.insert(id);
    return all;
}

juce::String flagsOf(Console& console, const std::set<int>& disabled, const std::set<int>& ticked, bool actual)
{
    juce::String text;
    for (const auto& row : expectedCommands)
        for (int id = row.first; id <= row.last; ++id)
        {
            bool off = disabled.count(id) != 0;
            bool tick = ticked.count(id) != 0;
            if (actual)
            {
                juce::ApplicationCommandInfo info(id);
                // Asked as the framework asks before it runs a command: disabled unless told otherwise.
                info.flags = juce::ApplicationCommandInfo::isDisabled | juce::ApplicationCommandInfo::isTicked;
                console.getCommandInfo(id, info);
                off = (info.flags & juce::ApplicationCommandInfo::isDisabled) != 0;
                tick = (info.flags & juce::ApplicationCommandInfo::isTicked) != 0;
            }
            if (off || tick)
                text << id << (off ? " off" : "") << (tick ? " ticked" : "") << "\n";
        }
    return text;
}

using ZGUITest::findOpenMenuEntry;
using ZGUITest::isMenuItemTitled;

class ConsoleMenusTest : public ZConsoleWindowTest
{
protected:
    void TearDown() override
    {
        ZDSPDesignInfo::ZgetInstance().ZclearDesignList();
        ZSystemSettings::Zget().ZinitDefaults();
    }
};
} // namespace

TEST_F(ConsoleMenusTest, describesEveryCommandOfTheTableAndHandlesEachOne)
{
    ZScriptedAlerts alerts;
    ZprepareConsoleSettings();
    // Not started: its first start-up state waits for the timer, which no test message pump runs.
    ConsoleWindow window;
    auto& console = *window.ZgetConsole();
    ASSERT_TRUE(console.ZisStartupStatePending());

    juce::Array<juce::CommandID> listed;
    console.getAllCommands(listed);
    juce::Array<juce::CommandID> expected;
    for (const auto& row : expectedCommands)
        for (int id = row.first; id <= row.last; ++id)
            expected.add(id);
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(listed.size(), 71);

    const std::map<int, juce::String> shortcuts = {
        { 8192, "ctrl + N" },         { 8193, "ctrl + O" }, { 8225, "ctrl + S" },
        { 8226, "ctrl + shift + S" }, { 8229, "ctrl + Q" },
    };
    for (const auto& row : expectedCommands)
        for (int id = row.first; id <= row.last; ++id)
        {
            juce::ApplicationCommandInfo info(id);
            console.getCommandInfo(id, info);
            EXPECT_EQ(info.shortName, row.shortName) << id;
            EXPECT_EQ(info.description, row.description) << id;
            EXPECT_EQ(info.categoryName, row.category) << id;
            const auto found = shortcuts.find(id);
            const auto keys = window.ZgetCommandManager().getKeyMappings()->getKeyPressesAssignedToCommand(id);
            juce::StringArray keyTexts;
            for (const auto& key : keys)
                keyTexts.add(key.getTextDescription());
            EXPECT_EQ(keyTexts, found == shortcuts.end() ? juce::StringArray() : juce::StringArray(found->second))
                << id;
        }

    // Ids between and around the table's are no commands: the info stays as it was.
    for (const int id : { 8191, 8228, 8230, 8279, 8306, 8513, 8515, 8517 })
    {
        juce::ApplicationCommandInfo info(id);
        info.shortName = "kept";
        info.flags = juce::ApplicationCommandInfo::isTicked;
        console.getCommandInfo(id, info);
        EXPECT_EQ(info.shortName, "kept") << id;
        EXPECT_EQ(info.flags, juce::ApplicationCommandInfo::isTicked) << id;
        EXPECT_FALSE(console.perform(juce::ApplicationCommandTarget::InvocationInfo(id))) << id;
    }

    // Network view, no project: the project's commands and the site-manager backup are greyed.
    const auto withoutProject = ids({ { 8225, 8227 }, { 8272, 8278 }, { 8305, 8305 } });
    EXPECT_EQ(flagsOf(console, {}, {}, true), flagsOf(console, withoutProject, { 8303 }, false));
    console.ZshowDanteView();
    auto inDante = withoutProject;
    inDante.insert(8464);
    EXPECT_EQ(flagsOf(console, {}, {}, true), flagsOf(console, inDante, { 8304 }, false));
    // The driver editor: no view switch, no driver list, and no recovery while a driver is open.
    console.ZshowLuaDriverView();
    auto inDriver = inDante;
    for (const int id : ids({ { 8288, 8304 } }))
        inDriver.insert(id);
    EXPECT_EQ(flagsOf(console, {}, {}, true), flagsOf(console, inDriver, {}, false));
    console.ZshowNetworkView();

    // Every command of the table is handled, also where it does nothing now. Exit while start-up
    // waits for its next state does nothing at all. No question gets an answer.
    const bool luaDebug = ZisLuaDebugLogging();
    for (const int id : listed)
        EXPECT_TRUE(console.perform(juce::ApplicationCommandTarget::InvocationInfo(id))) << id;
    EXPECT_TRUE(console.ZisStartupStatePending());
    for (auto* child : console.getChildren())
        EXPECT_NE(child->getName(), "Shutdown");
    EXPECT_EQ(ZisLuaDebugLogging(), ! luaDebug);
    ZsetLuaDebugLogging(luaDebug);
    auto* about = ZAboutDialog::ZgetExistingInstance();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isShowing());
    EXPECT_EQ(about->findParentComponentOfClass<juce::DialogWindow>()->getName(), "About");
    about->ZleaveModalState();
    // The Project menu's preset manager opened for the new project; it goes like About, so that no
    // later test sees its close.
    auto* presets = ZConsolePresetManagerDialog::ZgetExistingInstance();
    ASSERT_NE(presets, nullptr);
    EXPECT_TRUE(presets->isShowing());
    presets->ZleaveModalState();
    for (juce::Component* shut : { static_cast<juce::Component*>(ZConsoleProjectPrintDialog::ZgetExistingInstance()),
                                   static_cast<juce::Component*>(ZConsoleBOMDialog::ZgetExistingInstance()) })
        EXPECT_TRUE(shut == nullptr || ! shut->isShowing());
    auto* manager = ZConsole3rdPartyControlManagerDialog::ZgetExistingInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isShowing());
    manager->ZleaveModalState();
    auto* preferences = ZConsolePreferenceDialog::ZgetExistingInstance();
    ASSERT_NE(preferences, nullptr);
    EXPECT_TRUE(preferences->isShowing());
    EXPECT_EQ(preferences->findParentComponentOfClass<juce::DialogWindow>()->getName(), "System Preference");
    preferences->ZleaveModalState();
    // The help file's offer opened in its window; the firmware manager waits while a project is open.
    EXPECT_EQ(ZConsoleDeviceFirmwareManagerDialog::ZgetExistingInstance(), nullptr);
    auto* offer = ZConsoleNewSWDetectedDialog::ZgetExistingInstance();
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(offer->ZgetDialogWindow(), nullptr);
    offer->ZleaveModalState();
    // New Project made a project. Open, the ten recent slots and Close each asked first whether to
    // save it, and the question left unanswered (Cancel) kept it; Save and Save As asked for a file.
    EXPECT_TRUE(console.ZisProjectOpen());
    juce::StringArray asked;
    for (const auto& shown : alerts.shown)
        asked.add(shown.text);
    juce::StringArray saveQuestions;
    for (int i = 0; i < 12; ++i)
        saveQuestions.add("Do you wish to save this project?");
    // The drawing export and the bill of materials asked to save the new project first; Cancel
    // kept their dialogs shut.
    saveQuestions.add(ZgetMessageText(10));
    saveQuestions.add(ZgetMessageText(10));
    // The monitor and the capture each asked whether to go on, and were told no.
    saveQuestions.add(ZgetMessageText(339));
    saveQuestions.add(ZgetMessageText(337));
    // Neither help file is there.
    saveQuestions.add(ZgetMessageText(353));
    saveQuestions.add(ZgetMessageText(353));
    EXPECT_EQ(asked, saveQuestions);
    EXPECT_FALSE(ZisHeartbeatMonitorOn());
    EXPECT_FALSE(ZisMessageCaptureOn());
    EXPECT_EQ(alerts.chooserRequests.size(), 2u);
}

TEST_F(ConsoleMenusTest, eachMenuIsBuiltFromTheStateWhenItOpens)
{
    ZScriptedAlerts alerts;
    auto window = ZstartedConsoleWindow();
    auto& console = *window->ZgetConsole();
    auto* manager = &window->ZgetCommandManager();
    auto menuText = [&](int index) { return describeMenu(console.getMenuForIndex(index, {}), manager); };

    EXPECT_EQ(console.getMenuBarNames(),
              juce::StringArray({ "File", "Settings", "View", "Project", "Device Management", "Lua Editor",
                                  "Troubleshooting", "About", "Help" }));
    EXPECT_EQ(menuText(-1), "");
    EXPECT_EQ(menuText(9), "");

    // Recent projects: slot 0 a project, 1 a folder, 2 a deleted file, 3 a project; 4 a path
    // relative to nothing.
    ZTempFolder folder;
    const auto first = folder.ZgetChildFile("first.pjxml");
    const auto fourth = folder.ZgetChildFile("fourth.pjxml");
    ASSERT_TRUE(first.replaceWithText("<ZANVOR/>"));
    ASSERT_TRUE(fourth.replaceWithText("<ZANVOR/>"));
    const ScopedSettingAttributes recent({ { "RECENT_0", first.getFullPathName() },
                                           { "RECENT_1", folder.ZgetFolder().getFullPathName() },
                                           { "RECENT_2", folder.ZgetChildFile("gone.pjxml").getFullPathName() },
                                           { "RECENT_3", fourth.getFullPathName() },
                                           { "RECENT_4", "relative.pjxml" } });
    // 25 project templates: only the first 20 count; the 4th is not on disk, nor is the 23rd.
    auto onDisk = range(0, 24);
    onDisk.erase(3);
    onDisk.erase(22);
    placeProjectTemplates(folder.ZgetFolder(), 25, onDisk);

    juce::String templates = lines({ "> Open Project Templates", "  8204 Load Project Design Templates", "  ---" });
    for (int n = 0; n < 20; ++n)
        if (n != 3)
            templates << "  " << (8205 + n) << " Template " << n << "\n";
    const auto fileMenu =
        lines({ "8192 New Project [ctrl + N]", "8193 Open Project... [ctrl + O]", "> Open Recent Project" }) + "  8194 "
        + first.getFullPathName() + "\n  8197 " + fourth.getFullPathName() + "\n" + templates
        + lines({ "8225 Save Project (off) [ctrl + S]", "8226 Save Project As (off) [ctrl + shift + S]",
                  "8227 Close Project (off)", "---", "8229 Exit [ctrl + Q]" });
    EXPECT_EQ(menuText(0), fileMenu);
    // A file that goes between the menu's opening and the choice opens nothing, and the next
    // opening leaves it out.
    const auto shownFile = menuText(0);
    ASSERT_TRUE(fourth.deleteFile());
    EXPECT_TRUE(console.perform(juce::ApplicationCommandTarget::InvocationInfo(8197)));
    EXPECT_FALSE(console.ZisProjectOpen());
    EXPECT_EQ(menuText(0), shownFile.replace("  8197 " + fourth.getFullPathName() + "\n", ""));
    ASSERT_TRUE(fourth.replaceWithText("<ZANVOR/>"));
    EXPECT_EQ(menuText(1), lines({ "8256 Preferences ..." }));
    EXPECT_EQ(menuText(2), lines({ "8303 Network View (ticked)", "8304 Dante View", "8305 Project View (off)" }));
    EXPECT_EQ(menuText(3),
              lines({ "8272 Project Information ... (off)", "8273 Project Password ... (off)", "---",
                      "8274 Project Presets ... (off)", "8275 Device 3rd Party Control Elements... (off)", "---",
                      "8276 Export Project Design Drawings ... (off)", "8277 Export Bill Of Materials ... (off)" }));
    const auto plainDeviceMenu = lines(
        { "8302 Device Firmware Manager ...", "---", "> Tolven System (BIOS) Update", "  8290 Main Board Update" });
    EXPECT_EQ(menuText(4), plainDeviceMenu);
    EXPECT_EQ(menuText(5), lines({ "8464 Lua Device Drivers" }));
    EXPECT_EQ(menuText(6),
              lines({ "8480 Start Device Heartbeat Monitor", "---", "8481 Start Network Message Capture", "---",
                      "8482 Turn ON Lua Debug Logging" }));
    EXPECT_EQ(menuText(7), lines({ "8496 About" }));
    const auto helpMenu = [](const juce::String& version)
    {
        return lines({ "8512 Tolven Help File", "8514 Quarvine Help File", "---" })
            + "8516 Reload Help file from web site. Version : " + version + "\n";
    };
    {
        const ScopedSettingAttributes installed({ { "LANGUAGE", "0" },
                                                  { "LAST_DETECTED_HELP_VERSION_0", "3.2" },
                                                  { "LAST_DETECTED_HELP_VERSION_3", "3.1" } });
        EXPECT_EQ(menuText(8), helpMenu("3.2"));
        // A newer file found by this run's check is what the entry offers.
        ZSystemSettings::Zget().ZsetHelpUpdate(true, "3.4");
        EXPECT_EQ(menuText(8), helpMenu("3.4"));
        ZSystemSettings::Zget().ZsetHelpUpdate(false, {});
    }

    // The first 20 templates on disk: nothing to load, whatever the 23rd.
    placeProjectTemplates(folder.ZgetFolder(), 25, range(0, 19));
    EXPECT_TRUE(menuText(0).contains("  8205 Template 0\n"));
    EXPECT_TRUE(menuText(0).contains("  8224 Template 19\n"));
    EXPECT_FALSE(menuText(0).contains("8204"));
    ZDSPDesignInfo::ZgetInstance().ZclearDesignList();
    // Nothing to open: the sub-menu is greyed rather than an entry that does nothing.
    EXPECT_TRUE(menuText(0).contains("> Open Project Templates (off)\n8225 "));

    const auto advancedTolven =
        lines({ "> Advanced (Recovery/Diagnostics)", "  > Tolven", "    8291 Firmware Recovery", "    ---",
                "    8299 Boot device into Recovery mode", "    8300 Boot device into Diagnostic mode (Quick Test)",
                "    8301 Boot device into Diagnostic mode (Full Test)" });
    const auto advancedUSB =
        lines({ "  > Quarvine / Ord / Tav", "    8288 Firmware Recovery", "    8289 Diagnostic Firmware update" });
    const auto privilegedDeviceMenu =
        lines({ "8302 Device Firmware Manager ...", "---", "> Tolven System (BIOS) Update", "  8290 Main Board Update",
                "  8293 Front Panel Update", "  8292 I/O option card Update" })
        + advancedTolven
        + lines({ "  > Merto", "    8294 Firmware Recovery", "  > KEP", "    8295 KEP BT Firmware Recovery",
                  "    8296 KEP USB Firmware Recovery", "    8297 KEP XLR Firmware Recovery", "  > Feldi",
                  "    8298 Firmware Recovery" })
        + advancedUSB;
    {
        const ScopedSettingAttributes superUser(ScopedSettingAttributes::Attributes { { "SUPER_USER", "TRUE" } });
        EXPECT_EQ(menuText(4), privilegedDeviceMenu);
    }
    {
        const ScopedSettingAttributes factory(ScopedSettingAttributes::Attributes { { "FACTORY_MODE", "TRUE" } });
        EXPECT_EQ(menuText(4), privilegedDeviceMenu);
    }
    // The preferences' switch alone: the Tolven and USB recoveries, not the boards'.
    ZSystemSettings::Zget().ZsetAdvancedManagement(true);
    EXPECT_EQ(menuText(4), plainDeviceMenu + advancedTolven + advancedUSB);
    ZSystemSettings::Zget().ZsetAdvancedManagement(false);
    EXPECT_EQ(menuText(4), plainDeviceMenu);

    // Running monitor, capture and Lua logging.
    ZstartHeartbeatMonitor(folder.ZgetChildFile("monitor.log"));
    ZstartMessageCapture(folder.ZgetChildFile("capture.log"));
    ZsetLuaDebugLogging(true);
    EXPECT_EQ(menuText(6),
              lines({ "8480 Stop Device Heartbeat Monitor", "---", "8481 Stop Network Message Capture", "---",
                      "8482 Turn OFF Lua Debug Logging" }));
    ZstopHeartbeatMonitor();
    ZstopMessageCapture();
    ZsetLuaDebugLogging(false);

    // The driver editor: no view switch and no recovery; the driver list is greyed.
    console.ZshowLuaDriverView();
    EXPECT_EQ(menuText(2), lines({ "8303 Network View (off)", "8304 Dante View (off)", "8305 Project View (off)" }));
    EXPECT_EQ(menuText(4), lines({ "8288 Operation NOT available under project editing mode. (off)" }));
    EXPECT_EQ(menuText(5), lines({ "8464 Lua Device Drivers (off)" }));
    console.ZshowDanteView();
    EXPECT_EQ(menuText(2), lines({ "8303 Network View", "8304 Dante View (ticked)", "8305 Project View (off)" }));
    console.ZshowNetworkView();
    EXPECT_TRUE(alerts.shown.empty());

    // A project open: its commands come alive, recovery and the driver list go.
    ASSERT_TRUE(console.ZstartNewProject());
    EXPECT_TRUE(menuText(0).endsWith(lines({ "8225 Save Project [ctrl + S]", "8226 Save Project As [ctrl + shift + S]",
                                             "8227 Close Project", "---", "8229 Exit [ctrl + Q]" })));
    EXPECT_EQ(menuText(2), lines({ "8303 Network View", "8304 Dante View", "8305 Project View (ticked)" }));
    EXPECT_EQ(menuText(3),
              lines({ "8272 Project Information ...", "8273 Project Password ...", "---", "8274 Project Presets ...",
                      "8275 Device 3rd Party Control Elements...", "---", "8276 Export Project Design Drawings ...",
                      "8277 Export Bill Of Materials ..." }));
    const auto notAvailable = lines({ "8288 Operation NOT available under project editing mode. (off)" });
    EXPECT_EQ(menuText(4), notAvailable);
    EXPECT_EQ(menuText(5), notAvailable);
    {
        const ScopedSettingAttributes superUser(ScopedSettingAttributes::Attributes { { "SUPER_USER", "TRUE" } });
        EXPECT_EQ(menuText(4), notAvailable);
    }
    // In the driver editor the project's view stays reachable.
    console.ZshowLuaDriverView();
    EXPECT_EQ(menuText(2), lines({ "8303 Network View (off)", "8304 Dante View (off)", "8305 Project View" }));
    console.ZshowProjectView();

    alerts.ZqueueAnswer(2);
    ASSERT_TRUE(console.ZcloseProject());
    EXPECT_EQ(menuText(4), plainDeviceMenu);
    EXPECT_EQ(menuText(2), lines({ "8303 Network View (ticked)", "8304 Dante View", "8305 Project View (off)" }));
}

namespace
{
/** The program's window under the display's own pointer and keyboard. */
class ConsoleMenusRealInputTest : public ConsoleMenusTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ConsoleMenusTest::SetUp();
        window = ZstartedConsoleWindow();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*window->ZgetConsole()));
    }

    void TearDown() override
    {
        window.reset();
        ConsoleMenusTest::TearDown();
    }

    /** Opens the menu of the bar with a click on its name, then clicks the entry. */
    ::testing::AssertionResult choose(const juce::String& menuName, const juce::String& entry)
    {
        auto* bar = window->getMenuBarComponent();
        juce::Component* name = nullptr;
        for (auto* child : bar->getChildren())
            if (isMenuItemTitled(*child, menuName))
                name = child;
        if (name == nullptr)
            return ::testing::AssertionFailure() << "no menu " << menuName;
        if (auto clicked = ZGUITest::clickCentre(*name); ! clicked)
            return clicked;
        juce::Component* item = nullptr;
        if (! ZGUITest::deliverUntil(*window,
                                     [&]
                                     {
                                         item = findOpenMenuEntry(*window, entry);
                                         return item != nullptr && ZGUITest::isViewable(*item);
                                     }))
            return ::testing::AssertionFailure() << "the menu " << menuName << " never showed " << entry;
        const juce::Component::SafePointer<juce::Component> open(item);
        const auto at = item->getScreenBounds().getCentre();
        if (auto moved = ZGUITest::runXdotool({ "mousemove", juce::String(at.x), juce::String(at.y) }); ! moved)
            return moved;
        // The menu follows the pointer on a timer of its own: the entry is clicked once it is lit.
        auto lit = [&]
        {
            auto* handler = open != nullptr ? open->getAccessibilityHandler() : nullptr;
            return handler != nullptr && handler->getCurrentState().isSelected();
        };
        if (! ZGUITest::deliverUntil(*window, lit))
            return ::testing::AssertionFailure() << "the entry " << entry << " never lit under the pointer";
        // Held as long as a hand holds it: an open menu looks at the button twenty times a second.
        // A click that a busy machine let pass unseen is given again, as a user would.
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            if (auto clicked = ZGUITest::runXdotool({ "mousedown", "1", "sleep", "0.15", "mouseup", "1" }); ! clicked)
                return clicked;
            // The menu closes once it took the click.
            if (ZGUITest::deliverUntil(
                    *window, [&] { return open == nullptr || ! open->isShowing(); }, 5000))
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the menu stayed open after " << entry;
    }

    std::unique_ptr<ConsoleWindow> window;
};
} // namespace

TEST_F(ConsoleMenusRealInputTest, theMenusSwitchViewsOpenSaveAndCloseAProjectAndExitAsksFirst)
{
    ZScriptedAlerts alerts;
    auto& console = *window->ZgetConsole();
    ASSERT_EQ(console.ZgetCurrentView(), Console::networkView);
    ASSERT_TRUE(choose("View", "Dante View"));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return console.ZgetCurrentView() == Console::danteView; }));
    ASSERT_TRUE(choose("View", "Network View"));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return console.ZgetCurrentView() == Console::networkView; }));
    ZTempFolder folder;
    const auto project = folder.ZgetChildFile("site.pjxml");
    ASSERT_TRUE(ZgetSourceTreeFolder().getChildFile("tests/app/fixtures/two-dsp-devices.pjxml").copyFileTo(project));

    alerts.ZqueueFile(project);
    ASSERT_TRUE(choose("File", "Open Project..."));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return console.ZisProjectOpen(); }));
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.pjxml");
    auto* panel = console.ZgetProjectEditorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return panel->isShowing(); }));
    EXPECT_EQ(console.ZgetCurrentView(), Console::projectView);

    // The save shortcut writes the project to its file again.
    const auto before = juce::Time::getCurrentTime() - juce::RelativeTime::hours(1);
    ASSERT_TRUE(project.setLastModificationTime(before));
    console.ZgetCurrentProject()->ZmarkModified(true);
    ASSERT_TRUE(ZGUITest::pressKeys(console, { "ctrl+s" }));
    EXPECT_TRUE(ZGUITest::deliverUntil(console, [&] { return project.getLastModificationTime() > before; }));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return ! console.ZgetCurrentProject()->ZisModified(); }));

    // Closing a modified project asks first: Cancel keeps it.
    console.ZgetCurrentProject()->ZmarkModified(true);
    alerts.ZqueueAnswer(0);
    ASSERT_TRUE(choose("File", "Close Project"));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty(); }));
    EXPECT_EQ(alerts.shown.back().text, "Do you wish to save this project?");
    EXPECT_TRUE(console.ZisProjectOpen());

    // Exit asks the same; Cancel leaves the program running.
    alerts.ZqueueAnswer(0);
    ASSERT_TRUE(choose("File", "Exit"));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 2; }));
    EXPECT_EQ(alerts.shown.back().text, "Do you wish to save this project?");
    ZpumpMessages(200);
    EXPECT_TRUE(console.ZisProjectOpen());
    EXPECT_FALSE(console.ZisStartupStatePending()) << "no quit state follows";
    for (auto* child : console.getChildren())
        EXPECT_NE(child->getName(), "Shutdown");

    // No: the project closes without being saved, and the network view is back.
    const auto saved = project.getLastModificationTime();
    alerts.ZqueueAnswer(2);
    ASSERT_TRUE(choose("File", "Close Project"));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! console.ZisProjectOpen(); }));
    EXPECT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(project.getLastModificationTime(), saved);
    EXPECT_EQ(console.ZgetCurrentView(), Console::networkView);
}

TEST_F(ConsoleMenusTest, theCaptureSwitchAsksForItsFileAndStaysOffWithoutOne)
{
    ZScriptedAlerts alerts;
    ZprepareConsoleSettings();
    ConsoleWindow window;
    auto& console = *window.ZgetConsole();
    ZTempFolder folder;
    const auto perform = [&console](int id)
    { return console.perform(juce::ApplicationCommandTarget::InvocationInfo(id)); };

    // Yes, then a file in a folder not made yet.
    const auto file = folder.ZgetChildFile("new/capture.txt");
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(file);
    ASSERT_TRUE(perform(Console::messageCaptureCommand));
    EXPECT_TRUE(ZisMessageCaptureOn());
    EXPECT_TRUE(file.existsAsFile());
    EXPECT_EQ(ZSystemSettings::Zget().ZgetLastFolder(), file.getParentDirectory().getFullPathName());

    ASSERT_TRUE(perform(Console::messageCaptureCommand));
    EXPECT_FALSE(ZisMessageCaptureOn());

    // A file under a plain file cannot be made: said, and the capture stays off.
    const auto blocker = folder.ZgetChildFile("plain");
    ASSERT_TRUE(blocker.replaceWithText("x"));
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(blocker.getChildFile("capture.txt"));
    ASSERT_TRUE(perform(Console::messageCaptureCommand));
    EXPECT_FALSE(ZisMessageCaptureOn());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(337));
    EXPECT_TRUE(alerts.shown[1].text.startsWith("Cannot create ")) << alerts.shown[1].text;
}
