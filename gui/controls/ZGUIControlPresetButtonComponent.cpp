#include "gui/controls/ZGUIControlPresetButtonComponent.h"

#include "gui/controls/ZGUIControlColours.h"
#include "panels/ZControlPresetButtonComponent.h"

namespace
{
ZControlPresetButtonComponent* presetModelOf(const ZGUIControlComponent& view)
{
    return dynamic_cast<ZControlPresetButtonComponent*>(view.ZgetDataModel());
}
} // namespace

ZGUIControlPresetButtonComponent::ZGUIControlPresetButtonComponent(ZComponent* model) : ZGUIControlComponent(model) {}

ZGUIControlPresetButtonComponent::~ZGUIControlPresetButtonComponent() = default;

void ZGUIControlPresetButtonComponent::ZobjectInitialize()
{
    pressed = false;
    ZGUIControlComponent::ZobjectInitialize();
}

void ZGUIControlPresetButtonComponent::zcontrolMouseDown(const juce::MouseEvent&)
{
    pressed = true;
    repaint();
}

void ZGUIControlPresetButtonComponent::zcontrolMouseUp(const juce::MouseEvent&)
{
    pressed = false;
    // Sent on every release, also when the control holds that number already: the device recalls
    // the preset again.
    if (auto* model = presetModelOf(*this))
        model->ZupdateNetworkDSPValue((int) model->ZgetPresetID());
    repaint();
}

juce::GlyphArrangement ZGUIControlPresetButtonComponent::captionGlyphs() const
{
    // What Graphics::drawText does with an ellipsis, kept here so that the shown text can be read.
    juce::GlyphArrangement glyphs;
    auto* model = presetModelOf(*this);
    if (model == nullptr)
        return glyphs;
    const auto area = getLocalBounds().withTrimmedLeft(captionLeft);
    glyphs.addCurtailedLineOfText(juce::Font((float) model->ZgetFontSize()), model->ZgetPresetName(), 0.0f, 0.0f,
                                  (float) area.getWidth(), true);
    glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), (float) area.getX(), (float) area.getY(), (float) area.getWidth(),
                         (float) area.getHeight(), juce::Justification::centred);
    return glyphs;
}

juce::String ZGUIControlPresetButtonComponent::ZgetShownCaption() const
{
    auto glyphs = captionGlyphs();
    juce::String shown;
    for (int index = 0; index < glyphs.getNumGlyphs(); ++index)
        shown += juce::String::charToString(glyphs.getGlyph(index).getCharacter());
    return shown;
}

void ZGUIControlPresetButtonComponent::paint(juce::Graphics& g)
{
    zsetFill(ZgetComponentColourValue(), false, juce::Colours::black);
    ZGUIControlComponent::paint(g);

    auto* model = presetModelOf(*this);
    if (model == nullptr)
        return;

    const auto bounds = getLocalBounds().toFloat();
    g.setColour(ZgetTextColourValue());
    captionGlyphs().draw(g);

    namespace C = ZGUIColours::Controls;
    if (model->ZgetCurrentRawValue() == (int) model->ZgetPresetID())
    {
        g.setColour(juce::Colour(C::activePresetFrame));
        g.drawRoundedRectangle(bounds, frameCornerSize, frameThickness);
    }
    if (pressed)
    {
        g.setColour(juce::Colour(C::pressed).withAlpha(C::pressedOpacity));
        g.fillRoundedRectangle(bounds, frameCornerSize);
    }
}
