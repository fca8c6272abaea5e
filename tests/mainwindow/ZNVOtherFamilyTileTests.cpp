#include "ZTestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupDialog.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupTestSupport.h" // tests/dialogs/devicesetup
#include "dialogs/devicesetup/ZDeviceSetupScreen.h"
#include "dialogs/devicesetup/ZDeviceSetupTestSupport.h" // tests/dialogs/devicesetup
#include "dialogs/devicesetup/ZIP232DeviceSetupDialog.h"
#include "dialogs/devicesetup/ZSetupTabbedDialogTestSupport.h" // tests/dialogs/devicesetup
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZNVDanteDeviceGUIComponent.h"
#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "mainwindow/ZNVIP232DeviceGUIComponent.h"
#include "mainwindow/ZNVKelbrandorDSPDeviceGUIComponent.h"
#include "mainwindow/ZNVTileMenuTestSupport.h" // tests/mainwindow
#include "model/ZLogCapture.h" // tests/model
#include "physical/ZKelbrandorDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZDantePhysicalDevice.h"
#include "physical/devices/ZIP232PhysicalDevice.h"
#include "physical/devices/ZKelbrandorDSPPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "proxies/ZDeviceProxy.h"
#include "proxies/ZKelbrandorDSPDeviceProxy.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
/** A found device of the physical-device class over a plain proxy, told of its state as its
    proxy would tell it. */
template <typename Device>
struct OtherFamilyDevice
{
    OtherFamilyDevice()
    {
        identity->ZsetDeviceID64(0x00aa00bb00cc);
        identity->ZsetDeviceName("Rack 2");
        identity->ZsetStatusWord1(0);
        identity->ZsetStatusWord2(0);
    }

    ~OtherFamilyDevice()
    {
        device.reset();
        proxy->ZsetOnlineFlag(false);
        proxy->ZleaveNetworkTick();
    }

    void report(bool online, int state)
    {
        proxy->ZsetOnlineFlag(online);
        proxy->ZsetState((std::uint8_t) state);
        for (auto* listener : device->ZgetStatusListeners())
        {
            listener->ZdeviceOnlineStatusChanged(device.get(), online);
            listener->ZdeviceLinkStateChanged(device.get(), state);
        }
    }

    ZDeviceID::Ptr identity { new ZTolvenDeviceID() };
    std::unique_ptr<ZDeviceProxy> proxy { std::make_unique<ZDeviceProxy>(identity.get()) };
    std::unique_ptr<ZPhysicalDevice> device { std::make_unique<Device>(proxy.get()) };
};

/** The tile the factory makes for the view type, as the network view makes it. */
template <typename Tile>
std::unique_ptr<Tile> makeOtherFamilyTile(ZPhysicalDevice* device, int viewType)
{
    std::unique_ptr<ZFactoryObject> made(
        ZObjectFactory::Zget().ZcreateObject(viewType, nullptr, ZFactoryArgument(device)));
    std::unique_ptr<Tile> tile(dynamic_cast<Tile*>(made.get()));
    if (tile != nullptr)
    {
        made.release();
        tile->setSize(320, 160);
    }
    return tile;
}

class KelbrandorDesignRequests : public ZNVDeviceGUIComponentListener
{
public:
    void ZremoveDeviceRequest(ZNVDeviceGUIComponent*) override {}
    void ZopenDeviceDesignRequest(ZPhysicalDevice* device, int x, int y) override
    {
        opened.add(device);
        at = { x, y };
    }
    void ZidentifyDeviceRequest(ZPhysicalDevice*) override {}
    void ZopenDeviceConfigurationRequest(ZPhysicalDevice*, int, int) override {}
    juce::Array<ZPhysicalDevice*> opened;
    juce::Point<int> at;
};
} // namespace

TEST(ZNVOtherFamilyTileTest, theBridgeDanteAndKelbrandorMenusAreTheirOwnOnLineAndOff)
{
    OtherFamilyDevice<ZIP232PhysicalDevice> bridge;
    OtherFamilyDevice<ZPhysicalDevice> dante;
    OtherFamilyDevice<ZKelbrandorDSPPhysicalDevice> kelbrandor;
    auto bridgeTile = makeOtherFamilyTile<ZNVIP232DeviceGUIComponent>(bridge.device.get(), 410010);
    auto danteTile = makeOtherFamilyTile<ZNVDanteDeviceGUIComponent>(dante.device.get(), 410007);
    auto kelbrandorTile = makeOtherFamilyTile<ZNVKelbrandorDSPDeviceGUIComponent>(kelbrandor.device.get(), 410013);
    ASSERT_NE(bridgeTile, nullptr);
    ASSERT_NE(danteTile, nullptr);
    ASSERT_NE(kelbrandorTile, nullptr);

    const juce::StringArray setupOnline { "3 Device Setup...", "---" };
    const juce::StringArray setupOffline { "3 Device Setup...", "---", "15 Remove Device From Designer" };
    const struct
    {
        const char* name;
        ZGUIComponent& tile;
        std::function<void(bool)> report;
        juce::StringArray online, offline;
    } cases[] = {
        { "bridge", *bridgeTile, [&](bool on) { bridge.report(on, 1); }, setupOnline, setupOffline },
        { "Dante", *danteTile, [&](bool on) { dante.report(on, 1); }, setupOnline, setupOffline },
        { "Kelbrandor",
          *kelbrandorTile,
          [&](bool on) { kelbrandor.report(on, 1); },
          {},
          { "15 Remove Device From Designer" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.report(true);
        EXPECT_EQ(ZNVTileTest::menuRows(c.tile), c.online);
        c.report(false);
        EXPECT_EQ(ZNVTileTest::menuRows(c.tile), c.offline);
    }

    // The Kelbrandor tile has no setup: the item a double click asks for is logged as unknown.
    ZLogCapture log;
    kelbrandorTile->ZperformPopupAction(3);
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "ZGUIComponent->ZperformPopupAction : Invalid Popup menu action ID=3" });
}

TEST(ZNVOtherFamilyTileTest, aKelbrandorProcessorGetsTheKelbrandorTileUnlessAModelGaveAnother)
{
    // Its manager looks up no library model: the proxy itself names the tile the view makes.
    ZDeviceID::Ptr identity { new ZKelbrandorDeviceID() };
    identity->ZsetDeviceID64(0x001122334455);
    ZKelbrandorDSPDeviceProxy proxy(identity.get());
    ZKelbrandorDSPPhysicalDevice device(&proxy);
    EXPECT_EQ(device.ZgetNetworkViewGUIObjectID(), 410013);
    EXPECT_NE(makeOtherFamilyTile<ZNVKelbrandorDSPDeviceGUIComponent>(&device, device.ZgetNetworkViewGUIObjectID()),
              nullptr);

    proxy.ZsetProxyType(410002);
    EXPECT_EQ(device.ZgetNetworkViewGUIObjectID(), 410002);
    proxy.ZleaveNetworkTick();
}

TEST(ZNVOtherFamilyTileTest, theKelbrandorButtonOpensTheDesignOnlyOnLineWithItsDataRead)
{
    if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
        GTEST_SKIP() << reason;
    OtherFamilyDevice<ZKelbrandorDSPPhysicalDevice> found;
    auto tile = makeOtherFamilyTile<ZNVKelbrandorDSPDeviceGUIComponent>(found.device.get(), 410013);
    ASSERT_NE(tile, nullptr);
    auto& button = tile->ZgetOpenConfigurationButton();
    EXPECT_EQ(button.getButtonText(), "Open Device Configuration");
    EXPECT_FALSE(button.isEnabled()) << "made disabled";
    EXPECT_EQ(button.getParentComponent(), tile.get());
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(70, 130, 180, 20));

    const struct
    {
        bool online;
        int state;
        bool enabled;
        const char* tooltip;
    } cases[] = {
        { false, 1, false, "Device not Online." }, { true, 0, false, "Device not Ready." },
        { true, 2, false, "Device not Ready." }, // a TCP error
        { true, 3, false, "Device not Ready." },   { true, 1, true, "Open device to control the DSP modules" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "on line " << c.online << ", data state " << c.state);
        found.report(c.online, c.state);
        EXPECT_EQ(button.isEnabled(), c.enabled);
        EXPECT_EQ(button.getTooltip(), c.tooltip);
    }

    KelbrandorDesignRequests requests;
    tile->ZaddListener(&requests);
    ZWindowTest::Window window({ 10, 10, 400, 240 });
    window.place(*tile, { 20, 30, 320, 160 });
    window.click(button);
    EXPECT_EQ(requests.opened, juce::Array<ZPhysicalDevice*>({ found.device.get() }));
    EXPECT_EQ(requests.at, juce::Point<int>(20, 30));

    found.report(false, 1);
    window.click(button);
    EXPECT_EQ(requests.opened.size(), 1) << "a disabled button opens nothing";
    window.removeChildComponent(tile.get());
}

/** The tiles in a real window, their menus opened with the display's pointer (zanvor_box_tests). */
class ZNVOtherFamilyTileFocusTest : public ZSetupDialogTest::RealWindowTest
{
};

TEST_F(ZNVOtherFamilyTileFocusTest, deviceSetupOfABridgeOpensItsDialogOnTheLastPageForThatBridge)
{
    ZDeviceSetupTest::DeviceNetwork network;
    ASSERT_TRUE(network.start());
    const auto bridgeId = network.net.bridgeId();
    ASSERT_TRUE(ZpumpMessagesUntil(
        [&] { return ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(bridgeId) != nullptr; }, 10000));
    auto* bridge = ZPhysicalDeviceManager::ZgetInstance()->ZgetPhysicalDevice(bridgeId);
    // The tile the network view makes for it.
    EXPECT_EQ(bridge->ZgetNetworkViewGUIObjectID(), 410010);
    auto tile = makeOtherFamilyTile<ZNVIP232DeviceGUIComponent>(bridge, bridge->ZgetNetworkViewGUIObjectID());
    ASSERT_NE(tile, nullptr);

    // The page shown when the dialog was last closed stays the page it opens on.
    auto& dialog = *ZIP232DeviceSetupDialog::ZgetInstance();
    dialog.setCurrentTabIndex(ZIP232DeviceSetupDialog::serialTab);

    ZWindowTest::Window window({ 10, 10, 400, 240 });
    window.place(*tile, { 20, 20, 320, 160 });
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*tile));
    ASSERT_TRUE(ZNVTileTest::chooseFromMenu(*tile, ZNVDeviceGUIComponent::deviceSetupItem));
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_EQ(dialog.ZgetDialogWindow()->getName(), "Device Setup");
    EXPECT_EQ(dialog.ZgetDevice(), bridge);
    EXPECT_EQ(dialog.getCurrentTabIndex(), ZIP232DeviceSetupDialog::serialTab);
    EXPECT_EQ(dialog.ZgetScreen(ZIP232DeviceSetupDialog::serialTab).ZgetDevice(), bridge);
    ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
    ASSERT_TRUE(waitForWindowGone(dialog));
    window.removeChildComponent(tile.get());
}

TEST_F(ZNVOtherFamilyTileFocusTest, deviceSetupOfADanteDeviceOpensTheDanteSetupForIt)
{
    ZDanteSetupTest::DanteNetwork network;
    auto* box = network.device("Stage-Box");
    ASSERT_NE(box, nullptr);
    auto tile = makeOtherFamilyTile<ZNVDanteDeviceGUIComponent>(box, 410007);
    ASSERT_NE(tile, nullptr);

    ZWindowTest::Window window({ 10, 10, 400, 240 });
    window.place(*tile, { 20, 20, 320, 160 });
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*tile));
    ASSERT_TRUE(ZNVTileTest::chooseFromMenu(*tile, ZNVDeviceGUIComponent::deviceSetupItem));
    auto& dialog = *ZDanteDeviceSetupDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_EQ(dialog.ZgetDialogWindow()->getName(), "Dante Device Setup");
    EXPECT_EQ(dialog.ZgetDevice(), box);
    ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
    ASSERT_TRUE(waitForWindowGone(dialog));
    window.removeChildComponent(tile.get());
}
