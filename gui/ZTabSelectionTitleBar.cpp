#include "gui/ZTabSelectionTitleBar.h"

ZTabSelectionTitleBar::ZTabSelectionTitleBar(const juce::StringArray& tabNames, juce::Colour tabColour)
    : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    for (const auto& name : tabNames)
        addTab(name, tabColour, new juce::Component(), true);
    setTabBarDepth(tabBarDepth);
}

ZTabSelectionTitleBar::~ZTabSelectionTitleBar() = default;

void ZTabSelectionTitleBar::ZaddTabSelectionTitleBarListener(ZTabSelectionTitleBarListener* listener)
{
    listeners.Zadd(listener);
}

void ZTabSelectionTitleBar::ZremoveTabSelectionTitleBarListener(ZTabSelectionTitleBarListener* listener)
{
    listeners.Zremove(listener);
}

void ZTabSelectionTitleBar::currentTabChanged(int newCurrentTabIndex, const juce::String& newCurrentTabName)
{
    selectedTab = newCurrentTabIndex;
    // A listener may delete the bar, and with it the name the framework handed over.
    listeners.ZcallLastToFirst([newCurrentTabIndex, name = newCurrentTabName](ZTabSelectionTitleBarListener& l)
                               { l.ZtabSelectionChanged(newCurrentTabIndex, name); });
}

void ZTabSelectionTitleBar::paint(juce::Graphics& g)
{
    juce::TabbedComponent::paint(g);
    g.setColour(juce::Colour(frameColour));
    g.drawRect(getLocalBounds(), 1);
}
