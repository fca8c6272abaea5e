#include "model/ZDSPComponentEditingAttributes.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZObjectPropertySlot.h"
#include "schematic/ZCompilableLink.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPPhysicalIO.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"
#include "ZTestSupport.h"

#include <gtest/gtest.h>

using namespace ZModelTest;
using ZSchematicTest::logged;
using ZSchematicTest::ScopedCatalogue;
using ZSchematicTest::TestLabelOwner;

namespace
{
std::unique_ptr<ZDSPIOModuleComponent> ioModule(int type, int channels = 1, ZBaseObject* parent = nullptr)
{
    auto module = make<ZDSPIOModuleComponent>(type, parent);
    EXPECT_NE(module, nullptr) << type;
    if (module != nullptr)
    {
        module->ZsetInputChannelCount(channels);
        EXPECT_TRUE(module->ZreConstructIOPointsFromDefinition()) << type;
    }
    return module;
}
} // namespace

TEST(ZDSPIOModuleComponentTest, eachModuleTypeMirrorsItsSystemPointKindAndStaysInPlace)
{
    ScopedCatalogue catalogue;
    const struct
    {
        int type;
        int systemKind;
    } cases[] = {
        { 3, 4 },  { 4, 4 },   { 116, 4 }, { 117, 4 }, { 63, 2 },  { 64, 2 },  { 73, 5 },
        { 74, 5 }, { 118, 5 }, { 119, 5 }, { 121, 5 }, { 122, 8 }, { 123, 8 },
    };
    for (const auto& c : cases)
    {
        auto module = ioModule(c.type);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->ZgetSystemPointKind(), c.systemKind) << c.type;
        EXPECT_FALSE(module->ZisRemovable());
        EXPECT_FALSE(module->ZisCopyable());
        EXPECT_EQ(module->ZgetPhysicalInputCount(), 0);
        EXPECT_EQ(module->ZgetPhysicalOutputCount(), 0);
    }

    // The counts go with a clone; a target of another kind is logged.
    auto module = ioModule(116);
    module->ZsetPhysicalInputCount(6);
    module->ZsetPhysicalOutputCount(2);
    auto copy = make<ZDSPIOModuleComponent>(116);
    module->ZobjectClone(*copy, true);
    int inputs = 0, outputs = 0;
    copy->ZgetPhysicalCounts(inputs, outputs);
    EXPECT_EQ(inputs, 6);
    EXPECT_EQ(outputs, 2);

    ZLogCapture log;
    auto other = make<ZDSPCompilableComponent>(5);
    module->ZobjectClone(*other, true);
    EXPECT_TRUE(logged(log, "ZDSPIOModuleComponent::ZobjectClone: Invalid object type!"));
}

TEST(ZDSPIOModuleComponentTest, newPhysicalCountsReachTheModulesViews)
{
    ScopedCatalogue catalogue;
    struct Counting : juce::ChangeListener
    {
        void changeListenerCallback(juce::ChangeBroadcaster*) override { ++calls; }
        int calls = 0;
    } view;
    auto module = ioModule(3);
    module->ZsetPhysicalInputCount(4); // nobody listens: nothing is posted
    module->addChangeListener(&view);
    module->ZsetPhysicalOutputCount(8);
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return view.calls > 0; }));
    module->removeChangeListener(&view);
    EXPECT_EQ(module->ZgetPhysicalInputCount(), 4);
    EXPECT_EQ(module->ZgetPhysicalOutputCount(), 8);
}

TEST(ZDSPIOModuleComponentTest, aFixedIODeviceOffersNoPointCountChoice)
{
    ScopedCatalogue catalogue;
    for (const int dspType : { 0, 1 })
    {
        auto module = ioModule(4);
        module->ZsetDSPType(dspType);
        ZObjectPropertySet rows;
        module->ZfillPropertyList(rows, true, true);
        EXPECT_EQ(rows.ZhasValue(ZPropertyIds::inputPointCount), dspType != 0) << dspType;
        EXPECT_EQ(rows.ZhasValue(ZPropertyIds::outputPointCount), dspType != 0) << dspType;
    }
}

TEST(ZDSPIOModuleComponentTest, networkModulesRefuseEmptyAndRepeatedDanteLabels)
{
    ScopedCatalogue catalogue;
    auto network = ioModule(64);
    auto audio = ioModule(4);
    network->ZgetInputPoint(1)->ZsetPointLabel("Stage L");
    audio->ZgetInputPoint(1)->ZsetPointLabel("Stage L");

    const struct
    {
        ZDSPIOModuleComponent* module;
        int input;
        const char* label;
        bool accepted;
        const char* message;
    } cases[] = {
        { network.get(), 2, "Stage L", false, "Detected duplicate label name for Dante output channels :Stage L" },
        { network.get(), 2, "", false, "Dante Output label cannot be empty. Please retry." },
        { network.get(), 2, "  ", false, "Dante Output label cannot be empty. Please retry." },
        { network.get(), 1, "Stage L", true, "" }, // its own label again
        { network.get(), 2, "Stage R", true, "" },
        { audio.get(), 2, "Stage L", true, "" }, // only Dante channels have the rule
        { audio.get(), 2, "", true, "" },
    };
    for (const auto& c : cases)
    {
        auto* point = c.module->ZgetInputPoint(c.input);
        juce::String message;
        EXPECT_EQ(c.module->ZpropagateLinkTag(false, point, point, c.label, message), c.accepted) << c.label;
        EXPECT_EQ(message, c.message) << c.label;
    }

    // Outputs of a network module are not Dante output channels.
    auto input = ioModule(63);
    juce::String message;
    EXPECT_TRUE(input->ZpropagateLinkTag(false, input->ZgetOutputPoint(0), nullptr, "", message));
}

TEST(ZDSPIOModuleComponentTest, aLabelledPointTellsTheOwnerAboutTheDevicePointItMirrors)
{
    ScopedCatalogue catalogue;
    TestLabelOwner owner;
    auto output = ioModule(4, 1, &owner);
    auto input = ioModule(63, 1, &owner);
    auto carded = ioModule(116, 2, &owner); // has card points: the card tells the owner instead
    auto stranger = ioModule(4);

    EXPECT_TRUE(output->ZcheckLinkTag(false, output->ZgetInputPoint(3), nullptr, "Lectern"));
    EXPECT_TRUE(input->ZcheckLinkTag(true, input->ZgetOutputPoint(5), nullptr, "Dante 6"));
    EXPECT_TRUE(carded->ZcheckLinkTag(false, carded->ZgetOutputPoint(1), nullptr, "Card"));
    EXPECT_TRUE(output->ZcheckLinkTag(false, stranger->ZgetInputPoint(0), nullptr, "Stranger"));
    EXPECT_EQ(owner.told, (std::vector<std::string> { "4/1/3:Lectern", "2/0/5:Dante 6" }));
}

// The module at (40, 60), 120 wide, in a drawing whose origin is (0, 500).
TEST(ZDSPIOModuleComponentTest, activeChannelsAreBoxedAndDrawnGreen)
{
    ScopedCatalogue catalogue;
    struct Case
    {
        int inputs;
        int outputs;
        std::vector<std::string> expected;
        int greenLabels;
    };
    const Case cases[] = {
        { 0, 0, {}, 0 },
        { 1, 3, { "MTEXT 60979 Active Physical IO @100,415 h6", "HATCH 7303023 59,405 144,402 141,376 56,379" }, 3 },
        { 2, 0, { "MTEXT 60979 Active Physical IO @100,415 h6", "HATCH 7303023 59,405 144,402 141,386 56,389" }, 0 },
    };
    for (const auto& c : cases)
    {
        auto module = ioModule(3);
        module->ZsetBounds(40, 60, 120, 100);
        module->ZsetPhysicalInputCount(c.inputs);
        module->ZsetPhysicalOutputCount(c.outputs);
        juce::MemoryOutputStream out;
        int handle = 100;
        ASSERT_TRUE(module->ZwriteDXF(out, { 0, 500 }, { 0, 0 }, handle));

        std::vector<std::string> active;
        int green = 0;
        for (const auto& line : readDXFBack(out))
        {
            if (line.contains("Active Physical IO") || line.startsWith("HATCH 7303023"))
                active.push_back(line.toStdString());
            else if (line.startsWith("MTEXT 60979"))
                ++green;
        }
        EXPECT_EQ(active, c.expected) << c.outputs;
        EXPECT_EQ(green, c.greenLabels) << c.outputs;
    }
}

TEST(ZDSPComponentEditingAttributesTest, graphSettingsAreWrittenOnlyWhenChanged)
{
    auto attributes = make<ZDSPComponentEditingAttributes>(ZDSPComponentEditingAttributes::definitionId);
    ASSERT_NE(attributes, nullptr);
    const auto plain = writtenAttributes(*attributes);
    EXPECT_EQ(plain.find("GRAPH"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("GARPH"), std::string::npos) << plain;

    const struct
    {
        double maximum;
        double minimum;
        int magnitude;
        int phase;
        bool changed;
        const char* written;
    } cases[] = {
        { 40.0, -40.0, 0, 0, false, "" },
        { 40.0, -60.0, 0, 0, true, " GARPH_MIN=\"-60\"" },
        { 40.0, -60.0, 0, 0, false, " GARPH_MIN=\"-60\"" },
        { 20.0, -60.0, 1, 1, true, " GRAPH_MAX=\"20\" GARPH_MIN=\"-60\" GRAPH_SHOW_MAG=\"1\" GRAPH_SHOW_PHASE=\"1\"" },
        { 20.0, -60.0, 1, 0, true, " GRAPH_MAX=\"20\" GARPH_MIN=\"-60\" GRAPH_SHOW_MAG=\"1\"" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(attributes->ZsetGraphSettings(c.maximum, c.minimum, c.magnitude, c.phase), c.changed) << c.written;
        double maximum = 0, minimum = 0;
        int magnitude = -1, phase = -1;
        attributes->ZgetGraphSettings(maximum, minimum, magnitude, phase);
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(magnitude, c.magnitude);
        EXPECT_EQ(phase, c.phase);
        EXPECT_EQ(writtenAttributes(*attributes), plain + c.written);
    }
}

//==============================================================================
TEST(ZDSPPhysicalIOTest, pointsWritePhysicalElementsHoldingLocalLinks)
{
    const struct
    {
        int pointId;
        int kind;
        int direction;
        const char* element;
        int linkId;
        const char* linkElement;
    } cases[] = {
        { 280014, 14, ZIO::output, "PA_OUT", 290000, "LA_LNK" },
        { 280015, 15, ZIO::inOut, "PL_INOUT", 290001, "LL_LNK" },
        { 280016, 16, ZIO::input, "PC_IN", 290006, "LC_LNK" },
    };
    for (const auto& c : cases)
    {
        auto point = make<ZDSPPhysicalIO>(c.pointId);
        ASSERT_NE(point, nullptr) << c.pointId;
        EXPECT_EQ(point->ZgetPointType(), c.kind);
        point->ZsetDirection(c.direction);
        EXPECT_EQ(point->ZgetElementName(), c.element);
        EXPECT_EQ(point->ZgetLinkTypeID(), c.linkId);
        EXPECT_EQ(point->ZgetLinkElementName(), c.linkElement);
        const auto text = written(*point);
        EXPECT_EQ(text.rfind(std::string("\n<") + c.element + " DEF_ID=\"" + std::to_string(c.pointId) + "\"", 0), 0u)
            << text;
    }
}

TEST(ZDSPPhysicalIOTest, linksAreReadOnOutputsAndInOutsOnly)
{
    const std::string links = "<LA_LNK DEF_ID=\"290000\" SRCID=\"1\" DSTID=\"2\" DSTIDX=\"3\"/>"
                              "<LA_LNK DEF_ID=\"9999999\" SRCID=\"1\" DSTID=\"4\"/><LA_LNK SRCID=\"1\" DSTID=\"5\"/>"
                              "<PA_LNK DEF_ID=\"290000\" SRCID=\"1\" DSTID=\"6\"/>";
    const struct
    {
        const char* element;
        int links;
    } cases[] = { { "PA_OUT", 1 }, { "PA_INOUT", 1 }, { "PA_IN", 0 } };
    for (const auto& c : cases)
    {
        auto point = make<ZDSPPhysicalIO>(280014);
        const std::string tag = c.element;
        const int direction = tag == "PA_OUT" ? ZIO::output : tag == "PA_INOUT" ? ZIO::inOut : ZIO::input;
        ASSERT_TRUE(point->ZloadXMLWithDirection(*parse("<" + tag + ">" + links + "</" + tag + ">"), direction));
        const auto& held = direction == ZIO::inOut ? point->ZgetInOutSourceLinks() : point->ZgetOutputLinks();
        ASSERT_EQ(held.size(), c.links) << tag;
        if (c.links == 1)
        {
            auto* link = dynamic_cast<ZCompilableLink*>(held[0]);
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->ZgetElementName(), "LA_LNK");
            EXPECT_EQ(link->ZgetDestinationID(), 2);
        }
    }

    // A crafted DEF_ID that makes no link fails the point, leaking nothing.
    ZLogCapture log;
    auto point = make<ZDSPPhysicalIO>(280015);
    EXPECT_FALSE(point->ZloadXMLWithDirection(*parse("<PL_OUT><LL_LNK DEF_ID=\"231002\"/></PL_OUT>"), ZIO::output));
    EXPECT_TRUE(point->ZgetOutputLinks().isEmpty());
}

// As for the compilable points: every case's label starts a case, the symbols hang from (100, 200).
// 2105504 is 0x2020A0 (connected), 789568 0x0C0C40 (free).
TEST(ZDSPPhysicalIOTest, symbolsFollowKindDirectionAndLinkState)
{
    const struct
    {
        int pointId;
        int direction;
        bool linked;
        const char* expected;
    } cases[] = {
        { 280014, ZIO::input, false, "HATCH 789568 102,200 113,198 111,194 100,196" },
        { 280014, ZIO::output, true, "HATCH 2105504 102,200 113,198 111,194 100,196" },
        { 280015, ZIO::input, false, "HATCH 789568 100,200 113,197 100,194" },
        { 280015, ZIO::output, true, "HATCH 2105504 100,197 113,194 113,200" },
        { 280015, ZIO::inOut, false, "" },
        { 280016, ZIO::input, false,
          "HATCH 789568 102,200 109,198 107,194 100,196|HATCH 789568 109,200 113,197 109,194" },
        { 280016, ZIO::output, true,
          "HATCH 2105504 100,197 104,194 104,200|HATCH 2105504 106,200 113,198 111,194 104,196" },
        { 280016, ZIO::inOut, true, "" },
    };

    juce::MemoryOutputStream out;
    int handle = 1000;
    for (const auto& c : cases)
    {
        auto point = make<ZDSPPhysicalIO>(c.pointId);
        point->ZsetDirection(c.direction);
        if (c.linked)
        {
            auto link = make<ZCompilableLink>(point->ZgetLinkTypeID());
            ASSERT_TRUE(c.direction == ZIO::inOut ? point->ZaddInOutSourceLink(link.get())
                                                  : point->ZaddOutputLink(link.get()));
            link.release();
        }
        ASSERT_TRUE(point->ZwriteDXFEntity(out, { 100, 200 }, { 80, 60 }, handle, 0x123456));
    }

    const auto symbols = ZSchematicTest::entitiesAfterEachLabel(readDXFBack(out));
    ASSERT_EQ(symbols.size(), (int) std::size(cases));
    for (int i = 0; i < symbols.size(); ++i)
        EXPECT_EQ(symbols[i], cases[i].expected) << cases[i].pointId << " " << cases[i].direction;
}
