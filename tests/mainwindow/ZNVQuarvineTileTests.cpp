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
/** A Quarvine-family proxy that writes down the remote commands it is given instead of sending
    them ("command" or "command argument"). */
class ZTestRecordingQuarvineProxy : public ZQuarvineDeviceProxy
{
public:
    using ZQuarvineDeviceProxy::ZQuarvineDeviceProxy;

    bool ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments) override
    {
        const juce::ScopedLock sl(lock);
        juce::String line(command);
        for (const auto& argument : arguments)
            line << " " << (argument.isBool() ? juce::String((bool) argument ? 1 : 0) : argument.toString());
        commands.add(line);
        return true;
    }

    juce::StringArray taken()
    {
        ZinterruptAndWaitForCommands(5000);
        const juce::ScopedLock sl(lock);
        auto copy = commands;
        commands.clear();
        return copy;
    }

private:
    juce::CriticalSection lock;
    juce::StringArray commands;
};

/** Found plates of a Tolven model that flashes and keeps a clock. */
class ZNVQuarvineTileTest : public ::testing::Test
{
protected:
    ZNVQuarvineTileTest()
    {
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        manager = ZPhysicalDeviceManager::ZgetInstance();
    }

    ~ZNVQuarvineTileTest() override
    {
        display.reset();
        tile.reset();
        for (auto& proxy : proxies)
            proxy->ZabortAndWaitForCommands(5000);
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        for (auto& proxy : proxies)
        {
            proxy->ZsetOnlineFlag(false);
            proxy->ZleaveNetworkTick();
        }
    }

    ZQuarvinePhysicalDevice* addPlate(juce::int64 id, const juce::String& name, std::uint32_t word1 = 0,
                                      std::uint32_t word2 = 0)
    {
        ZDeviceID::Ptr identity(new ZTolvenDeviceID());
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName(name);
        identity->ZsetStatusWord1(word1);
        identity->ZsetStatusWord2(word2);
        proxies.push_back(std::make_unique<ZTestRecordingQuarvineProxy>(identity.get()));
        proxies.back()->ZsetDeviceDefinitionCache(model.get());
        proxies.back()->ZsetOnlineFlag(true);
        auto* device = static_cast<ZQuarvinePhysicalDevice*>(
            manager->ZaddPhysicalDevice(std::make_unique<ZQuarvinePhysicalDevice>(proxies.back().get())));
        if (display != nullptr)
            display->ZphysicalDeviceAdded(device);
        return device;
    }

    const std::unique_ptr<ZTolvenDeviceDefinition> model = ZDefinitionTest::read<ZTolvenDeviceDefinition>(
        R"(<DEFINITION ID="701950" FLASH="TRUE" CHECK_CLOCK="TRUE" REMOTE_RST="TRUE"/>)");
    std::vector<std::unique_ptr<ZTestRecordingQuarvineProxy>> proxies;
    ZPhysicalDeviceManager* manager = nullptr;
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
    EXPECT_EQ(proxies[0]->taken(), juce::StringArray({ flashOff }));
    EXPECT_EQ(proxies[1]->taken(), juce::StringArray({ flashOn }));
    EXPECT_TRUE(proxies[2]->taken().isEmpty());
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
    EXPECT_TRUE(proxies[0]->taken().isEmpty());

    alerts.ZqueueAnswer(1); // Ok
    tile->ZsyncDeviceClock();
    auto commands = proxies[0]->taken();
    commands.sort(false);
    EXPECT_EQ(commands.joinIntoString(","),
              juce::String(ZRemoteCommand::remoteReset) + "," + juce::String(ZRemoteCommand::syncRealTimeClock));

    // A clock that already matches, or a device off line, is left alone without a question.
    device->ZgetProxy()->ZgetDeviceIdentity()->ZsetStatusWord2(0);
    tile->ZsyncDeviceClock();
    device->ZgetProxy()->ZgetDeviceIdentity()->ZsetStatusWord2(0x2);
    proxies[0]->ZsetOnlineFlag(false);
    tile->ZsyncDeviceClock();
    EXPECT_EQ(alerts.shown.size(), 2u);
    EXPECT_TRUE(proxies[0]->taken().isEmpty());
}
