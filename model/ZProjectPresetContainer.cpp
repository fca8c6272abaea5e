#include "model/ZProjectPresetContainer.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "definitions/ZProjectVocabulary.h"
#include "model/ZProjectXMLNames.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int lastPowerOffTextId = 696;
constexpr int invalidPresetTextId = 652;
constexpr int presetKindBit = 4;
} // namespace

ZProjectPresetContainer::ZProjectPresetContainer()
{
    zsetAcceptedChildTags(ZNameTables::projectPresetChildTags);
    rebuildChoiceList();
}

ZProjectPresetContainer::~ZProjectPresetContainer() = default;

juce::String ZProjectPresetContainer::ZgetLastPowerOffText()
{
    const auto& text = ZgetUIText(lastPowerOffTextId);
    return text.isNotEmpty() ? text : juce::String("Last Power Off Value");
}

bool ZProjectPresetContainer::hasTableSlot(const ZProjectPreset& preset) noexcept
{
    return preset.ZgetPresetID() < ZProjectPreset::presetCount && preset.ZgetPresetName().isNotEmpty();
}

bool ZProjectPresetContainer::ZaddProjectPresetData(juce::uint16 presetId, const juce::String& name, bool noMute)
{
    if (presetId >= ZProjectPreset::presetCount)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProjectPresetContainer::ZaddProjectPresetData: Invalid preset ID:" + juce::String(presetId));
        return false;
    }

    if (name.isEmpty())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectPresetContainer::ZaddProjectPresetData: Preset name cannot be empty string.");
        return false;
    }

    for (auto* child : ZgetChildren())
        if (auto* preset = dynamic_cast<ZProjectPreset*>(child))
            if (preset->ZgetPresetID() == presetId || preset->ZgetPresetName() == name)
            {
                ZwriteLog(ZLOG_ERROR, "ZProjectPresetContainer::ZaddProjectPresetData: Duplicate ID or name");
                return false;
            }

    auto preset = ZcreateObjectAs<ZProjectPreset>(ZProjectPreset::definitionId, this);
    if (preset == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectPresetContainer::ZaddProjectPresetData: Error creating preset.");
        return false;
    }

    preset->ZsetPresetID(presetId);
    preset->ZsetPresetName(name);
    preset->ZsetNoMute(noMute);
    ZadoptChild(std::move(preset));
    rebuildChoiceList();
    ZnotifyPresetListeners();
    return true;
}

bool ZProjectPresetContainer::ZremoveProjectPresetData(juce::uint16 presetId)
{
    auto* preset = ZgetProjectPreset(presetId);
    if (preset == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProjectPresetContainer::ZremoveProjectPresetData: Cannot locate preset:" + juce::String(presetId));
        return false;
    }

    ZremoveChild(preset);
    rebuildChoiceList();
    ZnotifyPresetListeners();
    return true;
}

bool ZProjectPresetContainer::ZmodifyProjectPresetName(juce::uint16 presetId, const juce::String& newName)
{
    auto* preset = ZgetProjectPreset(presetId);
    if (preset == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZProjectPresetContainer::ZmodifyProjectPresetName: Cannot locate preset:" + juce::String(presetId));
        return false;
    }

    preset->ZsetPresetName(newName);
    if (presetId < ZProjectPreset::presetCount)
        nameTable[presetId] = newName.isNotEmpty() ? preset : nullptr;
    rebuildChoiceList();
    ZnotifyPresetListeners();
    return true;
}

ZProjectPreset* ZProjectPresetContainer::ZgetProjectPreset(juce::uint16 presetId) const
{
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* preset = dynamic_cast<ZProjectPreset*>(child))
            if (preset->ZgetPresetID() == presetId)
                return preset;

    return nullptr;
}

juce::String ZProjectPresetContainer::ZgetPresetName(juce::uint16 presetId) const
{
    if (presetId == ZProjectPreset::noPresetId || presetId == ZProjectPreset::noneChosenId)
        return ZgetLastPowerOffText();

    if (auto* preset = ZgetProjectPreset(presetId))
        return preset->ZgetPresetName();

    ZwriteLogString(ZLOG_ERROR, "ZProjectPresetContainer::ZgetPresetName: Cannot locate preset:" + juce::String(presetId));
    const auto& invalid = ZgetUIText(invalidPresetTextId);
    return invalid.isNotEmpty() ? invalid : juce::String("Invalid Preset");
}

juce::uint16 ZProjectPresetContainer::ZfindPresetIDByName(const juce::String& text) const
{
    if (text == ZgetLastPowerOffText() || ZgetNumChildren() == 0)
        return ZProjectPreset::noneChosenId;

    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* preset = dynamic_cast<ZProjectPreset*>(child))
            if (preset->ZgetPresetName() == text)
                return preset->ZgetPresetID();

    return ZProjectPreset::noneChosenId;
}

juce::String ZProjectPresetContainer::ZgetPresetNameEntry(int presetId) const
{
    if (presetId < 0 || presetId >= ZProjectPreset::presetCount || nameTable[(size_t) presetId] == nullptr)
        return {};

    return nameTable[(size_t) presetId]->ZgetPresetName();
}

void ZProjectPresetContainer::ZsetLastOfflinePreset(juce::uint16 presetId)
{
    if (presetId == lastOffline)
        return;

    lastOffline = presetId;
    ZmarkModified(true);
}

void ZProjectPresetContainer::ZaddPresetListener(ZProjectPresetContainerListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ZProjectPresetContainer::ZremovePresetListener(ZProjectPresetContainerListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void ZProjectPresetContainer::ZnotifyPresetListeners()
{
    for (int i = listeners.size(); --i >= 0;)
        if (i < listeners.size())
            listeners.getUnchecked(i)->ZprojectPresetsChanged(this);
}

void ZProjectPresetContainer::ZaddChild(ZBaseObject* child)
{
    ZNamedContainer::ZaddChild(child);

    auto* preset = dynamic_cast<ZProjectPreset*>(child);
    if (preset != nullptr && hasTableSlot(*preset))
        nameTable[preset->ZgetPresetID()] = preset;
    else
        ZwriteLog(ZLOG_ERROR, "ZProjectPresetContainer::ZaddChild: Invalid preset ID or name");
}

void ZProjectPresetContainer::ZremoveChild(ZBaseObject* child)
{
    if (auto* preset = dynamic_cast<ZProjectPreset*>(child))
    {
        if (preset->ZgetPresetID() >= ZProjectPreset::presetCount)
        {
            ZwriteLog(ZLOG_ERROR, "ZProjectPresetContainer::ZremoveChild: Invalid preset ID");
            return;
        }

        if (nameTable[preset->ZgetPresetID()] == preset)
            nameTable[preset->ZgetPresetID()] = nullptr;
    }

    ZNamedContainer::ZremoveChild(child);
}

bool ZProjectPresetContainer::ZmatchesContainerKind(int kindMask) const
{
    return (kindMask & presetKindBit) != 0;
}

bool ZProjectPresetContainer::ZloadXML(const juce::XmlElement& element)
{
    const bool ok = ZNamedContainer::ZloadXML(element);
    rebuildChoiceList();
    return ok;
}

bool ZProjectPresetContainer::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ProjectPresetContainer;

    if (! ZNamedContainer::ZloadXMLAttribute(element))
        return false;

    lastOnline = (juce::uint16) ZreadIntAttribute(element, LAST_ONLINE, ZProjectPreset::noPresetId, 0, 65535);
    lastOffline = (juce::uint16) ZreadIntAttribute(element, LAST_OFFLINE, ZProjectPreset::noPresetId, 0, 65535);
    return true;
}

juce::String ZProjectPresetContainer::ZgetElementTag() const
{
    return ZProjectXML::PROJECT_PRESET_LIST;
}

bool ZProjectPresetContainer::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + ZProjectXML::PROJECT_PRESET_LIST, stream)
        && ZNamedContainer::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText(juce::String("\n</") + ZProjectXML::PROJECT_PRESET_LIST + ">", stream);
}

bool ZProjectPresetContainer::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::ProjectPresetContainer;

    return ZNamedContainer::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, LAST_ONLINE, (int) lastOnline) && ZwriteAttribute(stream, LAST_OFFLINE, (int) lastOffline);
}

void ZProjectPresetContainer::rebuildChoiceList()
{
    choiceNames.clearQuick();
    choiceIds.clearQuick();
    choiceNames.add(ZgetLastPowerOffText());
    choiceIds.add(lastPowerOffChoiceId);

    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* preset = dynamic_cast<ZProjectPreset*>(child))
        {
            choiceNames.add(preset->ZgetPresetName());
            choiceIds.add(preset->ZgetPresetID() + 1);
        }
}
