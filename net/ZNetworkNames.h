#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

/** The fixed texts and the process-wide locks the network layer shares.

    Process-wide objects of the network layer (these locks, the managers, and the service
    singletons of services/) follow one rule: a function-local static made on first use, whose
    constructor only builds the object; threads are started by the application's start-up and
    stopped by its shutdown, so no object with a running thread is left to static destruction and
    the order in which statics are made does not matter.
*/
namespace ZNetworkNames
{
/** The limited-broadcast address (discovery of every family). */
inline constexpr const char* broadcastAddress = "255.255.255.255";
/** The local address of a UDP client connection that is bound to no particular interface. */
inline constexpr const char* anyLocalAddress = "";
/** The MAC text of a device whose MAC address is not known. */
inline constexpr const char* unknownMACText = "00-00-00-00-00-00";

/** Names the device UDP servers give their messages in the capture. */
inline constexpr const char* tolvenUDPTraceName = "Tolven_UDP";
inline constexpr const char* quarvineUDPTraceName = "Quarvine_UDP";
inline constexpr const char* ip232UDPTraceName = "IP232_UDP";
inline constexpr const char* controllerUDPTraceName = "Controller_UDP";
inline constexpr const char* luaUDPTraceName = "Lua_UDP";

/** Files in the application data folder that receive a device-mode transfer, by receive type. */
inline constexpr int numReceiveBuffers = 6;
inline constexpr const char* receiveBufferNames[numReceiveBuffers] = {
    "TempNetlistReceiveBuffer", "TempSchematicReceiveBuffer", "TempDigitalUpgradeReceiveBuffer",
    "TempPresetReceiveBuffer",  "TempFileReceiveBuffer",      "TempPanelMiniReceiveBuffer",
};

/** Entries of the channel label table. */
inline constexpr int numChannelLabels = 128;
} // namespace ZNetworkNames

/** The default label of audio channel index (0 to 127): the channel number index + 1, with two
    digits below 100 ("01".."99") and three from 100 ("100".."128"); empty outside the table. */
const juce::String& ZgetChannelLabel(int index);

/** Guards the making and the end of the process's network timer manager. */
ZCriticalSection& ZNetworkTimerManagerLock();

/** Serialises the HTTP client connections' synchronous transfers and the starts of their
    background ones; the Lua subsystem takes it around its own HTTP transfers too. Held for a whole
    transfer: take it before any lock of the caller's own. */
ZCriticalSection& ZHTTPConnectionsLock();
