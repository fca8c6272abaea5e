#pragma once

#include "model/ZNamedComponent.h"

#include <unordered_map>

/** One entry of a 3rd-party control list: a plain control name that controllers of other makers
    send, bound to one DSP parameter of a project device, with the number of decimals to use.
    Compiles to one line of "translator.conf". Owned by its container. Message thread only. */
class ZProjectThirdPartyControlComponent : public ZNamedComponent
{
public:
    static constexpr int definitionId = 78105;
    static constexpr int controlIdWidth = 32;

    /** The parameter the entry drives: the device and module address and the parameter address,
        as the device's DSP parameter identities store them. */
    struct Parameter
    {
        int dspType = 0;
        int processorKind = 0;
        juce::uint64 devicePhysicalId = 0;
        juce::uint16 deviceCompId = 0;
        juce::uint16 moduleId = 0;
        juce::String moduleName;
        juce::uint8 moduleType = 0, channel = 0, aux = 0, parameter = 0;

        bool operator==(const Parameter&) const = default;
        void ZloadXMLAttribute(const juce::XmlElement& element);
        bool ZwriteXMLAttribute(juce::OutputStream& stream) const;
    };

    /** Device component id -> 64-bit id of the found device, built by the compiling device. */
    using DeviceMap = std::unordered_map<juce::uint16, juce::uint64>;

    ZProjectThirdPartyControlComponent() = default;
    ~ZProjectThirdPartyControlComponent() override = default;

    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    Parameter& ZgetParameter() noexcept { return parameter; }
    const Parameter& ZgetParameter() const noexcept { return parameter; }
    int ZgetPrecision() const noexcept { return precision; }
    void ZsetPrecision(int value) noexcept { precision = value; }

    /** Takes the found device's id for the entry's device; false for device 0 or an unmapped one. */
    bool ZresolveDevice(const DeviceMap& devices);

    /** The compiled line, with its line break; values escaped. */
    juce::String ZgetTranslatorEntryText() const;
    bool ZwriteTranslatorEntry(juce::OutputStream& stream) const;

    static int ZcompareByName(const ZProjectThirdPartyControlComponent& a, const ZProjectThirdPartyControlComponent& b);
    static int ZcompareByDevice(const ZProjectThirdPartyControlComponent& a, const ZProjectThirdPartyControlComponent& b);

private:
    Parameter parameter;
    int precision = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProjectThirdPartyControlComponent)
};
