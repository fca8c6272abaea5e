#include "mainwindow/ZMultiPageControlPanel.h"

#include "app/ZLog.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "gui/controls/ZControlDisplay.h"
#include "model/ZBaseContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPanelContainer.h"
#include "platform/ZThreadCheck.h"

namespace
{
/** The controls a page shows, in child order. */
juce::Array<ZControlBaseComponent*> controlsOf(const ZControlDisplay& display)
{
    juce::Array<ZControlBaseComponent*> controls;
    if (auto* shown = display.ZgetDisplayedContainer())
        for (auto* child : shown->ZgetChildren())
            if (auto* control = dynamic_cast<ZControlBaseComponent*>(child))
                controls.add(control);
    return controls;
}

/** Whether the control's first parameter is a device value that is read again and again. */
bool readsPeriodically(const ZControlBaseComponent& control)
{
    const auto* first = control.ZgetParameter(0);
    if (const auto* thirdParty = dynamic_cast<const ZDSP3rdPartyParameterID*>(first))
        return thirdParty->ZgetPeriodicRead();
    if (const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(first))
        return generic->ZgetPeriodicRead();
    return false;
}

/** The size the page's document asks for; the display's own size without one. */
juce::Rectangle<int> pageSize(const ZControlDisplay& display)
{
    if (const auto* shown = display.ZgetDisplayedContainer())
        return { shown->ZgetContainerWidth(), shown->ZgetContainerHeight() };
    return { display.getWidth(), display.getHeight() };
}
} // namespace

ZMultiPageControlPanel::ZMultiPageControlPanel(ZBaseTitleBarPanel* parent) : ZControlPanel(parent) {}

ZMultiPageControlPanel::~ZMultiPageControlPanel()
{
    // The shown page is lent: the control panel lets go of it before the pages go.
    ZsetLentControlDisplay(nullptr);
    clearPages();
}

void ZMultiPageControlPanel::clearPages()
{
    for (auto& page : pages)
        page->ZremovePageChangeListener(this);
    pages.clear();
    pageNames.clear();
    currentPage = -1;
}

void ZMultiPageControlPanel::zsetPages(ZBaseContainer* newContainer,
                                       std::vector<std::unique_ptr<ZControlDisplay>> displays,
                                       const juce::StringArray& names)
{
    ZASSERT_MESSAGE_THREAD();
    ZsetLentControlDisplay(nullptr);
    clearPages();
    pages = std::move(displays);
    pageNames = names;
    const int t = ZgetTitleBarHeight();
    for (auto& page : pages)
    {
        const auto size = pageSize(*page);
        page->setBounds(2, t + 2, size.getWidth(), size.getHeight());
        page->ZinstantiateContainerGUIComponent();
        page->ZaddPageChangeListener(this);
    }
    container = newContainer;
    zchangePage(0);
}

ZControlDisplay* ZMultiPageControlPanel::ZgetPageDisplay(int index) const
{
    return juce::isPositiveAndBelow(index, (int) pages.size()) ? pages[(size_t) index].get() : nullptr;
}

void ZMultiPageControlPanel::zchangePage(int index)
{
    ZASSERT_MESSAGE_THREAD();
    if (! juce::isPositiveAndBelow(index, (int) pages.size()))
    {
        ZwriteLogString(ZLOG_ERROR, "ZMultiPageControlPanel->zchangePage: Invalid Page Number" + juce::String(index));
        return;
    }
    currentPage = index;
    ZsetLentControlDisplay(pages[(size_t) index].get());
    ZrefreshLiveUpdates();
}

void ZMultiPageControlPanel::ZchangePageRequest(const juce::String& pageName)
{
    const int index = pageNames.indexOf(pageName);
    if (index >= 0)
        zchangePage(index);
}

void ZMultiPageControlPanel::ZsetDeviceComponentId(juce::uint16 componentId)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto& page : pages)
        for (auto* control : controlsOf(*page))
            control->ZsetParameterDeviceID(componentId);
}

//==============================================================================
void ZMultiPageControlPanel::sizePages()
{
    for (auto& page : pages)
    {
        const auto size = pageSize(*page);
        page->setSize(size.getWidth(), size.getHeight());
    }
}

void ZMultiPageControlPanel::resized()
{
    ZControlPanel::resized();
    sizePages();
}

void ZMultiPageControlPanel::ZpanelResized(int)
{
    resized();
}

void ZMultiPageControlPanel::ZsetZoom(double zoom)
{
    ZControlPanel::ZsetZoom(zoom);
    const float applied = (float) juce::jlimit(ZTitleBar::minimumZoom, ZTitleBar::maximumZoom, zoom);
    for (auto& page : pages)
        page->ZsetZoom(applied);
    sizePages();
}

void ZMultiPageControlPanel::ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes)
{
    ZControlPanel::ZsetOnlineMode(onLine, deviceId, driverAttributes);
    for (auto& page : pages)
        if (page.get() != ZgetControlDisplay())
            page->ZbindControlsToDevice(onLine == 1 ? deviceId : 0, {});
}

void ZMultiPageControlPanel::ZreadPeriodicParameters()
{
    for (auto& page : pages)
    {
        if (dynamic_cast<ZControlPanelContainer*>(page->ZgetDisplayedContainer()) == nullptr)
            continue;
        for (auto* control : controlsOf(*page))
            if (readsPeriodically(*control))
                control->ZreadValueFromNetwork();
    }
}

void ZMultiPageControlPanel::ZactivateIfSame(ZBaseTitleBarPanel* panel)
{
    ZControlPanel::ZactivateIfSame(panel);
    if (panel == this)
        return;
    for (auto& page : pages)
        page->ZclearSelection();
}
