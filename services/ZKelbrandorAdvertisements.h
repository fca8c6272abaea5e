#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

/** One advertisement a Kelbrandor device broadcast, as the framework's service discovery writes it:
    an element named by the service type with the attributes id, name (the description), address
    and port. */
struct ZKelbrandorAdvertisement
{
    juce::String id;
    juce::String description;
    /** The address the element names; the device's address is taken from the description. */
    juce::String address;
    int port = 0;
    /** Where the datagram came from. */
    juce::String sender;
    /** Monotonic milliseconds of the last datagram. */
    std::int64_t lastSeenMs = 0;

    /** Reads a datagram: false when it is no element of the service type or has no id. */
    static bool Zread(const void* data, std::size_t size, const juce::String& serviceType,
                      ZKelbrandorAdvertisement& advertisement);

    /** The MAC and IP texts of a description "<type>-<MAC> <IP>": the 17 characters after the first
        "-", then everything after the one character that follows them. False when the description
        is too short for both, or either does not parse (mac gets the six bytes). */
    static bool ZsplitDescription(const juce::String& description, juce::String& macText, juce::String& ipText,
                                  std::uint8_t* mac);
};

/** The advertisements heard, one per id with the time it was last heard, for the service's
    periodic check. Entries not heard for a long time are forgotten, and the list holds at most
    maxEntries (the oldest goes, with a log line). Any thread. */
class ZKelbrandorAdvertisementList
{
public:
    static constexpr int maxEntries = 4096;

    /** Enters or refreshes the advertisement; entries not heard for forgetAfterMs go (looked for
        about once a second, and whenever the list is full). */
    void Ztake(const ZKelbrandorAdvertisement& advertisement, std::int64_t forgetAfterMs);

    /** A copy of the entries now, in id order. */
    std::vector<ZKelbrandorAdvertisement> Zsnapshot() const;

    int Zsize() const;

private:
    static constexpr std::int64_t sweepIntervalMs = 1000;

    mutable std::mutex lock;
    std::map<juce::String, ZKelbrandorAdvertisement> entries; // guarded by lock
    std::int64_t lastSweepMs = 0; // guarded by lock
};
