#pragma once

#include "thirdparty/protocol/ZGenericFieldProxy.h"
#include "thirdparty/protocol/ZGenericStringToValueTable.h"
#include "thirdparty/protocol/ZGenericTypes.h"

#include <juce_core/juce_core.h>

#include <memory>

/** One field of a generic protocol message (FIELD): its number, where its value comes from (a key
    or device parameter of the parameter identity, the parameter value, the proxy values, the local
    UDP port, the sequence counter, or a fixed defined value), its type and wire form (width, byte
    order, terminator, text format, checksum) and the string table that translates its texts.

    The defined value is kept twice: as the text the file holds (DEFINED_V) and as the bytes that
    text gives for the field's type; a text that gives no bytes is not kept. The string table link
    points into the owning protocol description, which sets it after loading and copying.

    A plain record owned by its message description; not guarded.
*/
class ZGenericFieldDescription
{
public:
    ZGenericFieldDescription() = default;

    /** Fills the field from a FIELD element; missing attributes take their defaults. Only a proxy
        field keeps a field proxy, from its first FIELD_PROXY child. The string table link is left
        to the protocol description. */
    void ZloadXML(const juce::XmlElement& element);

    /** Writes the FIELD element with the attributes that apply to its type and roles; false at
        the first refused write. */
    bool ZsaveXML(juce::OutputStream& stream) const;

    /** Makes the target a copy of this field: every attribute, a copy of the field proxy and the
        defined value made again from its text. The target's string table link is cleared for its
        owner to set. Null does nothing. */
    void ZcopyTo(ZGenericFieldDescription* target) const;

    /** Gives the field a new empty field proxy (dropping the old one) and returns it. */
    ZGenericFieldProxy* ZcreateFieldProxy();

    /** Links the field to the table of its string table id; none when the id is negative or
        absent. */
    void ZlinkStringTable(const ZGenericStringTableMap& stringTables);

    /** Makes the defined value bytes from the text by the field's type. When the text gives bytes,
        DEFINED_V becomes the text and the field has a defined value; otherwise (an empty text
        included) DEFINED_V is empty and it has none. */
    void ZsetDefinedValue(const juce::String& text);

    /** Whether the text is a valid value of the field's type; false with the message to show. */
    bool ZvalidateValueText(const juce::String& text, juce::String& message) const;

    //==============================================================================
    // Editing: each keeps the field consistent when one attribute changes.

    /** Sets FIELD_D_TYPE and the type's usual width (text and truth types of variable width,
        the checksum field by its checksum kind); a defined value that is no valid value of the new
        type becomes "0". Then the defined value is made again for the new type. */
    void ZsetFieldDataType(int newType);

    /** Makes the field the message's checksum field: no role, no defined value, not validated,
        type 100. */
    void ZsetAsCheckSum();

    /** The field gives the sequence counter. */
    void ZsetAsSequenceNumber();

    /** The field sends its defined value and has no other role; a checksum field becomes raw
        bytes. */
    void ZsetAsFixedValue();

    /** The field gives key parameter PARAM_NUM. */
    void ZsetAsKey();

    /** The field gives device parameter PARAM_NUM. */
    void ZsetAsDeviceKey();

    /** The field gives the parameter value. */
    void ZsetAsValue();

    /** The field gives the proxy values passed when the message is built. */
    void ZsetAsProxy();

    /** The field gives the local UDP server port. */
    void ZsetAsDynamicUDPPort();

    /** Sets the terminator byte. With the read flag the terminator is consumed when received and
        not written; otherwise it is not read and written as the write flag says. */
    void ZsetTermination(juce::uint8 byte, bool readTerminator, bool writeTerminator);

    /** Fixed width of the given bytes, or variable width (WIDTH -1) when the flag is off. */
    void ZsetFixedWidth(bool fixed, int newWidth);

    /** Fixed width of as many bytes as the defined value has. */
    void ZfitWidthToDefinedValue();

    //==============================================================================
    juce::uint8 ZgetID() const noexcept { return id; }
    void ZsetID(juce::uint8 newID) noexcept { id = newID; }

    bool ZisKey() const noexcept { return isKey; }
    bool ZisDeviceKey() const noexcept { return isDeviceKey; }
    bool ZisValue() const noexcept { return isValue; }
    bool ZhasDefinedValue() const noexcept { return hasDefinedValue; }
    bool ZisProxy() const noexcept { return isProxy; }
    bool ZisDynamicUDPPort() const noexcept { return isDynamicUDPPort; }
    bool ZisSequenceNumber() const noexcept { return isSequenceNumber; }

    juce::int8 ZgetParamNum() const noexcept { return paramNum; }
    void ZsetParamNum(juce::int8 number) noexcept { paramNum = number; }

    bool ZisFixedWidth() const noexcept { return fixedWidth; }
    int ZgetWidth() const noexcept { return width; }

    bool ZisLittleEndian() const noexcept { return littleEndian; }
    void ZsetLittleEndian(bool little) noexcept { littleEndian = little; }

    bool ZgetWriteTerminator() const noexcept { return writeTerminator; }
    bool ZgetReadTerminator() const noexcept { return readTerminator; }
    juce::uint8 ZgetTerminatorByte() const noexcept { return terminatorByte; }

    const juce::String& ZgetFormat() const noexcept { return format; }
    void ZsetFormat(const juce::String& newFormat) { format = newFormat; }

    int ZgetType() const noexcept { return type; }

    int ZgetValueDecimals() const noexcept { return valueDecimals; }
    void ZsetValueDecimals(int decimals) noexcept { valueDecimals = decimals; }

    bool ZisChecksumCovered() const noexcept { return checksumCovered; }
    void ZsetChecksumCovered(bool covered) noexcept { checksumCovered = covered; }

    int ZgetChecksumType() const noexcept { return checksumType; }
    void ZsetChecksumType(int newType) noexcept { checksumType = newType; }

    bool ZgetValidate() const noexcept { return validate; }
    void ZsetValidate(bool shouldValidate) noexcept { validate = shouldValidate; }

    int ZgetStringTableID() const noexcept { return stringTableID; }
    void ZsetStringTableID(int tableID) noexcept { stringTableID = tableID; }
    const ZGenericStringToValueTable* ZgetStringTable() const noexcept { return stringTable; }

    /** The field proxy, or null (only proxy fields are written with theirs). */
    ZGenericFieldProxy* ZgetFieldProxy() const noexcept { return fieldProxy.get(); }

    const juce::String& ZgetDefinedValueText() const noexcept { return definedValueText; }
    const juce::MemoryBlock& ZgetDefinedValue() const noexcept { return definedValue; }

private:
    void clearRoles() noexcept;
    void leaveChecksumRole(int typeAfterChecksum);

    juce::uint8 id = 0;
    bool isKey = false;
    bool isDeviceKey = false;
    bool isValue = false;
    bool hasDefinedValue = false;
    bool isProxy = false;
    bool isDynamicUDPPort = false;
    bool isSequenceNumber = false;
    juce::int8 paramNum = -1;
    bool fixedWidth = true;
    int width = 1;
    bool littleEndian = false;
    bool writeTerminator = false;
    bool readTerminator = false;
    juce::uint8 terminatorByte = 0;
    juce::String format;
    int type = Z_FIELD_UNKNOW_TYPE;
    int valueDecimals = 0;
    bool checksumCovered = false;
    int checksumType = Z_CHECKSUM_BYTE_SUM;
    bool validate = false;
    int stringTableID = -1;
    const ZGenericStringToValueTable* stringTable = nullptr;
    std::unique_ptr<ZGenericFieldProxy> fieldProxy;
    juce::String definedValueText;
    juce::MemoryBlock definedValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericFieldDescription)
};
