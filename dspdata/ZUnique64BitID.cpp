#include "dspdata/ZUnique64BitID.h"

#include "app/ZLog.h"

juce::uint64 ZUnique64BitID::ZgetNextID()
{
    const auto id = pool.getNextID(nullptr);
    if (id == 0)
        ZwriteLog(ZLOG_ERROR, "ZUnique64BitID::ZgetNextID: All IDs are in use");

    return id;
}
