#include "thirdparty/protocol/ZGenericHardcodedKeys.h"

#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericProtocolXML.h"
#include "thirdparty/protocol/ZGenericValueText.h"
#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

#include <algorithm>

using ZProtocolAttributes::zwriteAttribute;

void ZGenericHardcodedKeyList::ZloadChildren(const juce::XmlElement& parent, TextWidth textWidth)
{
    using namespace ZGenericProtocolXML;
    entries.clear();

    for (const auto* child : parent.getChildWithTagNameIterator(HARDCODE_PARAM_ID))
    {
        const int keyNumber = ZProtocolAttributes::zreadInt(*child, HardcodedKey::PARAM_KEY_NUM, -1);
        const int width = ZProtocolAttributes::zreadInt(*child, HardcodedKey::VALUE_WIDTH, -1);
        const int type = ZProtocolAttributes::zreadInt(*child, HardcodedKey::FIELD_D_TYPE, Z_FIELD_UNKNOW_TYPE);
        auto value = ZparseHardcodedValueText(ZProtocolAttributes::zreadText(*child, HardcodedKey::HARDCODED_VALUE), type);

        // A width beyond the text takes the whole text: the bytes behind it are not the entry's.
        if (textWidth == TextWidth::widthAttribute && ZisTextFieldType(type))
            value.setSize((size_t) juce::jlimit(0, (int) value.getSize(), width));

        Zadd(keyNumber, type, value);
    }
}

bool ZGenericHardcodedKeyList::Zadd(int keyNumber, int type, const juce::MemoryBlock& value)
{
    if (keyNumber < 0 || value.isEmpty())
        return false;

    entries.push_back({ keyNumber, type, value });
    return true;
}

const ZGenericHardcodedKey* ZGenericHardcodedKeyList::ZfindKey(int keyNumber) const noexcept
{
    for (const auto& entry : entries)
        if (entry.keyNumber == keyNumber)
            return &entry;
    return nullptr;
}

bool ZGenericHardcodedKeyList::ZsetKey(int keyNumber, int type, const juce::MemoryBlock& value)
{
    if (keyNumber < 0 || value.isEmpty())
        return false;

    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [keyNumber](const auto& entry) { return entry.keyNumber == keyNumber; });
    if (first == entries.end())
        return Zadd(keyNumber, type, value);

    *first = { keyNumber, type, value };
    entries.erase(std::remove_if(std::next(first), entries.end(),
                                 [keyNumber](const auto& entry) { return entry.keyNumber == keyNumber; }),
                  entries.end());
    return true;
}

void ZGenericHardcodedKeyList::ZremoveKey(int keyNumber)
{
    std::erase_if(entries, [keyNumber](const auto& entry) { return entry.keyNumber == keyNumber; });
}

void ZGenericHardcodedKeyList::ZremoveKeysFrom(int firstKeyNumber)
{
    std::erase_if(entries, [firstKeyNumber](const auto& entry) { return entry.keyNumber >= firstKeyNumber; });
}

bool ZGenericHardcodedKeyList::ZsaveXML(juce::OutputStream& stream) const
{
    using namespace ZGenericProtocolXML;

    for (const auto& entry : entries)
    {
        const auto valueText = ZgetHardcodedValueText(entry.type, entry.value.getData(), entry.ZgetWidth());
        if (! ZwriteText(juce::String("\n<") + HARDCODE_PARAM_ID, stream)
            || ! zwriteAttribute(stream, HardcodedKey::PARAM_KEY_NUM, entry.keyNumber)
            || ! zwriteAttribute(stream, HardcodedKey::FIELD_D_TYPE, entry.type)
            || ! zwriteAttribute(stream, HardcodedKey::HARDCODED_VALUE, valueText)
            || ! zwriteAttribute(stream, HardcodedKey::VALUE_WIDTH, entry.ZgetWidth())
            || ! ZwriteText(juce::String("></") + HARDCODE_PARAM_ID + ">", stream))
            return false;
    }
    return true;
}
