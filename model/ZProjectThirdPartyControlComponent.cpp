#include "model/ZProjectThirdPartyControlComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZProjectVocabulary.h"
#include "model/ZProjectXMLNames.h"

namespace
{
juce::String lineAttribute(const char* key, const juce::String& value)
{
    return juce::String(" ") + key + "=\"" + ZescapeXML(value) + "\"";
}
} // namespace

void ZProjectThirdPartyControlComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZNamedComponent::ZobjectClone(target, deepCopy);

    auto* entry = zcloneTargetAs<ZProjectThirdPartyControlComponent>(target, "ZProjectThirdPartyControlComponent");
    if (entry == nullptr)
        return;

    // The precision stays with the target, as the list editor expects.
    entry->parameter.ZcopyFrom(&parameter);
}

bool ZProjectThirdPartyControlComponent::ZloadXML(const juce::XmlElement& element)
{
    return ZNamedComponent::ZloadXML(element);
}

bool ZProjectThirdPartyControlComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZNamedComponent::ZloadXMLAttribute(element))
        return false;

    parameter.ZloadDSPParamXMLAttribute(element);
    precision = ZreadIntAttribute(element, ZXMLKeys::ProjectThirdPartyControlComponent::PRECISION, 0);
    return true;
}

juce::String ZProjectThirdPartyControlComponent::ZgetElementTag() const
{
    return ZProjectXML::THIRD_PARTY_CONTROL_OBJECT;
}

bool ZProjectThirdPartyControlComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + ZProjectXML::THIRD_PARTY_CONTROL_OBJECT, stream)
        && ZNamedComponent::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText(juce::String("\n</") + ZProjectXML::THIRD_PARTY_CONTROL_OBJECT + ">", stream);
}

bool ZProjectThirdPartyControlComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZNamedComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, ZXMLKeys::ProjectThirdPartyControlComponent::PRECISION, precision)
        && parameter.ZwriteXMLAttribute(stream);
}

bool ZProjectThirdPartyControlComponent::ZresolveDevice(const DeviceMap& devices)
{
    const auto permId = parameter.ZgetDevicePermID();
    if (permId == 0)
        return false;

    const auto found = devices.find(permId);
    if (found == devices.end())
        return false;

    parameter.ZsetDeviceID((juce::int64) found->second);
    return true;
}

juce::String ZProjectThirdPartyControlComponent::ZgetTranslatorEntryText() const
{
    // The name is padded before escaping, so the device reads a 32-character value.
    const auto controlId = ZgetName().paddedRight(' ', controlIdWidth);

    juce::String line(ZProjectXML::ConfigFile::translatorOpen);
    line << lineAttribute("CONTROL_ID", controlId)
         << lineAttribute("DEV", "0x" + juce::String::formatted("%012llX", (unsigned long long) parameter.ZgetDeviceID()))
         << lineAttribute("NAME", parameter.ZgetModuleName())
         << lineAttribute("MT", juce::String((int) parameter.ZgetModuleType()))
         << lineAttribute("MOD", juce::String((unsigned int) parameter.ZgetModuleID()))
         << lineAttribute("CH", juce::String((int) parameter.ZgetChannelID()))
         << lineAttribute("AUX", juce::String((int) parameter.ZgetAuxID()))
         << lineAttribute("PARAM", juce::String((int) parameter.ZgetParamID()))
         << lineAttribute("PRECISION", juce::String(precision))
         << ZProjectXML::ConfigFile::translatorClose << "\n";
    return line;
}

bool ZProjectThirdPartyControlComponent::ZwriteTranslatorEntry(juce::OutputStream& stream) const
{
    return ZwriteText(ZgetTranslatorEntryText(), stream);
}

int ZProjectThirdPartyControlComponent::ZcompareByName(const ZProjectThirdPartyControlComponent& a,
                                                       const ZProjectThirdPartyControlComponent& b)
{
    return a.ZgetName().compare(b.ZgetName());
}

int ZProjectThirdPartyControlComponent::ZcompareByDevice(const ZProjectThirdPartyControlComponent& a,
                                                         const ZProjectThirdPartyControlComponent& b)
{
    return (int) a.parameter.ZgetDevicePermID() - (int) b.parameter.ZgetDevicePermID();
}
