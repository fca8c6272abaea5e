#include "gui/controls/ZGUIControlMiniControls.h"

#include "definitions/ZDSPParameterDefinition.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/controls/ZGUIControlColours.h"
#include "gui/controls/detail/ZPlaceholderDrops.h"
#include "model/ZProjectPreset.h"
#include "panels/ZControlMiniControls.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int clearControlUIText = 283;
constexpr int placeholderOperateMode = 1;
constexpr float miniLabelFontHeight = 12.0f;

namespace C = ZGUIColours::Controls;

/** Which placeholders a dragged control may go onto. */
enum class PlaceholderFamily
{
    mini, // DSP type 0 controls, any device
    can // DSP type 1 or 2 controls of the page's own device
};

enum class PlaceholderHardware
{
    button,
    dial
};

bool suitsFamily(ZControlBaseComponent& own, const ZControlBaseComponent& dragged, PlaceholderFamily family)
{
    // Kinds other than 1 and 5 answer DSP type 3, so the type test also keeps them out.
    const int dspType = dragged.ZgetBoundParameterDSPType();
    if (family == PlaceholderFamily::mini)
        return dspType == 0;
    if (dspType != 1 && dspType != 2)
        return false;
    const auto* first = dragged.ZgetParameter(0);
    return first != nullptr && first->ZgetDevicePermID() == own.ZgetDeviceCompID();
}

bool suitsPhysical(const ZControlBaseComponent& dragged, PlaceholderHardware physical)
{
    const int kind = dragged.ZgetKind();
    if (kind != ZControlBaseComponent::zanvorKind && kind != ZControlBaseComponent::kelbrandorKind)
        return false;
    const auto* definition = dynamic_cast<const ZDSPParameterDefinition*>(dragged.ZgetDefinitionCache());
    if (definition == nullptr)
        return false;
    const auto type = definition->ZgetMiniControlType();
    if (type == ZMINI_CONTROL_DIAL_BUTTON)
        return true;
    return type == (physical == PlaceholderHardware::button ? ZMINI_CONTROL_BUTTON : ZMINI_CONTROL_DIAL);
}

/** Every dragged view must be a control that the placeholder's hardware can drive, and all of them
    must address one parameter: the placeholder's own when it has one. */
bool acceptsDraggedControls(ZGUIControlComponent& view, const ZDragAndDropData* data, PlaceholderFamily family,
                            PlaceholderHardware physical)
{
    auto* own = view.ZgetControlModel();
    const auto* dragged = ZPlaceholderDrops::ZgetDraggedViews(data);
    if (own == nullptr || dragged == nullptr)
        return false;
    return ZPlaceholderDrops::ZsharesOneParameter(*own, *dragged,
                                                  [own, family, physical](const ZControlBaseComponent& other) {
                                                      return suitsFamily(*own, other, family)
                                                          && suitsPhysical(other, physical);
                                                  });
}

template <typename FamilyModel>
bool hasAssignment(const ZGUIControlComponent& view)
{
    const auto* model = dynamic_cast<const FamilyModel*>(view.ZgetControlModel());
    return model != nullptr && model->ZgetParameterCount() > 0;
}

template <typename FamilyModel>
void addClearControlItem(const ZGUIControlComponent& view, juce::PopupMenu& menu)
{
    if (view.ZgetDisplayMode() == placeholderOperateMode)
        return;
    menu.addSeparator();
    menu.addItem(ZGUIControlMiniControlComponent::clearControlItem, ZgetUIText(clearControlUIText),
                 hasAssignment<FamilyModel>(view), false);
    menu.addSeparator();
}

/** True when the item was the clear item of a placeholder of the family. */
template <typename FamilyModel>
bool clearControl(ZGUIControlComponent& view, int itemId)
{
    if (itemId != ZGUIControlMiniControlComponent::clearControlItem)
        return false;
    auto* model = dynamic_cast<FamilyModel*>(view.ZgetControlModel());
    if (model == nullptr)
        return false;
    model->ZclearParameterBinding();
    view.repaint();
    return true;
}

/** Green over an assigned placeholder, pink over an empty one. */
template <typename FamilyModel>
bool paintAssignmentTint(const ZGUIControlComponent& view, juce::Graphics& g)
{
    const auto* model = dynamic_cast<const FamilyModel*>(view.ZgetControlModel());
    if (model == nullptr)
        return false;
    if (model->ZgetParameterCount() > 0)
        g.setColour(juce::Colour(C::placeholderAssigned).withAlpha(C::placeholderAssignedOpacity));
    else
        g.setColour(juce::Colour(C::placeholderEmpty).withAlpha(C::placeholderEmptyOpacity));
    g.fillRect(g.getClipBounds());
    return true;
}
} // namespace

//==============================================================================
bool ZGUIControlMiniControlComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    addClearControlItem<ZControlMiniControlComponent>(*this, menu);
    return ZGUIControlComponent::ZfillPopupMenu(menu);
}

void ZGUIControlMiniControlComponent::ZperformPopupAction(int itemId)
{
    if (! clearControl<ZControlMiniControlComponent>(*this, itemId))
        ZGUIControlComponent::ZperformPopupAction(itemId);
}

void ZGUIControlMiniControlComponent::paint(juce::Graphics& g)
{
    ZGUIControlComponent::paint(g);
    if (! paintAssignmentTint<ZControlMiniControlComponent>(*this, g))
        return;
    const auto* model = dynamic_cast<const ZControlMiniControlComponent*>(ZgetControlModel());
    g.setColour(juce::Colour(C::placeholderLabel));
    g.setFont(miniLabelFontHeight);
    g.drawText(model->ZgetMiniLabel(), getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
bool ZGUIControlMiniButtonComponent::ZisInterestedInControlDrop(const ZDragAndDropData* data)
{
    auto* own = ZgetControlModel();
    if (own == nullptr || data == nullptr)
        return false;
    if (data->ZgetKind() == ZDragAndDropData::projectPreset)
        return ZPlaceholderDrops::ZgetDraggedPreset(data) != nullptr && own->ZgetParameterCount() == 0;
    return acceptsDraggedControls(*this, data, PlaceholderFamily::mini, PlaceholderHardware::button);
}

bool ZGUIControlMiniButtonComponent::ZcontrolDropped(const ZDragAndDropData* data)
{
    auto* own = ZgetControlModel();
    if (own == nullptr)
        return false;
    auto* key = dynamic_cast<ZControlMiniButtonComponent*>(own);

    if (const auto* preset = ZPlaceholderDrops::ZgetDraggedPreset(data))
    {
        if (! ZPlaceholderDrops::ZbecomePresetRecall(*own, *preset))
            return false;
        if (key != nullptr)
            key->ZsetAsAction(true);
        repaint();
        return true;
    }

    const auto* dragged = ZPlaceholderDrops::ZgetDraggedViews(data);
    if (key != nullptr && key->ZgetParameterCount() == 0 && dragged != nullptr)
    {
        const auto views = dragged->ZgetViews();
        if (auto* source = views.isEmpty() ? nullptr : ZPlaceholderDrops::ZgetControlOf(views.getFirst()))
        {
            const bool toggles = ZPlaceholderDrops::ZisSwitchingButton(*source);
            key->ZsetAsAction(! toggles);
            key->ZsetValue(toggles ? -1 : source->ZgetMinValue());
        }
    }
    return ZGUIControlComponent::ZcontrolDropped(data);
}

//==============================================================================
bool ZGUIControlMiniDialComponent::ZisInterestedInControlDrop(const ZDragAndDropData* data)
{
    return acceptsDraggedControls(*this, data, PlaceholderFamily::mini, PlaceholderHardware::dial);
}

//==============================================================================
bool ZGUIControlCANControlComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    addClearControlItem<ZControlCANControlComponent>(*this, menu);
    return ZGUIControlComponent::ZfillPopupMenu(menu);
}

void ZGUIControlCANControlComponent::ZperformPopupAction(int itemId)
{
    if (! clearControl<ZControlCANControlComponent>(*this, itemId))
        ZGUIControlComponent::ZperformPopupAction(itemId);
}

void ZGUIControlCANControlComponent::paint(juce::Graphics& g)
{
    ZGUIControlComponent::paint(g);
    paintAssignmentTint<ZControlCANControlComponent>(*this, g);
}

bool ZGUIControlCANButtonComponent::ZisInterestedInControlDrop(const ZDragAndDropData* data)
{
    return acceptsDraggedControls(*this, data, PlaceholderFamily::can, PlaceholderHardware::button);
}

bool ZGUIControlCANDialComponent::ZisInterestedInControlDrop(const ZDragAndDropData* data)
{
    return acceptsDraggedControls(*this, data, PlaceholderFamily::can, PlaceholderHardware::dial);
}
