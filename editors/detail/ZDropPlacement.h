#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

class ZBaseEditor;
class ZBaseObject;
class ZSizableComponent;

/** The steps that the document editors share when an object is dropped or pasted onto them.
    Message thread only. */
namespace ZDropPlacement
{
/** One drop onto an editor, from its start to its end: the display listeners hear that a drop
    begins, the selection is cleared and what the drop adds becomes the new selection; whatever
    happened, the auto-selection ends, the property sheet and the component library follow and the
    editor takes the keyboard focus. */
class ZScopedDrop
{
public:
    explicit ZScopedDrop(ZBaseEditor& editorToUse);
    ~ZScopedDrop();

private:
    ZBaseEditor& editor;
    JUCE_DECLARE_NON_COPYABLE(ZScopedDrop)
};

/** Pulls an object that sticks out past the right or bottom edge of a container of the size back
    inside and snaps it down to the grid. An object wider (taller) than the container starts at 0 on
    that axis: the model refuses negative positions. An object that lies inside keeps its position,
    even off the grid, so a paste keeps its offset. True when the object moved. */
bool ZpullInside(ZSizableComponent& object, int containerWidth, int containerHeight);

/** The object at the point snapped down to the grid, handed to the editor's placement rules,
    which may refuse it (it is then deleted); one that its new view made stick out is pulled inside
    again. An object that is not sizable is deleted. The placed object (now the container's), or
    null. */
ZBaseObject* ZplaceObject(ZBaseEditor& editor, std::unique_ptr<ZBaseObject> object, juce::Point<int> at);

/** Places a dropped object as the document editors do: the display listeners hear that a drop
    begins, the selection is cleared and the new view will be selected; the object is named, put at
    the drop point snapped down to the grid and handed to the editor's placement rules, which may
    refuse it (it is then deleted). Whatever happened, the property sheet and the component library
    follow and the editor takes the keyboard focus. An object that is not sizable is deleted at
    once and nothing else happens. The placed object (now the container's), or null. */
ZBaseObject* ZplaceDroppedObject(ZBaseEditor& editor, std::unique_ptr<ZBaseObject> object, const juce::String& name,
                                 juce::Point<int> dropPoint);
} // namespace ZDropPlacement
