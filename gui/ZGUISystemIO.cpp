#include "gui/ZGUISystemIO.h"

#include "model/ZIO.h"

void ZGUISystemIO::paint(juce::Graphics& g)
{
    g.setColour(juce::Colour(ZisSelected() ? selectedBaseColour : baseColour));
    g.fillRoundedRectangle(getLocalBounds().toFloat(), cornerSize);
}

void ZGUISystemIO::zpaintIconPort(juce::Graphics& g, ZSharedImage image)
{
    if (ZgetPoint() != nullptr)
    {
        g.setColour(zstateColour(iconPortColour));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), cornerSize);
    }
    const auto picture = ZSharedGUIResources::ZgetImage(image);
    if (picture.isValid())
    {
        // Images take the opacity of the current colour; the picture is drawn as it is.
        g.setOpacity(1.0f);
        g.drawImageAt(picture, iconX, iconY);
    }
}

void ZGUISystemIO::zpaintGlyphPort(juce::Graphics& g, ZGlyphKind family, juce::uint32 connected)
{
    if (! zfillGlyph(g, static_cast<int>(family), connected, ZgetDirection()))
        ZGUISystemIO::paint(g);
}
