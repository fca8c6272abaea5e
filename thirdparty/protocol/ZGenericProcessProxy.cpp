#include "thirdparty/protocol/ZGenericProcessProxy.h"

#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericProtocolXML.h"
#include "thirdparty/protocol/ZGenericValueText.h"
#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

using ZProtocolAttributes::zwriteAttribute;

bool ZGenericProcessProxy::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZGenericProtocolXML;

    index = (juce::uint8) (ZProtocolAttributes::zreadInt(element, ProcessProxy::ID, -1) & 0xFF);

    keyFields.clearQuick();
    juce::StringArray pieces;
    pieces.addTokens(ZProtocolAttributes::zreadText(element, ProcessProxy::KEY_FIELDS), " \n\r\t", "");
    for (const auto& piece : pieces)
        if (piece.isNotEmpty())
            keyFields.add(ZreadIntegerText(piece));

    valueField = ZProtocolAttributes::zreadInt(element, ProcessProxy::VALUE_FIELD, -1);
    createProxyIfNeeded = ZProtocolAttributes::zreadFlag(element, ProcessProxy::CREATE_PROXY_IF_NEEDED);
    valueBitMask = ZProtocolAttributes::zreadHexByte(element, ProcessProxy::VALUE_BIT_MASK, 0);
    valueBitShift = (juce::uint8) (ZProtocolAttributes::zreadInt(element, ProcessProxy::VALUE_BIT_SHIFT, 0) & 0xFF);

    hardcodedKeys.ZloadChildren(element, ZGenericHardcodedKeyList::TextWidth::wholeText);
    return true;
}

bool ZGenericProcessProxy::ZsaveXML(juce::OutputStream& stream) const
{
    using namespace ZGenericProtocolXML;

    juce::StringArray keyTexts;
    for (const int field : keyFields)
        keyTexts.add(juce::String(field));

    if (! ZwriteText(juce::String("\n<") + PROCESS_PROXY, stream) || ! zwriteAttribute(stream, ProcessProxy::ID, index)
        || ! zwriteAttribute(stream, ProcessProxy::KEY_FIELDS, keyTexts.joinIntoString(" "))
        || ! zwriteAttribute(stream, ProcessProxy::VALUE_FIELD, valueField))
        return false;

    const auto maskText = "0x" + juce::String::toHexString(valueBitMask).paddedLeft('0', 2);
    if (valueBitMask != 0 && ! zwriteAttribute(stream, ProcessProxy::VALUE_BIT_MASK, maskText))
        return false;
    if (valueBitShift != 0 && ! zwriteAttribute(stream, ProcessProxy::VALUE_BIT_SHIFT, valueBitShift))
        return false;
    if (createProxyIfNeeded && ! zwriteAttribute(stream, ProcessProxy::CREATE_PROXY_IF_NEEDED, true))
        return false;

    return ZwriteText(">", stream) && hardcodedKeys.ZsaveXML(stream)
           && ZwriteText(juce::String("\n</") + PROCESS_PROXY + ">", stream);
}

void ZGenericProcessProxy::ZcopyTo(ZGenericProcessProxy* target) const
{
    if (target == nullptr || target == this)
        return;

    target->index = index;
    target->keyFields = keyFields;
    target->valueField = valueField;
    target->createProxyIfNeeded = createProxyIfNeeded;
    target->valueBitMask = valueBitMask;
    target->valueBitShift = valueBitShift;
    target->hardcodedKeys = hardcodedKeys;
}

void ZGenericProcessProxy::ZresizeParamKeys(int numKeys)
{
    numKeys = juce::jmax(0, numKeys);
    if (keyFields.size() > numKeys)
        keyFields.resize(numKeys);
    while (keyFields.size() < numKeys)
        keyFields.add(-1);
    hardcodedKeys.ZremoveKeysFrom(numKeys);
}

bool ZGenericProcessProxy::ZsetParamKeyField(int keyNumber, int fieldIndex)
{
    if (! juce::isPositiveAndBelow(keyNumber, keyFields.size()))
        return false;

    keyFields.set(keyNumber, fieldIndex);
    hardcodedKeys.ZremoveKey(keyNumber);
    return true;
}

bool ZGenericProcessProxy::ZsetHardcodedParamKey(int keyNumber, const juce::String& valueText, int fieldType)
{
    if (! juce::isPositiveAndBelow(keyNumber, keyFields.size()))
        return false;

    const auto value = ZmakeDefinedValueBytes(valueText, fieldType);
    if (! hardcodedKeys.ZsetKey(keyNumber, fieldType, value))
        return false;

    keyFields.set(keyNumber, -1);
    return true;
}

bool ZGenericProcessProxy::ZgetHardcodedParamKey(int keyNumber, juce::String& valueText, int& width, int& fieldType) const
{
    if (! juce::isPositiveAndBelow(keyNumber, keyFields.size()) || keyFields[keyNumber] != -1)
        return false;

    const auto* entry = hardcodedKeys.ZfindKey(keyNumber);
    if (entry == nullptr)
        return false;

    valueText = ZgetHardcodedValueText(entry->type, entry->value.getData(), entry->ZgetWidth());
    width = entry->ZgetWidth();
    fieldType = entry->type;
    return true;
}
