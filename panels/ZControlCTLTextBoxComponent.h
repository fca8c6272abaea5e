#pragma once

#include "panels/ZControlBaseComponent.h"

/** The model of the text box of a control-logic value: besides the base it stores how the views
    show and take the text (the value type, the hexadecimal form and the length limit). What each
    setting means is the views' to implement.

    Message thread only. */
class ZControlCTLTextBoxComponent : public ZControlBaseComponent
{
public:
    /** The kinds of value the views show and take; any other number shows no value. */
    enum ValueType
    {
        textValue = 0,
        integerValue = 1,
        realValue = 2,
        percentageValue = 3,
        byteBlockValue = 4,
        ipAddressValue = 5
    };

    /** Conversion modes with a meaning of their own; any other lets the user switch forms. */
    enum ConversionMode
    {
        hexForBlocksOnly = 0,
        neverHex = 3
    };

    static constexpr int noLengthLimit = -1;

    ZControlCTLTextBoxComponent() = default;

    void ZobjectInitialize() override;
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** No web form (see ZControlTouchPanelLEDComponent::ZgenerateWebFiles): no entry. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    int ZgetValueType() const noexcept { return valueType; }
    int ZgetConversionMode() const noexcept { return conversionMode; }

    /** 0 or below: no limit. */
    int ZgetMaximumLength() const noexcept { return maximumLength; }

private:
    int valueType = textValue;
    int conversionMode = hexForBlocksOnly;
    int maximumLength = noLengthLimit;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlCTLTextBoxComponent)
};
