#include "dspdata/ZGenericDefaultValues.h"

#include "dspdata/ZDSPGenericParameterID.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"
#include "thirdparty/protocol/ZGenericTypes.h"
#include "thirdparty/protocol/ZGenericValueText.h"

namespace
{
constexpr bool sameCode(ZGenericParamType type, ZAttributeValueList::Kind kind) noexcept
{
    return (int) type == (int) kind;
}
} // namespace

// The parameter types are the kinds of the list that holds their values.
static_assert(sameCode(Z_INVALID, ZAttributeValueList::kindNone) && sameCode(Z_BINARY, ZAttributeValueList::kindBinary)
              && sameCode(Z_UINT8, ZAttributeValueList::kindUInt8) && sameCode(Z_UINT16, ZAttributeValueList::kindUInt16)
              && sameCode(Z_UINT32, ZAttributeValueList::kindUInt32) && sameCode(Z_UINT64, ZAttributeValueList::kindUInt64)
              && sameCode(Z_INT8, ZAttributeValueList::kindInt8) && sameCode(Z_INT16, ZAttributeValueList::kindInt16)
              && sameCode(Z_INT32, ZAttributeValueList::kindInt32) && sameCode(Z_INT64, ZAttributeValueList::kindInt64)
              && sameCode(Z_DOUBLE, ZAttributeValueList::kindDouble) && sameCode(Z_BOOL, ZAttributeValueList::kindBool)
              && sameCode(Z_STRING, ZAttributeValueList::kindString) && sameCode(Z_FLOAT, ZAttributeValueList::kindFloat)
              && sameCode(Z_PARAM_TYPE_MAX, ZAttributeValueList::kindLimit));

void ZappendDefaultValue(int paramType, const juce::String& defaultText, ZParamValueList& list)
{
    switch (paramType)
    {
        case Z_BINARY:
        {
            auto bytes = ZparseByteListText(defaultText);
            if (bytes.isEmpty())
                bytes.setSize(1, true);
            list.ZaddBinaryValue(bytes.getData(), (int) bytes.getSize());
            break;
        }
        case Z_UINT8: list.ZaddUInt8Value((juce::uint8) ZreadInt64Text(defaultText)); break;
        case Z_UINT16: list.ZaddUInt16Value((juce::uint16) ZreadInt64Text(defaultText)); break;
        case Z_UINT32: list.ZaddUInt32Value((juce::uint32) ZreadInt64Text(defaultText)); break;
        case Z_UINT64: list.ZaddUInt64Value(ZreadUInt64Text(defaultText)); break;
        case Z_INT8: list.ZaddInt8Value((juce::int8) ZreadInt64Text(defaultText)); break;
        case Z_INT16: list.ZaddInt16Value((juce::int16) ZreadInt64Text(defaultText)); break;
        case Z_INT32: list.ZaddInt32Value((juce::int32) ZreadInt64Text(defaultText)); break;
        case Z_INT64: list.ZaddInt64Value(ZreadInt64Text(defaultText)); break;
        case Z_DOUBLE: list.ZaddDoubleValue(ZreadRealText(defaultText)); break;
        case Z_FLOAT:
list.ZaddFloatValue(ZreadFloatText(defaultText)); break;
        case Z_BOOL: list.ZaddBoolValue(ZreadInt64Text(defaultText) == 1); break;
        case Z_STRING: list.ZaddStringValue(defaultText); break;
        default: break;
    }
}

void ZGenericProtocolDescription::ZbuildDefaultDeviceKeyValues(ZAttributeValueList* values) const
{
    if (values != nullptr)
        ZbuildDefaultValues(deviceDefinitions, *values);
}

void ZGenericProtocolDescription::ZbuildDefaultKeyParamID(ZDSPGenericParameterID* identity) const
{
    if (identity == nullptr)
        return;

    identity->ZclearValues();
    ZbuildDefaultValues(keyDefinitions, identity->ZgetKeyValues());
    ZbuildDefaultDeviceKeyValues(&identity->ZgetDeviceAttributes());
}
