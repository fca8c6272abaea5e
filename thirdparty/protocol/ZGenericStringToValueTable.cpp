#include "thirdparty/protocol/ZGenericStringToValueTable.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericProtocolXML.h"
#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

using ZProtocolAttributes::zwriteAttribute;

bool ZGenericStringToValueTable::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZGenericProtocolXML;
    ZclearContents();

    tableID = ZProtocolAttributes::zreadInt(element, StringTable::TABLE_ID, -1);

    for (const auto* entry : element.getChildWithTagNameIterator(ENTRY))
    {
        const auto text = ZProtocolAttributes::zreadText(*entry, StringTableEntry::DSP_STR);
        const int number = ZProtocolAttributes::zreadInt(*entry, StringTableEntry::DSP_INT, 0);
        if (text.isEmpty())
            continue;

        if (textToNumber.count(text) != 0 || numberToText.count(number) != 0)
        {
            ZwriteLogString(ZLOG_ERROR, "ZGenericStringToValueTable::ZloadXML: Duplicate table entry:" + text + " : "
                                            + juce::String(number));
            continue;
        }

        textToNumber.emplace(text, number);
        numberToText.emplace(number, text);
    }

    return true;
}

bool ZGenericStringToValueTable::ZsaveXML(juce::OutputStream& stream) const
{
    using namespace ZGenericProtocolXML;

    if (! ZwriteText(juce::String("\n<") + STRING_TO_INT_TABLE, stream)
        || ! zwriteAttribute(stream, StringTable::TABLE_ID, tableID) || ! ZwriteText(">", stream))
        return false;

    for (const auto& [number, text] : numberToText)
        if (! ZwriteText(juce::String("\n<") + ENTRY, stream) || ! zwriteAttribute(stream, StringTableEntry::DSP_STR, text)
            || ! zwriteAttribute(stream, StringTableEntry::DSP_INT, number)
            || ! ZwriteText(juce::String("></") + ENTRY + ">", stream))
            return false;

    return ZwriteText(juce::String("\n</") + STRING_TO_INT_TABLE + ">", stream);
}

void ZGenericStringToValueTable::ZcopyTo(ZGenericStringToValueTable* target) const
{
    if (target == nullptr || target == this)
        return;

    target->tableID = tableID;
    target->textToNumber = textToNumber;
    target->numberToText = numberToText;
}

void ZGenericStringToValueTable::ZclearContents()
{
    textToNumber.clear();
    numberToText.clear();
}

bool ZGenericStringToValueTable::ZgetValueForString(const juce::String& text, int& value) const
{
    const auto found = textToNumber.find(text);
    if (found == textToNumber.end())
        return false;
    value = found->second;
    return true;
}

juce::String ZGenericStringToValueTable::ZgetStringForValue(int value) const
{
    const auto found = numberToText.find(value);
    return found != numberToText.end() ? found->second : juce::String();
}

bool ZGenericStringToValueTable::ZaddNumber(int number)
{
    const juce::String text(number);
    if (numberToText.count(number) != 0 || textToNumber.count(text) != 0)
        return false;

    numberToText.emplace(number, text);
    textToNumber.emplace(text, number);
    return true;
}

bool ZGenericStringToValueTable::ZchangeNumber(int oldNumber, int newNumber)
{
    const auto found = numberToText.find(oldNumber);
    if (found == numberToText.end() || numberToText.count(newNumber) != 0)
        return false;

    const auto text = found->second;
    numberToText.erase(found);
    numberToText.emplace(newNumber, text);
    textToNumber[text] = newNumber;
    return true;
}

bool ZGenericStringToValueTable::ZsetText(int number, const juce::String& text)
{
    const auto found = numberToText.find(number);
    if (found == numberToText.end() || text.isEmpty())
        return false;
    if (found->second == text)
        return true;
    if (textToNumber.count(text) != 0)
        return false;

    textToNumber.erase(found->second);
    textToNumber.emplace(text, number);
    found->second = text;
    return true;
}

bool ZGenericStringToValueTable::ZremoveNumber(int number)
{
    const auto found = numberToText.find(number);
    if (found == numberToText.end())
        return false;

    textToNumber.erase(found->second);
    numberToText.erase(found);
    return true;
}
