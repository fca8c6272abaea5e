#include "proxies/ZDSPProxyManager.h"

void ZDSPProxyManager::ZDSPKelbrandorDataUpdated(juce::int64, const juce::String&, const juce::String&) {}

void ZDSPProxyManager::ZDSPGenericDataUpdated(ZDSPGenericParameterID*, const juce::var&, bool) {}

void ZDSPProxyManager::ZDSP3rdPartyDataUpdated(ZDSP3rdPartyParameterID*, const juce::MemoryBlock&) {}
