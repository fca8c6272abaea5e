#pragma once

#include "thirdparty/protocol/ZGenericMessageDescription.h"

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

class ZDSPGenericParameterID;

/** One message of a generic protocol, built from or matched against its description.

    Two byte areas: the staging area holds one value per field in machine form (little-endian, as
    the typed value lists hold them), the wire area the message as sent or received. Sending stages
    every field from a parameter identity (ZloadMessageParamID) and then encodes the staged values,
    defined values and checksum (ZgenerateMessageBuffer). Receiving decodes received bytes field by
    field into the staging area (ZinterpretMessageBuffer) and copies staged fields into a parameter
    identity's keys and a value as a process proxy says (ZreadMessageProxyParam).

    Both areas hold 1024 bytes. A description whose values or message would need more is refused,
    never cut, and nothing is written past either area; received bytes are never read past the
    length given. A text format (STR_FORMAT) from a protocol file is used only when it is one
    conversion that fits the field; anything else gives the type's plain text.

    The description is not owned and must outlive the message. Not guarded: one thread at a time.
*/
class ZGenericMessage
{
public:
    static constexpr int areaSize = 1024;

    explicit ZGenericMessage(const ZGenericMessageDescription* description);

    /** Stages every field's value: proxy values in order for proxy fields, then key or device
        parameter PARAM_NUM of the identity, the value, the port value or the sequence counter
        (advanced once per sequence field). Empty variants read as 0. False (logged) without a
        description or identity, or when the staged values would pass the staging area. */
    bool ZloadMessageParamID(const ZDSPGenericParameterID* identity, const juce::Array<juce::var>* proxyValues,
                             const juce::var& value, const juce::var& portValue, juce::int32& sequenceCounter);

    /** Encodes the message and returns the wire area with its length; null and 0 (logged) without
        a description, after a refused load, or when the message would pass the wire area. */
    const juce::uint8* ZgenerateMessageBuffer(int& length);

    /** Decodes received bytes into the staging area; true when they match the description. Decoding
        ends where the bytes run out (a field that would reach past them is not staged and does not
        by itself fail the match); a checksum is verified only when its field was received. */
    bool ZinterpretMessageBuffer(const void* data, int length);

    /** Sets the identity's keys from the proxy's key fields (or its hard-coded keys) and the value
        from its value field, masked and shifted as it says. False (logged) when the description,
        the proxy or the identity is missing. */
    bool ZreadMessageProxyParam(const ZGenericProcessProxy* proxy, ZDSPGenericParameterID* identity, juce::var& value) const;

    //==============================================================================
    const juce::uint8* ZgetMessageBuffer() const noexcept { return wire.data(); }
    int ZgetMessageLength() const noexcept { return wireLength; }
    int ZgetStagedLength() const noexcept { return stagedLength; }
    int ZgetNumFields() const noexcept { return (int) fieldStaged.size(); }

    /** A field's staged value, or null and 0 when it has none (or the index is no field). */
    const juce::uint8* ZgetFieldValue(int index) const noexcept;
    int ZgetFieldValueLength(int index) const noexcept;

    /** The bytes a field took on the wire at the last generation or interpretation; 0 for a field
        not reached (or no field). */
    int ZgetFieldWireLength(int index) const noexcept;

    const ZGenericMessageDescription* ZgetDescription() const noexcept { return description; }

private:
    struct Staged
    {
        int position = -1;
        int length = 0;
    };

    void clearStaging();
    bool stage(int field, const void* data, int numBytes);

    const ZGenericMessageDescription* description = nullptr;
    std::array<juce::uint8, areaSize> staging {};
    int stagedLength = 0;
    bool stagingRefused = false;
    std::vector<Staged> fieldStaged;
    std::vector<int> fieldWireLengths;
    std::array<juce::uint8, areaSize> wire {};
    int wireLength = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericMessage)
};

/** The text a STR_FORMAT gives for a number of a field type (34 takes the real, 35 the integer), or
    false when the format is not exactly one conversion of that type with at most two-digit width
    and precision (literal text and "%%" allowed). The text does not depend on the process locale. */
bool ZformatFieldNumber(const juce::String& format, int fieldType, double real, juce::int32 integer, std::string& text);

/** The real number in general notation, shortest form, without the process locale: 2.5 gives
    "2.5", 3.0 gives "3". */
std::string ZgetGeneralNumberText(double value);
