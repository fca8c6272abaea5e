#include "ZTestSupport.h"
#include "ZUpdateListTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZDSPDesignInfo.h"
#include "app/ZProjectFileHeader.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLReader.h"
#include "dante/layer/ZDanteLayer.h"
#include "devices/ZBaseDevice.h"
#include "devices/ZDanteDevice.h"
#include "devices/ZTolvenBaseDevice.h"
#include "dialogs/ZConsoleDocumentDataDialog.h"
#include "dialogs/ZConsolePresetManagerDialog.h"
#include "dialogs/ZConsoleProjectPasswordDialog.h"
#include "dialogs/ZConsoleStartUpDialog.h"
#include "gui/ZConsoleDesignTemplateSelectionDialog.h"
#include "gui/ZGUISystemViewTestSupport.h" // tests/gui
#include "gui/ZRealInputSupport.h" // tests/gui
#include "gui/ZTitleBar.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "mainwindow/ZNetworkViewPanel.h"
#include "mainwindow/ZProjectEditorPanel.h"
#include "model/ZCardConnectivityComponent.h"
#include "model/ZIO.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZSizableComponent.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h" // tests/physical/devices
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "platform/ZPlatformTime.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "services/ZQuarvineServiceTestSupport.h"
#include "services/ZTolvenServiceTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <set>

namespace
{
juce::File projectFixture(const char* name)
{
    return ZgetSourceTreeFolder().getChildFile("tests/app/fixtures").getChildFile(name);
}

juce::String xmllintOutput(const juce::File& file)
{
    juce::String output;
    const int exitCode = ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output);
    return exitCode == 0 ? juce::String() : output;
}

/** The fixture copied into the folder under the name, so that the commands write beside it. */
juce::File copyOf(const char* fixture, const ZTempFolder& folder, const juce::String& name)
{
    const auto copy = folder.ZgetChildFile(name);
    EXPECT_TRUE(projectFixture(fixture).copyFileTo(copy)) << fixture;
    return copy;
}

/** The project panel fills the space between the two side panels at full height. */
void expectPanelBetweenTheSidePanels(const Console& console)
{
    auto* panel = console.ZgetProjectEditorPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getBounds(),
              juce::Rectangle<int>(Console::sidePanelWidth, 0, console.getWidth() - 2 * Console::sidePanelWidth,
                                   console.getHeight()));
}

bool saveButtonShown(const Console& console)
{
    auto* panel = console.ZgetProjectEditorPanel();
    return panel != nullptr && panel->ZisSaveButtonShown();
}

/** Empty when the texts are equal, else the first line that differs in each. */
std::string firstDifference(const std::string& expected, const std::string& actual)
{
    if (expected == actual)
        return {};
    const auto a = juce::StringArray::fromLines(juce::String(expected));
    const auto b = juce::StringArray::fromLines(juce::String(actual));
    for (int i = 0; i < juce::jmax(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return "line " + std::to_string(i + 1) + "\n  expected: " + a[i].substring(0, 400).toStdString()
                + "\n  actual:   " + b[i].substring(0, 400).toStdString();
    return "the line ends differ";
}

/** The working folder of the process, given back when the scope ends. */
struct ScopedWorkingFolder
{
    explicit ScopedWorkingFolder(const juce::File& folder) { folder.setAsCurrentWorkingDirectory(); }
    ~ScopedWorkingFolder() { previous.setAsCurrentWorkingDirectory(); }
    const juce::File previous = juce::File::getCurrentWorkingDirectory();
};
} // namespace

//==============================================================================
TEST(ConsoleProjectNaming, SaveAsNamesTheProjectAfterTheChosenFile)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        { "/home/kim/site.pjxml", "site" },
        { "/home/kim/plans.2026/site", "site" }, // the dot of the folder is no extension
        { "/home/kim/hall.v2.pjxml", "hall.v2" }, // everything before the last dot
        { "C:\\Users\\kim\\Hall A.pjxml", "Hall A" }, // the other system's separators
        { "C:\\Users\\kim.old\\Hall", "Hall" },
        { "/home/kim/.site", ".site" }, // a dot that starts the name stays
        { "site.pjxml", "site" },
        { "/home/kim/site.", "site" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Console::ZprojectNameForPath(c.path), c.name) << c.path;
}

//==============================================================================
TEST(ProjectFileHeader, EachHeaderCaseGetsItsVerdict)
{
    struct Case
    {
        const char* fixture;
        ZProjectHeaderRefusal refusal;
        bool asksConversion;
        bool needsVersionCopy;
        const char* copySuffix;
    };
    const Case cases[] = {
        { "two-dsp-devices.pjxml", ZProjectHeaderRefusal::none, false, false, "4.13.0" },
        { "other-version.pjxml", ZProjectHeaderRefusal::none, false, true, "4.11.2" },
        { "empty-application.pjxml", ZProjectHeaderRefusal::none, true, true, "UnknownVersion" },
        { "older-application.pjxml", ZProjectHeaderRefusal::none, true, true, "4.2.0" },
        { "other-program.pjxml", ZProjectHeaderRefusal::otherApplication, false, false, "" },
        { "schematic-file.pjxml", ZProjectHeaderRefusal::notAProject, false, false, "" },
        { "other-edition.pjxml", ZProjectHeaderRefusal::otherEdition, false, false, "" },
        { "not-xml.pjxml", ZProjectHeaderRefusal::notAProject, false, false, "" },
    };
    for (const auto& c : cases)
    {
        const auto header = ZreadProjectFileHeader(projectFixture(c.fixture));
        const auto verdict = ZcheckProjectFileHeader(header, false, "4.13.0");
        EXPECT_EQ(verdict.refusal, c.refusal) << c.fixture;
        if (c.refusal != ZProjectHeaderRefusal::none)
            continue;
        EXPECT_EQ(verdict.asksConversion, c.asksConversion) << c.fixture;
        EXPECT_EQ(verdict.needsVersionCopy, c.needsVersionCopy) << c.fixture;
        if (c.needsVersionCopy)
        {
            EXPECT_EQ(verdict.versionCopySuffix, c.copySuffix) << c.fixture;
        }
    }

    // A super user opens any edition's projects.
    const auto otherEdition = ZreadProjectFileHeader(projectFixture("other-edition.pjxml"));
    EXPECT_EQ(ZcheckProjectFileHeader(otherEdition, true, "4.13.0").refusal, ZProjectHeaderRefusal::none);
    // A file named but gone has no header.
    EXPECT_EQ(ZreadProjectFileHeader(projectFixture("missing.pjxml")).xmlType, 0);
}

TEST(ProjectFileHeader, PasswordHashesMatchAnIndependentComputation)
{
    juce::String output;
    const auto script = ZgetSourceTreeFolder().getChildFile("tests/app/fixtures/password_hash.py");
    ASSERT_EQ(ZrunProcess({ "python3", script.getFullPathName() }, output), 0) << output;
    auto lines = juce::StringArray::fromLines(output.trim());
    ASSERT_GE(lines.size(), 6);
    for (const auto& line : lines)
    {
        // "<password as hex UTF-8> <hash>": the independent script's vector.
        const auto hex = line.upToFirstOccurrenceOf(" ", false, false);
        const auto expected = line.fromFirstOccurrenceOf(" ", false, false);
        juce::MemoryBlock bytes;
        if (hex != "-")
            bytes.loadFromHexString(hex);
        const auto password = juce::String::fromUTF8((const char*) bytes.getData(), (int) bytes.getSize());
        EXPECT_EQ(ZProjectContainer::ZhashProjectPassword(password), expected) << line;
    }
}

//==============================================================================
/** The commands in one started console: start-up is the costly part, so each test walks a whole
    path of commands. */
class ConsoleProjectCommandsTest : public ZConsoleWindowTest
{
protected:
    void SetUp() override
    {
        ZConsoleWindowTest::SetUp();
        if (IsSkipped())
            return;
        window = ZstartedConsoleWindow();
        console = window->ZgetConsole();
        ASSERT_NE(console, nullptr);
    }

    void TearDown() override
    {
        // A project left open would ask its save question at shutdown.
        if (console != nullptr && console->ZisProjectOpen())
        {
            ZScriptedAlerts answers;
            answers.ZqueueAnswer(2);
            console->ZcloseProject();
        }
        window.reset();
    }

    std::unique_ptr<ConsoleWindow> window;
    Console* console = nullptr;
    ZTempFolder folder;
};

TEST_F(ConsoleProjectCommandsTest, OpensSavesAndClosesAProjectFile)
{
    const auto file = copyOf("two-dsp-devices.pjxml", folder, "two-dsp-devices.pjxml");
    const auto original = ZreadFileBytes(file);
    ZScriptedAlerts alerts;

    console->ZopenProjectFile(file.getFullPathName());
    ASSERT_TRUE(console->ZisProjectOpen()) << (alerts.shown.empty() ? "" : alerts.shown.front().text);
    EXPECT_TRUE(alerts.shown.empty());
    auto* project = console->ZgetCurrentProject();
    EXPECT_EQ(project->ZgetName(), "two-dsp-devices");
    EXPECT_EQ(project->ZgetNumChildren(), 2);
    EXPECT_FALSE(project->ZisModified());
    EXPECT_EQ(console->ZgetCurrentView(), Console::projectView);
    ASSERT_NE(console->ZgetProjectEditorPanel(), nullptr);
    EXPECT_TRUE(console->ZgetProjectEditorPanel()->isVisible());
    EXPECT_EQ(console->ZgetProjectEditorPanel()->ZgetTitleBar()->ZgetTitle(), "two-dsp-devices");
    expectPanelBetweenTheSidePanels(*console);
    EXPECT_FALSE(saveButtonShown(*console));
    EXPECT_EQ(console->ZgetStatusLabel()->getText(), "Project Type : Tolven Series");

    // The project information and password commands show their dialogs for the open project.
    struct ProjectDialog
    {
        int command;
        std::function<juce::Component*()> dialog;
        const char* title;
    };
    for (const auto& shown :
         { ProjectDialog { Console::projectInformationCommand,
                           [] { return ZConsoleDocumentDataDialog::ZgetExistingInstance(); }, "Project Information" },
           ProjectDialog { Console::projectPasswordCommand,
                           [] { return ZConsoleProjectPasswordDialog::ZgetExistingInstance(); },
                           "Project Password Setup" },
           ProjectDialog { Console::projectPresetsCommand,
                           [] { return ZConsolePresetManagerDialog::ZgetExistingInstance(); },
                           "System Preset Manager" } })
    {
        ASSERT_TRUE(console->perform(juce::ApplicationCommandTarget::InvocationInfo(shown.command)));
        auto* dialog = shown.dialog();
        ASSERT_NE(dialog, nullptr) << shown.title;
        EXPECT_TRUE(dialog->isShowing()) << shown.title;
        EXPECT_EQ(dialog->findParentComponentOfClass<juce::DialogWindow>()->getName(), shown.title);
        dynamic_cast<ZBaseDialog*>(dialog)->ZleaveModalState();
    }
    EXPECT_EQ(ZConsoleProjectPasswordDialog::ZgetExistingInstance()->ZgetProject(), project);
    EXPECT_EQ(ZConsoleDocumentDataDialog::ZgetScreen()->getHeight(), 285) << "the project alone";
    EXPECT_FALSE(project->ZisModified());

    // A file of this version leaves no copy.
    EXPECT_FALSE(juce::File(file.getFullPathName() + "_4.13.0").exists());

    // Saved as it was read, a valid XML document.
    ASSERT_TRUE(console->ZsaveProject());
    EXPECT_EQ(firstDifference(original, ZreadFileBytes(file)), "");
    EXPECT_EQ(xmllintOutput(file), "");

    // Closing an unmodified project asks nothing and shows the network view.
    ASSERT_TRUE(console->ZcloseProject());
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_FALSE(console->ZisProjectOpen());
    EXPECT_EQ(console->ZgetProjectEditorPanel(), nullptr);
    EXPECT_EQ(console->ZgetCurrentView(), Console::networkView);

    // A command with no project says so.
    EXPECT_FALSE(console->ZsaveProject());
    EXPECT_FALSE(console->ZcloseProject());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_TRUE(alerts.shown[0].text.startsWith("Cannot find project to save."));
}

TEST_F(ConsoleProjectCommandsTest, APresetRenamedInThePresetManagerKeepsItsNameThroughSaveAndOpen)
{
    const auto file = copyOf("two-dsp-devices.pjxml", folder, "two-dsp-devices.pjxml");
    ZScriptedAlerts alerts;
    console->ZopenProjectFile(file.getFullPathName());
    ASSERT_TRUE(console->ZisProjectOpen());

    ASSERT_TRUE(console->perform(juce::ApplicationCommandTarget::InvocationInfo(Console::projectPresetsCommand)));
    auto* screen = ZConsolePresetManagerDialog::ZgetScreen();
    ASSERT_NE(screen, nullptr);
    auto& name = screen->ZgetNameEditor(0);
    EXPECT_EQ(name.getText(), "Day");
    name.selectAll();
    ZWidgetTest::typeInto(name, "Morning");
    ZWidgetTest::press(name, juce::KeyPress::returnKey);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(console->ZgetCurrentProject()->ZisModified());
    ZConsolePresetManagerDialog::ZgetExistingInstance()->ZleaveModalState();

    ASSERT_TRUE(console->ZsaveProject());
    ASSERT_TRUE(console->ZcloseProject());
    console->ZopenProjectFile(file.getFullPathName());
    ASSERT_TRUE(console->ZisProjectOpen());
    EXPECT_EQ(console->ZgetCurrentProject()->ZgetPresetContainer()->ZgetPresetName(0), "Morning");
    ASSERT_TRUE(console->perform(juce::ApplicationCommandTarget::InvocationInfo(Console::projectPresetsCommand)));
    EXPECT_EQ(ZConsolePresetManagerDialog::ZgetScreen()->ZgetNameEditor(0).getText(), "Morning");
    ZConsolePresetManagerDialog::ZgetExistingInstance()->ZleaveModalState();
}

TEST_F(ConsoleProjectCommandsTest, ProjectFilesAreReadAndWrittenOnTheirOwnThreadWhileTheWindowShowsTheWork)
{
    const auto file = copyOf("two-dsp-devices.pjxml", folder, "two-dsp-devices.pjxml");
    const auto original = ZreadFileBytes(file);

    // The found processor that the fixture's first device was saved mapped to.
    constexpr juce::int64 hallId = 116706508800;
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    ASSERT_EQ(manager->ZgetPhysicalDevice(hallId), nullptr);
    auto* identity = new ZTolvenDeviceID();
    identity->ZsetDeviceID64(hallId);
    identity->ZsetDeviceName("Hall DSP");
    auto proxy = std::make_unique<ZTolvenDSPDeviceProxy>(identity);
    auto* found = manager->ZaddPhysicalDevice(std::make_unique<ZTolvenDSPPhysicalDevice>(proxy.get()));

    // What the message thread sees while each piece of file work is held on its thread.
    struct Seen
    {
        bool overlayOverTheWindow = false;
        bool inputTaken = false;
        bool commandsWait = false;
    };
    std::vector<Seen> seen;
    const auto dimmedBelow = console->createComponentSnapshot(console->getLocalBounds(), true, 1.0f);
    std::atomic<int> offTheMessageThread { 0 };
    juce::WaitableEvent looked;
    Console::ZsetProjectFileWorkHookForTests(
        [&]
        {
            if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
                ++offTheMessageThread;
            juce::MessageManager::callAsync(
                [&]
                {
                    Seen now;
                    auto* overlay = console->ZgetProjectFileProgress();
                    now.overlayOverTheWindow = console->ZisProjectFileWorkRunning() && overlay != nullptr
                        && overlay->isShowing() && overlay->getBounds() == console->getLocalBounds();
                    now.inputTaken = overlay != nullptr && overlay->isCurrentlyModal(false)
                        && console->ZgetNetworkViewButton()->isCurrentlyBlockedByAnotherModalComponent();
                    juce::ApplicationCommandInfo save(Console::saveProjectCommand);
                    console->getCommandInfo(Console::saveProjectCommand, save);
                    now.commandsWait = (save.flags & juce::ApplicationCommandInfo::isDisabled) != 0
                        && ! console->ZsaveProject() && ! console->ZbeginShutdown();
                    for (auto* child : console->getChildren())
                        now.commandsWait = now.commandsWait && child->getName() != "Shutdown";
                    console->ZopenProjectFile(file.getFullPathName()); // nothing: one file work at a time
                    if (overlay != nullptr && seen.empty())
                    {
                        // The window dims under the box with the file's name and the moving bar.
                        const auto shot = console->createComponentSnapshot(console->getLocalBounds(), true, 1.0f);
                        ZGUITest::writeSnapshotForReview(shot, "console-project-file-work.png");
                        const auto centre = console->getLocalBounds().getCentre();
                        // The first point of the row below the box that is not dark before is darker now.
                        bool dimmed = false;
                        for (int x = 0; x < shot.getWidth(); x += 7)
                            if (const auto before = dimmedBelow.getPixelAt(x, centre.y + 80);
                                before.getBrightness() > 0.2f)
                            {
                                dimmed = shot.getPixelAt(x, centre.y + 80).getBrightness() < before.getBrightness();
                                break;
                            }
                        now.overlayOverTheWindow = now.overlayOverTheWindow && dimmed
                            && shot.getPixelAt(centre.x - 190, centre.y - 30) == juce::Colours::white;
                    }
                    seen.push_back(now);
                    looked.signal();
                });
            looked.wait(20000);
        });
    struct HookRemoval
    {
        ~HookRemoval() { Console::ZsetProjectFileWorkHookForTests({}); }
    } hookRemoval;

    ZScriptedAlerts alerts;
    console->ZopenProjectFile(file.getFullPathName());
    ASSERT_TRUE(console->ZisProjectOpen());
    EXPECT_TRUE(alerts.shown.empty());
    // The header, then the project.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(offTheMessageThread.load(), 2);
    for (const auto& now : seen)
    {
        EXPECT_TRUE(now.overlayOverTheWindow);
        EXPECT_TRUE(now.inputTaken);
        EXPECT_TRUE(now.commandsWait);
    }
    EXPECT_FALSE(console->ZisProjectFileWorkRunning());
    EXPECT_EQ(console->ZgetProjectFileProgress(), nullptr);
    EXPECT_FALSE(console->ZgetNetworkViewButton()->isCurrentlyBlockedByAnotherModalComponent());

    // Read on the file thread, the device found its processor on the message thread.
    auto* project = console->ZgetCurrentProject();
    ZBaseDevice* hall = nullptr;
    int iterator = 0;
    while (auto* child = project->ZgetNextChild(iterator))
        if (auto* device = dynamic_cast<ZBaseDevice*>(child);
            device != nullptr && device->ZgetMappedDeviceID64() == hallId)
            hall = device;
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->ZgetMappedPhysicalDevice(), found);
    EXPECT_TRUE(found->ZgetStatusListeners().contains(hall));

    // Written on the file thread as it was read.
    project->ZmarkModified(true);
    ASSERT_TRUE(console->ZsaveProject());
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[2].overlayOverTheWindow && seen[2].inputTaken && seen[2].commandsWait);
    EXPECT_EQ(firstDifference(original, ZreadFileBytes(file)), "");
    EXPECT_FALSE(project->ZisModified());
    EXPECT_FALSE(saveButtonShown(*console));
    EXPECT_TRUE(alerts.shown.empty());

    ASSERT_TRUE(console->ZcloseProject());
    manager->ZremovePhysicalDevice(hallId);
}

TEST_F(ConsoleProjectCommandsTest, FoundProcessorsAndDanteDevicesBecomeProjectDevicesWithTheirCardsAndChannels)
{
    auto* manager = ZPhysicalDeviceManager::ZgetInstance();
    constexpr juce::int64 processorId = 0x7A001, danteId = 0x7A002;

    // The second revision of the 4 Mic/Line card reports a code of its own; two slots are empty,
    // one reported as 0 and one as 9999999.
    auto* identity = new ZTolvenDeviceID();
    identity->ZsetDeviceID64(processorId);
    identity->ZsetDeviceName("Stage DSP");
    identity->ZsetModelName("TD-1616");
    for (const auto& [slot, card] : { std::pair { 0, 600100 }, { 1, 600143 }, { 2, 0 }, { 3, 9999999 } })
        identity->ZsetCardID(slot, card);
    auto processorProxy = std::make_unique<ZTolvenDSPDeviceProxy>(identity);
    manager->ZaddPhysicalDevice(std::make_unique<ZTolvenDSPPhysicalDevice>(processorProxy.get()));

    auto* danteIdentity = new ZTolvenDeviceID();
    danteIdentity->ZsetDeviceID64(danteId);
    danteIdentity->ZsetDeviceName("Desk-Box");
    auto danteProxy = std::make_unique<ZTolvenDSPDeviceProxy>(danteIdentity);
    auto madeDante = std::make_unique<ZTestDantePhysicalDevice>(danteProxy.get());
    madeDante->danteName = "Desk-Box";
    madeDante->transmitCount = 2;
    madeDante->receiveCount = 2;
    madeDante->transmitNames = { "Desk L", "Desk R" };
    madeDante->receiveNames = { "", "Talkback" };
    manager->ZaddPhysicalDevice(std::move(madeDante));

    juce::String errorText;
    ASSERT_TRUE(console->znewProject({ processorId, danteId }, errorText)) << errorText;
    EXPECT_TRUE(errorText.isEmpty());
    auto* project = console->ZgetCurrentProject();
    ASSERT_EQ(project->ZgetNumChildren(), 2);

    auto* processor = dynamic_cast<ZTolvenBaseDevice*>(project->ZgetChildAt(0));
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->ZgetName(), "Stage DSP");
    EXPECT_EQ(processor->ZgetMappedDeviceID64(), processorId);
    EXPECT_EQ(processor->ZgetX(), 100);
    EXPECT_EQ(processor->ZgetSlotCardID(0), 600100);
    EXPECT_EQ(processor->ZgetSlotCardID(1), 600119);
    for (const int slot : { 2, 3 })
    {
        const int card = processor->ZgetSlotCardID(slot);
        EXPECT_TRUE(card == 0 || card == ZCardConnectivityComponent::noCard) << "slot " << slot << ": " << card;
    }

    auto* dante = dynamic_cast<ZDanteDevice*>(project->ZgetChildAt(1));
    ASSERT_NE(dante, nullptr);
    EXPECT_EQ(dante->ZgetName(), "Desk-Box");
    EXPECT_EQ(dante->ZgetMappedDeviceID64(), danteId);
    EXPECT_EQ(dante->ZgetX(), 250);
    EXPECT_EQ(dante->ZgetY(), 50);
    juce::StringArray transmitLabels;
    for (auto* point : dante->ZgetOutputPoints())
        transmitLabels.add(point->ZgetLabel());
    EXPECT_EQ(transmitLabels, juce::StringArray({ "Desk L", "Desk R" }));
    EXPECT_EQ(dante->ZgetInputPoints().size(), 2);

    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(2);
    ASSERT_TRUE(console->ZcloseProject());
    manager->ZremovePhysicalDevice(processorId);
    manager->ZremovePhysicalDevice(danteId);
}

TEST_F(ConsoleProjectCommandsTest, AnOnLineProjectRefusesShutdownAndItsPanelCloseAndClosesOnlyOffLine)
{
    const auto file = copyOf("two-dsp-devices.pjxml", folder, "two-dsp-devices.pjxml");
    ZScriptedAlerts alerts;
    console->ZopenProjectFile(file.getFullPathName());
    ASSERT_TRUE(console->ZisProjectOpen());
    auto* panel = console->ZgetProjectEditorPanel();
    ASSERT_NE(panel, nullptr);

    // On line from the request on, before anything was compiled.
    panel->zgoOnline(true, false);
    ASSERT_TRUE(panel->ZisOnline());
    EXPECT_FALSE(console->ZbeginShutdown());
    console->ZpanelCloseHandler(panel);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(167));
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(167));
    EXPECT_TRUE(console->ZisProjectOpen());

    // Closing asks whether the devices' values are kept; Cancel keeps the project on line.
    alerts.shown.clear();
    alerts.ZqueueAnswer(0);
    EXPECT_FALSE(console->ZcloseProject());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(173));
    EXPECT_TRUE(console->ZisProjectOpen());
    EXPECT_TRUE(panel->ZisOnline());

    // Discard: back to design mode, then closed like any unmodified project.
    alerts.ZqueueAnswer(2);
    EXPECT_TRUE(console->ZcloseProject());
    EXPECT_FALSE(console->ZisProjectOpen());
    EXPECT_EQ(alerts.shown.size(), 2u);
}

TEST_F(ConsoleProjectCommandsTest, ClosingAModifiedProjectAsksAndKeepsTheRecentListInTheSettings)
{
    const auto first = copyOf("two-dsp-devices.pjxml", folder, "first.pjxml");
    const auto second = copyOf("two-dsp-devices.pjxml", folder, "second.pjxml");
    ZScriptedAlerts alerts;

    console->ZopenProjectFile(first.getFullPathName());
    ASSERT_TRUE(console->ZisProjectOpen());
    // Renamed outside the program: the project takes the file's name and is to be saved.
    EXPECT_EQ(console->ZgetCurrentProject()->ZgetName(), "first");
    EXPECT_TRUE(console->ZgetCurrentProject()->ZisModified());
    EXPECT_TRUE(saveButtonShown(*console));

    // Cancel keeps the project; opening another one is refused with it.
    alerts.ZqueueAnswer(0);
    console->ZopenProjectFile(second.getFullPathName());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Do you wish to save this project?");
    EXPECT_EQ(console->ZgetCurrentProject()->ZgetName(), "first");

    // Yes saves, then closes.
    const auto before = ZreadFileBytes(first);
    alerts.ZqueueAnswer(1);
    ASSERT_TRUE(console->ZcloseProject());
    EXPECT_FALSE(console->ZisProjectOpen());
    EXPECT_NE(ZreadFileBytes(first), before);
    EXPECT_TRUE(ZreadFileBytes(first).find("NAME=\"first\"") != std::string::npos);

    console->ZopenProjectFile(second.getFullPathName());
    alerts.ZqueueAnswer(2); // No: closed without saving
    ASSERT_TRUE(console->ZcloseProject());

    // The last opened path first, in the settings file.
    auto& settings = ZSystemSettings::Zget();
    EXPECT_EQ(settings.ZgetRecentProject(0), second.getFullPathName());
    EXPECT_EQ(settings.ZgetRecentProject(1), first.getFullPathName());
    const auto settingsFile = juce::File(settings.ZgetApplicationDataFolder()).getChildFile("Settings.xml");
    ASSERT_TRUE(settingsFile.existsAsFile());
    EXPECT_EQ(xmllintOutput(settingsFile), "");
    juce::String output;
    ASSERT_EQ(ZrunProcess({ "xmllint", "--xpath", "string(//@RECENT_0)", settingsFile.getFullPathName() }, output),
              0)
        << output;
    EXPECT_EQ(output.trim(), second.getFullPathName());

    // The recent command opens the slot's file; a slot whose file went does nothing, silently.
    console->ZopenRecentProject(1);
    ASSERT_TRUE(console->ZisProjectOpen());
    EXPECT_EQ(console->ZgetCurrentProject()->ZgetProjectFilePath(), first.getFullPathName());
    EXPECT_FALSE(console->ZgetCurrentProject()->ZisModified()) << "saved under its new name";
    ASSERT_TRUE(console->ZcloseProject());
    second.deleteFile();
    const auto shown = alerts.shown.size();
    console->ZopenRecentProject(1);
    EXPECT_FALSE(console->ZisProjectOpen());
    EXPECT_EQ(alerts.shown.size(), shown);
}

TEST_F(ConsoleProjectCommandsTest, HeaderCasesCopyAskOrRefuse)
{
    ZScriptedAlerts alerts;

    // Another version: a copy named with its version, then it opens.
    const auto other = copyOf("other-version.pjxml", folder, "other-version.pjxml");
    const auto otherBytes = ZreadFileBytes(other);
    console->ZopenProjectFile(other.getFullPathName());
    ASSERT_TRUE(console->ZisProjectOpen());
    const juce::File versionCopy(other.getFullPathName() + "_4.11.2");
    ASSERT_TRUE(versionCopy.existsAsFile());
    EXPECT_EQ(ZreadFileBytes(versionCopy), otherBytes);
    ASSERT_TRUE(console->ZcloseProject());

    // No application tag: the conversion question; No opens nothing and copies nothing.
    const auto empty = copyOf("empty-application.pjxml", folder, "empty-application.pjxml");
    alerts.shown.clear();
    alerts.ZqueueAnswer(0);
    console->ZopenProjectFile(empty.getFullPathName());
    EXPECT_FALSE(console->ZisProjectOpen());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].text.startsWith("Detected QuarConsole project file."));
    EXPECT_FALSE(juce::File(empty.getFullPathName() + "_UnknownVersion").exists());
    // Yes converts: the copy first.
    alerts.ZqueueAnswer(1);
    console->ZopenProjectFile(empty.getFullPathName());
    EXPECT_TRUE(console->ZisProjectOpen());
    EXPECT_TRUE(juce::File(empty.getFullPathName() + "_UnknownVersion").existsAsFile());
    ASSERT_TRUE(console->ZcloseProject());

    // Refused headers name their reason and the file, and open nothing.
    struct Refused
    {
        const char* fixture;
        const char* text;
    };
    for (const auto& c : { Refused { "other-program.pjxml", "XML generated from invalid Designer Software:OtherDesk" },
                           Refused { "schematic-file.pjxml", "Invalid Project File. Cannot Open." },
                           Refused { "other-edition.pjxml", "Project file is NOT generated by this application." },
                           Refused { "not-xml.pjxml", "Invalid Project File. Cannot Open." },
                           // A project header over a body the loader refuses.
                           Refused { "no-project-element.pjxml", "Invalid Project File. Cannot Open." } })
    {
        alerts.shown.clear();
        const auto file = copyOf(c.fixture, folder, c.fixture);
        console->ZopenProjectFile(file.getFullPathName());
        EXPECT_FALSE(console->ZisProjectOpen()) << c.fixture;
        ASSERT_EQ(alerts.shown.size(), 1u) << c.fixture;
        EXPECT_TRUE(alerts.shown[0].text.startsWith(c.text)) << alerts.shown[0].text;
        EXPECT_TRUE(alerts.shown[0].text.contains(file.getFullPathName())) << c.fixture;
    }

    // A path that names nothing, or a folder: nothing shown.
    alerts.shown.clear();
    console->ZopenProjectFile(folder.ZgetChildFile("missing.pjxml").getFullPathName());
    console->ZopenProjectFile(folder.ZgetFolder().getFullPathName());
    console->ZopenProjectFile({});
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_FALSE(console->ZisProjectOpen());
}

TEST_F(ConsoleProjectCommandsTest, APasswordProtectedProjectOpensOnlyWithItsPassword)
{
    const auto file = copyOf("password-protected.pjxml", folder, "password-protected.pjxml");
    ZScriptedAlerts alerts;

    // Wrong: message 47, nothing open.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("hall");
    console->ZopenProjectFile(file.getFullPathName());
    EXPECT_FALSE(console->ZisProjectOpen());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, "Please enter project password");
    EXPECT_TRUE(alerts.shown[0].masked);
    EXPECT_EQ(alerts.shown[1].text, "Invalid Password. Please retry.");

    // Cancelled: nothing open, nothing more said.
    alerts.shown.clear();
    alerts.ZqueueAnswer(0);
    console->ZopenProjectFile(file.getFullPathName());
    EXPECT_FALSE(console->ZisProjectOpen());
    EXPECT_EQ(alerts.shown.size(), 1u);

    // Right.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueInput("stage");
    console->ZopenProjectFile(file.getFullPathName());
    EXPECT_TRUE(console->ZisProjectOpen());
}

TEST_F(ConsoleProjectCommandsTest, SaveAsAndNewProjects)
{
    ZScriptedAlerts alerts;
    ASSERT_TRUE(console->ZstartNewProject());
    ASSERT_TRUE(console->ZisProjectOpen());
    auto* project = console->ZgetCurrentProject();
    EXPECT_EQ(project->ZgetProjectType(), 1);
    EXPECT_TRUE(project->ZisModified());
    EXPECT_EQ(console->ZgetProjectEditorPanel()->ZgetTitleBar()->ZgetTitle(), "New Project");
    expectPanelBetweenTheSidePanels(*console);
    EXPECT_TRUE(saveButtonShown(*console));
    EXPECT_EQ(console->ZgetCurrentView(), Console::projectView);

    // Save without a file asks for one; Cancel saves nothing.
    EXPECT_FALSE(console->ZsaveProject());
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].title, "Please select the project file to save to.");
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.pjxml");
    EXPECT_TRUE(project->ZisModified());

    const auto target = folder.ZgetChildFile("Hall.v2.pjxml");
    alerts.ZqueueFile(target);
    ASSERT_TRUE(console->ZsaveProject());
    EXPECT_TRUE(target.existsAsFile());
    EXPECT_EQ(project->ZgetName(), "Hall.v2");
    EXPECT_EQ(project->ZgetProjectFilePath(), target.getFullPathName());
    EXPECT_FALSE(project->ZisModified());
    EXPECT_FALSE(saveButtonShown(*console));
    EXPECT_EQ(console->ZgetProjectEditorPanel()->ZgetTitleBar()->ZgetTitle(), "Hall.v2");
    EXPECT_EQ(ZSystemSettings::Zget().ZgetLastFolder(), folder.ZgetFolder().getFullPathName());
    EXPECT_EQ(ZSystemSettings::Zget().ZgetRecentProject(0), target.getFullPathName());
    EXPECT_EQ(xmllintOutput(target), "");

    // A save that fails leaves the project modified and says so.
    project->ZmarkModified(true);
    // A file stands where the folder would have to be.
    const auto blocker = folder.ZgetChildFile("blocker");
    ASSERT_TRUE(blocker.replaceWithText("x"));
    const auto blocked = blocker.getChildFile("x.pjxml");
    alerts.ZqueueFile(blocked);
    alerts.shown.clear();
    EXPECT_FALSE(console->ZsaveProjectAs());
    EXPECT_TRUE(project->ZisModified());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].text.startsWith("Error Saving Project to File."));
    EXPECT_EQ(project->ZgetName(), "Hall.v2") << "the name follows a file only once it is written";

    // The panel's save and close buttons: save writes the project's own file, close asks first.
    auto* panel = console->ZgetProjectEditorPanel();
    const auto before = target.getLastModificationTime();
    console->ZpanelSaveHandler(panel);
    EXPECT_FALSE(project->ZisModified());
    EXPECT_EQ(project->ZgetProjectFilePath(), target.getFullPathName());
    EXPECT_GE(target.getLastModificationTime(), before);
    project->ZmarkModified(true);
    alerts.shown.clear();
    alerts.ZqueueAnswer(0);
    console->ZpanelCloseHandler(panel);
    EXPECT_TRUE(console->ZisProjectOpen());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Do you wish to save this project?");
    alerts.ZqueueAnswer(2);
    console->ZpanelCloseHandler(panel);
    EXPECT_FALSE(console->ZisProjectOpen());
    EXPECT_EQ(console->ZgetCurrentView(), Console::networkView);
}

//==============================================================================
namespace
{
/** The program against simulated Tolven and Quarvine devices at 10.77.0.2; tiles are selected and
    "New Project" pressed with the real pointer in the program's own window. */
class ConsoleNewProjectRealInputTest : public ::testing::Test
{
protected:
    static constexpr int tolvenDevices = 3;

    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZresetConsoleStartState();
        tolven = std::make_unique<ZTolvenServiceTest::TolvenSim>(network.tolvenPort, tolvenDevices,
                                                                 juce::StringArray { "--quiet" });
        // The Quarvine processor of the catalogue (boot id 0x2020).
        quarvine = std::make_unique<ZQuarvineServiceTest::QuarvineSim>(network.quarvinePorts[0], 1,
                                                                       juce::StringArray { "--boot-ids", "0x2020" });
        ASSERT_TRUE(tolven->ZisReady()) << tolven->ZgetStartOutput();
        ASSERT_TRUE(quarvine->ZisReady()) << quarvine->ZgetStartOutput();
        network.ZsetQuarvineTCPPort(quarvine->tcpPort());
        // Device 0: cards in slots 1 and 4, slot 2 reported as 0, slot 3 as 9999999 (both empty).
        setTolven(0, R"("/Dev/Model": "TD-1616", )" + deviceZeroCards);
        setTolven(1, R"("/Dev/Model": "TD-0808")");
        setTolven(2, R"("/Dev/Model": "TD-0808")");
        ASSERT_TRUE(tolven->sync());
        ASSERT_TRUE(quarvine->command(R"({"cmd": "set", "device": 0, "info": {"model": "Q1600"}})"));

        window = ZstartedConsoleWindow();
        console = window->ZgetConsole();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*console));
    }

    void TearDown() override
    {
        ZConsoleDesignTemplateSelectionDialog::ZdeleteInstance();
        if (console != nullptr && console->ZisProjectOpen())
        {
            ZScriptedAlerts answers;
            answers.ZqueueAnswer(2);
            console->ZcloseProject();
        }
        window.reset();
        ZDSPDesignInfo::ZgetInstance().ZclearDesignList();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
    }

    void setTolven(int device, const std::string& info)
    {
        ASSERT_TRUE(
            tolven->command(R"({"cmd": "set", "device": )" + std::to_string(device) + R"(, "info": {)" + info + "}}"));
    }

    void beat()
    {
        tolven->command(R"({"cmd": "heartbeat", "device": "all"})");
        quarvine->command(R"({"cmd": "heartbeat", "device": "all"})");
    }

    /** The tile of the device once the program found it and read its identity. */
    ZNVDeviceGUIComponent* tileOf(juce::int64 deviceId, const juce::String& model)
    {
        auto* display = console->ZgetNetworkViewDisplay();
        ZNVDeviceGUIComponent* found = nullptr;
        std::int64_t next = 0;
        ZpumpMessagesUntil(
            [&]
            {
                if (ZmonotonicMilliseconds() >= next)
                {
                    next = ZmonotonicMilliseconds() + 300;
                    beat();
                }
                auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(deviceId);
                if (device == nullptr || device->ZgetModelName() != model)
                    return false;
                found = display->ZfindTile(device);
                return found != nullptr && found->isShowing();
            },
            30000);
        return found;
    }

    /** Clicks the first tile, ctrl-clicks the others, then presses "New Project". */
    ::testing::AssertionResult selectAndCreate(const juce::Array<ZNVDeviceGUIComponent*>& tiles)
    {
        juce::StringArray commands;
        for (int i = 0; i < tiles.size(); ++i)
        {
            const auto centre = tiles[i]->getScreenBounds().getCentre();
            commands.addArray(ZWidgetTest::moveThePointerTo(centre));
            commands.addArray({ "sleep", "0.3" });
            if (i == 0)
                commands.addArray({ "click", "1" });
            else
                commands.addArray({ "keydown", "ctrl", "click", "1", "keyup", "ctrl" });
            commands.addArray({ "sleep", "0.3" });
        }
        auto result = ZGUITest::runXdotool(ZGUITest::focusWindowThen(*console, commands));
        if (! result)
            return result;
        auto* display = console->ZgetNetworkViewDisplay();
        juce::Array<juce::int64> selected;
        if (! ZGUITest::deliverUntil(*console,
                                     [&]
                                     {
                                         selected.clear();
                                         display->ZgetSelectedDeviceIDs(selected);
                                         return selected.size() == tiles.size();
                                     }))
            return ::testing::AssertionFailure() << selected.size() << " tiles selected";
        auto& button = console->ZgetNetworkViewPanel()->ZgetNewProjectButton();
        return ZGUITest::runXdotool(ZGUITest::focusWindowThen(*console, ZGUITest::clickCentreOf(button)));
    }

    /** What device 0 reports in its slots (a derived test changes it before SetUp). */
    std::string deviceZeroCards = R"("/Dev/CardID/1": "600100", "/Dev/CardID/2": "0", "/Dev/CardID/3": "9999999", )"
                                  R"("/Dev/CardID/4": "600102")";
    ZScopedConsoleNetwork network;
    std::unique_ptr<ZTolvenServiceTest::TolvenSim> tolven;
    std::unique_ptr<ZQuarvineServiceTest::QuarvineSim> quarvine;
    std::unique_ptr<ConsoleWindow> window;
    Console* console = nullptr;
};
} // namespace

TEST_F(ConsoleNewProjectRealInputTest, selectedDevicesBecomeAProjectWithTheirCardsLeftToRight)
{
    ZScriptedAlerts alerts;
    juce::Array<ZNVDeviceGUIComponent*> tiles;
    for (int i = 0; i < tolvenDevices; ++i)
    {
        auto* tile = tileOf(juce::int64(tolven->device(i).deviceId), i == 0 ? "TD-1616" : "TD-0808");
        ASSERT_NE(tile, nullptr) << "device " << i;
        tiles.add(tile);
    }
    ASSERT_TRUE(selectAndCreate(tiles));
    ASSERT_TRUE(ZGUITest::deliverUntil(*console, [this] { return console->ZisProjectOpen(); }))
        << (alerts.shown.empty() ? "" : alerts.shown.front().text);

    auto* project = console->ZgetCurrentProject();
    EXPECT_EQ(project->ZgetProjectType(), 1);
    EXPECT_TRUE(project->ZisModified());
    EXPECT_EQ(console->ZgetCurrentView(), Console::projectView);
    EXPECT_EQ(console->ZgetProjectEditorPanel()->ZgetTitleBar()->ZgetTitle(), "New Project");
    expectPanelBetweenTheSidePanels(*console);
    ASSERT_EQ(project->ZgetNumChildren(), tolvenDevices);

    std::set<int> xs;
    ZTolvenBaseDevice* first = nullptr;
    for (int i = 0; i < project->ZgetNumChildren(); ++i)
    {
        auto* device = dynamic_cast<ZTolvenBaseDevice*>(project->ZgetChildAt(i));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->ZgetY(), 50);
        xs.insert(device->ZgetX());
        EXPECT_TRUE(device->ZisMapped());
        if (device->ZgetMappedDeviceID64() == juce::int64(tolven->device(0).deviceId))
            first = device;
    }
    EXPECT_EQ(xs, (std::set<int> { 100, 250, 400 }));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ZgetSlotCardID(0), 600100);
    for (const int slot : { 1, 2 })
    {
        const int card = first->ZgetSlotCardID(slot);
        EXPECT_TRUE(card == 0 || card == ZCardConnectivityComponent::noCard) << "slot " << slot << ": " << card;
    }
    EXPECT_EQ(first->ZgetSlotCardID(3), 600102);
    EXPECT_EQ(ZConsoleDesignTemplateSelectionDialog::ZgetScreen(), nullptr) << "no template list: no dialog";
    ZWidgetTest::settle();
    ZGUITest::writeSnapshotForReview(console->createComponentSnapshot(console->getLocalBounds(), true, 1.0f),
                                     "console-new-project-from-devices.png");
}

TEST_F(ConsoleNewProjectRealInputTest, devicesOfBothSeriesMakeNoProject)
{
    ZScriptedAlerts alerts;
    auto* tolvenTile = tileOf(juce::int64(tolven->device(0).deviceId), "TD-1616");
    auto* quarvineTile = tileOf(juce::int64(quarvine->device(0).deviceId), "Q1600");
    ASSERT_NE(tolvenTile, nullptr);
    ASSERT_NE(quarvineTile, nullptr);
    ASSERT_TRUE(selectAndCreate({ tolvenTile, quarvineTile }));
    ASSERT_TRUE(ZGUITest::deliverUntil(*console, [&] { return ! alerts.shown.empty(); }));
    EXPECT_TRUE(alerts.shown[0].text.startsWith("Detected mixing Quarvine based device and Tolven based device"))
        << alerts.shown[0].text;
    EXPECT_FALSE(console->ZisProjectOpen());
}

TEST_F(ConsoleNewProjectRealInputTest, oneProcessorWhoseModelHasTemplatesOffersThem)
{
    ZScriptedAlerts alerts;
    const juce::File applicationFolder(ZSystemSettings::Zget().ZgetApplicationDataFolder());
    ASSERT_TRUE(ZUpdateListTest::placeList(applicationFolder, "DSPTemplateList.xml"));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(applicationFolder);

    auto* tile = tileOf(juce::int64(tolven->device(0).deviceId), "TD-1616");
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(selectAndCreate({ tile }));
    ASSERT_TRUE(ZGUITest::deliverUntil(*console,
                                       [] { return ZConsoleDesignTemplateSelectionDialog::ZgetScreen() != nullptr; }));
    EXPECT_TRUE(console->ZisProjectOpen());
}

//==============================================================================
TEST_F(ZConsoleWindowTest, startUpOpensTheNamedProjectOrDoesWhatTheStartUpChoiceSays)
{
    ZTempFolder folder;
    const auto file = copyOf("two-dsp-devices.pjxml", folder, "two-dsp-devices.pjxml");
    enum class Start
    {
        namedFile,
        newProject,
        openProject
    };
    for (const auto start : { Start::namedFile, Start::newProject, Start::openProject })
    {
        ZScriptedAlerts alerts;
        // The start-up menu is on: a project named on the command line skips it.
        ZprepareConsoleSettings(true);
        auto window = std::make_unique<ConsoleWindow>();
        auto& console = *window->ZgetConsole();
        std::optional<ScopedWorkingFolder> workingFolder;
        if (start == Start::namedFile)
        {
            // Relative to where the program was started, as a shell passes it.
            workingFolder.emplace(folder.ZgetFolder());
            ASSERT_TRUE(window->ZsetStartupProject({ "two-dsp-devices.pjxml" }));
        }
        else
        {
            ASSERT_TRUE(ZpumpMessagesUntil(
                [&]
                {
                    auto* dialog = ZConsoleStartUpDialog::ZgetExistingInstance();
                    return dialog != nullptr && dialog->isShowing();
                },
                20000));
            if (start == Start::openProject)
                alerts.ZqueueFile(file);
            ZConsoleStartUpDialog::ZgetExistingInstance()->ZcloseDialog(start == Start::newProject
                                                                            ? ZConsoleStartUpDialog::resultNewProject
                                                                            : ZConsoleStartUpDialog::resultOpenProject);
        }
        ASSERT_TRUE(ZpumpMessagesUntil(
            [&] { return console.ZgetNetworkViewComponent() != nullptr && ! console.ZisStarting(); }, 60000));
        ASSERT_TRUE(console.ZisProjectOpen()) << int(start);
        EXPECT_EQ(console.ZgetCurrentView(), Console::projectView);
        EXPECT_TRUE(console.ZgetProjectEditorPanel()->isVisible());
        if (start == Start::newProject)
        {
            EXPECT_EQ(console.ZgetCurrentProject()->ZgetProjectType(), 1);
            EXPECT_EQ(console.ZgetProjectEditorPanel()->ZgetTitleBar()->ZgetTitle(), "New Project");
        }
        else
        {
            EXPECT_EQ(console.ZgetCurrentProject()->ZgetProjectFilePath(), file.getFullPathName());
            EXPECT_EQ(console.ZgetProjectEditorPanel()->ZgetTitleBar()->ZgetTitle(), "two-dsp-devices");
        }
        if (start == Start::openProject)
        {
            ASSERT_EQ(alerts.chooserRequests.size(), 1u);
            EXPECT_EQ(alerts.chooserRequests[0].title, "Please select the project file to open.");
            EXPECT_EQ(alerts.chooserRequests[0].patterns, "*.pjxml");
        }

        // Quitting asks to save the new project; Cancel keeps the program and the project.
        if (console.ZgetCurrentProject()->ZisModified())
        {
            alerts.ZqueueAnswer(0);
            EXPECT_FALSE(console.ZbeginShutdown());
            EXPECT_TRUE(console.ZisProjectOpen());
            alerts.ZqueueAnswer(2);
        }
        EXPECT_TRUE(console.ZbeginShutdown());
        EXPECT_FALSE(console.ZisProjectOpen());
        window.reset();
    }
}

TEST_F(ConsoleProjectCommandsTest, AProjectTemplateOpensAsANewUnsavedProject)
{
    ZScriptedAlerts alerts;
    const juce::File applicationFolder(ZSystemSettings::Zget().ZgetApplicationDataFolder());
    const auto templateFolder = applicationFolder.getChildFile("DSPDesignTemplate");
    ASSERT_TRUE(templateFolder.createDirectory());
    ASSERT_TRUE(projectFixture("two-dsp-devices.pjxml").copyFileTo(templateFolder.getChildFile("Hall.pjxml")));
    ASSERT_TRUE(templateFolder.getChildFile("Hall.png").replaceWithText("preview"));
    // One template on disk, one to download (from a port nobody listens on, so that the loader
    // ends at once), one whose address is not a verified one.
    const juce::String list = R"xml(<?xml version="1.0" encoding="utf-8" ?>
<DSP_TEMPLATE_LIST>
  <DESIGN_LIST DESIGN_TEMPLATE_VERSION="2026.01">
    <DESIGN NAME="Hall" DESC="d" DESIGN_CACHE_LOCATION="Hall.pjxml" IMAGE_CACHE_LOCATION="Hall.png"
            DESIGN_DOWNLOAD_URL="https://update.zanvor.example/templates/Hall.zip" SUPPORTED_MODEL="(PROJECT)"/>
    <DESIGN NAME="Foyer" DESC="d" DESIGN_CACHE_LOCATION="Foyer.pjxml" IMAGE_CACHE_LOCATION="Foyer.png"
            DESIGN_DOWNLOAD_URL="https://127.0.0.1:1/templates/Foyer.zip" SUPPORTED_MODEL="(PROJECT)"/>
    <DESIGN NAME="Plain" DESC="d" DESIGN_CACHE_LOCATION="Plain.pjxml" IMAGE_CACHE_LOCATION="Plain.png"
            DESIGN_DOWNLOAD_URL="http://update.zanvor.example/templates/Plain.zip" SUPPORTED_MODEL="(PROJECT)"/>
  </DESIGN_LIST>
</DSP_TEMPLATE_LIST>
)xml";
    ASSERT_TRUE(ZUpdateListTest::placeList(applicationFolder, "DSPTemplateList.xml", list));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(applicationFolder);
    juce::ReferenceCountedArray<ZDSPDesignEntry> templates;
    ZDSPDesignInfo::ZgetInstance().ZgetTemplatesForModel("PROJECT", templates);
    ASSERT_EQ(templates.size(), 3);

    console->ZdownloadProjectTemplates();
    EXPECT_FALSE(templates[0]->downloadRequested.load()) << "on disk already";
    EXPECT_TRUE(templates[1]->downloadRequested.load());
    EXPECT_FALSE(templates[2]->downloadRequested.load()) << "refused: not https";

    console->ZopenProjectTemplate(0);
    ASSERT_TRUE(console->ZisProjectOpen());
    auto* project = console->ZgetCurrentProject();
    EXPECT_EQ(project->ZgetProjectFilePath(), "");
    EXPECT_TRUE(project->ZisModified());
    EXPECT_TRUE(saveButtonShown(*console));
    // Saving asks where: the template stays as it was.
    const auto templateBytes = ZreadFileBytes(templateFolder.getChildFile("Hall.pjxml"));
    EXPECT_FALSE(console->ZsaveProject());
    EXPECT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(ZreadFileBytes(templateFolder.getChildFile("Hall.pjxml")), templateBytes);

    // A number beyond the list opens nothing.
    alerts.ZqueueAnswer(2);
    ASSERT_TRUE(console->ZcloseProject());
    console->ZopenProjectTemplate(3);
    EXPECT_FALSE(console->ZisProjectOpen());
    ZDSPDesignInfo::ZgetInstance().ZclearDesignList();
}

namespace
{
class ConsoleAnalogLimitRealInputTest : public ConsoleNewProjectRealInputTest
{
protected:
    void SetUp() override
    {
        // Three cards of eight microphone inputs: 24 inputs where the model takes 16.
        deviceZeroCards = R"("/Dev/CardID/1": "600102", "/Dev/CardID/2": "600102", "/Dev/CardID/3": "600102")";
        ConsoleNewProjectRealInputTest::SetUp();
    }
};
} // namespace

TEST_F(ConsoleAnalogLimitRealInputTest, aProcessorWhoseCardsExceedItsAnalogLimitMakesNoProject)
{
    ZScriptedAlerts alerts;
    auto* tile = tileOf(juce::int64(tolven->device(0).deviceId), "TD-1616");
    ASSERT_NE(tile, nullptr);
    auto* device = ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(juce::int64(tolven->device(0).deviceId));
    ASSERT_TRUE(selectAndCreate({ tile }));
    ASSERT_TRUE(ZGUITest::deliverUntil(*console, [&] { return ! alerts.shown.empty(); }));
    const auto& text = alerts.shown[0].text;
    EXPECT_TRUE(text.startsWith("Device \"" + device->ZgetDeviceName() + "\" exceed its maximum number of Analog IO"))
        << text;
    EXPECT_FALSE(console->ZisProjectOpen());
}
