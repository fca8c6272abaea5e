#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The tooltips of one window's content: the tip of the control that the pointer rests on, drawn
    by the look-and-feel as the framework's tooltips are, inside the owner component.

    The framework's tooltip window polls the pointer eight times a second for as long as it exists,
    and the global mouse listener it installs makes the desktop poll ten times more, so an idle
    program never sleeps. This one follows the mouse events of the owner's components instead: its
    only timer is the wait between the pointer coming to rest on a control with a tip and the tip
    appearing. Nothing runs while the pointer is away, at rest or showing a tip.

    What a person sees is the framework's behaviour: the tip appears once the pointer has rested
    for the delay (a move of more than a few pixels starts the wait again); while a tip shows, or
    just after it went, the tip of the next control appears at once; a press or the wheel hides it
    until the pointer moves again; leaving the control hides it. Tips show only while the program
    is the active one and no mouse button is down.

    Message thread only. The owner must outlive it (a member of the owner is the usual form).
*/
class ZTooltipWindow final : public juce::Component, private juce::Timer, private juce::ComponentListener
{
public:
    static constexpr int defaultDelayMs = 700;

    /** Adds itself, hidden, as a child of the owner and follows the mouse over the owner and all
        the components inside it. */
    explicit ZTooltipWindow(juce::Component& owner, int delayMs = defaultDelayMs);
    ~ZTooltipWindow() override;

    /** The tip on screen, empty when none shows. */
    const juce::String& ZgetTipShowing() const noexcept { return tipShowing; }

    /** True while the pointer rests on a control and its tip is not shown yet: the only time the
        window's timer runs. */
    bool ZisWaiting() const { return isTimerRunning(); }

    void paint(juce::Graphics& g) override;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

private:
    void timerCallback() override;
    void componentVisibilityChanged(juce::Component& component) override;
    void componentBeingDeleted(juce::Component& component) override;

    void pointerAt(juce::Component& component, juce::Point<float> screenPosition);
    static juce::String tipFor(juce::Component& component);
    void showTip(const juce::String& tip);
    void hideTip();
    /** Stops waiting, hides the tip and stops watching the control. */
    void letGo();
    void forgetControl();

    juce::Component::SafePointer<juce::Component> owner;
    const int delayMs;

    // The control under the pointer that has a tip, watched so that its tip goes with it.
    juce::Component* control = nullptr;
    juce::Point<float> pointer; // screen position of the latest event
    juce::Point<float> restedAt; // where the current wait began
    std::optional<juce::Point<float>> pressedAt;
    juce::String tipShowing;
    juce::uint32 hiddenAtMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTooltipWindow)
};
