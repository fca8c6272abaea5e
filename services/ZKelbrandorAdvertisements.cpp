#include "services/ZKelbrandorAdvertisements.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLReader.h"

namespace
{
constexpr int macTextLength = 17;
} // namespace

bool ZKelbrandorAdvertisement::Zread(const void* data, std::size_t size, const juce::String& serviceType,
                                     ZKelbrandorAdvertisement& advertisement)
{
    if (data == nullptr || size == 0)
        return false;
    const auto parsed =
        ZXMLReader::ZparseBytes(data, size, "Kelbrandor advertisement", ZXMLReader::Limits { 4096, 4, 16, 64 });
    const auto* element = parsed.document.get();
    if (element == nullptr || ! element->hasTagName(serviceType))
        return false;
    advertisement.id = element->getStringAttribute("id");
    if (advertisement.id.isEmpty())
        return false;
    advertisement.description = element->getStringAttribute("name");
    advertisement.address = element->getStringAttribute("address");
    advertisement.port = ZreadIntAttribute(*element, "port", 0, 0, 65535);
    return true;
}

bool ZKelbrandorAdvertisement::ZsplitDescription(const juce::String& description, juce::String& macText,
                                                 juce::String& ipText, std::uint8_t* mac)
{
    const int dash = description.indexOfChar('-');
    if (dash < 0 || description.length() < dash + 1 + macTextLength + 2)
        return false;
    macText = description.substring(dash + 1, dash + 1 + macTextLength);
    ipText = description.substring(dash + 1 + macTextLength + 1);
    std::uint8_t ip[4] {};
    return ZparseMACText(macText, mac) && ZparseIPText(ipText, ip);
}

//==============================================================================
void ZKelbrandorAdvertisementList::Ztake(const ZKelbrandorAdvertisement& advertisement, std::int64_t forgetAfterMs)
{
    const std::lock_guard<std::mutex> guard(lock);
    // A hundred devices advertise a hundred times a second: the list is swept for the forgotten
    // ones once a second, or when it is full, rather than on every datagram.
    const bool full = ! entries.contains(advertisement.id) && int(entries.size()) >= maxEntries;
    if (full || advertisement.lastSeenMs - lastSweepMs >= sweepIntervalMs)
    {
        lastSweepMs = advertisement.lastSeenMs;
        for (auto i = entries.begin(); i != entries.end();)
            i = advertisement.lastSeenMs - i->second.lastSeenMs > forgetAfterMs ? entries.erase(i) : std::next(i);
    }

    if (! entries.contains(advertisement.id) && int(entries.size()) >= maxEntries)
    {
        auto oldest = entries.begin();
        for (auto i = entries.begin(); i != entries.end(); ++i)
            if (i->second.lastSeenMs < oldest->second.lastSeenMs)
                oldest = i;
        ZwriteLogString(ZLOG_WARNING,
                        "ZKelbrandorService: more than " + juce::String(maxEntries)
                            + " devices advertise; the oldest advertisement was dropped");
        entries.erase(oldest);
    }
    entries[advertisement.id] = advertisement;
}

std::vector<ZKelbrandorAdvertisement> ZKelbrandorAdvertisementList::Zsnapshot() const
{
    const std::lock_guard<std::mutex> guard(lock);
    std::vector<ZKelbrandorAdvertisement> copy;
    copy.reserve(entries.size());
    for (const auto& [id, advertisement] : entries)
        copy.push_back(advertisement);
    return copy;
}

int ZKelbrandorAdvertisementList::Zsize() const
{
    const std::lock_guard<std::mutex> guard(lock);
    return int(entries.size());
}
