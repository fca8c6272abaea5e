#include "gui/ZScrollWindow.h"

ZScrollWindow::ZScrollWindow() : juce::Viewport(juce::String())
{
    setScrollBarThickness(scrollBarThickness);
}

ZScrollWindow::~ZScrollWindow() = default;

void ZScrollWindow::ZaddScrollWindowListener(ZScrollWindowListener* listener)
{
    listeners.Zadd(listener);
}

void ZScrollWindow::ZremoveScrollWindowListener(ZScrollWindowListener* listener)
{
    listeners.Zremove(listener);
}

void ZScrollWindow::ZsetBackgroundColour(juce::Colour colour)
{
    backgroundColour = colour;
    repaint();
}

void ZScrollWindow::ZsetFillBackground(bool shouldFill)
{
    fillBackground = shouldFill;
    repaint();
}

void ZScrollWindow::resized()
{
    juce::Viewport::resized();
    listeners.ZcallLastToFirst([this](ZScrollWindowListener& l) { l.ZscrollWindowResized(this); });
}

void ZScrollWindow::visibleAreaChanged(const juce::Rectangle<int>& newVisibleArea)
{
    const auto x = newVisibleArea.getX();
    const auto y = newVisibleArea.getY();
    listeners.ZcallLastToFirst([this, x, y](ZScrollWindowListener& l) { l.ZscrollWindowScrolled(this, x, y); });
}

void ZScrollWindow::paint(juce::Graphics& g)
{
    if (fillBackground)
        g.fillAll(backgroundColour);
}
