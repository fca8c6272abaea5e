#pragma once

#include "gui/ZGUIComponent.h"
#include "model/ZComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ZGUITest
{
/** A display that writes down every request a view sends it, by operation name, and may run a
    step of the test from inside a call (`onCall`). */
class RecordingGUIListener : public ZGUIComponentListener
{
public:
    std::vector<std::string> calls;
    std::vector<ZGUIComponent*> views;
    std::vector<juce::Rectangle<int>> moves; // the ZmoveSelection offsets as x, y, width, height
    std::function<void(const std::string&)> onCall;

    int count(const std::string& name) const
    {
        int n = 0;
        for (const auto& call : calls)
            n += call == name ? 1 : 0;
        return n;
    }

    void ZsetAutoSelectNewComponent(bool) override { record("ZsetAutoSelectNewComponent"); }
    void ZsetUndoGroup(bool) override { record("ZsetUndoGroup"); }
    void ZguiComponentChangedHandler() override { record("ZguiComponentChangedHandler"); }
    void ZrefreshPropertyPanels() override { record("ZrefreshPropertyPanels"); }
    void ZguiComponentDeSelectRequestHandler(ZGUIComponent* v) override
    {
        record("ZguiComponentDeSelectRequestHandler", v);
    }
    void ZselectComponent(ZGUIComponent* v) override { record("ZselectComponent", v); }
    void ZguiComponentMultipleSelectRequestHandler(ZGUIComponent* v) override
    {
        record("ZguiComponentMultipleSelectRequestHandler", v);
    }
    void ZguiComponentToggleSelectRequestHandler(ZGUIComponent* v) override
    {
        record("ZguiComponentToggleSelectRequestHandler", v);
    }
    void ZguiIODeSelectRequestHandler(ZGUIIO*) override { record("ZguiIODeSelectRequestHandler"); }
    void ZselectIO(ZGUIIO*) override { record("ZselectIO"); }
    void ZguiIOMultipleSelectRequestHandler(ZGUIIO*) override { record("ZguiIOMultipleSelectRequestHandler"); }
    void ZguiIOToggleSelectRequestHandler(ZGUIIO*) override { record("ZguiIOToggleSelectRequestHandler"); }
    void ZguiLinkDeSelectRequestHandler(ZGUILink*) override { record("ZguiLinkDeSelectRequestHandler"); }
    void ZselectLink(ZGUILink*) override { record("ZselectLink"); }
    void ZguiLinkMultipleSelectRequestHandler(ZGUILink*) override { record("ZguiLinkMultipleSelectRequestHandler"); }
    void ZguiLinkToggleSelectRequestHandler(ZGUILink*) override { record("ZguiLinkToggleSelectRequestHandler"); }
    void ZguiLinkStartEndSelectRequestHandler(ZGUILink*) override { record("ZguiLinkStartEndSelectRequestHandler"); }
    void ZguiLinkStartEndDeSelectRequestHandler(ZGUILink*) override
    {
        record("ZguiLinkStartEndDeSelectRequestHandler");
    }
    void ZguiComponentDoubleClickHandler(ZGUIComponent* v) override { record("ZguiComponentDoubleClickHandler", v); }
    void ZguiComponentEditRequestHandler(ZGUIComponent* v, int, ZBaseObject*) override
    {
        record("ZguiComponentEditRequestHandler", v);
    }
    void ZcloseParameterPanel(ZGUIComponent* v) override { record("ZcloseParameterPanel", v); }
    void ZisParameterPanelOpen(ZGUIComponent* v, bool&) override { record("ZisParameterPanelOpen", v); }
    void ZforgetComponent(ZGUIComponent* v) override { record("ZforgetComponent", v); }
    void ZforgetIO(ZGUIIO*) override { record("ZforgetIO"); }
    void ZforgetLink(ZGUILink*) override { record("ZforgetLink"); }
    void ZguiComponentDanteConnectionRequestHandler(ZGUIComponent* v, int, int) override
    {
        record("ZguiComponentDanteConnectionRequestHandler", v);
    }
    void ZguiComponentDanteLocateIOObjectRequestHandler(ZGUIComponent* v, int, int, ZGUIIO*& found) override
    {
        found = nullptr;
        record("ZguiComponentDanteLocateIOObjectRequestHandler", v);
    }
    void ZrepaintDisplay() override { record("ZrepaintDisplay"); }
    void ZgetSelectedComponents(juce::Array<ZGUIComponent*>&) override { record("ZgetSelectedComponents"); }
    void ZnotifySelectionChanged() override { record("ZnotifySelectionChanged"); }
    void ZbeginSelectionMove() override { record("ZbeginSelectionMove"); }
    void ZendSelectionMove() override { record("ZendSelectionMove"); }
    void ZmoveSelection(int dx, int dy, int dw, int dh) override
    {
        moves.push_back({ dx, dy, dw, dh });
        record("ZmoveSelection");
    }
    void ZdeleteSelection() override { record("ZdeleteSelection"); }
    void ZcopySelection() override { record("ZcopySelection"); }
    void ZpasteSelection() override { record("ZpasteSelection"); }
    void ZbringSelectionToFront() override { record("ZbringSelectionToFront"); }
    void ZsendSelectionToBack() override { record("ZsendSelectionToBack"); }
    void ZcopyValueToPreset(int) override { record("ZcopyValueToPreset"); }
    void ZremovePreset(int) override { record("ZremovePreset"); }

private:
    void record(const std::string& name, ZGUIComponent* view = nullptr)
    {
        calls.push_back(name);
        views.push_back(view);
        if (onCall)
            onCall(name);
    }
};

/** The least view: it sends its requests as a block view does and counts what the model makes it
    do. */
class TestView : public ZGUIComponent
{
public:
    explicit TestView(ZComponent* model) : ZGUIComponent(model) {}

    int obtained = 0;
    int refreshed = 0;
    std::vector<std::string> steps;
    struct ThumbAction
    {
        int kind, action;
        double dx, dy;
        int index;
    };
    std::vector<ThumbAction> thumbActions;

    bool ZtriggerContainerAutoSelectNewComponent(bool flag) override
    {
        zcallGUIComponentListeners([flag](ZGUIComponentListener& l) { l.ZsetAutoSelectNewComponent(flag); });
        return true;
    }
    bool ZtriggerContainerMultiObjectUndo(bool flag) override
    {
        zcallGUIComponentListeners([flag](ZGUIComponentListener& l) { l.ZsetUndoGroup(flag); });
        return true;
    }
    void ZrequestSelect() override
    {
        zcallGUIComponentListeners([this](ZGUIComponentListener& l) { l.ZselectComponent(this); });
    }
    void ZrequestToggleSelect() override {}
    void ZnotifyGUIChanged() override {}
    void ZrequestMultipleSelect() override {}
    void ZrequestPropertyRefresh() override {}
    void ZrequestDeSelect() override {}
    void ZattachGUI() override {}
    void ZdetachGUI() override {}
    void ZrefreshGUI() override
    {
        ++refreshed;
        steps.push_back("refresh");
    }
    void ZobtainDataFromModel() override
    {
        ++obtained;
        steps.push_back("obtain");
    }
    void ZperformThumbAction(int kind, int action, double dx, double dy, int index) override
    {
        thumbActions.push_back({ kind, action, dx, dy, index });
    }
};

inline const juce::ModifierKeys leftButton(juce::ModifierKeys::leftButtonModifier);
inline const juce::ModifierKeys rightButton(juce::ModifierKeys::rightButtonModifier);
inline const juce::ModifierKeys ctrlLeftButton(juce::ModifierKeys::leftButtonModifier
                                               | juce::ModifierKeys::ctrlModifier);

/** A mouse event on `component` as the framework would deliver it to the component's handlers,
    positions in the component's coordinates. */
inline juce::MouseEvent mouseEventOn(juce::Component& component, juce::Point<float> position,
                                     juce::Point<float> downPosition, juce::ModifierKeys buttons)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, buttons,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, now, downPosition, now, 1,
                            position != downPosition);
}
} // namespace ZGUITest
