#include "dspdata/ZDSPModuleAddress.h"

#include "definitions/ZParameterIDVocabulary.h"
#include "dspdata/detail/ZIdentityNumbers.h"

using ZIdentityNumbers::zreadField;

bool ZDSPModuleAddress::ZisEqual(const ZDSPModuleAddress& other) const noexcept
{
    return moduleName.isNotEmpty() && moduleName == other.moduleName && devicePhysicalId == other.devicePhysicalId
        && devicePermId == other.devicePermId && moduleId == other.moduleId;
}

bool ZDSPModuleAddress::ZisOlderForm(const juce::XmlElement& element)
{
    return element.getStringAttribute(ZXMLKeys::DSPParameterID::MOD_DEF_NAME).isNotEmpty();
}

bool ZDSPModuleAddress::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::DSPParameterID;

    if (ZisOlderForm(element))
    {
        moduleName = element.getStringAttribute(MOD_DEF_NAME);
        moduleId = zreadField<juce::uint16>(element, MOD_ID);
        devicePermId = zreadField<juce::uint16>(element, DEV_ID);
        devicePhysicalId = 0;
        return true;
    }

    moduleName = element.getStringAttribute(MN);
    moduleId = zreadField<juce::uint16>(element, MID);
    devicePhysicalId = zreadField<juce::int64>(element, DEVICE_PHYSICAL_ID);
    devicePermId = zreadField<juce::uint16>(element, DEVICE_PERM_ID);
    return true;
}

bool ZDSPModuleAddress::ZwriteXMLAttribute(juce::OutputStream& stream) const
{
    using namespace ZXMLKeys::DSPParameterID;

    return ZwriteAttribute(stream, MN, moduleName) && (moduleId == 0 || ZwriteAttribute(stream, MID, moduleId))
        && (devicePhysicalId == 0 || ZwriteAttribute(stream, DEVICE_PHYSICAL_ID, (juce::uint64) devicePhysicalId))
        && (devicePermId == 0 || ZwriteAttribute(stream, DEVICE_PERM_ID, devicePermId));
}

juce::String ZDSPModuleAddress::ZnameFromBytes(const char* bytes)
{
    juce::String name;
    if (bytes == nullptr)
        return name;

    for (int i = 0; i < maximumNameBytes; ++i)
    {
        const auto byte = (juce::uint8) bytes[i];
        if (byte == 0 || byte == 0xFF)
            break;
        name += juce::String::charToString((juce::juce_wchar) byte);
    }
    return name;
}
