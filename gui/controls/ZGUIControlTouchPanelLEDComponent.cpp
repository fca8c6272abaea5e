#include "gui/controls/ZGUIControlTouchPanelLEDComponent.h"

#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "panels/ZControlButtonComponent.h"
#include "panels/ZControlTouchPanelLEDComponent.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int designMode = 0;
constexpr int clearControlText = 283;
} // namespace

ZGUIControlTouchPanelLEDComponent::ZGUIControlTouchPanelLEDComponent(ZComponent* model) : ZGUIControlComponent(model) {}

ZGUIControlTouchPanelLEDComponent::~ZGUIControlTouchPanelLEDComponent() = default;

ZControlTouchPanelLEDComponent* ZGUIControlTouchPanelLEDComponent::ledModel() const
{
    return dynamic_cast<ZControlTouchPanelLEDComponent*>(ZgetDataModel());
}

juce::Colour ZGUIControlTouchPanelLEDComponent::ZgetFillColour() const
{
    const auto* led = ledModel();
    if (led == nullptr || led->ZgetParameterCount() == 0)
        return juce::Colour(emptyColour);
    // The table's names that are no colour of the framework ("Amber"), and indexes beyond the
    // table, which name nothing, paint black.
    return juce::Colours::findColourForName(led->ZgetLEDColourName(), juce::Colours::black);
}

void ZGUIControlTouchPanelLEDComponent::paint(juce::Graphics& g)
{
    ZGUIControlComponent::paint(g);
    const auto* led = ledModel();
    if (led == nullptr)
        return;

    const bool bound = led->ZgetParameterCount() > 0;
    g.setColour(ZgetFillColour());
    g.fillRect(g.getClipBounds());
    g.setColour(juce::Colour(bound ? boundOutline : emptyOutline));
    g.drawRoundedRectangle(1.0f, 1.0f, (float) getWidth() - 2.0f, (float) getHeight() - 2.0f, 2.0f, 4.0f);

    if (led->ZgetLEDLabel().isNotEmpty())
    {
        g.setFont(labelFontHeight);
        g.setColour(ZgetTextColourValue());
        g.drawFittedText(led->ZgetLEDLabel(), getLocalBounds(), juce::Justification::centred, 3);
    }
}

//==============================================================================
bool ZGUIControlTouchPanelLEDComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    if (ZgetDisplayMode() == designMode)
    {
        const auto* led = ledModel();
        menu.addSeparator();
        menu.addItem(clearControlItem, ZgetUIText(clearControlText), led != nullptr && led->ZgetParameterCount() > 0);
        menu.addSeparator();
    }
    return ZGUIControlComponent::ZfillPopupMenu(menu);
}

void ZGUIControlTouchPanelLEDComponent::ZperformPopupAction(int itemId)
{
    if (itemId != clearControlItem)
    {
        ZGUIControlComponent::ZperformPopupAction(itemId);
        return;
    }
    auto* led = ledModel();
    if (led == nullptr)
        return;
    led->ZclearParameterBinding();
    led->ZresetControlRange();
    led->ZupdatePriorityLabel();
    ZobtainDataFromModel();
    repaint();
}

//==============================================================================
ZControlBaseComponent* ZGUIControlTouchPanelLEDComponent::droppableButton(const ZDragAndDropData* data) const
{
    const auto* led = ledModel();
    if (led == nullptr || led->ZgetParameterCount() > 0 || data == nullptr
        || data->ZgetKind() != ZDragAndDropData::draggedViews || data->ZgetData() == nullptr)
        return nullptr;
    const auto views = static_cast<const ZDraggedViews*>(data->ZgetData())->ZgetViews();
    if (views.size() != 1)
        return nullptr;
    auto* view = dynamic_cast<ZGUIControlComponent*>(views.getFirst());
    auto* button = view != nullptr ? dynamic_cast<ZControlButtonComponent*>(view->ZgetControlModel()) : nullptr;
    if (button == nullptr)
        return nullptr;
    // Only buttons that hold a state can drive an LED: toggles and momentary buttons.
    const auto group = ZControlButtonComponent::ZgetGroup(button->ZgetButtonType());
    if (group != ZControlButtonComponent::Group::toggle && group != ZControlButtonComponent::Group::momentary)
        return nullptr;
    return button;
}

bool ZGUIControlTouchPanelLEDComponent::ZisInterestedInControlDrop(const ZDragAndDropData* data)
{
    return droppableButton(data) != nullptr;
}

bool ZGUIControlTouchPanelLEDComponent::ZcontrolDropped(const ZDragAndDropData* data)
{
    auto* button = droppableButton(data);
    auto* led = ledModel();
    if (button == nullptr || led == nullptr)
        return false;

    if (button->ZgetKind() == ZControlBaseComponent::genericKind)
    {
        led->ZsetMaximum(button->ZgetMaxValue());
        led->ZsetMinimum(button->ZgetMinValue());
        led->ZsetStep(button->ZgetStep());
    }
    led->ZsetValue(ZControlBaseComponent::noValue);
    if (ZGUIControlComponent::ZcontrolDropped(data))
        led->ZupdatePriorityLabel();
    ZobtainDataFromModel();
    repaint();
    return true;
}
