#pragma once

#include "definitions/ZParameterIDVocabulary.h"

#include <juce_core/juce_core.h>

/** A packed list of typed values: the device attributes of generic parameter identities (DEV_ATTR
    elements), the key fields of those identities (KEY_ATTR elements), the attributes of Dante and
    Lua devices and the parameters of Lua driver instances.

    The values lie one after another in one byte store, each padded with zero bytes to a multiple of
    4, so a whole list can be hashed, copied or handed to a message builder as bytes. Numbers are
    stored little-endian. The store starts at 128 bytes and grows in steps of 128; clearing keeps it.
    Positions are offsets into the store, so they stay valid when it grows.

    Kinds (the PARAM_ID_D_TYPE codes): 0 none, 1 binary, 2-5 unsigned 8/16/32/64-bit, 6-9 signed
    8/16/32/64-bit, 10 double, 11 boolean (one byte), 12 text (UTF-8, no terminator), 13 float;
    other codes are kept as values without bytes.

    Getters and setters refuse an index outside the list or a value of another kind by returning
    false. The list has no lock: its owner guards it when threads share it.
*/
class ZAttributeValueList
{
public:
    enum Kind
    {
        kindNone = 0,
        kindBinary = 1,
        kindUInt8 = 2,
        kindUInt16 = 3,
        kindUInt32 = 4,
        kindUInt64 = 5,
        kindInt8 = 6,
        kindInt16 = 7,
        kindInt32 = 8,
        kindInt64 = 9,
        kindDouble = 10,
        kindBool = 11,
        kindString = 12,
        kindFloat = 13,
        kindLimit = 14
    };

    static constexpr juce::uint32 storeStep = 128;

    ZAttributeValueList();

    /** No values; the store and its capacity stay. */
    void Zclear();

    /** Makes this list a copy of the other (store capacity included); null does nothing. */
    void ZcopyFrom(const ZAttributeValueList* other);

    /** Makes room for n more bytes, growing the store in steps of 128. False (logged) when the list
        would pass 1 GiB. */
    bool ZreserveBytes(juce::uint32 numBytes);

    //==============================================================================
    /** Each appends one value and returns its index; -1 (logged) when it cannot be stored. */
    int ZaddBinaryValue(const void* data, int numBytes);
    int ZaddUInt8Value(juce::uint8 value);
    int ZaddUInt16Value(juce::uint16 value);
    int ZaddUInt32Value(juce::uint32 value);
    int ZaddUInt64Value(juce::uint64 value);
    int ZaddInt8Value(juce::int8 value);
    int ZaddInt16Value(juce::int16 value);
    int ZaddInt32Value(juce::int32 value);
    int ZaddInt64Value(juce::int64 value);
    int ZaddDoubleValue(double value);
    int ZaddBoolValue(bool value);
    int ZaddStringValue(const juce::String& value);
    int ZaddFloatValue(float value);

    /** Appends a value without bytes of the given kind (a binary or text value that a later set
        fills, or a kind that carries no value). */
    int ZaddEmptyValue(int kind);

    //==============================================================================
    /** Binary values give their bytes in place (valid until the list changes). */
    bool ZgetBinaryValue(int index, const juce::uint8*& data, int& numBytes) const;
    bool ZgetUInt8Value(int index, juce::uint8& value) const;
    bool ZgetUInt16Value(int index, juce::uint16& value) const;
    bool ZgetUInt32Value(int index, juce::uint32& value) const;
    bool ZgetUInt64Value(int index, juce::uint64& value) const;
    bool ZgetInt8Value(int index, juce::int8& value) const;
    bool ZgetInt16Value(int index, juce::int16& value) const;
    bool ZgetInt32Value(int index, juce::int32& value) const;
    bool ZgetInt64Value(int index, juce::int64& value) const;
    bool ZgetDoubleValue(int index, double& value) const;
    bool ZgetBoolValue(int index, bool& value) const;
    bool ZgetStringValue(int index, juce::String& value) const;
    bool ZgetFloatValue(int index, float& value) const;

    //==============================================================================
    /** Binary and text setters resize the value in place; the values behind it move with it. */
    bool ZsetBinaryValue(int index, const void* data, int numBytes);
    bool ZsetUInt8Value(int index, juce::uint8 value);
    bool ZsetUInt16Value(int index, juce::uint16 value);
    bool ZsetUInt32Value(int index, juce::uint32 value);
    bool ZsetUInt64Value(int index, juce::uint64 value);
    bool ZsetInt8Value(int index, juce::int8 value);
    bool ZsetInt16Value(int index, juce::int16 value);
    bool ZsetInt32Value(int index, juce::int32 value);
    bool ZsetInt64Value(int index, juce::int64 value);
    bool ZsetDoubleValue(int index, double value);
    bool ZsetBoolValue(int index, bool value);
    bool ZsetStringValue(int index, const juce::String& value);
    bool ZsetFloatValue(int index, float value);

    //==============================================================================
    int ZgetCount() const noexcept { return kinds.size(); }

    /** The kind of a value, or -1 for an index outside the list. */
    int ZgetKind(int index) const noexcept;

    /** Where a value's bytes start in the store and how many there are; null and 0 for an index
        outside the list. */
    const juce::uint8* ZgetValueData(int index) const noexcept;
    int ZgetValueSize(int index) const noexcept;
    int ZgetPaddedSize(int index) const noexcept;

    /** The whole store: used bytes first, as hashes and messages take them. */
    const juce::uint8* ZgetData() const noexcept { return store.getData(); }
    juce::uint32 ZgetUsedBytes() const noexcept { return usedBytes; }
    juce::uint32 ZgetCapacity() const noexcept { return capacity; }

    /** The text form of a value as the files hold it (see ZwriteXML), unescaped. */
    juce::String ZgetValueText(int index) const;

    //==============================================================================
    /** Writes one DEV_ATTR element per value: "\n<DEV_ATTR ", then T and V each as a blank, the key,
        "=", the quoted text, then "> </DEV_ATTR>". Texts are escaped for XML. False at the first
        refused write. */
    bool ZwriteXML(juce::OutputStream& stream) const;

    /** The same values as KEY_ATTR elements, the key-field form of generic parameter identities:
        "\n<KEY_ATTR ", then T and V each as the key, "=", the quoted text and a blank, then
        "> </KEY_ATTR>". */
    bool ZwriteKeyAttributesXML(juce::OutputStream& stream) const;

    /** Empties the list and appends one value per child element of the given tag, in document order;
        other children are skipped. A malformed element (a T that is not a whole number, or a V that
        does not have the form of its kind) is refused with a log line and leaves a value of kind 0
        in its place, so later values keep their positions; the result is then false. */
    bool ZloadXML(const juce::XmlElement& element, juce::StringRef childTag = ZXMLKeys::AttributeValueList::DEV_ATTR);

private:
    int appendValue(int kind, const void* data, int numBytes);
    bool checkIndex(int index, int kind) const noexcept;
    template <typename Number> bool getNumber(int index, int kind, Number& value) const;
    template <typename Number> bool setNumber(int index, int kind, Number value);
    bool setBytes(int index, int kind, const void* data, int numBytes);
    bool replaceValueBytes(int index, int oldPaddedSize, int newPaddedSize);
    bool writeElements(juce::OutputStream& stream, const char* tag, bool keyForm) const;
    bool appendFromElement(const juce::XmlElement& child);
    void growTo(juce::uint32 newCapacity);

    juce::HeapBlock<juce::uint8> store;
    juce::uint32 capacity = 0;
    juce::uint32 usedBytes = 0;
    juce::Array<int> kinds;
    juce::Array<juce::uint32> positions;
    juce::Array<int> valueSizes;
    juce::Array<int> paddedSizes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZAttributeValueList)
};

/** The name under which the generic-protocol, Lua and device code know the same list. */
using ZParamValueList = ZAttributeValueList;
