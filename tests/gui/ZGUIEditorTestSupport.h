#pragma once

#include "ZGUITestSupport.h"
#include "gui/ZBaseEditor.h"
#include "gui/ZGUIDragableComponent.h"
#include "gui/ZGUISizableComponent.h"
#include "model/ZSizableComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace ZGUITest
{
/** A sizable model that counts how often it is marked modified. */
class CountingSizableModel : public ZSizableComponent
{
public:
    int marks = 0;
    void ZmarkModified(bool flag) override
    {
        ++marks;
        ZSizableComponent::ZmarkModified(flag);
    }

    static std::unique_ptr<CountingSizableModel> make(juce::Rectangle<int> bounds)
    {
        auto model = std::make_unique<CountingSizableModel>();
        model->ZobjectInitialize();
        model->ZsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        return model;
    }
};

/** A sizable view with a menu of two items that writes down what it is asked to do. */
class TestSizableView : public ZGUISizableComponent
{
public:
    TestSizableView(ZComponent* model, ZBaseObject* editor) : ZGUISizableComponent(model) { zsetParent(editor); }

    std::vector<std::string> steps;
    std::vector<int> popupActions;
    bool offersMenu = true;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override
    {
        steps.push_back("fillPopupMenu");
        if (! offersMenu)
            return false;
        menu.addItem(1, "First");
        menu.addItem(2, "Second");
        return true;
    }
    void ZperformPopupAction(int itemId) override
    {
        popupActions.push_back(itemId);
        ZGUISizableComponent::ZperformPopupAction(itemId);
    }

    using ZGUISizableComponent::zsetFill;
    using ZGUISizableComponent::zsetFollowsModel;
};

/** A dragable view that writes down its hooks, counts its menus and keeps the drags it would start
    instead of handing them to the framework (which starts a drag only from a real mouse press). */
class TestDragableView : public ZGUIDragableComponent
{
public:
    TestDragableView(ZComponent* model, ZBaseObject* editor) : ZGUIDragableComponent(model) { zsetParent(editor); }

    std::vector<std::string> hooks;
    std::vector<juce::var> drags;
    int menus = 0;

    void zcontrolMouseDown(const juce::MouseEvent&) override { hooks.push_back("zcontrolMouseDown"); }
    void zcontrolMouseUp(const juce::MouseEvent&) override { hooks.push_back("zcontrolMouseUp"); }
    void zcontrolMouseDoubleClick(const juce::MouseEvent&) override { hooks.push_back("zcontrolMouseDoubleClick"); }
    void zcontrolMouseDrag(const juce::MouseEvent&) override { hooks.push_back("zcontrolMouseDrag"); }
    void zchildMouseDoubleClick(const juce::MouseEvent&) override { hooks.push_back("zchildMouseDoubleClick"); }

    bool ZfillPopupMenu(juce::PopupMenu& menu) override
    {
        ++menus;
        menu.addItem(1, "Item");
        return true;
    }

protected:
    void zstartDragging(const juce::var& description) override { drags.push_back(description); }
};

/** An editor with a 1000 x 800 canvas that writes down the requests of its views, by name, and
    then handles them as the base does (the notices the base gives while it handles a request are
    its own, not the view's, and are not written down). */
class RecordingEditor : public ZBaseEditor
{
public:
    RecordingEditor() { ZgetCanvas().setSize(1000, 800); }

    std::vector<std::string> calls;

    int count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }

    void ZselectComponent(ZGUIComponent* v) override
    {
        calls.push_back("ZselectComponent");
        const juce::ScopedValueSetter<bool> nested(handlingRequest, true);
        ZBaseEditor::ZselectComponent(v);
    }
    void ZguiComponentToggleSelectRequestHandler(ZGUIComponent* v) override
    {
        calls.push_back("ZguiComponentToggleSelectRequestHandler");
        const juce::ScopedValueSetter<bool> nested(handlingRequest, true);
        ZBaseEditor::ZguiComponentToggleSelectRequestHandler(v);
    }
    void ZbeginSelectionMove() override
    {
        calls.push_back("ZbeginSelectionMove");
        ZBaseEditor::ZbeginSelectionMove();
    }
    void ZmoveSelection(int dx, int dy, int dw, int dh) override
    {
        calls.push_back("ZmoveSelection");
        ZBaseEditor::ZmoveSelection(dx, dy, dw, dh);
    }
    void ZendSelectionMove() override
    {
        calls.push_back("ZendSelectionMove");
        ZBaseEditor::ZendSelectionMove();
    }
    void ZnotifySelectionChanged() override
    {
        if (! handlingRequest)
            calls.push_back("ZnotifySelectionChanged");
    }
    void ZguiComponentDoubleClickHandler(ZGUIComponent*) override
    {
        calls.push_back("ZguiComponentDoubleClickHandler");
    }

private:
    bool handlingRequest = false;
};
} // namespace ZGUITest
