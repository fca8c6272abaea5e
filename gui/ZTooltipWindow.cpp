#include "gui/ZTooltipWindow.h"

namespace
{
// A pointer that moves further than this restarts the wait, as the framework's tooltips do.
constexpr float restRadius = 12.0f;
// A tip that went less than this ago is followed by the next one without a wait.
constexpr juce::uint32 followOnMs = 500;
} // namespace

ZTooltipWindow::ZTooltipWindow(juce::Component& ownerComponent, int delay)
    : juce::Component("tooltip"), owner(&ownerComponent), delayMs(delay)
{
    setAlwaysOnTop(true);
    setOpaque(true);
    setAccessible(false);
    // The tip never takes the pointer from the control under it.
    setInterceptsMouseClicks(false, false);
    ownerComponent.addChildComponent(this);
    ownerComponent.addMouseListener(this, true);
}

ZTooltipWindow::~ZTooltipWindow()
{
    stopTimer();
    forgetControl();
    if (owner != nullptr)
        owner->removeMouseListener(this);
}

void ZTooltipWindow::paint(juce::Graphics& g)
{
    getLookAndFeel().drawTooltip(g, tipShowing, getWidth(), getHeight());
}

void ZTooltipWindow::mouseEnter(const juce::MouseEvent& e)
{
    if (e.eventComponent != nullptr)
        pointerAt(*e.eventComponent, e.getScreenPosition().toFloat());
}

void ZTooltipWindow::mouseMove(const juce::MouseEvent& e)
{
    if (e.eventComponent != nullptr)
        pointerAt(*e.eventComponent, e.getScreenPosition().toFloat());
}

void ZTooltipWindow::mouseExit(const juce::MouseEvent& e)
{
    // Moving between controls brings the next control's enter right after; leaving the window
    // brings nothing more.
    if (e.eventComponent == control)
        letGo();
}

void ZTooltipWindow::mouseDown(const juce::MouseEvent& e)
{
    stopTimer();
    hideTip();
    pressedAt = e.getScreenPosition().toFloat();
}

void ZTooltipWindow::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails&)
{
    stopTimer();
    hideTip();
    pressedAt = e.getScreenPosition().toFloat();
}

void ZTooltipWindow::pointerAt(juce::Component& component, juce::Point<float> screenPosition)
{
    pointer = screenPosition;
    if (pressedAt.has_value())
    {
        if (*pressedAt == screenPosition)
            return;
        pressedAt.reset();
    }

    const auto tip = tipFor(component);
    if (tip.isEmpty())
    {
        letGo();
        return;
    }

    const bool sameControl = &component == control;
    if (sameControl && isVisible() && tip == tipShowing)
        return;
    if (sameControl && isTimerRunning() && screenPosition.getDistanceFrom(restedAt) <= restRadius)
        return;

    if (! sameControl)
    {
        forgetControl();
        control = &component;
        control->addComponentListener(this);
    }
    restedAt = screenPosition;

    const auto now = juce::Time::getApproximateMillisecondCounter();
    if (isVisible() || now < hiddenAtMs + followOnMs)
    {
        stopTimer();
        showTip(tip);
    }
    else
    {
        startTimer(delayMs);
    }
}

void ZTooltipWindow::timerCallback()
{
    stopTimer();
    if (control == nullptr)
        return;
    const auto tip = tipFor(*control);
    if (tip.isNotEmpty())
        showTip(tip);
}

juce::String ZTooltipWindow::tipFor(juce::Component& component)
{
    if (! juce::Process::isForegroundProcess() || juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return {};
    if (auto* client = dynamic_cast<juce::TooltipClient*>(&component))
        if (! component.isCurrentlyBlockedByAnotherModalComponent())
            return client->getTooltip();
    return {};
}

void ZTooltipWindow::showTip(const juce::String& tip)
{
    if (owner == nullptr)
        return;
    if (tip != tipShowing)
    {
        tipShowing = tip;
        repaint();
    }
    const auto position = owner->getLocalPoint(nullptr, pointer.roundToInt());
    setBounds(getLookAndFeel().getTooltipBounds(tip, position, owner->getLocalBounds()));
    setVisible(true);
    toFront(false);
}

void ZTooltipWindow::hideTip()
{
    if (! isVisible())
        return;
    tipShowing.clear();
    setVisible(false);
    hiddenAtMs = juce::Time::getApproximateMillisecondCounter();
}

void ZTooltipWindow::letGo()
{
    stopTimer();
    hideTip();
    forgetControl();
}

void ZTooltipWindow::forgetControl()
{
    if (control != nullptr)
        control->removeComponentListener(this);
    control = nullptr;
}

void ZTooltipWindow::componentVisibilityChanged(juce::Component& component)
{
    if (&component == control && ! component.isShowing())
        letGo();
}

void ZTooltipWindow::componentBeingDeleted(juce::Component& component)
{
    if (&component == control)
        letGo();
}
