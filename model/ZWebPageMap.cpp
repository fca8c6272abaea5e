#include "model/ZWebPageMap.h"

juce::String ZWebPageMap::ZmakeKey(juce::int64 deviceId, juce::int64 parameterKey)
{
    return juce::String(deviceId) + ":" + juce::String(parameterKey);
}

void ZWebPageMap::ZaddPage(const juce::String& key, int pageNumber)
{
    entries[key].insert(pageNumber);
}

bool ZWebPageMap::ZtakePages(const juce::String& key, std::set<int>& pages)
{
    pages.clear();
    const auto found = entries.find(key);
    if (found == entries.end())
        return false;

    pages = std::move(found->second);
    entries.erase(found);
    return true;
}
