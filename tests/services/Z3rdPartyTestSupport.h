#pragma once

#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "net/ZNetworkTestSupport.h"

#include <memory>

namespace Z3rdPartyTest
{
/** A volume parameter of a device at the namespace's device address that speaks text lines ended
    by CR: "VOL=<4 digits>" sets, "VOL?" asks and "VOL=<4 digits>" answers. Its key and address
    are those of the port and transport given, so a proxy manager files it under its own device. */
inline std::unique_ptr<ZDSP3rdPartyParameterID>
volumeParameter(int port, int transport = ZDSP3rdPartyParameterID::transportTCP, bool keep = true)
{
    auto parameter = std::make_unique<ZDSP3rdPartyParameterID>();
    bool changed = false;
    parameter->ZsetEndType(1, changed);
    parameter->ZsetReadEnable(true, changed);
    parameter->ZsetWriteRaw("VOL=0000", changed);
    parameter->ZsetReadRaw("VOL?", changed);
    parameter->ZsetReadResultRaw("VOL=0000", changed);
    parameter->ZsetValueFormat(1, changed);
    parameter->ZsetWriteValueStart(5, changed);
    parameter->ZsetReadResultValueStart(5, changed);
    parameter->ZsetIPAddress(ZNetworkTest::deviceAddress);
    parameter->ZsetPort(juce::uint32(port));
    parameter->ZsetTransport(transport);
    parameter->ZsetTCPKeep(keep);
    parameter->ZupdateParamKey();
    parameter->ZupdateAddress();
    return parameter;
}
} // namespace Z3rdPartyTest
