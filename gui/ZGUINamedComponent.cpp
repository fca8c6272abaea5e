#include "gui/ZGUINamedComponent.h"

#include "app/ZLog.h"
#include "model/ZNamedComponent.h"

juce::String ZGUINamedComponent::ZgetComponentName()
{
    if (auto* named = dynamic_cast<ZNamedComponent*>(ZgetDataModel()))
        return named->ZgetName();
    ZwriteLog(ZLOG_ERROR, "ZGUINamedComponent::ZgetComponentName : Null data model");
    return {};
}

void ZGUINamedComponent::drawIcon(juce::Graphics& g, int top)
{
    const int blockWidth = getWidth();
    const int iconWidth = ZgetIconWidth();
    const int iconHeight = ZgetIconHeight();
    if (iconWidth <= 0)
        return;
    if (iconWidth + 2 < blockWidth)
    {
        g.drawImageAt(ZgetIcon(), (blockWidth - iconWidth) / 2, top);
        return;
    }
    // Too wide for the block: scaled to fit, keeping its proportions.
    const int scaledWidth = blockWidth - 2;
    const int scaledHeight = iconHeight * scaledWidth / iconWidth;
    g.drawImage(ZgetIcon(), 1, top, scaledWidth, scaledHeight, 0, 0, iconWidth, iconHeight);
}

void ZGUINamedComponent::paint(juce::Graphics& g)
{
    ZGUISizableComponent::paint(g);
    auto* named = dynamic_cast<ZNamedComponent*>(ZgetDataModel());
    if (named == nullptr)
        return;

    const bool hasIcon = ZgetIcon().isValid() && ! ZisMoving();
    const bool smallIcon = hasIcon && ZgetIconHeight() <= nameBarHeight;
    if (smallIcon)
    {
        drawIcon(g, 3);
        paintCursor += ZgetIconHeight() + 3;
    }
    else
    {
        paintCursor += 2;
    }

    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    juce::Rectangle<float> bar;
    switch (nameBarPosition)
    {
        case nameBarTop:
            bar = { 3.0f, static_cast<float>(paintCursor), w - 6.0f, static_cast<float>(nameBarHeight) };
            break;
        case nameBarLeft:
            bar = { 3.0f, 3.0f, static_cast<float>(nameBarHeight), h - 6.0f };
            break;
        case nameBarRight:
            bar = { w - 18.0f, 3.0f, static_cast<float>(nameBarHeight), h - 6.0f };
            break;
        default:
            break;
    }
    if (! bar.isEmpty())
    {
        g.setColour(ZgetComponentColourValue());
        g.fillRoundedRectangle(bar, 5.0f);
        g.setColour(ZgetTextColourValue());
        g.setFont(static_cast<float>(named->ZgetFontSize()));
        g.drawFittedText(named->ZgetName(), bar.toNearestInt(), juce::Justification::centred, 1);
        if (nameBarPosition == nameBarTop)
            paintCursor += nameBarHeight;
    }

    if (hasIcon && ! smallIcon)
    {
        drawIcon(g, 18);
        paintCursor += ZgetIconHeight() + 3;
    }
}
