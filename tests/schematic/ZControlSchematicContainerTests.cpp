#include "app/ZXMLFile.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZStaticNameTables.h"
#include "dspdata/ZAttributeValueList.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZProjectContainer.h"
#include "schematic/ZCompilableComponent.h"
#include "schematic/ZCompilableIO.h"
#include "schematic/ZControlBlockHooks.h"
#include "schematic/ZControlSchematicContainer.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ZModelTest;
using ZSchematicTest::logged;

namespace
{
constexpr int testControlBlockId = 9370001;

// Logic inputs and outputs, 1 to 64 of each.
const char* const controlBlockDefinition = R"(<DEFINITION ID="9370001" NAME="TSTCTL_0" DESC="Test control block">
  <IO G_1_T_17_IN="1" G_2_T_17_OUT="1" IN_1_TO_64="TRUE" OUT_1_TO_64="TRUE"></IO>
</DEFINITION>)";

// The same block with one value a user sets.
constexpr int valuedControlBlockId = 9370002;
const char* const valuedControlBlockDefinition = R"(<DEFINITION ID="9370002" NAME="TSTCTL_1" DESC="Test control block with a value">
  <IO G_1_T_17_IN="1" G_2_T_17_OUT="1"></IO>
  <DSP_PARAMETER ID="0" NAME="Level" VT="0" D_MIN="-60" D_MAX="12" D_STEP="1" UNIT="dB" MODTYPE="0"></DSP_PARAMETER>
</DEFINITION>)";

/** A control-logic block as the block classes complete it, doing the compile steps the way they
    are specified for blocks, with answers a test scripts: what it writes into a netlist, which
    generic protocol its binding uses and the device it is bound to. Its element carries the run
    order and the buffer tables the compile fills, so a compiled document shows them. */
class TestControlBlock : public ZSchematicTest::TestCompilableBlock, public ZControlBlockHooks
{
public:
    void ZobjectInitialize() override
    {
        TestCompilableBlock::ZobjectInitialize();
        zsetTagSet(&ZNameTables::controlBlockIOTags);
    }
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override
    {
        return ZwriteText("\n<COMPONENT", stream) && ZCompilableComponent::ZwriteXML(stream, mode, contextA, contextB)
            && ZwriteText("\n</COMPONENT>", stream);
    }
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override
    {
        if (! TestCompilableBlock::ZwriteXMLAttribute(stream, contextA, contextB)
            || ! ZwriteText(" RUN=\"" + juce::String(runOrder) + "\"", stream))
            return false;
        for (const auto& [prefix, buffers] : { std::pair { "IN", &inBuffers }, std::pair { "OUT", &outBuffers } })
            for (int j = 0; j < buffers->size(); ++j)
                if (! ZwriteText(juce::String(" ") + prefix + "_" + juce::String(j) + "=\""
                                     + juce::String(buffers->getUnchecked(j)) + "\"",
                                 stream))
                    return false;
        return true;
    }
    juce::String ZgetElementTag() const override { return "COMPONENT"; }
    bool ZisSignalOutputModule() const override { return output; }
    juce::uint16 ZgetEmptyInputIOBuffer(int pointKind, juce::uint16& highestAudio, juce::uint16& highestLogic) override
    {
        return raised(TestCompilableBlock::ZgetEmptyInputIOBuffer(pointKind, highestAudio, highestLogic), highestLogic);
    }
    juce::uint16 ZgetEmptyOutputIOBuffer(int pointKind, juce::uint16& highestAudio, juce::uint16& highestLogic) override
    {
        return raised(TestCompilableBlock::ZgetEmptyOutputIOBuffer(pointKind, highestAudio, highestLogic),
                      highestLogic);
    }

    ZCompilableComponent& ZgetCompilableBlock() override { return *this; }
    bool ZcompileInitialization(juce::uint16& blockCount, juce::uint16& pointTotal) override
    {
        ++blockCount;
        pointTotal = (juce::uint16)(pointTotal + ZgetNumInputPoints() + ZgetNumOutputPoints() + 1);
        return ZresetCompileState();
    }
    void ZscheduleAtLevel(int level, juce::Array<ZControlBlockHooks*>& schedule, int& scheduledCount,
                          juce::uint16& highestAudio, juce::uint16& highestLogic) override
    {
        if (ZgetHopCount() != level)
            return;
        ++scheduledCount;
        ZsetReadyForAssignment(true);
        schedule.add(this);
        ZassignIOBuffer(level, highestAudio, highestLogic);
    }
    void ZmapParameterToDevice(const DeviceIDTable& deviceIds, int, const DeviceValueTable& keyLists) override
    {
        if (deviceCompId == 0)
            return;
        const auto id = deviceIds.find((juce::uint16) deviceCompId);
        mappedDeviceId = id != deviceIds.end() ? id->second : 0;
        const auto keys = keyLists.find((juce::uint16) deviceCompId);
        mappedKeys = keys != keyLists.end() ? keys->second : nullptr;
    }
    bool ZassignRunOrder(juce::uint16& counter) override
    {
        runOrder = counter++;
        inBuffers.clearQuick();
        outBuffers.clearQuick();
        for (int j = 0; j < ZgetNumInputPoints(); ++j)
            inBuffers.add(bufferOf(ZgetInputPoint(j)));
        for (int j = 0; j < ZgetNumOutputPoints(); ++j)
            outBuffers.add(bufferOf(ZgetOutputPoint(j)));
        return true;
    }
    void ZupdateGenericProtocol(const ProtocolTable& protocolsByDevice) override
    {
        if (const auto found = protocolsByDevice.find((juce::uint16) deviceCompId);
            protocol >= 0 && found != protocolsByDevice.end())
            protocol = found->second;
    }
    void ZcollectGenericProtocolID(juce::Array<int>& protocols) override
    {
        if (protocol >= 0)
            protocols.addIfNotAlreadyThere(protocol);
    }
    bool ZwriteNetlistParam(juce::uint32& parameterCount, juce::uint32& meterCount, ZDSPZanvorNetlist*) override
    {
        ++netlistCalls;
        parameterCount += (juce::uint32) parameters;
        meterCount += (juce::uint32) meters;
        return writes;
    }
    ZDSPParameterID* ZgetParameterBinding() const override { return nullptr; }

    bool output = false;
    /** The generic protocol of the block's binding; -1 for a block without a generic binding. */
    int protocol = -1;
    int deviceCompId = 0;
    int parameters = 0;
    int meters = 0;
    bool writes = true;
    int netlistCalls = 0;

    int runOrder = -1;
    juce::Array<int> inBuffers, outBuffers;
    juce::uint64 mappedDeviceId = 0;
    const ZAttributeValueList* mappedKeys = nullptr;

private:
    static juce::uint16 raised(juce::uint16 buffer, juce::uint16& highestLogic)
    {
        highestLogic = std::max(highestLogic, buffer);
        return buffer;
    }
    static int bufferOf(ZIO* point)
    {
        auto* compilable = dynamic_cast<ZCompilableIO*>(point);
        return compilable != nullptr ? compilable->ZgetIOBuffer() : -1;
    }
};

/** The test block class and its definition, and a control schematic to put blocks into. */
struct SchematicFixture : ZForwardingDefinitionAccess
{
    SchematicFixture()
        : blockClass(ZObjectFactory::Zget(), "TestControlBlock", { testControlBlockId, valuedControlBlockId },
                     [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestControlBlock(); })
    {
        ZensureTestClasses();
        definition = ZSchematicTest::makeModuleDefinition(controlBlockDefinition);
        valuedDefinition = ZSchematicTest::makeModuleDefinition(valuedControlBlockDefinition);
        ZinstallAccess(this);
        schematic = make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
    }
    ~SchematicFixture() override
    {
        schematic.reset();
        ZinstallAccess(nullptr);
    }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        if (id == valuedControlBlockId)
            return valuedDefinition.get();
        return id == testControlBlockId ? definition.get() : ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    TestControlBlock& add(std::function<void(TestControlBlock&)> setUp = {})
    {
        auto* into = target != nullptr ? target : schematic.get();
        auto block = make<TestControlBlock>(testControlBlockId, into);
        if (setUp)
            setUp(*block);
        return *into->ZadoptChild(std::move(block));
    }

    /** A block with logic inputs (one unless told) and one logic output, named. */
    TestControlBlock& block(const juce::String& name, bool source = false, bool output = false, int inputs = 1)
    {
        return add(
            [&](TestControlBlock& b)
            {
                b.ZsetName(name);
                b.ZsetInputChannelCount(inputs);
                b.ZsetOutputChannelCount(1);
                b.ZreConstructIOPointsFromDefinition();
                b.source = source;
                b.output = output;
            });
    }

    ZObjectFactory::ZScopedTestClass blockClass;
    std::unique_ptr<ZDSPModuleDefinition> definition;
    std::unique_ptr<ZDSPModuleDefinition> valuedDefinition;
    std::unique_ptr<ZControlSchematicContainer> schematic;
    /** Where add() and block() put blocks; the fixture's own schematic when null. */
    ZControlSchematicContainer* target = nullptr;
};

/** Both current allocators are gone. */
bool allocatorsCleared()
{
    return ZUniqueAudioIOBufferID::ZgetCurrent() == nullptr && ZUniqueLogicIOBufferID::ZgetCurrent() == nullptr;
}

juce::String xmllint(const juce::File& file)
{
    juce::String output;
    return ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output) == 0 ? juce::String() : output;
}

std::string attributesOf(const juce::String& element)
{
    return element.fromFirstOccurrenceOf("<CTL_SCHEMATIC", false, false)
        .upToFirstOccurrenceOf(">", false, false)
        .toStdString();
}
} // namespace

//==============================================================================
TEST(ZControlSchematicContainerTest, isTheProjectsControlDocument)
{
    SchematicFixture fixture;
    auto& schematic = *fixture.schematic;

    EXPECT_EQ(schematic.ZgetDeviceCompID(), 0xFFFE);
    EXPECT_TRUE(schematic.ZmatchesContainerKind(0x100));
    EXPECT_TRUE(schematic.ZmatchesContainerKind(0x101));
    EXPECT_FALSE(schematic.ZmatchesContainerKind(0x1));
    EXPECT_FALSE(schematic.ZmatchesContainerKind(0x200));

    // Blocks ask their owner for the device they belong to; a block placed far out widens the
    // document to its extent plus the margins.
    auto& block = fixture.add(
        [](TestControlBlock& made)
        {
            made.ZsetBounds(1000, 900, 120, 60);
            made.ZsetDSPType(0);
        });
    EXPECT_EQ(block.ZgetDSPType(), 1);
    EXPECT_EQ(block.ZgetDeviceCompID(), 0xFFFE);
    EXPECT_EQ(schematic.ZgetContainerWidth(), 1000 + 120 + 300);
    EXPECT_EQ(schematic.ZgetContainerHeight(), 900 + 60 + 200);

    // The program's control schematic editor is made for it, and the kind is told.
    int panelType = 0;
    juce::OwnedArray<ZBaseObject> editors;
    EXPECT_TRUE(schematic.ZcreateObjectEditor(nullptr, panelType, editors));
    EXPECT_EQ(panelType, 4);
    EXPECT_EQ(editors.size(), 1);
}

TEST(ZControlSchematicContainerTest, elementKeepsBufferCountAndDriverListAsRead)
{
    struct Case
    {
        const char* attributes; // as read
        std::vector<int> drivers; // the list after loading
        const char* written; // the compile results as written back
    };
    const Case cases[] = {
        { "", {}, " MAX_IO_BUF=\"0\"" },
        { " MAX_IO_BUF=\"17\" INSTALLED_DRIVERS=\"3 3 5\"",
          { 3, 3, 5 },
          " MAX_IO_BUF=\"17\" INSTALLED_DRIVERS=\"3 3 5\"" },
        { " MAX_IO_BUF=\"2\" INSTALLED_DRIVERS=\" 7\t\n12\r  -4 \"",
          { 7, 12, -4 },
          " MAX_IO_BUF=\"2\" INSTALLED_DRIVERS=\"7 12 -4\"" },
        { " INSTALLED_DRIVERS=\"\"", {}, " MAX_IO_BUF=\"0\"" },
    };

    SchematicFixture fixture;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        auto& schematic = *fixture.schematic;
        const auto element = juce::parseXML(juce::String("<CTL_SCHEMATIC DEF_ID=\"130022\"") + c.attributes + "/>");
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(schematic.ZloadXML(*element));

        EXPECT_EQ(std::vector<int>(schematic.ZgetInstalledDrivers().begin(), schematic.ZgetInstalledDrivers().end()),
                  c.drivers);
        const auto attributes = attributesOf(juce::String(written(schematic)));
        EXPECT_NE(attributes.find(c.written), std::string::npos) << attributes;
        EXPECT_EQ(attributes.find("INSTALLED_DRIVERS") != std::string::npos, ! c.drivers.empty());
    }
}

TEST(ZControlSchematicContainerTest, driverListOperationsKeepEachNumberOnce)
{
    SchematicFixture fixture;
    auto& schematic = *fixture.schematic;
    fixture.add(
        [](TestControlBlock& b)
        {
            b.protocol = 5;
            b.deviceCompId = 11;
        });
    fixture.add();
    fixture.add(
        [](TestControlBlock& b)
        {
            b.protocol = 3;
            b.deviceCompId = 12;
        });
    fixture.add(
        [](TestControlBlock& b)
        {
            b.protocol = 5;
            b.deviceCompId = 13;
        });

    auto numbers = [](const juce::Array<int>& list) { return std::vector<int>(list.begin(), list.end()); };

    schematic.ZaddInstalledDriver(9);
    schematic.ZaddInstalledDriver(9);
    schematic.ZaddInstalledDriver(3);
    EXPECT_EQ(numbers(schematic.ZgetInstalledDrivers()), (std::vector<int> { 9, 3 }));

    juce::Array<int> collected { 3, 8 };
    schematic.ZcollectProtocolIDs(collected);
    EXPECT_EQ(numbers(collected), (std::vector<int> { 3, 8, 9 }));

    collected = { 8 };
    schematic.ZcollectIOModuleProtocolIDs(collected);
    EXPECT_EQ(numbers(collected), (std::vector<int> { 8, 5, 3 }));

    schematic.ZrebuildInstalledDrivers();
    EXPECT_EQ(numbers(schematic.ZgetInstalledDrivers()), (std::vector<int> { 5, 3 }));

    // Device 12's protocol becomes 6, device 13's stays: the rebuilt list follows the blocks.
    const ZControlBlockHooks::ProtocolTable protocols { { 12, 6 }, { 99, 1 } };
    schematic.ZbindGenericProtocolNumbers(protocols);
    schematic.ZrebuildInstalledDrivers();
    EXPECT_EQ(numbers(schematic.ZgetInstalledDrivers()), (std::vector<int> { 5, 6 }));

    schematic.ZclearInstalledDrivers();
    EXPECT_TRUE(schematic.ZgetInstalledDrivers().isEmpty());
}

TEST(ZControlSchematicContainerTest, savedFileAndTextOutHoldTheSameBytes)
{
    SchematicFixture fixture;
    auto& schematic = *fixture.schematic;
    schematic.ZsetName("Logic & \"more\"");
    fixture.add(
        [](TestControlBlock& b)
        {
            b.ZsetName("Gate <1>");
            b.ZsetBounds(20, 30, 80, 40);
        });
    schematic.ZaddInstalledDriver(4);
    schematic.ZmarkModified(true);

    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("Compiled.xml");
    juce::String text;
    ASSERT_TRUE(schematic.ZsaveControlSchematicXML(target, text));
    EXPECT_EQ(ZreadFileBytes(target), text.toStdString());
    EXPECT_TRUE(text.contains("XML_TYPE=\"1\""));
    EXPECT_TRUE(text.contains("<CTL_SCHEMATIC DEF_ID=\"130022\""));
    EXPECT_TRUE(text.contains(" INSTALLED_DRIVERS=\"4\""));
    EXPECT_EQ(xmllint(target), "");
    EXPECT_FALSE(schematic.ZisModified());

    // Only the target is left in the folder: no temporary file stays behind.
    EXPECT_EQ(folder.ZgetFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);

    // The short form writes with values, like the long one asked so.
    juce::String withValues;
    ASSERT_TRUE(schematic.ZsaveControlSchematicXML(folder.ZgetChildFile("a.xml"), withValues, true));
    EXPECT_EQ(withValues, text);
}

TEST(ZControlSchematicContainerTest, failedSaveLeavesTheTargetAndGivesNoText)
{
    SchematicFixture fixture;
    auto& schematic = *fixture.schematic;
    fixture.add();

    ZTempFolder folder;
    const auto target = folder.ZgetChildFile("Compiled.xml");
    ASSERT_TRUE(target.replaceWithText("old"));
    ASSERT_TRUE(target.setReadOnly(true));

    ZLogCapture log;
    juce::String text = "stale";
    EXPECT_FALSE(schematic.ZsaveControlSchematicXML(target, text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(ZreadFileBytes(target), "old");
    EXPECT_TRUE(logged(log, "ZControlSchematicContainer::ZsaveControlSchematicXML: Error creating temp file"));

    text = "stale";
    EXPECT_FALSE(schematic.ZsaveControlSchematicXML(folder.ZgetFolder(), text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(folder.ZgetFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
    target.setReadOnly(false);
}

TEST(ZControlSchematicContainerTest, netlistFailureIsReportedByTheLimitThatStoppedIt)
{
    struct Case
    {
        const char* name;
        int parameters, meters; // what the failing block leaves in the counts
        const char* errorText;
        const char* logLine;
    };
    const Case cases[] = {
        { "both over: the parameters are told", 16385, 2049,
          "Parameter count exceed system limit. Count is: 16385\n has reached the maximum: 16384\n",
          "ZControlSchematicContainer::ZgenerateNetlistParam: Parameter count exceed system limit. Count is:16385" },
        { "meters over", 40, 2049, "Meter count exceed system limit. Count is: 2049\n has reached the maximum: 2048\n",
          "ZControlSchematicContainer::ZgenerateNetlistParam: Meter count exceed system limit. Count is:2049" },
        // A full string area stops a block long before either limit: no count is to blame.
        { "below both limits", 150, 120, "Internal Error. Code=SCH0006\n",
          "ZControlSchematicContainer::ZgenerateNetlistParam: Unknown compile error!" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SchematicFixture fixture;
        auto& first = fixture.add(
            [](TestControlBlock& b)
            {
                b.parameters = 10;
                b.meters = 20;
            });
        auto& failing = fixture.add(
            [&](TestControlBlock& b)
            {
                b.parameters = c.parameters - 10;
                b.meters = c.meters - 20;
                b.writes = false;
            });
        auto& after = fixture.add();

        ZLogCapture log;
        ZDSPTolvenNetlist netlist;
        juce::uint32 parameters = 0, meters = 0;
        int level = 0;
        juce::String text = "before\n";
        EXPECT_FALSE(fixture.schematic->ZgenerateNetlistParam(parameters, meters, 0, 0, netlist, level, text));
        EXPECT_EQ(level, 2);
        EXPECT_EQ(text, juce::String("before\n") + c.errorText);
        EXPECT_TRUE(logged(log, c.logLine));
        EXPECT_EQ(first.netlistCalls, 1);
        EXPECT_EQ(failing.netlistCalls, 1);
        EXPECT_EQ(after.netlistCalls, 0);
    }

    SchematicFixture fixture;
    fixture.add(
        [](TestControlBlock& b)
        {
            b.parameters = 3;
            b.meters = 1;
        });
    fixture.add([](TestControlBlock& b) { b.parameters = 4; });
    ZDSPTolvenNetlist netlist;
    juce::uint32 parameters = 0, meters = 0;
    int level = 0;
    juce::String text;
    EXPECT_TRUE(fixture.schematic->ZgenerateNetlistParam(parameters, meters, 0, 0, netlist, level, text));
    EXPECT_EQ(parameters, 7u);
    EXPECT_EQ(meters, 1u);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(text, "");
}

//==============================================================================
namespace
{
/** The pre-compile step alone, as the container runs it inside its check and its compile. */
struct PreCompile
{
    bool ok = false;
    juce::uint16 blocks = 0, points = 0, highestAudio = 0, highestLogic = 0;
    int level = 0;
    juce::String text;
    juce::StringArray sequence;
};

class ExposedSchematic : public ZControlSchematicContainer
{
public:
    using ZControlSchematicContainer::zpreCompileSchematic;
};

PreCompile preCompile(ZControlSchematicContainer& schematic)
{
    ZUniqueTolvenAudioIOBufferID audio(0);
    ZUniqueTolvenLogicIOBufferID logic(0);
    ZScopedIOBufferAllocators scope(audio, logic);
    PreCompile result;
    juce::Array<ZControlBlockHooks*> sequence;
    result.ok = static_cast<ExposedSchematic&>(schematic).zpreCompileSchematic(
        sequence, result.blocks, result.points, result.highestAudio, result.highestLogic, result.level, result.text);
    for (auto* block : sequence)
        result.sequence.add(block->ZgetCompilableBlock().ZgetName());
    return result;
}
} // namespace

TEST(ZControlSchematicContainerTest, preCompileOrdersBlocksByHopCountWithOutputsLast)
{
    struct Case
    {
        const char* name;
        std::function<void(SchematicFixture&)> build;
        bool ok;
        int blocks, points;
        const char* sequence;
    };
    const Case cases[] = {
        { "empty", [](SchematicFixture&) {}, true, 0, 0, "" },
        // S feeds A feeds O; O is an output and runs last although its hop count would be 3; U is
        // fed by nothing and starts a pass of its own.
        { "chain with an output and a lone block",
          [](SchematicFixture& f)
          {
              auto& s = f.block("S", true);
              auto& a = f.block("A");
              auto& o = f.block("O", false, true);
              f.block("U");
              connect(s, 0, a, 0);
              connect(a, 0, o, 0);
          },
          true, 4, 12, "S U A O" },
        { "a source that is also an output keeps its own level",
          [](SchematicFixture& f)
          {
              auto& so = f.block("SO", true, true);
              auto& b = f.block("B");
              connect(so, 0, b, 0);
          },
          true, 2, 6, "SO B" },
        // Two blocks feeding each other: neither is a source, both have a connected input.
        { "loop without a source",
          [](SchematicFixture& f)
          {
              auto& a = f.block("A");
              auto& b = f.block("B");
              f.block("C");
              connect(a, 0, b, 0);
              connect(b, 0, a, 0);
          },
          false, 3, 9, "C" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SchematicFixture fixture;
        c.build(fixture);
        ZLogCapture log;
        const auto result = preCompile(*fixture.schematic);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.blocks, c.blocks);
        EXPECT_EQ(result.points, c.points);
        EXPECT_EQ(result.sequence.joinIntoString(" "), c.sequence);
        EXPECT_EQ(result.level, c.ok ? 0 : 2);
        EXPECT_EQ(result.text, c.ok ? "" : "Internal Error. Code=CTL0002\n");
        EXPECT_EQ(logged(log, "ZControlSchematicContainer::zpreCompileSchematic: Invalid Sequence!"), ! c.ok);
    }
}

TEST(ZControlSchematicContainerTest, checkRunsWithItsOwnAllocatorsAndLeavesNoneBehind)
{
    SchematicFixture fixture;
    auto& a = fixture.block("A");
    auto& b = fixture.block("B");
    connect(a, 0, b, 0);

    int level = 0;
    juce::String text;
    EXPECT_TRUE(fixture.schematic->ZcheckControlSchematic(level, text));
    EXPECT_TRUE(allocatorsCleared());

    connect(b, 0, a, 0);
    ZLogCapture log;
    EXPECT_FALSE(fixture.schematic->ZcheckControlSchematic(level, text));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(text, "Internal Error. Code=CTL0002\n");
    EXPECT_TRUE(allocatorsCleared());

    // The check stores nothing: the document's compile results stay as they were.
    EXPECT_EQ(fixture.schematic->ZgetMaxIOBuffer(), 0);
}

TEST(ZControlSchematicContainerTest, compiledDocumentCarriesRunOrderBuffersAndDrivers)
{
    ZTestAppDataFolder appFolder;
    SchematicFixture fixture;
    auto& s = fixture.block("S", true);
    auto& a = fixture.block("A");
    auto& o = fixture.block("O", false, true);
    auto& u = fixture.block("U");
    connect(s, 0, a, 0);
    connect(a, 0, o, 0);
    a.protocol = 5;
    a.deviceCompId = 21;
    u.protocol = 3;
    u.deviceCompId = 22;
    o.deviceCompId = 23;
    fixture.schematic->ZaddInstalledDriver(9); // stale, from an earlier compile

    ZAttributeValueList keys;
    const ZControlSchematicInterface::DeviceIDTable deviceIds { { 21, 0x1122334455ULL }, { 22, 7 } };
    const ZControlSchematicInterface::DeviceValueTable keyLists { { 21, &keys } };

    const auto target = ZProjectContainer::ZgetControlSchematicCompileFile();
    int level = 0;
    juce::String errorText, text;
    ASSERT_TRUE(
        fixture.schematic->ZcompileProjectControlSchematic(target, deviceIds, keyLists, text, level, errorText));
    EXPECT_TRUE(allocatorsCleared());
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(ZreadFileBytes(target), text.toStdString());
    EXPECT_EQ(xmllint(target), "");

    // Worked out by hand. The logic allocator from 0 gives an unconnected input 0, an unconnected
    // output 1 and shared buffers from 2. Level 1: S (its output 2), U (input 0, output 1);
    // level 2: A reads 2 and writes 3, after which 2 returns; O (level 4, as an output) reads 3.
    struct Expected
    {
        TestControlBlock* block;
        int run;
        std::vector<int> in, out;
    };
    for (const auto& e : { Expected { &s, 0, { 0 }, { 2 } }, Expected { &u, 1, { 0 }, { 1 } },
                           Expected { &a, 2, { 2 }, { 3 } }, Expected { &o, 3, { 3 }, { 1 } } })
    {
        SCOPED_TRACE(e.block->ZgetName());
        EXPECT_EQ(e.block->runOrder, e.run);
        EXPECT_EQ(std::vector<int>(e.block->inBuffers.begin(), e.block->inBuffers.end()), e.in);
        EXPECT_EQ(std::vector<int>(e.block->outBuffers.begin(), e.block->outBuffers.end()), e.out);
        EXPECT_TRUE(text.contains(" DSP_TYPE=\"1\" RUN=\"" + juce::String(e.run) + "\" IN_0=\"" + juce::String(e.in[0])
                                  + "\" OUT_0=\"" + juce::String(e.out[0]) + "\""))
            << text;
    }
    EXPECT_EQ(fixture.schematic->ZgetMaxIOBuffer(), 3);
    EXPECT_TRUE(text.contains(" MAX_IO_BUF=\"3\" INSTALLED_DRIVERS=\"5 3\""));

    // The caller's tables reach the bindings: a device missing from the id table gives 0.
    EXPECT_EQ(a.mappedDeviceId, 0x1122334455ULL);
    EXPECT_EQ(a.mappedKeys, &keys);
    EXPECT_EQ(u.mappedDeviceId, 7u);
    EXPECT_EQ(u.mappedKeys, nullptr);
    EXPECT_EQ(o.mappedDeviceId, 0u);

    // A failed compile writes nothing and gives no text.
    auto& x = fixture.block("X");
    auto& y = fixture.block("Y");
    connect(x, 0, y, 0);
    connect(y, 0, x, 0);
    const auto before = ZreadFileBytes(target);
    text = "stale";
    ZLogCapture log;
    EXPECT_FALSE(
        fixture.schematic->ZcompileProjectControlSchematic(target, deviceIds, keyLists, text, level, errorText));
    EXPECT_EQ(text, "");
    EXPECT_EQ(level, 2);
    EXPECT_EQ(ZreadFileBytes(target), before);
    EXPECT_TRUE(allocatorsCleared());
    EXPECT_EQ(fixture.schematic->ZgetMaxIOBuffer(), 3);
}

namespace
{
struct TestDevice : ZModelTest::TestBlock, ZModelTest::TestDeviceFace
{
};
} // namespace

TEST(ZControlSchematicContainerTest, projectRefusesToSaveALoopAndCompilesWithItsDevices)
{
    ZTestAppDataFolder appFolder;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("site.pjxml");

    for (const bool loop : { true, false })
    {
        SCOPED_TRACE(loop ? "loop" : "no loop");
        SchematicFixture fixture;
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        auto* logic = dynamic_cast<ZControlSchematicContainer*>(project->ZgetControlSchematic());
        ASSERT_NE(logic, nullptr);
        fixture.target = logic;

        auto* device = new TestDevice();
        device->ZobjectInitialize();
        device->ZsetName("Bridge");
        device->mappedId = 0x00AABBCCDDEE;
        ZAttributeValueList driverKeys;
        device->driverAttributes = &driverKeys;
        project->ZaddChild(device);

        auto& a = fixture.block("A", true);
        auto& b = fixture.block("B", false, false, 2);
        auto& c = fixture.block("C");
        ASSERT_NE(connect(a, 0, b, 0), nullptr);
        ASSERT_NE(connect(b, 0, c, 0), nullptr);
        if (loop)
        {
            ASSERT_NE(connect(c, 0, b, 1), nullptr);
        }
        b.deviceCompId = device->ZgetCompID();

        ASSERT_TRUE(file.replaceWithText("old"));
        ZScriptedAlerts alerts;
        ZLogCapture log;
        EXPECT_EQ(project->ZsaveProjectXML(file), ! loop);
        EXPECT_TRUE(allocatorsCleared());
        if (loop)
        {
            ASSERT_EQ(alerts.shown.size(), 1u);
            EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
            EXPECT_EQ(alerts.shown[0].text, "Internal Error. Code=CTL0002\n");
            EXPECT_EQ(ZreadFileBytes(file), "old");
            continue;
        }

        // The controller's document binds the block to the device through the project's tables.
        EXPECT_TRUE(alerts.shown.empty());
        EXPECT_NE(ZreadFileBytes(file).find("<CTL_SCHEMATIC"), std::string::npos);
        int level = 0;
        juce::String text, errorText;
        ASSERT_TRUE(project->ZcompileControlSchematic(text, level, errorText));
        EXPECT_EQ(ZreadFileBytes(ZProjectContainer::ZgetControlSchematicCompileFile()), text.toStdString());
        EXPECT_EQ(b.mappedDeviceId, 0x00AABBCCDDEEu);
        EXPECT_EQ(b.mappedKeys, &driverKeys);
        EXPECT_EQ(a.runOrder, 0);
        EXPECT_EQ(b.runOrder, 1);
        EXPECT_EQ(c.runOrder, 2);
    }
}

TEST(ZControlSchematicContainerTest, aProjectFileKeepsTheValuesOfItsControlBlocks)
{
    ZTestAppDataFolder appFolder;
    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("site.pjxml");
    SchematicFixture fixture;
    constexpr juce::int32 level = (juce::int32) 0x00FF0000; // module level, channel 0xFF, parameter 0

    {
        auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        auto* logic = dynamic_cast<ZControlSchematicContainer*>(project->ZgetControlSchematic());
        ASSERT_NE(logic, nullptr);
        auto block = make<TestControlBlock>(valuedControlBlockId, logic);
        block->ZsetName("Trim");
        block->zreGenerateCurrentValueList(true, false, 0);
        auto& placed = *logic->ZadoptChild(std::move(block));
        ASSERT_TRUE(placed.ZsetCurrentValue(level, -7));

        ZScriptedAlerts alerts;
        ASSERT_TRUE(project->ZsaveProjectXML(file));
    }

    auto project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    juce::String error;
    ASSERT_TRUE(project->ZloadProjectXML(file, error)) << error;
    auto* logic = dynamic_cast<ZControlSchematicContainer*>(project->ZgetControlSchematic());
    ASSERT_NE(logic, nullptr);
    ASSERT_EQ(logic->ZgetNumChildren(), 1);
    int iterator = 0;
    auto* loaded = dynamic_cast<TestControlBlock*>(logic->ZgetNextChild(iterator));
    ASSERT_NE(loaded, nullptr);
    juce::var value;
    ASSERT_TRUE(loaded->ZgetCurrentValue(level, value));
    EXPECT_EQ((int) value, -7);
}

TEST(ZControlSchematicContainerTest, aThousandBlockChainChecksAndCompilesQuickly)
{
    ZTestAppDataFolder appFolder;
    SchematicFixture fixture;
    constexpr int count = 1000;
    TestControlBlock* previous = nullptr;
    for (int i = 0; i < count; ++i)
    {
        auto& block = fixture.block("B" + juce::String(i), i == 0, i == count - 1);
        if (previous != nullptr)
            connect(*previous, 0, block, 0);
        previous = &block;
    }

    const auto started = ZthreadCPUMilliseconds();
    int level = 0;
    juce::String errorText, text;
    ASSERT_TRUE(fixture.schematic->ZcheckControlSchematic(level, errorText));
    const auto checked = ZthreadCPUMilliseconds();
    ASSERT_TRUE(fixture.schematic->ZcompileProjectControlSchematic(ZProjectContainer::ZgetControlSchematicCompileFile(),
                                                                   {}, {}, text, level, errorText));
    const auto compiled = ZthreadCPUMilliseconds();

    EXPECT_EQ(previous->runOrder, count - 1);
    RecordProperty("checkMilliseconds", juce::String(checked - started, 1).toStdString());
    RecordProperty("compileMilliseconds", juce::String(compiled - checked, 1).toStdString());
    // A generous bound: this build runs with sanitizers.
    EXPECT_LT(compiled - started, 10000.0);
}
