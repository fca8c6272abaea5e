#pragma once

#include "ZTestSupport.h"
#include "ZWidgetTestSupport.h"
#include "app/ZAlerts.h"
#include "gui/ZAlertWindows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ZGUITest
{
/** Empty when real pointer events can be sent to this process's windows, else why not. The
    pointer is one for the whole display, and a window of another shard's process may lie under
    it, so these tests run only where ctest runs the box tests: on a display of their own. */
inline std::string realInputUnavailableReason()
{
    if (! ZhasDisplay())
        return "needs a display (the test command starts Xvfb)";
    if (juce::SystemStats::getEnvironmentVariable("ZANVOR_BOX_TESTS", {}).isEmpty())
        return "moves the display's pointer: ctest runs it as zanvor_box_tests, on a display of its own "
               "(set ZANVOR_BOX_TESTS=1 to run it by hand)";
    if (! juce::File("/usr/bin/xdotool").existsAsFile())
        return "needs xdotool (scripts/install-deps.sh installs it)";
    return {};
}

/** Runs xdotool with the commands while this process's windows go on taking their events (a
    command that waits for the window, as --sync does, would otherwise wait for ever). */
inline ::testing::AssertionResult runXdotool(juce::StringArray arguments, int timeoutMs = 20000)
{
    arguments.insert(0, "/usr/bin/xdotool");
    juce::ChildProcess tool;
    if (! tool.start(arguments, juce::ChildProcess::wantStdErr))
        return ::testing::AssertionFailure() << "cannot start " << arguments.joinIntoString(" ");
    if (! ZpumpMessagesUntil([&tool] { return ! tool.isRunning(); }, timeoutMs))
    {
        tool.kill();
        return ::testing::AssertionFailure() << arguments.joinIntoString(" ") << " did not end";
    }
    if (tool.getExitCode() != 0)
        return ::testing::AssertionFailure()
            << arguments.joinIntoString(" ") << " failed: " << tool.readAllProcessOutput();
    return ::testing::AssertionSuccess();
}

/** The X window that shows the component (its top-level window), as xdotool names it; empty while
    the component is in no window on the screen. */
inline juce::String windowIdOf(const juce::Component& component)
{
    auto* peer = component.getPeer();
    return peer != nullptr ? juce::String((juce::pointer_sized_int) peer->getNativeHandle()) : juce::String();
}

/** Whether the X server shows the component's window (it and its parents mapped), asked of the
    server itself: the framework's own report of the mapping may wait unread in Xlib's queue. */
bool isViewable(const juce::Component& component);

/** The colour the X server shows at a point of the screen, read from the root window: what a
    person sees there, whichever window drew it. Transparent black when the display cannot be read. */
juce::Colour screenColourAt(juce::Point<int> screenPoint);

/** Sends the component's window an event that means nothing to it. The framework reads the X
    connection when it turns readable; an event that an Xlib call of the framework's own (a pointer
    query, a sync) took off the connection meanwhile waits in Xlib's queue until the next one
    arrives, and this is such a next one. Reading it also makes the framework flush requests it has
    only buffered, such as the mapping of a new window. Sent from this process: a tool started for
    it takes seconds on a loaded machine. */
void nudgeWindow(const juce::Component& component);

/** Runs the message loop until the condition holds, the component's window being nudged meanwhile
    so that no event stays behind in Xlib's queue. */
inline bool deliverUntil(const juce::Component::SafePointer<juce::Component>& target,
                         const std::function<bool()>& condition, int timeoutMs = 20000)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (! ZpumpMessagesUntil(condition, 100))
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        if (target != nullptr)
            nudgeWindow(*target);
    }
    return true;
}

inline bool deliverUntil(const juce::Component& component, const std::function<bool()>& condition,
                         int timeoutMs = 20000)
{
    // The condition may be that the component has gone.
    return deliverUntil(juce::Component::SafePointer<juce::Component>(const_cast<juce::Component*>(&component)),
                        condition, timeoutMs);
}

/** Waits until the component is showing in a window that the X server has mapped, which is how a
    test finds the window a dialog was put in. The framework counts a window as showing as soon as
    it asked for the mapping; pointer events and a focus request sent before the server made it
    viewable go elsewhere or fail. */
inline ::testing::AssertionResult waitUntilOnScreen(const juce::Component& component, int timeoutMs = 20000)
{
    if (deliverUntil(
            component,
            [&component] { return component.isShowing() && component.getPeer() != nullptr && isViewable(component); },
            timeoutMs))
        return ::testing::AssertionSuccess();
    if (! component.isShowing() || component.getPeer() == nullptr)
        return ::testing::AssertionFailure() << "the component never showed in a window";
    return ::testing::AssertionFailure() << "the X server never mapped the component's window";
}

/** xdotool commands that focus the component's window and then do what follows. The framework
    takes the focus change from its event queue before the keys: a key that overtakes it is
    dropped, the first window of a process most often, hence the pause. */
inline juce::StringArray focusWindowThen(const juce::Component& component, const juce::StringArray& then)
{
    juce::StringArray arguments { "windowfocus", "--sync", windowIdOf(component), "sleep", "0.5" };
    arguments.addArray(then);
    return arguments;
}

/** xdotool commands that click the middle of the component. */
inline juce::StringArray clickCentreOf(const juce::Component& component)
{
    return ZWidgetTest::clickAt(component.getScreenBounds().getCentre());
}

/** xdotool commands that click a line of the tree (lines of that height from the top), 60 pixels in:
    on the text of a line without open and close buttons. */
inline juce::StringArray clickTreeLine(const juce::TreeView& tree, int line, int lineHeight)
{
    const auto origin = tree.getScreenPosition();
    return ZWidgetTest::clickAt({ origin.x + 60, origin.y + line * lineHeight + lineHeight / 2 });
}

/** The first button under the component (itself included) that shows the text, or null. */
inline juce::Button* findButton(juce::Component& root, const juce::String& text)
{
    if (auto* button = dynamic_cast<juce::Button*>(&root); button != nullptr && button->getButtonText() == text)
        return button;
    for (auto* child : root.getChildren())
        if (auto* button = findButton(*child, text))
            return button;
    return nullptr;
}

/** Focuses the component's window. */
inline ::testing::AssertionResult focusWindowOf(const juce::Component& component)
{
    return runXdotool(focusWindowThen(component, {}));
}

/** Clicks the middle of the component with the display's pointer, its window focused first, and
    waits until the framework has taken the press and the release: xdotool ends when it has sent
    them, which on a loaded machine is well before the window had them. */
inline ::testing::AssertionResult clickCentre(const juce::Component& component)
{
    const auto& mouse = juce::Desktop::getInstance().getMainMouseSource();
    const auto pressedBefore = mouse.getLastMouseDownTime();
    // The click may delete the component (a row that its own toggle removes).
    const juce::Component::SafePointer<juce::Component> target(const_cast<juce::Component*>(&component));
    if (auto sent = runXdotool(focusWindowThen(component, clickCentreOf(component))); ! sent)
        return sent;
    if (deliverUntil(target,
                     [&mouse, pressedBefore]
                     { return mouse.getLastMouseDownTime() != pressedBefore && ! mouse.isDragging(); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the click never reached the window";
}

/** Presses the keys (xdotool key names: "Escape", "Return", "ctrl+a") in the component's window,
    focused first. */
inline ::testing::AssertionResult pressKeys(const juce::Component& component, const juce::StringArray& keys)
{
    juce::StringArray then { "key" };
    then.addArray(keys);
    return runXdotool(focusWindowThen(component, then));
}

/** Types the text in the component's window, focused first. */
inline ::testing::AssertionResult typeText(const juce::Component& component, const juce::String& text)
{
    return runXdotool(focusWindowThen(component, { "type", "--delay", "50", text }));
}

/** Sends the window of the component the request a window manager sends when the user clicks the
    title bar's close button (a WM_DELETE_WINDOW client message): the test display runs no window
    manager, and this is the close button the window's owner sees. */
::testing::AssertionResult sendCloseRequest(const juce::Component& component);

/** Makes the atoms of the window manager's protocols exist on the display, as a window manager
    running before the program would have. The framework looks them up only where they exist, once,
    when it first opens the display: on a bare Xvfb it would find none and take no close request.
    The test program calls it before the framework starts; nothing without a display. */
void internWindowManagerAtoms();

/** Puts the real alert windows in place for one test and answers the next box through the X
    server with xdotool, as a user would, from a timer that runs inside the box's modal loop. A box
    still open 15 s later is closed with an answer of its own, so a broken answer fails the test
    instead of hanging it. */
class ZXdotoolBoxAnswerer final : private juce::Timer
{
public:
    /** The xdotool arguments that answer the box, given the box. */
    using Answer = std::function<juce::StringArray(juce::AlertWindow& box)>;

    static constexpr int timedOutAnswer = -77;

    explicit ZXdotoolBoxAnswerer(Answer answerToGive)
        : answer(std::move(answerToGive)), previous(ZsetAlertHandler(&windows))
    {
        startTimer(50);
    }

    ~ZXdotoolBoxAnswerer() override
    {
        stopTimer();
        ZsetAlertHandler(previous);
        tool.waitForProcessToFinish(5000);
    }

    /** Called with the box once it is on screen, before it is answered. */
    std::function<void(juce::AlertWindow& box)> onShown;
    bool answered = false, timedOut = false;

    /** Focuses the box's window, then sends the keys or text that follow. */
    static juce::StringArray focusThen(juce::Component& box, const juce::StringArray& then)
    {
        return focusWindowThen(box, then);
    }

    static juce::StringArray clickOn(juce::AlertWindow& box, const juce::String& buttonText)
    {
        if (auto* button = findButton(box, buttonText))
            return clickCentreOf(*button);
        ADD_FAILURE() << "no button " << buttonText;
        return {};
    }

private:
    void timerCallback() override
    {
        auto* box = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent());
        if (answered)
        {
            if (box == nullptr)
                stopTimer();
            else if (juce::Time::getMillisecondCounter() < giveUpAt)
                // The answer's events must not wait in Xlib's queue for one that never comes.
                nudgeWindow(*box);
            else
            {
                stopTimer();
                timedOut = true;
                box->exitModalState(timedOutAnswer);
            }
            return;
        }

        if (box == nullptr || ! box->isShowing() || box->getPeer() == nullptr)
            return;
        // Keys and clicks sent before the server has mapped the box go elsewhere.
        if (! isViewable(*box))
        {
            nudgeWindow(*box);
            return;
        }

        answered = true;
        if (onShown)
            onShown(*box);
        auto arguments = answer(*box);
        arguments.insert(0, "xdotool");
        EXPECT_TRUE(tool.start(arguments)) << arguments.joinIntoString(" ");
        giveUpAt = juce::Time::getMillisecondCounter() + 15000;
    }

    Answer answer;
    ZAlertWindows windows;
    ZAlertHandler* previous = nullptr;
    juce::ChildProcess tool;
    juce::uint32 giveUpAt = 0;
};

/** A component shown as a top-level window of its own, at a fixed place on the screen, for as
    long as this object lives. */
class RealInputWindow final : public juce::Component
{
public:
    explicit RealInputWindow(juce::Rectangle<int> screenBounds)
    {
        setOpaque(true);
        setBounds(screenBounds);
        addToDesktop(0);
        setVisible(true);
    }

    ~RealInputWindow() override { removeFromDesktop(); }

    /** Waits until the X server has mapped the window: pointer events sent before go elsewhere. */
    ::testing::AssertionResult waitUntilMapped() const { return waitUntilOnScreen(*this); }

    /** Shows the content over the whole window. */
    void show(juce::Component& content)
    {
        content.setTopLeftPosition(0, 0);
        addAndMakeVisible(content);
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
};

/** The display's pointer, moved, pressed and released through the X server (xdotool), as a hand on
    the mouse does: the events reach the window through the framework's own event handling, mouse
    capture, drag and drop and all.

    Every step waits until the framework has delivered the event it causes to a component of the
    window, so what the test checks next has happened; so every position lies inside the window. A
    step that is not delivered within the time fails with the step named. Message thread only.
*/
class RealPointer final : private juce::MouseListener
{
public:
    explicit RealPointer(juce::Component& windowToWatch) : window(windowToWatch)
    {
        window.addMouseListener(this, true);
        juce::String output;
        if (ZrunProcess({ "/usr/bin/xdotool", "getmouselocation", "--shell" }, output, 10000) == 0)
        {
            for (const auto& line : juce::StringArray::fromLines(output))
            {
                if (line.startsWith("X="))
                    position.x = line.substring(2).getIntValue();
                else if (line.startsWith("Y="))
                    position.y = line.substring(2).getIntValue();
            }
        }
    }

    /** Brings the pointer into the window and waits until the window reports it there. A window
        the server has only just mapped may miss the first move, so the move is made again, a
        pixel further each time, until one arrives. */
    ::testing::AssertionResult enterWindow()
    {
        const auto centre = window.getScreenBounds().getCentre();
        for (int attempt = 0; attempt < 20; ++attempt)
        {
            const auto target = centre + juce::Point<int>(attempt % 2 == 0 ? attempt : -attempt, 0);
            if (auto sent = xdotool({ "mousemove", juce::String(target.x), juce::String(target.y) }); ! sent)
                return sent;
            if (deliverUntil(
                    window, [this, target] { return position == target; }, 1000))
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the window never reported the pointer";
    }

    ~RealPointer() override
    {
        // A test that stopped half-way leaves neither a button nor a key held on the display.
        if (buttonHeld)
            xdotool({ "mouseup", "1" });
        for (const auto& key : keysHeld)
            xdotool({ "keyup", key });
        window.removeMouseListener(this);
    }

    /** The screen position of a point of the component (its own coordinates; its centre when not
        given). */
    static juce::Point<int> on(const juce::Component& component, std::optional<juce::Point<int>> local = {})
    {
        return component.localPointToGlobal(local.value_or(component.getLocalBounds().getCentre()));
    }

    /** Moves the pointer there in one jump. */
    ::testing::AssertionResult moveTo(juce::Point<int> screen)
    {
        if (screen == position)
            return ::testing::AssertionSuccess();
        return moveWith({ "mousemove", juce::String(screen.x), juce::String(screen.y) }, screen);
    }

    /** Moves the pointer there in equal steps a few milliseconds apart, as a hand moves; the
        window takes each step while the next is on its way. */
    ::testing::AssertionResult moveInSteps(juce::Point<int> screen, int steps)
    {
        const auto from = position;
        juce::StringArray arguments;
        for (int step = 1; step <= steps; ++step)
        {
            const auto next = from + (screen - from) * step / steps;
            if (step > 1)
                arguments.addArray({ "sleep", "0.02" });
            arguments.addArray({ "mousemove", juce::String(next.x), juce::String(next.y) });
        }
        return moveWith(arguments, screen);
    }

    ::testing::AssertionResult press() { return button("mousedown", presses); }

    /** Releases the button. When the component that took the press has gone meanwhile, the
        framework sends the release nowhere; its pointer state shows that it took it. */
    ::testing::AssertionResult release() { return button("mouseup", releases); }

    /** Holds a key down (an xdotool key name such as "ctrl") until `releaseKey` or the end. */
    ::testing::AssertionResult holdKey(const juce::String& key)
    {
        keysHeld.addIfNotAlreadyThere(key);
        return xdotool({ "keydown", key });
    }

    ::testing::AssertionResult releaseKey(const juce::String& key)
    {
        keysHeld.removeString(key);
        return xdotool({ "keyup", key });
    }

    /** Press at `from`, move to `to` in steps, run `beforeRelease` (with the button still held
        over `to`), release. */
    ::testing::AssertionResult drag(juce::Point<int> from, juce::Point<int> to, int steps = 10,
                                    const std::function<void()>& beforeRelease = {})
    {
        if (auto moved = moveTo(from); ! moved)
            return moved;
        if (auto pressed = press(); ! pressed)
            return pressed;
        if (auto moved = moveInSteps(to, steps); ! moved)
            return moved;
        if (beforeRelease)
            beforeRelease();
        return release();
    }

    /** A click where the pointer is. */
    ::testing::AssertionResult click()
    {
        if (auto pressed = press(); ! pressed)
            return pressed;
        return release();
    }

    juce::Point<int> getPosition() const noexcept { return position; }

private:
    ::testing::AssertionResult button(const char* action, int& counter)
    {
        const int before = counter;
        const bool down = juce::String(action) == "mousedown";
        if (auto sent = xdotool({ action, "1" }); ! sent)
            return sent;
        buttonHeld = down;
        if (deliveredWithin([&counter, before, down] { return counter > before || (! down && ! anyPointerDragging()); },
                            stepTimeoutMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << action << " at " << position.toString() << " never reached the window";
    }

    bool deliveredWithin(const std::function<bool()>& condition, int timeoutMs) const
    {
        return deliverUntil(window, condition, timeoutMs);
    }

    ::testing::AssertionResult moveWith(const juce::StringArray& arguments, juce::Point<int> screen)
    {
        if (auto sent = xdotool(arguments); ! sent)
            return sent;
        if (deliveredWithin([this, screen] { return position == screen; }, stepTimeoutMs))
            return ::testing::AssertionSuccess();
        juce::String where;
        ZrunProcess({ "/usr/bin/xdotool", "getmouselocation" }, where, 10000);
        return ::testing::AssertionFailure()
            << "the move to " << screen.toString() << " never reached the window (last seen " << position.toString()
            << "; the server has the pointer at " << where.trim() << ")";
    }

    static ::testing::AssertionResult xdotool(const juce::StringArray& arguments)
    {
        return runXdotool(arguments, 10000);
    }

    /** Whether the framework still takes a button as held: after it took the release, even one it
        had nobody to send to, no longer. */
    static bool anyPointerDragging()
    {
        const auto& sources = juce::Desktop::getInstance().getMouseSources();
        return std::any_of(sources.begin(), sources.end(),
                           [](const juce::MouseInputSource& s) { return s.isDragging(); });
    }

    void seen(const juce::MouseEvent& event) { position = event.getScreenPosition(); }
    void mouseEnter(const juce::MouseEvent& event) override { seen(event); }
    void mouseMove(const juce::MouseEvent& event) override { seen(event); }
    void mouseDrag(const juce::MouseEvent& event) override { seen(event); }
    void mouseDown(const juce::MouseEvent& event) override
    {
        seen(event);
        ++presses;
    }
    void mouseUp(const juce::MouseEvent& event) override
    {
        seen(event);
        ++releases;
    }

    // A step takes milliseconds; the allowance is for a machine loaded by parallel builds.
    static constexpr int stepTimeoutMs = 20000;

    juce::Component& window;
    juce::Point<int> position;
    int presses = 0;
    int releases = 0;
    bool buttonHeld = false;
    juce::StringArray keysHeld;
};
//==============================================================================
/** The open popup menu's window, or null. */
inline juce::Component* openMenuWindow(const juce::Component& besides)
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent(i);
            c != nullptr && c != &besides && c->isShowing() && c->getPeer() != nullptr && c->getName() == "menu")
            return c;
    return nullptr;
}

/** Whether the component is an entry of a menu or a menu bar whose accessible title is the text:
    the title is the entry's text as the framework shows it. */
inline bool isMenuItemTitled(juce::Component& component, const juce::String& text)
{
    auto* handler = component.getAccessibilityHandler();
    return handler != nullptr && handler->getRole() == juce::AccessibilityRole::menuItem && handler->getTitle() == text;
}

/** The showing entry of an open menu that shows the text, or null: the menus are windows of their
    own, in front of `programWindow`, whose menu bar is left out. */
inline juce::Component* findOpenMenuEntry(const juce::Component& programWindow, const juce::String& text)
{
    std::function<juce::Component*(juce::Component&)> search = [&](juce::Component& component) -> juce::Component*
    {
        if (isMenuItemTitled(component, text) && component.isShowing())
            return &component;
        for (auto* child : component.getChildren())
            if (auto* found = search(*child))
                return found;
        return nullptr;
    };
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent(i);
            window != nullptr && window != &programWindow && window->isShowing())
            if (auto* found = search(*window))
                return found;
    return nullptr;
}

/** Clicks the row of the open menu (its rows, separators included, are its children from the top)
    with the display's pointer, and waits until the menu is gone; `watched` is a component of this
    process's windows through which the events are delivered meanwhile. */
inline ::testing::AssertionResult clickMenuRow(juce::Component& menu, int index, const juce::Component& watched)
{
    // A click sent before the server has mapped the menu's window lands on the window beneath, and
    // the open menu takes that for a click beside it and swallows it: the menu would stay open.
    if (auto mapped = waitUntilOnScreen(menu, 10000); ! mapped)
        return mapped;
    std::vector<juce::Component*> rows;
    for (auto* child : menu.getChildren())
        if (child->isVisible() && child->getHeight() > 0)
            rows.push_back(child);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->getY() < b->getY(); });
    if (index < 0 || index >= (int) rows.size())
        return ::testing::AssertionFailure() << "no row " << index << " of " << rows.size();
    const juce::Component::SafePointer<juce::Component> shownMenu(&menu);
    const juce::Component::SafePointer<juce::Component> row(rows[(size_t) index]);
    // The menu triggers a row only if it saw the button down, which it asks the server for when it
    // takes the press: on a loaded machine an instant click is over by then and the menu ignores it,
    // so the button is held as a hand holds it. The framework's menu also ignores a release that
    // comes within a quarter of a second of its window being made: a menu still open after a click
    // is clicked again, as a person would.
    for (int attempt = 0; attempt < 4; ++attempt)
    {
        if (row == nullptr)
            break;
        auto clickRow = ZWidgetTest::moveThePointerTo(row->getScreenBounds().getCentre());
        clickRow.addArray({ "sleep", "0.3", "mousedown", "1", "sleep", "0.15", "mouseup", "1" });
        if (auto clicked = runXdotool(clickRow); ! clicked)
            return clicked;
        if (deliverUntil(
                watched, [&] { return shownMenu == nullptr || ! shownMenu->isShowing(); }, attempt < 3 ? 3000 : 10000))
        {
            ZWidgetTest::settle();
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "the menu stayed open";
}

/** Opens the box's menu with a click of the display's pointer and clicks the item of the id in
    it, as a user does (tests/gui/ZRealInputSupport.h). Succeeds once the menu is gone. */
inline ::testing::AssertionResult chooseWithMouse(juce::ComboBox& box, int itemId)
{
    if (auto opened = clickCentre(box); ! opened)
        return opened;
    juce::Component* menu = nullptr;
    // Waited for as tests/gui/ZRealInputSupport.h waits: an X event held in Xlib's queue is nudged on.
    if (! deliverUntil(
            box, [&] { return (menu = openMenuWindow(*box.getTopLevelComponent())) != nullptr; }, 10000))
        return ::testing::AssertionFailure() << "the menu did not open";
    // The menu's rows are one per item in the box's order.
    return clickMenuRow(*menu, box.indexOfItemId(itemId), box);
}
} // namespace ZGUITest
