#pragma once

#include <juce_core/juce_core.h>

class ZQuarvinePanelImageConfig;

/** What a panel asks of each widget that shows a picture of its own (image elements, page buttons,
    button controls) when the panel is exported for a device: hand the picture to the device's image
    set. Message thread only. */
class ZPanelImageSource
{
public:
    virtual ~ZPanelImageSource() = default;

    /** Adds the widget's picture to `images` and names it after the entry it became, or, for a
        named picture without bytes, sets `warningFlag` to 1 (when it was 0) and adds a line to
        `messages`. False stops the panel's walk. */
    virtual bool ZexportPanelImages(ZQuarvinePanelImageConfig& images, int& warningFlag, juce::String& messages) = 0;
};
