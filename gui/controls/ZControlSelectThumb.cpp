#include "gui/controls/ZControlSelectThumb.h"

#include "gui/ZDragAndDropData.h"
#include "gui/controls/ZGUIControlColours.h"
#include "gui/controls/ZGUIControlComponent.h"

ZControlSelectThumb::ZControlSelectThumb(int kindToUse, ZGUIDragableComponent& ownerToUse)
    : kind(kindToUse), owner(ownerToUse)
{
    // A drawable lets clicks through by default; an overlay exists to take them.
    setInterceptsMouseClicks(true, false);
    setStrokeThickness(0.0f);
    setFill(ZgetFillColour());
}

ZControlSelectThumb::~ZControlSelectThumb() = default;

void ZControlSelectThumb::Zshow(std::unique_ptr<ZControlSelectThumb>& overlay, int kind, ZGUIDragableComponent& owner)
{
    if (overlay == nullptr)
        overlay = std::make_unique<ZControlSelectThumb>(kind, owner);
    overlay->ZsetThumbSize(owner.getWidth(), owner.getHeight());
    overlay->setVisible(true);
    if (overlay->getParentComponent() != &owner)
        owner.addChildComponent(overlay.get());
    overlay->toFront(false);
}

void ZControlSelectThumb::Zhide(ZControlSelectThumb* overlay, juce::Component& owner)
{
    if (overlay != nullptr && overlay->getParentComponent() == &owner)
        owner.removeChildComponent(overlay);
}

void ZControlSelectThumb::ZsetThumbSize(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    setRectangle(juce::Parallelogram<float>(juce::Rectangle<float>(0.0f, 0.0f, (float) width, (float) height)));
    // The drawable sizes itself to its shape's bounds; an empty shape keeps the size it had.
    setBounds(0, 0, width, height);
}

juce::Colour ZControlSelectThumb::ZgetFillColour() const
{
    namespace C = ZGUIColours::Controls;
    switch (kind)
    {
        case offlineVeil:
            return juce::Colour(C::offlineVeil).withAlpha(C::offlineVeilOpacity);
        case selectionTint:
            return juce::Colour(C::selectionTint).withAlpha(C::selectionTintOpacity);
        default:
            return dragHover ? juce::Colour(C::dropHover).withAlpha(C::dropHoverOpacity)
                             : juce::Colours::transparentBlack;
    }
}

bool ZControlSelectThumb::hitTest(int, int)
{
    return true;
}

void ZControlSelectThumb::passOn(int childKind, const juce::MouseEvent& event)
{
    // The veil swallows the event: a widget that cannot be operated is neither operated nor moved.
    if (kind == offlineVeil)
        return;
    owner.ZhandleChildMouseEvent(childKind, event.getEventRelativeTo(&owner));
}

void ZControlSelectThumb::mouseDown(const juce::MouseEvent& event)
{
    passOn(ZGUIDragableComponent::childDown, event);
}

void ZControlSelectThumb::mouseDrag(const juce::MouseEvent& event)
{
    passOn(ZGUIDragableComponent::childDrag, event);
}

void ZControlSelectThumb::mouseUp(const juce::MouseEvent& event)
{
    passOn(ZGUIDragableComponent::childUp, event);
}

void ZControlSelectThumb::mouseDoubleClick(const juce::MouseEvent& event)
{
    passOn(ZGUIDragableComponent::childDoubleClick, event);
}

void ZControlSelectThumb::setDragHover(bool hovering)
{
    if (dragHover == hovering)
        return;
    dragHover = hovering;
    setFill(ZgetFillColour());
    repaint();
}

bool ZControlSelectThumb::isInterestedInDragSource(const SourceDetails& details)
{
    if (kind != designCover)
        return false;
    auto* control = dynamic_cast<ZGUIControlComponent*>(&owner);
    const bool interested =
        control != nullptr && control->ZhandleControlDrop(0, ZDragAndDropData::ZfromDescription(details.description));
    if (interested)
        setDragHover(true);
    return interested;
}

void ZControlSelectThumb::itemDragExit(const SourceDetails&)
{
    setDragHover(false);
}

void ZControlSelectThumb::itemDropped(const SourceDetails& details)
{
    // The drop may select, deselect or even delete views; the owner's overlay may not survive it.
    juce::Component::SafePointer<juce::Component> self(this);
    if (auto* control = dynamic_cast<ZGUIControlComponent*>(&owner))
        control->ZhandleControlDrop(1, ZDragAndDropData::ZfromDescription(details.description));
    if (self != nullptr)
        setDragHover(false);
}
