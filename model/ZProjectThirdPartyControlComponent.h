#pragma once

#include "dspdata/ZDSPZanvorParameterID.h"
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

    /** Device component id -> 64-bit id of the found device, built by the compiling device. */
    using DeviceMap = std::unordered_map<juce::uint16, juce::uint64>;

    ZProjectThirdPartyControlComponent() = default;
    ~ZProjectThirdPartyControlComponent() override = default;

    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** The DSP parameter the entry drives; its attributes are written into the entry's element. */
    ZDSPZanvorParameterID& ZgetParameter() noexcept { return parameter; }
    const ZDSPZanvorParameterID& ZgetParameter() const noexcept { return parameter; }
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
    ZDSPZanvorParameterID parameter;
    int precision = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProjectThirdPartyControlComponent)
};
