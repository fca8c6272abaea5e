#pragma once

#include "gui/ZOwnerSafeListenerList.h"
#include "gui/ZTreeItemListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A leaf of the program's tree views: one line of text that reports double clicks and selection
    and starts drags carrying a `ZDragAndDropData` of its drag kind with its user data.

    A disabled leaf is drawn grey and drags with kind 0, which no branch accepts. The user data is
    not owned; whatever it points to must outlive the leaf and its drags. Owned by its tree view;
    message thread only; listeners are not owned.
*/
class ZTreeLeafItem : public juce::TreeViewItem
{
public:
    static constexpr int itemHeight = 16;
    static constexpr juce::uint32 selectedFill = 0x4C0000FF;
    static constexpr int dragAutoRepeatMilliseconds = 50;

    /** `tooltipId` is a status text id. */
    ZTreeLeafItem(int dragKind, int tooltipId);
    ~ZTreeLeafItem() override;

    void ZsetItemText(const juce::String& text);
    const juce::String& ZgetItemText() const noexcept { return text; }
    void ZsetTextColour(juce::Colour colour);
    void ZsetDisabledTextColour(juce::Colour colour);
    void ZsetTooltipId(int id) noexcept { tooltipId = id; }
    void ZsetUserData(void* data) noexcept { userData = data; }
    void* ZgetUserData() const noexcept { return userData; }
    void ZsetEnabled(bool shouldBeEnabled);
    bool ZisEnabled() const noexcept { return enabled; }
    /** Whether double clicks reach the listeners (off at first). */
    void ZsetReportDoubleClicks(bool shouldReport) noexcept { reportDoubleClicks = shouldReport; }
    int ZgetDragKind() const noexcept { return dragKind; }

    /** Null and a listener already present are ignored. */
    void ZaddTreeItemListener(ZTreeItemListener* listener);
    void ZremoveTreeItemListener(ZTreeItemListener* listener);

    bool mightContainSubItems() override { return false; }
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override { return itemHeight; }
    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }
    void paintItem(juce::Graphics& g, int width, int height) override;
    void itemDoubleClicked(const juce::MouseEvent& e) override;
    void itemSelectionChanged(bool isNowSelected) override;
    juce::String getTooltip() override;
    /** A new payload of the drag kind (0 while disabled) with the user data; starts the drag
        auto-repeat, so a drag resting over the tree keeps scrolling it. */
    juce::var getDragSourceDescription() override;

private:
    void repaintItemIfShown();

    juce::String text;
    juce::Colour textColour { juce::Colours::white };
    juce::Colour disabledTextColour { 0xFF808080 };
    int tooltipId = 0;
    void* userData = nullptr;
    bool enabled = true;
    bool reportDoubleClicks = false;
    const int dragKind;
    ZOwnerSafeListenerList<ZTreeItemListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTreeLeafItem)
};
