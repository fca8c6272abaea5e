#include "dialogs/devicesetup/detail/ZWallPlatePage.h"

#include "app/ZAlerts.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "gui/ZGUIColours.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZTolvenDeviceProxies.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr juce::uint32 switchOffColour = 0xFF808080;
constexpr juce::uint32 switchTextColour = 0xFFFFFFFF;
} // namespace

ZTolvenZWPIOPhysicalDevice* ZWallPlatePage::ZasWallPlate(ZPhysicalDevice* device)
{
    return dynamic_cast<ZTolvenZWPIOPhysicalDevice*>(device);
}

bool ZWallPlatePage::ZisUsable(ZPhysicalDevice* device)
{
    auto* plate = ZasWallPlate(device);
    return plate != nullptr && plate->ZisOnline();
}

ZTolvenZWPIODeviceProxy* ZWallPlatePage::ZgetRequestProxy(ZPhysicalDevice* device)
{
    auto* plate = ZasWallPlate(device);
    auto* proxy = plate != nullptr ? dynamic_cast<ZTolvenZWPIODeviceProxy*>(plate->ZgetProxy()) : nullptr;
    return proxy != nullptr && dynamic_cast<ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity()) != nullptr ? proxy : nullptr;
}

ZTolvenDeviceID* ZWallPlatePage::ZgetTolvenIdentity(ZPhysicalDevice* device)
{
    auto* proxy = ZgetRequestProxy(device);
    return proxy != nullptr ? dynamic_cast<ZTolvenDeviceID*>(proxy->ZgetDeviceIdentity()) : nullptr;
}

bool ZWallPlatePage::ZhasAccess(ZPhysicalDevice* device)
{
    if (ZasWallPlate(device) == nullptr)
        return false;
    auto* proxy = dynamic_cast<ZQuarvineDeviceProxy*>(device->ZgetProxy());
    return proxy != nullptr && proxy->ZisAccessGranted();
}

bool ZWallPlatePage::ZcheckName(juce::TextEditor& editor, const juce::String& prefix, const juce::String& storedName)
{
    const int length = editor.getText().length();
    if (length >= 1 && length <= maxNameLength)
        return true;
    editor.setText(storedName, juce::dontSendNotification);
    // The answer of the box changes nothing: the stored name is back either way.
    ZwarnOkCancel(prefix + ZgetMessageText(length == 0 ? 490 : 491));
    return false;
}

void ZWallPlatePage::ZshowSwitch(juce::TextButton& button, const juce::String& name, bool on, juce::uint32 onColour)
{
    button.setButtonText(name + ZgetUIText(on ? 940 : 941));
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(on ? onColour : switchOffColour));
    button.setColour(juce::TextButton::textColourOffId, juce::Colour(switchTextColour));
    button.setColour(juce::TextButton::textColourOnId, juce::Colour(switchTextColour));
}

void ZWallPlatePage::ZsetUpEditButtons(juce::TextButton& cancel, juce::TextButton& modify, juce::TextButton& apply,
                                       const juce::String& cancelText, const juce::String& modifyText,
                                       const juce::String& applyText)
{
    cancel.setButtonText(cancelText);
    modify.setButtonText(modifyText);
    apply.setButtonText(applyText);
    apply.setMouseClickGrabsKeyboardFocus(false);
}

void ZWallPlatePage::ZshowEditButtons(juce::TextButton& cancel, juce::TextButton& modify, juce::TextButton& apply,
                                      bool editing)
{
    apply.setVisible(editing);
    cancel.setVisible(editing);
    modify.setVisible(! editing);
}

void ZWallPlatePage::ZsetBoxEditable(juce::ComboBox& box, bool editable)
{
    namespace Colours = ZGUIColours::DeviceSetup;
    box.setEnabled(editable);
    box.setColour(juce::ComboBox::backgroundColourId,
                  juce::Colour(editable ? Colours::editedFieldBackground : Colours::readOnlyFieldBackground));
}

void ZWallPlatePage::ZdrawInnerFrame(juce::Graphics& g, juce::Rectangle<int> frame)
{
    g.setColour(juce::Colour(ZGUIColours::DeviceSetup::sectionFrame));
    g.drawRoundedRectangle(frame.toFloat().reduced(0.5f), ZDeviceSetupPageLook::sectionCorner, 1.0f);
}

void ZWallPlatePage::ZdrawPending(juce::Graphics& g, int pageWidth, int headingTop, bool pending)
{
    if (! pending)
        return;
    g.setColour(juce::Colour(ZGUIColours::DeviceSetup::sectionHeadingText));
    g.setFont(ZDeviceSetupPageLook::ZheadingFont());
    g.drawText("Sending...", pageWidth - ZDeviceSetupPageLook::sectionLeft - 155, headingTop + 2, 150,
               ZDeviceSetupPageLook::headingHeight, juce::Justification::centredRight, true);
}
