#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A cached picture of a component (as the framework's buffering keeps) that is drawn only once
    the component is painted a second time without having changed as a whole. A component changed
    as a whole (a first showing, a new value of a button) is drawn in place: filling a picture and
    copying it would cost more than drawing once. A component that then stays unchanged is copied
    from its picture, and a change of a part redraws that part of the picture only. Message thread
    only; the component owns it (`setCachedComponentImage`). */
class ZDeferredComponentCache : public juce::CachedComponentImage
{
public:
    explicit ZDeferredComponentCache(juce::Component& owner) noexcept;

    void paint(juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate(const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    /** Whether the picture holds the whole component (tests). */
    bool ZisPictureComplete() const;

private:
    juce::Component& owner;
    juce::Image image;
    juce::RectangleList<int> validArea;
    // Set by a change of the whole component, cleared by the next paint (drawn in place).
    bool drawInPlace = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDeferredComponentCache)
};
