#include "dialogs/ZTypedValueText.h"

#include "dspdata/ZAttributeValueList.h"
#include "thirdparty/protocol/ZGenericValueText.h"

#include <charconv>

namespace
{
using Kind = ZAttributeValueList::Kind;

// to_chars without a precision gives the shortest digits that read back as the same value and
// never looks at the locale.
template <typename Real>
juce::String shortestRealText(Real value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return result.ec == std::errc() ? juce::String(buffer, (size_t) (result.ptr - buffer)) : juce::String();
}

template <typename Number, typename Getter>
juce::String integerText(const ZAttributeValueList& values, int index, Getter getter)
{
    Number value {};
    return (values.*getter)(index, value) ? juce::String((juce::int64) value) : juce::String();
}
} // namespace

juce::String ZgetTypedValueText(const ZAttributeValueList& values, int index, int type)
{
    if (type <= Kind::kindNone || type >= Kind::kindLimit || values.ZgetKind(index) != type)
        return {};

    switch (type)
    {
        case Kind::kindBinary:
        {
            const juce::uint8* bytes = nullptr;
            int numBytes = 0;
            values.ZgetBinaryValue(index, bytes, numBytes);
            // Field type 0 is a byte list: "%02x" pieces joined by single blanks.
            return ZgetHardcodedValueText(0, bytes, numBytes);
        }
        case Kind::kindUInt8:
            return integerText<juce::uint8>(values, index, &ZAttributeValueList::ZgetUInt8Value);
        case Kind::kindUInt16:
            return integerText<juce::uint16>(values, index, &ZAttributeValueList::ZgetUInt16Value);
        case Kind::kindUInt32:
            return integerText<juce::uint32>(values, index, &ZAttributeValueList::ZgetUInt32Value);
        case Kind::kindUInt64:
        {
            juce::uint64 value = 0;
            values.ZgetUInt64Value(index, value);
            return juce::String(value);
        }
        case Kind::kindInt8:
            return integerText<juce::int8>(values, index, &ZAttributeValueList::ZgetInt8Value);
        case Kind::kindInt16:
            return integerText<juce::int16>(values, index, &ZAttributeValueList::ZgetInt16Value);
        case Kind::kindInt32:
            return integerText<juce::int32>(values, index, &ZAttributeValueList::ZgetInt32Value);
        case Kind::kindInt64:
            return integerText<juce::int64>(values, index, &ZAttributeValueList::ZgetInt64Value);
        case Kind::kindDouble:
        {
            double value = 0.0;
            values.ZgetDoubleValue(index, value);
            return shortestRealText(value);
        }
        case Kind::kindBool:
        {
            bool value = false;
            values.ZgetBoolValue(index, value);
            return value ? "1" : "0";
        }
        case Kind::kindString:
        {
            juce::String value;
            values.ZgetStringValue(index, value);
            return value;
        }
        case Kind::kindFloat:
        {
            float value = 0.0f;
            values.ZgetFloatValue(index, value);
            return shortestRealText(value);
        }
        default:
            return {};
    }
}

bool ZstoreTypedValueText(ZAttributeValueList& values, int index, int type, const juce::String& text)
{
    if (type <= Kind::kindNone || type >= Kind::kindLimit || values.ZgetKind(index) != type)
        return false;

    // Every integer type reads the 64-bit text and keeps its own width of the bits, so "300" in
    // an 8-bit row is 44 and "-1" in an unsigned row sets every bit.
    const auto bits = ZreadUInt64Text(text);
    switch (type)
    {
        case Kind::kindBinary:
        {
            const auto bytes = ZparseByteListText(text);
            return bytes.getSize() > 0 && values.ZsetBinaryValue(index, bytes.getData(), (int) bytes.getSize());
        }
        case Kind::kindUInt8:
            return values.ZsetUInt8Value(index, (juce::uint8) bits);
        case Kind::kindUInt16:
            return values.ZsetUInt16Value(index, (juce::uint16) bits);
        case Kind::kindUInt32:
            return values.ZsetUInt32Value(index, (juce::uint32) bits);
        case Kind::kindUInt64:
            return values.ZsetUInt64Value(index, bits);
        case Kind::kindInt8:
            return values.ZsetInt8Value(index, (juce::int8)(juce::uint8) bits);
        case Kind::kindInt16:
            return values.ZsetInt16Value(index, (juce::int16)(juce::uint16) bits);
        case Kind::kindInt32:
            return values.ZsetInt32Value(index, (juce::int32)(juce::uint32) bits);
        case Kind::kindInt64:
            return values.ZsetInt64Value(index, ZreadInt64Text(text));
        case Kind::kindDouble:
            return values.ZsetDoubleValue(index, ZreadRealText(text));
        case Kind::kindBool:
            return values.ZsetBoolValue(index, ZreadInt64Text(text) != 0);
        case Kind::kindString:
            return values.ZsetStringValue(index, text);
        case Kind::kindFloat:
            return values.ZsetFloatValue(index, ZreadFloatText(text));
        default:
            return false;
    }
}
