#pragma once

#include "dspdata/ZAttributeValueList.h"
#include "dspdata/ZDSPParameterID.h"
#include "dspdata/detail/ZDeviceValueRange.h"

class ZGenericValueTable;

/** The identity of a parameter of another maker's device that a generic protocol description
    drives, written as the GENERIC_CONTROL element: the device's IPv4 address, the protocol
    description (PROTOCOL), the ids of the messages that write and read the parameter, and a list of
    typed key fields whose values the messages carry (KEY_ATTR children). Device attributes follow
    as DEV_ATTR children. The identity also knows the parameter's device range (DSP_MIN, DSP_MAX,
    DSP_DECIMAL, DSP_UNIT) and converts between device integers, control ranges, real values and
    display texts, through the value table of its messages when its owner has set one.

    The key and the address are the x101 and x31 text hashes of the MD5 hex text of the key fields'
    used bytes (padding included): they name the parameter whatever device it is on, and the device
    id (high half 0x0F000000, low half the IPv4 number) tells devices apart. The device id follows
    the IP text only when the key is computed. Setters touch neither cache; the caller updates them.

    Used by one thread at a time; a service that sends from another thread works on a ZcopyFrom copy.
*/
class ZDSPGenericParameterID : public ZDSPParameterID
{
public:
    static constexpr juce::uint32 deviceIDHighBits = 0x0F000000;
    static constexpr juce::int32 addressNotComputed = -1;

    ZDSPGenericParameterID() = default;
    ~ZDSPGenericParameterID() override = default;

    /** Attributes with their defaults, then the key fields from the KEY_ATTR children and the device
        attributes from the DEV_ATTR children. False when a child element was malformed (logged; it
        stands as a value of kind 0). Caches, device id and value table stay. */
    bool ZloadDSPParamXMLAttribute(const juce::XmlElement& element) override;
    /** The whole GENERIC_CONTROL element with its KEY_ATTR and DEV_ATTR children. */
    bool ZwriteXML(juce::OutputStream& stream) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream) override;

    /** Another generic identity whose cached key equals this one's as both stand (neither is
        computed here, so two fresh identities are equal). */
    bool ZisEqual(const ZDSPParameterID& other) const override;
    /** Another generic identity with the same IP text (exact). */
    bool ZisSameDevice(const ZDSPParameterID& other) const override;
    /** Another generic identity with the same protocol, message ids and device range. */
    bool ZisSameParameterKind(const ZDSPParameterID& other) const override;
    /** The description from any identity; from a generic one every field, the cached address, the
        device id and the value table reference too. The key stays this identity's own. */
    void ZcopyFrom(const ZDSPParameterID* other) override;

    juce::int64 ZgetDeviceID() const override { return deviceID; }
    juce::uint16 ZgetDevicePermID() const override { return devicePermID; }
    /** Sets 0x0F000000 in the device id's high half and makes the IP text from the low 32 bits of
        the argument (most significant byte first); the device id's low half follows at the next key
        computation. */
    void ZsetDeviceID(juce::int64 deviceId) override;
    void ZsetDevicePermID(juce::uint16 permId) override { devicePermID = permId; }

    juce::int64 ZgetParamKey() override;
    /** Recomputes the device id from the IP text, then the key. */
    juce::int64 ZupdateParamKey() override;
    juce::int32 ZgetAddress() override;
    juce::int32 ZupdateAddress() override;
    bool ZisValidValue(const juce::var& value) const override;

    //==============================================================================
    /** Key fields: each forwards to the key-field list (ZAttributeValueList) with its results. */
    int ZaddKeyBinaryValue(const void* data, int numBytes) { return keyFields.ZaddBinaryValue(data, numBytes); }
    int ZaddKeyUInt8Value(juce::uint8 value) { return keyFields.ZaddUInt8Value(value); }
    int ZaddKeyUInt16Value(juce::uint16 value) { return keyFields.ZaddUInt16Value(value); }
    int ZaddKeyUInt32Value(juce::uint32 value) { return keyFields.ZaddUInt32Value(value); }
    int ZaddKeyUInt64Value(juce::uint64 value) { return keyFields.ZaddUInt64Value(value); }
    int ZaddKeyInt8Value(juce::int8 value) { return keyFields.ZaddInt8Value(value); }
    int ZaddKeyInt16Value(juce::int16 value) { return keyFields.ZaddInt16Value(value); }
    int ZaddKeyInt32Value(juce::int32 value) { return keyFields.ZaddInt32Value(value); }
    int ZaddKeyInt64Value(juce::int64 value) { return keyFields.ZaddInt64Value(value); }
    int ZaddKeyDoubleValue(double value) { return keyFields.ZaddDoubleValue(value); }
    int ZaddKeyBoolValue(bool value) { return keyFields.ZaddBoolValue(value); }
    int ZaddTextValue(const juce::String& value) { return keyFields.ZaddStringValue(value); }
    int ZaddKeyFloatValue(float value) { return keyFields.ZaddFloatValue(value); }

    bool ZgetKeyBinaryValue(int index, const juce::uint8*& data, int& numBytes) const { return keyFields.ZgetBinaryValue(index, data, numBytes); }
    bool ZgetKeyUInt8Value(int index, juce::uint8& value) const { return keyFields.ZgetUInt8Value(index, value); }
    bool ZgetKeyUInt16Value(int index, juce::uint16& value) const { return keyFields.ZgetUInt16Value(index, value); }
    bool ZgetKeyUInt32Value(int index, juce::uint32& value) const { return keyFields.ZgetUInt32Value(index, value); }
    bool ZgetKeyUInt64Value(int index, juce::uint64& value) const { return keyFields.ZgetUInt64Value(index, value); }
    bool ZgetKeyInt8Value(int index, juce::int8& value) const { return keyFields.ZgetInt8Value(index, value); }
    bool ZgetKeyInt16Value(int index, juce::int16& value) const { return keyFields.ZgetInt16Value(index, value); }
    bool ZgetKeyInt32Value(int index, juce::int32& value) const { return keyFields.ZgetInt32Value(index, value); }
    bool ZgetKeyInt64Value(int index, juce::int64& value) const { return keyFields.ZgetInt64Value(index, value); }
    bool ZgetKeyDoubleValue(int index, double& value) const { return keyFields.ZgetDoubleValue(index, value); }
    bool ZgetKeyBoolValue(int index, bool& value) const { return keyFields.ZgetBoolValue(index, value); }
    bool ZgetKeyStringValue(int index, juce::String& value) const { return keyFields.ZgetStringValue(index, value); }
    bool ZgetKeyFloatValue(int index, float& value) const { return keyFields.ZgetFloatValue(index, value); }

    bool ZsetKeyBinaryValue(int index, const void* data, int numBytes) { return keyFields.ZsetBinaryValue(index, data, numBytes); }
    bool ZsetKeyUInt8Value(int index, juce::uint8 value) { return keyFields.ZsetUInt8Value(index, value); }
    bool ZsetKeyUInt16Value(int index, juce::uint16 value) { return keyFields.ZsetUInt16Value(index, value); }
    bool ZsetKeyUInt32Value(int index, juce::uint32 value) { return keyFields.ZsetUInt32Value(index, value); }
    bool ZsetKeyUInt64Value(int index, juce::uint64 value) { return keyFields.ZsetUInt64Value(index, value); }
    bool ZsetKeyInt8Value(int index, juce::int8 value) { return keyFields.ZsetInt8Value(index, value); }
    bool ZsetKeyInt16Value(int index, juce::int16 value) { return keyFields.ZsetInt16Value(index, value); }
    bool ZsetKeyInt32Value(int index, juce::int32 value) { return keyFields.ZsetInt32Value(index, value); }
    bool ZsetKeyInt64Value(int index, juce::int64 value) { return keyFields.ZsetInt64Value(index, value); }
    bool ZsetKeyDoubleValue(int index, double value) { return keyFields.ZsetDoubleValue(index, value); }
    bool ZsetKeyBoolValue(int index, bool value) { return keyFields.ZsetBoolValue(index, value); }
    bool ZsetKeyStringValue(int index, const juce::String& value) { return keyFields.ZsetStringValue(index, value); }
    bool ZsetKeyFloatValue(int index, float value) { return keyFields.ZsetFloatValue(index, value); }

    /** Empties the key fields and the device attributes; their stores keep their capacity. */
    void ZclearValues();

    ZAttributeValueList& ZgetKeyValues() noexcept { return keyFields; }
    const ZAttributeValueList& ZgetKeyValues() const noexcept { return keyFields; }
    ZAttributeValueList& ZgetDeviceAttributes() noexcept { return deviceAttributes; }
    const ZAttributeValueList& ZgetDeviceAttributes() const noexcept { return deviceAttributes; }

    //==============================================================================
    /** Setters of the configuration dialogs: each clears `changed`, stores a differing accepted
        value and then sets it. A minimum above the maximum (or the other way round) and more than
        4 decimals are refused with false; negative decimals are accepted. */
    bool ZsetDSPMin(juce::int32 value, bool& changed);
    bool ZsetDSPMax(juce::int32 value, bool& changed);
    bool ZsetDecimal(juce::int32 value, bool& changed);
    bool ZsetDSPUnit(const juce::String& unit, bool& changed);
    bool ZsetWriteMsgID(juce::uint32 id, bool& changed);
    bool ZsetWriteReplyID(juce::uint32 id, bool& changed);
    bool ZsetReadMsgID(juce::uint32 id, bool& changed);
    bool ZsetReadReplyID(juce::uint32 id, bool& changed);
    bool ZsetProtocol(juce::uint32 id, bool& changed);

    const juce::String& ZgetIPAddress() const noexcept { return ipAddress; }
    void ZsetIPAddress(const juce::String& address) { ipAddress = address; }
    bool ZgetPeriodicRead() const noexcept { return periodicRead; }
    void ZsetPeriodicRead(bool periodic) noexcept { periodicRead = periodic; }
    juce::uint32 ZgetProtocol() const noexcept { return protocol; }
    juce::uint32 ZgetWriteMsgID() const noexcept { return writeMsgID; }
    juce::uint32 ZgetWriteReplyID() const noexcept { return writeReplyID; }
    juce::uint32 ZgetReadMsgID() const noexcept { return readMsgID; }
    juce::uint32 ZgetReadReplyID() const noexcept { return readReplyID; }
    juce::int32 ZgetDSPMax() const noexcept { return range.dspMax; }
    juce::int32 ZgetDSPMin() const noexcept { return range.dspMin; }
    juce::int32 ZgetDecimal() const noexcept { return range.decimals; }
    const juce::String& ZgetDSPUnit() const noexcept { return range.unit; }

    /** The value table of the parameter's messages, set by the owner after loading; not owned, and
        it must outlive the identity's use of it. Null removes it. */
    void ZsetValueTable(const ZGenericValueTable* table) noexcept { valueTable = table; }
    const ZGenericValueTable* ZgetValueTable() const noexcept { return valueTable; }

    //==============================================================================
    /** Value conversions. `high` is the control value at DSP_MAX and `low` the one at DSP_MIN
        (high may be below low). With a value table its entries decide; a value it does not know
        falls back to the linear rule, except for the two texts, which are then empty. */
    juce::int32 ZrealToDSPValue(double value) const;
    double ZDSPValueToReal(juce::int32 value) const;
    juce::String ZgetDSPValueText(juce::int32 value) const;
    juce::int32 ZmapDSPValueToRange(juce::int32 high, juce::int32 low, juce::int32 dspValue) const;
    juce::int32 ZmapRangeToDSPValue(juce::int32 high, juce::int32 low, juce::int32 value) const;
    juce::int32 ZrangeRealToDSPValue(double value, juce::int32 high, juce::int32 low) const;
    double ZDSPValueToRangeReal(juce::int32 high, juce::int32 low, juce::int32 dspValue) const;
    juce::String ZgetRangeValueText(juce::int32 high, juce::int32 low, juce::int32 dspValue) const;

private:
    ZAttributeValueList deviceAttributes;
    juce::String ipAddress;
    bool periodicRead = true;
    juce::uint16 devicePermID = 0;
    ZAttributeValueList keyFields;
    juce::uint32 protocol = 0;
    juce::uint32 writeMsgID = 0;
    juce::uint32 writeReplyID = 0;
    juce::uint32 readMsgID = 0;
    juce::uint32 readReplyID = 0;
    juce::int32 cachedAddress = addressNotComputed;
    juce::int64 deviceID = 0;
    const ZGenericValueTable* valueTable = nullptr;
    ZDeviceValueRange range;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDSPGenericParameterID)
};

/** The step rule of stepped controls: a value strictly between minimum and maximum moves down to
    the step grid that starts at the minimum (value - (value - minimum) rem step, the remainder of
    truncating division). Any other value, a step of 0 or below, or a step of the largest 32-bit
    number leaves the value as it is. */
juce::int32 ZsnapToStep(juce::int32 value, juce::int32 maximum, juce::int32 minimum, juce::int32 step) noexcept;
