#include "proxies/ZDSPProxyManager.h"

void ZDSPProxyManager::ZDSPValueUpdated(juce::uint64, juce::uint64, const juce::String&) {}

void ZDSPProxyManager::ZgetSubscriptionList(juce::uint64, juce::StringArray&) {}

void ZDSPProxyManager::ZDSPQuarvineDataUpdated(juce::uint64, const ZDSPZanvorParameterID*, juce::int32) {}
