#include "ZLogCapture.h"
#include "ZModelTestSupport.h"
#include "ZTestSupport.h"

#include "app/ZXMLFile.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZIOBoardDefinition.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "model/ZCardConnectivityComponent.h"
#include "model/ZObjectPropertySet.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZModelTest;

namespace
{
// Devices and boards of the seed catalogue.
constexpr int optionSlotDevice = 700700;  // 4 slots, Dante option, network cards, 16 analog in and out at most
constexpr int fixedCardDevice = 701008;   // built-in Dante card of rate 0 only, no slots
constexpr int customMasterDevice = 701004; // custom master card
constexpr int fourMicIn = 600100, fourLineOut = 600101, eightMicIn = 600102, eightLineOut = 600103;
constexpr int dante32 = 600113, echoCancellingIn = 600118;

constexpr int audio = 4, dante = 2, logic = 5, netLogic = 3, netControl = 7, ethernet = 9, rs232 = 10;

/** A device as the project's devices use the component: its own element, and a record of the card
    module replacements it is told about. */
class TestCardDevice : public ZCardConnectivityComponent
{
public:
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override
    {
        return ZwriteText("\n<DEVICE", stream) && ZCardConnectivityComponent::ZwriteXML(stream, mode, contextA, contextB)
            && ZwriteText("\n</DEVICE>", stream);
    }

    int ZgetSchematicMode() const override { return mode; }
    void ZreplaceCardModule(int slot, int moduleId, int count) override { calls.add("slot " + juce::String(slot) + " " + juce::String(moduleId) + " " + juce::String(count)); }
    void ZreplaceDanteCardModule(int moduleId, int count) override { calls.add("dante " + juce::String(moduleId) + " " + juce::String(count)); }

    int mode = 0;
    juce::StringArray calls;
};

struct CardFixture : public ::testing::Test
{
    CardFixture()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
    }
    ~CardFixture() override { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

    static std::unique_ptr<TestCardDevice> device(int definitionId, bool build = true)
    {
        auto made = std::make_unique<TestCardDevice>();
        made->ZsetDefinitionID(definitionId);
        made->ZobjectInitialize();
        if (build)
        {
            EXPECT_TRUE(made->ZreConstructIOPointsFromDefinition());
        }
        return made;
    }

    static std::unique_ptr<TestCardDevice> reload(const std::string& text, int definitionId)
    {
        auto made = device(definitionId, false);
        auto element = parse(text);
        EXPECT_NE(element, nullptr);
        if (element != nullptr)
        {
            EXPECT_TRUE(made->ZloadXML(*element));
        }
        return made;
    }

    /** "kind/slot" of every point of a list. */
    static juce::StringArray layout(const juce::Array<ZIO*>& points)
    {
        juce::StringArray result;
        for (const auto* point : points)
            result.add(juce::String(point->ZgetPointType()) + "/" + juce::String(point->ZgetOptionSlot()));
        return result;
    }

    static ZLink* addOutputLink(ZIO* point)
    {
        std::unique_ptr<ZBaseObject> made(ZBaseObject::ZcreateObject(90000, point));
        auto* link = dynamic_cast<ZLink*>(made.get());
        if (link == nullptr || ! point->ZaddOutputLink(link))
            return nullptr;
        made.release();
        return link;
    }

    ZScriptedAlerts alerts;
};

/** The catalogue with a few answers changed: the option-slot device holds the eight-input card in
    its first slot from the start and allows 4 analog inputs; every board has a free layout and card
    module 4242. */
class ChangedCardAnswers : public ZForwardingDefinitionAccess
{
public:
    ChangedCardAnswers() { ZinstallAccess(this); }
    ~ChangedCardAnswers() override { ZinstallAccess(nullptr); }

    juce::String ZgetFixedCard(const ZObjectDefinition& definition, int slot) const override
    {
        if (ZgetDefinitionID(definition) == optionSlotDevice && slot == 0)
            return ZgetName(*ZgetDefinition(eightMicIn));
        return ZForwardingDefinitionAccess::ZgetFixedCard(definition, slot);
    }

    int ZgetMaxAnalogInputs(const ZObjectDefinition&) const override { return 4; }
    bool ZisFixedBoard(const ZObjectDefinition&) const override { return false; }
    int ZgetCardModuleID(const ZObjectDefinition&) const override { return 4242; }
};

juce::StringArray runs(std::initializer_list<std::pair<const char*, int>> entries)
{
    juce::StringArray result;
    for (const auto& [entry, count] : entries)
        for (int i = 0; i < count; ++i)
            result.add(entry);
    return result;
}
} // namespace

//==============================================================================
TEST_F(CardFixture, initialisationMakesTheCardsTheDefinitionNames)
{
    auto plain = device(optionSlotDevice);
    ASSERT_NE(plain->ZgetMasterCard(), nullptr);
    EXPECT_EQ(plain->ZgetMasterCard()->ZgetBoardID(), 600002);
    EXPECT_EQ(plain->ZgetDanteCard(), nullptr); // the option is offered, not chosen
    ASSERT_NE(plain->ZgetNetworkLogicCard(), nullptr);
    ASSERT_NE(plain->ZgetNetworkControlCard(), nullptr);
    EXPECT_FALSE(plain->ZhasOptionCards());

    auto fixed = device(fixedCardDevice);
    ASSERT_NE(fixed->ZgetDanteCard(), nullptr);
    EXPECT_EQ(fixed->ZgetDanteOptionCardID(), dante32);
    EXPECT_EQ(fixed->ZgetDanteOptionName(), "CARD_DANTE_32_48K");
    EXPECT_EQ(fixed->ZgetDantePointCount(), 1u); // 0 is raised to the board's minimum
    EXPECT_EQ(fixed->ZgetNumInputPoints(), 1 + 8 + 2 + 1);
}

TEST_F(CardFixture, cardsAndLimitsAreAskedOfTheDefinitionAccess)
{
    const ChangedCardAnswers answers;
    auto made = device(optionSlotDevice);
    EXPECT_EQ(made->ZgetSlotCardID(0), eightMicIn);
    ASSERT_NE(made->ZgetMasterCard(), nullptr);
    EXPECT_TRUE(made->ZgetMasterCard()->ZisConfigurable());

    juce::String message;
    EXPECT_FALSE(made->ZcheckAnalogChannelLimits(message));
    EXPECT_EQ(message, "The number of analog input channels is limited to a maximum of 4.");

    ASSERT_TRUE(made->ZsetSlotCard(1, fourLineOut));
    EXPECT_EQ(made->calls, juce::StringArray({ "slot 2 4242 4" }));
}

TEST_F(CardFixture, pointsFollowTheCardKindOrderWithMasterNetworkCardsAndSlotsInTurn)
{
    auto made = device(optionSlotDevice);
    ASSERT_TRUE(made->ZsetSlotCard(1, eightMicIn));
    ASSERT_TRUE(made->ZsetSlotCard(0, fourMicIn));
    ASSERT_TRUE(made->ZsetSlotCard(2, fourLineOut));
    ASSERT_TRUE(made->ZsetDanteOptionCard(dante32));
    made->ZsetDantePointCount(3);
    ASSERT_TRUE(made->ZreConstructIOPointsFromDefinition());

    EXPECT_EQ(layout(made->ZgetInputPoints()),
              runs({ { "4/1", 4 }, { "4/2", 8 }, { "2/-1", 3 }, { "5/-1", 8 }, { "3/-1", 16 }, { "7/-1", 8 },
                     { "9/-1", 2 }, { "10/-1", 1 } }));
    EXPECT_EQ(layout(made->ZgetOutputPoints()),
              runs({ { "4/3", 4 }, { "2/-1", 3 }, { "5/-1", 8 }, { "3/-1", 16 }, { "7/-1", 8 } }));
    EXPECT_EQ(made->ZgetNumInputPoints(), 50);
    EXPECT_EQ(made->ZgetPointTotal(audio, ZIO::input), 12);
    EXPECT_EQ(made->ZgetPointTotal(ethernet, ZIO::inOut), 2);

    const auto& inputs = made->ZgetInputPoints();
    EXPECT_EQ(inputs[0]->ZgetBaseLabel(), "Mic 1");
    EXPECT_EQ(inputs[4]->ZgetTypeIndex(), 4);
    EXPECT_EQ(inputs[12]->ZgetTypeIndex(), 0);
    EXPECT_EQ(inputs[12]->ZgetBaseLabel(), "Dante Rx 1");
    EXPECT_EQ(inputs[13]->ZgetPointNumber(), 13);
    EXPECT_EQ(made->calls, juce::StringArray({ "slot 2 65527 8", "slot 1 65527 4", "slot 3 65526 4", "dante 65525 1" }));
}

TEST_F(CardFixture, rebuildingTwiceKeepsEveryPointObjectAndLink)
{
    auto made = device(optionSlotDevice);
    ASSERT_TRUE(made->ZsetSlotCard(0, eightLineOut));
    ASSERT_TRUE(made->ZsetDanteOptionCard(dante32));
    auto* linkA = addOutputLink(made->ZgetOutputPoint(3));
    auto* linkB = addOutputLink(made->ZgetOutputPoint(made->ZgetNumOutputPoints() - 1));
    ASSERT_NE(linkA, nullptr);
    ASSERT_NE(linkB, nullptr);
    const auto inputs = made->ZgetInputPoints();
    const auto outputs = made->ZgetOutputPoints();

    ASSERT_TRUE(made->ZreConstructIOPointsFromDefinition());
    ASSERT_TRUE(made->ZreConstructIOPointsFromDefinition());

    EXPECT_EQ(made->ZgetInputPoints(), inputs);
    EXPECT_EQ(made->ZgetOutputPoints(), outputs);
    EXPECT_TRUE(made->ZgetOutputPoint(3)->ZgetOutputLinks().contains(linkA));
    EXPECT_TRUE(made->ZgetOutputPoint(made->ZgetNumOutputPoints() - 1)->ZgetOutputLinks().contains(linkB));
}

TEST_F(CardFixture, removingASlotHandsItsPointObjectsToTheLaterSlotsAndDropsTheSurplus)
{
    auto made = device(optionSlotDevice);
    ASSERT_TRUE(made->ZsetSlotCard(0, fourLineOut));
    ASSERT_TRUE(made->ZsetSlotCard(1, eightLineOut));
    const auto before = made->ZgetOutputPoints();
    auto* kept = addOutputLink(made->ZgetOutputPoint(5));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(addOutputLink(made->ZgetOutputPoint(10)), nullptr);

    made->calls.clear();
    ASSERT_TRUE(made->ZsetSlotCard(0, ZCardConnectivityComponent::noCard));
    EXPECT_EQ(made->calls, juce::StringArray({ "slot 1 9999999 0" }));
    EXPECT_EQ(made->ZgetSlotCardName(0), "");
    EXPECT_EQ(made->ZgetSlotCardID(0), ZCardConnectivityComponent::noCard);

    // Eight audio outputs remain: the first eight objects, now points of slot 2.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(made->ZgetOutputPoint(i), before[i]);
        EXPECT_EQ(made->ZgetOutputPoint(i)->ZgetOptionSlot(), 2);
        EXPECT_EQ(made->ZgetOutputPoint(i)->ZgetBaseLabel(), "Out " + juce::String(i + 1));
    }
    EXPECT_TRUE(made->ZgetOutputPoint(5)->ZgetOutputLinks().contains(kept));
    EXPECT_EQ(made->ZgetOutputPoint(8)->ZgetPointType(), logic);
    EXPECT_EQ(made->ZgetOutputPoint(8), before[12]); // the logic points stay what they were
}

TEST_F(CardFixture, aDanteCardChoiceClampsThePointCountIntoTheBoardRange)
{
    auto made = device(optionSlotDevice);
    made->ZsetDantePointCount(64);
    ASSERT_TRUE(made->ZsetDanteOptionCard(dante32));
    EXPECT_EQ(made->ZgetDantePointCount(), 32u);
    EXPECT_EQ(made->calls, juce::StringArray({ "dante 65525 32" }));
    EXPECT_EQ(made->ZgetPointTotal(dante, ZIO::input), 32);

    made->ZsetDantePointCount(40);
    ASSERT_TRUE(made->ZreConstructIOPointsFromDefinition());
    EXPECT_EQ(made->ZgetDantePointCount(), 32u); // lowered at the next rebuild, and saved lowered
    EXPECT_NE(written(*made).find("DANTE_NUM_PTS=\"32\""), std::string::npos);

    // Row 184 takes a new count and refuses the one it has.
    made->calls.clear();
    EXPECT_FALSE(made->ZsetPropertyValue(ZCardConnectivityComponent::dantePointCountRow, 32));
    EXPECT_TRUE(made->calls.isEmpty());
    EXPECT_TRUE(made->ZsetPropertyValue(ZCardConnectivityComponent::dantePointCountRow, 8));
    EXPECT_EQ(made->calls, juce::StringArray({ "dante 65525 8" }));
    EXPECT_EQ(made->ZgetPointTotal(dante, ZIO::output), 8);

    ASSERT_TRUE(made->ZsetDanteOptionCard(ZCardConnectivityComponent::noCard));
    EXPECT_EQ(made->ZgetDantePointCount(), 0u);
    EXPECT_EQ(made->ZgetPointTotal(dante, ZIO::input), 0);
}

TEST_F(CardFixture, aMissingDantePointCountReadsAsTheBuiltInCardsMinimumAndTheChosenCardsMaximum)
{
    // The built-in card (1 to 32 points) exists before the load: the count starts at 0 and the
    // rebuild raises it to the minimum. A Dante option card is made by the load: its maximum.
    const struct { int definition; const char* element; juce::uint32 count; } cases[] = {
        { fixedCardDevice, R"(<DEVICE DEF_ID="701008"/>)", 1 },
        { fixedCardDevice, R"(<DEVICE DEF_ID="701008" DANTE_NUM_PTS="12"/>)", 12 },
        { optionSlotDevice, R"(<DEVICE DEF_ID="700700" DANTE_OPTION_NAME="CARD_DANTE_32_48K"/>)", 32 },
        { optionSlotDevice, R"(<DEVICE DEF_ID="700700" DANTE_OPTION_NAME="CARD_DANTE_32_48K" DANTE_NUM_PTS="5"/>)", 5 },
    };

    for (const auto& c : cases)
    {
        auto made = reload(c.element, c.definition);
        ASSERT_NE(made->ZgetDanteCard(), nullptr) << c.element;
        ASSERT_TRUE(made->ZreConstructIOPointsFromDefinition()) << c.element;
        EXPECT_EQ(made->ZgetDantePointCount(), c.count) << c.element;
        EXPECT_EQ(made->ZgetPointTotal(dante, ZIO::input), (int) c.count) << c.element;
    }
}

TEST_F(CardFixture, aCardBasedDeviceElementRoundTripsByteExact)
{
    auto made = device(optionSlotDevice);
    ASSERT_TRUE(made->ZsetSlotCard(0, eightMicIn));
    ASSERT_TRUE(made->ZsetSlotCard(3, fourLineOut));
    ASSERT_TRUE(made->ZsetDanteOptionCard(dante32));
    ASSERT_TRUE(made->ZsetPropertyValue(ZCardConnectivityComponent::dantePointCountRow, 16));
    const auto text = written(*made);

    EXPECT_NE(text.find(" CARD_NAME_0=\"CARD_8MIC_IN\" CARD_NAME_3=\"CARD_4LINE_OUT\" DANTE_OPTION_NAME=\"CARD_DANTE_32_48K\" "
                        "DANTE_NUM_PTS=\"16\""),
              std::string::npos);
    EXPECT_EQ(xmllintComplaint(text), "");

    auto reloaded = reload(text, optionSlotDevice);
    EXPECT_EQ(written(*reloaded), text);
    EXPECT_EQ(reloaded->ZgetSlotCardID(3), fourLineOut);
    EXPECT_EQ(reloaded->ZgetNumInputPoints(), made->ZgetNumInputPoints());

    // The custom master card travels as its own child element.
    auto custom = device(customMasterDevice);
    ASSERT_TRUE(custom->ZsetPropertyValue(ZCardConnectivityComponent::masterAudioInRow, 3));
    ASSERT_TRUE(custom->ZsetPropertyValue(ZCardConnectivityComponent::masterRS232Row, 2));
    const auto customText = written(*custom);
    EXPECT_NE(customText.find("\n<DEVICE_IO_CARD DEF_ID=\"600000\" TYPE_0_IN=\"2\" _INOUT6_INOUT=\"1\" _INOUT7_INOUT=\"1\">\n</DEVICE_IO_CARD>"),
              std::string::npos);
    EXPECT_EQ(xmllintComplaint(customText), "");
    auto customReloaded = reload(customText, customMasterDevice);
    EXPECT_EQ(written(*customReloaded), customText);
    EXPECT_EQ(customReloaded->ZgetNumInputPoints(), 4);
}

TEST_F(CardFixture, cardNamesFromFilesAreKeptAndWrittenEscaped)
{
    ZLogCapture log;
    auto made = reload("<DEVICE DEF_ID=\"700700\" CARD_NAME_2=\"A&amp;B &quot;x&quot;\" DANTE_OPTION_NAME=\"NOPE\"/>", optionSlotDevice);
    EXPECT_EQ(made->ZgetSlotCardName(2), "A&B \"x\"");
    EXPECT_EQ(made->ZgetSlotCard(2), nullptr);
    EXPECT_EQ(made->ZgetDanteCard(), nullptr);
    const auto lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "ZCardConnectivityComponent::zreGenerateIOOptionCardObject: Unknown dante option card definition :NOPE"),
              1);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZCardConnectivityComponent::zreGenerateIOOptionCardObject: Unknown IO card definition :A&B \"x\" for IO Slot #:2"),
              lines.end());

    const auto text = written(*made);
    EXPECT_NE(text.find(" CARD_NAME_2=\"A&amp;B &quot;x&quot;\" DANTE_OPTION_NAME=\"NOPE\""), std::string::npos);
    EXPECT_EQ(xmllintComplaint(text), "");
}

TEST_F(CardFixture, aCloneHasItsOwnCopiesOfTheCardsAndTheSamePoints)
{
    auto made = device(optionSlotDevice);
    ASSERT_TRUE(made->ZsetSlotCard(1, eightMicIn));
    ASSERT_TRUE(made->ZsetDanteOptionCard(dante32));
    made->ZsetDanteDevice(true);

    auto copy = device(optionSlotDevice, false);
    made->ZobjectClone(*copy, true);
    ASSERT_NE(copy->ZgetSlotCard(1), nullptr);
    EXPECT_NE(copy->ZgetSlotCard(1), made->ZgetSlotCard(1));
    EXPECT_EQ(copy->ZgetSlotCardID(1), eightMicIn);
    EXPECT_NE(copy->ZgetDanteCard(), made->ZgetDanteCard());
    EXPECT_EQ(copy->ZgetDantePointCount(), made->ZgetDantePointCount());
    EXPECT_TRUE(copy->ZisDanteDevice());
    EXPECT_EQ(layout(copy->ZgetInputPoints()), layout(made->ZgetInputPoints()));
    EXPECT_EQ(written(*copy), written(*made));
}

TEST_F(CardFixture, masterCardRowsShowCountPlusOneAndRefuseThe257thInput)
{
    auto made = device(customMasterDevice);
    ZObjectPropertySet rows;
    ASSERT_TRUE(made->ZfillPropertyList(rows, true, true));
    EXPECT_EQ((int) rows.ZgetSlot(ZCardConnectivityComponent::masterEthernetRow)->ZgetValue(), 2);
    EXPECT_EQ((int) rows.ZgetSlot(ZCardConnectivityComponent::masterAudioInRow)->ZgetValue(), 1);
    EXPECT_FALSE(rows.ZhasValue(ZCardConnectivityComponent::masterUSBRow));
    EXPECT_FALSE(rows.ZhasValue(ZCardConnectivityComponent::masterDanteInRow));

    made->ZsetDanteDevice(true);
    ZObjectPropertySet danteRows;
    ASSERT_TRUE(made->ZfillPropertyList(danteRows, true, true));
    EXPECT_TRUE(danteRows.ZhasValue(ZCardConnectivityComponent::masterDanteInRow));
    EXPECT_TRUE(danteRows.ZhasValue(ZCardConnectivityComponent::masterDanteOutRow));

    // One Ethernet in-out is there: 255 audio inputs make 256, 256 would make 257.
    EXPECT_FALSE(made->ZsetPropertyValue(ZCardConnectivityComponent::masterAudioInRow, 257));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Component number of input points has exceed the maximum of :256");
    EXPECT_EQ(made->ZgetNumInputPoints(), 1);
    EXPECT_TRUE(made->ZsetPropertyValue(ZCardConnectivityComponent::masterAudioInRow, 256));
    EXPECT_EQ(made->ZgetNumInputPoints(), 256);
    EXPECT_FALSE(made->ZsetPropertyValue(ZCardConnectivityComponent::masterAudioOutRow, 258));
    EXPECT_EQ(alerts.shown.back().text, "Component number of output points has exceed the maximum of :256");

    EXPECT_TRUE(made->ZsetPropertyValue(ZCardConnectivityComponent::masterAudioInRow, 9));
    EXPECT_EQ(made->ZgetMasterCard()->ZgetInputCount(0), 8);
    EXPECT_TRUE(made->ZsetPropertyValue(ZCardConnectivityComponent::masterAudioInRow, 1));
    EXPECT_EQ(made->ZgetMasterCard()->ZgetInputCount(0), 0);
    EXPECT_TRUE(made->ZisModified());
}

TEST_F(CardFixture, slotRowsOfferTheDescriptionsAndNoneEmptiesTheSlot)
{
    auto made = device(optionSlotDevice);
    ASSERT_TRUE(made->ZsetSlotCard(0, eightMicIn));
    ZObjectPropertySet rows;
    ASSERT_TRUE(made->ZfillPropertyList(rows, true, true));
    const auto* slotRow = rows.ZgetSlot(ZCardConnectivityComponent::firstSlotRow);
    ASSERT_TRUE(rows.ZhasValue(ZCardConnectivityComponent::firstSlotRow + 3));
    EXPECT_FALSE(rows.ZhasValue(ZCardConnectivityComponent::firstSlotRow + 4));
    EXPECT_EQ(slotRow->ZgetValue().toString(), "8 Mic/Line Inputs");
    EXPECT_EQ(slotRow->ZgetChoiceNames()[0], "None");
    EXPECT_EQ(rows.ZgetSlot(ZCardConnectivityComponent::danteCardRow)->ZgetValue().toString(), "None");

    made->calls.clear();
    made->ZsetModifiedFlag(false);
    EXPECT_FALSE(made->ZsetPropertyValue(ZCardConnectivityComponent::firstSlotRow, "No such card"));
    EXPECT_EQ(made->ZgetSlotCardID(0), eightMicIn);
    EXPECT_TRUE(made->ZsetPropertyValue(ZCardConnectivityComponent::firstSlotRow, "None"));
    EXPECT_EQ(made->ZgetSlotCard(0), nullptr);
    EXPECT_EQ(made->calls, juce::StringArray({ "slot 1 9999999 0" }));
    EXPECT_TRUE(made->ZisModified());

    EXPECT_TRUE(made->ZsetPropertyValue(ZCardConnectivityComponent::firstSlotRow + 2, "4 Line Outputs"));
    EXPECT_EQ(made->ZgetSlotCardText(2), "4 Line Outputs");
    EXPECT_TRUE(made->ZsetPropertyValue(ZCardConnectivityComponent::danteCardRow, "Dante 32 x 32 (48 kHz)"));
    EXPECT_EQ(made->ZgetDanteOptionCardID(), dante32);
}

TEST_F(CardFixture, theSamplingRateWarningNamesTheCardsThatDoNotSupportTheNewRate)
{
    const auto warning = ZgetMessageText(383);
    const auto question = ZgetMessageText(384);

    auto made = device(optionSlotDevice);
    ASSERT_TRUE(made->ZsetSlotCard(0, eightMicIn));
    juce::String text = "untouched";
    EXPECT_TRUE(made->ZgetUnsupportedCardsText(1, text));
    EXPECT_EQ(text, "untouched");

    ASSERT_TRUE(made->ZsetSlotCard(2, echoCancellingIn));
    ASSERT_TRUE(made->ZsetDanteOptionCard(dante32));
    EXPECT_FALSE(made->ZgetUnsupportedCardsText(1, text));
    EXPECT_EQ(text, warning + "    4 Mic Inputs with Echo Cancelling\n    Dante 32 x 32 (48 kHz)\n" + question);

    // A built-in Dante card alone: the Dante text; with slot cards: only the slot cards.
    auto fixed = device(fixedCardDevice);
    EXPECT_FALSE(fixed->ZgetUnsupportedCardsText(1, text));
    EXPECT_EQ(text, ZgetMessageText(429) + question);
    EXPECT_TRUE(text.startsWith("Will modify the Dante card to support the new device sampling rate."));
    ASSERT_TRUE(fixed->ZsetSlotCard(0, echoCancellingIn));
    EXPECT_FALSE(fixed->ZgetUnsupportedCardsText(1, text));
    EXPECT_EQ(text, warning + "    4 Mic Inputs with Echo Cancelling\n" + question);
}

TEST_F(CardFixture, switchingTheRateRemovesTheCardsThatDoNotSupportIt)
{
    auto made = device(optionSlotDevice);
    ASSERT_TRUE(made->ZsetSlotCard(0, eightMicIn));       // every rate
    ASSERT_TRUE(made->ZsetSlotCard(1, echoCancellingIn)); // rate 0 only
    ASSERT_TRUE(made->ZsetDanteOptionCard(dante32));      // rate 0 only
    made->calls.clear();
    made->ZsetModifiedFlag(false);

    made->ZswitchCardVariant(1);
    EXPECT_EQ(made->ZgetSlotCardID(0), eightMicIn);
    EXPECT_EQ(made->ZgetSlotCard(1), nullptr);
    EXPECT_EQ(made->ZgetDanteCard(), nullptr);
    EXPECT_EQ(made->calls, juce::StringArray({ "slot 2 9999999 0", "dante 9999999 0" }));
    EXPECT_TRUE(made->ZisModified());
    EXPECT_EQ(made->ZgetPointTotal(audio, ZIO::input), 8);

    // Without a Dante option the default Dante card of the new rate takes over; there is none here.
    auto fixed = device(fixedCardDevice);
    fixed->ZswitchCardVariant(1);
    EXPECT_EQ(fixed->ZgetDanteCard(), nullptr);
    fixed->ZswitchCardVariant(0);
    EXPECT_EQ(fixed->ZgetDanteCard(), nullptr); // a removed card is not brought back by the switch
}

TEST_F(CardFixture, analogChannelLimitsCountTheOptionSlotsOnly)
{
    auto made = device(optionSlotDevice); // at most 16 analog inputs
    ASSERT_TRUE(made->ZsetSlotCard(0, eightMicIn));
    ASSERT_TRUE(made->ZsetSlotCard(1, eightMicIn));

    juce::String message;
    EXPECT_FALSE(made->ZcheckSlotCardChoice(2, "4 Mic/Line Inputs", message));
    EXPECT_EQ(message, "The number of analog input channels is limited to a maximum of 16.");
    message.clear();
    EXPECT_TRUE(made->ZcheckSlotCardChoice(1, "4 Mic/Line Inputs", message)); // replaces slot 1's eight
    EXPECT_TRUE(made->ZcheckSlotCardChoice(2, "8 Line Outputs", message));
    EXPECT_TRUE(made->ZcheckSlotCardChoice(2, "None", message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(made->ZcheckAnalogChannelLimits(message));

    ASSERT_TRUE(made->ZsetSlotCard(2, fourMicIn));
    EXPECT_FALSE(made->ZcheckAnalogChannelLimits(message));
    EXPECT_EQ(message, "The number of analog input channels is limited to a maximum of 16.");
}

TEST_F(CardFixture, aCustomMasterCardIsCheckedBeforeItReplacesTheOldOne)
{
    auto made = device(customMasterDevice);
    ZCardConnectivityComponent::Counts inputs {}, inOuts {}, outputs {};
    inputs[1] = 4;
    outputs[1] = 2;
    inOuts[6] = 1;
    ASSERT_TRUE(made->ZsetCustomMasterCardConfig(inputs, inOuts, outputs));
    EXPECT_EQ(made->ZgetPointTotal(dante, ZIO::input), 4);
    EXPECT_EQ(made->ZgetNumOutputPoints(), 2);

    const auto* master = made->ZgetMasterCard();
    const auto points = made->ZgetInputPoints();
    inputs[0] = 300;
    ZLogCapture log;
    EXPECT_FALSE(made->ZsetCustomMasterCardConfig(inputs, inOuts, outputs));
    EXPECT_EQ(made->ZgetMasterCard(), master);
    EXPECT_EQ(made->ZgetInputPoints(), points);
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(),
                        "ZCardConnectivityComponent::ZsetCustomMasterCardConfig: Error re-constructing IO points"),
              log.lines().end());
}

TEST_F(CardFixture, slotMarkersAreDrawnBesideTheRunsOfEachOptionSlot)
{
    auto made = device(optionSlotDevice);
    juce::MemoryOutputStream plain;
    int handle = 100;
    ASSERT_TRUE(made->ZwriteDXF(plain, { 0, 0 }, { 1000, 1000 }, handle));
    // Texts are written as \U+ escapes: "S1" is \U+0053\U+0031.
    const auto marker = [](int slot) { return juce::String("\\U+0053\\U+003") + juce::String(slot) + "\n"; };
    EXPECT_FALSE(plain.toString().replace("\r\n", "\n").contains(marker(1)));

    ASSERT_TRUE(made->ZsetSlotCard(0, fourMicIn));
    ASSERT_TRUE(made->ZsetSlotCard(2, fourLineOut));
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(made->ZwriteDXF(stream, { 0, 0 }, { 1000, 1000 }, handle));
    const auto text = stream.toString().replace("\r\n", "\n");
    EXPECT_TRUE(text.contains(marker(1)));
    EXPECT_TRUE(text.contains(marker(3)));
    EXPECT_FALSE(text.contains(marker(2)));
    EXPECT_TRUE(text.contains(juce::String(0x6060FF)));
}

TEST_F(CardFixture, withoutADeviceDefinitionTheCardSettersRefuseAndTheSwitchOnlyMarks)
{
    ZLogCapture log;
    auto made = device(fourMicIn); // a board, not a device definition
    EXPECT_EQ(log.lines(), std::vector<std::string>({ "ZCardConnectivityComponent::ZobjectInitialize: Cannot obtain Device Definition for ID :600100" }));
    EXPECT_EQ(made->ZgetMasterCard(), nullptr);
    EXPECT_FALSE(made->ZsetSlotCard(0, eightMicIn));
    EXPECT_FALSE(made->ZsetDanteOptionCard(dante32));
    juce::String text = "kept";
    EXPECT_TRUE(made->ZgetUnsupportedCardsText(1, text));
    EXPECT_EQ(text, "kept");
    made->ZsetModifiedFlag(false);
    made->ZswitchCardVariant(1);
    EXPECT_TRUE(made->ZisModified());
    EXPECT_FALSE(made->ZsetPropertyValue(ZCardConnectivityComponent::firstSlotRow, "None"));
    EXPECT_EQ(made->ZgetNumInputPoints(), 0);
}

namespace
{
// A device with a built-in Dante card per rate, two slots and no analog limit.
constexpr const char* perRateDanteDevice =
    "<DEFINITION ID=\"799990\" NAME=\"TEST-DEVICE\" DESC=\"Test device\" CAT1=\"DEVICES\" MANUFACTURER=\"Zanvor\" "
    "BOOT_ID=\"0x5020\" PROCESSOR=\"TOLVEN_DSP_1C\" MASTER_IO_CARD=\"MASTER_TOLVEN_TD\" IOCARD_CONFIGURABLE=\"TRUE\" "
    "IOCARD_MAX=\"2\" SLOT_TYPE=\"CARD_4MIC_IN CARD_8MIC_IN\" DANTE_DEFAULT_TYPE=\"CARD_DANTE_32_48K CARD_DANTE_16_96K\"/>";
} // namespace

TEST_F(CardFixture, aBuiltInDanteCardIsReplacedByTheDefaultCardOfTheNewRate)
{
    ExtraDeviceAccess access(perRateDanteDevice);
    ASSERT_EQ(access.id, 799990);
    auto made = device(access.id);
    ASSERT_EQ(made->ZgetDanteOptionCardID(), dante32);
    ASSERT_TRUE(made->ZsetPropertyValue(ZCardConnectivityComponent::dantePointCountRow, 24));
    made->calls.clear();

    made->ZswitchCardVariant(1);
    EXPECT_EQ(made->ZgetDanteOptionCardID(), 600114);
    EXPECT_EQ(made->ZgetDantePointCount(), 16u); // clamped into the new board's range
    EXPECT_EQ(made->calls, juce::StringArray({ "dante 65525 16" }));
    EXPECT_EQ(made->ZgetPointTotal(dante, ZIO::input), 16);

    // Without an analog limit every choice passes.
    juce::String message;
    ASSERT_TRUE(made->ZsetSlotCard(0, eightMicIn));
    EXPECT_TRUE(made->ZcheckSlotCardChoice(1, "8 Mic/Line Inputs", message));
    EXPECT_TRUE(made->ZcheckAnalogChannelLimits(message));
    EXPECT_TRUE(message.isEmpty());
}
