#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <string>

/** The fuzz targets of the serial-to-IP bridge replies, the 3rd-party replies and the serial input
    stream (see ZFuzzTargets.h).

    "ip232reply": the bytes as a bridge's reply datagram through the bridge service's handler (from
    the address the block names when the first byte is even, else from another one) and the record
    views; every identity reported must carry the MAC's id and survive a trip through XML.
    "thirdpartyreply": the first byte picks a 3rd-party parameter, the rest is the device's reply,
    laid into a buffer of exactly the size the parameter prepares (as the TCP client fills it) and
    taken through the service's read path; a listener call without a value, or one with other bytes
    than the reply, is a finding.
    "serialline": the bytes cut into chunks (each chunk's first byte tells its size and what the
    user does next: read, read a line or nothing) fed to a serial input stream with a small unread
    limit; holding more than the limit, or a read answering more than asked, is a finding. */
namespace ZFuzz
{
std::string ZrunIP232ReplyTarget(const std::uint8_t* data, std::size_t size);
std::string ZrunThirdPartyReplyTarget(const std::uint8_t* data, std::size_t size);
std::string ZrunSerialLineTarget(const std::uint8_t* data, std::size_t size);

void ZwriteIP232ReplySeeds(const juce::File& folder);
void ZwriteThirdPartyReplySeeds(const juce::File& folder);
void ZwriteSerialLineSeeds(const juce::File& folder);
} // namespace ZFuzz
