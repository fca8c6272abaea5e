#include "dspdata/ZDSPGenericParameterID.h"

#include "app/ZAddressUtilities.h"
#include "app/ZUtility.h"
#include "definitions/ZParameterIDVocabulary.h"
#include "dspdata/detail/ZIdentityNumbers.h"
#include "dspdata/detail/ZValueScaling.h"
#include "thirdparty/protocol/ZGenericValueTable.h"

#include <limits>

namespace
{
const ZDSPGenericParameterID* asGeneric(const ZDSPParameterID& identity)
{
    return dynamic_cast<const ZDSPGenericParameterID*>(&identity);
}


juce::String textOrEmpty(const juce::String* text)
{
    return text != nullptr ? *text : juce::String();
}
} // namespace

//==============================================================================
bool ZDSPGenericParameterID::ZloadDSPParamXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::GenericParameterID;
    using ZIdentityNumbers::zreadField;

    ZDSPParameterID::ZloadDSPParamXMLAttribute(element);
    ipAddress = element.getStringAttribute(IP);
    periodicRead = element.getStringAttribute(PERIODIC_READ) != ZboolToXML(false);
    devicePermID = zreadField<juce::uint16>(element, DEVICE_PERM_ID);
    protocol = zreadField<juce::uint32>(element, PROTOCOL);
    writeMsgID = zreadField<juce::uint32>(element, WRITE_MSG_ID);
    writeReplyID = zreadField<juce::uint32>(element, WRITE_REPLY_ID);
    readMsgID = zreadField<juce::uint32>(element, READ_MSG_ID);
    readReplyID = zreadField<juce::uint32>(element, READ_REPLY_ID);
    range.dspMax = zreadField<juce::int32>(element, DSP_MAX, 1);
    range.dspMin = zreadField<juce::int32>(element, DSP_MIN);
    range.decimals = zreadField<juce::int32>(element, DSP_DECIMAL);
    range.unit = element.getStringAttribute(DSP_UNIT);

    const bool keysRead = keyFields.ZloadXML(element, ZXMLKeys::AttributeValueList::KEY_ATTR);
    const bool attributesRead = deviceAttributes.ZloadXML(element, ZXMLKeys::AttributeValueList::DEV_ATTR);
    return keysRead && attributesRead;
}

bool ZDSPGenericParameterID::ZwriteXML(juce::OutputStream& stream)
{
    return zwriteElement(stream, ZXMLKeys::GenericParameterID::element, [&] {
        return keyFields.ZwriteKeyAttributesXML(stream) && deviceAttributes.ZwriteXML(stream);
    });
}

bool ZDSPGenericParameterID::ZwriteXMLAttribute(juce::OutputStream& stream)
{
    using namespace ZXMLKeys::GenericParameterID;

    const auto idIfSet = [&stream](const ZXMLKey& key, juce::uint32 id) {
        return id == 0 || ZwriteAttribute(stream, key, id);
    };

    return ZwriteAttribute(stream, IP, ipAddress)
        && (periodicRead || ZwriteAttribute(stream, PERIODIC_READ, false))
        && (devicePermID == 0 || ZwriteAttribute(stream, DEVICE_PERM_ID, devicePermID))
        && idIfSet(PROTOCOL, protocol) && idIfSet(WRITE_MSG_ID, writeMsgID) && idIfSet(WRITE_REPLY_ID, writeReplyID)
        && idIfSet(READ_MSG_ID, readMsgID) && idIfSet(READ_REPLY_ID, readReplyID)
        && (range.dspMax == 1 || ZwriteAttribute(stream, DSP_MAX, range.dspMax))
        && (range.dspMin == 0 || ZwriteAttribute(stream, DSP_MIN, range.dspMin))
        && (range.decimals == 0 || ZwriteAttribute(stream, DSP_DECIMAL, range.decimals))
        && (range.unit.isEmpty() || ZwriteAttribute(stream, DSP_UNIT, range.unit));
}

//==============================================================================
bool ZDSPGenericParameterID::ZisEqual(const ZDSPParameterID& other) const
{
    const auto* o = asGeneric(other);
    return o != nullptr && parameterKey == o->parameterKey;
}

bool ZDSPGenericParameterID::ZisSameDevice(const ZDSPParameterID& other) const
{
    const auto* o = asGeneric(other);
    return o != nullptr && ipAddress == o->ipAddress;
}

bool ZDSPGenericParameterID::ZisSameParameterKind(const ZDSPParameterID& other) const
{
    const auto* o = asGeneric(other);
    return o != nullptr && protocol == o->protocol && writeMsgID == o->writeMsgID && writeReplyID == o->writeReplyID
        && readMsgID == o->readMsgID && readReplyID == o->readReplyID && range.ZhasSameScale(o->range);
}

void ZDSPGenericParameterID::ZcopyFrom(const ZDSPParameterID* other)
{
    if (other == nullptr)
        return;

    ZDSPParameterID::ZcopyFrom(other);
    const auto* o = asGeneric(*other);
    if (o == nullptr || o == this)
        return;

    ipAddress = o->ipAddress;
    periodicRead = o->periodicRead;
    devicePermID = o->devicePermID;
    cachedAddress = o->cachedAddress;
    deviceID = o->deviceID;
    valueTable = o->valueTable;
    protocol = o->protocol;
    writeMsgID = o->writeMsgID;
    writeReplyID = o->writeReplyID;
    readMsgID = o->readMsgID;
    readReplyID = o->readReplyID;
    range = o->range;
    keyFields.ZcopyFrom(&o->keyFields);
    deviceAttributes.ZcopyFrom(&o->deviceAttributes);
}

void ZDSPGenericParameterID::ZsetDeviceID(juce::int64 deviceId)
{
    deviceID = (juce::int64) ((juce::uint64) deviceID | ((juce::uint64) deviceIDHighBits << 32));
    ipAddress = ZipIntToText((juce::uint32) (juce::uint64) deviceId);
}

juce::int64 ZDSPGenericParameterID::ZgetParamKey()
{
    if (parameterKey == keyNotComputed)
        return ZupdateParamKey();
    return parameterKey;
}

juce::int64 ZDSPGenericParameterID::ZupdateParamKey()
{
    deviceID = (juce::int64) (((juce::uint64) deviceIDHighBits << 32) | ZparseIPToInt(ipAddress));
    parameterKey = ZUtility::ZgetDataHash64(keyFields.ZgetData(), keyFields.ZgetUsedBytes());
    return parameterKey;
}

juce::int32 ZDSPGenericParameterID::ZgetAddress()
{
    if (cachedAddress == addressNotComputed)
        return ZupdateAddress();
    return cachedAddress;
}

juce::int32 ZDSPGenericParameterID::ZupdateAddress()
{
    cachedAddress = ZUtility::ZgetDataHash32(keyFields.ZgetData(), keyFields.ZgetUsedBytes());
    return cachedAddress;
}

bool ZDSPGenericParameterID::ZisValidValue(const juce::var&) const { return true; }

void ZDSPGenericParameterID::ZclearValues()
{
    keyFields.Zclear();
    deviceAttributes.Zclear();
}

//==============================================================================
bool ZDSPGenericParameterID::ZsetDSPMin(juce::int32 value, bool& changed) { return range.ZsetMin(value, changed); }
bool ZDSPGenericParameterID::ZsetDSPMax(juce::int32 value, bool& changed) { return range.ZsetMax(value, changed); }
bool ZDSPGenericParameterID::ZsetDecimal(juce::int32 value, bool& changed) { return range.ZsetDecimals(value, changed); }
bool ZDSPGenericParameterID::ZsetDSPUnit(const juce::String& unit, bool& changed) { return range.ZsetUnit(unit, changed); }

bool ZDSPGenericParameterID::ZsetWriteMsgID(juce::uint32 id, bool& changed)
{
    changed = false;
    return ZstoreIfChanged(writeMsgID, id, changed);
}

bool ZDSPGenericParameterID::ZsetWriteReplyID(juce::uint32 id, bool& changed)
{
    changed = false;
    return ZstoreIfChanged(writeReplyID, id, changed);
}

bool ZDSPGenericParameterID::ZsetReadMsgID(juce::uint32 id, bool& changed)
{
    changed = false;
    return ZstoreIfChanged(readMsgID, id, changed);
}

bool ZDSPGenericParameterID::ZsetReadReplyID(juce::uint32 id, bool& changed)
{
    changed = false;
    return ZstoreIfChanged(readReplyID, id, changed);
}

bool ZDSPGenericParameterID::ZsetProtocol(juce::uint32 id, bool& changed)
{
    changed = false;
    return ZstoreIfChanged(protocol, id, changed);
}

//==============================================================================
juce::int32 ZDSPGenericParameterID::ZrealToDSPValue(double value) const
{
    int uiValue = 0, dspValue = 0;
    if (valueTable != nullptr && valueTable->ZgetUIValueForRealValue(value, uiValue)
        && valueTable->ZgetDSPValueForUIValue(uiValue, dspValue))
        return dspValue;

    return range.ZrealToDevice(value);
}

double ZDSPGenericParameterID::ZDSPValueToReal(juce::int32 value) const
{
    return range.ZdeviceToReal(value);
}

juce::String ZDSPGenericParameterID::ZgetDSPValueText(juce::int32 value) const
{
    if (valueTable != nullptr)
        return textOrEmpty(valueTable->ZgetTextForUIValue(value));

    return range.ZdeviceText(value);
}

juce::int32 ZDSPGenericParameterID::ZmapDSPValueToRange(juce::int32 high, juce::int32 low, juce::int32 dspValue) const
{
    int uiValue = 0;
    if (valueTable != nullptr && valueTable->ZgetUIValueForDSPValue(dspValue, uiValue))
        return uiValue;

    return ZValueScaling::ztruncate32(range.ZdeviceToRange(high, low, dspValue));
}

juce::int32 ZDSPGenericParameterID::ZmapRangeToDSPValue(juce::int32 high, juce::int32 low, juce::int32 value) const
{
    int dspValue = 0;
    if (valueTable != nullptr && valueTable->ZgetDSPValueForUIValue(value, dspValue))
        return dspValue;

    return ZValueScaling::ztruncate32(range.ZrangeToDevice(high, low, value));
}

juce::int32 ZDSPGenericParameterID::ZrangeRealToDSPValue(double value, juce::int32 high, juce::int32 low) const
{
    const auto rounded = range.ZrealToRangeValue(value);

    int dspValue = 0;
    if (valueTable != nullptr && valueTable->ZgetDSPValueForUIValue(ZValueScaling::ztruncate32(rounded), dspValue))
        return dspValue;

    return ZValueScaling::ztruncate32(range.ZrangeToDevice(high, low, rounded));
}

double ZDSPGenericParameterID::ZDSPValueToRangeReal(juce::int32 high, juce::int32 low, juce::int32 dspValue) const
{
    return range.ZrangeValueToReal(ZmapDSPValueToRange(high, low, dspValue));
}

juce::String ZDSPGenericParameterID::ZgetRangeValueText(juce::int32 high, juce::int32 low, juce::int32 dspValue) const
{
    if (valueTable != nullptr)
        return textOrEmpty(valueTable->ZgetTextForDSPValue(dspValue));

    return juce::String(range.ZdeviceToRange(high, low, dspValue));
}

//==============================================================================
juce::int32 ZsnapToStep(juce::int32 value, juce::int32 maximum, juce::int32 minimum, juce::int32 step) noexcept
{
    if (! (minimum < value && value < maximum) || step <= 0 || step == std::numeric_limits<juce::int32>::max())
        return value;

    // value - minimum can pass 32 bits; the result lies between minimum and value.
    const auto offset = (juce::int64) value - minimum;
    return (juce::int32) (value - offset % step);
}
