#include "editors/detail/ZDropPlacement.h"

#include "app/ZGridSnapping.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZGUISizableComponent.h"
#include "model/ZBaseContainer.h"
#include "model/ZNamedComponent.h"
#include "model/ZObjectDisposal.h"
#include "platform/ZThreadCheck.h"

namespace ZDropPlacement
{
ZScopedDrop::ZScopedDrop(ZBaseEditor& editorToUse) : editor(editorToUse)
{
    editor.ZnotifySelectionChanged();
    editor.ZclearSelection();
    editor.ZsetAutoSelectNewComponent(true);
}

ZScopedDrop::~ZScopedDrop()
{
    editor.ZsetAutoSelectNewComponent(false);
    editor.ZupdatePropertyAndLibraryPanels(editor.ZisEditable());
    if (editor.isShowing())
        editor.grabKeyboardFocus();
}

bool ZpullInside(ZSizableComponent& object, int containerWidth, int containerHeight)
{
    int x = object.ZgetX();
    int y = object.ZgetY();
    const bool outRight = x + object.ZgetWidth() > containerWidth;
    const bool outBelow = y + object.ZgetHeight() > containerHeight;
    if (! outRight && ! outBelow)
        return false;
    if (outRight)
        x = juce::jmax(0, containerWidth - object.ZgetWidth());
    if (outBelow)
        y = juce::jmax(0, containerHeight - object.ZgetHeight());
    ZsnapPointToGrid(x, y);
    object.ZsetPosition(x, y);
    return true;
}

ZBaseObject* ZplaceObject(ZBaseEditor& editor, std::unique_ptr<ZBaseObject> object, juce::Point<int> at)
{
    ZASSERT_MESSAGE_THREAD();
    auto* sizable = dynamic_cast<ZSizableComponent*>(object.get());
    if (sizable == nullptr)
    {
        ZdisposeObject(std::move(object));
        return nullptr;
    }
    int x = at.x;
    int y = at.y;
    ZsnapPointToGrid(x, y);
    sizable->ZsetPosition(x, y);

    // The container takes the object when the rules accept it; a refused one is still ours.
    auto* container = editor.ZgetDisplayedContainer();
    const int width = container != nullptr ? container->ZgetContainerWidth() : 0;
    const int height = container != nullptr ? container->ZgetContainerHeight() : 0;
    auto* raw = object.release();
    if (! editor.ZdropOrPasteComponentToContainer(raw))
    {
        ZdisposeObject(std::unique_ptr<ZBaseObject>(raw));
        return nullptr;
    }
    // A new object is as small as its model says until its view raises it to the view's minimum
    // size: one that now sticks out is pulled inside again, and its view follows.
    if (container != nullptr && ZpullInside(*sizable, width, height))
        if (auto* view = editor.ZgetChildViewAs<ZGUISizableComponent>(sizable->ZgetCompID()))
            view->ZobtainDataFromModel();
    return raw;
}

ZBaseObject* ZplaceDroppedObject(ZBaseEditor& editor, std::unique_ptr<ZBaseObject> object, const juce::String& name,
                                 juce::Point<int> dropPoint)
{
    ZASSERT_MESSAGE_THREAD();
    auto* sizable = dynamic_cast<ZSizableComponent*>(object.get());
    if (sizable == nullptr)
    {
        ZdisposeObject(std::move(object));
        return nullptr;
    }
    ZScopedDrop drop(editor);
    if (auto* named = dynamic_cast<ZNamedComponent*>(sizable))
        named->ZsetName(name);
    return ZplaceObject(editor, std::move(object), dropPoint);
}
} // namespace ZDropPlacement
