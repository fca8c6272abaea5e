#include "thirdparty/protocol/ZGenericFieldDescription.h"

#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericProtocolXML.h"
#include "thirdparty/protocol/ZGenericValueText.h"
#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

using ZProtocolAttributes::zwriteAttribute;

namespace
{
/** The width a field of the type usually has: 0 for variable width, -1 when the type keeps the
    field's width. */
int usualWidth(int type) noexcept
{
    switch (type)
    {
        case Z_FIELD_BINARY: case Z_FIELD_UINT8: case Z_FIELD_INT8: case Z_FIELD_ZP_BYTE: case Z_FIELD_ZP_DEVICE_ID:
            return 1;
        case Z_FIELD_UINT16: case Z_FIELD_INT16: return 2;
        case Z_FIELD_UINT32: case Z_FIELD_INT32: case Z_FIELD_FLOAT: case Z_FIELD_ZP_INT: return 4;
        case Z_FIELD_UINT64: case Z_FIELD_INT64: case Z_FIELD_DOUBLE: return 8;
        case Z_FIELD_BOOL_TRUE_FALSE: case Z_FIELD_BOOL_YES_NO: case Z_FIELD_BOOL_ON_OFF: return 0;
        default: return ZisTerminatedFieldType(type) ? 1 : -1;
    }
}
} // namespace

void ZGenericFieldDescription::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZGenericProtocolXML;
    using ZProtocolAttributes::zreadFlag;
    using ZProtocolAttributes::zreadInt;

    id = (juce::uint8) (zreadInt(element, Field::ID, 0) & 0xFF);
    isKey = zreadFlag(element, Field::IS_KEY);
    isDeviceKey = zreadFlag(element, Field::IS_DEVICE_KEY);
    isValue = zreadFlag(element, Field::IS_VALUE);
    isProxy = zreadFlag(element, Field::IS_PROXY);
    isDynamicUDPPort = zreadFlag(element, Field::IS_DYNAMIC_UDP_PORT);
    isSequenceNumber = zreadFlag(element, Field::IS_SEQUENCE_NUMBER);
    paramNum = (juce::int8) (juce::uint8) (zreadInt(element, Field::PARAM_NUM, -1) & 0xFF);
    width = zreadInt(element, Field::WIDTH, -1);
    littleEndian = zreadFlag(element, Field::BYTE_ORDER_LE);
    fixedWidth = width > 0;
    writeTerminator = zreadFlag(element, Field::WRITE_TERM);
    readTerminator = zreadFlag(element, Field::READ_TERM);
    terminatorByte = ZProtocolAttributes::zreadHexByte(element, Field::TERM_BYTE, 0);
    format = ZProtocolAttributes::zreadText(element, Field::STR_FORMAT);
    type = zreadInt(element, Field::FIELD_D_TYPE, Z_FIELD_UNKNOW_TYPE);
    valueDecimals = zreadInt(element, Field::VALUE_NUM_DEC, 0);
    checksumType = zreadInt(element, Field::CS_TYPE, Z_CHECKSUM_BYTE_SUM);
    checksumCovered = zreadFlag(element, Field::CS_REQ);
    validate = zreadFlag(element, Field::VALIDATE);
    stringTableID = zreadInt(element, Field::STRING_LOOKUP_TABLE, -1);
    stringTable = nullptr;

    ZsetDefinedValue(ZProtocolAttributes::zreadText(element, Field::DEFINED_V));

    fieldProxy.reset();
    if (isProxy)
        if (const auto* proxyElement = element.getChildByName(FIELD_PROXY))
            ZcreateFieldProxy()->ZloadXML(*proxyElement);
}

bool ZGenericFieldDescription::ZsaveXML(juce::OutputStream& stream) const
{
    using namespace ZGenericProtocolXML;

    const bool terminated = ZisTerminatedFieldType(type) && ! fixedWidth;
    const std::pair<const char*, bool> roles[] { { Field::IS_KEY, isKey },
                                                 { Field::IS_DEVICE_KEY, isDeviceKey },
                                                 { Field::IS_VALUE, isValue },
                                                 { Field::IS_PROXY, isProxy },
                                                 { Field::IS_DYNAMIC_UDP_PORT, isDynamicUDPPort },
                                                 { Field::IS_SEQUENCE_NUMBER, isSequenceNumber } };

    if (! ZwriteText(juce::String("\n<") + FIELD, stream) || ! zwriteAttribute(stream, Field::ID, id))
        return false;
    for (const auto& [key, set] : roles)
        if (set && ! zwriteAttribute(stream, key, true))
            return false;

    const bool ok = ((! (isKey || isDeviceKey) || paramNum < 0) || zwriteAttribute(stream, Field::PARAM_NUM, paramNum))
                    && (width == -1 || zwriteAttribute(stream, Field::WIDTH, width))
                    && (! littleEndian || zwriteAttribute(stream, Field::BYTE_ORDER_LE, true))
                    && (! (terminated && writeTerminator) || zwriteAttribute(stream, Field::WRITE_TERM, true))
                    && (! (terminated && readTerminator) || zwriteAttribute(stream, Field::READ_TERM, true))
                    && (! terminated
                        || zwriteAttribute(stream, Field::TERM_BYTE, juce::String::toHexString(terminatorByte).paddedLeft('0', 2)))
                    && (format.isEmpty() || zwriteAttribute(stream, Field::STR_FORMAT, format))
                    && zwriteAttribute(stream, Field::FIELD_D_TYPE, type)
                    && (! checksumCovered || zwriteAttribute(stream, Field::CS_REQ, true))
                    && (type != Z_FIELD_CHECKSUM || zwriteAttribute(stream, Field::CS_TYPE, checksumType))
                    && (valueDecimals == 0 || zwriteAttribute(stream, Field::VALUE_NUM_DEC, valueDecimals))
                    && (! validate || zwriteAttribute(stream, Field::VALIDATE, true))
                    && (stringTableID < 0 || zwriteAttribute(stream, Field::STRING_LOOKUP_TABLE, stringTableID))
                    && (definedValueText.isEmpty() || zwriteAttribute(stream, Field::DEFINED_V, definedValueText))
                    && ZwriteText(">", stream);
    if (! ok)
        return false;

    if (isProxy && fieldProxy != nullptr && ! fieldProxy->ZsaveXML(stream))
        return false;

    return ZwriteText(juce::String("</") + FIELD + ">", stream);
}

void ZGenericFieldDescription::ZcopyTo(ZGenericFieldDescription* target) const
{
    if (target == nullptr || target == this)
        return;

    target->id = id;
    target->isKey = isKey;
    target->isDeviceKey = isDeviceKey;
    target->isValue = isValue;
    target->hasDefinedValue = hasDefinedValue;
    target->isProxy = isProxy;
    target->isDynamicUDPPort = isDynamicUDPPort;
    target->isSequenceNumber = isSequenceNumber;
    target->paramNum = paramNum;
    target->fixedWidth = fixedWidth;
    target->width = width;
    target->littleEndian = littleEndian;
    target->writeTerminator = writeTerminator;
    target->readTerminator = readTerminator;
    target->terminatorByte = terminatorByte;
    target->format = format;
    target->type = type;
    target->valueDecimals = valueDecimals;
    target->checksumCovered = checksumCovered;
    target->checksumType = checksumType;
    target->validate = validate;
    target->stringTableID = stringTableID;
    target->stringTable = nullptr;

    target->fieldProxy.reset();
    if (fieldProxy != nullptr)
        fieldProxy->ZcopyTo(target->ZcreateFieldProxy());

    target->definedValueText = definedValueText;
    target->definedValue.replaceAll(definedValue.getData(), definedValue.getSize());
    if (definedValueText.isNotEmpty())
        target->ZsetDefinedValue(definedValueText);
}

ZGenericFieldProxy* ZGenericFieldDescription::ZcreateFieldProxy()
{
    fieldProxy = std::make_unique<ZGenericFieldProxy>();
    return fieldProxy.get();
}

void ZGenericFieldDescription::ZlinkStringTable(const ZGenericStringTableMap& stringTables)
{
    stringTable = nullptr;
    if (stringTableID < 0)
        return;
    if (const auto found = stringTables.find(stringTableID); found != stringTables.end())
        stringTable = found->second.get();
}

void ZGenericFieldDescription::ZsetDefinedValue(const juce::String& text)
{
    // An empty text is no value, even for the number types that would read it as 0: a defined
    // value without its text could not be saved.
    definedValue = text.isEmpty() ? juce::MemoryBlock() : ZmakeDefinedValueBytes(text, type);
    hasDefinedValue = ! definedValue.isEmpty();
    definedValueText = hasDefinedValue ? text : juce::String();
}

bool ZGenericFieldDescription::ZvalidateValueText(const juce::String& text, juce::String& message) const
{
    return ZvalidateFieldValueText(type, text, message);
}

//==============================================================================
void ZGenericFieldDescription::clearRoles() noexcept
{
    isKey = isDeviceKey = isValue = isProxy = isDynamicUDPPort = isSequenceNumber = false;
    validate = false;
}

void ZGenericFieldDescription::leaveChecksumRole(int typeAfterChecksum)
{
    if (type == Z_FIELD_CHECKSUM)
        ZsetFieldDataType(typeAfterChecksum);
}

void ZGenericFieldDescription::ZsetFieldDataType(int newType)
{
    type = newType;

    if (newType == Z_FIELD_CHECKSUM)
    {
        ZsetAsCheckSum();
        fixedWidth = true;
        width = checksumType == Z_CHECKSUM_CRC16 ? 2 : 1;
        return;
    }

    if (const int usual = usualWidth(newType); usual == 0)
        ZsetFixedWidth(false, -1);
    else if (usual > 0)
        ZsetFixedWidth(true, usual);

    juce::String message;
    if (hasDefinedValue && ! ZvalidateValueText(definedValueText, message))
        ZsetDefinedValue("0");
    else
        ZsetDefinedValue(definedValueText);
}

void ZGenericFieldDescription::ZsetAsCheckSum()
{
    clearRoles();
    if (type != Z_FIELD_CHECKSUM)
        ZsetFieldDataType(Z_FIELD_CHECKSUM);
    ZsetDefinedValue({});
}

void ZGenericFieldDescription::ZsetAsSequenceNumber()
{
    clearRoles();
    isSequenceNumber = true;
    ZsetDefinedValue({});
    leaveChecksumRole(Z_FIELD_UNKNOW_TYPE);
}

void ZGenericFieldDescription::ZsetAsFixedValue()
{
    clearRoles();
    leaveChecksumRole(Z_FIELD_BINARY);
    ZsetDefinedValue(definedValueText);
}

void ZGenericFieldDescription::ZsetAsKey()
{
    clearRoles();
    isKey = true;
    ZsetDefinedValue({});
    leaveChecksumRole(Z_FIELD_UNKNOW_TYPE);
}

void ZGenericFieldDescription::ZsetAsDeviceKey()
{
    clearRoles();
    isDeviceKey = true;
    ZsetDefinedValue({});
    leaveChecksumRole(Z_FIELD_UNKNOW_TYPE);
}

void ZGenericFieldDescription::ZsetAsValue()
{
    clearRoles();
    isValue = true;
    ZsetDefinedValue({});
    leaveChecksumRole(Z_FIELD_UNKNOW_TYPE);
}

void ZGenericFieldDescription::ZsetAsProxy()
{
    clearRoles();
    isProxy = true;
    ZsetDefinedValue({});
    leaveChecksumRole(Z_FIELD_UNKNOW_TYPE);
}

void ZGenericFieldDescription::ZsetAsDynamicUDPPort()
{
    clearRoles();
    isDynamicUDPPort = true;
    ZsetDefinedValue({});
    leaveChecksumRole(Z_FIELD_UNKNOW_TYPE);
}

void ZGenericFieldDescription::ZsetTermination(juce::uint8 byte, bool readFlag, bool writeFlag)
{
    terminatorByte = byte;
    readTerminator = readFlag;
    writeTerminator = ! readFlag && writeFlag;
}

void ZGenericFieldDescription::ZsetFixedWidth(bool fixed, int newWidth)
{
    fixedWidth = fixed;
    width = fixed ? newWidth : -1;
}

void ZGenericFieldDescription::ZfitWidthToDefinedValue()
{
    ZsetFixedWidth(true, (int) definedValue.getSize());
}
