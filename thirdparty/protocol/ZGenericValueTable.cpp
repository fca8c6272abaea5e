#include "thirdparty/protocol/ZGenericValueTable.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "thirdparty/protocol/ZGenericProtocolXML.h"
#include "thirdparty/protocol/ZGenericValueText.h"
#include "thirdparty/protocol/detail/ZProtocolAttributes.h"

#include <cmath>
#include <limits>

using ZProtocolAttributes::zwriteAttribute;

namespace
{
constexpr double powersOfTen[ZGenericValueTable::maximumDecimals + 1] { 1.0, 10.0, 100.0, 1000.0, 10000.0 };
} // namespace

int ZGenericValueTable::ZrealValueKey(double realValue, int decimals) noexcept
{
    const auto scaled = std::trunc(realValue * powersOfTen[juce::jlimit(0, maximumDecimals, decimals)]);
    if (std::isnan(scaled))
        return 0;
    if (scaled >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (scaled <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) scaled;
}

bool ZGenericValueTable::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZGenericProtocolXML;
    ZclearContents();

    tableID = ZProtocolAttributes::zreadInt(element, ValueTable::TABLE_ID, -1);
    numDecimals = std::min(ZProtocolAttributes::zreadInt(element, ValueTable::NUM_DECIMAL, 0), maximumDecimals);

    for (const auto* entry : element.getChildWithTagNameIterator(ENTRY))
    {
        const int dspValue = ZProtocolAttributes::zreadInt(*entry, ValueTableEntry::DSP, 0);
        const int uiValue = ZProtocolAttributes::zreadInt(*entry, ValueTableEntry::UI, 0);
        auto text = ZProtocolAttributes::zreadText(*entry, ValueTableEntry::DS);
        if (text.isEmpty())
            text = juce::String(uiValue);

        addEntry(dspValue, uiValue, text);
    }

    return true;
}

void ZGenericValueTable::addEntry(int dspValue, int uiValue, const juce::String& text)
{
    if (dspToUI.count(dspValue) != 0)
        ZwriteLogString(ZLOG_ERROR, "ZGenericValueTable::ZloadXML: Duplicate table entry:" + juce::String(dspValue));
    else
    {
        dspToUI[dspValue] = uiValue;
        dspToText[dspValue] = text;
    }

    // The integer maps take the entry even when its device value was a duplicate.
    uiToDSP.emplace(uiValue, dspValue);

    const double realValue = ZreadRealText(text);
    uiToReal[uiValue] = realValue;

    realToUI[0].emplace(ZrealValueKey(realValue, 0), uiValue);
    for (int k = 1; k <= numDecimals; ++k)
        realToUI[(size_t) k].emplace(ZrealValueKey(realValue, k), uiValue);
}

bool ZGenericValueTable::ZsaveXML(juce::OutputStream& stream) const
{
    using namespace ZGenericProtocolXML;

    if (! ZwriteText(juce::String("\n<") + VALUE_TABLE, stream) || ! zwriteAttribute(stream, ValueTable::TABLE_ID, tableID))
        return false;
    if (numDecimals >= 1 && ! zwriteAttribute(stream, ValueTable::NUM_DECIMAL, numDecimals))
        return false;
    if (! ZwriteText(">", stream))
        return false;

    for (const auto& [dspValue, uiValue] : dspToUI)
    {
        const auto text = dspToText.find(dspValue);
        if (! ZwriteText(juce::String("\n<") + ENTRY, stream) || ! zwriteAttribute(stream, ValueTableEntry::DSP, dspValue)
            || ! zwriteAttribute(stream, ValueTableEntry::UI, uiValue)
            || ! zwriteAttribute(stream, ValueTableEntry::DS, text != dspToText.end() ? text->second : juce::String())
            || ! ZwriteText(juce::String("></") + ENTRY + ">", stream))
            return false;
    }

    return ZwriteText(juce::String("\n</") + VALUE_TABLE + ">", stream);
}

void ZGenericValueTable::ZclearContents()
{
    dspToUI.clear();
    dspToText.clear();
    uiToDSP.clear();
    uiToReal.clear();
    for (auto& map : realToUI)
        map.clear();
}

bool ZGenericValueTable::ZgetUIValueForDSPValue(int dspValue, int& uiValue) const
{
    const auto found = dspToUI.find(dspValue);
    if (found == dspToUI.end())
        return false;
    uiValue = found->second;
    return true;
}

bool ZGenericValueTable::ZgetDSPValueForUIValue(int uiValue, int& dspValue) const
{
    const auto found = uiToDSP.find(uiValue);
    if (found == uiToDSP.end())
        return false;
    dspValue = found->second;
    return true;
}

bool ZGenericValueTable::ZgetUIValueForRealValue(double realValue, int& uiValue) const
{
    for (int k = std::min(numDecimals, maximumDecimals); k >= 0; --k)
    {
        const auto& map = realToUI[(size_t) k];
        const auto found = map.find(ZrealValueKey(realValue, k));
        if (found != map.end())
        {
            uiValue = found->second;
            return true;
        }
    }
    return false;
}

const juce::String* ZGenericValueTable::ZgetTextForDSPValue(int dspValue) const
{
    const auto found = dspToText.find(dspValue);
    return found != dspToText.end() ? &found->second : nullptr;
}

const juce::String* ZGenericValueTable::ZgetTextForUIValue(int uiValue) const
{
    int dspValue = 0;
    return ZgetDSPValueForUIValue(uiValue, dspValue) ? ZgetTextForDSPValue(dspValue) : nullptr;
}

bool ZGenericValueTable::ZgetRealValueForUIValue(int uiValue, double& realValue) const
{
    const auto found = uiToReal.find(uiValue);
    if (found == uiToReal.end())
        return false;
    realValue = found->second;
    return true;
}

void ZGenericValueTable::ZcopyTo(ZGenericValueTable* target) const
{
    if (target == nullptr || target == this)
        return;

    target->tableID = tableID;
    target->numDecimals = numDecimals;
    target->dspToUI = dspToUI;
    target->dspToText = dspToText;
    target->uiToDSP = uiToDSP;
    target->uiToReal = uiToReal;
    target->realToUI = realToUI;
}
