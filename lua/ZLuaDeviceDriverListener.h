#pragma once

#include <juce_core/juce_core.h>

class ZDSPGenericParameterID;
class ZUseCountedProxy;

/** What a running Lua driver reports to the program: values of its control interface, requests for
    them, and its log. Implemented by the driver manager (which passes every call on to its own
    listeners), the DSP proxy manager and the driver editor.

    Calls come on the thread that runs the driver's script (the message thread, a transport thread
    or a writer of a proxy) with ZLuaGlobalLock held, so an implementation must accept any thread,
    must not wait for another thread that may want that lock, and hands GUI work to the message
    thread. The order of the operations is fixed.
*/
class ZLuaDeviceDriverListener
{
public:
    virtual ~ZLuaDeviceDriverListener() = default;

    /** A driver wrote a value of its control interface. A listener that keeps such values finds
        (or, with `create`, makes) the live value of the parameter and leaves it in `proxy`; the
        driver then holds one use of it until it stops. `parameterID` may be null. */
    virtual void ZLuaDeviceDriverDataUpdated(ZDSPGenericParameterID* parameterID, const juce::var& value, bool create,
                                             ZUseCountedProxy*& proxy) = 0;

    /** A driver asks for the current value of a parameter of its control interface; a listener
        that knows it writes it to `value`, others leave it. */
    virtual void ZLuaDeviceDriverDataGetState(ZDSPGenericParameterID* parameterID, juce::var& value) = 0;

    /** The driver's whole log text after a change. */
    virtual void ZLuaDeviceDriverLogUpdated(const juce::String& logText) = 0;
};
