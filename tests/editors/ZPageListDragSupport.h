#pragma once

#include "ZTestSupport.h"
#include "editors/ZPageSelectionDisplay.h"
#include "gui/ZWindowTestSupport.h"

#include <gtest/gtest.h>

/** Entries of a page list dragged with the pointer, as a user reorders the pages of a multi-page
    editor. */
namespace ZPageListDrag
{
/** The centre of the list's row, in the list's tree view; waits until the row is laid out (a list
    shown again lays its rows out on a later message, and a press needs the row there). */
inline juce::Point<int> rowCentre(ZPageSelectionDisplay& list, int row)
{
    auto& tree = list.ZgetTreeView();
    const auto shown = [&tree, row]
    {
        auto* item = tree.getRootItem() != nullptr ? tree.getRootItem()->getSubItem(row) : nullptr;
        auto* component = item != nullptr ? tree.getItemComponent(item) : nullptr;
        return component != nullptr && component->isShowing() && ! component->getBounds().isEmpty();
    };
    EXPECT_TRUE(ZpumpMessagesUntil(shown, 5000)) << "row " << row << " is not shown";
    auto* item = tree.getRootItem() != nullptr ? tree.getRootItem()->getSubItem(row) : nullptr;
    return item != nullptr ? item->getItemPosition(true).getCentre() : juce::Point<int>();
}

/** The entry of `from` pressed at its row's centre, moved out of the row's way and let go at the
    point of `onto`'s tree (its coordinates); waits until the drag has ended. */
inline void dragEntry(ZWindowTest::Window& window, ZPageSelectionDisplay& from, int row, ZPageSelectionDisplay& onto,
                      juce::Point<int> to)
{
    auto& source = from.ZgetTreeView();
    const auto start = rowCentre(from, row);
    window.press(source, start);
    window.dragTo(source, start + juce::Point<int>(0, to.y < start.y ? -12 : 12), 4);
    window.dragTo(onto.ZgetTreeView(), to, 4);
    window.release();
    EXPECT_TRUE(ZpumpMessagesUntil([&from] { return ! from.isDragAndDropActive(); }, 5000));
    ZWidgetTest::settle();
}
} // namespace ZPageListDrag
