#include "gui/ZDragCanvas.h"

#include "app/ZLog.h"

#include <algorithm>

bool ZDragCanvas::ZstartDrag(juce::Component& source, const juce::var& description, const char* caller,
                             bool reachOtherDisplays)
{
    // An event made up by a caller has no pointer held down, and the framework would refuse it.
    const auto& sources = juce::Desktop::getInstance().getMouseSources();
    if (std::none_of(sources.begin(), sources.end(), [](const juce::MouseInputSource& s) { return s.isDragging(); }))
        return false;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(&source);
    if (container == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(caller) + ": No drag container holds the view. Drag aborted!");
        return false;
    }
    // Nothing follows the pointer: the targets light up instead. The framework takes a null image
    // to mean a snapshot of the source, so the empty image has one clear pixel.
    const juce::Image nothingToShow(juce::Image::ARGB, 1, 1, true);
    container->startDragging(description, &source, juce::ScaledImage(nothingToShow, 1.0), reachOtherDisplays);
    return true;
}
