#pragma once

#include "gui/ZOwnerSafeListenerList.h"
#include "gui/ZTreeItemListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

/** A branch of the program's tree views: a heading of one of four levels, drawn in its level's
    colour and size, that may take drops of leaves.

    The level colours are shared by every branch of the process (transparent until a display sets
    them). A branch that accepts drops takes only payloads of kind 10 that carry data, and tells
    its listeners the insert index and the data. Owned by its tree view; message thread only;
    listeners are not owned.
*/
class ZTreeBranchItem : public juce::TreeViewItem
{
public:
    static constexpr int itemHeight = 18;
    static constexpr int levels = 4;
    /** The text height of each level, as a share of the row height (before the font scale). */
    static constexpr float levelFontFactors[levels] = { 0.9f, 0.8f, 0.8f, 0.7f };

    ZTreeBranchItem();
    ~ZTreeBranchItem() override;

    void ZsetItemText(const juce::String& text);
    const juce::String& ZgetItemText() const noexcept { return text; }
    /** 0 to 3; another level is refused with a log line. */
    void ZsetLevel(int level);
    int ZgetLevel() const noexcept { return level; }
    /** From now on, payloads of kind 10 may be dropped on the branch. */
    void ZsetAcceptDrops() noexcept { acceptsDrops = true; }
    bool ZacceptsDrops() const noexcept { return acceptsDrops; }

    /** Null and a listener already present are ignored. */
    void ZaddTreeItemListener(ZTreeItemListener* listener);
    void ZremoveTreeItemListener(ZTreeItemListener* listener);

    /** The text colour of every branch of a level, 0 to 3; another level is logged and ignored. */
    static void ZsetTextColour(int level, juce::Colour colour);
    /** Transparent black outside 0 to 3. */
    static juce::Colour ZgetTextColour(int level);

    bool mightContainSubItems() override { return true; }
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override { return itemHeight; }
    std::unique_ptr<juce::Component> createItemComponent() override { return nullptr; }
    void paintItem(juce::Graphics& g, int width, int height) override;
    bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemDropped(const juce::DragAndDropTarget::SourceDetails& details, int insertIndex) override;

private:
    juce::String text;
    int level = 0;
    bool acceptsDrops = false;
    ZOwnerSafeListenerList<ZTreeItemListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTreeBranchItem)
};
