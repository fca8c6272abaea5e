#include "net/ZUDPFraming.h"

namespace
{
juce::String quarvineQuoted(int value)
{
    return "\"" + juce::String(value) + "\"";
}

juce::String quarvineShortLine(int size, int expected)
{
    return "ZUDPQuarvineServer->run: Message buffer " + quarvineQuoted(size) + " shorter than expected message size "
        + quarvineQuoted(expected) + ". Ignore message.";
}
} // namespace

ZUDPFraming::QuarvineCheck ZUDPFraming::ZcheckQuarvineFrame(const juce::uint8* data, int size)
{
    QuarvineCheck check;
    if (size <= 0)
    {
        check.refusal = quarvineShortLine(size, quarvineMinimumDeclaredLength + 2);
        return check;
    }
    if (data[0] != quarvineFrameStart)
    {
        check.refusal = "ZUDPQuarvineServer->run: Invalid Start Byte Read "
            + quarvineQuoted(static_cast<juce::int8>(data[0])) + ". Ignore message.";
        return check;
    }
    // A datagram too short to hold the length field is measured against the smallest frame.
    if (size < 3)
    {
        check.refusal = quarvineShortLine(size, quarvineMinimumDeclaredLength + 2);
        return check;
    }

    const int declared = (int(data[1]) << 8) | int(data[2]);
    const int expected = declared + 2;
    // A length below the header's cannot be a frame, whatever the bytes behind it are.
    if (declared < quarvineMinimumDeclaredLength || size < expected || data[declared + 1] != quarvineFrameEnd)
    {
        check.refusal = quarvineShortLine(size, expected);
        return check;
    }
    check.frameBytes = expected;
    return check;
}
