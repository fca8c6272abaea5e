#include "ZDSPDeviceTestSupport.h"
#include "ZDSPPushTestSupport.h"
#include "ZTestSupport.h"
#include "devices/ZQuarvineDSPDevice.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"
#include "model/ZTestDSPDevice.h"

#include "app/ZNamedResources.h"
#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "editors/ZSchematicEditor.h"
#include "model/ZIO.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "proxies/ZProxyTestSupport.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace ZModelTest;

namespace
{
constexpr int q1600 = 700000;

/** A log capture that answers whether it holds a line. */
struct Log : ZLogCapture
{
    bool contains(const std::string& text) const
    {
        const auto texts = lines();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

struct QuarvineDSPFixture : public ZDSPDeviceTest::DSPDeviceFixture
{
    /** A device of the model as the project makes one: points from the definition, default child. */
    static std::unique_ptr<ZQuarvineDSPDevice> newDevice(int model = q1600, ZBaseObject* parent = nullptr,
                                                         bool withChild = true)
    {
        auto device = make<ZQuarvineDSPDevice>(model, parent);
        EXPECT_NE(device, nullptr);
        if (device == nullptr)
            return nullptr;
        EXPECT_TRUE(device->ZreConstructIOPointsFromDefinition());
        if (withChild)
        {
            EXPECT_NE(device->ZcreateDefaultChild(), nullptr);
        }
        return device;
    }

    static ZSchematicContainer* schematicOf(ZQuarvineDSPDevice& device)
    {
        return dynamic_cast<ZSchematicContainer*>(device.ZgetChildAt(0));
    }

    /** The first IO module of the schematic with that module type. */
    static ZDSPIOModuleComponent* ioModule(ZSchematicContainer& schematic, int moduleType)
    {
        return ZDSPDeviceTest::ioModule(schematic, moduleType);
    }
};

//==============================================================================
// The default schematic of a model, authored with the program's own schematic writer.

/** The template of a Quarvine DSP model: the processor's hardware, system and CPU modules and, for
    each kind of IO the model has, an input and an output IO module; no user modules. */
std::unique_ptr<ZSchematicContainer> buildTemplate(const ZTolvenDeviceDefinition& model)
{
    auto schematic = ZDSPDeviceTest::processorSchematic(model);
    if (schematic != nullptr)
        ZDSPDeviceTest::addModelIOModules(*schematic, model);
    return schematic;
}

/** The Quarvine DSP models of the catalogue: the ids the factory makes this class for that have a
    device definition. */
juce::Array<const ZTolvenDeviceDefinition*> quarvineDSPModels()
{
    return ZDSPDeviceTest::modelsOfClasses({ "ZQuarvineDSPDevice" }, false);
}
} // namespace

TEST_F(QuarvineDSPFixture, everyModelsTemplateIsWhatTheSchematicWriterMakesAndIsEmbedded)
{
    const auto models = quarvineDSPModels();
    ASSERT_FALSE(models.isEmpty());

    ZTempFolder folder;
    for (const auto* model : models)
    {
        auto schematic = buildTemplate(*model);
        ASSERT_NE(schematic, nullptr) << model->ZgetName();
        ZDSPDeviceTest::expectCommittedTemplate(*model, *schematic, folder);
    }
}

TEST_F(QuarvineDSPFixture, aNewDeviceOfEachModelGetsItsSchematicWithTheDefinitionsSettings)
{
    for (const auto* model : quarvineDSPModels())
    {
        SCOPED_TRACE(model->ZgetName().toStdString());
        auto device = newDevice(model->ZgetID());
        ASSERT_NE(device, nullptr);
        ASSERT_EQ(device->ZgetNumChildren(), 1);
        auto* schematic = schematicOf(*device);
        ASSERT_NE(schematic, nullptr);

        EXPECT_EQ(schematic->ZgetTitle(), model->ZgetHardwarePanelName());
        EXPECT_EQ(schematic->ZgetDSPType(), model->ZgetDSPType());
        EXPECT_EQ(schematic->ZgetNumberOfCores(), model->ZgetNumCores());
        EXPECT_EQ((int) schematic->ZgetCoreMIPS(), model->ZgetMaxMIPS());
        EXPECT_EQ(schematic->ZgetAllowedSamplingRates(), model->ZgetSampleRates());
        // The IO modules offer the model's channels, no user module is there.
        ZDSPDeviceTest::expectModelChannels(*schematic, *model);
        EXPECT_EQ(schematic->ZgetDSPModules().size(), 4);
    }
}

TEST_F(QuarvineDSPFixture, withoutATemplateThereIsNoChildAndALogLine)
{
    // 700001 is a Quarvine DSP id without a model in the seed catalogue.
    auto device = make<ZQuarvineDSPDevice>(700001);
    ASSERT_NE(device, nullptr);
    Log log;
    EXPECT_EQ(device->ZcreateDefaultChild(), nullptr);
    EXPECT_EQ(device->ZgetNumChildren(), 0);
    EXPECT_TRUE(log.contains("ZQuarvineDSPDevice::ZcreateDefaultChild: Error creating child schematic"));
}

TEST_F(QuarvineDSPFixture, theElementRoundTripsByteExactWithItsSchematic)
{
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    ASSERT_NE(project, nullptr);
    auto device = newDevice(q1600, project.get());
    ASSERT_NE(device, nullptr);
    device->ZsetName("Hall DSP");
    auto* raw = project->ZadoptChild(std::move(device));

    const auto text = written(*raw);
    EXPECT_EQ(text.rfind("\n<QUARVINE_DEVICE DEF_ID=\"700000\"", 0), 0u) << text.substr(0, 80);
    EXPECT_NE(text.find("\n<SCHEMATIC DEF_ID=\"130005\""), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 19), "\n</QUARVINE_DEVICE>");
    EXPECT_EQ(xmllintComplaint(text), "");

    auto element = parse(text);
    ASSERT_NE(element, nullptr);
    auto loaded = make<ZQuarvineDSPDevice>(q1600, project.get());
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(loaded->ZloadXML(*element));
    ASSERT_NE(schematicOf(*loaded), nullptr);
    EXPECT_EQ(schematicOf(*loaded)->ZgetTitle(), "Zanvor_QHW____0_xml"); // the definition reached it again
    EXPECT_EQ(written(*loaded), text);

    // Only the schematic is a child of this device.
    auto other = parse("<QUARVINE_DEVICE DEF_ID=\"700000\" COMP_ID=\"9\"><TOUCH_PANEL DEF_ID=\"130009\"/></QUARVINE_DEVICE>");
    auto refused = make<ZQuarvineDSPDevice>(q1600);
    ASSERT_NE(refused, nullptr);
    refused->ZloadXML(*other);
    EXPECT_EQ(refused->ZgetNumChildren(), 0);
}

//==============================================================================
namespace
{
/** A parent of a device that records what the device forwards to it, answering with `answer`. */
class TestForwardingParent : public ZComponent
{
public:
    bool ZisThirdPartyControlNameFree(juce::uint16 deviceCompId, const juce::String& name) override
    {
        calls.add("free " + juce::String(deviceCompId) + " " + name);
        return answer;
    }
    int ZgetThirdPartyControlCount(juce::uint16 deviceCompId) override
    {
        calls.add("count " + juce::String(deviceCompId));
        return 7;
    }
    bool ZsetThirdPartyControl(int address, juce::uint16 deviceCompId, juce::uint16 moduleCompId,
                               const juce::String& name) override
    {
        calls.add("set " + juce::String(address) + " " + juce::String(deviceCompId) + " " + juce::String(moduleCompId)
                  + " " + name);
        return answer;
    }
    bool ZremoveThirdPartyControl(int address, juce::uint16 deviceCompId, juce::uint16 moduleCompId) override
    {
        calls.add("remove " + juce::String(address) + " " + juce::String(deviceCompId) + " "
                  + juce::String(moduleCompId));
        return answer;
    }

    juce::StringArray calls;
    bool answer = true;
};
} // namespace

TEST_F(QuarvineDSPFixture, thirdPartyRequestsOfItsModulesReachTheParentWithTheDevicesComponentId)
{
    TestForwardingParent parent;
    auto device = newDevice(q1600, &parent);
    ASSERT_NE(device, nullptr);
    auto* schematic = schematicOf(*device);
    ASSERT_NE(schematic, nullptr);
    auto* input = ioModule(*schematic, 3);
    ASSERT_NE(input, nullptr);
    const auto deviceId = juce::String(device->ZgetComponentID());
    const auto moduleId = juce::String(input->ZgetCompID());

    EXPECT_TRUE(input->ZrequestAdd3rdPartyConfig(0x00010002, "Lectern Gain"));
    EXPECT_TRUE(input->ZrequestRemove3rdPartyConfig(0x00010002));
    EXPECT_TRUE(device->ZisThirdPartyControlNameFree(99, "Lectern"));
    EXPECT_EQ(device->ZgetThirdPartyControlCount(99), 7);
    parent.answer = false;
    EXPECT_FALSE(input->ZrequestAdd3rdPartyConfig(5, "Refused"));
    EXPECT_EQ(parent.calls.joinIntoString(" | "),
              "set 65538 " + deviceId + " " + moduleId + " Lectern Gain | remove 65538 " + deviceId + " " + moduleId
                  + " | free " + deviceId + " Lectern | count " + deviceId + " | set 5 " + deviceId + " " + moduleId
                  + " Refused");

    auto orphan = newDevice(q1600);
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(orphan->ZisThirdPartyControlNameFree(0, "x"));
    EXPECT_EQ(orphan->ZgetThirdPartyControlCount(0), 0);
    EXPECT_FALSE(orphan->ZsetThirdPartyControl(1, 0, 11, "x"));
    EXPECT_FALSE(orphan->ZremoveThirdPartyControl(1, 0, 11));
}

TEST_F(QuarvineDSPFixture, entriesAddedThroughTheDeviceAreCountedNamedAndRebuiltOnLoad)
{
    auto device = newDevice();
    ASSERT_NE(device, nullptr);
    auto* schematic = schematicOf(*device);
    auto* output = ioModule(*schematic, 4);
    ASSERT_NE(output, nullptr);

    EXPECT_FALSE(device->ZhasThirdPartyConfig());
    ASSERT_TRUE(device->ZaddThirdPartyConfig(0x00000000, output->ZgetCompID(), "Main Gain"));
    ASSERT_TRUE(device->ZaddThirdPartyConfig(0x00000001, output->ZgetCompID(), "Main Mute"));
    EXPECT_FALSE(device->ZaddThirdPartyConfig(0x00000002, 999, "Nowhere"));
    EXPECT_EQ(device->ZgetThirdPartyConfigCount(), 2);
    EXPECT_FALSE(device->ZisThirdPartyConfigNameFree("main gain"));
    EXPECT_TRUE(device->ZisThirdPartyConfigNameFree("Other"));
    EXPECT_TRUE(device->ZhasThirdPartyConfig());

    auto element = parse(written(*device));
    ASSERT_NE(element, nullptr);
    auto loaded = make<ZQuarvineDSPDevice>(q1600);
    ASSERT_TRUE(loaded->ZloadXML(*element));
    EXPECT_EQ(loaded->ZgetThirdPartyConfigCount(), 2);
    EXPECT_FALSE(loaded->ZisThirdPartyConfigNameFree("Main Mute"));

    ASSERT_TRUE(loaded->ZremoveThirdPartyConfig(0x00000001, 0));
    EXPECT_EQ(loaded->ZgetThirdPartyConfigCount(), 1);
    EXPECT_TRUE(loaded->ZisThirdPartyConfigNameFree("Main Mute"));
}

//==============================================================================
TEST_F(QuarvineDSPFixture, labelsPassBetweenTheDevicesPointsAndItsSchematicsIOModules)
{
    auto device = newDevice();
    ASSERT_NE(device, nullptr);
    auto* schematic = schematicOf(*device);
    ASSERT_NE(schematic, nullptr);
    auto* audioIn = ioModule(*schematic, 3);
    auto* audioOut = ioModule(*schematic, 4);
    auto* logicOut = ioModule(*schematic, 74);
    ASSERT_NE(audioIn, nullptr);
    ASSERT_NE(audioOut, nullptr);
    ASSERT_NE(logicOut, nullptr);

    /** The n-th device point of a direction and kind. */
    const auto devicePoint = [&](int direction, int kind, int n) -> ZIO* {
        const auto points = direction == ZIO::input ? device->ZgetInputPoints() : device->ZgetOutputPoints();
        for (auto* point : points)
            if (point->ZgetPointType() == kind && n-- == 0)
                return point;
        return nullptr;
    };

    // From the device down: the same-numbered point of the IO module of the point's kind.
    const struct
    {
        int direction, kind, index;
        ZDSPIOModuleComponent* module;
        bool moduleOutput;
        const char* label;
    } down[] = {
        { ZIO::input, 4, 0, audioIn, true, "Lectern" },
        { ZIO::input, 4, 15, audioIn, true, "Spare" },
        { ZIO::output, 4, 3, audioOut, false, "Hall L" },
        { ZIO::output, 5, 7, logicOut, false, "Door" },
    };
    for (const auto& row : down)
    {
        auto* point = devicePoint(row.direction, row.kind, row.index);
        ASSERT_NE(point, nullptr) << row.label;
        point->ZsetPointLabel(row.label);
        EXPECT_TRUE(device->ZcheckLinkTag(false, point, point, row.label));
        auto* mirrored = row.moduleOutput ? row.module->ZgetOutputPoint(row.index) : row.module->ZgetInputPoint(row.index);
        ASSERT_NE(mirrored, nullptr) << row.label;
        EXPECT_EQ(mirrored->ZgetUserLabel(), row.label);
    }

    // From an IO module up: its point's label reaches the device's point of that kind and number.
    auto* modulePoint = audioOut->ZgetInputPoint(5);
    ASSERT_NE(modulePoint, nullptr);
    modulePoint->ZsetPointLabel("Foyer");
    EXPECT_TRUE(audioOut->ZcheckLinkTag(false, modulePoint, modulePoint, "Foyer"));
    EXPECT_EQ(devicePoint(ZIO::output, 4, 5)->ZgetUserLabel(), "Foyer");

    // A descriptor beyond the device's points, or of no direction, finds nothing.
    ZIO beyond;
    beyond.ZsetPointType(4);
    beyond.ZsetDirection(ZIO::output);
    beyond.ZsetPointNumber(16);
    juce::String message;
    EXPECT_FALSE(device->ZpropagatePointLabel(false, &beyond, &beyond, "x", message));
    beyond.ZsetDirection(ZIO::inOut);
    beyond.ZsetPointNumber(0);
    EXPECT_FALSE(device->ZpropagatePointLabel(false, &beyond, &beyond, "x", message));

    // Another component's point changes nothing in the schematic.
    ZIO foreign;
    foreign.ZsetPointType(4);
    foreign.ZsetDirection(ZIO::input);
    EXPECT_TRUE(device->ZcheckLinkTag(false, &foreign, &foreign, "Nope"));
    EXPECT_NE(audioIn->ZgetOutputPoint(0)->ZgetUserLabel(), "Nope");
}

//==============================================================================
TEST_F(QuarvineDSPFixture, theEditorsShowTheSchematic)
{
    auto empty = newDevice(q1600, nullptr, false);
    ASSERT_NE(empty, nullptr);
    int panelType = -1;
    {
        juce::OwnedArray<ZBaseObject> editors;
        Log log;
        EXPECT_FALSE(empty->ZcreateObjectEditor(nullptr, panelType, editors));
        EXPECT_TRUE(log.contains("ZQuarvineDSPDevice::ZcreateObjectEditor: Not able to obtain schematic for device"));
    }

    auto device = newDevice();
    ASSERT_NE(device, nullptr);
    auto* schematic = schematicOf(*device);
    TestForwardingParent editorParent;
    {
        // The editors go before the schematic they show.
        juce::OwnedArray<ZBaseObject> editors;
        ASSERT_TRUE(device->ZcreateObjectEditor(&editorParent, panelType, editors));
        EXPECT_EQ(panelType, 0);
        ASSERT_EQ(editors.size(), 1);
        auto* made = dynamic_cast<ZSchematicEditor*>(editors[0]);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->ZgetDisplayedContainer(), schematic);
        EXPECT_EQ(made->ZgetParent(), &editorParent);

        auto forChild = device->ZcreateObjectEditorForChild(nullptr, schematic);
        EXPECT_NE(dynamic_cast<ZSchematicEditor*>(forChild.get()), nullptr);
    }
    Log log;
    EXPECT_EQ(device->ZcreateObjectEditorForChild(nullptr, empty.get()), nullptr);
    EXPECT_TRUE(log.contains("ZQuarvineDSPDevice->ZcreateObjectEditorForChild: Child not found!"));
}

//==============================================================================
TEST_F(QuarvineDSPFixture, anImportedDesignMustBeOfTheModelsDSPTypeAndBringsItsPresetsToTheProject)
{
    ZTempFolder folder;
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    ASSERT_NE(project, nullptr);
    auto* device = project->ZadoptChild(newDevice(q1600, project.get()));
    ASSERT_NE(device, nullptr);
    auto* original = schematicOf(*device);

    // A design of this model with preset 4 (number 3) held by its audio input.
    auto source = newDevice();
    auto* sourceSchematic = schematicOf(*source);
    auto* input = ioModule(*sourceSchematic, 3);
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->ZsetCurrentValueToPreset(3));
    ASSERT_TRUE(source->ZaddThirdPartyConfig(0, input->ZgetCompID(), "Lectern Gain"));
    const auto good = folder.ZgetChildFile("good.xml");
    ASSERT_TRUE(source->ZexportSchematic(good));

    // The same design as a card-based one, and a file that holds no design.
    const auto otherType = folder.ZgetChildFile("other.xml");
    ASSERT_TRUE(otherType.replaceWithText(good.loadFileAsString().replace("DSP_TYPE=\"0\"", "DSP_TYPE=\"1\"")));
    const auto broken = folder.ZgetChildFile("broken.xml");
    ASSERT_TRUE(broken.replaceWithText("<ZANVOR><SCHEMATIC"));

    const struct
    {
        juce::File file;
        int message;
    } refusals[] = { { otherType, 261 }, { broken, 260 }, { folder.ZgetChildFile("missing.xml"), 260 } };
    for (const auto& row : refusals)
    {
        juce::String errorText = "earlier text";
        EXPECT_FALSE(device->ZimportSchematic(row.file, errorText));
        EXPECT_EQ(errorText, ZgetMessageText(row.message));
        EXPECT_EQ(device->ZgetNumChildren(), 1);
        EXPECT_EQ(schematicOf(*device), original);
    }
    EXPECT_EQ(project->ZgetPresetContainer()->ZgetProjectPreset(3), nullptr);

    juce::String errorText;
    ASSERT_TRUE(device->ZimportSchematic(good, errorText)) << errorText;
    ASSERT_EQ(device->ZgetNumChildren(), 1);
    EXPECT_NE(schematicOf(*device), original);
    EXPECT_TRUE(device->ZhasPreset(3));
    EXPECT_EQ(schematicOf(*device)->ZgetTitle(), "Zanvor_QHW____0_xml");
    EXPECT_EQ(project->ZgetPresetContainer()->ZgetPresetName(3), "Preset 4");
    // The design's 3rd-party entries are the device's now.
    EXPECT_EQ(device->ZgetThirdPartyConfigCount(), 1);
    EXPECT_FALSE(device->ZisThirdPartyConfigNameFree("Lectern Gain"));
}

TEST_F(QuarvineDSPFixture, namesAndRangesOfModulesComeFromTheFirstSchematic)
{
    auto device = newDevice();
    auto* schematic = schematicOf(*device);
    auto* output = ioModule(*schematic, 4);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(device->ZgetModuleName(output->ZgetCompID()), "Audio Out");
    EXPECT_EQ(device->ZgetModuleName(ZSchematicContainer::cpuModuleId), "CPU");
    EXPECT_EQ(device->ZgetModuleName(999), "");
    EXPECT_EQ(device->ZgetParameterName(output->ZgetCompID(), 3), "Polarity");
    EXPECT_EQ(device->ZgetParameterName(999, 3), "");

    double minimum = 1, maximum = 1, rawMinimum = 1, rawMaximum = 1;
    juce::String unit = "unchanged";
    device->ZgetParameterRange(output->ZgetCompID(), 0, minimum, maximum, rawMinimum, rawMaximum, unit);
    EXPECT_EQ(rawMinimum, -100000);
    EXPECT_EQ(rawMaximum, 12000);
    EXPECT_EQ(minimum, -100.0);
    EXPECT_EQ(maximum, 12.0);
    EXPECT_EQ(unit, "dB");
    unit = "unchanged";
    device->ZgetParameterRange(999, 0, minimum, maximum, rawMinimum, rawMaximum, unit);
    EXPECT_EQ(unit, "unchanged");

    auto empty = newDevice(q1600, nullptr, false);
    EXPECT_EQ(empty->ZgetModuleName(1), "");
    EXPECT_FALSE(empty->ZexportSchematic(juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("x")));
}

//==============================================================================
// Compile and push.

namespace
{
/** A Quarvine DSP processor found on the network for one test: the real physical device class
    around a proxy that records its commands instead of sending them. Removed again at the end. */
class ZTestQuarvineProcessor
{
public:
    static constexpr juce::int64 id = 0x5100A;

    explicit ZTestQuarvineProcessor(const juce::String& name = "Hall-Q1600")
    {
        identity = new ZQuarvineDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        proxy = std::make_unique<ZTestRecordingProxy<ZQuarvineDSPDeviceProxy>>(identity.get());
        physical = dynamic_cast<ZQuarvineDSPPhysicalDevice*>(ZPhysicalDeviceManager::ZgetInstance()->ZaddPhysicalDevice(
            std::make_unique<ZQuarvineDSPPhysicalDevice>(proxy.get())));
    }

    ~ZTestQuarvineProcessor() { ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(id); }

    void setOnline(bool online)
    {
        proxy->ZsetOnlineFlag(online);
        ZpumpMessages(20);
    }

    juce::ReferenceCountedObjectPtr<ZQuarvineDeviceID> identity;
    std::unique_ptr<ZTestRecordingProxy<ZQuarvineDSPDeviceProxy>> proxy;
    ZQuarvineDSPPhysicalDevice* physical = nullptr;
};

/** The outputs of one ZcompileDevice call. */
struct CompileOutcome
{
    bool result = false;
    bool ready = true;
    juce::String targetName = "unchanged";
    bool online = false;
    ZPushTargetKind targetKind = ZpushTargetByID;
    juce::String errorText;
    ZPushStatusCode status = ZpushStatusNone;
};

CompileOutcome compile(ZQuarvineDSPDevice& device)
{
    CompileOutcome outcome;
    ZDeviceTables tables;
    outcome.result = device.ZcompileDevice(tables, outcome.ready, outcome.targetName, outcome.online,
                                           outcome.targetKind, outcome.errorText, outcome.status);
    return outcome;
}

juce::String notMappedText(const juce::String& name)
{
    return ZgetMessageText(12) + name + ZgetMessageText(15) + "\n";
}
} // namespace

TEST_F(QuarvineDSPFixture, aDeviceNotMappedToAQuarvineProcessorIsSkippedAndReportedByThePush)
{
    ZTestAppDataFolder appData;
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto* device = project->ZadoptChild(newDevice(q1600, project.get()));
    ASSERT_NE(device, nullptr);
    device->ZsetName("Hall DSP");

    const auto skipped = compile(*device);
    EXPECT_TRUE(skipped.result);
    EXPECT_FALSE(skipped.ready);
    EXPECT_EQ(skipped.status, ZpushStatusSkipped);
    EXPECT_EQ(skipped.targetName, "unchanged");
    EXPECT_FALSE(device->ZholdsImages());

    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText = "before\n";
    EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, false, errorText));
    EXPECT_EQ(errorText, "before\n" + notMappedText("Hall DSP"));
    EXPECT_TRUE(pushed.isEmpty());
}

TEST_F(QuarvineDSPFixture, theCompileNeedsAProjectAndRefusesModulesTheProcessorLacks)
{
    ZTestAppDataFolder appData;
    ZTestQuarvineProcessor processor;

    // Mapped, but in no project: no project presets to compile.
    auto orphan = newDevice();
    ASSERT_TRUE(orphan->ZmapToPhysicalDevice(ZTestQuarvineProcessor::id));
    const auto noProject = compile(*orphan);
    EXPECT_FALSE(noProject.result);
    EXPECT_TRUE(noProject.ready);
    EXPECT_EQ(noProject.targetName, "Hall-Q1600");
    EXPECT_EQ(noProject.status, ZpushStatusFailed);
    EXPECT_FALSE(orphan->ZholdsImages());

    // A module of the Tolven and Kelbrandor processors only: the list goes between messages 125 and 126.
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto* device = project->ZadoptChild(newDevice(q1600, project.get()));
    device->ZsetName("Hall DSP");
    ASSERT_TRUE(device->ZmapToPhysicalDevice(ZTestQuarvineProcessor::id));
    auto* schematic = schematicOf(*device);
    auto combiner = make<ZDSPModuleComponent>(125, schematic);
    ASSERT_NE(combiner, nullptr);
    combiner->ZsetName("Combiner");
    schematic->ZadoptChild(std::move(combiner));

    juce::String moduleList;
    EXPECT_FALSE(schematic->ZvalidateDSPModules(device, moduleList));
    ASSERT_TRUE(moduleList.isNotEmpty());

    // The lines of devices compiled before stay in the text.
    CompileOutcome refused;
    refused.errorText = "Earlier device line\n";
    ZDeviceTables tables;
    refused.result = device->ZcompileDevice(tables, refused.ready, refused.targetName, refused.online,
                                            refused.targetKind, refused.errorText, refused.status);
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.status, ZpushStatusNone);
    EXPECT_EQ(refused.errorText, "Earlier device line\n" + ZgetMessageText(125) + "\"Hall DSP\"\n\n" + moduleList
                                     + ZgetMessageText(126));
    EXPECT_FALSE(device->ZholdsImages());
    EXPECT_EQ(appData.ZgetFolder().getNumberOfChildFiles(juce::File::findFiles), 0);

    // Nothing compiled, nothing to push: message 68 and no command.
    juce::Array<ZPhysicalDevice*> pushed;
    juce::String errorText;
    EXPECT_FALSE(device->ZprepareProjectPush(pushed, true, true, errorText));
    EXPECT_EQ(errorText, ZgetMessageText(68) + "Hall DSP\n");
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_TRUE(processor.proxy->getPerformed().empty());
}

TEST_F(QuarvineDSPFixture, presetRecallGoesToTheProcessorOnLineAndIntoTheModulesOffLine)
{
    ZTestQuarvineProcessor processor;
    auto device = newDevice();
    auto* output = ioModule(*schematicOf(*device), 4);
    ASSERT_NE(output, nullptr);

    // Off line: preset 2 becomes the current values.
    const auto address = (juce::int32) ((0 << 24) | (0 << 16) | (0 << 8) | 0);
    ASSERT_TRUE(schematicOf(*device)->ZsetModulePresetValue(2, output->ZgetCompID(), 0, 0, 0, 0, juce::var(-6000)));
    ASSERT_TRUE(device->ZhasPreset(2));
    EXPECT_FALSE(device->ZhasPreset(5));
    EXPECT_TRUE(device->ZrecallPreset(false, 2, "Evening"));
    juce::var value;
    ASSERT_TRUE(output->ZgetCurrentValue(address, value));
    EXPECT_EQ((int) value, -6000);

    // On line: unmapped or mapped to another kind of device is no failure; mapped, the processor asks.
    EXPECT_TRUE(device->ZrecallPreset(true, 2, "Evening"));
    ASSERT_TRUE(device->ZmapToPhysicalDevice(ZTestQuarvineProcessor::id));
    EXPECT_TRUE(device->ZrecallPreset(true, 2, "Evening"));
    ASSERT_TRUE(processor.proxy->waitForPerformed(1));
    EXPECT_EQ(processor.proxy->getPerformed()[0].command, 21);
}

namespace
{
/** A project with one Q1600 mapped to the test processor, presets 1 and 5 named, a gain chain in
    its schematic, and the application folder of the test. */
struct MappedQ1600
{
    MappedQ1600()
    {
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        device = project->ZadoptChild(QuarvineDSPFixture::newDevice(q1600, project.get()));
        device->ZsetName("Hall DSP");
        EXPECT_TRUE(device->ZmapToPhysicalDevice(ZTestQuarvineProcessor::id));
        auto* presets = project->ZgetPresetContainer();
        EXPECT_TRUE(presets->ZaddProjectPresetData(1, "Day", true));
        EXPECT_TRUE(presets->ZaddProjectPresetData(5, "Night", false));
        auto* input = QuarvineDSPFixture::ioModule(*QuarvineDSPFixture::schematicOf(*device), 3);
        EXPECT_NE(input, nullptr);
        if (input != nullptr)
        {
            EXPECT_TRUE(input->ZsetCurrentValueToPreset(1));
            EXPECT_TRUE(input->ZsetCurrentValueToPreset(5));
        }
    }

    /** The hashes the processor reports become those of the device's last compile. */
    void reportCompiledHashes()
    {
        processor.identity->ZsetNetlistHash(device->ZgetNetlistImage()->ZgetHash());
        processor.identity->ZsetSchematicHash(device->ZgetSchematicImage()->ZgetHash());
        device->ZgetPresetImage()->ZgenerateAllHashes();
        for (int n = 0; n < ZQuarvineDSPDevice::presetSlots; ++n)
            processor.identity->ZsetNumberedText(n, device->ZgetPresetImage()->ZgetHash(n));
    }

    ZTestAppDataFolder appData;
    ZTestQuarvineProcessor processor;
    std::unique_ptr<ZProjectContainer> project;
    ZQuarvineDSPDevice* device = nullptr;
};
} // namespace

TEST_F(QuarvineDSPFixture, theSchematicsPrecheckAndCurrentValuesOfAnOnLineProcessor)
{
    MappedQ1600 site;
    ZPushStatusCode status = ZpushStatusNone;
    juce::String errorText;
    EXPECT_TRUE(site.device->ZprecheckSchematics(status, errorText)) << errorText;
    EXPECT_EQ(status, ZpushStatusNone);

    // Off line nothing is asked; on line every schematic refreshes from the processor.
    EXPECT_TRUE(site.device->ZregenerateCurrentValues(0, 0));
    site.processor.setOnline(true);
    EXPECT_TRUE(site.device->ZregenerateCurrentValues(0, 0));
}
TEST_F(QuarvineDSPFixture, theCompileComparesItsImagesWithWhatTheProcessorReports)
{
    MappedQ1600 site;

    // Off line: fresh images, the caller's on-line flag and target kind stay.
    auto offLine = compile(*site.device);
    offLine.targetKind = ZpushTargetByControlIP;
    ASSERT_TRUE(offLine.result) << offLine.errorText;
    ASSERT_TRUE(site.device->ZholdsImages());
    EXPECT_TRUE(offLine.ready);
    EXPECT_EQ(offLine.targetName, "Hall-Q1600");
    EXPECT_FALSE(offLine.online);
    EXPECT_EQ(offLine.status, ZpushStatusNone);
    EXPECT_EQ(site.device->ZgetNetlistImage()->ZgetDeviceID(), (juce::uint64) ZTestQuarvineProcessor::id);
    EXPECT_EQ(site.device->ZgetPresetImage()->ZgetPresetName(1), "Day");
    EXPECT_TRUE(site.device->ZgetPresetImage()->ZhasPreset(5));
    EXPECT_FALSE(site.device->ZgetPresetImage()->ZhasPreset(2));
    EXPECT_GT(site.device->ZgetPresetImage()->ZgetPresetLength(1), 0);
    EXPECT_TRUE(site.device->ZgetNetlistImage()->ZgetHash().isNotEmpty());
    EXPECT_EQ(site.device->ZgetSchematicImage()->ZgetProjectID(), "");
    EXPECT_EQ(site.device->ZgetSchematicImage()->ZgetPowerOnPreset(), site.project->ZgetPowerOnPreset());
    EXPECT_EQ(site.appData.ZgetFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);

    // The schematic image is the saved design byte for byte, and its hash is the MD5 of those bytes.
    ZTempFolder folder;
    const auto saved = folder.ZgetChildFile("saved.xml");
    ASSERT_TRUE(schematicOf(*site.device)->ZsaveSchematicXML(saved, false));
    const auto savedBytes = ZreadFileBytes(saved);
    int size = 0;
    const auto* data = site.device->ZgetSchematicImage()->ZgetData(size);
    ASSERT_EQ((size_t) size, savedBytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), (size_t) size), savedBytes);
    juce::uint32 exitCode = 1;
    const auto md5 = ZrunPython("import hashlib,sys\nsys.stdout.write(hashlib.md5(open(r'" + saved.getFullPathName()
                                    + "','rb').read()).hexdigest())",
                                exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(site.device->ZgetSchematicImage()->ZgetHash().toLowerCase(), md5.trim());

    site.reportCompiledHashes();
    site.processor.setOnline(true);

    const struct
    {
        const char* name;
        std::function<void(ZQuarvineDeviceID&)> report;
        ZPushTargetKind expected;
    } cases[] = {
        { "everything agrees", [](ZQuarvineDeviceID&) {}, ZpushTargetUpToDate },
        { "one preset differs", [](ZQuarvineDeviceID& id) { id.ZsetNumberedText(69, "0123"); }, ZpushTargetDiffers },
        { "a preset is missing", [](ZQuarvineDeviceID& id) { id.ZsetNumberedText(5, {}); }, ZpushTargetDiffers },
        { "another netlist", [](ZQuarvineDeviceID& id) { id.ZsetNetlistHash("FFFF"); }, ZpushTargetDiffers },
        { "another schematic", [](ZQuarvineDeviceID& id) { id.ZsetSchematicHash(""); }, ZpushTargetDiffers },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        site.reportCompiledHashes();
        row.report(*site.processor.identity);
        const auto outcome = compile(*site.device);
        ASSERT_TRUE(outcome.result) << outcome.errorText;
        EXPECT_TRUE(outcome.online);
        EXPECT_EQ(outcome.targetKind, row.expected);
        EXPECT_EQ(site.appData.ZgetFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
    }
}

TEST_F(QuarvineDSPFixture, thePushHandsTheFourImagesToTheProcessorAndKeepsNone)
{
    for (const bool loadFlag : { true, false })
    {
        SCOPED_TRACE(loadFlag);
        MappedQ1600 site;
        ASSERT_TRUE(compile(*site.device).result);
        const ZDSPPushTest::CompiledImages images(*site.device);
        ZDSPPushTest::expectHandedOver(*site.device, site.processor.physical, loadFlag, false);

        ASSERT_TRUE(site.processor.proxy->waitForPerformed(1));
        const auto performed = site.processor.proxy->getPerformed()[0];
        EXPECT_EQ(performed.command, loadFlag ? 14 : 13);
        ASSERT_EQ(performed.arguments.size(), 5);
        images.expectLeading(performed.arguments);
        EXPECT_EQ(performed.arguments[4].toString(), "Hall DSP");

        // A second push without a compile has nothing to send.
        ZDSPPushTest::expectPushFails(*site.device, 68, loadFlag, false);
        EXPECT_EQ(site.processor.proxy->getPerformed().size(), 1u);
    }

    // A refused load: message 67, and still no image kept.
    MappedQ1600 site;
    ASSERT_TRUE(compile(*site.device).result);
    site.processor.proxy->ZabortAndWaitForCommands();
    ZDSPPushTest::expectPushFails(*site.device, 67, true, false);
}


//==============================================================================
TEST_F(QuarvineDSPFixture, theProjectsDSPOperationsReachItsQuarvineDevices)
{
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    auto* first = project->ZadoptChild(newDevice(q1600, project.get()));
    auto* second = project->ZadoptChild(newDevice(q1600, project.get()));
    first->ZsetName("Hall DSP");
    second->ZsetName("Foyer DSP");
    auto* failing = addDevice<TestDSPDevice>(*project);
    failing->placeUnder(project.get());
    failing->succeeds = false;
    CountingThirdPartyListener listener;
    project->ZaddThirdPartyConfigListener(&listener);

    // Preset 2 held by one output of each Quarvine device; applied off line on all three devices.
    juce::Array<ZDSPIOModuleComponent*> outputs;
    for (auto* device : { first, second })
    {
        auto* output = ioModule(*schematicOf(*device), 4);
        ASSERT_NE(output, nullptr);
        ASSERT_TRUE(schematicOf(*device)->ZsetModulePresetValue(2, output->ZgetCompID(), 0, 0, 0, 0, juce::var(-1200)));
        outputs.add(output);
    }
    EXPECT_FALSE(project->ZapplyToDSPDevices(false, 2, "Evening"));
    EXPECT_EQ(failing->requests, juce::StringArray { "recall 0 2 Evening" });
    for (auto* output : outputs)
    {
        juce::var value;
        ASSERT_TRUE(output->ZgetCurrentValue(0, value));
        EXPECT_EQ((int) value, -1200);
    }

    // Copy and removal mark the project modified when all devices succeed.
    failing->succeeds = true;
    project->ZsetModifiedFlag(false);
    EXPECT_TRUE(project->ZcopyPresetInAllDevices(2, 6));
    EXPECT_TRUE(project->ZisModified());
    EXPECT_TRUE(first->ZhasPreset(6));
    project->ZsetModifiedFlag(false);
    EXPECT_TRUE(project->ZremovePresetFromAllDevices(2));
    EXPECT_TRUE(project->ZisModified());
    EXPECT_FALSE(second->ZhasPreset(2));

    // A module's 3rd-party request reaches its own device, which the listing then names.
    EXPECT_TRUE(outputs[1]->ZrequestAdd3rdPartyConfig(0, "Foyer Gain"));
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(second->ZgetThirdPartyConfigCount(), 1);
    EXPECT_EQ(first->ZgetThirdPartyConfigCount(), 0);
    EXPECT_FALSE(outputs[1]->ZisThirdPartyControlNameFree(0, "Foyer Gain"));
    EXPECT_TRUE(outputs[0]->ZisThirdPartyControlNameFree(0, "Foyer Gain"));
    ZDSP3rdPartyControlListing listing;
    project->ZcollectDSPDeviceData(listing);
    ASSERT_EQ(listing.size(), 1);
    EXPECT_TRUE(outputs[1]->ZrequestRemove3rdPartyConfig(0));
    EXPECT_EQ(second->ZgetThirdPartyConfigCount(), 0);
    EXPECT_EQ(listener.changes, 2);

    // Look-ups by device component id.
    EXPECT_EQ(project->ZgetModuleName(second->ZgetComponentID(), outputs[1]->ZgetCompID()), "Audio Out");
    EXPECT_EQ(project->ZgetModuleParameterName(first->ZgetComponentID(), outputs[0]->ZgetCompID(), 3), "Polarity");
    EXPECT_EQ(project->ZgetModuleName(9999, outputs[1]->ZgetCompID()), "");
    project->ZremoveThirdPartyConfigListener(&listener);
}

TEST_F(QuarvineDSPFixture, onlyTheFirstSchematicIsCompiled)
{
    MappedQ1600 site;
    // A second schematic with a module this processor lacks: never validated, never compiled.
    auto second = make<ZSchematicContainer>(ZSchematicContainer::definitionId, site.device);
    ASSERT_NE(second, nullptr);
    second->ZadoptChild(make<ZDSPModuleComponent>(125, second.get()));
    ASSERT_EQ(second->ZgetDSPModules().size(), 1);
    site.device->ZadoptChild(std::move(second));
    ASSERT_EQ(site.device->ZgetNumChildren(), 2);

    const auto outcome = compile(*site.device);
    EXPECT_TRUE(outcome.result) << outcome.errorText;
    EXPECT_EQ(outcome.errorText, "");
    EXPECT_TRUE(site.device->ZholdsImages());
}
