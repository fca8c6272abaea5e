#pragma once

#include "ZControlDialogTestSupport.h"
#include "ZTestSupport.h"
#include "gui/ZBaseDialog.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZWidgetTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

/** What the window tests of the 3rd-party dialogs share: popup menus answered with the display's
    pointer. */
namespace Z3rdPartyDialogTest
{
/** Hears the results of the dialogs shown in real windows while it lives. */
class DialogAnswers final : public ZModalDialogResultListener
{
public:
    DialogAnswers() { ZaddModalDialogResultListener(this); }
    ~DialogAnswers() override { ZremoveModalDialogResultListener(this); }

    void ZmodalDialogResultCallback(int dialogId, int result) override { heard.emplace_back(dialogId, result); }

    /** Waits until the dialog's window has gone and its answer came; the answers heard since the
        last call (none when the window stayed). */
    std::vector<std::pair<int, int>> waitForClose(ZBaseDialog& dialog, const juce::Component& shown)
    {
        ZGUITest::deliverUntil(shown, [&] { return dialog.ZgetDialogWindow() == nullptr && ! heard.empty(); });
        ZpumpMessages(100);
        auto answers = std::move(heard);
        heard.clear();
        return answers;
    }

private:
    std::vector<std::pair<int, int>> heard;
};

using Answers = std::vector<std::pair<int, int>>;

/** The desktop window that opened last, other than those listed. */
inline juce::Component* newestWindowBut(const std::vector<juce::Component*>& before)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent(i); std::find(before.begin(), before.end(), window) == before.end())
            return window;
    return nullptr;
}

inline std::vector<juce::Component*> desktopWindows()
{
    std::vector<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        windows.push_back(desktop.getComponent(i));
    return windows;
}

/** Clicks the opener (a combo box, or a table header with the right button) with the display's
    pointer, waits for the popup menu it opens and clicks the menu's item at `index` (0-based, in
    menu order), then waits until the menu has gone. */
inline ::testing::AssertionResult chooseFromMenu(juce::Component& opener, int index, bool rightButton = false,
                                                 juce::Point<int> local = {})
{
    const auto before = desktopWindows();
    const auto at =
        opener.localPointToGlobal(local == juce::Point<int>() ? opener.getLocalBounds().getCentre() : local);
    auto arguments = ZWidgetTest::moveThePointerTo(at);
    arguments.addArray({ "sleep", "0.3", "click", rightButton ? "3" : "1" });
    if (auto sent = ZGUITest::runXdotool(ZGUITest::focusWindowThen(opener, arguments)); ! sent)
        return sent;

    juce::Component* menu = nullptr;
    if (! ZGUITest::deliverUntil(opener,
                                 [&]
                                 {
                                     menu = newestWindowBut(before);
                                     return menu != nullptr && menu->isShowing()
                                         && menu->getNumChildComponents() > index;
                                 }))
        return ::testing::AssertionFailure() << "no menu opened";
    ZpumpMessages(300); // the menu ignores clicks for a moment after it opened
    std::vector<juce::Component*> items;
    for (auto* child : menu->getChildren())
        if (child->isVisible())
            items.push_back(child);
    std::sort(items.begin(), items.end(),
              [](auto* a, auto* b) { return a->getY() != b->getY() ? a->getY() < b->getY() : a->getX() < b->getX(); });
    if ((int) items.size() <= index)
        return ::testing::AssertionFailure() << "the menu has " << items.size() << " items";
    if (auto sent = ZGUITest::runXdotool(ZWidgetTest::clickAt(items[(size_t) index]->getScreenBounds().getCentre()));
        ! sent)
        return sent;
    if (! ZGUITest::deliverUntil(opener, [&] { return newestWindowBut(before) == nullptr; }))
        return ::testing::AssertionFailure() << "the menu stayed open";
    ZpumpMessages(100);
    return ::testing::AssertionSuccess();
}

/** Clicks into the field with the display's pointer, replaces its text by typing and presses the
    keys that follow (none, "Return", "Tab"). */
inline ::testing::AssertionResult typeIntoField(juce::TextEditor& field, const juce::String& text,
                                                const juce::StringArray& then = {})
{
    if (auto clicked = ZGUITest::clickCentre(field); ! clicked)
        return clicked;
    if (! ZpumpMessagesUntil([&] { return field.hasKeyboardFocus(false); }))
        return ::testing::AssertionFailure() << "the field never took the focus";
    // "type" takes every argument after it as text, so it ends an xdotool command line.
    juce::StringArray keys { "key", "ctrl+a", "BackSpace" };
    if (text.isNotEmpty())
        keys.addArray({ "type", "--delay", "30", text });
    if (auto typed = ZGUITest::runXdotool(ZGUITest::focusWindowThen(field, keys)); ! typed)
        return typed;
    if (! ZpumpMessagesUntil([&] { return field.getText() == text; }))
        return ::testing::AssertionFailure() << "the field shows \"" << field.getText() << "\"";
    if (! then.isEmpty())
        if (auto pressed = ZGUITest::pressKeys(field, then); ! pressed)
            return pressed;
    ZpumpMessages(200);
    return ::testing::AssertionSuccess();
}
} // namespace Z3rdPartyDialogTest
