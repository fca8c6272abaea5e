#include "model/ZProjectPreset.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZProjectVocabulary.h"
#include "model/ZProjectXMLNames.h"

void ZProjectPreset::ZobjectInitialize()
{
    name = {};
    noMute = true;
    presetId = noneChosenId;
    ZComponent::ZobjectInitialize();
}

void ZProjectPreset::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZComponent::ZobjectClone(target, deepCopy);

    auto* preset = zcloneTargetAs<ZProjectPreset>(target, "ZProjectPreset");
    if (preset == nullptr)
        return;

    preset->name = name;
    preset->presetId = presetId;
    preset->noMute = noMute;
}

bool ZProjectPreset::ZloadXML(const juce::XmlElement& element)
{
    return ZloadXMLAttribute(element);
}

bool ZProjectPreset::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ProjectPreset;

    if (! ZComponent::ZloadXMLAttribute(element))
        return false;

    name = element.getStringAttribute(NAME);
    presetId = (juce::uint16) ZreadIntAttribute(element, ID, noPresetId, 0, 65535);
    // Only the exact form this program writes counts as set.
    noMute = element.getStringAttribute(NOMUTE) == "TRUE";
    return true;
}

juce::String ZProjectPreset::ZgetElementTag() const
{
    return ZProjectXML::PROJECT_PRESET;
}

bool ZProjectPreset::ZwriteXML(juce::OutputStream& stream, int, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + ZProjectXML::PROJECT_PRESET, stream)
        && ZwriteXMLAttribute(stream, contextA, contextB) && ZwriteText(">", stream)
        && ZwriteText(juce::String("\n</") + ZProjectXML::PROJECT_PRESET + ">", stream);
}

bool ZProjectPreset::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::ProjectPreset;

    if (! ZComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    if (presetId == noPresetId)
        return true;

    return ZwriteAttribute(stream, ID, (int) presetId) && ZwriteAttribute(stream, NAME, name)
        && ZwriteAttribute(stream, NOMUTE, noMute);
}
