#pragma once

#include "gui/ZGUISizableComponent.h"

/** A block view with a name bar and an optional icon above or below it. Message thread only. */
class ZGUINamedComponent : public ZGUISizableComponent
{
public:
    /** No name bar, a horizontal bar at the paint cursor, a strip at the left or right edge. */
    enum NameBarPosition
    {
        noNameBar = 0,
        nameBarTop = 1,
        nameBarLeft = 2,
        nameBarRight = 3
    };

    static constexpr int nameBarHeight = 15;

    using ZGUISizableComponent::ZGUISizableComponent;

    /** The model's name; empty (logged) without a named model. */
    juce::String ZgetComponentName();

    int ZgetNameBarPosition() const noexcept { return nameBarPosition; }
    void ZsetNameBarPosition(int position) noexcept { nameBarPosition = position; }

    /** The sizable paint, then icon and name bar; the paint cursor ends below what was drawn. */
    void paint(juce::Graphics& g) override;

protected:
    int nameBarPosition = nameBarTop;

private:
    void drawIcon(juce::Graphics& g, int top);
};
