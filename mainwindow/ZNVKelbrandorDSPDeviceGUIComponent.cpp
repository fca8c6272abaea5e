#include "mainwindow/ZNVKelbrandorDSPDeviceGUIComponent.h"

#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

namespace
{
// UI text 570 "Open Device Configuration".
constexpr int kelbrandorOpenText = 570;
// The proxy's data state once the device's data has been read.
constexpr int kelbrandorDataReady = 1;
} // namespace

ZNVKelbrandorDSPDeviceGUIComponent::ZNVKelbrandorDSPDeviceGUIComponent(ZPhysicalDevice* deviceToShow)
    : ZNVDeviceGUIComponent(deviceToShow), openConfigurationButton(ZgetUIText(kelbrandorOpenText))
{
    openConfigurationButton.setEnabled(false);
    openConfigurationButton.addListener(this);
    addAndMakeVisible(openConfigurationButton);
}

ZNVKelbrandorDSPDeviceGUIComponent::~ZNVKelbrandorDSPDeviceGUIComponent()
{
    openConfigurationButton.removeListener(this);
}

void ZNVKelbrandorDSPDeviceGUIComponent::ZrefreshControls()
{
    ZASSERT_MESSAGE_THREAD();
    auto* device = ZgetPhysicalDevice();
    auto* proxy = device != nullptr ? device->ZgetProxy() : nullptr;
    const bool online = ZisDeviceOnline();
    const bool ready = proxy != nullptr && proxy->ZgetState() == kelbrandorDataReady;
    openConfigurationButton.setEnabled(online && ready);
    openConfigurationButton.setTooltip(ZgetStatusText(! online ? 0 : ! ready ? 1 : 4));
}

void ZNVKelbrandorDSPDeviceGUIComponent::ZobtainDataFromModel()
{
    ZNVDeviceGUIComponent::ZobtainDataFromModel();
    ZrefreshControls();
}

void ZNVKelbrandorDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button != &openConfigurationButton)
    {
        ZNVDeviceGUIComponent::buttonClicked(button);
        return;
    }
    if (auto* device = ZgetPhysicalDevice())
        zcallListeners([this, device](ZNVDeviceGUIComponentListener& listener)
                       { listener.ZopenDeviceDesignRequest(device, getX(), getY()); });
}

void ZNVKelbrandorDSPDeviceGUIComponent::resized()
{
    ZNVDeviceGUIComponent::resized();
    openConfigurationButton.setBounds(70, getHeight() - 30, getWidth() - 140, 20);
}
