#pragma once

#include "model/ZConnectivityComponent.h"

#include <array>
#include <memory>

/** A connectivity component whose points come straight from its definition: DSP modules,
    control-logic blocks, system components and console-type devices.

    The definition describes points by category, point kind and direction; category 1 repeats once per
    input channel (NUM_IN), category 2 once per output channel (NUM_OUT), categories 0 and 3 once.
    User-defined control blocks instead keep their own point counts per kind (U_IN_k, U_OUT_k, for
    the kinds 0, 1, 6, 17, 18 and 19): custom mode, switched on by that class.

    The points are rebuilt in place: a point that still has the wanted kind and direction at its
    position is kept, with its links, so that changing a channel count keeps the links of the
    positions that did not change. Counts read from a file are bounded (by the definition's largest
    choice and the 256-point limit), so a damaged file cannot make a module build millions of
    points. Message thread only.
*/
class ZModuleConnectivityComponent : public ZConnectivityComponent
{
public:
    static constexpr int numPointKinds = 21;
    static constexpr std::array<int, 6> customPointKinds { 0, 1, 6, 17, 18, 19 };

    ZModuleConnectivityComponent();
    ~ZModuleConnectivityComponent() override;

    /** Custom counts cleared, the connectivity part, then the first channel-count choices of the
        definition (0 without). No points yet. */
    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** The named rows, then (outside custom mode) rows 10 and 11 with the definition's channel-count
        choices. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** Rows 10 and 11 set NUM_IN and NUM_OUT and rebuild the points. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    bool ZreConstructIOPointsFromDefinition() override;

    //==============================================================================
    int ZgetInputChannelCount() const noexcept { return inputChannels; }
    int ZgetOutputChannelCount() const noexcept { return outputChannels; }
    bool ZusesCustomCounts() const noexcept { return customMode; }
    int ZgetCustomInputCount(int pointKind) const noexcept;
    int ZgetCustomOutputCount(int pointKind) const noexcept;

    /** Sets a channel count (bounded like a loaded one); the caller rebuilds. */
    void ZsetInputChannelCount(int count);
    void ZsetOutputChannelCount(int count);

    /** Custom mode and its counts, for the user-defined block class (bounded to 0..256). */
    void ZsetCustomMode(bool flag) noexcept { customMode = flag; }
    void ZsetCustomCounts(int pointKind, int inputs, int outputs) noexcept;

private:
    int boundedChannelCount(int count, bool input) const;

    /** The counts of a custom module (of its custom kinds), made when the first is set: most modules
        of a project take their points from their definition. */
    struct CustomCounts
    {
        std::array<int, numPointKinds> inputs {};
        std::array<int, numPointKinds> outputs {};
    };
    const CustomCounts& zcustomCounts() const noexcept;
    CustomCounts& zmakeCustomCounts();

    int inputChannels = 0;
    int outputChannels = 0;
    std::unique_ptr<CustomCounts> customCounts;
    bool customMode = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZModuleConnectivityComponent)
};
