#include "gui/ZGUIRectangle.h"

ZGUIRectangle::ZGUIRectangle()
{
    setFill(juce::FillType(juce::Colours::transparentBlack));
    setStrokeFill(juce::FillType(juce::Colour(outlineColour)));
    setStrokeThickness(outlineThickness);
}

bool ZGUIRectangle::ZsetArea(int x, int y, int width, int height)
{
    const juce::Rectangle<int> newArea(x, y, width, height);
    if (newArea == area)
        return false;

    area = newArea;
    setRectangle(area.toFloat());
    repaint();
    return true;
}
