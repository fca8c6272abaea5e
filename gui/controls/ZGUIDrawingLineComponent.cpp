#include "gui/controls/ZGUIDrawingLineComponent.h"

#include "panels/ZDrawingLineComponent.h"

ZGUIDrawingLineComponent::ZGUIDrawingLineComponent(ZComponent* model) : ZGUIDrawingInactiveComponent(model)
{
    readLine();
}

void ZGUIDrawingLineComponent::readLine()
{
    if (auto* line = dynamic_cast<ZDrawingLineComponent*>(ZgetDataModel()))
    {
        lineType = line->ZgetLineType();
        thickness = line->ZgetLineThickness();
    }
}

void ZGUIDrawingLineComponent::ZobtainDataFromModel()
{
    ZGUIDrawingInactiveComponent::ZobtainDataFromModel();
    readLine();
}

bool ZGUIDrawingLineComponent::hitTest(int x, int y)
{
    if (ZgetDisplayMode() == operateMode)
        return false;
    if (ZisSelected() || lineType < 1 || lineType > 16)
        return true;
    const int w = getWidth(), h = getHeight();
    const int f = thickness + 3;
    const int cx = w / 2, cy = h / 2;
    if (lineType <= 4)
        return cy - f < y && y < cy + f;
    if (lineType <= 8)
        return cx - f < x && x < cx + f;
    if (w <= 0)
        return false;
    const int y0 = lineType <= 12 ? h - x * h / w : x * h / w;
    return y0 - f < y && y < y0 + f;
}

void ZGUIDrawingLineComponent::paint(juce::Graphics& g)
{
    if (lineType < 1 || lineType > 16)
        return;

    const int w = getWidth(), h = getHeight();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float cx = static_cast<float>(w / 2), cy = static_cast<float>(h / 2);
    const float t = static_cast<float>(thickness);
    const float headWidth = ZarrowHeadWidth(thickness), headLength = ZarrowHeadLength(thickness);

    // Each group of four runs one way across the box: a plain line, an arrow to the second end,
    // an arrow to the first end, and two arrows out of the middle.
    juce::Point<float> first, second, middle;
    switch ((lineType - 1) / 4)
    {
        case 0:
            first = { 0.0f, cy };
            second = { fw, cy };
            middle = { fw * 0.5f, cy };
            break;
        case 1:
            // The bottom is the first end: type 6 points up, type 7 down.
            first = { cx, fh };
            second = { cx, 0.0f };
            middle = { cx, fh * 0.5f };
            break;
        case 2:
            first = { 0.0f, fh };
            second = { fw, 0.0f };
            middle = { fw * 0.5f, fh * 0.5f };
            break;
        default:
            first = { 0.0f, 0.0f };
            second = { fw, fh };
            middle = { fw * 0.5f, fh * 0.5f };
            break;
    }

    g.setColour(ZgetBorderColourValue());
    const auto arrow = [&](juce::Point<float> from, juce::Point<float> to) {
        g.drawArrow({ from, to }, t, headWidth, headLength);
    };
    switch ((lineType - 1) % 4)
    {
        case 0:
            g.drawLine({ first, second }, t);
            break;
        case 1:
            arrow(first, second);
            break;
        case 2:
            arrow(second, first);
            break;
        default:
            arrow(middle, second);
            arrow(middle, first);
            break;
    }
}
