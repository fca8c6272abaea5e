#include "gui/ZGUIIOKinds.h"

#include "gui/ZSharedGUIResources.h"
#include "model/ZIO.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"

void ZGUIDSPLocalAudioIO::paint(juce::Graphics& g)
{
    zpaintLocalGlyph(g, static_cast<int>(ZGlyphKind::audio));
}

void ZGUIDSPLocalLogicIO::paint(juce::Graphics& g)
{
    zpaintLocalGlyph(g, static_cast<int>(ZGlyphKind::logic));
}

void ZGUIDSPLocalControlIO::paint(juce::Graphics& g)
{
    zpaintLocalGlyph(g, static_cast<int>(ZGlyphKind::control));
}

void ZGUICTLLogicIO::paint(juce::Graphics& g)
{
    zpaintLocalGlyph(g, static_cast<int>(ZGlyphKind::logic));
}

void ZGUICTLNumericIO::paint(juce::Graphics& g)
{
    zpaintLocalGlyph(g, static_cast<int>(ZGlyphKind::numeric));
}

void ZGUICTLByteStreamIO::paint(juce::Graphics& g)
{
    zpaintLocalGlyph(g, static_cast<int>(ZGlyphKind::byteStream));
}

//==============================================================================
ZGUIDSPPhysicalIO::ZGUIDSPPhysicalIO(ZComponent* model, const char* letterText, const char* tooltip)
    : ZGUIIO(model), letters(letterText)
{
    setTooltip(tooltip);
}

bool ZGUIDSPPhysicalIO::ZcanConnect(const PointRecord& other)
{
    auto* point = ZgetPoint();
    if (point == nullptr || point->ZhasLinks() || other.kind != point->ZgetPointType())
        return false;
    switch (ZgetDirection())
    {
        case ZIO::input:
            return other.direction == ZIO::output || other.direction == ZIO::inOut;
        case ZIO::output:
            return other.direction == ZIO::input || other.direction == ZIO::inOut;
        default:
            return false;
    }
}

bool ZGUIDSPPhysicalIO::ZcanLinkComponents(ZComponent* sourceOwner, ZComponent* targetOwner)
{
    if (dynamic_cast<ZDSPPhysicalIOCardComponent*>(sourceOwner) != nullptr
        && dynamic_cast<ZDSPPhysicalIOCardComponent*>(targetOwner) != nullptr)
        return false;
    return ZGUIIO::ZcanLinkComponents(sourceOwner, targetOwner);
}

void ZGUIDSPPhysicalIO::paint(juce::Graphics& g)
{
    const int shapeDirection = ZgetDirection() == ZIO::input ? ZIO::input : ZIO::output;
    if (! zfillGlyph(g, static_cast<int>(ZGlyphKind::physical), physicalColour, shapeDirection))
    {
        ZGUIIO::paint(g);
        return;
    }
    g.setColour(juce::Colour(outlineColour));
    g.strokePath(ZSharedGUIResources::ZgetGlyph(ZGlyphKind::physical, shapeDirection),
                 juce::PathStrokeType(0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setColour(juce::Colour(letterColour));
    g.setFont(10.0f);
    const auto area =
        ZgetDirection() == ZIO::input ? juce::Rectangle<int>(0, 0, 13, 8) : juce::Rectangle<int>(1, 0, 14, 8);
    g.drawText(letters, area, juce::Justification::centred, true);
}
