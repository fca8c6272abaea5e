#include "dspdata/ZUnique16BitID.h"

#include "app/ZLog.h"

void ZUnique16BitID::ZaddID(juce::uint16 id, const void* owner)
{
    if (id == 0)
        return;

    if (! pool.addID(id, owner))
        ZwriteLogString(ZLOG_ERROR, "ZUnique16BitID::ZaddID: Duplicate ID already exists ID=\"" + juce::String(id) + "\"");
}

juce::uint16 ZUnique16BitID::ZgetNextID(const void* owner)
{
    // Ids at or below the lower bound stay in the free set and are not handed out from it.
    const auto id = pool.getNextID(owner, lowerBound, lowerBound > 1 ? (juce::uint16) (lowerBound + 1) : (juce::uint16) 1);
    if (id == 0)
        ZwriteLog(ZLOG_ERROR, "ZUnique16BitID::ZgetNextID: All component IDs are in use");

    return id;
}

void ZUnique16BitID::ZremoveAllIDs()
{
    pool.removeAllIDs();
    lowerBound = 1;
}
