#include "panels/ZControlPresetButtonComponent.h"

#include "app/ZNumberReading.h"
#include "definitions/ZPanelVocabulary.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "panels/ZWebPageEntry.h"
#include "platform/ZThreadCheck.h"

namespace PresetKeys = ZXMLKeys::ControlPresetButtonComponent;

ZControlPresetButtonComponent::~ZControlPresetButtonComponent()
{
    zleaveProjectPresets();
}

//==============================================================================
void ZControlPresetButtonComponent::ZobjectInitialize()
{
    presetName.clear();
    presetId = lastPowerOffPreset;

    ZControlBaseComponent::ZobjectInitialize();
    // Every press is sent, also when the device holds that preset already.
    zsetRepeatSend(true);
    zsetConnected(false);
    ZsetSize(presetButtonWidth, presetButtonHeight);
    ZfollowProjectPresets();
}

void ZControlPresetButtonComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    auto* button = zcloneTargetAs<ZControlPresetButtonComponent>(target, "ZControlPresetButtonComponent");
    if (button == nullptr || button == this)
        return;

    button->presetName = presetName;
    button->presetId = presetId;
    button->ZfollowProjectPresets();
}

bool ZControlPresetButtonComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;

    presetName = element.getStringAttribute(PresetKeys::PRESET_NAME);
    presetId = (juce::uint16) ZreadIntAttribute(element, PresetKeys::PRESET_ID, lastPowerOffPreset, 0, 65535);
    ZfollowProjectPresets();
    return true;
}

bool ZControlPresetButtonComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (presetName.isEmpty() || ZwriteAttribute(stream, PresetKeys::PRESET_NAME, presetName))
        && ZwriteAttribute(stream, PresetKeys::PRESET_ID, (int) presetId);
}

bool ZControlPresetButtonComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive)
{
    if (! ZControlBaseComponent::ZfillPropertyList(properties, editable, interactive))
        return false;

    for (const int row : { maximumRow, minimumRow, stepRow })
        if (auto* slot = properties.ZgetSlot(row))
            slot->Zreset();
    return true;
}

//==============================================================================
void ZControlPresetButtonComponent::ZfollowProjectPresets()
{
    ZASSERT_MESSAGE_THREAD();
    auto* project = dynamic_cast<ZProjectContainer*>(ZgetProjectContainer());
    auto* presets = project != nullptr ? project->ZgetPresetContainer() : nullptr;
    if (presets == followedPresets)
        return;

    zleaveProjectPresets();
    if (presets == nullptr)
        return;
    presets->ZaddPresetListener(this);
    presets->ZaddListener(this);
    followedPresets = presets;
    followedComponent = presets;
}

void ZControlPresetButtonComponent::zleaveProjectPresets()
{
    if (followedPresets == nullptr)
        return;
    followedPresets->ZremovePresetListener(this);
    followedComponent->ZremoveListener(this);
    followedPresets = nullptr;
    followedComponent = nullptr;
}

void ZControlPresetButtonComponent::Zdisconnect()
{
    ZControlBaseComponent::Zdisconnect();
    zleaveProjectPresets();
}

void ZControlPresetButtonComponent::ZcomponentDestroyed(ZComponent& component)
{
    // The container is half gone by now: only forgotten, never called.
    if (&component == followedComponent)
    {
        followedPresets = nullptr;
        followedComponent = nullptr;
    }
    ZControlBaseComponent::ZcomponentDestroyed(component);
}

void ZControlPresetButtonComponent::ZprojectPresetsChanged(ZComponent* presetContainer)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* presets = dynamic_cast<const ZProjectPresetContainer*>(presetContainer);
    presetName = presets != nullptr ? presets->ZgetPresetName(presetId) : juce::String();
    ZsendChangeMessage();
}

//==============================================================================
juce::String ZControlPresetButtonComponent::zwebFields() const
{
    juce::String fields(",\n");
    const auto& devices = ZgetAllDeviceIDs();
    if (ZisToAllDevices() && ! devices.isEmpty())
    {
        juce::StringArray items;
        for (const auto device : devices)
            items.add(ZWebPageEntry::ZgetDeviceLiteral(device));
        fields << "toAllDevice:true, deviceList:[" << items.joinIntoString(", ") << "],\n";
    }
    // The name goes into the page's script, where an unescaped quote would end the string.
    fields << "presetID:" << (int) presetId << ", presetNameString:" << ZWebPageEntry::Zquoted(presetName) << "\n";
    return fields;
}

bool ZControlPresetButtonComponent::ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream,
                                                      ZWebPageMap* pageMap, int& pageNumber, int& objectIndex)
{
    using Tail = ZWebPageEntry::Fragment::Tail;
    ZWebPageEntry::Fragment page(ZgetCompID());
    page.comment("Preset Button")
        .element("ZPresetObject", "_Obj", Tail::open)
        .element("ZPresetNumber", "_Number", Tail::tight)
        .element("ZPresetName", "_Name", Tail::tight)
        .element("ZPresetAction", "_Action", Tail::tight);

    // A button without parameters has nothing to recall a preset on: its entry stops there.
    return ZWebPageEntry::Zwrite(
        htmlStream, scriptStream, objectIndex, "PresetButton", ZgetCompID(),
        [&]
        {
            return ZControlBaseComponent::zwriteWebFields(htmlStream, scriptStream, pageMap, pageNumber)
                && ZgetParameterCount() > 0;
        },
        zwebFields(), page.finish());
}
