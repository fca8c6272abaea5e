#pragma once

#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZSimpleDefinitionLibrary.h"

/** The definition of a mini (wall) panel model: its panel size in pixels. Read-only after loading. */
class ZMiniPanelDefinition : public ZConnectivityObjectDefinition
{
public:
    ZMiniPanelDefinition() = default;

    /** The connectivity reader, then WIDTH and HEIGHT. */
    int ZloadXML(const juce::XmlElement* element) override;

    int ZgetWidth() const noexcept { return width; }
    int ZgetHeight() const noexcept { return height; }

private:
    int width = 0;
    int height = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZMiniPanelDefinition)
};

/** The library that holds them, filled from its embedded definition file. */
class ZMiniPanelDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZMiniPanelDefinition>
{
public:
    ZMiniPanelDefinitionLibrary() : ZSimpleDefinitionLibrary("ZMiniPanelDefinitionLibrary") {}
};
