#pragma once

#include <juce_core/juce_core.h>

/** One list of IO cards a device offers for a slot (or for its Dante option) at one sampling rate:
    the card names, the texts shown for them and their choice ids. The three arrays stay parallel. */
struct ZCardChoices
{
    juce::StringArray names;
    juce::StringArray descriptions;
    juce::Array<int> ids;

    void add(const juce::String& name, int id, const juce::String& description)
    {
        names.add(name);
        ids.add(id);
        descriptions.add(description);
    }

    bool operator==(const ZCardChoices&) const = default;
};
