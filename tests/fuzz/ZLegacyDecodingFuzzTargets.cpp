#include "ZLegacyDecodingFuzzTargets.h"

#include "dspdata/ZDSPGenericParameterID.h"
#include "services/ZGenericDSPService.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace
{
constexpr int legacyMaximumKeyFields = 6;

struct LegacyReportCounter final : ZGenericDSPServiceListener
{
    void ZDSPGenericDataUpdated(ZDSPGenericParameterID*, const juce::var&, bool) override { ++reports; }
    std::atomic<int> reports { 0 };
};

/** One service for the whole run: its listeners are the only part the decoder uses. */
struct LegacyDecodingHarness
{
    LegacyDecodingHarness() { service.ZaddDSPServiceListener(&counter); }
    ~LegacyDecodingHarness() { service.ZremoveDSPServiceListener(&counter); }

    ZGenericDSPService service;
    LegacyReportCounter counter;
    ZGenericProtocolDescription description;
};

LegacyDecodingHarness& legacyHarness()
{
    static LegacyDecodingHarness harness;
    return harness;
}

/** Key fields of the kinds the input names; returns where the message starts. */
std::size_t addLegacyKeyFields(ZDSPGenericParameterID& identity, const std::uint8_t* input, std::size_t size)
{
    std::size_t at = 0;
    const int count = size > 0 ? input[at++] % (legacyMaximumKeyFields + 1) : 0;
    for (int i = 0; i < count && at < size; ++i)
    {
        switch (input[at++] % 4)
        {
            case 0:
            {
                const int length = at < size ? input[at++] % 12 : 0;
                const std::vector<std::uint8_t> bytes(size_t(length), 0x55);
                identity.ZaddKeyBinaryValue(bytes.data(), length);
                break;
            }
            case 1:
                identity.ZaddKeyUInt8Value(7);
                break;
            case 2:
                identity.ZaddKeyUInt16Value(7);
                break;
            default:
                identity.ZaddTextValue("key");
                break;
        }
    }
    return at;
}

std::string legacyRecord(int keyFields, const std::vector<std::uint8_t>& message)
{
    std::string record(1, char(keyFields));
    for (int i = 0; i < keyFields; ++i)
        record += i % 2 == 0 ? std::string { char(1) } : std::string { char(0), char(4) };
    record.append(message.begin(), message.end());
    return record;
}
} // namespace

namespace ZFuzz
{
std::string ZrunLegacyDecodingTarget(const std::uint8_t* input, std::size_t size)
{
    auto& harness = legacyHarness();
    ZDSPGenericParameterID identity;
    const auto start = addLegacyKeyFields(identity, input, size);
    const int keyFieldsBefore = identity.ZgetKeyValues().ZgetCount();
    // A buffer of exactly the message's size: the sanitizer sees any read past it.
    const std::vector<std::uint8_t> message(input + start, input + size);
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[std::max<std::size_t>(message.size(), 1)]);
    std::copy(message.begin(), message.end(), exact.get());

    const int reportsBefore = harness.counter.reports.load();
    const bool decoded =
        harness.service.zdecodeLegacyMessage(&harness.description, &identity, exact.get(), int(message.size()));
    const int reports = harness.counter.reports.load() - reportsBefore;

    const bool expected = ! message.empty() && message[0] == 1;
    if (decoded != expected)
        return "the decoder answered " + std::string(decoded ? "true" : "false") + " for a message starting with "
            + (message.empty() ? std::string("nothing") : std::to_string(int(message[0])));
    const auto reportCodes = message.size() > 3 ? std::count(message.begin() + 3, message.end(), std::uint8_t(31)) : 0;
    if (reports > reportCodes)
        return std::to_string(reports) + " reports from " + std::to_string(reportCodes) + " report codes";
    if (identity.ZgetKeyValues().ZgetCount() != keyFieldsBefore)
        return "the identity's key field count changed";
    return {};
}

void ZwriteLegacyDecodingSeeds(const juce::File& folder)
{
    const std::vector<std::vector<std::uint8_t>> examples {
        { 1, 0, 0, 16, 33, 31, 2 },
        { 1, 0, 0, 17, 33, 32, 31 },
        { 1, 0, 0, 31 },
        { 1, 0, 0, 9, 40, 10, 41, 11, 42, 12, 43, 31 },
        { 2, 0, 0, 16, 33, 31 },
        { 1, 0, 0, 13, 14, 15, 25, 26, 27, 28, 29, 30, 16, 34, 31 },
        { 1, 0, 0, 3, 1, 2, 3, 4, 7, 1, 2, 3, 4, 5, 6, 7, 8, 31 },
        { 1, 0, 0, 24, 127, 127, 127, 127, 127, 127, 127, 127, 127, 31 },
        { 1, 0, 0, 18, 33, 33 },
    };
    int index = 0;
    for (const auto& example : examples)
        for (const int keyFields : { 0, 2, 4, 6 })
        {
            const auto record = legacyRecord(keyFields, example);
            folder.getChildFile("example" + juce::String(index) + "_keys" + juce::String(keyFields))
                .replaceWithData(record.data(), record.size());
            ++index;
        }
}
} // namespace ZFuzz
