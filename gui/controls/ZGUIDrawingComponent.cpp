#include "gui/controls/ZGUIDrawingComponent.h"

#include "gui/controls/ZControlSelectThumb.h"
#include "gui/controls/ZGUIControlColours.h"
#include "panels/ZDrawingComponent.h"

ZGUIDrawingComponent::ZGUIDrawingComponent(ZComponent* model) : ZGUIDragableComponent(model)
{
    zsetMinimumSize(minimumElementSize, minimumElementSize);
    zsetMaximumSize(maximumElementSize, maximumElementSize);
}

ZGUIDrawingComponent::~ZGUIDrawingComponent()
{
    // The overlays are children while shown; they must leave before they are freed.
    for (auto* overlay : { designCover.get(), selectionTint.get() })
        hideOverlay(overlay);
}

ZDrawingComponent* ZGUIDrawingComponent::ZgetDrawingModel() const
{
    return dynamic_cast<ZDrawingComponent*>(ZgetDataModel());
}

ZControlSelectThumb* ZGUIDrawingComponent::ZgetOverlay(int kind) const noexcept
{
    switch (kind)
    {
        case ZControlSelectThumb::selectionTint:
            return selectionTint.get();
        case ZControlSelectThumb::designCover:
            return designCover.get();
        default:
            return nullptr;
    }
}

void ZGUIDrawingComponent::showOverlay(std::unique_ptr<ZControlSelectThumb>& overlay, int kind)
{
    ZControlSelectThumb::Zshow(overlay, kind, *this);
}

void ZGUIDrawingComponent::hideOverlay(ZControlSelectThumb* overlay)
{
    ZControlSelectThumb::Zhide(overlay, *this);
}

//==============================================================================
void ZGUIDrawingComponent::ZattachGUI()
{
    if (ZgetDrawingModel() == nullptr)
        return;
    if (ZgetDisplayMode() == designMode)
        showOverlay(designCover, ZControlSelectThumb::designCover);
    // Reads the model, then takes the stored bounds, which resizes the overlays.
    ZGUIDragableComponent::ZattachGUI();
}

void ZGUIDrawingComponent::ZsetDisplayMode(int mode, bool interactive)
{
    if (ZgetDrawingModel() == nullptr || mode == ZgetDisplayMode())
        return;
    ZGUIDragableComponent::ZsetDisplayMode(mode, interactive);
    if (mode == designMode)
        showOverlay(designCover, ZControlSelectThumb::designCover);
    else if (mode == operateMode)
        hideOverlay(designCover.get());
    repaint();
}

void ZGUIDrawingComponent::ZsetSelected(bool shouldBeSelected)
{
    if (ZgetDrawingModel() == nullptr)
        return;
    const bool changed = shouldBeSelected != ZisSelected();
    ZGUIDragableComponent::ZsetSelected(shouldBeSelected);
    if (! changed)
        return;
    if (shouldBeSelected)
        showOverlay(selectionTint, ZControlSelectThumb::selectionTint);
    else
        hideOverlay(selectionTint.get());
}

bool ZGUIDrawingComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    auto* model = ZgetDrawingModel();
    if (model == nullptr)
        return false;
    if (ZgetDisplayMode() == designMode && ZisInteractive() && model->ZisEditable())
    {
        menu.addSeparator();
        zaddEditingItems(menu, true, true);
    }
    return true;
}

void ZGUIDrawingComponent::ZperformPopupAction(int itemId)
{
    if (ZgetDrawingModel() == nullptr)
        return;
    if (! zperformEditingItem(itemId))
        ZGUIDragableComponent::ZperformPopupAction(itemId);
}

//==============================================================================
void ZGUIDrawingComponent::zpaintOperateSelection(juce::Graphics& g)
{
    if (ZgetDisplayMode() != operateMode || ! ZisSelected())
        return;
    namespace C = ZGUIColours::Controls;
    g.setColour(juce::Colour(C::operateSelection).withAlpha(C::operateSelectionOpacity));
    g.fillRect(g.getClipBounds());
}

void ZGUIDrawingComponent::paint(juce::Graphics& g)
{
    ZGUIDragableComponent::paint(g);
    zpaintOperateSelection(g);
}

void ZGUIDrawingComponent::zresizeOverlays()
{
    for (auto* overlay : { selectionTint.get(), designCover.get() })
        if (overlay != nullptr)
            overlay->ZsetThumbSize(getWidth(), getHeight());
}

void ZGUIDrawingComponent::zraiseOverlays()
{
    for (auto* overlay : { designCover.get(), selectionTint.get() })
        if (overlay != nullptr && overlay->getParentComponent() == this)
            overlay->toFront(false);
}

void ZGUIDrawingComponent::resized()
{
    zresizeOverlays();
}
