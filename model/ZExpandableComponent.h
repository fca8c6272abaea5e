#pragma once

#include "model/ZSizableComponent.h"

/** A sizable component of control panels that can repeat itself per input, output, frequency band
    or option card, with a list of display names (one per repeated copy) and the settings the panel's
    expansion uses to place and bound the copies.

    The copies that an expansion creates carry the generated flag (not saved); the expansion deletes
    them before it makes new ones. Display names are saved as DYN_NAME_0 .. DYN_NAME_256 (only the
    non-empty ones); reading always yields 257 names when the list is in use. Message thread.
*/
class ZExpandableComponent : public ZSizableComponent
{
public:
    static constexpr int maxDisplayNameIndex = 256;

    ZExpandableComponent();
    ~ZExpandableComponent() override;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** Copies the has-display-names flag and the names into another expandable component. */
    virtual void ZcloneDynamicDisplayNames(ZBaseObject& target);

    /** Clears the flag and the names. */
    virtual void ZclearDynamicDisplayNames();

    /** Sets the flag, replaces the names by the given list (none with null) and tells the views. */
    void ZsetDynamicDisplayNames(const juce::StringArray* names);

    //==============================================================================
    bool ZhasDisplayNames() const noexcept { return hasDisplayNames; }
    const juce::StringArray& ZgetDisplayNames() const noexcept { return displayNames; }
    bool ZisPerInput() const noexcept { return perInput; }
    bool ZisPerOutput() const noexcept { return perOutput; }
    bool ZisPerFrequency() const noexcept { return perFrequency; }
    bool ZisPerCard() const noexcept { return perCard; }
    bool ZisGenerated() const noexcept { return generated; }
    int ZgetMaximumOffset() const noexcept { return maximumOffset; }
    bool ZhasInputMaximum() const noexcept { return inputMaximum; }
    bool ZhasOutputMaximum() const noexcept { return outputMaximum; }
    bool ZhasFrequencyMaximum() const noexcept { return frequencyMaximum; }
    bool ZusesInputLabels() const noexcept { return inputLabel; }
    bool ZusesOutputLabels() const noexcept { return outputLabel; }
    bool ZisVertical() const noexcept { return vertical; }
    int ZgetXStep() const noexcept { return xStep; }
    int ZgetYStep() const noexcept { return yStep; }

    void ZsetRepetition(bool newPerInput, bool newPerOutput, bool newPerFrequency, bool newPerCard) noexcept;
    void ZsetMaximumSettings(int offset, bool input, bool output, bool frequency) noexcept;
    void ZsetLabelSettings(bool input, bool output) noexcept;
    void ZsetLayout(bool newVertical, int newXStep, int newYStep) noexcept;

    /** Marks the component as a copy made by the panel's expansion. */
    void ZsetGenerated() noexcept { generated = true; }

private:
    bool hasDisplayNames = false;
    juce::StringArray displayNames;
    bool perInput = false;
    bool perOutput = false;
    bool perFrequency = false;
    bool perCard = false;
    bool generated = false;
    int maximumOffset = 0;
    bool inputMaximum = false;
    bool outputMaximum = false;
    bool frequencyMaximum = false;
    bool inputLabel = false;
    bool outputLabel = false;
    bool vertical = false;
    int xStep = 0;
    int yStep = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZExpandableComponent)
};
