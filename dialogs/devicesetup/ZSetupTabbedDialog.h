#pragma once

#include "dialogs/devicesetup/detail/ZSetupDialogLayout.h"
#include "gui/ZBaseDialog.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ZDanteDeviceSetupScreen;
class ZPhysicalDevice;
class ZScrollWindow;

/** What the tabbed setup dialogs of found devices share: the tab component whose tabs show setup
    pages in scroll windows, "Done", the layout, and the rule that only the page of the current
    tab is attached to the device.

    A tab change detaches the page of the recorded tab before it attaches the page of the new one;
    "Done", the window's close button and Escape detach the current page and forget the device (a
    hidden page must not go on polling the device). The dialog watches the device it shows: when
    the device is removed it lets go of it the same way, so no page is ever attached to a device
    that has gone.

    The dialog owns its pages and their scroll windows (the tabs never delete them); the pages are
    made once, by the subclass's constructor, and reused for every device. Message thread only. */
class ZSetupTabbedDialog : public ZBaseDialog,
                           public juce::TabbedComponent,
                           public juce::Button::Listener,
                           private ZPhysicalDeviceStatusListener
{
public:
    static constexpr int dialogWidth = 600;
    static constexpr int dialogHeight = 460;
    static constexpr int tabBarDepth = 25;
    static constexpr juce::uint32 outlineColour = ZSetupDialogLayout::outlineColour;
    /** UI text 219. */
    static constexpr int doneTextId = 219;

    ~ZSetupTabbedDialog() override;

    /** Detaches the page of the current tab (and of the recorded one, should they differ), sets
        the recorded index to -1 and forgets the device and whatever the dialog made for it. */
    void ZdetachDevice();

    /** The tab whose page is attached, -1 when none is. */
    int ZgetAttachedIndex() const noexcept { return attachedIndex; }

    /** The pages in the order they were made, each with its scroll window. */
    int ZgetNumPages() const noexcept { return (int) pages.size(); }
    juce::Component& ZgetPage(int index) const { return *pages[(size_t) index].page; }
    ZScrollWindow& ZgetScrollWindow(int index) const { return *pages[(size_t) index].window; }
    /** The scroll window that shows the page. */
    ZScrollWindow* ZgetScrollWindowOf(const juce::Component& page) const;
    juce::TextButton& ZgetDoneButton() noexcept { return doneButton; }

    /** Told after every attach and detach of a page the dialog makes, with the tab and whether it
        was an attach; whoever follows which page talks to the device (a test) sets it. */
    std::function<void(int tab, bool attached)> onPageAttachment;

    /** The window's close button or Escape: the shown page lets go as with "Done". */
    void ZwindowCloseRequested() override;

    void buttonClicked(juce::Button* button) override;
    void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    /** A tab button whose title of several words may take two lines when the bar is short of
        room, so that one-word titles keep the width they need. */
    juce::TabBarButton* createTabButton(const juce::String& tabName, int tabIndex) override;

protected:
    /** pageWidthMargin: what the pages leave of the dialog's width once it is 504 or wider. */
    explicit ZSetupTabbedDialog(int pageWidthMargin);

    /** Takes the page, with a scroll window of its own that shows it; returns it. */
    template <typename Page>
    Page* zaddPage(std::unique_ptr<Page> page)
    {
        auto* added = page.get();
        zkeepPage(std::move(page));
        return added;
    }

    /** Adds the four Dante pages in the order of their tabs. */
    std::array<ZDanteDeviceSetupScreen*, 4> zaddDantePages();
    /** Adds the Dante pages' four tabs. */
    void zaddDanteTabs(const std::array<ZDanteDeviceSetupScreen*, 4>& dantePages);

    /** Adds a tab in the page colour that shows the page's scroll window. */
    void zaddTab(const juce::String& title, juce::Component& page);

    /** The last steps of every constructor: "Done", the tab bar's depth and the size. */
    void zfinishConstruction();
    /** The first steps of every destructor, after the subclass detached: the tabs let go of the
        windows, then each page goes, then its window, in the order they were made. */
    void zdeletePages();

    /** The device watched for its removal; null stops watching. */
    void zwatchDevice(ZPhysicalDevice* device);

    /** Whether a tab change may attach: the dialog has what its pages attach to. */
    virtual bool zisReadyToAttach() const = 0;
    /** Attaches or detaches the tab's page; only called with an index of the dialog's tabs. */
    virtual void zattachPage(int tab) = 0;
    virtual void zdetachPage(int tab) = 0;
    /** Forgets the device and disposes of what the dialog made for it. */
    virtual void zforgetDevice() = 0;

    /** Detaches the tab's page (nothing for an index outside the tabs). */
    void zdetachTab(int tab);
    /** Records the tab as the attached one and attaches its page (an index outside the tabs
        records -1 and attaches nothing). */
    void zattachTab(int tab);

private:
    struct ShownPage
    {
        std::unique_ptr<juce::Component> page;
        std::unique_ptr<ZScrollWindow> window;
    };

    void zkeepPage(std::unique_ptr<juce::Component> page);
    void ZdeviceRemoved(ZPhysicalDevice* device) override;

    const int pageWidthMargin;
    juce::TextButton doneButton;
    std::vector<ShownPage> pages;
    ZPhysicalDevice* watchedDevice = nullptr;
    int attachedIndex = -1;
    // Tab changes while the tabs are built or torn down attach nothing.
    bool tabsLive = false;

    JUCE_DECLARE_NON_COPYABLE(ZSetupTabbedDialog)
};
