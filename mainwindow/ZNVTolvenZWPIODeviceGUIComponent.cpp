#include "mainwindow/ZNVTolvenZWPIODeviceGUIComponent.h"

#include "app/ZAlerts.h"
#include "mainwindow/ZNVDeviceGUIComponentListener.h"
#include "physical/ZDeviceID.h"
#include "physical/devices/ZQuarvinePhysicalDevices.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
// UI 570 "Open Device Configuration", UI 978 "Reload Device Settings" with its tooltip (status 225).
constexpr int plateOpenText = 570;
constexpr int plateReloadText = 978;
constexpr int plateReloadTooltip = 225;
// Message 489 "Are you sure you want to reload setting to device?".
constexpr int plateReloadQuestion = 489;
} // namespace

bool ZNVTolvenZWPIODeviceGUIComponent::ZoffersSettingsReload() const
{
    auto* id = identity();
    return ZisDeviceOnline() && id != nullptr && (id->ZgetStatusWord2() & settingsDifferBit) != 0;
}

void ZNVTolvenZWPIODeviceGUIComponent::ZsetDeviceExtendedStatus(std::uint32_t status)
{
    ZNVTolvenDSPDeviceGUIComponent::ZsetDeviceExtendedStatus(status);
    ZrefreshControls();
}

void ZNVTolvenZWPIODeviceGUIComponent::ZrefreshControls()
{
    ZNVTolvenDSPDeviceGUIComponent::ZrefreshControls();
    if (ZoffersSettingsReload())
    {
        openButton.setButtonText(ZgetUIText(plateReloadText));
        openButton.setTooltip(ZgetStatusText(plateReloadTooltip));
    }
    else
    {
        openButton.setButtonText(ZgetUIText(plateOpenText));
    }
}

void ZNVTolvenZWPIODeviceGUIComponent::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    auto* device = ZgetPhysicalDevice();
    if (button != &openButton || device == nullptr)
    {
        ZNVTolvenDSPDeviceGUIComponent::buttonClicked(button);
        return;
    }
    if (ZoffersSettingsReload())
    {
        // Clearing the user data makes the plate take this version's settings.
        if (auto* plate = dynamic_cast<ZQuarvinePhysicalDevice*>(device);
            plate != nullptr && ZaskOkCancel(ZgetMessageText(plateReloadQuestion)))
            plate->ZclearAllUserData();
        return;
    }
    zcallListeners([this, device](ZNVDeviceGUIComponentListener& listener)
                   { listener.ZopenDeviceConfigurationRequest(device, getX(), getY()); });
}
