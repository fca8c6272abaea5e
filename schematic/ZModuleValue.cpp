#include "schematic/ZModuleValue.h"

#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "definitions/ZSchematicVocabulary.h"
#include "schematic/detail/ZNumberOrder.h"

namespace
{
struct ReportOrder
{
    static int compareElements(const ZModuleValue* a, const ZModuleValue* b)
    {
        return ZModuleValue::ZcompareForReport(a, b);
    }
};
} // namespace

void ZModuleValue::ZcopyFrom(const ZModuleValue& other)
{
    valueType = other.valueType;
    value = other.value;
}

void ZModuleValue::ZsetValue(const juce::var& newValue)
{
    valueType = ZvalueTypeOf(newValue);
    value = newValue;
}

void ZModuleValue::Zreset()
{
    reportFilled = false;
    groupText = {};
    moduleName = {};
}

int ZModuleValue::ZvalueTypeOf(const juce::var& variant) noexcept
{
    if (variant.isInt() || variant.isInt64())
        return integerType;
    if (variant.isBool())
        return booleanType;
    if (variant.isDouble())
        return realType;
    if (variant.isString())
        return textType;
    return otherType;
}

int ZModuleValue::ZcompareForReport(const ZModuleValue* a, const ZModuleValue* b)
{
    const auto* first = dynamic_cast<const ZZanvorModuleValue*>(a);
    const auto* second = dynamic_cast<const ZZanvorModuleValue*>(b);
    if (first == nullptr || second == nullptr || ! first->reportFilled || ! second->reportFilled)
        return 0;

    if (const int order = first->groupText.compare(second->groupText); order != 0)
        return order;
    if (const int order = first->moduleName.compare(second->moduleName); order != 0)
        return order;
    if (const int order = ZcompareNumbers(first->ZgetReportChannel(), second->ZgetReportChannel()); order != 0)
        return order;
    if (const int order = ZcompareNumbers(first->ZgetReportAux(), second->ZgetReportAux()); order != 0)
        return order;
    return ZcompareNumbers(first->ZgetParameter(), second->ZgetParameter());
}

void ZModuleValue::ZinsertSortedForReport(juce::Array<ZModuleValue*>& list, ZModuleValue* newValue)
{
    // The framework's sorted insertion is the binary search the report order is defined by.
    ReportOrder order;
    list.addSorted(order, newValue);
}

//==============================================================================
ZZanvorModuleValue::ZZanvorModuleValue()
{
    Zreset();
}

ZZanvorModuleValue::ZZanvorModuleValue(juce::uint8 moduleType, juce::uint8 channel, juce::uint8 aux,
                                       juce::uint8 parameter, const juce::var& initialValue)
{
    Zreset();
    address.moduleType = moduleType;
    address.channel = channel;
    address.aux = aux;
    address.parameter = parameter;
    ZModuleValue::ZsetValue(initialValue);
}

ZZanvorModuleValue::ZZanvorModuleValue(juce::int32 packedAddress, const juce::var& initialValue)
    : ZZanvorModuleValue((juce::uint8) ((juce::uint32) packedAddress >> 24), (juce::uint8) (packedAddress >> 16),
                         (juce::uint8) (packedAddress >> 8), (juce::uint8) packedAddress, initialValue)
{
}

bool ZZanvorModuleValue::ZloadXML(const juce::XmlElement& element)
{
    return ZloadXMLAttribute(element);
}

bool ZZanvorModuleValue::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ModuleValue;

    valueType = ZreadIntAttribute(element, VT, integerType);
    ZtextToVar(value, valueType, element.getStringAttribute(V));
    address.ZloadXMLAttribute(element);
    return true;
}

bool ZZanvorModuleValue::ZwriteXML(juce::OutputStream& stream)
{
    using namespace ZXMLKeys::ModuleValue;

    return ZwriteOpeningTag(element, stream) && address.ZwriteXMLAttribute(stream) && ZwriteXMLAttribute(stream)
        && ZwriteASCII(">", stream) && ZwriteClosingTag(element, stream);
}

bool ZZanvorModuleValue::ZwriteXMLAttribute(juce::OutputStream& stream)
{
    using namespace ZXMLKeys::ModuleValue;

    if (valueType != integerType && ! ZwriteAttribute(stream, VT, valueType))
        return false;
    return ZwriteAttribute(stream, V, ZvarToText(valueType, value));
}

void ZZanvorModuleValue::ZcopyFrom(const ZModuleValue& other)
{
    ZModuleValue::ZcopyFrom(other);
    if (const auto* zanvor = dynamic_cast<const ZZanvorModuleValue*>(&other))
    {
        address.moduleType = zanvor->address.moduleType;
        address.channel = zanvor->address.channel;
        address.aux = zanvor->address.aux;
        address.parameter = zanvor->address.parameter;
    }
}

void ZZanvorModuleValue::Zreset()
{
    ZModuleValue::Zreset();
    reportChannel = 0;
    reportAux = 0;
    parameterName = {};
    valueText = {};
}

void ZZanvorModuleValue::ZfillReport(const juce::String& group, const juce::String& module, int channel, int aux,
                                     const juce::String& parameter, const juce::String& shownValue)
{
    groupText = group;
    moduleName = module;
    reportChannel = channel;
    reportAux = aux;
    parameterName = parameter;
    valueText = shownValue;
    reportFilled = true;
}
