#pragma once

#include "physical/ZIP232DeviceID.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>

class ZPhysicalDevice;

/** What the three pages of the bridge setup dialog share: the bridge's identity as its proxy holds
    it, the working copy that Apply changes and sends, the port check of the editors and the one
    way a configuration reaches the bridge. Message thread. */
namespace ZIP232Setup
{
using Address = std::array<std::uint8_t, 4>;

/** Where the pages put their value fields: beside the labels, one row of a section under
    another. */
inline constexpr int fieldLeft = 195, fieldRightMargin = 265, fieldHeight = 20, rowStep = 25, firstRow = 20;

/** The identity the device's proxy holds when it is a bridge's; null without a device, a proxy or
    a bridge identity. */
ZIP232DeviceID* ZbridgeIdentityOf(const ZPhysicalDevice* device);

/** A new record filled from the bridge's identity, network part included; null when the device is
    not a bridge. */
ZIP232DeviceID::Ptr ZcopyBridgeIdentity(const ZPhysicalDevice* device);

/** Four bytes from the pointer, 0.0.0.0 for null. */
Address ZaddressOf(const std::uint8_t* bytes);

/** The port in the text: only decimal digits (blanks around them allowed), 1 to 65535. */
bool ZparsePortText(const juce::String& text, std::uint16_t& port);

/** Hands the record to the bridge as its configuration and tells the user whether the bridge's
    proxy took it (message 54, or 55). A device that is not a bridge refuses. */
bool ZsendConfiguration(ZPhysicalDevice* device, ZIP232DeviceID& configuration);

/** A value field in the page's label font and text colour, read-only until an edit opens. */
void ZprepareValueField(juce::TextEditor& field);

/** The edit button of a section with its text, then "Apply" and "Cancel", all heard by the page. */
void ZprepareEditButtons(juce::Button& edit, int editTextId, juce::Button& apply, juce::Button& cancel,
                         juce::Button::Listener& page);

/** A list the user may change now (editing colour), or one that shows the bridge's value. */
void ZsetChoiceEditable(juce::ComboBox& choice, bool editable);

/** Adds and shows the component on the page, or takes it off the page hidden. */
void ZshowOnPage(juce::Component& component, juce::Component& page, bool shown);
} // namespace ZIP232Setup
