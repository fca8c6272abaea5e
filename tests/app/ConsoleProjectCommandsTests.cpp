#include "ZTestSupport.h"
#include "app/Console.h"
#include "app/ConsoleWindow.h"
#include "app/ZConsoleTestSupport.h"
#include "app/ZProjectFileHeader.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLReader.h"
#include "gui/ZTitleBar.h"
#include "mainwindow/ZBaseTitleBarPanel.h"
#include "model/ZProjectContainer.h"

#include <gtest/gtest.h>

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

bool saveButtonShown(const Console& console)
{
    auto* panel = console.ZgetProjectEditorPanel();
    return panel != nullptr && panel->ZgetTitleBar() != nullptr
           && panel->ZgetTitleBar()->ZisButtonShown(ZTitleBar::saveButton);
}

bool textShown(const ZScriptedAlerts& alerts, const juce::String& text)
{
    for (const auto& box : alerts.shown)
        if (box.text.contains(text))
            return true;
    return false;
}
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
            EXPECT_EQ(verdict.versionCopySuffix, c.copySuffix) << c.fixture;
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
    EXPECT_FALSE(saveButtonShown(*console));
    EXPECT_EQ(console->ZgetStatusLabel()->getText(), "Project Type : Tolven Series");
    // A file of this version leaves no copy.
    EXPECT_FALSE(juce::File(file.getFullPathName() + "_4.13.0").exists());

    // Saved as it was read, a valid XML document.
    ASSERT_TRUE(console->ZsaveProject());
    EXPECT_EQ(ZreadFileBytes(file), original);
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
    alerts.ZqueueAnswer(2);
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
    alerts.ZqueueAnswer(2);
    console->ZcloseProject();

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
    alerts.ZqueueAnswer(2);
    console->ZcloseProject();

    // Refused headers name their reason and the file, and open nothing.
    struct Refused
    {
        const char* fixture;
        const char* text;
    };
    for (const auto& c : { Refused { "other-program.pjxml", "XML generated from invalid Designer Software:OtherDesk" },
                           Refused { "schematic-file.pjxml", "Invalid Project File. Cannot Open." },
                           Refused { "other-edition.pjxml", "Project file is NOT generated by this application." },
                           Refused { "not-xml.pjxml", "Invalid Project File. Cannot Open." } })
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
    const auto blocked = folder.ZgetChildFile("no-such-folder").getChildFile("x.pjxml");
    alerts.ZqueueFile(blocked);
    alerts.shown.clear();
    EXPECT_FALSE(console->ZsaveProjectAs());
    EXPECT_TRUE(project->ZisModified());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].text.startsWith("Error Saving Project to File."));
}

#include "model/ZProjectPresetContainer.h"
#include "model/ZSizableComponent.h"
#include "devices/ZTolvenBaseDevice.h"
TEST_F(ConsoleProjectCommandsTest, DISABLED_WriteFixture)
{
    ZScriptedAlerts alerts;
    ASSERT_TRUE(console->ZstartNewProject());
    auto* project = console->ZgetCurrentProject();
    project->ZsetName("two-dsp-devices");
    int x = 100;
    for (int id : { 700700, 700000 })
    {
        auto device = ZBaseObject::ZcreateObjectAs<ZTolvenBaseDevice>(id, project);
        ASSERT_NE(device, nullptr);
        device->ZcreateDefaultChild();
        device->ZreConstructIOPointsFromDefinition();
        device->ZsetName(id == 700700 ? "Hall DSP" : "Foyer DSP");
        device->ZsetPosition(x, 50);
        x += 150;
        project->ZaddChild(device.release());
    }
    project->ZgetPresetContainer()->ZaddProjectPresetData(0, "Day", true);
    ASSERT_TRUE(project->ZsaveProjectXML(juce::File("/tmp/mw06c-fixture.pjxml")));
}
