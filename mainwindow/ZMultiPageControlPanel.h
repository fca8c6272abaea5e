#pragma once

#include "gui/ZTopLevelPanelResizeListener.h"
#include "gui/controls/ZControlPanelPageChangeListener.h"
#include "mainwindow/ZControlPanel.h"

#include <memory>
#include <vector>

class ZBaseContainer;

/** A control panel over a device's own control pages: it keeps one control display per page and
    shows one at a time. Page buttons on a page ask for another page by name; a name no page has
    changes nothing. Every page is zoomed, bound to the device on line and cleared of its
    selection together with the shown one. The panel owns the page displays; the shown display is
    lent to the control panel. Message thread only.
*/
class ZMultiPageControlPanel : public ZControlPanel,
                               public ZControlPanelPageChangeListener,
                               public ZTopLevelPanelResizeListener
{
public:
    explicit ZMultiPageControlPanel(ZBaseTitleBarPanel* parent);
    ~ZMultiPageControlPanel() override;

    /** Replaces the pages by the displays (owned from now on) and their names, and shows the
        first. The container is not owned. */
    void zsetPages(ZBaseContainer* container, std::vector<std::unique_ptr<ZControlDisplay>> displays,
                   const juce::StringArray& names);
    /** Shows the page of that index; any other index is logged and changes nothing. */
    void zchangePage(int index);

    int ZgetCurrentPage() const noexcept { return currentPage; }
    int ZgetPageCount() const noexcept { return (int) pages.size(); }
    ZControlDisplay* ZgetPageDisplay(int index) const;
    const juce::StringArray& ZgetPageNames() const noexcept { return pageNames; }

    /** Every control of every page takes the device's component id. */
    void ZsetDeviceComponentId(juce::uint16 componentId);

    //==============================================================================
    void ZactivateIfSame(ZBaseTitleBarPanel* panel) override;
    void ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes) override;
    /** 3rd-party and generic controls marked for periodic reading ask their devices now. */
    void ZreadPeriodicParameters() override;
    void ZsetZoom(double zoom) override;

    void ZchangePageRequest(const juce::String& pageName) override;
    void ZpageLogoutRequest() override {}
    void ZpanelLogoutRequest() override {}

    void ZpanelResized(int kind) override;
    void resized() override;

private:
    void clearPages();
    void sizePages();

    int currentPage = -1;
    ZBaseContainer* container = nullptr;
    std::vector<std::unique_ptr<ZControlDisplay>> pages;
    juce::StringArray pageNames;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZMultiPageControlPanel)
};
