#include "services/ZKelbrandorEventStream.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "platform/ZPlatformTime.h"
#include "services/ZKelbrandorInterface.h"

#include <algorithm>
#include <string_view>

namespace
{
bool isKelbrandorLineEnd(char c) noexcept
{
    return c == '\n' || c == '\r';
}

juce::String kelbrandorTextOf(std::string_view bytes)
{
    return ZtextFromUTF8Bytes(bytes.data(), int(bytes.size()));
}

/** The last event of a block is whole when the blank line that ends an event has come, or when its
    data already reads as a whole object (a device that leaves the blank line out). */
bool isWholeKelbrandorEvent(std::string_view data)
{
    if (data.ends_with("\n\n") || data.ends_with("\r\n\r\n"))
        return true;
    const auto last = data.find_last_not_of(" \t\r\n");
    if (last == std::string_view::npos || (data[last] != '}' && data[last] != '"')
        || data.size() > std::size_t(ZKelbrandorEventStream::maxWholeTestBytes))
        return false;
    juce::var parsed;
    return ZKelbrandorInterface::ZreadJSON(kelbrandorTextOf(data).trim(), parsed).wasOk() && parsed.isObject();
}
} // namespace

void ZKelbrandorEventStream::logDrop()
{
    int leftOut = 0;
    if (! dropLog.ZshouldWrite(ZmonotonicMilliseconds(), leftOut))
        return;
    juce::String line("ZKelbrandorService::ZHTTPAsyncMessageHandler: invalid sse data format: NOT starting with: ");
    line << ZKelbrandorInterface::eventPrefix;
    if (leftOut > 0)
        line << " (" << leftOut << " like it left out)";
    ZwriteLogString(ZLOG_ERROR, line);
}

void ZKelbrandorEventStream::Ztake(const juce::String& block, std::vector<juce::String>& events)
{
    constexpr std::string_view prefix(ZKelbrandorInterface::eventPrefix);
    kept += block.toStdString();
    const std::string_view all(kept);
    const auto searchFrom = std::exchange(resumeSearchAt, 0);

    std::size_t position = 0;
    std::size_t keepFrom = all.size(); // nothing kept unless an event or a prefix is unfinished
    while (position < all.size())
    {
        while (position < all.size() && isKelbrandorLineEnd(all[position]))
            ++position;
        if (position >= all.size())
            break;

        const auto rest = all.substr(position);
        if (! rest.starts_with(prefix))
        {
            if (prefix.starts_with(rest))
                keepFrom = position; // cut inside the prefix
            else
                logDrop();
            break;
        }

        const auto dataStart = position + prefix.size();
        const auto next = all.find(prefix, position == 0 ? std::max(dataStart, searchFrom) : dataStart);
        if (next != std::string_view::npos)
        {
            events.push_back(kelbrandorTextOf(all.substr(dataStart, next - dataStart)).trim());
            position = next;
            continue;
        }
        const auto data = all.substr(dataStart);
        if (isWholeKelbrandorEvent(data))
        {
            events.push_back(kelbrandorTextOf(data).trim());
            break;
        }
        keepFrom = position;
        // A prefix that the next block completes begins in the last prefix-length bytes at most.
        const auto keptSize = all.size() - position;
        resumeSearchAt = keptSize > prefix.size() ? keptSize - prefix.size() + 1 : 0;
        break;
    }
    kept.erase(0, keepFrom);

    if (kept.size() > std::size_t(maxKeptBytes))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZKelbrandorService::ZHTTPAsyncMessageHandler: an unfinished event of more than "
                            + juce::String(maxKeptBytes) + " bytes was dropped");
        Zreset();
    }
}
