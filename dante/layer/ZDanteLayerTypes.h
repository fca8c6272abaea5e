#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The handle types of the Dante layer. Each backend defines what a handle points to; the program
    only stores handles, compares them with null and passes them back to the layer that made them.
    A handle is valid from the call that hands it out until the call that deletes or closes it.
*/
class ZDanteEnvironment;
class ZDanteRuntime;
class ZDanteBrowse;
class ZDanteBrowseConfig;
class ZDanteBrowseNode;
class ZDanteRoutingDeviceSet;
class ZDanteRoutingDevice;
class ZDanteTxChannel;
class ZDanteRxChannel;
class ZDanteConmonClient;
class ZDanteConmonManagerClient;

/** A request id of the layer: written by every request call into the caller's slot before the call
    returns, and passed to the request's result callback. 0 is never a request id. */
using ZDanteRequestID = std::uint32_t;

/** The layer's result codes: 0 is success, negative values are failures of the layer's own. */
using ZDanteResult = int;
