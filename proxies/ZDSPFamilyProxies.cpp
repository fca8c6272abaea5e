#include "proxies/ZDSPProxy.h"

#include "app/ZLog.h"

bool ZDSP3rdPartyProxy::zsendValueToDevice(const juce::var&)
{
    return zexchangeNotAvailable("ZDSP3rdPartyProxy", "sent");
}

bool ZDSP3rdPartyProxy::zreadValueFromDevice()
{
    return zexchangeNotAvailable("ZDSP3rdPartyProxy", "read");
}

void ZDSP3rdPartyProxy::ZobtainDSPWriteCommandString(const juce::var& value, juce::String& text) const
{
    ZDSPProxy::ZobtainDSPWriteCommandString(value, text);
}

void ZDSP3rdPartyProxy::ZobtainDSPReadCommandString(juce::String& text) const
{
    ZDSPProxy::ZobtainDSPReadCommandString(text);
}

bool ZDSPGenericProxy::zsendValueToDevice(const juce::var&)
{
    return zexchangeNotAvailable("ZDSPGenericProxy", "sent");
}

bool ZDSPGenericProxy::zreadValueFromDevice()
{
    return zexchangeNotAvailable("ZDSPGenericProxy", "read");
}

void ZDSPGenericProxy::ZobtainDSPWriteCommandString(const juce::var& value, juce::String& text) const
{
    ZDSPProxy::ZobtainDSPWriteCommandString(value, text);
}

void ZDSPGenericProxy::ZobtainDSPReadCommandString(juce::String& text) const
{
    ZDSPProxy::ZobtainDSPReadCommandString(text);
}

bool ZDSPKelbrandorProxy::zsendValueToDevice(const juce::var&)
{
    return zexchangeNotAvailable("ZDSPKelbrandorProxy", "sent");
}

bool ZDSPKelbrandorProxy::zreadValueFromDevice()
{
    return zexchangeNotAvailable("ZDSPKelbrandorProxy", "read");
}

ZDSPKelbrandorLocalProxy::ZDSPKelbrandorLocalProxy()
{
    ZsetOnline(true);
}

bool ZDSPKelbrandorLocalProxy::zsendValueToDevice(const juce::var&)
{
    // The value lives here; there is nothing to send it to. Debug level: every move of a control
    // bound to such a parameter comes here.
    ZwriteLog(ZLOG_DEBUG, "ZDSPKelbrandorLocalProxy->ZperformRemoteCommand: Local parameter, no device");
    return true;
}

bool ZDSPKelbrandorLocalProxy::zreadValueFromDevice()
{
    ZwriteLog(ZLOG_DEBUG, "ZDSPKelbrandorLocalProxy->ZperformRemoteCommand: Local parameter, no device");
    return true;
}
