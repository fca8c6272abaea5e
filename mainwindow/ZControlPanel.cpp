#include "mainwindow/ZControlPanel.h"

#include "gui/ZScrollWindow.h"
#include "gui/controls/ZControlDisplay.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/ZComponentEditingAttributes.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "platform/ZThreadCheck.h"

namespace
{
// The widget views are child components of the display, among their thumbs and labels.
juce::Array<ZGUIControlComponent*> controlViews(ZControlDisplay& display)
{
    juce::Array<ZGUIControlComponent*> views;
    for (auto* child : display.getChildren())
        if (auto* widget = dynamic_cast<ZGUIControlComponent*>(child))
            views.add(widget);
    return views;
}
} // namespace

ZControlPanel::ZControlPanel(ZBaseTitleBarPanel* parent) : ZBaseTitleBarPanel(parent, plainTitleBar) {}

ZControlPanel::~ZControlPanel()
{
    release();
}

void ZControlPanel::ZsetControlDisplay(std::unique_ptr<ZControlDisplay> newDisplay)
{
    auto* shown = newDisplay.get();
    release();
    ownedDisplay = std::move(newDisplay);
    install(shown, true);
}

void ZControlPanel::ZsetLentControlDisplay(ZControlDisplay* newDisplay)
{
    release();
    install(newDisplay, false);
}

void ZControlPanel::release()
{
    ZASSERT_MESSAGE_THREAD();
    if (display == nullptr)
        return;
    // The controls outlive their views: a display that goes must not leave the device streaming.
    display->ZsetLiveUpdates(false, false);
    ZgetContentHolder().removeAllChildren();
    display->removeChangeListener(this);
    display->ZremoveListener(static_cast<ZSelectableDisplayListener*>(this));
    display = nullptr;
    // The display deletes its views as it goes.
    ownedDisplay.reset();
}

void ZControlPanel::install(ZControlDisplay* newDisplay, bool owned)
{
    display = newDisplay;
    if (display == nullptr)
        return;
    if (ZgetScrollWindow() != nullptr)
    {
        display->addChangeListener(this);
        display->ZaddListener(static_cast<ZSelectableDisplayListener*>(this));
        if (auto* bar = ZgetTitleBar())
        {
            if (display->ZisZoomable())
                bar->ZshowZoomSlider();
            else
                bar->ZhideZoomSlider();
            bar->resized();
        }
        ZgetContentHolder().addAndMakeVisible(*display);
    }
    if (owned)
        display->ZinstantiateContainerGUIComponent();
    const auto* attributes = ZgetEditingAttributes();
    ZsetZoom(zisDesignMode() && attributes != nullptr ? attributes->ZgetScale() : ZgetZoom());
}

void ZControlPanel::ZrefreshLiveUpdates()
{
    if (display != nullptr)
        display->ZsetLiveUpdates(ZisShown(), ZgetOnlineMode() == 1);
}

//==============================================================================
void ZControlPanel::ZshowPanel()
{
    ZBaseTitleBarPanel::ZshowPanel();
    ZrefreshLiveUpdates();
}

void ZControlPanel::ZhidePanel()
{
    ZBaseTitleBarPanel::ZhidePanel();
    ZrefreshLiveUpdates();
}

void ZControlPanel::ZactivateIfSame(ZBaseTitleBarPanel* panel)
{
    ZBaseTitleBarPanel::ZactivateIfSame(panel);
    if (panel != this && display != nullptr)
        display->ZclearSelection();
}

void ZControlPanel::ZhighlightPreset(int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    if (display == nullptr)
        return;
    // Only asks whether the preset holds a value: reading the preset would apply it to the module.
    for (auto* widget : controlViews(*display))
    {
        const auto* control = widget->ZgetControlModel();
        widget->ZsetHighlighted(presetNumber != clearingPreset && control != nullptr
                                && control->ZhasPresetValue(presetNumber));
    }
}

void ZControlPanel::ZhighlightPresetMembers()
{
    ZASSERT_MESSAGE_THREAD();
    if (display == nullptr)
        return;
    for (auto* widget : controlViews(*display))
    {
        const auto* control = widget->ZgetControlModel();
        widget->ZsetMarked(control != nullptr && control->ZisParameterInModuleSet());
    }
}

void ZControlPanel::ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes)
{
    ZASSERT_MESSAGE_THREAD();
    const bool live = onLine == 1 && deviceId != 0;
    if (! live && display != nullptr)
        display->ZsetLiveUpdates(false, false);
    ZBaseTitleBarPanel::ZsetOnlineMode(onLine, deviceId, driverAttributes);
    if (display != nullptr)
    {
        display->ZbindControlsToDevice(onLine == 1 ? deviceId : 0, {});
        if (live)
            display->ZsetLiveUpdates(ZisShown(), true);
    }
}

void ZControlPanel::ZgeometryChanged()
{
    if (display == nullptr)
        return;
    if (auto* expandable = dynamic_cast<ZExpandableControlPanelContainer*>(display->ZgetDisplayedContainer()))
    {
        int it = 0;
        while (auto* element = expandable->ZgetNextChild(it))
            if (auto* component = dynamic_cast<ZComponent*>(element))
                component->ZmarkModified(true);
    }
}

void ZControlPanel::ZsetZoom(double zoom)
{
    ZASSERT_MESSAGE_THREAD();
    if (display != nullptr && ZgetScrollWindow() != nullptr)
    {
        auto& viewport = *ZgetScrollWindow();
        const auto viewPosition = viewport.getViewPosition();
        const float applied = (float) juce::jlimit(ZTitleBar::minimumZoom, ZTitleBar::maximumZoom, zoom);
        int width = display->getWidth(), height = display->getHeight();
        if (auto* shown = display->ZgetDisplayedContainer())
        {
            width = shown->ZgetContainerWidth();
            height = shown->ZgetContainerHeight();
        }
        display->setBounds(0, 0, width, height);
        display->ZsetZoom(applied);
        ZgetContentHolder().setSize(juce::roundToInt(width * applied), juce::roundToInt(height * applied));
        viewport.setViewPosition(viewPosition);
    }
    ZBaseTitleBarPanel::ZsetZoom(zoom);
}
