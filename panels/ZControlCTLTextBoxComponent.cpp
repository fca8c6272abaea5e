#include "panels/ZControlCTLTextBoxComponent.h"

#include "app/ZNumberReading.h"
#include "definitions/ZPanelVocabulary.h"

namespace CTLTextBoxKeys = ZXMLKeys::ControlCTLTextBoxComponent;

void ZControlCTLTextBoxComponent::ZobjectInitialize()
{
    valueType = textValue;
    conversionMode = hexForBlocksOnly;
    maximumLength = noLengthLimit;

    ZControlBaseComponent::ZobjectInitialize();
    zsetConnected(false);
    ZsetSize(100, 30);
}

void ZControlCTLTextBoxComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZControlBaseComponent::ZobjectClone(target, deepCopy);
    auto* box = zcloneTargetAs<ZControlCTLTextBoxComponent>(target, "ZControlCTLTextBoxComponent");
    if (box == nullptr || box == this)
        return;

    box->valueType = valueType;
    box->conversionMode = conversionMode;
    box->maximumLength = maximumLength;
}

bool ZControlCTLTextBoxComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZControlBaseComponent::ZloadXMLAttribute(element))
        return false;

    valueType = ZreadIntAttribute(element, CTLTextBoxKeys::TEXT_VT, textValue);
    conversionMode = ZreadIntAttribute(element, CTLTextBoxKeys::HEX_CONV, hexForBlocksOnly);
    maximumLength = ZreadIntAttribute(element, CTLTextBoxKeys::MAX_ASCII, noLengthLimit);
    return true;
}

bool ZControlCTLTextBoxComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZControlBaseComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && (valueType == textValue || ZwriteAttribute(stream, CTLTextBoxKeys::TEXT_VT, valueType))
        && (conversionMode == hexForBlocksOnly || ZwriteAttribute(stream, CTLTextBoxKeys::HEX_CONV, conversionMode))
        && (maximumLength == noLengthLimit || ZwriteAttribute(stream, CTLTextBoxKeys::MAX_ASCII, maximumLength));
}

bool ZControlCTLTextBoxComponent::ZgenerateWebFiles(juce::OutputStream*, juce::OutputStream*, ZWebPageMap*, int&, int&)
{
    return true;
}
