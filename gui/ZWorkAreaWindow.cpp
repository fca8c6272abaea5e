#include "gui/ZWorkAreaWindow.h"

ZWorkAreaWindow::ZWorkAreaWindow() = default;

ZWorkAreaWindow::~ZWorkAreaWindow() = default;

void ZWorkAreaWindow::ZaddWorkAreaWindowListener(ZWorkAreaWindowListener* listener)
{
    listeners.Zadd(listener);
}

void ZWorkAreaWindow::ZremoveWorkAreaWindowListener(ZWorkAreaWindowListener* listener)
{
    listeners.Zremove(listener);
}

void ZWorkAreaWindow::ZsetBackgroundColour(juce::Colour colour)
{
    backgroundColour = colour;
    repaint();
}

void ZWorkAreaWindow::ZsetFillBackground(bool shouldFill)
{
    fillBackground = shouldFill;
    repaint();
}

void ZWorkAreaWindow::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isLeftButtonDown())
        listeners.ZcallLastToFirst([](ZWorkAreaWindowListener& l) { l.ZworkAreaClicked(); });
}

void ZWorkAreaWindow::paint(juce::Graphics& g)
{
    if (fillBackground)
        g.fillAll(backgroundColour);
}
