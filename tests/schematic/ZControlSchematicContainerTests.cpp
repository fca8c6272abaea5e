#include "app/ZXMLFile.h"
#include "definitions/ZObjectFactory.h"
#include "dspdata/ZDSPTolvenNetlist.h"
#include "schematic/ZCompilableComponent.h"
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

/** A control-logic block as the block classes complete it, with answers a test scripts: what it
    writes into a netlist, which generic protocol its binding uses, and the device it is bound to. */
class TestControlBlock : public ZCompilableComponent, public ZControlBlockHooks
{
public:
    int ZgetParamProcessorKind(int) const override { return 1; }
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override
    {
        return ZwriteText("\n<COMPONENT", stream) && ZCompilableComponent::ZwriteXML(stream, mode, contextA, contextB)
            && ZwriteText("\n</COMPONENT>", stream);
    }
    juce::String ZgetElementTag() const override { return "COMPONENT"; }

    ZCompilableComponent& ZgetCompilableBlock() override { return *this; }
    bool ZcompileInitialization(juce::uint16& blockCount, juce::uint16& pointTotal) override
    {
        ++blockCount;
        pointTotal = (juce::uint16)(pointTotal + 1);
        return true;
    }
    void ZscheduleAtLevel(int, juce::Array<ZControlBlockHooks*>&, int&, juce::uint16&, juce::uint16&) override {}
    void ZmapParameterToDevice(const DeviceIDTable&, int, const DeviceValueTable&) override {}
    bool ZassignRunOrder(juce::uint16& counter) override
    {
        ++counter;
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

    /** The generic protocol of the block's binding; -1 for a block without a generic binding. */
    int protocol = -1;
    int deviceCompId = 0;
    int parameters = 0;
    int meters = 0;
    bool writes = true;
    int netlistCalls = 0;
};

/** The test block class in the factory, and a control schematic to put blocks into. */
struct SchematicFixture
{
    SchematicFixture()
        : blockClass(ZObjectFactory::Zget(), "TestControlBlock", { testControlBlockId },
                     [](const ZFactoryArgument&) -> ZFactoryObject* { return new TestControlBlock(); })
    {
        ZensureTestClasses();
        schematic = make<ZControlSchematicContainer>(ZControlSchematicContainer::definitionId);
    }

    TestControlBlock& add(std::function<void(TestControlBlock&)> setUp = {})
    {
        auto block = make<TestControlBlock>(testControlBlockId, schematic.get());
        if (setUp)
            setUp(*block);
        auto* added = block.get();
        schematic->ZaddChild(block.release());
        return *added;
    }

    ZObjectFactory::ZScopedTestClass blockClass;
    std::unique_ptr<ZControlSchematicContainer> schematic;
};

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

    // No editor class in this build: nothing is made, but the kind is told.
    ZLogCapture log;
    int panelType = 0;
    juce::OwnedArray<ZBaseObject> editors;
    EXPECT_FALSE(schematic.ZcreateObjectEditor(nullptr, panelType, editors));
    EXPECT_EQ(panelType, 4);
    EXPECT_TRUE(editors.isEmpty());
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
