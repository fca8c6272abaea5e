#pragma once

#include "ZTestSupport.h"
#include "ZWidgetTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <string>

namespace ZWindowTest
{
/** Empty when a window can be shown, else why the test is skipped. */
inline std::string windowUnavailableReason()
{
    return ZhasDisplay() ? std::string() : std::string("needs a display (the test command starts Xvfb)");
}

/** A desktop window on the test command's display that holds the component under test, and a
    mouse and keyboard for it that act through the window's own peer: events enter where the X
    event loop hands them over (`handleMouseEvent`, `handleMouseWheel`, `handleKeyPress`), so
    hit-testing, mouse capture, double-click timing, focus and drag and drop take the paths a user's
    events take, without moving the display's one pointer. That makes these tests fit for the
    shards: only tests that need the keyboard focus (a text field typed into) are "...FocusTest"
    fixtures on a display of their own (ZWidgetTest::canTakeTheKeyboardFocus).

    Points are given in the coordinates of the component they aim at; every step delivers what
    it posts before it returns (ZWidgetTest::settle, which pumps instead of sleeping). The window
    lies in the top-left corner of the screen, away from the centre where an untouched pointer
    rests, and the display's pointer is moved to the screen's far corner, so the X server sends
    it no crossing events of its own in the middle of a test. Message thread only.
*/
class Window final : public juce::Component
{
public:
    /** Shows an empty window of the given screen bounds. */
    explicit Window(juce::Rectangle<int> screenBounds = { 10, 10, 600, 380 })
    {
        setOpaque(true);
        setBounds(screenBounds);
        addToDesktop(0);
        setVisible(true);
        // Events reach the window through its peer whether or not the server has mapped it yet,
        // so the wait is short and a window still unmapped after it is no failure; a test that
        // needs the keyboard focus waits for the focus itself (focus).
        ZpumpMessagesUntil([this] { return mapped; }, 1000);
        movePointerAway();
        ZWidgetTest::settle();
    }

    ~Window() override
    {
        if (buttons.isAnyMouseButtonDown())
            juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
        removeFromDesktop();
    }

    /** Puts the component into the window at the bounds (window coordinates) and shows it. */
    void place(juce::Component& content, juce::Rectangle<int> bounds)
    {
        content.setBounds(bounds);
        addAndMakeVisible(content);
        ZWidgetTest::settle();
    }

    /** Puts the component into the window at its present size, at the top left. */
    void place(juce::Component& content) { place(content, content.getBounds().withPosition(0, 0)); }

    juce::ComponentPeer& peer() const
    {
        auto* p = getPeer();
        jassert(p != nullptr);
        return *p;
    }

    /** Where a point of the component lies in the window's peer. */
    juce::Point<float> inPeer(const juce::Component& target, juce::Point<int> local) const
    {
        return getLocalPoint(&target, local).toFloat();
    }

    //==============================================================================
    /** The pointer comes to the point with no button down (a hover). */
    void move(const juce::Component& target, juce::Point<int> local) { send(inPeer(target, local), buttons); }

    /** The pointer comes to the point and presses the button(s) of `button` (left by default,
        `juce::ModifierKeys::rightButtonModifier` for a popup menu), with keyboard modifiers
        (shift, ctrl, alt) added as they would be held. */
    void press(const juce::Component& target, juce::Point<int> local,
               juce::ModifierKeys button = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier))
    {
        const auto at = inPeer(target, local);
        keys = button.withoutMouseButtons();
        send(at, keys);
        buttons = keys.withFlags(button.getRawFlags() & juce::ModifierKeys::allMouseButtonModifiers);
        send(at, buttons);
    }

    /** With the button held, the pointer goes to the point in `steps` even steps from where it
        was, as a hand moves it. */
    void dragTo(const juce::Component& target, juce::Point<int> local, int steps = 4)
    {
        const auto to = inPeer(target, local);
        const auto from = last;
        steps = juce::jmax(1, steps);
        for (int i = 1; i <= steps; ++i)
            send(from + (to - from) * ((float) i / (float) steps), buttons);
    }

    /** The held buttons come up where the pointer is, or at the point when one is given. */
    void release()
    {
        buttons = keys;
        send(last, buttons);
        keys = {};
    }

    void release(const juce::Component& target, juce::Point<int> local)
    {
        dragTo(target, local, 1);
        release();
    }

    /** A press and a release at one point, handed to the window one right after the other as a
        quick hand's are. Messages are not run between them: the framework answers a component
        change (a button's new text, an answer arriving) with a pointer move at the real pointer,
        which these windows keep in a far corner, and a release that follows such a move lands
        outside the button. */
    void click(const juce::Component& target, juce::Point<int> local,
               juce::ModifierKeys button = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier))
    {
        const auto at = inPeer(target, local);
        keys = button.withoutMouseButtons();
        send(at, keys);
        buttons = keys.withFlags(button.getRawFlags() & juce::ModifierKeys::allMouseButtonModifiers);
        send(at, buttons, false);
        buttons = keys;
        send(at, buttons);
        keys = {};
    }

    void click(const juce::Component& target) { click(target, target.getLocalBounds().getCentre()); }

    /** Two left clicks in quick succession at one point: the framework sees a double click. No
        messages run between them: on a loaded machine that wait could outlast the double-click
        time, and the second click would count as a first. */
    void doubleClick(const juce::Component& target, juce::Point<int> local)
    {
        const auto at = inPeer(target, local);
        const auto left = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
        keys = {};
        for (int i = 0; i < 2; ++i)
        {
            send(at, keys, false);
            buttons = left;
            send(at, buttons, false);
            buttons = keys;
            send(at, buttons, false);
        }
        ZWidgetTest::settle();
    }

    /** A wheel turn over the point; one notch of a real wheel is 50/256 in `deltaY` (positive up). */
    void wheel(const juce::Component& target, juce::Point<int> local, float deltaY, float deltaX = 0.0f)
    {
        move(target, local);
        juce::MouseWheelDetails details;
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        peer().handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, last, now(), details);
        ZWidgetTest::settle();
    }

    //==============================================================================
    /** A key goes to the focused component of the window, or to the window itself when none has
        the focus; true when some component used it. */
    bool pressKey(const juce::KeyPress& key)
    {
        peer().handleKeyUpOrDown(true);
        const bool used = peer().handleKeyPress(key);
        peer().handleKeyUpOrDown(false);
        ZWidgetTest::settle();
        return used;
    }

    bool pressKey(int keyCode, juce::ModifierKeys modifiers = {}, juce::juce_wchar character = 0)
    {
        return pressKey(juce::KeyPress(keyCode, modifiers, character));
    }

    /** Types the text one key per character, as the X event loop hands typed characters over. */
    void typeText(const juce::String& text)
    {
        for (const auto c : text)
            pressKey(juce::KeyPress((int) juce::CharacterFunctions::toUpperCase(c), {}, c));
    }

    /** Gives the component the keyboard focus and waits until it has it: only on a display of the
        test's own (a "...FocusTest" fixture), where no other window takes the focus away. */
    static bool focus(juce::Component& component) { return ZWidgetTest::FocusWindow::focus(component); }

    //==============================================================================
    /** The window as drawn: its own paint and every child's. */
    juce::Image snapshot() { return createComponentSnapshot(getLocalBounds(), true, 1.0f); }

    /** Writes the component's snapshot as PNG into the folder named by ZANVOR_WRITE_SNAPSHOTS, for
        a person to look at; nothing when the variable is not set. The file it wrote, or none. */
    static juce::File writeSnapshot(juce::Component& component, const juce::String& name)
    {
        const auto folderName = juce::SystemStats::getEnvironmentVariable("ZANVOR_WRITE_SNAPSHOTS", {});
        if (folderName.isEmpty())
            return {};
        const juce::File folder(folderName);
        folder.createDirectory();
        const auto file = folder.getChildFile(name + ".png");
        const auto image = component.createComponentSnapshot(component.getLocalBounds(), true, 1.0f);
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat png;
        if (! out.openedOk() || ! png.writeImageToStream(image, out))
            return {};
        return file;
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }

    /** The framework reports the server's map notification this way. */
    void broughtToFront() override { mapped = true; }

    juce::ModifierKeys heldButtons() const noexcept { return buttons; }

    /** Whether the server has told the window that it is mapped. */
    bool isMapped() const noexcept { return mapped; }

private:
    static juce::int64 now() { return juce::Time::currentTimeMillis(); }

    // What the X event loop does with a pointer event: the framework's own modifier state first,
    // then the event to the peer.
    void send(juce::Point<float> at, juce::ModifierKeys modifiers, bool thenSettle = true)
    {
        last = at;
        juce::ModifierKeys::currentModifiers = modifiers;
        peer().handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, at, modifiers,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                now());
        if (thenSettle)
            ZWidgetTest::settle();
    }

    // The framework keeps no public reading of the real pointer, so the pointer goes to the
    // screen's far corner whichever window it was over: no test window lies there.
    static void movePointerAway()
    {
        const auto area = juce::Desktop::getInstance().getDisplays().getTotalBounds(true);
        juce::Desktop::setMousePosition(area.getBottomRight() - juce::Point<int>(1, 1));
    }

    bool mapped = false;
    juce::ModifierKeys buttons;
    juce::ModifierKeys keys;
    juce::Point<float> last;
};
} // namespace ZWindowTest
