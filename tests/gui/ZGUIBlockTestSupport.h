#pragma once

#include "ZGUITestSupport.h"
#include "definitions/ZObjectFactory.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZGUIConnectivityComponent.h"
#include "gui/ZGUIIO.h"
#include "gui/ZGUILink.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZUndoableContainer.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ZGUITest
{
/** An editor over one document as the schematic editors handle point requests: a drop's undo
    group opens and closes the document's group, and points are selected on request. */
class BlockEditor : public ZBaseEditor
{
public:
    explicit BlockEditor(ZUndoableContainer* documentToUse = nullptr) : document(documentToUse)
    {
        ZgetCanvas().setSize(1200, 900);
    }

    ZUndoableContainer* document;
    std::vector<std::string> calls;
    std::vector<ZGUIIO*> selectedPoints;
    int openGroups = 0;
    int groupsOpened = 0;

    void ZsetUndoGroup(bool open) override
    {
        calls.push_back(open ? "undoGroupOpen" : "undoGroupClose");
        openGroups += open ? 1 : -1;
        groupsOpened += open ? 1 : 0;
        if (document != nullptr)
        {
            if (open)
                document->ZbeginUndoGroup();
            else
                document->ZendUndoGroup();
        }
    }
    void ZsetAutoSelectNewComponent(bool on) override { calls.push_back(on ? "autoSelectOn" : "autoSelectOff"); }

    void ZselectIO(ZGUIIO* point) override
    {
        for (auto* selected : selectedPoints)
            selected->ZsetSelected(false);
        selectedPoints.clear();
        ZguiIOMultipleSelectRequestHandler(point);
    }
    void ZguiIOMultipleSelectRequestHandler(ZGUIIO* point) override
    {
        if (point == nullptr || std::find(selectedPoints.begin(), selectedPoints.end(), point) != selectedPoints.end())
            return;
        selectedPoints.push_back(point);
        point->ZsetSelected(true);
    }
    void ZguiIOToggleSelectRequestHandler(ZGUIIO* point) override
    {
        auto found = std::find(selectedPoints.begin(), selectedPoints.end(), point);
        if (found == selectedPoints.end())
        {
            ZguiIOMultipleSelectRequestHandler(point);
            return;
        }
        selectedPoints.erase(found);
        point->ZsetSelected(false);
    }
    void ZforgetIO(ZGUIIO* point) override
    {
        calls.push_back("ZforgetIO");
        selectedPoints.erase(std::remove(selectedPoints.begin(), selectedPoints.end(), point), selectedPoints.end());
    }
};

/** A block as the schematic editor shows one: made with the editor as its parent object. */
class TestBlockView : public ZGUIModuleConnectivityComponent
{
public:
    TestBlockView(ZComponent* model, ZBaseObject* editor) : ZGUIModuleConnectivityComponent(model)
    {
        zsetParent(editor);
    }

    using ZGUIConnectivityComponent::baseMinimumHeight;
    using ZGUIConnectivityComponent::baseMinimumWidth;
};

/** A block initialised, attached and shown on the editor's canvas; taken off it before it goes, as
    an editor does. */
class ShownBlock
{
public:
    ShownBlock(BlockEditor& editorToUse, ZComponent* model, int inputMode = 3, int outputMode = 4, int style = 0)
        : editor(editorToUse), view(std::make_unique<TestBlockView>(model, &editorToUse))
    {
        view->ZsetLayout(inputMode, outputMode, 3, 35, style);
        view->ZobjectInitialize();
        editor.ZaddLentChild(view.get());
        view->ZattachGUI();
        view->resized();
    }
    ~ShownBlock()
    {
        view->ZdetachGUI();
        editor.ZremoveChild(view.get());
    }

    TestBlockView* operator->() const noexcept { return view.get(); }
    TestBlockView& operator*() const noexcept { return *view; }

private:
    BlockEditor& editor;
    std::unique_ptr<TestBlockView> view;
};

/** The shared glyphs for one test. */
struct ScopedGlyphs
{
    ScopedGlyphs() { ZloadSharedGUIResources(); }
    ~ScopedGlyphs() { ZreleaseSharedGUIResources(); }
};

/** The drop description of the point drag, as a point's drag start makes it. */
inline juce::DragAndDropTarget::SourceDetails pointDropDetails(juce::Component* source)
{
    auto* data = new ZDragAndDropData(ZDragAndDropData::draggedPoints);
    data->ZsetData(&ZPointDrag::ZgetShared());
    return { juce::var(data), source, {} };
}
} // namespace ZGUITest
