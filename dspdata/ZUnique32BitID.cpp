#include "dspdata/ZUnique32BitID.h"

#include "app/ZLog.h"

juce::uint32 ZUnique32BitID::ZgetNextID(const void* owner)
{
    const auto id = pool.getNextID(owner);
    if (id == 0)
        ZwriteLog(ZLOG_ERROR, "ZUnique32BitID::ZgetNextID: All IDs are in use");

    return id;
}
