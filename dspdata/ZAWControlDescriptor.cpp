#include "dspdata/ZAWControlDescriptor.h"

#include "definitions/ZParameterIDVocabulary.h"
#include "dspdata/detail/ZIdentityNumbers.h"

namespace
{
juce::String hexText(juce::uint32 value)
{
    return "0x" + juce::String::toHexString((juce::int64) value).paddedLeft('0', 8);
}
} // namespace

void ZAWControlDescriptor::ZcopyFrom(const ZAWControlDescriptor& other)
{
    instance = other.instance;
    moduleName = other.moduleName;
    controlName = other.controlName;
    handle = other.handle;
    mask = other.mask;
    offset = other.offset;
}

bool ZAWControlDescriptor::ZisEqual(const ZAWControlDescriptor& other) const noexcept
{
    return instance == other.instance && moduleName == other.moduleName && controlName == other.controlName
        && handle == other.handle && mask == other.mask && offset == other.offset;
}

juce::int32 ZAWControlDescriptor::ZupdateControlKey()
{
    juce::String text;
    text << (int) instance << '/' << moduleName << '/' << controlName << '/' << (juce::int64) handle << '/'
         << (juce::int64) mask << '/' << (int) offset;
    const auto key = (juce::int32) text.hashCode();
    cachedControlKey = key;

    if (moduleNames.contains(key) && controlNames.contains(key) && handles.contains(key) && masks.contains(key)
        && offsets.contains(key))
        return key;

    moduleNames.set(key, moduleName);
    controlNames.set(key, controlName);
    handles.set(key, handle);
    masks.set(key, mask);
    offsets.set(key, offset);
    return key;
}

juce::int32 ZAWControlDescriptor::ZgetControlKey()
{
    return cachedControlKey == keyNotComputed ? ZupdateControlKey() : cachedControlKey;
}

std::optional<ZAWControlDescriptor::Recorded> ZAWControlDescriptor::ZfindControlKey(juce::int32 key) const
{
    if (! (moduleNames.contains(key) && controlNames.contains(key) && handles.contains(key) && masks.contains(key)
           && offsets.contains(key)))
        return std::nullopt;
    return Recorded { moduleNames[key], controlNames[key], handles[key], masks[key], offsets[key] };
}

bool ZAWControlDescriptor::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::KelbrandorParameterID;
    using namespace ZIdentityNumbers;

    instance = zreadField<juce::uint8>(element, INST);
    moduleName = element.getStringAttribute(MOD);
    controlName = element.getStringAttribute(CTL_NAME);
    handle = zreadHex32(element.getStringAttribute(HANDLE));
    mask = zreadHex32(element.getStringAttribute(MASK));
    offset = zreadField<juce::uint8>(element, OFFSET);
    return true;
}

bool ZAWControlDescriptor::ZwriteXMLAttribute(juce::OutputStream& stream) const
{
    using namespace ZXMLKeys::KelbrandorParameterID;

    return ZwriteAttribute(stream, INST, instance) && ZwriteAttribute(stream, MOD, moduleName)
        && ZwriteAttribute(stream, CTL_NAME, controlName) && ZwriteAttribute(stream, HANDLE, hexText(handle))
        && ZwriteAttribute(stream, MASK, hexText(mask)) && ZwriteAttribute(stream, OFFSET, offset);
}
