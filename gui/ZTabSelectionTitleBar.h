#pragma once

#include "gui/ZOwnerSafeListenerList.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Told which tab of a tab-selection title bar was chosen. */
class ZTabSelectionTitleBarListener
{
public:
    virtual ~ZTabSelectionTitleBarListener() = default;

    /** The tab now selected: its index from the left and its name. */
    virtual void ZtabSelectionChanged(int tabIndex, const juce::String& tabName) = 0;
};

/** A title bar that is a row of tabs, for the panels that switch between views of one subject.
    The tabs' pages are empty: the panel shows what the chosen tab stands for. A frame of one
    pixel runs round the whole bar. Message thread only; listeners are not owned.
*/
class ZTabSelectionTitleBar : public juce::TabbedComponent
{
public:
    static constexpr int tabBarDepth = 25;
    static constexpr juce::uint32 frameColour = 0xFF808080;

    /** One tab per name, each in the tab colour; the first is selected (before any listener is). */
    ZTabSelectionTitleBar(const juce::StringArray& tabNames, juce::Colour tabColour);
    ~ZTabSelectionTitleBar() override;

    /** Null and a listener already present are ignored. */
    void ZaddTabSelectionTitleBarListener(ZTabSelectionTitleBarListener* listener);
    void ZremoveTabSelectionTitleBarListener(ZTabSelectionTitleBarListener* listener);

    int ZgetSelectedTab() const noexcept { return selectedTab; }

    void currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName) override;
    void paint(juce::Graphics& g) override;

private:
    int selectedTab = -1;
    ZOwnerSafeListenerList<ZTabSelectionTitleBarListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTabSelectionTitleBar)
};
