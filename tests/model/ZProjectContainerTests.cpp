#include "ZLogCapture.h"
#include "ZModelTestSupport.h"
#include "ZTestDSPDevice.h"
#include "ZTestSupport.h"

#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZAttributeValueList.h"
#include "model/ZBOMEntry.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "model/ZProjectFileWork.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZSystemComponent.h"
#include "model/ZSystemIO.h"
#include "platform/ZScopedModelWorkerThread.h"
#include "schematic/ZControlSchematicContainer.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace ZModelTest;

namespace
{
std::unique_ptr<ZProjectContainer> makeProject()
{
    ZensureTestClasses();
    return make<ZProjectContainer>(ZProjectContainer::definitionId);
}

std::string framed(const std::string& body)
{
    juce::MemoryOutputStream stream;
    ZwriteXMLFileHeader(stream, 4);
    ZwriteText(juce::String::fromUTF8(body.c_str()), stream);
    ZwriteXMLFileFooter(stream);
    return stream.toString().toStdString();
}

/** Puts the element into the body before the first place the anchor text occurs. */
void insertBefore(std::string& body, const std::string& anchor, const std::string& element)
{
    const auto at = body.find(anchor);
    ASSERT_NE(at, std::string::npos) << anchor;
    body.insert(at, element);
}

void writeFile(const juce::File& file, const std::string& bytes)
{
    ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
}

bool hasLine(const ZLogCapture& log, const std::string& text)
{
    for (const auto& line : log.lines())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

juce::String xmllint(const juce::File& file)
{
    juce::String output;
    const int exitCode = ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output);
    return exitCode == 0 ? juce::String() : output;
}

// A project in the current form: devices, presets, scheduler and a control schematic.
std::string currentProjectBody()
{
    const auto block = std::to_string(ZensureTestClasses().block);
    return "\n<PROJECT DEF_ID=\"130001\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" "
           "CONTAINER_WIDTH=\"700\" CONTAINER_HEIGHT=\"700\" NAME=\"Hall &amp; &quot;Foyer&quot; &lt;A&gt;\" "
           "DOC_TITLE=\"Plan\""
           " COMPANY_NAME=\"Acme\" PROJECT_TYPE=\"1\" PROJECT_ID=\"1700000000000\" AUTHOR=\"Kim\" NOTE=\"n\""
           " KEY=\"-4207301457034571103\" POWERON_PRESET=\"3\">"
           "\n<COMPONENT DEF_ID=\""
        + block
        + "\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" X=\"10\" Y=\"20\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" "
          "TEXT_COLOR=\"white\" NAME=\"Amp 1\">"
          "\n</COMPONENT>"
          "\n<COMPONENT DEF_ID=\""
        + block
        + "\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" "
          "TEXT_COLOR=\"white\" NAME=\"Amp 2\">"
          "\n</COMPONENT>"
          "\n<PROJECT_PRESET_LIST DEF_ID=\"78100\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" "
          "TEXT_COLOR=\"white\" CONTAINER_WIDTH=\"0\" CONTAINER_HEIGHT=\"0\" LAST_ONLINE=\"200\" LAST_OFFLINE=\"3\">"
          "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" ID=\"3\" NAME=\"Day\" NOMUTE=\"TRUE\">"
          "\n</PROJECT_PRESET>"
          "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"2\" DISPLAY_ORDER=\"1\" ID=\"0\" NAME=\"Night\" "
          "NOMUTE=\"FALSE\">"
          "\n</PROJECT_PRESET>"
          "\n</PROJECT_PRESET_LIST>"
          "\n<SCHEDULER DEF_ID=\"130017\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" "
          "CONTAINER_WIDTH=\"0\" CONTAINER_HEIGHT=\"0\">"
          "\n<SCHEDULE_OBJECT DEF_ID=\"78103\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" COMP_COLOR=\"black\" "
          "BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" NAME=\"Open\" PRESET_ID=\"3\""
          " DATETIME=\"1700000000000\" END_DATE=\"1700086400000\" TYPE=\"1\">"
          "\n</SCHEDULE_OBJECT>"
          "\n</SCHEDULER>"
          "\n<CTL_SCHEMATIC DEF_ID=\"130022\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" TEXT_COLOR=\"white\" "
          "CONTAINER_WIDTH=\"700\" CONTAINER_HEIGHT=\"700\" NAME=\"Logic\""
          " MAX_IO_BUF=\"4\" INSTALLED_DRIVERS=\"3 3 5\">"
          "\n<COMPONENT DEF_ID=\""
        + block
        + "\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" X=\"40\" Y=\"50\" COMP_COLOR=\"black\" BORDER_COLOR=\"darkslategrey\" "
          "TEXT_COLOR=\"white\" NAME=\"Gate\">"
          "\n</COMPONENT>"
          "\n</CTL_SCHEMATIC>"
          "\n</PROJECT>";
}
} // namespace

//==============================================================================
TEST(ProjectContainer, HandWrittenCurrentFileLoadsAndSavesIdentically)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("site.pjxml");
    const auto bytes = framed(currentProjectBody());
    writeFile(file, bytes);

    auto project = makeProject();
    ASSERT_NE(project, nullptr);
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error));

    EXPECT_EQ(project->ZgetNumChildren(), 2);
    EXPECT_EQ(project->ZgetName(), "Hall & \"Foyer\" <A>");
    EXPECT_EQ(project->ZgetProjectType(), 1);
    EXPECT_EQ(project->ZgetCompanyName(), "Acme");
    EXPECT_EQ(project->ZgetPowerOnPreset(), 3);
    EXPECT_EQ(project->ZgetProjectPassword(), "-4207301457034571103");
    EXPECT_EQ(project->ZgetPresetContainer()->ZgetNumChildren(), 2);
    EXPECT_EQ(project->ZgetPresetContainer()->ZgetLastOnlinePreset(), 200);
    EXPECT_EQ(project->ZgetPresetContainer()->ZgetLastOfflinePreset(), 3);
    EXPECT_EQ(project->ZgetScheduleContainer()->ZgetNumChildren(), 1);
    EXPECT_FALSE(project->ZisModified());
    EXPECT_TRUE(project->ZgetUnreadableElements().isEmpty());

    // The control schematic is read into its own class, duplicate drivers kept as read.
    auto* logic = dynamic_cast<ZControlSchematicContainer*>(project->ZgetControlSchematic());
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->ZgetName(), "Logic");
    EXPECT_EQ(logic->ZgetNumChildren(), 1);
    EXPECT_EQ(logic->ZgetMaxIOBuffer(), 4);
    EXPECT_EQ(logic->ZgetInstalledDrivers(), juce::Array<int>({ 3, 3, 5 }));

    const auto copy = folder.ZgetChildFile("copy.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(copy));
    EXPECT_EQ(ZreadFileBytes(copy), bytes);
    EXPECT_EQ(xmllint(copy), "");

    // Saving over the existing file keeps its bytes and leaves a backup and no temporary file.
    ASSERT_TRUE(project->ZsaveProjectXML(file));
    EXPECT_EQ(ZreadFileBytes(file), bytes);
    for (const auto& entry : folder.ZgetFolder().findChildFiles(juce::File::findFiles, false))
        EXPECT_FALSE(entry.getFileName().startsWith("temp_")) << entry.getFileName();
}

TEST(ProjectContainer, OldFormReadsDefaultsAndLoosePresets)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("old.pjxml");
    writeFile(file, framed("\n<PROJECT DEF_ID=\"130001\" NAME=\"Old\">"
                           "\n<PROJECT_PRESET DEF_ID=\"78101\" ID=\"4\" NAME=\"Four\" NOMUTE=\"true\"></PROJECT_PRESET>"
                           "\n<PROJECT_PRESET DEF_ID=\"78101\" ID=\"0\" NAME=\"Zero\" NOMUTE=\"TRUE\"></PROJECT_PRESET>"
                           "\n</PROJECT>"));

    auto project = makeProject();
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error));
    EXPECT_EQ(project->ZgetProjectType(), 0);
    EXPECT_EQ(project->ZgetPowerOnPreset(), 1000);

    auto* presets = project->ZgetPresetContainer();
    ASSERT_EQ(presets->ZgetNumChildren(), 2);
    EXPECT_FALSE(presets->ZgetProjectPreset(4)->ZgetNoMute());   // only "TRUE" counts
    EXPECT_TRUE(presets->ZgetProjectPreset(0)->ZgetNoMute());
    EXPECT_EQ(presets->ZgetPresetChoiceIDs(), juce::Array<int>({ 201, 5, 1 }));
    EXPECT_EQ(presets->ZgetPresetNameEntry(4), "Four");

    // Written back in the current form: the list element, PROJECT_TYPE always, no POWERON_PRESET.
    const auto saved = folder.ZgetChildFile("saved.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(saved));
    const auto text = ZreadFileBytes(saved);
    EXPECT_NE(text.find("PROJECT_TYPE=\"0\""), std::string::npos);
    EXPECT_EQ(text.find("POWERON_PRESET"), std::string::npos);
    EXPECT_EQ(text.find("COMPANY_NAME"), std::string::npos);
    EXPECT_NE(text.find("<PROJECT_PRESET_LIST"), std::string::npos);
    EXPECT_EQ(xmllint(saved), "");
}

TEST(ProjectContainer, ALoadOnAnotherThreadReportsItsProgressAndStopsWhenAsked)
{
    ZLogCapture log;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("site.pjxml");
    writeFile(file, framed(currentProjectBody()));

    // Made, read and dropped on the other thread, as the program's file thread does.
    const auto loadElsewhere = [&file](ZProjectLoadControl& control)
    {
        bool loaded = false;
        int devices = -1;
        std::thread thread(
            [&]
            {
                const ZScopedModelWorkerThread modelWork;
                const ZScopedProjectLoadControl reporting(control);
                auto project = makeProject();
                juce::String error;
                loaded = project->ZloadProjectXML(file, error);
                devices = project->ZgetNumChildren();
            });
        thread.join();
        return std::pair { loaded, devices };
    };

    ZProjectLoadControl control;
    EXPECT_EQ(loadElsewhere(control), std::pair(true, 2));
    EXPECT_FLOAT_EQ(control.progress.load(), 1.0f);

    ZProjectLoadControl stopped;
    stopped.abort = true;
    EXPECT_FALSE(loadElsewhere(stopped).first);
    EXPECT_LT(stopped.progress.load(), 1.0f);
}

TEST(ProjectContainer, MissingOrInvalidFilesAreRefusedWithTheirLogLines)
{
    ZLogCapture log;
    ZTempFolder folder;
    auto project = makeProject();
    juce::String error;

    EXPECT_FALSE(project->ZloadProjectXML(folder.ZgetChildFile("none.pjxml"), error));
    EXPECT_TRUE(hasLine(log, "ZProjectContainer::ZloadProjectXML: Project file does not exists!"));

    const auto file = folder.ZgetChildFile("bad.pjxml");
    for (const std::string& bytes : { framed("<DOCUMENT/>"), std::string("<ZANVOR><PROJECT"), std::string() })
    {
        writeFile(file, bytes);
        EXPECT_FALSE(project->ZloadProjectXML(file, error));
    }
    EXPECT_TRUE(hasLine(log, "ZProjectContainer::ZloadProjectXML: Project Node not found, Invalid XML file!"));
}

TEST(ProjectContainer, InvalidUTF8IsRefusedOnLoadAndNeverSaved)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("damaged.pjxml");
    auto bytes = framed(currentProjectBody());
    bytes.replace(bytes.find("NAME=\"Amp 1\"") + 6, 5, "\xC0\xAF");
    writeFile(file, bytes);

    ZLogCapture log;
    auto project = makeProject();
    juce::String error;
    EXPECT_FALSE(project->ZloadProjectXML(file, error));
    const auto offset = bytes.find("\xC0\xAF");
    EXPECT_EQ(error, "invalid UTF-8 at byte offset " + juce::String((juce::int64) offset));
    EXPECT_TRUE(hasLine(log, "ZXMLReader: " + file.getFullPathName().toStdString() + ": " + error.toStdString()));

    // A name that holds such bytes in memory is saved repaired, as a file that opens again.
    juce::String damaged("Amp ");
    const char raw[] = "\xC0\xAF";
    damaged.appendCharPointer(juce::CharPointer_UTF8(raw), juce::CharPointer_UTF8(raw + 2));
    project->ZsetName(damaged);
    const auto saved = folder.ZgetChildFile("saved.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(saved));
    EXPECT_EQ(xmllint(saved), "");
    auto again = makeProject();
    ASSERT_TRUE(again->ZloadProjectXML(saved, error)) << error;
    EXPECT_EQ(again->ZgetName(), juce::String::fromUTF8("Amp \xEF\xBF\xBD\xEF\xBF\xBD"));
}

namespace
{
/** A device of another maker as the project holds it: a block saved as its own element. */
class TestThirdPartyDevice : public TestBlock
{
public:
    static constexpr const char* tag = "THIRD_PARTY_DEVICE";

    juce::String ZgetElementTag() const override { return tag; }
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override
    {
        return ZwriteText(juce::String("\n<") + tag, stream) && ZNamedComponent::ZwriteXML(stream, mode, contextA, contextB)
            && ZwriteText(juce::String("\n</") + tag + ">", stream);
    }
};
} // namespace

TEST(ProjectContainer, ThirdPartyDevicesAreAcceptedTags)
{
    constexpr int deviceId = 9000007;
    const ZObjectFactory::ZScopedTestClass device(ZObjectFactory::Zget(), "TestThirdPartyDevice", { deviceId },
                                                  [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestThirdPartyDevice(); });
    ASSERT_TRUE(device.ZisInstalled());
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("tp.pjxml");
    writeFile(file, framed("\n<PROJECT DEF_ID=\"130001\" PROJECT_TYPE=\"0\">\n<THIRD_PARTY_DEVICE DEF_ID=\"" + std::to_string(deviceId)
                           + "\" COMP_ID=\"1\" DISPLAY_ORDER=\"0\" NAME=\"Other\">\n</THIRD_PARTY_DEVICE>\n</PROJECT>"));
    auto project = makeProject();
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error));
    EXPECT_EQ(project->ZgetNumChildren(), 1);
}

TEST(ProjectContainer, UnreadableElementsAreLoggedAndGuardTheFile)
{
    ZLogCapture log;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("unknown.pjxml");
    const auto block = std::to_string(ZensureTestClasses().block);
    // 150000 names a device class this build does not have; the element without DEF_ID cannot be
    // made either.
    const auto bytes = framed("\n<PROJECT DEF_ID=\"130001\" PROJECT_TYPE=\"0\">"
                              "\n<QUARVINE_DEVICE DEF_ID=\"150000\" COMP_ID=\"1\" NAME=\"Dsp\"><SCHEMATIC/></QUARVINE_DEVICE>"
                              "\n<GENERIC_DEVICE NAME=\"NoId\"/>"
                              "\n<COMPONENT DEF_ID=\"" + block + "\" COMP_ID=\"2\" DISPLAY_ORDER=\"0\" NAME=\"Known\">\n</COMPONENT>"
                              "\n</PROJECT>");
    writeFile(file, bytes);

    auto project = makeProject();
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error));
    EXPECT_EQ(project->ZgetNumChildren(), 1);
    EXPECT_EQ(project->ZgetUnreadableElements(), juce::StringArray({ "QUARVINE_DEVICE 150000", "GENERIC_DEVICE " }));
    EXPECT_TRUE(hasLine(log, "Cannot read project element, it is left out: QUARVINE_DEVICE 150000"));

    {
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(0);
        EXPECT_FALSE(project->ZsaveProjectXML(file));
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_TRUE(alerts.shown[0].text.contains("QUARVINE_DEVICE 150000"));
        EXPECT_EQ(ZreadFileBytes(file), bytes);
    }

    // A new file loses nothing: no question.
    {
        ZScriptedAlerts alerts;
        EXPECT_TRUE(project->ZsaveProjectXML(folder.ZgetChildFile("new.pjxml")));
        EXPECT_TRUE(alerts.shown.empty());
    }

    {
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(1);
        EXPECT_TRUE(project->ZsaveProjectXML(file));
        EXPECT_EQ(ZreadFileBytes(file).find("QUARVINE_DEVICE"), std::string::npos);
    }
}

TEST(ProjectContainer, LoadingDeviceByDeviceBuildsWhatLoadingTheWholeTreeBuilds)
{
    ScopedDefinitions definitions;
    defineTestModule(definitions);
    const auto& ids = ZensureTestClasses();

    auto original = makeProject();
    original->ZsetName("Site & <hall>");
    original->ZgetPresetContainer()->ZaddProjectPresetData(2, "Evening", true);
    for (int d = 0; d < 3; ++d)
    {
        auto device = make<TestPanel>(ids.panel, original.get());
        device->ZsetName("Device " + juce::String(d));
        auto* first = addModule(*device, "In");
        auto* second = addModule(*device, "Out");
        ASSERT_NE(connect(*first, 0, *second, 1), nullptr);
        auto block = make<TestBlock>(ids.block, device.get());
        block->ZsetName("Note \"" + juce::String(d) + "\"");
        device->ZaddChild(block.release());
        original->ZaddChild(device.release());
    }

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("site.pjxml");
    ASSERT_TRUE(original->ZsaveProjectXML(file));
    const auto bytes = ZreadFileBytes(file);

    // A device this build cannot make sends the load down the path that copies the project
    // element; both paths must give the whole devices.
    auto withUnknown = bytes;
    insertBefore(withUnknown, "\n<PROJECT_PRESET_LIST",
                 "\n<QUARVINE_DEVICE DEF_ID=\"150000\" COMP_ID=\"9\"><SCHEMATIC/></QUARVINE_DEVICE>");

    for (const auto& input : { bytes, withUnknown })
    {
        writeFile(file, input);
        auto inParts = makeProject();
        juce::String error;
        ASSERT_TRUE(inParts->ZloadProjectXML(file, error)) << error;

        const auto tree = ZXMLReader::ZparseFile(file).document;
        ASSERT_NE(tree, nullptr);
        auto whole = makeProject();
        ASSERT_TRUE(whole->ZloadXML(*tree->getChildByName("PROJECT")));

        EXPECT_EQ(inParts->ZgetNumChildren(), 3);
        EXPECT_EQ(inParts->ZgetUnreadableElements(), whole->ZgetUnreadableElements());
        EXPECT_EQ(written(*inParts), written(*whole));
        const auto copy = folder.ZgetChildFile("copy.pjxml");
        copy.deleteFile();
        ASSERT_TRUE(inParts->ZsaveProjectXML(copy));
        EXPECT_EQ(ZreadFileBytes(copy), bytes);
    }
}

TEST(ProjectContainer, ChildElementsWhoseDefinitionIdMakesAnotherElementAreLeftOut)
{
    ZLogCapture log;
    ZTempFolder folder;
    auto body = currentProjectBody();
    // A preset list entry that makes a schedule container, a schedule entry that makes a preset
    // list, and a device element that makes a preset: each would be saved under its own tag.
    insertBefore(body, "\n<PROJECT_PRESET DEF_ID=\"78101\" COMP_ID=\"2\"",
                 "\n<PROJECT_PRESET DEF_ID=\"78102\" COMP_ID=\"5\" NAME=\"Odd\"/>");
    insertBefore(body, "\n</SCHEDULER>", "\n<SCHEDULE_OBJECT DEF_ID=\"78100\" COMP_ID=\"6\" NAME=\"Odd\"/>");
    insertBefore(body, "\n<PROJECT_PRESET_LIST", "\n<COMPONENT DEF_ID=\"78101\" COMP_ID=\"7\" NAME=\"Odd\"/>");
    const auto file = folder.ZgetChildFile("odd.pjxml");
    writeFile(file, framed(body));

    auto project = makeProject();
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error)) << error;
    EXPECT_EQ(project->ZgetNumChildren(), 2);
    EXPECT_EQ(project->ZgetPresetContainer()->ZgetNumChildren(), 2);
    EXPECT_EQ(project->ZgetScheduleContainer()->ZgetNumChildren(), 1);
    for (const char* line : { "ZBaseContainer->ZloadContainerXML: DEF_ID 78102 of a PROJECT_PRESET element makes a SCHEDULER object; the element is left out",
                              "ZBaseContainer->ZloadContainerXML: DEF_ID 78100 of a SCHEDULE_OBJECT element makes a PROJECT_PRESET_LIST object; the element is left out",
                              "ZBaseContainer->ZloadContainerXML: DEF_ID 78101 of a COMPONENT element makes a PROJECT_PRESET object; the element is left out" })
        EXPECT_TRUE(hasLine(log, line)) << line;
    // Every element left out, in the devices, the preset list or the scheduler, guards the file
    // like one this build cannot make.
    EXPECT_EQ(project->ZgetUnreadableElements(),
              juce::StringArray({ "COMPONENT 78101", "PROJECT_PRESET 78102", "SCHEDULE_OBJECT 78100" }));
    {
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(0);
        EXPECT_FALSE(project->ZsaveProjectXML(file));
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_TRUE(alerts.shown[0].text.contains("SCHEDULE_OBJECT 78100"));
        EXPECT_EQ(ZreadFileBytes(file), framed(body));
    }

    // What was read saves as the file without the odd elements, and reads back the same.
    const auto saved = folder.ZgetChildFile("saved.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(saved));
    EXPECT_EQ(ZreadFileBytes(saved), framed(currentProjectBody()));
}

TEST(ProjectContainer, ALinkElementOfAnotherKindInsideADeviceGuardsTheFile)
{
    // An RS-232 link under an RS-485 point would be saved as S232_LNK, which the point does not
    // read: left out on the first load, and saving over the file asks.
    ZLogCapture log;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("bridge.pjxml");
    const auto bytes = framed("\n<PROJECT DEF_ID=\"130001\" PROJECT_TYPE=\"0\">"
                              "\n<COMPONENT DEF_ID=\"65532\" COMP_ID=\"1\" NAME=\"Bridge\" CH_OFFSET_DONE=\"TRUE\">"
                              "<S485_OUT DEF_ID=\"280011\" PT=\"11\" IO=\"1\"><S485_LNK DEF_ID=\"290010\" CABLE=\"A\"/>"
                              "</S485_OUT></COMPONENT>\n</PROJECT>");
    writeFile(file, bytes);

    auto project = makeProject();
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error)) << error;
    ASSERT_EQ(project->ZgetNumChildren(), 1);
    EXPECT_EQ(project->ZgetUnreadableElements(), juce::StringArray({ "S485_LNK 290010" }));
    EXPECT_TRUE(hasLine(
        log, "ZIO::ZloadXML: DEF_ID 290010 of a S485_LNK element makes a S232_LNK link; the element is left out"));

    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(0);
    EXPECT_FALSE(project->ZsaveProjectXML(file));
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(ZreadFileBytes(file), bytes);
}

TEST(ProjectContainer, SecondPresetListsSchedulersSchematicsAndElementsWithoutIdGuardTheFile)
{
    ZLogCapture log;
    ZTempFolder folder;
    auto body = currentProjectBody();
    // The first preset list is read, and the last scheduler and control schematic; presets of the
    // older form count only in a file without a list.
    insertBefore(body, "\n<SCHEDULER",
                 "\n<PROJECT_PRESET_LIST DEF_ID=\"78100\"/>\n<PROJECT_PRESET DEF_ID=\"78101\" ID=\"9\"/>"
                 "\n<SCHEDULER DEF_ID=\"130017\"/>\n<CTL_SCHEMATIC DEF_ID=\"130022\"/>");
    insertBefore(body, "\n</SCHEDULER>", "\n<SCHEDULE_OBJECT NAME=\"No id\"/>");
    const auto file = folder.ZgetChildFile("second.pjxml");
    writeFile(file, framed(body));

    auto project = makeProject();
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error)) << error;
    EXPECT_EQ(project->ZgetUnreadableElements(),
              juce::StringArray({ "PROJECT_PRESET 78101", "PROJECT_PRESET_LIST 78100", "SCHEDULER 130017",
                                  "CTL_SCHEMATIC 130022", "SCHEDULE_OBJECT " }));
    EXPECT_TRUE(
        hasLine(log, "ZBaseContainer->ZloadContainerXML: A SCHEDULE_OBJECT element without DEF_ID is left out"));
    EXPECT_TRUE(
        hasLine(log, "ZProjectContainer::ZloadXML: A project holds one SCHEDULER element, another one is left out"));

    {
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(1);
        EXPECT_TRUE(project->ZsaveProjectXML(file));
        EXPECT_EQ(alerts.shown.size(), 1u);
    }
    EXPECT_EQ(ZreadFileBytes(file), framed(currentProjectBody()));
}

namespace
{
/** A project whose device checks report a chosen severity, and whose writer can be made to fail. */
class CheckedProject : public ZProjectContainer
{
public:
    int severity = 0;
    bool failWrite = false;

    bool ZwriteXMLAttribute(juce::OutputStream& stream, int a, int b) override
    {
        return ! failWrite && ZProjectContainer::ZwriteXMLAttribute(stream, a, b);
    }

protected:
    int zprecheckForSave(juce::String& message) override
    {
        message << "check " << severity;
        return severity;
    }
};
} // namespace

TEST(ProjectContainer, SaveSeverityFlowAndFailedWritesKeepTheTarget)
{
    ZensureTestClasses();
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("p.pjxml");
    writeFile(file, "previous");

    CheckedProject project;
    project.ZobjectInitialize();

    {   // An error: the warning box, and nothing written whatever the answer.
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(1);
        project.severity = 2;
        EXPECT_FALSE(project.ZsaveProjectXML(file));
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
        EXPECT_EQ(alerts.shown[0].text, "check 2");
        EXPECT_EQ(ZreadFileBytes(file), "previous");
    }
    {   // A warning: the question decides.
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(0);
        alerts.ZqueueAnswer(1);
        project.severity = 1;
        EXPECT_FALSE(project.ZsaveProjectXML(file));
        EXPECT_EQ(ZreadFileBytes(file), "previous");
        EXPECT_TRUE(project.ZsaveProjectXML(file));
        EXPECT_NE(ZreadFileBytes(file), "previous");
        EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::askOkCancel);
    }

    ZLogCapture log;
    const auto before = ZreadFileBytes(file);
    project.severity = 0;
    project.failWrite = true;
    project.ZmarkModified(true);
    EXPECT_FALSE(project.ZsaveProjectXML(file));
    EXPECT_TRUE(hasLine(log, "ZProjectContainer::ZsaveProjectXML: Error writing project XML"));
    EXPECT_EQ(ZreadFileBytes(file), before);
    EXPECT_TRUE(project.ZisModified());

    EXPECT_FALSE(project.ZsaveProjectXML(folder.ZgetFolder()));
    EXPECT_FALSE(project.ZsaveProjectXML(juce::File()));
}

TEST(ProjectContainer, PowerOnPresetFollowsThePresetList)
{
    auto project = makeProject();
    auto* presets = project->ZgetPresetContainer();
    ASSERT_TRUE(presets->ZaddProjectPresetData(7, "Seven", true));
    project->ZsetPowerOnPreset(7);
    ASSERT_TRUE(presets->ZremoveProjectPresetData(7));
    EXPECT_EQ(project->ZgetPowerOnPreset(), 1000);
}

TEST(ProjectContainer, PasswordHashMatchesOtherInstallations)
{
    // hash = hash * 101 + code point, wrapping at 64 bits, as signed decimal.
    auto expected = [](const std::u32string& text)
    {
        juce::uint64 hash = 0;
        for (const auto c : text)
            hash = hash * 101u + (juce::uint64) c;
        return juce::String((juce::int64) hash);
    };
    EXPECT_EQ(ZProjectContainer::ZhashProjectPassword("abc"), "999494");
    EXPECT_EQ(ZProjectContainer::ZhashProjectPassword(""), "0");
    EXPECT_EQ(ZProjectContainer::ZhashProjectPassword("a much longer password here"),
              expected(U"a much longer password here"));
    EXPECT_EQ(ZProjectContainer::ZhashProjectPassword(juce::String::fromUTF8("pä\xe2\x82\xac")), expected(U"pä€"));
}

TEST(ProjectContainer, ProjectConfEscapesTheName)
{
    auto project = makeProject();
    project->ZsetName("Plain");
    ZTempFolder folder;
    ASSERT_TRUE(project->ZgenerateProjectWebConfigFile(folder.ZgetFolder()));
    const auto file = folder.ZgetChildFile("project.conf");
    EXPECT_EQ(ZreadFileBytes(file), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<PROJECT NAME=\"Plain\">\n"
                                    "</PROJECT>\n</ZANVOR>\n");

    project->ZsetName("A\"&<B");
    ASSERT_TRUE(project->ZgenerateProjectWebConfigFile(folder.ZgetFolder()));
    EXPECT_EQ(xmllint(file), "");
    auto parsed = juce::parseXML(file);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->getChildByName("PROJECT")->getStringAttribute("NAME"), "A\"&<B");
}

TEST(ProjectContainer, PowerOnPresetRowOffersThePresetChoices)
{
    auto project = makeProject();
    project->ZsetProjectType(1);
    ASSERT_TRUE(project->ZgetPresetContainer()->ZaddProjectPresetData(2, "Evening", true));

    ZObjectPropertySet properties;
    ASSERT_TRUE(project->ZfillPropertyList(properties, true, true));
    auto* slot = properties.ZgetSlot(ZProjectContainer::powerOnPresetRow);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->ZgetChoiceNames(), juce::StringArray({ "Last Power Off Value", "Evening" }));

    EXPECT_TRUE(project->ZsetPropertyValue(ZProjectContainer::powerOnPresetRow, "Evening"));
    EXPECT_EQ(project->ZgetPowerOnPreset(), 2);
    EXPECT_TRUE(project->ZisModified());
    EXPECT_TRUE(project->ZsetPropertyValue(ZProjectContainer::powerOnPresetRow, "Last Power Off Value"));
    EXPECT_EQ(project->ZgetPowerOnPreset(), 1000);
}

namespace
{
struct TestCANPanel : ZModelTest::TestBlock, ZCANPanelNumberSource
{
    int bus = 0;
    int ZgetCANBusNumber() const override { return bus; }
};
} // namespace

TEST(ProjectContainer, FreeCANPanelNumbers)
{
    auto project = makeProject();
    EXPECT_EQ(project->ZgetFreeCANPanelNumber(), 0);

    auto add = [&](int bus)
    {
        auto* panel = new TestCANPanel();
        panel->ZobjectInitialize();
        panel->bus = bus;
        project->ZaddChild(panel);
    };
    for (const int bus : { 0, 1, 3 })
        add(bus);
    EXPECT_EQ(project->ZgetFreeCANPanelNumber(), 2);
    EXPECT_FALSE(project->ZisCANPanelNumberFree(3));
    EXPECT_TRUE(project->ZisCANPanelNumberFree(2));

    for (int bus = 2; bus < 16; ++bus)
        if (bus != 3)
            add(bus);
    EXPECT_EQ(project->ZgetFreeCANPanelNumber(), 99);
}

namespace
{
struct TestDevice : ZModelTest::TestBlock, ZModelTest::TestDeviceFace
{
    using ZBaseObject::zsetParent;
};
} // namespace

TEST(ProjectContainer, ProjectConfListsDSPDevicesAndDeviceChecksDecideTheSave)
{
    auto project = makeProject();
    project->ZsetName("Site");
    auto add = [&](bool dsp, juce::uint64 mapped, int severity)
    {
        auto* device = new TestDevice();
        device->ZobjectInitialize();
        device->ZsetName("D" + juce::String(project->ZgetNumChildren()));
        device->dsp = dsp;
        device->mappedId = (juce::int64) mapped;
        device->checkStatus = (ZPushStatusCode) severity;
        device->checkText = "device " + device->ZgetName() + "\n";
        project->ZaddChild(device);
    };
    add(true, 0, 0);
    add(false, 5, 0);
    add(true, 0x1A2B3C, 1);

    ZTempFolder confFolder;
    ASSERT_TRUE(project->ZgenerateProjectWebConfigFile(confFolder.ZgetFolder()));
    EXPECT_EQ(ZreadFileBytes(confFolder.ZgetChildFile("project.conf")),
              "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n<PROJECT NAME=\"Site\">\n"
              "    <DEVICE ID=\"0x000000000000\"></DEVICE>\n    <DEVICE ID=\"0x0000001A2B3C\"></DEVICE>\n"
              "</PROJECT>\n</ZANVOR>\n");

    ZTempFolder folder;
    ZScriptedAlerts alerts;
    EXPECT_FALSE(project->ZsaveProjectXML(folder.ZgetChildFile("p.pjxml")));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::askOkCancel);
    EXPECT_EQ(alerts.shown[0].text, "device D0\ndevice D1\ndevice D2\n");
    EXPECT_FALSE(folder.ZgetChildFile("p.pjxml").exists());
}

namespace
{
struct TestTolvenDSP : ZModelTest::TestBlock, ZProjectOptionDeviceInterface
{
    std::array<bool, 2> options {};
    std::array<bool, 2> allowed { true, true };
    bool justCreated = true;
    juce::Array<ZBaseObject*> unlinked;

    bool ZhasProjectOption(int option) const override { return options[(size_t) option]; }
    void ZsetProjectOption(int option, bool flag) override { options[(size_t) option] = flag; }
    bool ZallowsProjectOption(int option) const override { return allowed[(size_t) option]; }
    bool ZisJustCreated() const override { return justCreated; }
    void ZunlinkControlDevice(ZBaseObject* device) override { unlinked.add(device); }
};

struct TestSiteMaster : ZModelTest::TestBlock, ZSiteMasterInterface
{
    bool ZisSiteMaster() const override { return true; }
};

} // namespace

TEST(ProjectContainer, SchedulerAndControllerMastersStayUnique)
{
    auto project = makeProject();
    auto* first = addDevice<TestTolvenDSP>(*project);
    EXPECT_TRUE(first->options[0]);
    EXPECT_TRUE(first->options[1]);
    EXPECT_EQ(project->ZgetOptionDeviceCompID(0), first->ZgetCompID());

    auto* second = addDevice<TestTolvenDSP>(*project);
    EXPECT_FALSE(second->options[0]);
    EXPECT_FALSE(second->options[1]);

    // A site master takes the scheduler away from every Tolven DSP device, and a new one then
    // does not get it.
    auto* master = addDevice<TestSiteMaster>(*project);
    EXPECT_FALSE(project->ZhasOptionDevice(0));
    EXPECT_TRUE(project->ZhasOptionDevice(1));
    EXPECT_TRUE(project->ZhasSiteMasterDevice());
    project->ZclearOptionOnAllDevices(1);
    auto* third = addDevice<TestTolvenDSP>(*project);
    EXPECT_FALSE(third->options[0]);
    EXPECT_TRUE(third->options[1]);

    project->ZremoveChild(master);
    EXPECT_EQ(first->unlinked.size(), 1);
    EXPECT_EQ(third->unlinked.size(), 1);
}

TEST(ProjectContainer, SavingKeepsWhatTheUserSetUpForTheFile)
{
    ZTempFolder folder;
    auto project = makeProject();
    project->ZsetName("Site");

    // A private project and its backup stay private.
    const auto privateFile = folder.ZgetChildFile("private.pjxml");
    writeFile(privateFile, "previous");
    ASSERT_EQ(::chmod(privateFile.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE(project->ZsaveProjectXML(privateFile));
    for (const auto& file : { privateFile, folder.ZgetChildFile("private.pjxml_Backup_1") })
    {
        struct stat info {};
        ASSERT_EQ(::stat(file.getFullPathName().toRawUTF8(), &info), 0) << file.getFileName();
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file.getFileName();
    }

    // A project opened through a link is saved into the file the link names.
    const auto link = folder.ZgetChildFile("link.pjxml");
    ASSERT_EQ(::symlink("private.pjxml", link.getFullPathName().toRawUTF8()), 0);
    project->ZsetName("Through the link");
    ASSERT_TRUE(project->ZsaveProjectXML(link));
    EXPECT_TRUE(link.isSymbolicLink());
    EXPECT_NE(ZreadFileBytes(privateFile).find("Through the link"), std::string::npos);

    // A read-only project is left as it is, without a backup, and the save fails with a log line.
    const auto locked = folder.ZgetChildFile("locked.pjxml");
    writeFile(locked, "previous");
    ASSERT_EQ(::chmod(locked.getFullPathName().toRawUTF8(), 0444), 0);
    project->ZmarkModified(true);
    ZLogCapture log;
    EXPECT_FALSE(project->ZsaveProjectXML(locked));
    EXPECT_EQ(ZreadFileBytes(locked), "previous");
    EXPECT_FALSE(folder.ZgetChildFile("locked.pjxml_Backup_1").exists());
    EXPECT_TRUE(project->ZisModified());
    EXPECT_TRUE(hasLine(log, "ZProjectContainer::ZsaveProjectXML: The project file is read-only and is not replaced: "
                                 + locked.getFullPathName().toStdString()));
}

namespace
{
juce::String describe(const ZDeviceTables& tables)
{
    juce::StringArray rows;
    for (int compId = 1; compId <= 3; ++compId)
    {
        auto text = juce::String(compId) + ":";
        text << (tables.targetIds.contains(compId) ? juce::String::toHexString(tables.targetIds[compId]) : "-");
        text << " dsp " << (tables.dspTargetIds.contains(compId) ? juce::String::toHexString(tables.dspTargetIds[compId]) : "-");
        text << " driver " << (tables.controlDriverAttributes[compId] != nullptr ? "set" : "null");
        text << " type " << (tables.dspTypes.contains(compId) ? juce::String(tables.dspTypes[compId]) : "-");
        rows.add(text);
    }
    return rows.joinIntoString(" | ");
}
} // namespace

TEST(ProjectContainer, SaveHandsEveryDeviceTheFourTablesBetweenBackupAndWrite)
{
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("site.pjxml");
    writeFile(file, "previous");
    auto project = makeProject();
    project->ZsetName("Site");

    ZAttributeValueList driver;
    auto add = [&](auto&& setUp)
    {
        auto* device = new TestDevice();
        device->ZobjectInitialize();
        setUp(*device);
        project->ZaddChild(device);
        return device;
    };
    // A device pushed to by address (its mapped id loses), a DSP device, an unmapped one.
    add([&](TestDevice& d) { d.controlMap = true; d.controlIP = { 0xC0A80114u, 0x0F000000u }; d.mappedId = 0x55; d.driverAttributes = &driver; });
    add([&](TestDevice& d) { d.dsp = true; d.mappedId = 0x1234; d.dspType = 3; });
    auto* last = add([&](TestDevice&) {});

    std::vector<juce::String> seen;
    for (auto* child : project->ZgetChildren())
        dynamic_cast<TestDevice*>(child)->onForward = [&](const ZDeviceTables& tables)
        {
            const bool backedUp = folder.ZgetChildFile("site.pjxml_Backup_1").existsAsFile();
            const bool stillOld = ZreadFileBytes(file) == "previous";
            seen.push_back(describe(tables) + (backedUp && stillOld ? " (between)" : " (out of order)"));
        };

    ZDeviceTables tables;
    project->ZbuildDeviceTables(tables);
    const juce::String expected = "1:f000000c0a80114 dsp - driver set type - | 2:1234 dsp 1234 driver null type 3 | "
                                  "3:0 dsp - driver null type -";
    EXPECT_EQ(describe(tables), expected);

    ASSERT_TRUE(project->ZsaveProjectXML(file));
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& text : seen)
        EXPECT_EQ(text, expected + " (between)");

    // What was written is the project as it writes itself, untouched by the step.
    juce::MemoryOutputStream plain;
    ASSERT_TRUE(ZwriteXMLFileHeader(plain, 4));
    ASSERT_TRUE(project->ZwriteXML(plain, 0, 0, 0));
    ASSERT_TRUE(ZwriteXMLFileFooter(plain));
    EXPECT_EQ(ZreadFileBytes(file), plain.toString().toStdString());

    // A device check of status 2 still refuses the save through the warning box, before the step.
    seen.clear();
    last->checkStatus = ZpushStatusFailed;
    last->checkText = "broken";
    ZScriptedAlerts alerts;
    EXPECT_FALSE(project->ZsaveProjectXML(file));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[0].text, "broken");
    EXPECT_TRUE(seen.empty());
}

TEST(ProjectContainer, RegeneratingAsksOnlyOnlineDevicesAndReportsAnyFailure)
{
    struct Case
    {
        bool enabled;
        std::vector<std::pair<bool, bool>> devices; // on line, result
        bool result;
        bool modified;
    };
    const Case cases[] = {
        { false, { { true, false } }, true, false },
        { true, { { false, true }, { false, false } }, true, false },
        { true, { { true, true }, { false, false } }, true, true },
        { true, { { true, false }, { true, true } }, false, true },
    };

    for (const auto& c : cases)
    {
        auto project = makeProject();
        project->ZsetModifiedFlag(false);
        std::vector<TestDevice*> devices;
        for (const auto& [online, result] : c.devices)
        {
            auto* device = new TestDevice();
            device->ZobjectInitialize();
            device->online = online;
            device->regenerateResult = result;
            project->ZaddChild(device);
            devices.push_back(device);
        }
        project->ZsetModifiedFlag(false);

        EXPECT_EQ(project->ZregenerateOnlineDevices(c.enabled, 0, 0), c.result);
        EXPECT_EQ(project->ZisModified(), c.modified);
        for (size_t i = 0; i < devices.size(); ++i)
            EXPECT_EQ(devices[i]->regenerateCalls, c.enabled && c.devices[i].first ? 1 : 0) << i;
    }
}

TEST(ProjectContainer, ControlIPQueriesCountOnlyDevicesWithAControlMap)
{
    auto project = makeProject();
    auto add = [&](bool controlMap, const juce::String& ip, const juce::String& message)
    {
        auto* device = new TestDevice();
        device->ZobjectInitialize();
        device->controlMap = controlMap;
        device->controlIPText = ip;
        device->inUseMessage = message;
        device->zsetParent(project.get());
        project->ZaddChild(device);
        return device;
    };
    add(false, "192.168.1.20", "not counted");
    add(true, "192.168.1.20", "used by Stage");
    auto* asking = add(true, "", "");

    juce::String message;
    // The question climbs from a device to the project.
    EXPECT_TRUE(asking->ZqueryDevices("192.168.1.20", message));
    EXPECT_EQ(message, "used by Stage");
    message = {};
    EXPECT_FALSE(project->ZqueryDevices("192.168.1.21", message));
    EXPECT_EQ(message, "");
}

TEST(ProjectContainer, BillOfMaterialsNumbersTheRowsAcrossTheProject)
{
    auto project = makeProject();
    for (int i = 0; i < 2; ++i)
    {
        auto* device = new TestDevice();
        device->ZobjectInitialize();
        project->ZaddChild(device);
    }
    auto block = make<ZSystemComponent>(65532);
    ASSERT_NE(block, nullptr);
    project->ZaddChild(block.release());

    juce::OwnedArray<ZBOMEntry> list;
    project->ZfillProjectBOMList(list);
    ASSERT_EQ(list.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list[i]->itemNumber, i + 1);
}

namespace
{
/** A system-view block that answers the project's device questions. */
struct TestSystemDevice : ZSystemComponent, ZModelTest::TestDeviceFace
{
    using ZBaseObject::zsetParent;
};
} // namespace

TEST(ProjectContainer, NetworkPointsNameTheDeviceThatFeedsThem)
{
    auto project = makeProject();
    auto addDevice = [&](const std::string& points)
    {
        auto* device = new TestSystemDevice();
        device->ZobjectInitialize();
        device->zsetParent(project.get());
        EXPECT_TRUE(device->ZloadXML(*parse("<COMPONENT DEF_ID=\"65532\">" + points + "</COMPONENT>")));
        project->ZaddChild(device);
        return device;
    };
    auto* source = addDevice("<NL_OUT DEF_ID=\"280003\" IO=\"1\" PT=\"3\"></NL_OUT>"
                             "<NA_OUT DEF_ID=\"280002\" IO=\"1\" PT=\"2\"></NA_OUT>"
                             "<NL_OUT DEF_ID=\"280003\" IO=\"1\" PT=\"3\"></NL_OUT>"
                             "<NA_OUT DEF_ID=\"280002\" IO=\"1\" PT=\"2\"></NA_OUT>");
    auto* target = addDevice("<NA_IN DEF_ID=\"280002\" IO=\"0\" PT=\"2\"></NA_IN>"
                             "<NL_IN DEF_ID=\"280003\" IO=\"0\" PT=\"3\"></NL_IN>"
                             "<NC_IN DEF_ID=\"280007\" IO=\"0\" PT=\"7\"></NC_IN>"
                             "<NA_IN DEF_ID=\"280002\" IO=\"0\" PT=\"2\"></NA_IN>");
    source->mappedId = 0x77;
    source->mappedName = "Stage-Rack-1";
    source->mappedDanteName = "StageRack1-DT";
    dynamic_cast<ZSystemIO*>(source->ZgetOutputPoint(3))->ZsetPointLabel("Vocal 2");
    ASSERT_NE(connect(*source, 3, *target, 0), nullptr);
    ASSERT_NE(connect(*source, 2, *target, 1), nullptr);

    auto point = [&](int input) { return dynamic_cast<ZSystemIO*>(target->ZgetInputPoint(input)); };
    juce::String name, label;
    point(0)->ZgetDanteSubscription(name, label);
    EXPECT_EQ(name, "StageRack1-DT"); // its name on the Dante network, not its family name
    EXPECT_EQ(label, "Vocal 2");
    point(3)->ZgetDanteSubscription(name, label); // not linked
    EXPECT_EQ(name + label, "");
    point(1)->ZgetDanteSubscription(name, label); // not a network audio point
    EXPECT_EQ(name + label, "");

    juce::int64 deviceId = -1;
    int index = -1;
    point(1)->ZgetNetworkSource(deviceId, index); // the second logic output of the source
    EXPECT_EQ(deviceId, 0x77);
    EXPECT_EQ(index, 1);
    point(2)->ZgetNetworkSource(deviceId, index); // not linked
    EXPECT_EQ(deviceId, 0);
    EXPECT_EQ(index, 0);
    point(0)->ZgetNetworkSource(deviceId, index); // another kind
    EXPECT_EQ(deviceId, 0);

    // An unmapped feeding device gives an empty name and the point's own name as label.
    source->mappedName = {};
    source->mappedDanteName = {};
    source->ZgetOutputPoint(3)->ZsetPointLabel("");
    source->ZgetOutputPoint(3)->ZsetBaseLabel("NA 2");
    point(0)->ZgetDanteSubscription(name, label);
    EXPECT_EQ(name, "");
    EXPECT_EQ(label, "NA 2");
}

namespace
{
/** A Tolven DSP device that counts how often it resolved its device list. */
struct TestRefreshingDevice : ZModelTest::TestBlock, ZTolvenDSPDeviceInterface
{
    int refreshes = 0;
    void ZrefreshDeviceList() override { ++refreshes; }
};
} // namespace

TEST(ProjectContainer, MissingPresetsComeFromTheFirstDeviceHoldingThem)
{
    auto project = makeProject();
    auto addHolder = [&](int dspType, std::set<int> held)
    {
        auto* device = addDevice<TestDSPDevice>(*project);
        device->dspType = dspType;
        device->heldPresets = std::move(held);
        return device;
    };
    // Kelbrandor devices (DSP type 2) keep their presets to themselves.
    auto* kelbrandor = addHolder(2, { 4 });
    auto* quarvine = addHolder(0, { 0, 2 });
    auto* tolven = addHolder(1, { 2, 7 });
    ASSERT_TRUE(project->ZgetPresetContainer()->ZaddProjectPresetData(1, "Stage", false));

    project->ZaddMissingProjectPresets();

    auto* presets = project->ZgetPresetContainer();
    EXPECT_EQ(presets->ZgetNumChildren(), 4);
    struct Expected
    {
        int number;
        const char* name;
        bool noMute;
    };
    for (const auto& e : { Expected { 0, "Preset 1", true }, Expected { 1, "Stage", false },
                           Expected { 2, "Preset 3", true }, Expected { 7, "Preset 8", true } })
    {
        const auto* preset = presets->ZgetProjectPreset((juce::uint16) e.number);
        ASSERT_NE(preset, nullptr) << e.number;
        EXPECT_EQ(preset->ZgetPresetName(), e.name);
        EXPECT_EQ(preset->ZgetNoMute(), e.noMute);
    }
    EXPECT_EQ(presets->ZgetProjectPreset(4), nullptr);
    EXPECT_TRUE(kelbrandor->presetsAsked.isEmpty());
    // Preset 2 is found on the first device; the second is not asked for it. An existing preset
    // asks nobody.
    EXPECT_FALSE(tolven->presetsAsked.contains(2));
    EXPECT_FALSE(quarvine->presetsAsked.contains(1));
    EXPECT_EQ(quarvine->presetsAsked.size(), 199);
}

TEST(ProjectContainer, LoadingResolvesTheDeviceListsOfTolvenDSPDevices)
{
    constexpr int refreshingId = 9370101;
    ZObjectFactory::ZScopedTestClass refreshing(ZObjectFactory::Zget(), "TestRefreshingDevice", { refreshingId },
                                                [](const ZFactoryArgument&) -> ZFactoryObject*
                                                { return new TestRefreshingDevice(); });
    ASSERT_TRUE(refreshing.ZisInstalled());

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("site.pjxml");
    const auto device = "\n<COMPONENT DEF_ID=\"" + std::to_string(refreshingId) + "\" NAME=\"DSP\"/>";
    const auto other = "\n<COMPONENT DEF_ID=\"" + std::to_string(ZensureTestClasses().block) + "\" NAME=\"Amp\"/>";
    writeFile(file, framed("\n<PROJECT DEF_ID=\"130001\" NAME=\"Site\">" + device + other + device + "\n</PROJECT>"));

    auto project = makeProject();
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error)) << error;

    juce::Array<ZBaseObject*> found { nullptr };
    ASSERT_TRUE(project->ZcollectTolvenDSPDevices(found));
    ASSERT_EQ(found.size(), 3);
    for (auto* tolven : { found[1], found[2] })
    {
        auto* refreshingDevice = dynamic_cast<TestRefreshingDevice*>(tolven);
        ASSERT_NE(refreshingDevice, nullptr);
        EXPECT_EQ(refreshingDevice->refreshes, 1);
    }

    project->ZrefreshTolvenDSPDevices();
    EXPECT_EQ(dynamic_cast<TestRefreshingDevice*>(found[1])->refreshes, 2);

    auto empty = makeProject();
    juce::Array<ZBaseObject*> none;
    EXPECT_FALSE(empty->ZcollectTolvenDSPDevices(none));
    EXPECT_TRUE(none.isEmpty());
}

TEST(ProjectContainer, CompiledControlSchematicFileBelongsToThisProcessAndGoesAtShutdown)
{
    ZTestAppDataFolder appFolder;
    const auto own = ZProjectContainer::ZgetControlSchematicCompileFile();
    EXPECT_EQ(own.getParentDirectory(), juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder()));
    EXPECT_EQ(own.getFileName(), "ProjectControlSchematic_" + juce::String((int) ::getpid()) + ".xml");

    // Another instance's file in the same folder is never touched.
    const auto others = own.getSiblingFile("ProjectControlSchematic_1.xml");
    ASSERT_TRUE(others.replaceWithText("theirs"));
    ASSERT_TRUE(own.replaceWithText("ours"));
    ZProjectContainer::ZremoveControlSchematicCompileFile();
    EXPECT_FALSE(own.exists());
    EXPECT_EQ(ZreadFileBytes(others), "theirs");
    ZProjectContainer::ZremoveControlSchematicCompileFile();
}
