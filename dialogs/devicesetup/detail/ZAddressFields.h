#pragma once

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "text/ZTextLookup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

/** An address a device getter answers as a pointer to four bytes, copied so a page can keep and
    compare it; 0.0.0.0 for a device that reports none (null). */
inline std::array<std::uint8_t, 4> ZaddressBytesOf(const std::uint8_t* fourBytes)
{
    std::array<std::uint8_t, 4> address {};
    if (fourBytes != nullptr)
        std::copy(fourBytes, fourBytes + 4, address.begin());
    return address;
}

/** Parses an address field's dotted text into the address a page will send. A malformed text
    warns (message 53), and the device's value (asked only then, after the box, since the page may
    have left its device while the box was up) goes back into the address and the field. */
inline bool ZparseAddressField(juce::TextEditor& field, std::array<std::uint8_t, 4>& address,
                               const std::function<std::array<std::uint8_t, 4>()>& deviceValue)
{
    if (ZparseIPText(field.getText(), address.data()))
        return true;
    ZwarnOkCancel(ZgetMessageText(53));
    address = deviceValue();
    field.setText(ZipToText(address.data()), juce::sendNotification);
    return false;
}
