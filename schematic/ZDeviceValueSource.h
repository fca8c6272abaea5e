#pragma once

#include <juce_core/juce_core.h>

class ZDSPZanvorParameterID;

/** Where a block reads the live value of one of its parameters on a device: the DSP proxy of the
    device, looked up by the parameter's identity, whose current value is copied under the proxy's
    own lock. The look-up never creates a proxy.

    The DSP proxy manager installs itself here when it starts; tests install a double. With nothing
    installed there is no device value, and blocks keep their defaults. Installed on the message
    thread; read on the message thread.
*/
class ZDeviceValueSource
{
public:
    virtual ~ZDeviceValueSource() = default;

    /** The proxy's current value of the parameter; false when the device has no proxy or the proxy
        does not know the parameter. */
    virtual bool ZgetDeviceValue(juce::uint64 deviceId, ZDSPZanvorParameterID& identity, juce::var& value) const = 0;

    /** Installs a source (null: none). The caller keeps ownership and installs null before it goes. */
    static void ZinstallSource(const ZDeviceValueSource* source) noexcept;

    /** The installed source, or null. */
    static const ZDeviceValueSource* Zget() noexcept;
};
