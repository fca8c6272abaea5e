#include "net/ZNetworkNames.h"

#include <array>

const juce::String& ZgetChannelLabel(int index)
{
    static const auto labels = []
    {
        std::array<juce::String, ZNetworkNames::numChannelLabels> table;
        for (int i = 0; i < ZNetworkNames::numChannelLabels; ++i)
            table[size_t(i)] = juce::String(i + 1).paddedLeft('0', 2);
        return table;
    }();
    static const juce::String none;
    return index >= 0 && index < ZNetworkNames::numChannelLabels ? labels[size_t(index)] : none;
}

ZCriticalSection& ZNetworkTimerManagerLock()
{
    static ZCriticalSection lock;
    return lock;
}

ZCriticalSection& ZHTTPConnectionsLock()
{
    static ZCriticalSection lock;
    return lock;
}
