#pragma once

#include "ZTestSupport.h"
#include "gui/ZTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace juce
{
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
}

namespace ZWidgetTest
{
/** Delivers what the framework has posted so far, and what those deliveries post in turn (a text
    field's change notices come as posted messages, and a box that corrects the text posts one
    more), without waiting on a clock. */
inline void settle()
{
    for (int round = 0; round < 3; ++round)
    {
        auto reached = std::make_shared<bool>(false);
        juce::MessageManager::callAsync([reached] { *reached = true; });
        for (int i = 0; i < 10000 && ! *reached; ++i)
            juce::dispatchNextMessageOnSystemQueue(true);
        if (! *reached)
            ZpumpMessagesUntil([reached] { return *reached; }, 2000);
    }
}

/** Types the text into the field one character at a time, as keys would, letting the field's
    listeners see every step. */
inline void typeInto(juce::TextEditor& field, const juce::String& text)
{
    for (const auto c : text)
    {
        field.insertTextAtCaret(juce::String::charToString(c));
        settle();
    }
}

/** Sends the key to the field's own handler and delivers what it posts. */
inline void press(juce::TextEditor& field, int keyCode)
{
    field.keyPressed(juce::KeyPress(keyCode));
    settle();
}

/** True, or the reason to skip, for a test that needs the real keyboard focus: the display has one
    focus, which a window of another shard's process would take away in the middle of a test, so
    ctest runs these (fixtures named "...FocusTest") as zanvor_box_tests, on a display of their own. */
inline bool canTakeTheKeyboardFocus(std::string& reason)
{
    if (! ZhasDisplay())
        reason = "needs a display (the test command starts Xvfb)";
    else if (juce::SystemStats::getEnvironmentVariable("ZANVOR_BOX_TESTS", {}).isEmpty())
        reason = "takes the display's keyboard focus: ctest runs it as zanvor_box_tests, on a display of its own "
                 "(set ZANVOR_BOX_TESTS=1 to run it by hand)";
    return reason.empty();
}

/** A desktop window with a place for the widget under test and a second field that takes the
    focus away from it, for behaviour that needs the real keyboard focus. */
class FocusWindow : public juce::Component
{
public:
    FocusWindow()
    {
        elsewhere.setBounds(10, 200, 200, 24);
        addAndMakeVisible(elsewhere);
        setBounds(40, 40, 420, 260);
        addToDesktop(0);
        setVisible(true);
    }

    ~FocusWindow() override { removeFromDesktop(); }

    /** Puts the widget at the top of the window. */
    void place(juce::Component& widget, juce::Rectangle<int> bounds = { 10, 10, 200, 24 })
    {
        widget.setBounds(bounds);
        addAndMakeVisible(widget);
    }

    /** Gives the component the keyboard focus, waiting for the window to be mapped first. */
    static bool focus(juce::Component& component)
    {
        return ZpumpMessagesUntil(
            [&component]
            {
                component.grabKeyboardFocus();
                return component.hasKeyboardFocus(false);
            },
            5000);
    }

    /** Focuses a field that selects its text on focus and waits for the selection, as a user's
        typing would: a key typed before it would be overwritten by it. */
    static bool focusAndWaitForSelection(ZTextEditor& field)
    {
        return focus(field)
            && ZpumpMessagesUntil(
                   [&field] { return field.getHighlightedRegion().getLength() == field.getTotalNumChars(); }, 5000);
    }

    /** Moves the focus to the window's other field and delivers the focus-loss notices. */
    bool focusElsewhere()
    {
        const bool moved = focus(elsewhere);
        settle();
        return moved;
    }

    juce::TextEditor elsewhere;
};

/** xdotool commands that move the display's pointer to the screen point and wait until it is
    there. xdotool's "--sync" waits for the pointer to change its place, which a pointer already at
    the point never does (xdotool gives up after 15 s), so the pointer first steps one pixel aside. */
inline juce::StringArray moveThePointerTo(juce::Point<int> screen)
{
    return { "mousemove", juce::String(screen.x + 1), juce::String(screen.y), "mousemove",
             "--sync",    juce::String(screen.x),     juce::String(screen.y) };
}

/** xdotool commands that click the screen point. The pause lets the framework take the pointer's
    arrival before the press. */
inline juce::StringArray clickAt(juce::Point<int> screen)
{
    auto arguments = moveThePointerTo(screen);
    arguments.addArray({ "sleep", "0.5", "click", "1" });
    return arguments;
}

/** Runs xdotool with the arguments against the display, as a hand on the mouse would act; fails
    the running test when it cannot. Only for tests on a display of their own (FocusTest fixtures):
    the pointer is the display's. */
inline bool xdotool(juce::StringArray arguments)
{
    arguments.insert(0, "xdotool");
    juce::String output;
    const bool done = ZrunProcess(arguments, output, 10000) == 0;
    EXPECT_TRUE(done) << arguments.joinIntoString(" ") << ": " << output;
    return done;
}

/** Moves the display's pointer to a point of the component and waits until the component has
    seen it come. */
inline bool pointTo(juce::Component& component, juce::Point<int> local)
{
    const auto screen = component.localPointToGlobal(local);
    return xdotool(moveThePointerTo(screen))
        && ZpumpMessagesUntil([&component] { return component.isMouseOver(false); });
}

inline bool pointTo(juce::Component& component)
{
    return pointTo(component, component.getLocalBounds().getCentre());
}

/** The colour of one pixel of the component as drawn on its own. */
inline juce::Colour pixelOf(juce::Component& component, int x, int y)
{
    const auto image = component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
    return image.getPixelAt(x, y);
}
} // namespace ZWidgetTest
