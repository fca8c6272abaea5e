#include "dspdata/ZDSPParameterID.h"

#include "app/ZXMLFile.h"
#include "definitions/ZParameterIDVocabulary.h"

bool ZDSPParameterID::ZloadXML(const juce::XmlElement& element)
{
    return ZloadDSPParamXMLAttribute(element);
}

bool ZDSPParameterID::ZloadDSPParamXMLAttribute(const juce::XmlElement& element)
{
    description = element.getStringAttribute(ZXMLKeys::DSPParameterID::DESC_NAME);
    return true;
}

bool ZDSPParameterID::ZwriteXML(juce::OutputStream& stream)
{
    return ZwriteXMLAttribute(stream)
        && (description.isEmpty() || ZwriteAttribute(stream, ZXMLKeys::DSPParameterID::DESC_NAME, description))
        && ZwriteText(">", stream);
}

bool ZDSPParameterID::ZwriteXMLAttribute(juce::OutputStream&) { return true; }

bool ZDSPParameterID::zwriteElement(juce::OutputStream& stream, const char* elementName,
                                    const std::function<bool()>& writeChildren)
{
    return ZwriteText(juce::String("\n<") + elementName, stream) && ZDSPParameterID::ZwriteXML(stream)
        && (writeChildren == nullptr || writeChildren())
        && ZwriteText(juce::String("\n</") + elementName + ">", stream);
}

bool ZDSPParameterID::ZisTypeOne() const { return false; }
bool ZDSPParameterID::ZisNotTypeOne() const { return true; }
bool ZDSPParameterID::ZisEqual(const ZDSPParameterID&) const { return false; }
bool ZDSPParameterID::ZisSameModuleName(const ZDSPParameterID&) const { return false; }
bool ZDSPParameterID::ZisSameDevice(const ZDSPParameterID&) const { return false; }
bool ZDSPParameterID::ZisSameModuleID(const ZDSPParameterID&) const { return false; }
bool ZDSPParameterID::ZisSameParameterKind(const ZDSPParameterID&) const { return false; }
bool ZDSPParameterID::ZisSameChannel(const ZDSPParameterID&) const { return false; }
bool ZDSPParameterID::ZisSameAux(const ZDSPParameterID&) const { return false; }
bool ZDSPParameterID::ZisSameParameter(const ZDSPParameterID&) const { return false; }

void ZDSPParameterID::ZcopyFrom(const ZDSPParameterID* other)
{
    if (other != nullptr)
        description = other->description;
}

juce::int64 ZDSPParameterID::ZgetDeviceID() const { return 0; }
juce::uint16 ZDSPParameterID::ZgetDevicePermID() const { return 0; }
juce::uint16 ZDSPParameterID::ZgetModuleID() const { return 0; }
juce::String ZDSPParameterID::ZgetModuleName() const { return {}; }
juce::uint8 ZDSPParameterID::ZgetModuleType() const { return 0; }
juce::uint8 ZDSPParameterID::ZgetChannelID() const { return 0; }
juce::uint8 ZDSPParameterID::ZgetAuxID() const { return 0; }
juce::uint8 ZDSPParameterID::ZgetParamID() const { return 0; }

void ZDSPParameterID::ZsetDeviceID(juce::int64) {}
void ZDSPParameterID::ZsetDevicePermID(juce::uint16) {}
void ZDSPParameterID::ZsetModuleID(juce::uint16) {}
void ZDSPParameterID::ZsetModuleName(const char*) {}
void ZDSPParameterID::ZsetModuleName(const juce::String&) {}
void ZDSPParameterID::ZsetModuleType(juce::uint8) {}
void ZDSPParameterID::ZsetChannelID(juce::uint8) {}
void ZDSPParameterID::ZsetAuxID(juce::uint8) {}
void ZDSPParameterID::ZsetParamID(juce::uint8) {}

juce::int64 ZDSPParameterID::ZgetParamKey() { return parameterKey; }
juce::int64 ZDSPParameterID::ZupdateParamKey() { return parameterKey; }
juce::int32 ZDSPParameterID::ZgetAddress() { return 0; }
juce::int32 ZDSPParameterID::ZupdateAddress() { return 0; }
