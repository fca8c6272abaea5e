#include "dspdata/ZDSPTolvenNetlist.h"
#include "dspdata/ZScopedIOBufferAllocators.h"
#include "dspdata/ZUniqueTolvenAudioIOBufferID.h"
#include "dspdata/ZUniqueTolvenLogicIOBufferID.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPPhysicalIO.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "schematic/ZDSPTriggerActionIOCardComponent.h"

#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ZModelTest;
using ZSchematicTest::address;
using ZSchematicTest::logged;
using ZSchematicTest::ScopedCatalogue;
using ZSchematicTest::TestLabelOwner;

namespace
{
std::unique_ptr<ZDSPPhysicalIOCardComponent> card(int definitionId, int slot, int points, ZBaseObject* parent = nullptr)
{
    auto made = make<ZDSPPhysicalIOCardComponent>(definitionId, parent);
    EXPECT_NE(made, nullptr) << definitionId;
    if (made != nullptr)
        made->ZsetCardSlot(slot, points);
    return made;
}

int cardPoints(const ZDSPPhysicalIOCardComponent& card)
{
    return card.ZisInputCard() ? card.ZgetNumOutputPoints() : card.ZgetNumInputPoints();
}

juce::var currentAt(const ZCompilableComponent& block, juce::int32 at)
{
    juce::var value;
    block.ZgetCurrentValue(at, value);
    return value;
}
} // namespace

TEST(ZDSPPhysicalIOCardTest, eachCardKindNamesLabelsAndNumbersItsPoints)
{
    ScopedCatalogue catalogue;
    struct Case
    {
        int id;
        int systemKind;
        const char* label;
        const char* name;
        bool input;
        int buffer; // of point 1, buffer base 100, slot 3, 8 points per card
        int offset;
    };
    const Case cases[] = {
        { 65527, 4, "Analog In", "Analog Audio Card S3", true, 117, 16 },
        { 65526, 4, "Analog Out", "Analog Audio Card S3", false, 117, 16 },
        { 65515, 4, "AES/EBU In", "AES/EBU Card S3", true, 117, 16 },
        { 65514, 4, "AES/EBU Out", "AES/EBU Card S3", false, 117, 16 },
        { 65513, 4, "USB In", "USB Card S3", true, 117, 16 },
        { 65512, 4, "USB Out", "USB Card S3", false, 117, 16 },
        { 65523, 5, "Logic In", "GPIO Card S3", true, 117, 16 },
        { 65522, 5, "Logic Out", "GPIO Card S3", false, 117, 16 },
        { 65521, 8, "Control In", "GPIO Voltage Card S3", true, 117, 16 },
        { 65505, 5, "Relay Out", "Relay Card S3", false, 109, 16 },
        { 65507, 7, "Serial In", "Serial", true, 109, 2 },
        { 65506, 7, "Serial Out", "Serial", false, 109, 2 },
        { 65525, 2, "Dante In", "Dante Card", true, 101, 0 },
        { 65524, 2, "Dante Out", "Dante Card", false, 101, 0 },
        { 65511, 3, "Network Logic In", "Network Logic", true, 101, 0 },
        { 65510, 3, "Network Logic Out", "Network Logic", false, 101, 0 },
        { 65509, 7, "Network Control In", "Network Voltage", true, 101, 0 },
        { 65508, 7, "Network Control Out", "Network Voltage", false, 101, 0 },
        { 65520, 5, "Trigger Action", "Action Trigger Module", false, 101, 0 },
    };
    for (const auto& c : cases)
    {
        auto made = card(c.id, 3, 8);
        ASSERT_NE(made, nullptr);
        made->ZsetBufferBase(100);
        EXPECT_EQ(made->ZgetSystemPointKind(), c.systemKind) << c.id;
        EXPECT_EQ(made->ZgetCardLabel(), c.label) << c.id;
        EXPECT_EQ(made->ZgetName(), c.name) << c.id;
        EXPECT_EQ(made->ZisInputCard(), c.input) << c.id;
        EXPECT_EQ(ZDSPPhysicalIOCardComponent::ZisInputCardDefinition(c.id), c.input) << c.id;
        EXPECT_EQ(made->ZgetIOBufferForPhysicalPoint(1), c.buffer) << c.id;
        EXPECT_EQ(made->ZgetChannelOffset(), c.offset) << c.id;
        EXPECT_EQ(cardPoints(*made), 8) << c.id;
        EXPECT_EQ(made->ZgetInputChannelCount(), 8) << c.id;
        EXPECT_FALSE(made->ZisRemovable());
        EXPECT_FALSE(made->ZisCopyable());
    }

    const auto audio = card(65514, 3, 8);
    EXPECT_EQ(dynamic_cast<const ZDSPAudioPhysicalIOCardComponent&>(*audio).ZgetCardKind(), 1);
    audio->ZsetBufferBase(100);
    EXPECT_EQ(audio->ZgetIOBufferForPhysicalPoint(0), 116);
    const auto serial = card(65507, 3, 8);
    serial->ZsetBufferBase(40);
    EXPECT_EQ(serial->ZgetIOBufferForPhysicalPoint(1), 49);
}

TEST(ZDSPPhysicalIOCardTest, aNewSlotRenamesAndOnlyANewSizeRebuilds)
{
    ScopedCatalogue catalogue;
    auto made = card(65523, 3, 8);
    const auto* first = made->ZgetOutputPoint(0);
    made->ZsetCardSlot(5, 8);
    EXPECT_EQ(made->ZgetName(), "GPIO Card S5");
    EXPECT_EQ(made->ZgetOutputPoint(0), first);
    EXPECT_EQ(made->ZgetNumOutputPoints(), 8);

    made->ZsetCardSlot(5, 4);
    EXPECT_EQ(made->ZgetNumOutputPoints(), 4);
    EXPECT_EQ(made->ZgetInputChannelCount(), 4);
    EXPECT_EQ(made->ZgetPointsPerCard(), 4);
    EXPECT_EQ(dynamic_cast<ZDSPPhysicalIO*>(made->ZgetOutputPoint(3))->ZgetPointType(), 15);
}

TEST(ZDSPPhysicalIOCardTest, cardFieldsAreWrittenAlwaysInTheirOrderAndCloneWithoutFixedComponents)
{
    ScopedCatalogue catalogue;
    auto made = card(65527, 2, 4);
    made->ZsetTypeOrder(1);
    const auto text = writtenAttributes(*made);
    EXPECT_TRUE(juce::String(text).endsWith(" Slot=\"2\" PointsPerCard=\"4\" NameOverride=\"\" TypeOrder=\"1\""))
        << text;

    auto loaded = make<ZDSPPhysicalIOCardComponent>(65527);
    ASSERT_TRUE(loaded->ZloadXML(*parse("<COMPONENT" + text + "></COMPONENT>")));
    ASSERT_TRUE(loaded->ZreConstructIOPointsFromDefinition());
    EXPECT_EQ(loaded->ZgetSlot(), 2);
    EXPECT_EQ(loaded->ZgetPointsPerCard(), 4);
    EXPECT_EQ(loaded->ZgetTypeOrder(), 1);
    EXPECT_EQ(writtenAttributes(*loaded), text);

    auto hardware = make<ZDSPCompilableComponent>(5);
    made->ZsetFixedComponents(hardware.get(), hardware.get(), hardware.get());
    made->ZsetBufferBase(300);
    auto clone = make<ZDSPPhysicalIOCardComponent>(65527);
    made->ZobjectClone(*clone, true);
    ZCompilableComponent *h = hardware.get(), *s = hardware.get(), *cpu = hardware.get();
    clone->ZgetFixedComponents(h, s, cpu);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(cpu, nullptr);
    EXPECT_EQ(clone->ZgetSlot(), 2);
    EXPECT_EQ(clone->ZgetTypeOrder(), 1);
    EXPECT_EQ(clone->ZgetBufferBase(), 300);
    EXPECT_EQ(clone->ZgetCardLabel(), "Analog In");
    EXPECT_TRUE(clone->ZisInputCard());
    EXPECT_EQ(clone->ZgetNumOutputPoints(), 4);

    ZLogCapture log;
    made->ZobjectClone(*hardware, true);
    EXPECT_TRUE(logged(log, "ZDSPPhysicalIOCardComponent::ZobjectClone: Invalid object type!"));
}

// A crafted card multiplied its slot, size and type order as int: past what a processor has, each
// figure is read into its range with a log line, and the products stay exact.
TEST(ZDSPPhysicalIOCardTest, craftedCardFiguresAreBoundedWhenLoaded)
{
    ScopedCatalogue catalogue;
    const struct
    {
        const char* attributes;
        int slot, points, order, offset, told;
        const char* logLine;
    } cases[] = {
        { R"(Slot="7" PointsPerCard="100000000" TypeOrder="3")", 7, 256, 3, 6 * 256, 3 * 256 + 1,
          "PointsPerCard=\"100000000\"" },
        { R"(Slot="2147483647" PointsPerCard="8" TypeOrder="2147483647")", 0, 8, 34, -8, 34 * 8 + 1,
          "ZDSPPhysicalIOCardComponent::ZloadXMLAttribute: Invalid card slot:2147483647" },
        { R"(Slot="-2147483648" PointsPerCard="-2147483648" TypeOrder="-5")", 0, 0, 0, 0, 1, "TypeOrder=\"-5\"" },
        { R"(Slot="34" PointsPerCard="256" TypeOrder="34")", 34, 256, 34, 33 * 256, 34 * 256 + 1, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        TestLabelOwner owner;
        auto loaded = make<ZDSPPhysicalIOCardComponent>(65526, &owner);
        ZLogCapture log;
        ZsetLogThreshold(ZLOG_WARNING); // the clamped figures are warnings
        ASSERT_TRUE(loaded->ZloadXML(*parse(std::string("<COMPONENT NUM_IN=\"2\" ") + c.attributes + "></COMPONENT>")));
        ASSERT_TRUE(loaded->ZreConstructIOPointsFromDefinition());
        EXPECT_EQ(loaded->ZgetSlot(), c.slot);
        EXPECT_EQ(loaded->ZgetPointsPerCard(), c.points);
        EXPECT_EQ(loaded->ZgetTypeOrder(), c.order);
        EXPECT_EQ(loaded->ZgetChannelOffset(), c.offset);
        const auto lines = log.lines();
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                              [&](const std::string& line)
                              { return *c.logLine != 0 && line.find(c.logLine) != std::string::npos; }),
                  *c.logLine != 0);

        EXPECT_TRUE(loaded->ZcheckLinkTag(false, loaded->ZgetInputPoint(1), nullptr, "Zone"));
        EXPECT_EQ(owner.told, (std::vector<std::string> { "4/1/" + std::to_string(c.told) + ":Zone" }));
    }
}

// A card whose saved slot is missing (0) or crafted would put a wrapped id into the netlist.
TEST(ZDSPPhysicalIOCardTest, aSlotOutsideTheCardSlotsGivesNoBufferAndALogLine)
{
    ScopedCatalogue catalogue;
    const struct
    {
        int id;
        const char* attributes;
        int base;
        int point;
        int expected;
    } cases[] = {
        { 65527, "PointsPerCard=\"8\" NUM_IN=\"8\"", 100, 0, 0xFFFF },
        { 65527, "Slot=\"60000\" PointsPerCard=\"8\" NUM_IN=\"8\"", 100, 0, 0xFFFF },
        { 65505, "Slot=\"-3\" PointsPerCard=\"4\" NUM_IN=\"4\"", 100, 0, 0xFFFF },
        { 65527, "Slot=\"34\" PointsPerCard=\"64\" NUM_IN=\"64\"", 0xF800, 10, 0xFFFF }, // past 0xFFFE
        { 65524, "PointsPerCard=\"4\" NUM_IN=\"4\"", 0xFFFC, 3, 0xFFFF },
        { 65524, "PointsPerCard=\"4\" NUM_IN=\"4\"", 200, 3, 203 }, // network cards have no slot part
        { 65527, "Slot=\"34\" PointsPerCard=\"8\" NUM_IN=\"8\"", 100, 7, 100 + 33 * 8 + 7 },
    };
    for (const auto& c : cases)
    {
        auto loaded = make<ZDSPPhysicalIOCardComponent>(c.id);
        ASSERT_TRUE(loaded->ZloadXML(*parse(std::string("<COMPONENT ") + c.attributes + "></COMPONENT>")));
        loaded->ZsetBufferBase((juce::uint16) c.base);
        ZLogCapture log;
        EXPECT_EQ(loaded->ZgetIOBufferForPhysicalPoint(c.point), c.expected) << c.attributes;
        EXPECT_EQ(log.lines().empty(), c.expected != 0xFFFF) << c.attributes;
    }

    ZLogCapture log;
    ZDSPPhysicalIOCardComponent plain;
    EXPECT_EQ(plain.ZgetIOBufferForPhysicalPoint(0), 0xFFFF);
    EXPECT_TRUE(logged(log, "ZDSPPhysicalIOCardComponent::ZgetIOBufferForPhysicalPoint: Not handled by child. Error!"));
}

// The IO module writes the allocator's empty buffer where a card has none, never a wrapped id.
TEST(ZDSPPhysicalIOCardTest, anIOModuleWritesTheCardBuffersBesideItsOwn)
{
    ScopedCatalogue catalogue;
    for (const bool slotted : { true, false })
    {
        auto document = make<TestDocument>(ZensureTestClasses().document);
        auto* parent = document->ZasObject();
        auto analogIn = slotted ? card(65527, 2, 2, parent) : make<ZDSPPhysicalIOCardComponent>(65527, parent);
        if (! slotted)
        {
            ASSERT_TRUE(analogIn->ZloadXML(*parse("<COMPONENT PointsPerCard=\"2\" NUM_IN=\"2\"></COMPONENT>")));
            ASSERT_TRUE(analogIn->ZreConstructIOPointsFromDefinition());
        }
        auto* analog = document->ZadoptChild(std::move(analogIn));
        auto* analogOut = document->ZadoptChild(card(65526, 1, 2, parent));
        analog->ZsetBufferBase(100);
        analogOut->ZsetBufferBase(300);
        auto* input = document->ZadoptChild(make<ZDSPIOModuleComponent>(116, parent));
        auto* output = document->ZadoptChild(make<ZDSPIOModuleComponent>(117, parent));
        for (auto* module : { input, output })
        {
            module->ZsetInputChannelCount(2);
            module->ZreConstructIOPointsFromDefinition();
            module->ZsetDSPType(1);
        }
        for (int i = 0; i < 2; ++i)
        {
            ASSERT_NE(connect(*analog, i, *input, i), nullptr);
            ASSERT_NE(connect(*output, i, *analogOut, i), nullptr);
            EXPECT_EQ(dynamic_cast<ZDSPPhysicalIO*>(input->ZgetInputPoint(i))->ZgetCardBufferOfInput(),
                      slotted ? 102 + i : 0xFFFF);
            EXPECT_EQ(dynamic_cast<ZDSPPhysicalIO*>(output->ZgetOutputPoint(i))->ZgetCardBufferOfOutput(), 300 + i);
            // Their other ends lead to no card.
            EXPECT_EQ(dynamic_cast<ZDSPPhysicalIO*>(analog->ZgetOutputPoint(i))->ZgetCardBufferOfOutput(), 0xFFFF);
            EXPECT_EQ(dynamic_cast<ZDSPPhysicalIO*>(analogOut->ZgetInputPoint(i))->ZgetCardBufferOfInput(), 0xFFFF);
            dynamic_cast<ZCompilableIO*>(input->ZgetOutputPoint(i))->ZsetIOBuffer((juce::uint16)(7 + i));
        }

        ZUniqueTolvenAudioIOBufferID audio(0);
        ZUniqueTolvenLogicIOBufferID logic(0);
        ZScopedIOBufferAllocators scope(audio, logic);
        ZDSPTolvenNetlist netlist;
        netlist.ZinitializeNetlistHeader(77, 1);
        const auto start = netlist.ZgetNetlistPos(0);
        const auto end = input->ZwriteNetlistData(&netlist, false, {}, {});
        const int none = ZUniqueAudioIOBufferID::ZgetEmptyInputIOBufferID();
        const std::vector<int> expected { 116, 2, 2, 0, slotted ? 102 : none, 7, slotted ? 103 : none, 8 };
        EXPECT_EQ(ZSchematicTest::coreWords(netlist, 0, start, end), expected) << slotted;
    }
}

TEST(ZDSPPhysicalIOCardTest, danteCardsCheckLabelsAndEveryCardTellsTheOwnerItsDevicePoint)
{
    ScopedCatalogue catalogue;
    TestLabelOwner owner;
    auto dante = card(65524, 31, 4, &owner);
    dante->ZgetInputPoint(0)->ZsetPointLabel("Desk");
    juce::String message;
    EXPECT_FALSE(dante->ZpropagateLinkTag(false, dante->ZgetInputPoint(2), nullptr, "Desk", message));
    EXPECT_EQ(message, "Detected duplicate label name for Dante output channels :Desk");
    EXPECT_FALSE(dante->ZpropagateLinkTag(false, dante->ZgetInputPoint(2), nullptr, "", message));
    EXPECT_EQ(message, "Dante Output label cannot be empty. Please retry.");
    auto analog = card(65526, 1, 4, &owner);
    EXPECT_TRUE(analog->ZpropagateLinkTag(false, analog->ZgetInputPoint(2), nullptr, "", message));

    // Points per card x type order + the point's place among the card's points of its kind.
    analog->ZsetTypeOrder(2);
    EXPECT_TRUE(analog->ZcheckLinkTag(false, analog->ZgetInputPoint(1), nullptr, "Zone 2"));
    auto logicIn = card(65523, 4, 8, &owner);
    EXPECT_TRUE(logicIn->ZcheckLinkTag(false, logicIn->ZgetOutputPoint(7), nullptr, "Door"));
    auto trigger = card(65520, ZDSPPhysicalIOCardComponent::triggerActionSlot, 4, &owner);
    EXPECT_TRUE(trigger->ZcheckLinkTag(false, trigger->ZgetInputPoint(1), nullptr, "Ignored"));
    EXPECT_EQ(owner.told, (std::vector<std::string> { "4/1/9:Zone 2", "5/0/7:Door" }));
}

TEST(ZDSPPhysicalIOCardTest, refreshedCardsResetTheValuesTheirChannelsOwn)
{
    ScopedCatalogue catalogue;
    // Level (module type 1, parameter 2) of the audio input module: a per-channel value that
    // presets do not keep, default -100000.
    const auto level = [](int channel) { return address(1, channel, 0, 2); };
    struct Case
    {
        int id;
        bool hardwareReset;
        bool systemReset;
    };
    const Case cases[] = {
        { 65527, true, true }, { 65526, false, false }, { 65522, true, false }, { 65523, false, false }
    };
    for (const auto& c : cases)
    {
        auto hardware = make<ZDSPCompilableComponent>(3);
        auto system = make<ZDSPCompilableComponent>(3);
        for (auto* block : { hardware.get(), system.get() })
        {
            block->ZsetInputChannelCount(16);
            ASSERT_TRUE(block->ZreConstructIOPointsFromDefinition());
            for (int channel = 0; channel < 16; ++channel)
            {
                ASSERT_TRUE(block->ZsetCurrentValue(level(channel), 5));
            }
        }
        auto made = card(c.id, 2, 4);
        made->ZsetFixedComponents(hardware.get(), system.get(), nullptr);
        made->ZrefreshCardChannelValues();
        for (int channel = 0; channel < 16; ++channel)
        {
            const bool owned = channel >= 4 && channel < 8;
            EXPECT_EQ((int) currentAt(*hardware, level(channel)), owned && c.hardwareReset ? -100000 : 5)
                << c.id << " " << channel;
            EXPECT_EQ((int) currentAt(*system, level(channel)), owned && c.systemReset ? -100000 : 5)
                << c.id << " " << channel;
        }
    }
}

// A card-based schematic: IO modules linked to audio, logic, control, relay, serial, Dante and
// trigger cards, written, read back and written again.
TEST(ZDSPPhysicalIOCardTest, aCardSchematicReadsBackToIdenticalBytes)
{
    ScopedCatalogue catalogue;
    auto document = make<TestDocument>(ZensureTestClasses().document);
    auto* parent = document->ZasObject();
    const auto module = [&](int type, int channels)
    {
        auto made = make<ZDSPIOModuleComponent>(type, parent);
        made->ZsetInputChannelCount(channels);
        made->ZreConstructIOPointsFromDefinition();
        made->ZsetDSPType(1);
        return document->ZadoptChild(std::move(made));
    };
    auto* audioIn = document->ZadoptChild(card(65527, 1, 2, parent));
    auto* logicIn = document->ZadoptChild(card(65523, 2, 2, parent));
    document->ZadoptChild(card(65521, 3, 2, parent));
    auto* relay = document->ZadoptChild(card(65505, 4, 4, parent));
    document->ZadoptChild(card(65507, 5, 1, parent));
    auto* dante = document->ZadoptChild(card(65525, 31, 2, parent));
    auto* trigger = document->ZadoptChild(card(65520, ZDSPPhysicalIOCardComponent::triggerActionSlot, 2, parent));
    auto* audioModule = module(116, 2);
    auto* logicModule = module(118, 2);
    auto* relayModule = module(119, 2);
    auto* triggerModule = module(121, 1);
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_NE(connect(*audioIn, i, *audioModule, i), nullptr);
        ASSERT_NE(connect(*logicIn, i, *logicModule, i), nullptr);
        ASSERT_NE(connect(*relayModule, i, *relay, i + 2), nullptr);
    }
    ASSERT_NE(connect(*triggerModule, 0, *trigger, 1), nullptr);
    dante->ZgetOutputPoint(0)->ZsetPointLabel("Desk & \"Stage\"");
    relay->ZsetTypeOrder(1);

    const auto first = written(*document);
    EXPECT_EQ(xmllintComplaint(first), "");
    EXPECT_NE(
        first.find("<PA_OUT DEF_ID=\"280014\" BLBL=\" 1\" GT=\"1\" PT=\"14\" IO=\"1\">\n<LA_LNK DEF_ID=\"290000\""),
        std::string::npos)
        << first;
    EXPECT_NE(first.find("PT=\"15\" IO=\"1\" NU=\"1\">\n<LL_LNK DEF_ID=\"290001\" SRCID=\"10\" DSTID=\"4\" "
                         "SRCIDX=\"1\" DSTIDX=\"3\""),
              std::string::npos);

    auto loaded = make<TestDocument>(ZensureTestClasses().document);
    ASSERT_TRUE(loaded->ZloadXML(*parse(first)));
    EXPECT_EQ(written(*loaded), first);

    // The loaded links reach the cards again: the relay card's buffers stand behind the module.
    auto* loadedRelay = dynamic_cast<ZDSPIOModuleComponent*>(loaded->ZgetChild(relayModule->ZgetCompID()));
    auto* loadedRelayCard = dynamic_cast<ZDSPPhysicalIOCardComponent*>(loaded->ZgetChild(relay->ZgetCompID()));
    ASSERT_NE(loadedRelay, nullptr);
    ASSERT_NE(loadedRelayCard, nullptr);
    loadedRelayCard->ZsetBufferBase(500);
    EXPECT_EQ(dynamic_cast<ZDSPPhysicalIO*>(loadedRelay->ZgetOutputPoint(1))->ZgetCardBufferOfOutput(),
              500 + 3 * 4 + 3);
}

// The cards one below the other at (40, 60 + 100 i), 120 x 80, font size 14, in one drawing whose
// origin is (0, 500): each block's fill (the rounded box; corners of radius 5) and its caption 15
// units in from its top left corner.
TEST(ZDSPPhysicalIOCardTest, drawingsFillCardsByKindAndCaptionTheirSlot)
{
    ScopedCatalogue catalogue;
    const struct { int id; int slot; int fill; const char* caption; } cases[] = {
        { 65527, 1, 0x60A060, "S1" },          { 65526, 2, 0x8273FF, "S2" },
        { 65515, 3, 0x808080, "S3" },          { 65512, 4, 0xC0C0C0, "S4" },
        { 65523, 5, 0xE0A050, "S5" },          { 65522, 6, 0xD06A3E, "S6" },
        { 65521, 7, 0xE0A050, "S7" },          { 65505, 8, 0xD06A3E, "S8" },
        { 65507, 9, 0xE4CD05, "S9" },          { 65525, 31, 0xC0C0FF, "Dante" },
        { 65520, 32, 0xC0C0FF, "Action Trigger" }, { 65511, 33, 0xC0C0FF, "Netowrk Logic" },
        { 65508, 34, 0xC0C0FF, "Netowrk Voltage" },
    };
    juce::MemoryOutputStream out;
    int handle = 100;
    for (int i = 0; i < (int) std::size(cases); ++i)
    {
        auto made = card(cases[i].id, cases[i].slot, 2);
        made->ZsetBounds(40, 60 + 100 * i, 120, 80);
        made->ZsetFontSize(14);
        ASSERT_TRUE(made->ZwriteDXFEntity(out, { 0, 500 }, { 0, 0 }, handle, 0));
    }

    const auto lines = readDXFBack(out);
    for (int i = 0; i < (int) std::size(cases); ++i)
    {
        const auto& c = cases[i];
        const auto y = [i](int at) { return juce::String(at - 100 * i); };
        EXPECT_TRUE(lines.contains("HATCH " + juce::String(c.fill) + " 45," + y(440) + " 160," + y(435) + " 155," + y(360)
                                   + " 40," + y(365)))
            << c.id;
        EXPECT_TRUE(lines.contains("MTEXT 16777215 " + juce::String(c.caption) + " @55," + y(425) + " h10")) << c.id;
    }
}
