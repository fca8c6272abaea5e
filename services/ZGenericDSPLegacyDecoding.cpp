#include "services/ZGenericDSPService.h"

#include "dspdata/ZDSPGenericParameterID.h"

#include <cstdint>

namespace
{
/** The message as the walk sees it: every read names its whole extent and is refused when that
    passes the end, so no item can make the walk read past what arrived. */
class LegacyPayload
{
public:
    LegacyPayload(const void* data, int size) : bytes(static_cast<const std::uint8_t*>(data)), length(size) {}

    /** The count bytes at index, or null when they do not all lie inside the message. An item
        without payload may end the message: its empty extent at the end is inside. */
    const std::uint8_t* take(int index, int count) const noexcept
    {
        if (index < 0 || count < 0 || index > length || count > length - index || (count > 0 && index == length))
            return nullptr;
        return bytes + index;
    }

    int size() const noexcept { return length; }

private:
    const std::uint8_t* bytes;
    int length;
};

/** Printable digits, most significant first, base 96. Digits beyond 32 bits wrap, as the devices'
    own arithmetic does; unsigned, so the wrap is defined. */
juce::int32 legacyNumber(const std::uint8_t* digits, int count) noexcept
{
    std::uint32_t number = 0;
    for (int i = 0; i < count; ++i)
        number = number * 96u + (std::uint32_t(digits[i]) - 32u);
    return juce::int32(number);
}

/** The key field that codes 9 to 12 set. */
int legacyKeyFieldOf(int code) noexcept
{
    switch (code)
    {
        case 9:
            return 3;
        case 10:
            return 4;
        case 11:
            return 1;
        case 12:
            return 2;
        default:
            return -1;
    }
}
} // namespace

bool ZGenericDSPService::zdecodeLegacyMessage(const ZGenericProtocolDescription* description,
                                              ZDSPGenericParameterID* identity, const void* data, int length)
{
    if (description == nullptr || identity == nullptr || data == nullptr || length <= 0)
        return false;
    const LegacyPayload payload(data, length);
    if (*payload.take(0, 1) != 1)
        return false;

    constexpr int endOfMessage = 2, firstBinaryKey = 3, lastBinaryKey = 7, skipOne = 8, firstNumber = 16,
                  lastNumber = 24, reportValue = 31;
    juce::var current;
    int index = 3;
    while (index < payload.size())
    {
        const int code = *payload.take(index, 1);
        int payloadLength = 0;
        if (code >= firstBinaryKey && code <= lastBinaryKey)
            payloadLength = code + 1;
        else if (code == skipOne || legacyKeyFieldOf(code) >= 0)
            payloadLength = 1;
        else if (code >= firstNumber && code <= lastNumber)
            payloadLength = code - 15;

        const auto* item = payload.take(index + 1, payloadLength);
        if (item == nullptr)
            break; // the item runs past the end of the message: nothing more can be read

        if (code == endOfMessage)
            break;
        if (code >= firstBinaryKey && code <= lastBinaryKey)
        {
            identity->ZsetKeyBinaryValue(0, item, payloadLength);
        }
        else if (const int field = legacyKeyFieldOf(code); field >= 0)
        {
            if (identity->ZgetKeyValues().ZgetKind(field) == ZAttributeValueList::kindUInt8)
                identity->ZsetKeyUInt8Value(field, juce::uint8(legacyNumber(item, 1)));
        }
        else if (code >= firstNumber && code <= lastNumber)
        {
            current = legacyNumber(item, payloadLength);
        }
        else if (code == reportValue)
        {
            identity->ZupdateParamKey();
            report(identity, current, false);
        }
        index += 1 + payloadLength;
    }
    return true;
}
