#pragma once

#include "gui/controls/ZGUIControlComponent.h"

/** The view of a preset button: a button captioned with the name of one project preset. In
    operate mode a press and its release send the preset's number as the control's value (every
    release, wherever the pointer is then); the button is framed in red while the control's value
    is its number, so the active preset stands out among several buttons. Message thread only. */
class ZGUIControlPresetButtonComponent : public ZGUIControlComponent
{
public:
    /** The caption starts this far from the left edge. */
    static constexpr int captionLeft = 12;
    static constexpr float frameCornerSize = 5.0f;
    static constexpr float frameThickness = 5.0f;

    explicit ZGUIControlPresetButtonComponent(ZComponent* model);
    ~ZGUIControlPresetButtonComponent() override;

    void ZobjectInitialize() override;
    void zcontrolMouseDown(const juce::MouseEvent& event) override;
    void zcontrolMouseUp(const juce::MouseEvent& event) override;

    void paint(juce::Graphics& g) override;

    bool ZisPressed() const noexcept { return pressed; }

    /** The caption as painted: the preset's name, cut short with an ellipsis when it does not fit
        between x = 12 and the right edge; empty without a preset-button model. */
    juce::String ZgetShownCaption() const;

private:
    juce::GlyphArrangement captionGlyphs() const;

    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlPresetButtonComponent)
};
