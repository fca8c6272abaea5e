#include "dialogs/devicesetup/ZWallPlateSetupScreen.h"

#include "dialogs/devicesetup/detail/ZWallPlatePage.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZTolvenDeviceProxies.h"

ZWallPlateSetupScreen::ZWallPlateSetupScreen(const juce::String& logName)
    : requests([this] { return ZWallPlatePage::ZgetRequestProxy(ZgetDevice()); }, logName)
{
    requests.onPendingChanged = [this] { repaint(); };
}

void ZWallPlateSetupScreen::ZdetachDevice()
{
    ZASSERT_MESSAGE_THREAD();
    requests.ZclearAll();
    ZDeviceSetupScreen::ZdetachDevice();
}

ZTolvenZWPIOPhysicalDevice* ZWallPlateSetupScreen::zattachWallPlate(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    if (device != ZgetDevice())
        requests.ZclearAll();
    ZDeviceSetupScreen::ZsetDevice(device);
    return ZWallPlatePage::ZasWallPlate(device);
}

void ZWallPlateSetupScreen::zdrawPending(juce::Graphics& g, int headingTop) const
{
    ZWallPlatePage::ZdrawPending(g, getWidth(), headingTop, requests.ZisPending());
}
