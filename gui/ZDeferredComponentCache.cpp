#include "gui/ZDeferredComponentCache.h"

ZDeferredComponentCache::ZDeferredComponentCache(juce::Component& ownerToUse) noexcept : owner(ownerToUse) {}

void ZDeferredComponentCache::paint(juce::Graphics& g)
{
    const auto bounds = owner.getLocalBounds();
    if (drawInPlace)
    {
        drawInPlace = false;
        validArea.clear();
        owner.paintEntireComponent(g, false);
        return;
    }

    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto imageBounds = bounds * scale;
    if (image.isNull() || image.getBounds() != imageBounds)
    {
        image =
            juce::Image(owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, juce::jmax(1, imageBounds.getWidth()),
                        juce::jmax(1, imageBounds.getHeight()), ! owner.isOpaque());
        validArea.clear();
    }

    if (! validArea.containsRectangle(bounds))
    {
        juce::Graphics imageGraphics(image);
        auto& context = imageGraphics.getInternalContext();
        context.addTransform(juce::AffineTransform::scale(scale));
        for (const auto& valid : validArea)
            context.excludeClipRectangle(valid);
        if (! owner.isOpaque())
        {
            context.setFill(juce::Colours::transparentBlack);
            context.fillRect(bounds, true);
            context.setFill(juce::Colours::black);
        }
        owner.paintEntireComponent(imageGraphics, true);
    }
    validArea = bounds;

    g.setColour(juce::Colours::black.withAlpha(owner.getAlpha()));
    g.drawImageTransformed(image,
                           juce::AffineTransform::scale((float) bounds.getWidth() / (float) image.getWidth(),
                                                        (float) bounds.getHeight() / (float) image.getHeight()),
                           false);
}

bool ZDeferredComponentCache::invalidateAll()
{
    validArea.clear();
    drawInPlace = true;
    return true;
}

bool ZDeferredComponentCache::invalidate(const juce::Rectangle<int>& area)
{
    if (area.contains(owner.getLocalBounds()))
        return invalidateAll();
    validArea.subtract(area);
    return true;
}

void ZDeferredComponentCache::releaseResources()
{
    image = {};
    validArea.clear();
}

bool ZDeferredComponentCache::ZisPictureComplete() const
{
    return image.isValid() && validArea.containsRectangle(owner.getLocalBounds());
}
