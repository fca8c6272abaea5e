#include "gui/controls/detail/ZPlaceholderDrops.h"

#include "definitions/ZStaticNameTables.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/ZProjectPreset.h"
#include "panels/ZControlButtonComponent.h"

namespace ZPlaceholderDrops
{
namespace
{
// The preset parameter of the processor: module 1, module type 7, channel 255.
constexpr juce::uint16 recallModuleId = 1;
constexpr juce::uint8 recallModuleType = 7;
constexpr juce::uint8 recallChannel = 255;
} // namespace

const ZDraggedViews* ZgetDraggedViews(const ZDragAndDropData* data)
{
    if (data == nullptr || data->ZgetKind() != ZDragAndDropData::draggedViews)
        return nullptr;
    return static_cast<const ZDraggedViews*>(data->ZgetData());
}

const ZProjectPreset* ZgetDraggedPreset(const ZDragAndDropData* data)
{
    if (data == nullptr || data->ZgetKind() != ZDragAndDropData::projectPreset)
        return nullptr;
    return static_cast<const ZProjectPreset*>(data->ZgetData());
}

ZControlBaseComponent* ZgetControlOf(ZGUIComponent* view)
{
    auto* controlView = dynamic_cast<ZGUIControlComponent*>(view);
    return controlView != nullptr ? controlView->ZgetControlModel() : nullptr;
}

bool ZisSwitchingButton(const ZControlBaseComponent& control)
{
    const auto* button = dynamic_cast<const ZControlButtonComponent*>(&control);
    if (button == nullptr)
        return false;
    const auto group = ZControlButtonComponent::ZgetGroup(button->ZgetButtonType());
    return group == ZControlButtonComponent::Group::toggle || group == ZControlButtonComponent::Group::momentary;
}

bool ZsharesOneParameter(const ZControlBaseComponent& own, const ZDraggedViews& dragged,
                         const std::function<bool(const ZControlBaseComponent&)>& accepts)
{
    const ZControlBaseComponent* reference = own.ZgetParameterCount() > 0 ? &own : nullptr;
    for (auto* view : dragged.ZgetViews())
    {
        const auto* other = ZgetControlOf(view);
        if (other == nullptr || ! accepts(*other))
            return false;
        if (reference == nullptr)
            reference = other;
        else if (! reference->ZisSameParameter(*other))
            return false;
    }
    return true;
}

bool ZbecomePresetRecall(ZControlBaseComponent& control, const ZProjectPreset& preset)
{
    if (control.ZgetParameterCount() > 0 || ! ZbindPresetRecall(control))
        return false;
    control.ZsetValue((int) preset.ZgetPresetID());
    return true;
}

bool ZbindPresetRecall(ZControlBaseComponent& control)
{
    ZDSPZanvorParameterID recall;
    recall.ZsetDevicePermID(0);
    recall.ZsetModuleID(recallModuleId);
    recall.ZsetModuleName(juce::String(ZNameTables::quarvineProcessorName));
    recall.ZsetModuleType(recallModuleType);
    recall.ZsetChannelID(recallChannel);
    recall.ZsetAuxID(0);
    recall.ZsetParamID(0);
    recall.ZupdateParamKey();
    control.ZaddDSPParameter(recall);
    if (control.ZgetParameterCount() == 0)
        return false;
    control.ZsetToAllDevices(true);
    return true;
}
} // namespace ZPlaceholderDrops
