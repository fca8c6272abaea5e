#include "ZDSPDeviceTestSupport.h"
#include "ZTestSupport.h"
#include "devices/ZQuarConsoleDevice.h"
#include "model/ZLogCapture.h"
#include "model/ZModelTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "devices/ZTolvenBaseDevice.h"
#include "editors/ZSchematicEditor.h"
#include "model/ZBOMEntry.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZObjectPropertySlot.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "model/ZProjectWebServerContainer.h"
#include "model/ZSystemIO.h"
#include "panels/ZControlPanelKinds.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZPhysicalDeviceTestSupport.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;

namespace
{
// The console models of the seed catalogue, one per compile type.
constexpr int qcDSP = 200000, qcSiteManager = 200001, qcTouch = 200002, qcMini = 200003, qcPC = 200004,
              qcTolvenControl = 200005, qcTolvenDSP = 200006;
constexpr int cardBasedDanteModel = 700057; // a card-based device with 2 x 2 network audio points

using ConsoleAccess = ExtraDefinitionAccess<ZQuarvineDeviceDefinition>;

/** A log capture that keeps warnings too and counts the lines that begin with a text. */
struct ConsoleLog : ZLogCapture
{
    ConsoleLog() { ZsetLogThreshold(ZLOG_WARNING); }
    int count(const std::string& start) const
    {
        const auto texts = lines();
        return (int) std::count_if(texts.begin(), texts.end(),
                                   [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }
};

struct ConsoleFixture : public ZDSPDeviceTest::DSPDeviceFixture
{
    /** A console of the model as the project makes one: points from the definition and, when
        asked, its default children. */
    static std::unique_ptr<ZQuarConsoleDevice> newConsole(int model, ZBaseObject* parent = nullptr,
                                                          bool withChild = true)
    {
        auto console = make<ZQuarConsoleDevice>(model, parent);
        EXPECT_NE(console, nullptr);
        if (console == nullptr)
            return nullptr;
        EXPECT_TRUE(console->ZreConstructIOPointsFromDefinition());
        if (withChild)
            console->ZcreateDefaultChild();
        return console;
    }

    /** A console of a definition the test installed (outside the factory's table). */
    static std::unique_ptr<ZQuarConsoleDevice> consoleOf(int definitionId)
    {
        auto console = std::make_unique<ZQuarConsoleDevice>();
        console->ZsetDefinitionID(definitionId);
        console->ZobjectInitialize();
        // Without a definition there are no points to make.
        console->ZreConstructIOPointsFromDefinition();
        return console;
    }

    static ZSchematicContainer* schematicOf(ZQuarConsoleDevice& console)
    {
        return dynamic_cast<ZSchematicContainer*>(console.ZgetChildAt(0));
    }
};

juce::String childName(ZBaseObject* object)
{
    auto* named = dynamic_cast<ZNamedComponent*>(object);
    return named != nullptr ? named->ZgetName() : juce::String("?");
}

template <typename T>
bool isA(ZBaseObject* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}
} // namespace

//==============================================================================
TEST_F(ConsoleFixture, theProcessorsTemplateIsWhatTheSchematicWriterMakesAndIsEmbedded)
{
    // The processor modules of the model's own definition, one core, an IO module pair for each
    // kind of IO it has, no user modules.
    const auto* model =
        dynamic_cast<const ZQuarvineDeviceDefinition*>(ZDefinitionLibraryManager::Zget().ZgetDefinition(qcDSP));
    ASSERT_NE(model, nullptr);
    auto schematic =
        ZDSPDeviceTest::processorSchematic(model->ZgetDSPType(), 1, model->ZgetHardwareModuleDefinition(),
                                           model->ZgetSystemModuleDefinition(), model->ZgetCPUModuleDefinition());
    ASSERT_NE(schematic, nullptr);
    ZDSPDeviceTest::addModelIOModules(*schematic, *model);
    ZTempFolder folder;
    ZDSPDeviceTest::expectCommittedTemplate(*model, *schematic, folder);
}

TEST_F(ConsoleFixture, theCompileTypeChoosesTheRoleWithItsChildrenAndAnswers)
{
    ConsoleAccess unknownType(
        R"(<DEFINITION ID="200230" NAME="QC-ODD" DESC="Odd console" MANUFACTURER="" IMAGE="" DRAG_CUR="c.cur" BOOT_ID="0" COMPILE_TYPE="QUARVINE_SPEAKER"></DEFINITION>)");
    ASSERT_EQ(unknownType.id, 200230);

    struct Case
    {
        int model;
        ZCompileType role;
        std::vector<bool (*)(ZBaseObject*)> children;
        const char* firstChildName;
        const char* maker;
        const char* image;
    };
    const Case cases[] = {
        { qcDSP, ZCOMPILE_QUARVINE_DSP, { isA<ZSchematicContainer> }, "Schematic", "Zanvor", "device_qc1_png" },
        { qcSiteManager,
          ZCOMPILE_QUARVINE_SITE_MANAGER,
          { isA<ZProjectWebServerContainer>, isA<ZProjectThirdPartyControlContainer>, isA<ZProjectScheduleContainer> },
          nullptr,
          "Zanvor",
          "device_qc1_png" },
        { qcTouch,
          ZCOMPILE_QUARVINE_TOUCH,
          { isA<ZControlPanelTouchContainer> },
          "Page 1",
          "Zanvor",
          "device_qt7_png" },
        { qcMini, ZCOMPILE_QUARVINE_MINI, { isA<ZControlPanelMiniContainer> }, nullptr, "Zanvor", "device_qm4b_png" },
        { qcPC, ZCOMPILE_QUARVINE_PC, { isA<ZControlPanelPCContainer> }, "Page 1", "Zanvor", "device_qpc_png" },
        { qcTolvenControl,
          ZCOMPILE_TOLVEN_CONTROL,
          { isA<ZTolvenControlPanelContainer> },
          "Page 1",
          "Zanvor",
          "device_tc7_png" },
        // No role of its own, an unknown compile type (and an empty maker), no definition at all.
        { qcTolvenDSP, ZCOMPILE_NONE, {}, nullptr, "Zanvor", "device_td1616_png" },
        { unknownType.id, ZCOMPILE_NONE, {}, nullptr, "", "" },
        { 0, ZCOMPILE_NONE, {}, nullptr, "Zanvor", "device_default_png" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.model);
        auto console = c.model >= 200000 && c.model <= 200238 && c.model != unknownType.id
            ? make<ZQuarConsoleDevice>(c.model)
            : consoleOf(c.model);
        ASSERT_NE(console, nullptr);
        EXPECT_EQ(console->ZgetRole(), c.role);
        EXPECT_EQ(console->ZgetWidth(), 250);
        EXPECT_EQ(console->ZgetHeight(), 120);

        ConsoleLog log;
        auto* made = console->ZcreateDefaultChild();
        EXPECT_EQ(made != nullptr, ! c.children.empty());
        EXPECT_EQ(log.lines().size(), 0u); // no role is no failure
        ASSERT_EQ(console->ZgetNumChildren(), (int) c.children.size());
        for (size_t i = 0; i < c.children.size(); ++i)
            EXPECT_TRUE(c.children[i](console->ZgetChildAt((int) i))) << i;
        if (c.firstChildName != nullptr)
        {
            EXPECT_EQ(childName(console->ZgetChildAt(0)), c.firstChildName);
        }
        if (made != nullptr)
        {
            EXPECT_EQ(made, console->ZgetChildAt(0)); // a site manager answers its web server
        }

        EXPECT_EQ(console->ZisDSPDevice(), c.role == ZCOMPILE_QUARVINE_DSP);
        EXPECT_EQ(console->ZisSiteMaster(), c.role == ZCOMPILE_QUARVINE_SITE_MANAGER);
        EXPECT_EQ(console->ZgetNetworkViewGUIObjectID(), 410001);
        EXPECT_EQ(console->ZgetManufacturerName(), c.maker);
        EXPECT_EQ(console->ZgetDeviceImageName(), c.image);
        EXPECT_FALSE(console->ZholdsImages());
    }
}

TEST_F(ConsoleFixture, aConsoleThatIsNoProcessorAnswersEveryDSPQuestionNeutrallyButThePresetRecall)
{
    ZTempFolder folder;
    const auto design = folder.ZgetChildFile("design.xml");
    auto processor = newConsole(qcDSP);
    ASSERT_NE(processor, nullptr);
    ASSERT_NE(schematicOf(*processor), nullptr);
    ASSERT_TRUE(processor->ZexportSchematic(design));

    auto ioPoint = [](ZQuarConsoleDevice& console) { return console.ZgetOutputPoints().getFirst(); };
    struct Operation
    {
        const char* name;
        std::function<juce::var(ZQuarConsoleDevice&)> call;
        juce::var neutral;
    };
    const Operation operations[] = {
        { "recall", [](auto& d) { return juce::var(d.ZrecallPreset(false, 2, "P")); }, true },
        { "has preset", [](auto& d) { return juce::var(d.ZhasPreset(0)); }, false },
        { "store", [](auto& d) { return juce::var(d.ZstoreCurrentValuesAsPreset(2)); }, false },
        { "copy", [](auto& d) { return juce::var(d.ZcopyPreset(2, 3)); }, false },
        { "remove", [](auto& d) { return juce::var(d.ZremovePreset(2)); }, false },
        { "has 3rd party", [](auto& d) { return juce::var(d.ZhasThirdPartyConfig()); }, false },
        { "3rd-party name free", [](auto& d) { return juce::var(d.ZisThirdPartyConfigNameFree("Gain")); }, false },
        { "3rd-party count", [](auto& d) { return juce::var(d.ZgetThirdPartyConfigCount()); }, 0 },
        { "count into",
          [](auto& d)
          {
              int n = 5;
              d.ZcountThirdPartyConfigs(n);
              return juce::var(n);
          },
          5 },
        { "add 3rd party", [](auto& d) { return juce::var(d.ZaddThirdPartyConfig(0x01000000, 11, "Gain")); }, false },
        { "remove 3rd party", [](auto& d) { return juce::var(d.ZremoveThirdPartyConfig(0x01000000, 0)); }, false },
        { "module name", [](auto& d) { return juce::var(d.ZgetModuleName(11)); }, "" },
        { "export", [&](auto& d) { return juce::var(d.ZexportSchematic(folder.ZgetChildFile("out.xml"))); }, false },
        { "import",
          [&](auto& d)
          {
              juce::String text;
              return juce::var(juce::String(d.ZimportSchematic(design, text) ? "true" : "false") + " " + text);
          },
          "false " + ZgetMessageText(140) },
        { "control name free", [](auto& d) { return juce::var(d.ZisThirdPartyControlNameFree(0, "Gain")); }, false },
        { "control count", [](auto& d) { return juce::var(d.ZgetThirdPartyControlCount(0)); }, 0 },
        { "point label",
          [&](auto& d)
          {
              juce::String message;
              return juce::var(d.ZpropagatePointLabel(false, ioPoint(d), nullptr, "Desk", message));
          },
          false },
        { "link tag", [&](auto& d) { return juce::var(d.ZcheckLinkTag(false, ioPoint(d), nullptr, "Desk")); }, false },
    };

    for (int model : { qcTouch, qcTolvenDSP, qcSiteManager })
    {
        SCOPED_TRACE(model);
        auto console = newConsole(model);
        ASSERT_NE(console, nullptr);
        const int children = console->ZgetNumChildren();
        for (const auto& operation : operations)
            EXPECT_EQ(operation.call(*console), operation.neutral) << operation.name;
        EXPECT_EQ(console->ZgetNumChildren(), children);
        EXPECT_FALSE(folder.ZgetChildFile("out.xml").exists());
    }

    // The processor itself answers from its schematic: the recall, store and copy of an empty preset
    // succeed there, the module exists, the design goes out and comes back in.
    EXPECT_TRUE(processor->ZstoreCurrentValuesAsPreset(2));
    EXPECT_TRUE(processor->ZhasPreset(2));
    EXPECT_TRUE(processor->ZcopyPreset(2, 3));
    EXPECT_TRUE(processor->ZisThirdPartyConfigNameFree("Gain"));
    EXPECT_NE(processor->ZgetModuleName(schematicOf(*processor)->ZgetDSPModules().getFirst()->ZgetCompID()), "");
    juce::String text;
    EXPECT_TRUE(processor->ZimportSchematic(design, text)) << text;
}

TEST_F(ConsoleFixture, aProcessorTakesOnlyDesignsOfDSPType0WhateverItsModelNames)
{
    ConsoleAccess tolvenTyped(
        R"(<DEFINITION ID="200231" NAME="QC-T1" DESC="Console of DSP type 1" MANUFACTURER="Zanvor" IMAGE="" DRAG_CUR="c.cur" BOOT_ID="0" COMPILE_TYPE="QUARVINE_DSP" DSP_D_TYPE="1" CHILD="QC1_Schematic_xml"></DEFINITION>)");
    ASSERT_EQ(tolvenTyped.id, 200231);

    ZTempFolder folder;
    auto source = newConsole(qcDSP);
    ASSERT_NE(source, nullptr);
    const auto own = folder.ZgetChildFile("type0.xml");
    ASSERT_TRUE(source->ZexportSchematic(own));
    const auto foreign = folder.ZgetChildFile("type1.xml");
    const auto text = own.loadFileAsString();
    ASSERT_TRUE(text.contains(" DSP_TYPE=\"0\" NUM_DSP_CORE=\"1\""));
    ASSERT_TRUE(foreign.replaceWithText(
        text.replaceFirstOccurrenceOf(" DSP_TYPE=\"0\" NUM_DSP_CORE=\"1\"", " DSP_TYPE=\"1\" NUM_DSP_CORE=\"1\"")));

    struct Case
    {
        int model;
        const char* design;
        bool accepted;
    };
    const Case cases[] = {
        { qcDSP, "type0.xml", true },
        { qcDSP, "type1.xml", false },
        { tolvenTyped.id, "type1.xml", false }, // even where the model names type 1
        { tolvenTyped.id, "type0.xml", true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.model) + " " + c.design);
        auto console = c.model == qcDSP ? newConsole(c.model) : consoleOf(c.model);
        if (c.model != qcDSP)
        {
            ASSERT_NE(console->ZcreateDefaultChild(), nullptr);
        }
        auto* before = schematicOf(*console);
        ASSERT_NE(before, nullptr);
        juce::String error;
        EXPECT_EQ(console->ZimportSchematic(folder.ZgetChildFile(c.design), error), c.accepted);
        EXPECT_EQ(error, c.accepted ? juce::String() : ZgetMessageText(261));
        ASSERT_EQ(console->ZgetNumChildren(), 1);
        EXPECT_EQ(schematicOf(*console) == before, ! c.accepted);
        // The model's definition reaches an imported design: one core, the model's DSP type.
        EXPECT_EQ(schematicOf(*console)->ZgetNumberOfCores(), 1);
    }
}

TEST_F(ConsoleFixture, theProcessorsDefinitionReachesItsSchematicsWithTheResourcesOnTheLast)
{
    auto console = newConsole(qcDSP);
    ASSERT_NE(console, nullptr);
    const auto* model = console->ZgetQuarvineDefinition();
    ASSERT_NE(model, nullptr);

    // A second schematic, as a damaged or older file may hold: the resources go to the last one.
    auto second = make<ZSchematicContainer>(ZSchematicContainer::definitionId, console.get());
    ASSERT_TRUE(second->ZloadContainerXMLFromResource("QC1_Schematic_xml"));
    auto* last = console->ZadoptChild(std::move(second));
    console->ZapplyDefinitionToSchematics();

    for (auto* schematic : console->ZgetChildrenOfType<ZSchematicContainer>())
    {
        EXPECT_EQ(schematic->ZgetDSPType(), 0);
        EXPECT_EQ(schematic->ZgetNumberOfCores(), 1);
        ZDSPDeviceTest::expectModelChannels(*schematic, *model);
    }

    EXPECT_EQ(last->ZgetCoreMIPS(), 400u);
    const ZSchematicContainer::MemoryFigures expected { 24576, 0, 12288, 0, 0, 0, 1048576 };
    EXPECT_EQ(last->ZgetMemorySizes(), expected);
    EXPECT_EQ(last->ZgetFirstFurtherCapacity(), 64u);
    EXPECT_EQ(last->ZgetSecondFurtherCapacity(), 32u);
    EXPECT_TRUE(last->ZgetAllowedSamplingRates().isEmpty());
}

//==============================================================================
TEST_F(ConsoleFixture, theElementOfEveryRoleRoundTripsByteExact)
{
    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    ASSERT_NE(project, nullptr);
    for (int model : { qcDSP, qcSiteManager, qcTouch, qcMini, qcPC, qcTolvenControl, qcTolvenDSP })
    {
        SCOPED_TRACE(model);
        auto console = newConsole(model, project.get());
        ASSERT_NE(console, nullptr);
        console->ZsetName("Desk " + juce::String(model));
        ASSERT_TRUE(console->ZsetMappedControlIP("10.77.0.2"));
        auto* raw = project->ZadoptChild(std::move(console));

        const auto text = written(*raw);
        EXPECT_EQ(text.rfind("\n<QUARCONSOLE_DEVICE DEF_ID=\"" + std::to_string(model) + "\"", 0), 0u)
            << text.substr(0, 80);
        EXPECT_EQ(text.substr(text.size() - 22), "\n</QUARCONSOLE_DEVICE>");
        EXPECT_NE(text.find(" MAPPED_CONTROL_IP=\"10.77.0.2\""), std::string::npos);
        EXPECT_EQ(text.find("MAPPED_DEVICE_ID"), std::string::npos);
        EXPECT_EQ(xmllintComplaint(text), "");

        auto element = parse(text);
        ASSERT_NE(element, nullptr);
        auto loaded = make<ZQuarConsoleDevice>(model, project.get());
        ASSERT_NE(loaded, nullptr);
        ASSERT_TRUE(loaded->ZloadXML(*element));
        EXPECT_EQ(loaded->ZgetNumChildren(), raw->ZgetNumChildren());
        EXPECT_EQ(loaded->ZgetControlIPRecord().address, 0x0A4D0002u);
        EXPECT_EQ(written(*loaded), text);
    }
}

TEST_F(ConsoleFixture, aSavedIdIsMappedAgainOnlyWhenPositiveAndFound)
{
    constexpr juce::int64 foundId = 0x2071;
    auto* identity = new ZTolvenDeviceID();
    identity->ZsetDeviceID64(foundId);
    identity->ZsetDeviceName("Console-A");
    auto proxy = std::make_unique<ZTolvenDSPDeviceProxy>(identity);
    ZPhysicalDeviceManager::ZgetInstance()->ZaddPhysicalDevice(std::make_unique<ZTestDantePhysicalDevice>(proxy.get()));

    struct Case
    {
        const char* id;
        bool mapped, modified;
        juce::int64 keptId;
    };
    const Case cases[] = {
        { "0", false, false, 0 },
        { "-5", false, false, -5 },
        { "-9223372036854775807", false, false, -9223372036854775807LL },
        { "4660", false, false, 4660 }, // not on the network: saved, unmapped
        { "8305", true, true, foundId },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto console = newConsole(qcPC, nullptr, false);
        ASSERT_NE(console, nullptr);
        console->ZsetModifiedFlag(false);
        auto element = parse(std::string("<QUARCONSOLE_DEVICE DEF_ID=\"200004\" COMP_ID=\"3\" MAPPED_DEVICE_ID=\"")
                             + c.id + "\"></QUARCONSOLE_DEVICE>");
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(console->ZloadXML(*element));
        EXPECT_EQ(console->ZisMapped(), c.mapped);
        EXPECT_EQ(console->ZisModified(), c.modified);
        EXPECT_EQ(console->ZgetMappedDeviceID64(), c.keptId);
    }

    // The mapping operations mark the console modified; a clone starts unmapped.
    auto console = newConsole(qcPC);
    console->ZsetModifiedFlag(false);
    ASSERT_TRUE(console->ZmapToPhysicalDevice(foundId));
    EXPECT_TRUE(console->ZisModified());
    console->ZsetModifiedFlag(false);
    ASSERT_TRUE(console->ZunmapPhysicalDevice());
    EXPECT_TRUE(console->ZisModified());
    ASSERT_TRUE(console->ZmapToPhysicalDevice(foundId));
    auto clone = newConsole(qcPC, nullptr, false);
    console->ZobjectClone(*clone, true);
    EXPECT_FALSE(clone->ZisMapped());

    ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(foundId);
}

TEST_F(ConsoleFixture, pointCountsComeFromTheDefinitionAndOtherKindsFromTheMappedDevice)
{
    ConsoleAccess network(
        R"(<DEFINITION ID="200232" NAME="QC-NET" DESC="Console with network points" MANUFACTURER="Zanvor" IMAGE="" DRAG_CUR="c.cur" BOOT_ID="0" COMPILE_TYPE="QUARVINE_PC" NUM_IN="6" NUM_OUT="2" NUM_NET_IN="16" NUM_NET_OUT="8" NUM_LOG_IN="3" NUM_LOG_OUT="1"></DEFINITION>)");
    ASSERT_EQ(network.id, 200232);
    auto console = consoleOf(network.id);
    struct Case
    {
        int kind, column, count;
    };
    const Case cases[] = { { 4, 0, 6 },
                           { 4, 1, 2 },
                           { 2, 0, 16 },
                           { 2, 1, 8 },
                           { 5, 0, 3 },
                           { 5, 1, 1 },
                           // Another kind or column asks the mapped device: nothing is mapped.
                           { 3, 0, 0 },
                           { 4, 2, 0 },
                           { 0, 0, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(console->ZgetIOPointCount(c.kind, c.column), c.count) << c.kind << "/" << c.column;
    // Without a definition every question goes to the mapped device.
    EXPECT_EQ(consoleOf(0)->ZgetIOPointCount(4, 0), 0);
}

namespace
{
/** A module-based component that is no device. */
class TestModuleComponent : public ZModuleConnectivityComponent
{
};
} // namespace

TEST_F(ConsoleFixture, theConsoleKeepsTheDeviceBasesRowsRecordAndChecks)
{
    auto console = newConsole(qcPC);
    ASSERT_NE(console, nullptr);
    console->ZsetName("Front Desk");

    // The model's maker and description cannot be edited.
    ZObjectPropertySet properties;
    ASSERT_TRUE(console->ZfillPropertyList(properties, true, false));
    ASSERT_NE(properties.ZgetSlot(20), nullptr);
    ASSERT_NE(properties.ZgetSlot(42), nullptr);
    EXPECT_EQ(properties.ZgetSlot(20)->ZgetValue().toString(), "Zanvor");
    EXPECT_EQ(properties.ZgetSlot(42)->ZgetValue().toString(), "QuarConsole PC panel");
    EXPECT_TRUE(properties.ZgetSlot(20)->ZisReadOnly());

    // The record names maker and model and no options.
    ZBOMEntry entry;
    juce::OwnedArray<ZBOMEntry> list;
    bool added = false;
    int item = 0, subItem = 0;
    console->ZfillBOMList(&entry, false, added, list, true, item, subItem);
    EXPECT_EQ(entry.manufacturer, "Zanvor");
    EXPECT_EQ(entry.model, "QuarConsole PC panel");
    EXPECT_EQ(entry.deviceOptions, "");

    ConsoleLog log;
    console->ZfillBOMList(nullptr, false, added, list, true, item, subItem);
    EXPECT_EQ(log.count("ZQuarvineBaseDevice::ZfillBOMList: null bomData"), 1);
    TestModuleComponent other;
    console->ZobjectClone(other, true);
    EXPECT_EQ(log.count("ZQuarvineBaseDevice::ZobjectClone: Invalid object type!"), 1);
    consoleOf(0)->ZgetNetworkViewGUIObjectID();
    EXPECT_EQ(log.count("ZQuarvineBaseDevice::ZgetNetworkViewGUIObjectID"), 0); // the console's tile is fixed

    // A control IP in use names the console.
    ASSERT_TRUE(console->ZsetMappedControlIP("10.77.0.2"));
    juce::String message;
    EXPECT_FALSE(console->ZcheckControlIPInUse("10.77.0.3", message));
    EXPECT_TRUE(console->ZcheckControlIPInUse("10.77.0.2", message));
    EXPECT_EQ(message, ZgetMessageText(233) + "10.77.0.2" + ZgetMessageText(234) + "Front Desk" + ZgetMessageText(235));

    // Without a definition: the neutral answers of the base.
    auto bare = consoleOf(0);
    EXPECT_EQ(bare->ZgetModelName(), "");
    EXPECT_TRUE(bare->ZhasFixedArchitecture());
    EXPECT_FALSE(bare->ZcanExportDesign());
    EXPECT_EQ(bare->ZgetMaxAudioIO(), 0);
    EXPECT_EQ(bare->ZgetProcessorName(), "");
    auto processor = newConsole(qcDSP, nullptr, false);
    EXPECT_EQ(processor->ZgetProcessorName(), "QUARVINE_DSP_21K");
    EXPECT_TRUE(processor->ZcanExportDesign());
    EXPECT_EQ(processor->ZgetMaxAudioIO(), 64);
    EXPECT_EQ(processor->ZgetMaxCPUChannels(), 4);
    EXPECT_EQ(processor->ZgetHWModuleID(), 513);
}

//==============================================================================
namespace
{
/** Stands in for the editors the factory does not make yet; records what it edits. */
class TestConsoleEditor : public ZBaseObject
{
public:
    TestConsoleEditor(ZBaseObject* shownObject, int editorId) : shown(shownObject), id(editorId) {}
    ZBaseObject* shown;
    int id;
};

/** A console whose default children can be refused one definition id at a time. */
class TestRefusingConsole : public ZQuarConsoleDevice
{
public:
    int refusedId = 0;

protected:
    std::unique_ptr<ZBaseObject> zcreateChildObject(int definitionId) override
    {
        return definitionId == refusedId ? nullptr : ZQuarConsoleDevice::zcreateChildObject(definitionId);
    }
};
} // namespace

TEST_F(ConsoleFixture, theFirstChildDecidesTheEditorsAndPagesOpenInDisplayOrder)
{
    std::vector<std::unique_ptr<ZObjectFactory::ZScopedTestClass>> editors;
    // The schematic editor (220001) is the program's own; the others are stood in for.
    for (int id : { 220004, 220005, 220011, 220013 })
        editors.push_back(std::make_unique<ZObjectFactory::ZScopedTestClass>(
            ZObjectFactory::Zget(), ("TestConsoleEditor" + std::to_string(id)).c_str(), std::vector<int> { id },
            [id](const ZFactoryArgument& argument) -> ZFactoryObject*
            { return new TestConsoleEditor(argument.object, id); }));
    const bool doubles = std::all_of(editors.begin(), editors.end(), [](auto& e) { return e->ZisInstalled(); });

    struct Case
    {
        int model;
        int pageId; // extra pages of the first child's kind (0: none)
        int editorId;
        int panelType;
    };
    const Case cases[] = {
        { qcDSP, 0, 220001, 0 },
        { qcMini, 0, 220005, 0 },
        { qcPC, 130007, 220004, 1 },
        { qcTouch, 130013, 220011, 1 },
        { qcTolvenControl, 130020, 220011, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.model);
        auto console = newConsole(c.model);
        ASSERT_NE(console, nullptr);
        juce::Array<ZBaseObject*> expected { console->ZgetChildAt(0) };
        if (c.pageId != 0)
        {
            // Two more pages; the last added is put first, and a web page never counts.
            for (int i = 0; i < 2; ++i)
                expected.add(console->ZadoptChild(make<ZBaseObject>(c.pageId, console.get())));
            console->ZadoptChild(make<ZBaseObject>(130015, console.get()));
            console->ZsetChildDisplayOrder(expected[2], 0);
            expected.move(2, 0);
        }

        juce::OwnedArray<ZBaseObject> made;
        int panelType = -1;
        EXPECT_TRUE(console->ZcreateObjectEditor(nullptr, panelType, made));
        EXPECT_EQ(panelType, c.panelType);
        ASSERT_EQ(made.size(), expected.size());
        if (c.editorId == ZSchematicContainer::editorDefinitionId)
            for (int i = 0; i < made.size(); ++i)
            {
                auto* editor = dynamic_cast<ZSchematicEditor*>(made[i]);
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->ZgetDisplayedContainer(), dynamic_cast<ZBaseContainer*>(expected[i])) << i;
            }
        else if (doubles)
            for (int i = 0; i < made.size(); ++i)
            {
                auto* editor = dynamic_cast<TestConsoleEditor*>(made[i]);
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->shown, expected[i]) << i;
                EXPECT_EQ(editor->id, c.editorId);
            }
    }

    // A site manager's first child opens nothing; its pages and a web page have editors of their own.
    auto siteManager = newConsole(qcSiteManager);
    auto* webPage = siteManager->ZadoptChild(make<ZBaseObject>(130015, siteManager.get()));
    ConsoleLog log;
    juce::OwnedArray<ZBaseObject> made;
    int panelType = -1;
    EXPECT_FALSE(siteManager->ZcreateObjectEditor(nullptr, panelType, made));
    EXPECT_EQ(panelType, 0);
    EXPECT_EQ(log.count("ZQuarvineBaseDevice::ZcreateObjectEditor: Not able to obtain child for device"), 1);
    auto webEditor = siteManager->ZcreateObjectEditorForChild(nullptr, webPage);
    ASSERT_NE(webEditor, nullptr);
    if (doubles)
    {
        EXPECT_EQ(dynamic_cast<TestConsoleEditor*>(webEditor.get())->id, 220013);
    }
    EXPECT_EQ(siteManager->ZcreateObjectEditorForChild(nullptr, siteManager->ZgetChildAt(2)), nullptr);
    EXPECT_EQ(log.count("ZQuarvineBaseDevice::ZcreateObjectEditorForChild: Not able to obtain child for device"), 1);
    auto stranger = make<ZBaseObject>(130007);
    EXPECT_EQ(siteManager->ZcreateObjectEditorForChild(nullptr, stranger.get()), nullptr);
    EXPECT_EQ(log.count("ZQuarvineBaseDevice->ZcreateObjectEditorForChild: Child not found!"), 1);
}

TEST_F(ConsoleFixture, aSiteManagerKeepsAllThreeContainersOrNone)
{
    for (int refused : { 130014, 130016, 130017 })
    {
        SCOPED_TRACE(refused);
        TestRefusingConsole console;
        console.ZsetDefinitionID(qcSiteManager);
        console.ZobjectInitialize();
        console.refusedId = refused;
        ConsoleLog log;
        EXPECT_EQ(console.ZcreateDefaultChild(), nullptr);
        EXPECT_EQ(console.ZgetNumChildren(), 0);
        EXPECT_EQ(log.count("ZQuarConsoleDevice::ZcreateDefaultChild: Error creating child web panel"), 1);
    }

    // The web server made its own default page before it was added.
    auto console = newConsole(qcSiteManager);
    ASSERT_EQ(console->ZgetNumChildren(), 3);
    EXPECT_GT(dynamic_cast<ZBaseContainer*>(console->ZgetChildAt(0))->ZgetNumChildren(), 0);
}

//==============================================================================
namespace
{
/** A Dante device found on the network for one test; removed again at the end. */
struct FoundDanteDevice
{
    static constexpr juce::int64 id = 0x2072;

    FoundDanteDevice()
    {
        auto* identity = new ZTolvenDeviceID();
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName("Desk-Box");
        proxy = std::make_unique<ZTolvenDSPDeviceProxy>(identity);
        auto made = std::make_unique<ZTestDantePhysicalDevice>(proxy.get());
        device = made.get();
        ZPhysicalDeviceManager::ZgetInstance()->ZaddPhysicalDevice(std::move(made));
    }
    ~FoundDanteDevice() { ZPhysicalDeviceManager::ZgetInstance()->ZremovePhysicalDevice(id); }

    std::unique_ptr<ZTolvenDSPDeviceProxy> proxy;
    ZTestDantePhysicalDevice* device = nullptr;
};

juce::Array<ZIO*> networkAudioPoints(const juce::Array<ZIO*>& points)
{
    juce::Array<ZIO*> result;
    for (auto* point : points)
        if (point->ZgetPointType() == ZSystemIO::networkAudioPointType)
            result.add(point);
    return result;
}

/** The device's first network audio output and input carry the labels; the second ones are left
    with neither label nor name. */
void labelDantePoints(ZConnectivityComponent& device)
{
    const auto outputs = networkAudioPoints(device.ZgetOutputPoints());
    const auto inputs = networkAudioPoints(device.ZgetInputPoints());
    ASSERT_EQ(outputs.size(), 2);
    ASSERT_EQ(inputs.size(), 2);
    outputs[0]->ZsetPointLabel("Main");
    inputs[0]->ZsetPointLabel("Mic");
    for (auto* unnamed : { outputs[1], inputs[1] })
    {
        unnamed->ZsetBaseLabel({});
        unnamed->ZsetPointLabel({});
    }
}
} // namespace

TEST_F(ConsoleFixture, theDantePushKeepsTheDevicesNamesForEmptyLabelsAndIgnoresTheSkipFlag)
{
    // A console without a role of its own: its push is the Dante step alone.
    ConsoleAccess dante(
        R"(<DEFINITION ID="200233" NAME="QC-DANTE" DESC="Console with Dante points" MANUFACTURER="Zanvor" IMAGE="" DRAG_CUR="c.cur" BOOT_ID="0" COMPILE_TYPE="TOLVEN_DSP"><IO G_0_T_4_OUT="1" G_0_T_2_IN="2" G_0_T_2_OUT="2"></IO></DEFINITION>)");
    ASSERT_EQ(dante.id, 200233);
    FoundDanteDevice found;
    const auto reset = [&]
    {
        found.device->calls.clear();
        found.device->transmitCount = 3;
        found.device->receiveCount = 2;
        found.device->transmitNames = { "Main", "Old", "Spare" };
        found.device->receiveNames = { "R0", "R1" };
    };

    auto console = consoleOf(dante.id);
    labelDantePoints(*console);
    ASSERT_TRUE(console->ZmapToPhysicalDevice(FoundDanteDevice::id));

    auto cardBased = make<ZTolvenBaseDevice>(cardBasedDanteModel);
    ASSERT_NE(cardBased, nullptr);
    ASSERT_TRUE(cardBased->ZreConstructIOPointsFromDefinition());
    labelDantePoints(*cardBased);
    ASSERT_TRUE(cardBased->ZmapToPhysicalDevice(FoundDanteDevice::id));

    struct Case
    {
        ZBaseDevice* device;
        bool skip;
        juce::StringArray calls;
    };
    const Case cases[] = {
        // The console leaves channel 1 and receive channel 1 as the device names them, and the skip
        // flag does not stop it; the remaining channel is cleared all the same.
        { console.get(), true, { "tx 2 ''", "rx 0 'Mic'", "clear 0", "clear 1" } },
        { console.get(), false, { "tx 2 ''", "rx 0 'Mic'", "clear 0", "clear 1" } },
        // The card-based base clears the names the design leaves empty, and skips when asked.
        { cardBased.get(), false, { "tx 1 ''", "tx 2 ''", "rx 0 'Mic'", "clear 0", "rx 1 ''", "clear 1" } },
        { cardBased.get(), true, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.device == console.get() ? "console" : "card-based") + (c.skip ? " skip" : ""));
        reset();
        juce::Array<ZPhysicalDevice*> pushed;
        juce::String errorText;
        EXPECT_TRUE(c.device->ZprepareProjectPush(pushed, false, c.skip, errorText));
        EXPECT_EQ(found.device->calls, c.calls);
        EXPECT_TRUE(pushed.isEmpty());
        EXPECT_EQ(errorText, "");
    }

    // Mute and unmute number the network audio outputs only: the audio output uses no channel.
    reset();
    EXPECT_TRUE(console->ZmuteAllDanteTransmit(0, 0));
    EXPECT_TRUE(console->ZunmuteAllDanteTransmit(0, 0));
    EXPECT_EQ(found.device->calls, juce::StringArray({ "mute 0 on", "mute 1 on", "mute 0 off", "mute 1 off" }));

    // Names come back from the device into the points whose Dante index it has.
    const auto outputs = networkAudioPoints(console->ZgetOutputPoints());
    dynamic_cast<ZSystemIO*>(outputs[1])->ZsetDanteIndex(1);
    found.device->transmitLabels = { "", "Label 1", "" };
    int receiveCount = 0, transmitCount = 0;
    console->ZupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
    EXPECT_EQ(receiveCount, 2);
    EXPECT_EQ(transmitCount, 3);
    EXPECT_EQ(outputs[1]->ZgetLabel(), "Label 1");

    // The Dante label rule of the card-based base holds on a console too.
    juce::String message;
    EXPECT_FALSE(console->ZpropagateLinkTag(false, outputs[1], outputs[1], "Main", message));
    EXPECT_EQ(message, ZgetMessageText(225) + "Main");

    // Not mapped to anything Dante-capable: the console says so and leaves the counts alone.
    ConsoleLog log;
    auto plain = consoleOf(dante.id);
    receiveCount = transmitCount = -1;
    plain->ZupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
    EXPECT_EQ(receiveCount, -1);
    EXPECT_EQ(log.count("ZQuarvineBaseDevice::ZupdateDanteIONamesFromPhysicalDevice: NON Dante device called. Ignored"),
              1);
}

TEST_F(ConsoleFixture, theDrawingShowsOutlineCaptionAndPictureInBlackWithoutAMappingLine)
{
    // A model that needs a configuration map: the card-based base would add its mapping line.
    ConsoleAccess mapped(
        R"(<DEFINITION ID="200234" NAME="QC-MAP" DESC="Mapped console" MANUFACTURER="Zanvor" IMAGE="device_qc1_png" DRAG_CUR="c.cur" BOOT_ID="0" COMPILE_TYPE="QUARVINE_PC" CONF_MAP="TRUE"></DEFINITION>)");
    ASSERT_EQ(mapped.id, 200234);
    ScopedDXFImages images;
    auto console = consoleOf(mapped.id);
    ASSERT_TRUE(console->ZneedsConfigMap());
    console->ZsetName("Front Desk");
    console->ZsetPosition(40, 600);
    juce::MemoryOutputStream out;
    int handle = 1000;
    ASSERT_TRUE(console->ZwriteDXFEntity(out, { 0, 1000 }, { 2000, 2000 }, handle, 0x123456));
    const auto lines = readDXFBack(out);

    const auto texts = onlyEntities(lines, "MTEXT");
    ASSERT_EQ(texts.size(), 1) << lines.joinIntoString("\n");
    EXPECT_TRUE(texts[0].contains("Front Desk"));
    EXPECT_FALSE(lines.joinIntoString("\n").contains("Mac :"));
    // The colour the export passes in is not used: the console draws in black.
    EXPECT_FALSE(lines.joinIntoString("\n").contains(juce::String(0x123456))) << lines.joinIntoString("\n");

    // The picture hangs 19 below the top edge, centred in a box 3 right of the left edge and 4
    // narrower (246): the 160-pixel picture keeps its size.
    expectOnePicture(lines, 86, 381, 160.0);
}

TEST_F(ConsoleFixture, theProjectSeesASiteManagerAsSiteMasterAndAProcessorAsDSPDevice)
{
    struct Case
    {
        int model;
        bool siteMaster, dspDevice;
    };
    const Case cases[] = { { qcSiteManager, true, false }, { qcDSP, false, true }, { qcTouch, false, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.model);
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        ASSERT_NE(project, nullptr);
        project->ZsetName("Site");
        auto* console = project->ZadoptChild(newConsole(c.model, project.get()));
        ASSERT_NE(console, nullptr);
        ASSERT_TRUE(console->ZsetMappedControlIP("10.77.0.2"));
        EXPECT_EQ(project->ZhasSiteMasterDevice(), c.siteMaster);

        // "project.conf" names the DSP devices by their mapped ids.
        ZTempFolder folder;
        ASSERT_TRUE(project->ZgenerateProjectWebConfigFile(folder.ZgetChildFile("")));
        const auto conf = folder.ZgetChildFile("project.conf").loadFileAsString();
        EXPECT_EQ(conf.contains("0x000000000000"), c.dspDevice) << conf;

        // A preset recall of the project reaches the processor's schematic.
        if (c.dspDevice)
        {
            auto* output = ZDSPDeviceTest::ioModule(*schematicOf(*console), 4);
            ASSERT_NE(output, nullptr);
            const auto address = output->ZgetCurrentValues()->ZgetAddresses()[0];
            juce::var stored;
            ASSERT_TRUE(output->ZgetCurrentValue(address, stored));
            ASSERT_TRUE(console->ZstoreCurrentValuesAsPreset(3));
            ASSERT_TRUE(output->ZsetCurrentValue(address, (int) stored + 1));
            EXPECT_TRUE(project->ZapplyToDSPDevices(false, 3, "Stage"));
            juce::var recalled;
            ASSERT_TRUE(output->ZgetCurrentValue(address, recalled));
            EXPECT_EQ(recalled, stored);
            EXPECT_EQ(project->ZgetDSPDevice(console->ZgetCompID()), static_cast<ZDSPBaseDevice*>(console));
        }
        else
        {
            EXPECT_EQ(project->ZgetDSPDevice(console->ZgetCompID()), nullptr);
        }
    }
}
