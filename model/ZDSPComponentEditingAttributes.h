#pragma once

#include "model/ZComponentEditingAttributes.h"

/** The editing attributes of a compilable DSP module (definition id 231002): those of every
    component plus the display range and curve switches of the response graph of the module's
    control panel. The module owns it. Message thread only.
*/
class ZDSPComponentEditingAttributes : public ZComponentEditingAttributes
{
public:
    static constexpr int definitionId = 231002;
    static constexpr double defaultGraphMaximum = 40.0;
    static constexpr double defaultGraphMinimum = -40.0;

    ZDSPComponentEditingAttributes() = default;

    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    double ZgetGraphMaximum() const noexcept { return graphMaximum; }
    double ZgetGraphMinimum() const noexcept { return graphMinimum; }
    int ZgetShowMagnitude() const noexcept { return showMagnitude; }
    int ZgetShowPhase() const noexcept { return showPhase; }

    void ZsetGraphRange(double newMinimum, double newMaximum) noexcept;

    /** Stores the four graph settings; true when any of them differed from what was stored. */
    bool ZsetGraphSettings(double maximum, double minimum, int magnitude, int phase) noexcept;
    void ZgetGraphSettings(double& maximum, double& minimum, int& magnitude, int& phase) const noexcept;
    void ZsetShowMagnitude(int newValue) noexcept { showMagnitude = newValue; }
    void ZsetShowPhase(int newValue) noexcept { showPhase = newValue; }

private:
    double graphMaximum = defaultGraphMaximum;
    double graphMinimum = defaultGraphMinimum;
    int showMagnitude = 0;
    int showPhase = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZDSPComponentEditingAttributes)
};
