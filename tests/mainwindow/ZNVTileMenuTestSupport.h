#pragma once

#include "ZTestSupport.h"
#include "gui/ZGUIComponent.h"
#include "gui/ZRealInputSupport.h" // tests/gui
#include "gui/ZWidgetTestSupport.h" // tests/gui

#include <gtest/gtest.h>


/** What the tests of the network-view family tiles share: the filled popup menu of a tile as a
    table of rows, and the choice of one of its items with the display's pointer (a right click on
    the tile, then a click on the row), as a user makes it. Message thread. */
namespace ZNVTileTest
{
/** One row a line: "id text" ("id text (off)" when disabled), "---" for a separator. */
inline juce::StringArray menuRows(ZGUIComponent& tile)
{
    juce::PopupMenu menu;
    tile.ZfillPopupMenu(menu);
    juce::StringArray rows;
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
    {
        const auto& item = items.getItem();
        if (item.isSeparator)
            rows.add("---");
        else
            rows.add(juce::String(item.itemID) + " " + item.text + (item.isEnabled ? "" : " (off)"));
    }
    return rows;
}

/** Right-clicks the middle of the tile, which must be showing in a window, and clicks the row of
    the item in the menu that opens. Succeeds once the menu has gone and its answer was handled. */
inline ::testing::AssertionResult chooseFromMenu(juce::Component& tile, int itemId)
{
    auto* view = dynamic_cast<ZGUIComponent*>(&tile);
    if (view == nullptr)
        return ::testing::AssertionFailure() << "not a view with a menu";
    // The rows of the open menu are its children from the top, separators among them.
    juce::PopupMenu menu;
    view->ZfillPopupMenu(menu);
    int index = -1, row = 0;
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next(); ++row)
        if (! items.getItem().isSeparator && items.getItem().itemID == itemId)
            index = row;
    if (index < 0)
        return ::testing::AssertionFailure() << "the menu has no item " << itemId;

    auto rightClick = ZWidgetTest::moveThePointerTo(tile.getScreenBounds().getCentre());
    rightClick.addArray({ "sleep", "0.5", "click", "3" });
    if (auto sent = ZGUITest::runXdotool(ZGUITest::focusWindowThen(tile, rightClick)); ! sent)
        return sent;
    juce::Component* shown = nullptr;
    if (! ZGUITest::deliverUntil(
            tile, [&] { return (shown = ZGUITest::openMenuWindow(*tile.getTopLevelComponent())) != nullptr; }, 10000))
        return ::testing::AssertionFailure() << "the menu did not open";
    return ZGUITest::clickMenuRow(*shown, index, tile);
}
} // namespace ZNVTileTest
