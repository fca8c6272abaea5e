#include "dspdata/ZDSPKelbrandorParameterID.h"

#include "definitions/ZParameterIDVocabulary.h"
#include "dspdata/detail/ZIdentityNumbers.h"

namespace
{
const ZDSPKelbrandorParameterID* asKelbrandor(const ZDSPParameterID& identity)
{
    return dynamic_cast<const ZDSPKelbrandorParameterID*>(&identity);
}
} // namespace

bool ZDSPKelbrandorParameterID::ZloadDSPParamXMLAttribute(const juce::XmlElement& element)
{
    ZDSPParameterID::ZloadDSPParamXMLAttribute(element);
    moduleAddress.ZloadXMLAttribute(element);
    descriptor.ZloadXMLAttribute(element);
    return true;
}

bool ZDSPKelbrandorParameterID::ZwriteXML(juce::OutputStream& stream)
{
    return zwriteElement(stream, ZXMLKeys::KelbrandorParameterID::element);
}

bool ZDSPKelbrandorParameterID::ZwriteXMLAttribute(juce::OutputStream& stream)
{
    return moduleAddress.ZwriteXMLAttribute(stream) && descriptor.ZwriteXMLAttribute(stream);
}

bool ZDSPKelbrandorParameterID::zisEqualKelbrandor(const ZDSPParameterID& other) const
{
    const auto* o = asKelbrandor(other);
    return o != nullptr && moduleAddress.ZisEqual(o->moduleAddress) && descriptor.ZisEqual(o->descriptor);
}

bool ZDSPKelbrandorParameterID::ZisEqual(const ZDSPParameterID& other) const
{
    return zisEqualKelbrandor(other);
}

bool ZDSPKelbrandorParameterID::ZisSameDevice(const ZDSPParameterID& other) const
{
    const auto* o = asKelbrandor(other);
    return o != nullptr && moduleAddress.devicePhysicalId == o->moduleAddress.devicePhysicalId
        && moduleAddress.devicePermId == o->moduleAddress.devicePermId;
}

void ZDSPKelbrandorParameterID::ZcopyFrom(const ZDSPParameterID* other)
{
    if (other == nullptr)
        return;

    ZDSPParameterID::ZcopyFrom(other);
    if (const auto* o = asKelbrandor(*other); o != nullptr && o != this)
    {
        resourceText = o->resourceText;
        moduleAddress = o->moduleAddress;
        descriptor.ZcopyFrom(o->descriptor);
    }
}

juce::int64 ZDSPKelbrandorParameterID::ZgetParamKey()
{
    if (parameterKey == keyNotComputed)
        return ZupdateParamKey();
    return parameterKey;
}

juce::int64 ZDSPKelbrandorParameterID::ZupdateParamKey()
{
    ZupdateResourceName();
    parameterKey = resourceText.hashCode64();
    return parameterKey;
}

juce::int32 ZDSPKelbrandorParameterID::ZgetAddress() { return (juce::int32) resourceText.hashCode(); }
juce::int32 ZDSPKelbrandorParameterID::ZupdateAddress() { return ZgetAddress(); }
bool ZDSPKelbrandorParameterID::ZisValidValue(const juce::var&) const { return true; }

void ZDSPKelbrandorParameterID::ZupdateResourceName()
{
    resourceText = juce::String(resourcePrefix) + descriptor.moduleName + "/" + descriptor.controlName + "/"
                 + juce::String((int) descriptor.offset);
}

bool ZDSPKelbrandorParameterID::ZsetFromResourceName(const juce::String& text)
{
    if (! text.startsWith(resourcePrefix))
        return false;

    // The module name has at least one character and so has the control name; a text without both
    // separators is refused whole rather than yielding made-up names.
    const int moduleEnd = text.indexOfChar(resourcePrefixLength + 1, '/');
    if (moduleEnd < 0)
        return false;
    const int controlEnd = text.indexOfChar(moduleEnd + 2, '/');
    if (controlEnd < 0)
        return false;

    descriptor.instance = 1;
    descriptor.moduleName = text.substring(resourcePrefixLength, moduleEnd);
    descriptor.controlName = text.substring(moduleEnd + 1, controlEnd);
    descriptor.offset = (juce::uint8) ZIdentityNumbers::zreadDecimal(text.substring(controlEnd + 1));
    return true;
}

void ZDSPKelbrandorParameterID::ZsetAWModuleName(const juce::String& name)
{
    if (name == descriptor.moduleName)
        return;
    descriptor.moduleName = name;
    ZupdateResourceName();
}

void ZDSPKelbrandorParameterID::ZsetAWControlName(const juce::String& name)
{
    if (name == descriptor.controlName)
        return;
    descriptor.controlName = name;
    ZupdateResourceName();
}

void ZDSPKelbrandorParameterID::ZsetAWOffset(juce::uint8 offset)
{
    if (offset == descriptor.offset)
        return;
    descriptor.offset = offset;
    ZupdateResourceName();
}
