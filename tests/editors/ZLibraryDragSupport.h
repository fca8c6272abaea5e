#pragma once

#include "ZTestSupport.h"
#include "gui/ZComponentLibraryTestSupport.h"
#include "gui/ZWindowTestSupport.h"

#include "gui/ZComponentSelectionDisplay.h"

#include <gtest/gtest.h>

/** Entries of the component library dragged with the pointer, as a user drags them out of the
    library's side panel. */
namespace ZLibraryDrag
{
inline void openAll(juce::TreeViewItem& item)
{
    item.setOpen(true);
    for (int i = 0; i < item.getNumSubItems(); ++i)
        openAll(*item.getSubItem(i));
}

/** The entry of the definition in the tree the library shows, every branch opened; null when the
    tree has none. */
inline ZLibraryEntryItem* entryOf(ZComponentSelectionDisplay& library, int definitionId)
{
    auto* root = library.ZgetTreeView().getRootItem();
    if (root == nullptr)
        return nullptr;
    openAll(*root);
    ZWidgetTest::settle();
    return ZComponentLibraryTest::findEntry(*root,
                                            [definitionId](ZLibraryEntryItem& entry) {
                                                return entry.ZgetDefinition() != nullptr
                                                    && entry.ZgetDefinition()->ZgetID() == definitionId;
                                            });
}

/** The definition's entry pressed, dragged onto the target in steps and let go at the point (in
    the target's coordinates); waits until the drag has ended. */
inline void dragEntry(ZWindowTest::Window& window, ZComponentSelectionDisplay& library, int definitionId,
                      juce::Component& target, juce::Point<int> at)
{
    auto* entry = entryOf(library, definitionId);
    ASSERT_NE(entry, nullptr) << definitionId;
    auto& view = library.ZgetTreeView();
    view.scrollToKeepItemVisible(entry);
    ZWidgetTest::settle();
    const auto row = entry->getItemPosition(true);
    window.press(view, { row.getX() + 20, row.getCentreY() });
    window.dragTo(target, at - juce::Point<int>(25, 25), 8);
    window.dragTo(target, at, 4);
    window.release();
    EXPECT_TRUE(ZpumpMessagesUntil([&library] { return ! library.isDragAndDropActive(); }, 5000));
    ZWidgetTest::settle();
}
} // namespace ZLibraryDrag
