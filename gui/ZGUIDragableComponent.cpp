#include "gui/ZGUIDragableComponent.h"

#include "gui/ZDragAndDropData.h"
#include "gui/ZDragCanvas.h"
#include "gui/ZDraggedViews.h"

namespace
{
// Shared by all dragable views: the framework runs one drag at a time for the whole desktop.
bool dragableViewDragInProgress = false;

constexpr int dragableDesignMode = 0;
constexpr int dragableOperateMode = 1;
} // namespace

ZGUIDragableComponent::ZGUIDragableComponent(ZComponent* model) : ZGUIExpandableComponent(model) {}

ZGUIDragableComponent::~ZGUIDragableComponent() = default;

bool ZGUIDragableComponent::ZisDragInProgress() noexcept
{
    return dragableViewDragInProgress;
}

bool ZGUIDragableComponent::operatesControl(const juce::MouseEvent& event) const
{
    return ZgetDisplayMode() == dragableOperateMode && ! event.mods.isCtrlDown();
}

void ZGUIDragableComponent::endDrag()
{
    dragableViewDragInProgress = false;
}

void ZGUIDragableComponent::mouseDown(const juce::MouseEvent& event)
{
    // A right press on a selected control opens the view's menu instead of working the control.
    if (operatesControl(event) && ! (ZisSelected() && event.mods.isRightButtonDown()))
    {
        zcontrolMouseDown(event);
        zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZnotifySelectionChanged(); });
        return;
    }
    ZGUISizableComponent::mouseDown(event);
}

void ZGUIDragableComponent::mouseDrag(const juce::MouseEvent& event)
{
    if (ZgetDisplayMode() == dragableDesignMode)
        ZGUISizableComponent::mouseDrag(event);
    else if (operatesControl(event))
        zcontrolMouseDrag(event);
    else
        dragOut();
}

void ZGUIDragableComponent::mouseUp(const juce::MouseEvent& event)
{
    endDrag();
    if (operatesControl(event))
    {
        // The press of this release opened the menu and never reached the control: neither may
        // the release, and it must not ask for a second menu.
        if (ZisSelected() && event.mods.isRightButtonDown())
            return;
        zcontrolMouseUp(event);
        return;
    }
    ZGUISizableComponent::mouseUp(event);
}

void ZGUIDragableComponent::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (operatesControl(event))
        zcontrolMouseDoubleClick(event);
    else
        ZGUISizableComponent::mouseDoubleClick(event);
}

void ZGUIDragableComponent::ZhandleChildMouseEvent(int kind, const juce::MouseEvent& event)
{
    switch (kind)
    {
        case childUp:
            endDrag();
            if (event.mods.isLeftButtonDown())
                zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZendSelectionMove(); });
            break;
        case childDown:
            ZGUISizableComponent::mouseDown(event);
            break;
        case childDoubleClick:
            if (ZgetDisplayMode() == dragableDesignMode)
                zchildMouseDoubleClick(event);
            else
                ZGUISizableComponent::mouseDoubleClick(event);
            break;
        case childDrag:
            if (ZgetDisplayMode() == dragableDesignMode)
                ZGUISizableComponent::mouseDrag(event);
            else
                dragOut();
            break;
        default:
            break;
    }
}

void ZGUIDragableComponent::dragOut()
{
    if (dragableViewDragInProgress)
        return;
    dragableViewDragInProgress = true;

    juce::Array<ZGUIComponent*> views { this };
    zcallGUIComponentListeners([&views](ZGUIComponentListener& l) { l.ZgetSelectedComponents(views); });

    auto& dragged = ZDraggedViews::ZgetShared();
    dragged.Zclear();
    for (auto* view : views)
        dragged.Zadd(view);

    ZDragAndDropData::Ptr data(new ZDragAndDropData(ZDragAndDropData::draggedViews));
    data->ZsetData(&dragged);
    zstartDragging(juce::var(data.get()));
}

void ZGUIDragableComponent::zstartDragging(const juce::var& description)
{
    ZDragCanvas::ZstartDrag(*this, description, "ZGUIDragableComponent->dragOut", true);
}
