#include "ZTestSupport.h"
#include "app/ZSystemSettings.h"
#include "definitions/ZObjectFactory.h"
#include "gui/ZGUISystemViewTestSupport.h" // tests/gui
#include "gui/ZSharedGUIResources.h"
#include "mainwindow/ZNVDeviceGUIComponent.h"
#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace
{
using Tile = ZNVDeviceGUIComponent;

/** A found device as the physical-device manager holds it: identity, proxy and physical device. */
struct FoundDevice
{
    FoundDevice()
    {
        identity->ZsetDeviceID64(0x001a2b3c4d5e);
        identity->ZsetDeviceName("Stage Rack");
        identity->ZsetModelName("ZWP I/O");
        const std::uint8_t mac[] = { 0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e };
        identity->ZsetMacAddress(mac);
        const std::uint8_t ip[] = { 10, 77, 0, 2 };
        identity->ZsetIPAddress(ip);
        const std::uint8_t mask[] = { 255, 255, 255, 0 };
        identity->ZsetSubnetMask(mask);
        identity->ZsetStatusWord1(0);
        identity->ZsetStatusWord2(0);
    }

    ~FoundDevice()
    {
        device.reset();
        proxy->ZsetOnlineFlag(false);
        proxy->ZleaveNetworkTick();
    }

    /** Sets a word in the identity and tells the listeners as the device does. */
    void reportWord1(std::uint32_t word)
    {
        identity->ZsetStatusWord1(word);
        for (auto* listener : device->ZgetStatusListeners())
            listener->ZdeviceStatusChanged(device.get());
    }
    void reportWord2(std::uint32_t word)
    {
        identity->ZsetStatusWord2(word);
        for (auto* listener : device->ZgetStatusListeners())
            listener->ZdeviceExtendedStatusChanged(device.get());
    }

    ZDeviceID::Ptr identity { new ZTolvenDeviceID() };
    std::unique_ptr<ZDeviceProxy> proxy { std::make_unique<ZDeviceProxy>(identity.get()) };
    std::unique_ptr<ZPhysicalDevice> device { std::make_unique<ZPhysicalDevice>(proxy.get()) };
};

std::unique_ptr<Tile> makeTile(ZPhysicalDevice& device, int type = 410000)
{
    std::unique_ptr<Tile> tile(
        dynamic_cast<Tile*>(ZObjectFactory::Zget().ZcreateObject(type, nullptr, ZFactoryArgument(&device))));
    if (tile != nullptr)
        tile->setSize(320, 160);
    return tile;
}

juce::String tooltipOf(juce::Component* indicator)
{
    auto* client = dynamic_cast<juce::SettableTooltipClient*>(indicator);
    return client != nullptr ? client->getTooltip() : juce::String();
}

juce::String textOf(juce::Component* indicator)
{
    auto* label = dynamic_cast<juce::Label*>(indicator);
    return label != nullptr ? label->getText() : juce::String();
}

struct SharedPictures
{
    SharedPictures() { ZloadSharedGUIResources(); }
    ~SharedPictures() { ZreleaseSharedGUIResources(); }
};

class Recorder : public ZNVDeviceGUIComponentListener
{
public:
    void ZremoveDeviceRequest(ZNVDeviceGUIComponent* tile) override
    {
        removed.add(tile);
        if (onRemove)
            onRemove();
    }
    std::function<void()> onRemove;
    void ZidentifyDeviceRequest(ZPhysicalDevice* device) override { identified.add(device); }
    void ZopenDeviceDesignRequest(ZPhysicalDevice*, int, int) override {}
    void ZopenDeviceConfigurationRequest(ZPhysicalDevice*, int, int) override {}
    juce::Array<ZNVDeviceGUIComponent*> removed;
    juce::Array<ZPhysicalDevice*> identified;
};
} // namespace

TEST(ZNVDeviceGUIComponentTest, theFactoryMakesTheTileForTheBaseAndEveryFamilyIdWithUnknownStatusWords)
{
    FoundDevice found;
    for (int type = 410000; type <= 410013; ++type)
    {
        auto tile = makeTile(*found.device, type);
        ASSERT_NE(tile, nullptr) << type;
        EXPECT_EQ(tile->ZgetPhysicalDevice(), found.device.get());
        EXPECT_EQ(tile->ZgetStatusWord1(), 0xffffffffu);
        EXPECT_EQ(tile->ZgetStatusWord2(), 0xffffffffu);
        EXPECT_TRUE(found.device->ZgetStatusListeners().contains(tile.get()));
        tile.reset();
        EXPECT_TRUE(found.device->ZgetStatusListeners().isEmpty()) << type;
    }
    EXPECT_EQ(makeTile(*found.device)->ZgetDeviceID(), 0x001a2b3c4d5e);
}

TEST(ZNVDeviceGUIComponentTest, theIndicatorsFollowBothStatusWords)
{
    const SharedPictures pictures;
    struct Case
    {
        const char* name;
        std::uint32_t word1, word2;
        std::vector<Tile::Indicator> shown;
        std::vector<std::pair<Tile::Indicator, juce::String>> tooltips;
        std::vector<std::pair<Tile::Indicator, juce::String>> texts;
    };
    const std::vector<Case> cases = {
        { "first report of 0 clears everything", 0, 0, {}, {}, {} },
        { "amplifier fault and shutdown",
          0x40000 | 0x4000,
          0,
          { Tile::amplifierFaultIcon, Tile::amplifierShutdownIcon },
          { { Tile::amplifierFaultIcon, "Amp DC voltage fault\n" },
            { Tile::amplifierShutdownIcon, "Amp over temp fault. Shutdown!\n" } },
          {} },
        { "every amplifier line in order",
          0x4000 | 0x8000 | 0x10000 | 0x20000 | 0x80000 | 0x100000,
          0,
          { Tile::amplifierFaultIcon, Tile::amplifierShutdownIcon },
          { { Tile::amplifierFaultIcon,
              "Amp DC voltage fault\nAmp over current fault\nAmp over voltage fault\n"
              "Amp under voltage fault\nAmp over temp warning\n" },
            { Tile::amplifierShutdownIcon, "Amp fault shutdown\n" } },
          {} },
        { "busy, muted, flashing, recovery",
          0x1 | 0x4 | 0x2 | 0x800,
          0,
          { Tile::busyIcon, Tile::mutedIcon, Tile::flashingLabel, Tile::recoveryLabel },
          { { Tile::busyIcon, "Device busy" }, { Tile::mutedIcon, "Device audio muted" } },
          { { Tile::flashingLabel, "Flashing" }, { Tile::recoveryLabel, "FW Recovery" } } },
        { "heat and sampling rate and failed upgrade",
          0x8 | 0x400000 | 0x800000 | 0x1000 | 0x2000,
          0,
          { Tile::heatErrorIcon, Tile::heatInfoIcon, Tile::heatWarningIcon, Tile::samplingRateLabel,
            Tile::firmwareUpgradeFailedIcon },
          { { Tile::firmwareUpgradeFailedIcon, ZgetStatusText(217) } },
          { { Tile::samplingRateLabel, "Sampling Rate Error" } } },
        { "loading",
          0x20,
          0,
          { Tile::loadingLabel },
          { { Tile::loadingLabel, ZgetStatusText(219) } },
          { { Tile::loadingLabel, "Loading ..." } } },
        { "a load error hides loading",
          0x20,
          0x40,
          { Tile::loadingLabel },
          { { Tile::loadingLabel, ZgetStatusText(220) } },
          { { Tile::loadingLabel, "Config. Load Error" } } },
        { "upload progress", 0, 0x1, { Tile::progressBar }, {}, {} },
    };
    const std::vector<Tile::Indicator> all = { Tile::mutedIcon,          Tile::firmwareUpgradeFailedIcon,
                                               Tile::amplifierFaultIcon, Tile::amplifierShutdownIcon,
                                               Tile::heatInfoIcon,       Tile::heatWarningIcon,
                                               Tile::heatErrorIcon,      Tile::busyIcon,
                                               Tile::samplingRateLabel,  Tile::loadingLabel,
                                               Tile::flashingLabel,      Tile::recoveryLabel,
                                               Tile::progressBar };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        FoundDevice found;
        auto tile = makeTile(*found.device);
        // Every indicator on first, so that the case shows it clears what it does not set.
        tile->ZsetDeviceStatus(0x00ffffff);
        tile->ZsetDeviceExtendedStatus(0xffffffbf);
        found.identity->ZsetStatusWord1(c.word1);
        found.identity->ZsetStatusWord2(c.word2);
        tile->ZobtainDataFromModel();
        for (auto which : all)
        {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), which) != c.shown.end();
            EXPECT_EQ(tile->ZisIndicatorShown(which), expected) << "indicator " << (int) which;
        }
        for (const auto& [which, text] : c.tooltips)
            EXPECT_EQ(tooltipOf(tile->ZgetIndicator(which)), text) << "indicator " << (int) which;
        for (const auto& [which, text] : c.texts)
            EXPECT_EQ(textOf(tile->ZgetIndicator(which)), text) << "indicator " << (int) which;
    }
}

TEST(ZNVDeviceGUIComponentTest, theFirstReportOfZeroClearsAFreshTileAndNoticesApplyTheIdentityWords)
{
    const SharedPictures pictures;
    FoundDevice found;
    auto tile = makeTile(*found.device);
    found.reportWord1(0);
    EXPECT_EQ(tile->ZgetStatusWord1(), 0u);
    EXPECT_FALSE(tile->ZisIndicatorShown(Tile::mutedIcon));

    found.reportWord1(0x4);
    EXPECT_TRUE(tile->ZisIndicatorShown(Tile::mutedIcon));
    found.reportWord2(0x40);
    EXPECT_EQ(textOf(tile->ZgetIndicator(Tile::loadingLabel)), "Config. Load Error");
    found.reportWord2(0);
    EXPECT_FALSE(tile->ZisIndicatorShown(Tile::loadingLabel));
    found.reportWord1(0);
    EXPECT_FALSE(tile->ZisIndicatorShown(Tile::mutedIcon));
}

TEST(ZNVDeviceGUIComponentTest, theIconRowStartsAtTheLeftAndPacksTheShownIconsInOrder)
{
    const SharedPictures pictures;
    FoundDevice found;
    auto tile = makeTile(*found.device);
    tile->ZsetDeviceStatus(0x4 | 0x4000 | 0x8);
    auto* muted = tile->ZgetIndicator(Tile::mutedIcon);
    auto* fault = tile->ZgetIndicator(Tile::amplifierFaultIcon);
    auto* heat = tile->ZgetIndicator(Tile::heatErrorIcon);
    const int rowY = 160 - ZSharedGUIResources::ZgetImageHeight(ZSharedImage::muteIcon) - 7;
    EXPECT_EQ(muted->getPosition(), juce::Point<int>(8, rowY));
    EXPECT_EQ(fault->getPosition(), juce::Point<int>(8 + muted->getWidth(), rowY));
    EXPECT_EQ(heat->getPosition(), juce::Point<int>(8 + muted->getWidth() + fault->getWidth(), rowY));
    EXPECT_GT(muted->getWidth(), 0);
}

TEST(ZNVDeviceGUIComponentTest, theLinkStateLabelTellsTcpErrorsInsideAndOutsideTheComputersSubnets)
{
    struct Case
    {
        const char* name;
        juce::StringArray interfaces;
        int state;
        bool shown;
        juce::String text, tooltip;
        juce::uint32 background;
    };
    const std::vector<Case> cases = {
        { "TCP error in a subnet of the computer",
          { "192.168.1.4", "10.77.0.1" },
          2,
          true,
          "TCP Error",
          ZgetStatusText(174),
          0xffff0000 },
        { "TCP error outside every subnet", { "192.168.1.4" }, 2, true, "IP Issue", ZgetStatusText(176), 0xffff0000 },
        { "TCP error without any interface", {}, 2, true, "IP Issue", ZgetStatusText(176), 0xffff0000 },
        { "no data", { "10.77.0.1" }, 3, true, "No Data", ZgetStatusText(175), 0xffffff00 },
        { "ready", { "10.77.0.1" }, 1, false, {}, {}, 0 },
        { "unknown", { "10.77.0.1" }, 0, false, {}, {}, 0 },
    };
    auto& settings = ZSystemSettings::Zget();
    const auto previous = settings.ZgetNetworkInterfaceAddresses();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings.ZsetNetworkInterfaceAddresses(c.interfaces);
        FoundDevice found;
        auto tile = makeTile(*found.device);
        found.device->ZgetStatusListeners()[0]->ZdeviceLinkStateChanged(found.device.get(), 3);
        found.device->ZgetStatusListeners()[0]->ZdeviceLinkStateChanged(found.device.get(), c.state);
        EXPECT_EQ(tile->ZisIndicatorShown(Tile::linkStateLabel), c.shown);
        if (! c.shown)
            continue;
        auto* label = dynamic_cast<juce::Label*>(tile->ZgetIndicator(Tile::linkStateLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getText(), c.text);
        EXPECT_EQ(label->getTooltip(), c.tooltip);
        EXPECT_EQ(label->findColour(juce::Label::backgroundColourId).getARGB(), c.background);
        EXPECT_EQ(label->getBounds(), juce::Rectangle<int>(6, 19, 61, 13));
    }
    settings.ZsetNetworkInterfaceAddresses(previous);
}

TEST(ZNVDeviceGUIComponentTest, onlyAnOfflineDeviceOffersRemovalWhichGoesToEveryListener)
{
    FoundDevice found;
    auto tile = makeTile(*found.device);
    Recorder first, second;
    tile->ZaddListener(&first);
    tile->ZaddListener(&first);
    tile->ZaddListener(nullptr);
    tile->ZaddListener(&second);

    found.proxy->ZsetOnlineFlag(true);
    juce::PopupMenu onlineMenu;
    EXPECT_TRUE(tile->ZfillPopupMenu(onlineMenu));
    EXPECT_EQ(onlineMenu.getNumItems(), 0);

    found.proxy->ZsetOnlineFlag(false);
    juce::PopupMenu offlineMenu;
    EXPECT_TRUE(tile->ZfillPopupMenu(offlineMenu));
    juce::PopupMenu::MenuItemIterator items(offlineMenu);
    ASSERT_TRUE(items.next());
    EXPECT_EQ(items.getItem().itemID, Tile::removeDeviceItem);
    EXPECT_EQ(items.getItem().text, "Remove Device From Designer");
    EXPECT_TRUE(items.getItem().isEnabled);

    tile->ZperformPopupAction(Tile::removeDeviceItem);
    EXPECT_EQ(first.removed, juce::Array<Tile*>({ tile.get() }));
    EXPECT_EQ(second.removed, juce::Array<Tile*>({ tile.get() }));

    tile->ZremoveListener(&first);
    tile->ZperformPopupAction(Tile::removeDeviceItem);
    EXPECT_EQ(first.removed.size(), 1);
    EXPECT_EQ(second.removed.size(), 2);
}

TEST(ZNVDeviceGUIComponentTest, aListenerThatDeletesTheTileEndsTheRemovalRequest)
{
    FoundDevice found;
    auto tile = makeTile(*found.device);
    // The view removes the device and with it the tile; the other listener hears nothing more.
    Recorder first, other;
    first.onRemove = [&tile] { tile.reset(); };
    auto* raw = tile.get();
    raw->ZaddListener(&first);
    raw->ZaddListener(&other);
    raw->ZperformPopupAction(Tile::removeDeviceItem);
    EXPECT_EQ(tile, nullptr);
    EXPECT_EQ(first.removed.size(), 1);
    EXPECT_TRUE(other.removed.isEmpty());
}

TEST(ZNVDeviceGUIComponentTest, clockSyncAsksNothingOfADeviceWithoutClockSupportOrOffline)
{
    ZScriptedAlerts alerts;
    FoundDevice found;
    found.identity->ZsetStatusWord2(0x2);
    auto tile = makeTile(*found.device);
    found.proxy->ZsetOnlineFlag(true);
    tile->ZsyncDeviceClock(); // not a Quarvine-family device
    found.proxy->ZsetOnlineFlag(false);
    tile->ZsyncDeviceClock();
    EXPECT_TRUE(alerts.shown.empty());
}

TEST(ZNVDeviceGUIComponentTest, paintsTheLampTheBodyAndTheIdentityLines)
{
    const SharedPictures pictures;
    FoundDevice found;
    found.identity->ZsetDHCP(true);
    auto tile = makeTile(*found.device);
    // Named points: the lamp left of its text, the body's lower right, clear of every indicator.
    const juce::Point<int> lamp(6, 9), body(312, 150);
    const auto colourAt = [&](juce::Point<int> at)
    {
        const auto image = tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f);
        return image.getPixelAt(at.x, at.y).getARGB();
    };
    EXPECT_EQ(colourAt(lamp), 0xffff0000u);
    EXPECT_EQ(colourAt(body), Tile::defaultBodyColour);
    found.proxy->ZsetOnlineFlag(true);
    EXPECT_EQ(colourAt(lamp), 0xff008000u);

    // The identity lines: white values from x 98 on, captions ending at x 93, nothing between.
    const auto withDetails = tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f);
    ZGUITest::writeSnapshotForReview(withDetails, "network-tile.png");
    tile->ZsetShowDetails(false);
    const auto without = tile->createComponentSnapshot(tile->getLocalBounds(), true, 1.0f);
    int whiteValuePixels = 0, captionPixels = 0, changedBetween = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 320; ++x)
        {
            if (withDetails.getPixelAt(x, y) == without.getPixelAt(x, y))
                continue;
            if (x >= 98 && withDetails.getPixelAt(x, y).getBrightness() > 0.9f)
                ++whiteValuePixels;
            else if (x < 93)
                ++captionPixels;
            else if (x < 98)
                ++changedBetween;
        }
    EXPECT_GT(whiteValuePixels, 100);
    EXPECT_GT(captionPixels, 100);
    EXPECT_EQ(changedBetween, 0);
}

namespace
{
std::atomic<int> threadFailures { 0 };
void countFailure(const ZThreadCheckFailure&)
{
    ++threadFailures;
}
} // namespace

TEST(ZNVDeviceGUIComponentTest, aStatusNoticeFromAnotherThreadFailsTheThreadCheck)
{
    FoundDevice found;
    auto tile = makeTile(*found.device);
    threadFailures = 0;
    const auto previous = ZsetThreadCheckHandler(&countFailure);
    std::thread other([&] { tile->ZdeviceStatusNotice7(found.device.get()); });
    other.join();
    ZsetThreadCheckHandler(previous);
    EXPECT_GE(threadFailures.load(), 1);
}
