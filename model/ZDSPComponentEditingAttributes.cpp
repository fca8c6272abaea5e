#include "model/ZDSPComponentEditingAttributes.h"

#include "app/ZNumberReading.h"
#include "definitions/ZSchematicVocabulary.h"

bool ZDSPComponentEditingAttributes::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::DSPComponentEditingAttributes;

    if (! ZComponentEditingAttributes::ZloadXMLAttribute(element))
        return false;

    // GARPH_MIN is how the files spell it; reading any other spelling would lose the value.
    graphMaximum = ZreadDoubleAttribute(element, GRAPH_MAX, defaultGraphMaximum);
    graphMinimum = ZreadDoubleAttribute(element, GARPH_MIN, defaultGraphMinimum);
    showMagnitude = ZreadIntAttribute(element, GRAPH_SHOW_MAG, 0);
    showPhase = ZreadIntAttribute(element, GRAPH_SHOW_PHASE, 0);
    return true;
}

bool ZDSPComponentEditingAttributes::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::DSPComponentEditingAttributes;

    if (! ZComponentEditingAttributes::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    if (graphMaximum != defaultGraphMaximum && ! ZwriteAttribute(stream, GRAPH_MAX, graphMaximum))
        return false;
    if (graphMinimum != defaultGraphMinimum && ! ZwriteAttribute(stream, GARPH_MIN, graphMinimum))
        return false;
    if (showMagnitude != 0 && ! ZwriteAttribute(stream, GRAPH_SHOW_MAG, showMagnitude))
        return false;
    if (showPhase != 0 && ! ZwriteAttribute(stream, GRAPH_SHOW_PHASE, showPhase))
        return false;

    return true;
}

void ZDSPComponentEditingAttributes::ZsetGraphRange(double newMinimum, double newMaximum) noexcept
{
    graphMinimum = newMinimum;
    graphMaximum = newMaximum;
}

bool ZDSPComponentEditingAttributes::ZsetGraphSettings(double maximum, double minimum, int magnitude,
                                                       int phase) noexcept
{
    const bool changed =
        maximum != graphMaximum || minimum != graphMinimum || magnitude != showMagnitude || phase != showPhase;
    graphMaximum = maximum;
    graphMinimum = minimum;
    showMagnitude = magnitude;
    showPhase = phase;
    return changed;
}

void ZDSPComponentEditingAttributes::ZgetGraphSettings(double& maximum, double& minimum, int& magnitude,
                                                       int& phase) const noexcept
{
    maximum = graphMaximum;
    minimum = graphMinimum;
    magnitude = showMagnitude;
    phase = showPhase;
}
