#include "dialogs/devicesetup/ZDanteDeviceSetupChannelScreen.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupTestSupport.h"
#include "gui/ZGUIColours.h"
#include "gui/ZGUISystemViewTestSupport.h"
#include "gui/ZStringInputTextBox.h"
#include "gui/ZWidgetTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZLogCapture.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

using namespace ZDanteSetupTest;
using DanteChannelPage = ZDanteDeviceSetupChannelScreen;

namespace
{
constexpr int danteChannelPageWidth = 700;

/** A device once its channel lists are known on both sides. */
ZDantePhysicalDevice* danteDeviceWithChannels(DanteNetwork& network, const juce::String& name, int receive,
                                              int transmit)
{
    auto* device = network.device(name);
    if (device == nullptr
        || ! ZpumpMessagesUntil(
            [&]
            {
                return device->ZgetDanteNumReceiveChannels() == receive
                    && device->ZgetDanteNumTransmitChannels() == transmit
                    && device->ZgetDanteReceiveChannelName(receive - 1).isNotEmpty()
                    && device->ZgetDanteTransmitChannelMuteStates().size() >= transmit;
            },
            20000))
        return nullptr;
    return device;
}

bool danteRowShown(juce::Component& widget, DanteChannelPage& page)
{
    return widget.getParentComponent() == &page && widget.isVisible();
}
} // namespace

TEST(ZDanteDeviceSetupChannelScreen, rowsFollowTheDeviceCountsAndShowItsNamesLabelsAndMutes)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    DanteNetwork network;
    auto* box = danteDeviceWithChannels(network, "Stage-Box", 2, 8);
    auto* plate = danteDeviceWithChannels(network, "Wall-Plate", 128, 128);
    ASSERT_TRUE(box != nullptr && plate != nullptr);
    ShownDantePage<DanteChannelPage> shown(network.detail(*box), danteChannelPageWidth, 320);
    auto& page = shown.page;

    EXPECT_EQ(page.getHeight(), 23 * 8 + 115);
    EXPECT_EQ(page.getWidth(), danteChannelPageWidth);
    EXPECT_EQ(page.ZgetReceiveRowsShown(), 2);
    EXPECT_EQ(page.ZgetTransmitRowsShown(), 8);
    EXPECT_EQ(page.ZgetReceiveBox(0).ZgetEditor().getText(), "Mic 1");
    EXPECT_EQ(page.ZgetReceiveBox(1).ZgetEditor().getText(), "Mic 2");
    EXPECT_FALSE(danteRowShown(*page.ZgetReceiveBox(2).ZgetComponent(), page));
    EXPECT_EQ(page.ZgetReceiveBox(3).ZgetPropertyID(), 1004);
    EXPECT_EQ(page.ZgetTransmitLabelBox(3).ZgetPropertyID(), 2004);
    EXPECT_EQ(page.ZgetTransmitNameLabel(0).getText(), "01");
    EXPECT_EQ(page.ZgetTransmitNameLabel(7).getText(), "08");
    EXPECT_EQ(page.ZgetTransmitLabelBox(0).ZgetEditor().getText(), "Vocals");
    EXPECT_EQ(page.ZgetTransmitLabelBox(7).ZgetEditor().getText(), "Spare");
    EXPECT_EQ(page.ZgetMuteButton(0).getButtonText(), ZgetUIText(289));
    EXPECT_EQ(page.ZgetMuteButton(1).getButtonText(), ZgetUIText(288));
    EXPECT_TRUE(danteRowShown(page.ZgetMuteButton(7), page));
    EXPECT_FALSE(danteRowShown(page.ZgetMuteButton(8), page));
    EXPECT_TRUE(danteRowShown(page.ZgetMuteAllButton(), page));
    EXPECT_TRUE(danteRowShown(page.ZgetUnmuteAllButton(), page));

    // Row 1 in the layout: a = 280, c = 420, s = 130.
    EXPECT_EQ(page.ZgetReceiveBox(1).ZgetComponent()->getBounds(), juce::Rectangle<int>(90, 118, 160, 20));
    EXPECT_EQ(page.ZgetTransmitNameLabel(1).getBounds(), juce::Rectangle<int>(370, 118, 130, 20));
    EXPECT_EQ(page.ZgetTransmitLabelBox(1).ZgetComponent()->getBounds(), juce::Rectangle<int>(510, 118, 130, 20));
    EXPECT_EQ(page.ZgetMuteButton(1).getBounds(), juce::Rectangle<int>(640, 118, 40, 20));

    // No background of its own: the host's colour shows beside the frames; the name labels are grey.
    const auto picture = shown.window.snapshot();
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 5, 5, juce::Colours::white));
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, 10, 100, juce::Colour(ZGUIColours::DeviceSetup::sectionFrame)));
    const auto label = page.ZgetTransmitNameLabel(2).getBounds();
    EXPECT_TRUE(ZGUITest::pixelIsColour(picture, label.getRight() - 3, label.getY() + 2,
                                        juce::Colour(ZGUIColours::DeviceSetup::channelNameLabel)));
    ZWindowTest::Window::writeSnapshot(page, "dante-setup-channel-page");

    // A larger device shows its 128 rows; attached again, the same rows are only refilled.
    page.ZsetDanteDevice(network.detail(*plate), true);
    EXPECT_EQ(page.getHeight(), 23 * 128 + 115);
    EXPECT_TRUE(danteRowShown(*page.ZgetReceiveBox(127).ZgetComponent(), page));
    EXPECT_TRUE(danteRowShown(page.ZgetMuteButton(127), page));
    EXPECT_EQ(page.ZgetTransmitNameLabel(127).getText(), "128");
    EXPECT_EQ(page.ZgetReceiveBox(127).ZgetEditor().getText(), "In 128");
    page.ZdetachDevice();
    EXPECT_EQ(page.ZgetReceiveRowsShown(), 128);
}

TEST(ZDanteDeviceSetupChannelScreen, channelEventsRefillOneRowAndOutOfRangeOnesAreLogged)
{
    DanteNetwork network;
    auto* plate = danteDeviceWithChannels(network, "Wall-Plate", 128, 128);
    ASSERT_NE(plate, nullptr);
    auto* detail = network.detail(*plate);
    DanteChannelPage page;
    page.setSize(danteChannelPageWidth, 10);
    page.ZsetDanteDevice(detail, true);

    // The device renames its last transmit channel, labels it and mutes it: the row follows.
    auto simulated = network.simulated("Wall-Plate");
    simulated.transmit[127].name = "Last";
    simulated.transmit[127].labels = juce::StringArray("Back");
    simulated.transmit[127].muted = true;
    simulated.receive[126].name = "Next to last";
    network.simulation.layer->ZputDevice(simulated);
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            return page.ZgetTransmitNameLabel(127).getText() == "Last"
                && page.ZgetTransmitLabelBox(127).ZgetEditor().getText() == "Back"
                && page.ZgetMuteButton(127).getButtonText() == ZgetUIText(289)
                && page.ZgetReceiveBox(126).ZgetEditor().getText() == "Next to last";
        },
        10000));
    EXPECT_EQ(page.ZgetTransmitNameLabel(126).getText(), "127");

    // Channel 128 and an unknown property id only write their log lines.
    ZLogCapture log;
    page.ZdanteConnectionOutputModifiedHandler(ZDanteConnectionListener::transmitNameChanged, detail, 128);
    page.ZdanteConnectionInputModifiedHandler(ZDanteConnectionListener::receiveNameChanged, detail, 128);
    juce::var text("x");
    page.ZpropertyDataChangedHandler(3001, text);
    const std::vector<std::string> expected {
        "ZDanteDeviceSetupChannelScreen::ZdanteConnectionOutputModifiedHandler: channel number too large:128",
        "ZDanteDeviceSetupChannelScreen::ZdanteConnectionInputModifiedHandler: channel number too large:128",
        "ZDanteDeviceSetupChannelScreen::ZpropertyDataChangedHandler: Invalid Property ID:3001",
    };
    for (const auto& line : expected)
    {
        const auto lines = log.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

TEST(ZDanteDeviceSetupChannelScreen, muteButtonsReadTheDeviceEachTimeAndTheAllButtonsCoverEveryRow)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    DanteNetwork network;
    auto* box = danteDeviceWithChannels(network, "Stage-Box", 2, 8);
    ASSERT_NE(box, nullptr);
    ShownDantePage<DanteChannelPage> shown(network.detail(*box), danteChannelPageWidth, 320);
    auto& page = shown.page;
    const auto muted = [&](int channel) { return network.simulated("Stage-Box").transmit[(size_t) channel].muted; };

    // Each press reads the device's state as it is then. The Dante proxy holds a requested value
    // at once, so a second press right after the first asks for the opposite.
    network.simulation.layer->ZsetReplyLatency(400);
    const auto requestsBefore = network.simulation.layer->ZgetRequestTimes().size();
    shown.window.click(page.ZgetMuteButton(2));
    EXPECT_TRUE(box->ZgetDanteTransmitChannelMuteState(2));
    shown.window.click(page.ZgetMuteButton(2));
    EXPECT_FALSE(box->ZgetDanteTransmitChannelMuteState(2));
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&] { return network.simulation.layer->ZgetRequestTimes().size() >= requestsBefore + 2; }, 10000));
    ZpumpMessages(1000);
    EXPECT_FALSE(muted(2));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetMuteButton(2).getButtonText() == ZgetUIText(288); }, 10000));
    network.simulation.layer->ZsetReplyLatency(0);

    // One press: the device mutes, and the button says what a press does next.
    shown.window.click(page.ZgetMuteButton(2));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return muted(2); }, 10000))
        << box->ZgetDanteTransmitChannelMuteState(2) << " " << page.ZgetMuteButton(2).getButtonText();
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetMuteButton(2).getButtonText() == ZgetUIText(289); }, 10000));

    shown.window.click(page.ZgetMuteAllButton());
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            for (int k = 0; k < 8; ++k)
                if (! muted(k))
                    return false;
            return true;
        },
        10000));
    shown.window.click(page.ZgetUnmuteAllButton());
    EXPECT_TRUE(ZpumpMessagesUntil(
        [&]
        {
            for (int k = 0; k < 8; ++k)
                if (muted(k))
                    return false;
            return true;
        },
        10000));
}

//==============================================================================
/** The edits type into the boxes: they need the keyboard focus of a display of their own. */
class ZDanteDeviceSetupChannelScreenFocusTest : public ::testing::Test
{
};

TEST_F(ZDanteDeviceSetupChannelScreenFocusTest, anEditedNameOrLabelIsSentAsTypedAndTheBoxKeepsItUntilTheDeviceAnswers)
{
    std::string reason;
    if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
        GTEST_SKIP() << reason;
    DanteNetwork network;
    auto* plate = danteDeviceWithChannels(network, "Wall-Plate", 128, 128);
    ASSERT_NE(plate, nullptr);
    ShownDantePage<DanteChannelPage> shown(network.detail(*plate), danteChannelPageWidth, 320);
    auto& page = shown.page;

    const struct
    {
        const char* name;
        ZStringInputTextBox* box;
        juce::String typed;
        std::function<juce::String()> simulated;
    } edits[] = {
        { "receive box 3", &page.ZgetReceiveBox(3), "Lectern",
          [&] { return network.simulated("Wall-Plate").receive[3].name; } },
        { "transmit label 2", &page.ZgetTransmitLabelBox(2), "Monitor",
          [&] { return network.simulated("Wall-Plate").transmit[2].labels.joinIntoString(","); } },
    };
    for (const auto& e : edits)
    {
        SCOPED_TRACE(e.name);
        auto& editor = e.box->ZgetEditor();
        network.simulation.layer->ZsetReplyLatency(300);
        ASSERT_TRUE(ZWindowTest::Window::focus(editor));
        editor.selectAll();
        shown.window.typeText(e.typed);
        shown.window.pressKey(juce::KeyPress::returnKey);
        ZpumpMessages(20);
        EXPECT_EQ(editor.getText(), e.typed);
        EXPECT_TRUE(ZpumpMessagesUntil([&] { return e.simulated().contains(e.typed); }, 10000)) << e.simulated();
        network.simulation.layer->ZsetReplyLatency(0);
        EXPECT_TRUE(ZpumpMessagesUntil([&] { return editor.getText() == e.typed; }, 2000));
    }
}
