#include "proxies/ZDSPProxy.h"

bool ZDSPZanvorProxy::zsendValueToDevice(const juce::var&)
{
    return zexchangeNotAvailable("ZDSPZanvorProxy", "sent");
}

bool ZDSPZanvorProxy::zreadValueFromDevice()
{
    return zexchangeNotAvailable("ZDSPZanvorProxy", "read");
}

void ZDSPZanvorProxy::ZobtainDSPWriteCommandString(const juce::var& value, juce::String& text) const
{
    ZDSPProxy::ZobtainDSPWriteCommandString(value, text);
}

void ZDSPZanvorProxy::ZobtainDSPReadCommandString(juce::String& text) const
{
    ZDSPProxy::ZobtainDSPReadCommandString(text);
}
