#include "ZUpdateListReload.h"

// The lists themselves land separately; until then nothing counts as loaded, so every check
// fetches both lists, and a reload has nothing to refresh.
namespace ZUpdateListReload
{
juce::String ZgetLoadedFirmwareListVersion()
{
    return {};
}

juce::String ZgetLoadedDesignListVersion()
{
    return {};
}

void ZreloadFirmwareList() {}

void ZreloadDesignList() {}
} // namespace ZUpdateListReload
