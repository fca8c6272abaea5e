#include "gui/controls/ZGUIDrawingRectangleComponent.h"

#include "panels/ZDrawingRectangleComponent.h"

ZGUIDrawingRectangleComponent::ZGUIDrawingRectangleComponent(ZComponent* model) : ZGUIDrawingInactiveComponent(model)
{
    readShape();
}

void ZGUIDrawingRectangleComponent::readShape()
{
    if (auto* rectangle = dynamic_cast<ZDrawingRectangleComponent*>(ZgetDataModel()))
    {
        thickness = rectangle->ZgetLineThickness();
        filled = rectangle->ZisFilled();
    }
}

void ZGUIDrawingRectangleComponent::ZobtainDataFromModel()
{
    ZGUIDrawingInactiveComponent::ZobtainDataFromModel();
    readShape();
}

bool ZGUIDrawingRectangleComponent::hitTest(int x, int y)
{
    if (ZgetDisplayMode() == operateMode)
        return false;
    if (ZisSelected() || filled)
        return true;
    const int band = thickness + 3;
    const int w = getWidth(), h = getHeight();
    return (x >= 0 && x <= band) || x >= w - band || (y >= 0 && y <= band) || y >= h - band;
}

void ZGUIDrawingRectangleComponent::paint(juce::Graphics& g)
{
    const auto clip = g.getClipBounds();
    if (filled)
    {
        g.setColour(ZgetComponentColourValue());
        g.fillRect(clip);
    }
    // A repaint wholly inside the outline would draw nothing of it.
    const auto inside = getLocalBounds().reduced(thickness);
    if (! inside.contains(clip))
    {
        g.setColour(ZgetBorderColourValue());
        g.drawRect(getLocalBounds(), thickness);
    }
}
