#pragma once

#include "dspdata/ZUnique32BitID.h"
#include "lua/ZLuaDeviceDriverListener.h"
#include "net/ZListenerList.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <memory>

class ZAttributeValueList;
class ZLuaDeviceDriverDefinition;
class ZLuaDeviceDriverProcessor;

/** The registry of running Lua drivers: one processor per device address (IPv4), each with an id
    that its script's functions carry. It is the listener of every processor it starts and passes
    their reports on to its own listeners (the DSP proxy manager, which keeps the drivers' values).

    Locks: ZLuaGlobalLock first, then managerLock. A plug-in script starts and stops drivers while
    its thread holds ZLuaGlobalLock, so every operation that needs both takes them in that order.
    The maps change only with both held, so the drivers' script functions, which run under
    ZLuaGlobalLock, read them without managerLock. Stopping a driver waits for its threads with
    neither held (unless the caller holds ZLuaGlobalLock: a stopping processor's threads do not
    wait for it).

    Processors are shared: one found by address stays valid for its finder after a stop, which
    only closes it.
*/
class ZLuaDeviceDriverManager : public ZLuaDeviceDriverListener
{
public:
    /** The manager, made on first use; null after ZdeleteInstance until the next use. */
    static ZLuaDeviceDriverManager* ZgetInstance();
    /** Stops every driver and deletes the manager. */
    static void ZdeleteInstance();

    ~ZLuaDeviceDriverManager() override;

    /** Starts a driver for a device: false, with errorText, for a text that is no address, for
        0.0.0.0 and for an address that already has one. The driver and the values are copied. The
        script and its initialisation run afterwards on the driver's own thread, so this returns
        without waiting for them; a script that fails says so in the driver's log. */
    bool ZstartLuaDriver(const juce::String& ipAddress, const ZLuaDeviceDriverDefinition& driver,
                         const ZAttributeValueList* parameterValues, juce::String& errorText);

    /** Stops and closes the driver of an address; false, with errorText, when it has none. */
    bool ZstopLuaDriver(const juce::String& ipAddress, juce::String& errorText);

    /** The driver of an address, or null. */
    std::shared_ptr<ZLuaDeviceDriverProcessor> ZgetLuaProcessorForIPAddress(const juce::String& ipAddress);

    /** Stops every driver and clears the driver test mode. True. */
    bool ZstopAllLuaDrivers();

    /** The processor of an id for a driver's script function; the caller holds ZLuaGlobalLock. */
    static ZLuaDeviceDriverProcessor* ZfindProcessorForScript(juce::uint32 id);

    int ZgetDriverCount() const;

    void ZaddListener(ZLuaDeviceDriverListener* listener) { listeners.Zadd(listener); }
    void ZremoveListener(ZLuaDeviceDriverListener* listener) { listeners.Zremove(listener); }

    //==============================================================================
    // Passed on to every listener, the last added first; the proxy comes back from the last one called.
    void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameterID, const juce::var& value, bool create,
                                     ZUseCountedProxy*& proxy) override;
    void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameterID, juce::var& value) override;
    void ZLuaDeviceDriverLogUpdated(const juce::String& logText) override;

private:
    using ProcessorPointer = std::shared_ptr<ZLuaDeviceDriverProcessor>;

    ZLuaDeviceDriverManager() = default;

    /** The first octet most significant; 0 for a text that is no address. */
    static juce::uint32 addressKey(const juce::String& ipAddress);

    /** Takes a processor out of both maps and gives its id back; both locks held. */
    void forget(const ProcessorPointer& processor);

    mutable ZCriticalSection managerLock;
    ZUnique32BitID processorIDs;
    juce::HashMap<juce::uint32, ProcessorPointer> ipMap { 101 };
    juce::HashMap<juce::uint32, ProcessorPointer> processorMap { 101 };

    ZCriticalSection listenerLock;
    ZListenerList<ZLuaDeviceDriverListener> listeners { listenerLock };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLuaDeviceDriverManager)
};
