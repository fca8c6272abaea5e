#include "gui/controls/ZGUIDrawingEllipseComponent.h"

#include "panels/ZDrawingEllipseComponent.h"

#include <cmath>

ZGUIDrawingEllipseComponent::ZGUIDrawingEllipseComponent(ZComponent* model) : ZGUIDrawingInactiveComponent(model)
{
    readShape();
}

void ZGUIDrawingEllipseComponent::readShape()
{
    if (auto* ellipse = dynamic_cast<ZDrawingEllipseComponent*>(ZgetDataModel()))
    {
        thickness = ellipse->ZgetLineThickness();
        filled = ellipse->ZisFilled();
    }
}

void ZGUIDrawingEllipseComponent::ZobtainDataFromModel()
{
    ZGUIDrawingInactiveComponent::ZobtainDataFromModel();
    readShape();
}

bool ZGUIDrawingEllipseComponent::hitTest(int x, int y)
{
    if (ZgetDisplayMode() == operateMode)
        return false;
    if (ZisSelected() || filled)
        return true;
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return false;
    // The point is mapped into the square of the shorter side, where the ring is circular.
    if (w > h)
        x = x * h / w;
    else
        y = y * w / h;
    const int r = std::min(w, h) / 2;
    const double d = std::hypot(static_cast<double>(x - r), static_cast<double>(y - r));
    return r - (thickness + 3) < d && d < r;
}

void ZGUIDrawingEllipseComponent::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    if (filled)
    {
        g.setColour(ZgetComponentColourValue());
        g.fillEllipse(0.0f, 0.0f, w, h);
    }
    const float t = static_cast<float>(thickness);
    const float p = thickness / 2 > 0 ? static_cast<float>(thickness / 2) : 1.0f;
    g.setColour(ZgetBorderColourValue());
    g.drawEllipse(p, p, w - t, h - t, t);
}
