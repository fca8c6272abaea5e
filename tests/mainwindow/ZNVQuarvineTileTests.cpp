#include "ZNVTileTestSupport.h"
#include "ZTestSupport.h"
#include "definitions/ZDefinitionTestSupport.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "gui/ZGUISystemViewTestSupport.h" // tests/gui
#include "gui/ZSharedGUIResources.h"
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "mainwindow/ZNetworkViewDisplay.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "proxies/ZQuarvineDeviceProxies.h"
#include "proxies/ZRemoteCommands.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
/** Found plates of a Tolven model that flashes and keeps a clock. */
class ZNVQuarvineTileTest : public ::testing::Test
{
protected:
    ~ZNVQuarvineTileTest() override
    {
        display.reset();
        tile.reset();
    }

    ZQuarvinePhysicalDevice* addPlate(juce::int64 id, const juce::String& name, std::uint32_t word1 = 0,
                                      std::uint32_t word2 = 0)
    {
        auto* device = devices.add(id, name, model.get());
        auto* identity = device->ZgetProxy()->ZgetDeviceIdentity();
        identity->ZsetStatusWord1(word1);
        identity->ZsetStatusWord2(word2);
        if (display != nullptr)
            display->ZphysicalDeviceAdded(device);
        return device;
    }

    const std::unique_ptr<ZTolvenDeviceDefinition> model = ZDefinitionTest::read<ZTolvenDeviceDefinition>(
        R"(<DEFINITION ID="701950" FLASH="TRUE" CHECK_CLOCK="TRUE" REMOTE_RST="TRUE"/>)");
    ZNVTileTest::RecordedDevices<> devices;
    std::unique_ptr<ZNetworkViewDisplay> display;
    std::unique_ptr<ZNVDeviceGUIComponent> tile;
};

class IdentifyRecorder : public ZNVDeviceGUIComponentListener
{
public:
    void ZremoveDeviceRequest(ZNVDeviceGUIComponent*) override {}
    void ZopenDeviceDesignRequest(ZPhysicalDevice*, int, int) override {}
    void ZidentifyDeviceRequest(ZPhysicalDevice* device) override { identified.add(device); }
    void ZopenDeviceConfigurationRequest(ZPhysicalDevice*, int, int) override {}
    juce::Array<ZPhysicalDevice*> identified;
};
} // namespace

TEST_F(ZNVQuarvineTileTest, theIdentifyButtonShowsWhileTheDeviceIsNotFlashingAndAClickAsksTheView)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    auto* device = addPlate(7, "Plate");
    tile = std::make_unique<ZNVDeviceGUIComponent>(device);
    tile->setSize(320, 160);
    tile->ZobtainDataFromModel();
    auto& button = tile->ZgetIdentifyButton();
    ASSERT_EQ(button.getParentComponent(), tile.get());
    EXPECT_EQ(button.getButtonText(), "Identify");
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(270, 130, 40, 20));

    IdentifyRecorder recorder;
    tile->ZaddListener(&recorder);
    ZWindowTest::Window window({ 10, 10, 400, 240 });
    window.place(*tile, { 20, 20, 320, 160 });
    window.click(button);
    EXPECT_EQ(recorder.identified, juce::Array<ZPhysicalDevice*>({ device }));

    // For a person to look at: muted, loading, an amplifier fault and a link problem.
    ZloadSharedGUIResources();
    tile->ZsetDeviceStatus(0x4 | 0x20 | 0x4000 | 0x1000);
    tile->ZdeviceLinkStateChanged(device, 2);
    ZGUITest::writeSnapshotForReview(tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f),
                                     "network-tile-indicators.png");
    ZreleaseSharedGUIResources();

    tile->ZsetDeviceStatus(0x2);
    EXPECT_EQ(button.getParentComponent(), nullptr);
    EXPECT_TRUE(tile->ZisIndicatorShown(ZNVDeviceGUIComponent::flashingLabel));
    window.removeChildComponent(tile.get());
}

TEST_F(ZNVQuarvineTileTest, identifyingASecondDeviceStopsTheFirstFromFlashing)
{
    display = std::make_unique<ZNetworkViewDisplay>();
    addPlate(1, "First", 0x2);
    auto* second = addPlate(2, "Second");
    auto* third = addPlate(3, "Third");
    ASSERT_EQ(display->ZgetNumTiles(), 3);
    display->ZidentifyDeviceRequest(second);
    const auto flashOn = juce::String(ZRemoteCommand::setDeviceFlash) + " 1";
    const auto flashOff = juce::String(ZRemoteCommand::setDeviceFlash) + " 0";
    EXPECT_EQ(devices.taken(0), juce::StringArray({ flashOff }));
    EXPECT_EQ(devices.taken(1), juce::StringArray({ flashOn }));
    EXPECT_TRUE(devices.taken(2).isEmpty());
    (void) third;
}

TEST_F(ZNVQuarvineTileTest, clockSyncAsksPerDeviceAndOnlyOkSetsTheClockAndRestarts)
{
    auto* device = addPlate(5, "Clocked", 0, 0x2);
    tile = std::make_unique<ZNVDeviceGUIComponent>(device);
    ZScriptedAlerts alerts;
    alerts.ZqueueAnswer(0); // Cancel
    tile->ZsyncDeviceClock();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].text.startsWith(ZgetMessageText(397) + "Clocked -> ")) << alerts.shown[0].text;
    EXPECT_TRUE(alerts.shown[0].text.endsWith(ZgetMessageText(398)));
    EXPECT_TRUE(devices.taken(0).isEmpty());

    alerts.ZqueueAnswer(1); // Ok
    tile->ZsyncDeviceClock();
    auto commands = devices.taken(0);
    commands.sort(false);
    EXPECT_EQ(commands.joinIntoString(","),
              juce::String(ZRemoteCommand::remoteReset) + "," + juce::String(ZRemoteCommand::syncRealTimeClock));

    // A clock that already matches, or a device off line, is left alone without a question.
    device->ZgetProxy()->ZgetDeviceIdentity()->ZsetStatusWord2(0);
    tile->ZsyncDeviceClock();
    device->ZgetProxy()->ZgetDeviceIdentity()->ZsetStatusWord2(0x2);
    devices.proxies[0]->ZsetOnlineFlag(false);
    tile->ZsyncDeviceClock();
    EXPECT_EQ(alerts.shown.size(), 2u);
    EXPECT_TRUE(devices.taken(0).isEmpty());
}
