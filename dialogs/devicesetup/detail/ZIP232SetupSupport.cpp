#include "dialogs/devicesetup/detail/ZIP232SetupSupport.h"

#include "app/ZAlerts.h"
#include "app/ZNumberReading.h"
#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"
#include "gui/ZGUIColours.h"
#include "physical/devices/ZIP232PhysicalDevice.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace ZIP232Setup
{
ZIP232DeviceID* ZbridgeIdentityOf(const ZPhysicalDevice* device)
{
    auto* proxy = device != nullptr ? device->ZgetProxy() : nullptr;
    return proxy != nullptr ? dynamic_cast<ZIP232DeviceID*>(proxy->ZgetDeviceIdentity()) : nullptr;
}

ZIP232DeviceID::Ptr ZcopyBridgeIdentity(const ZPhysicalDevice* device)
{
    auto* identity = ZbridgeIdentityOf(device);
    if (identity == nullptr)
        return {};
    ZIP232DeviceID::Ptr copy(new ZIP232DeviceID());
    copy->ZcopyFrom(*identity, false);
    return copy;
}

Address ZaddressOf(const std::uint8_t* bytes)
{
    Address address {};
    if (bytes != nullptr)
        std::copy(bytes, bytes + address.size(), address.begin());
    return address;
}

bool ZparsePortText(const juce::String& text, std::uint16_t& port)
{
    const auto digits = text.trim();
    // A sign, letters after the digits or more digits than a port has are not a port.
    if (digits.isEmpty() || digits.length() > 5 || ! digits.containsOnly("0123456789"))
        return false;
    juce::int64 value = 0;
    if (! ZparseInteger(digits.toStdString(), value) || value < 1 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

bool ZsendConfiguration(ZPhysicalDevice* device, ZIP232DeviceID& configuration)
{
    auto* bridge = dynamic_cast<ZIP232PhysicalDevice*>(device);
    // The command reads its record on a processor thread while the page may change its own copy
    // again: it gets a record of its own that nothing changes.
    ZIP232DeviceID::Ptr sent(new ZIP232DeviceID());
    sent->ZcopyFrom(configuration, false);
    const bool taken = bridge != nullptr && bridge->ZsetSerialConfig(sent.get());
    ZshowInformation(ZgetMessageText(taken ? 54 : 55));
    return taken;
}

void ZprepareValueField(juce::TextEditor& field)
{
    field.setFont(ZDeviceSetupPageLook::ZlabelFont());
    field.setColour(juce::TextEditor::textColourId, juce::Colour(ZGUIColours::DeviceSetup::labelText));
    ZDeviceSetupPageLook::ZsetFieldEditable(field, false);
}

void ZprepareEditButtons(juce::Button& edit, int editTextId, juce::Button& apply, juce::Button& cancel,
                         juce::Button::Listener& page)
{
    edit.setButtonText(ZgetUIText(editTextId));
    apply.setButtonText(ZgetUIText(225));
    cancel.setButtonText(ZgetUIText(80));
    for (auto* button : { &edit, &apply, &cancel })
        button->addListener(&page);
}

void ZsetChoiceEditable(juce::ComboBox& choice, bool editable)
{
    namespace Colours = ZGUIColours::DeviceSetup;
    choice.setEnabled(editable);
    // Dark text and arrow, readable on the light background of an edit as on the grey of the view.
    choice.setColour(juce::ComboBox::textColourId, juce::Colour(Colours::labelText));
    choice.setColour(juce::ComboBox::arrowColourId, juce::Colour(Colours::labelText));
    choice.setColour(juce::ComboBox::backgroundColourId,
                     juce::Colour(editable ? Colours::editedFieldBackground : Colours::readOnlyFieldBackground));
    choice.repaint();
}

void ZshowOnPage(juce::Component& component, juce::Component& page, bool shown)
{
    if (shown)
        page.addAndMakeVisible(component);
    else
    {
        page.removeChildComponent(&component);
        component.setVisible(false);
    }
}
} // namespace ZIP232Setup
