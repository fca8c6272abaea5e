#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <set>

/** Which pages of one web panel set show each parameter: filled while the pages are generated,
    emptied while the device's web-server lines are written, so that each parameter gets one line
    naming all its pages however many controls show it.

    Keyed by the parameter's text ("<device id>:<parameter key>", both decimal), never by a hash of
    it, so two parameters can never share a line. Page numbers come out in ascending order.
    Message thread only. */
class ZWebPageMap
{
public:
    static juce::String ZmakeKey(juce::int64 deviceId, juce::int64 parameterKey);

    void ZaddPage(const juce::String& key, int pageNumber);

    /** The pages of the key, which leaves the map; false (and no pages) when it is not there. */
    bool ZtakePages(const juce::String& key, std::set<int>& pages);

    bool Zcontains(const juce::String& key) const { return entries.find(key) != entries.end(); }
    int ZgetNumEntries() const noexcept { return (int) entries.size(); }

private:
    std::map<juce::String, std::set<int>> entries;
};
