#include "model/ZProjectThirdPartyControlComponent.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "model/ZProjectXMLNames.h"

namespace
{
juce::uint8 readByte(const juce::XmlElement& element, const ZXMLKey& key)
{
    return (juce::uint8) (element.getIntAttribute(key, 0) & 0xff);
}

juce::uint16 readWord(const juce::XmlElement& element, const ZXMLKey& key)
{
    return (juce::uint16) (element.getIntAttribute(key, 0) & 0xffff);
}

juce::String lineAttribute(const char* key, const juce::String& value)
{
    return juce::String(" ") + key + "=\"" + ZescapeXML(value) + "\"";
}
} // namespace

void ZProjectThirdPartyControlComponent::Parameter::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ThirdPartyParameter;

    dspType = element.getIntAttribute(DSP_TYPE, 0);
    processorKind = element.getIntAttribute(TOL_PROC_T, 0);

    const auto oldName = element.getStringAttribute(MOD_DEF_NAME);
    if (oldName.isNotEmpty())
    {
        moduleName = oldName;
        moduleId = readWord(element, MOD_ID);
        deviceCompId = readWord(element, DEV_ID);
        devicePhysicalId = 0;
        moduleType = readByte(element, MOD_TYPE);
        channel = readByte(element, CHNL_ID);
        aux = readByte(element, AUX_ID);
        parameter = readByte(element, PARAM_ID);
        return;
    }

    moduleName = element.getStringAttribute(MN);
    moduleId = readWord(element, MID);
    devicePhysicalId = (juce::uint64) element.getStringAttribute(DEVICE_PHYSICAL_ID).getLargeIntValue();
    deviceCompId = readWord(element, DEVICE_PERM_ID);
    moduleType = readByte(element, MT);
    channel = readByte(element, C);
    aux = readByte(element, A);
    parameter = readByte(element, P);
}

bool ZProjectThirdPartyControlComponent::Parameter::ZwriteXMLAttribute(juce::OutputStream& stream) const
{
    using namespace ZXMLKeys::ThirdPartyParameter;

    return (processorKind == 0 || ZwriteAttribute(stream, TOL_PROC_T, processorKind))
        && ZwriteAttribute(stream, DSP_TYPE, dspType) && ZwriteAttribute(stream, MN, moduleName)
        && (moduleId == 0 || ZwriteAttribute(stream, MID, moduleId))
        && (devicePhysicalId == 0 || ZwriteAttribute(stream, DEVICE_PHYSICAL_ID, devicePhysicalId))
        && (deviceCompId == 0 || ZwriteAttribute(stream, DEVICE_PERM_ID, deviceCompId))
        && ZwriteAttribute(stream, MT, (int) moduleType) && ZwriteAttribute(stream, C, (int) channel)
        && ZwriteAttribute(stream, A, (int) aux) && ZwriteAttribute(stream, P, (int) parameter);
}

void ZProjectThirdPartyControlComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZNamedComponent::ZobjectClone(target, deepCopy);

    auto* entry = dynamic_cast<ZProjectThirdPartyControlComponent*>(&target);
    if (entry == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectThirdPartyControlComponent::ZobjectClone: Invalid object type!");
        return;
    }

    // The precision stays with the target, as the list editor expects.
    entry->parameter = parameter;
}

bool ZProjectThirdPartyControlComponent::ZloadXML(const juce::XmlElement& element)
{
    return ZNamedComponent::ZloadXML(element);
}

bool ZProjectThirdPartyControlComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZNamedComponent::ZloadXMLAttribute(element))
        return false;

    parameter.ZloadXMLAttribute(element);
    precision = element.getIntAttribute(ZXMLKeys::ProjectThirdPartyControlComponent::PRECISION, 0);
    return true;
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
    if (parameter.deviceCompId == 0)
        return false;

    const auto found = devices.find(parameter.deviceCompId);
    if (found == devices.end())
        return false;

    parameter.devicePhysicalId = found->second;
    return true;
}

juce::String ZProjectThirdPartyControlComponent::ZgetTranslatorEntryText() const
{
    // The name is padded before escaping, so the device reads a 32-character value.
    const auto controlId = ZgetName().paddedRight(' ', controlIdWidth);

    juce::String line(ZProjectXML::ConfigFile::translatorOpen);
    line << lineAttribute("CONTROL_ID", controlId)
         << lineAttribute("DEV", "0x" + juce::String::formatted("%012llX", (unsigned long long) parameter.devicePhysicalId))
         << lineAttribute("NAME", parameter.moduleName)
         << lineAttribute("MT", juce::String((int) parameter.moduleType))
         << lineAttribute("MOD", juce::String((unsigned int) parameter.moduleId))
         << lineAttribute("CH", juce::String((int) parameter.channel))
         << lineAttribute("AUX", juce::String((int) parameter.aux))
         << lineAttribute("PARAM", juce::String((int) parameter.parameter))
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
    return (int) a.parameter.deviceCompId - (int) b.parameter.deviceCompId;
}
