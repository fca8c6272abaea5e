#pragma once

#include "panels/ZControlBaseComponent.h"

/** The model of every continuous or list-valued control: round, text, compact and up/down dials,
    vertical and horizontal sliders (plain and custom), option boxes and radio lists. The kind only
    changes how views and web pages show it; the value road is the base's.

    A dial may show and take its value in a user range (remapping): the parameter's own limits
    stand for the remap maximum and minimum, the text has a fixed number of decimals and a unit of
    its own. Every value conversion of the base then works in that range. While either range is
    empty the dial converts as if remapping were off, since no mapping exists between them.

    Message thread only. */
class ZControlDialComponent : public ZControlBaseComponent
{
public:
    /** The dial kinds; any other value has no behaviour (no web type, no page fragment). */
    enum DialType
    {
        noType = 0,
        roundDial = 1,
        verticalSlider = 2,
        horizontalSlider = 3,
        textDial = 4,
        upDownDial = 5,
        upDownScaleDial = 6,
        optionBox = 7,
        compactDial = 8,
        verticalCustomSlider = 9,
        horizontalCustomSlider = 10,
        customRoundDial = 11,
        radioList = 12
    };

    enum DialRow
    {
        dialTypeRow = 86,
        maximumLabelRow = 90,
        minimumLabelRow = 91,
        optionLabelRow = 92,
        knobColourRow = 93,
        railColourRow = 94,
        noTextInputRow = 164,
        remapMaximumRow = 169,
        remapMinimumRow = 170,
        remapDecimalsRow = 171,
        remapUnitRow = 172,
        radioLabelRow = 204
    };

    /** Decimals a remapped text may have; a count read from a file is held inside. */
    static constexpr int highestRemapDecimals = 10;

    static constexpr int dialWidth = 50;
    static constexpr int dialHeight = 100;

    /** The web object type of a dial type; empty for a type without behaviour. */
    static juce::String ZgetWebTypeName(int type);

    /** The dial-type list of the property sheet: labels and their types, in the sheet's order. */
    static juce::StringArray ZgetDialTypeLabels();
    static juce::Array<int> ZgetDialTypeOrder();

    //==============================================================================
    void ZobjectInitialize() override;

    /** The base's part first; the definition name is not copied, so a copy is not taken for the
        library dial it came from. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool interactive) override;
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** The page entry: the type, the option list of a Lua option box, the base's fields, the
        custom colours; then the page fragment of the type. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    juce::String ZgetCurrentValueText() const override;
    juce::String ZgetScaledValueText(int rawValue) const override;
    juce::var ZrealToRawValue(double real) override;
    int ZrealToValueInRange(double real) const override;
    int ZrealToValue(double real) const override;

    /** Remapped: the raw value as a user-range value, the number its text shows. */
    double ZvalueToReal(int rawValue) const override;

    //==============================================================================
    int ZgetDialType() const noexcept { return dialType; }
    const juce::String& ZgetMaxLabel() const noexcept { return maxLabel; }
    const juce::String& ZgetMinLabel() const noexcept { return minLabel; }
    const juce::String& ZgetOptionLabel() const noexcept { return optionLabel; }
    const juce::String& ZgetRadioLabel() const noexcept { return radioLabel; }
    const juce::String& ZgetKnobColour() const noexcept { return knobColour; }
    const juce::String& ZgetRailColour() const noexcept { return railColour; }
    bool ZisNoTextInput() const noexcept { return noTextInput; }
    const juce::String& ZgetDefinitionName() const noexcept { return definitionName; }
    bool ZisRemapped() const noexcept { return remapOn; }
    double ZgetRemapMaximum() const noexcept { return remapMaximum; }
    double ZgetRemapMinimum() const noexcept { return remapMinimum; }
    int ZgetRemapDecimals() const noexcept { return remapDecimals; }
    const juce::String& ZgetRemapUnit() const noexcept { return remapUnit; }
    const juce::String& ZgetRemappedText() const noexcept { return remappedText; }

    /** Types 9 to 11 draw in the knob and rail colours. */
    bool ZisCustomType() const noexcept { return dialType >= verticalCustomSlider && dialType <= customRoundDial; }

private:
    /** Remapping is on and both ranges hold more than one value. */
    bool zremapApplies() const;
    int zuserToRaw(double user) const;
    double zrawToUser(int rawValue) const;
    juce::String zremapFormat(double value) const;

    /** The radio list's choices from the highest value down, as texts and values. */
    void zradioItems(juce::StringArray& texts, juce::Array<int>& values) const;
    void zfillRadioRows(ZObjectPropertySet& properties, bool locked) const;
    bool zsetRadioValue(int propertyId, const juce::var& value);
    bool zsetText(juce::String& field, const juce::String& text);
    bool zsetRemapLimit(const juce::var& value, bool upper);

    /** The option list line of a Lua option box; empty when it has none. */
    juce::String zoptionLine() const;
    juce::String zpageFragment() const;

    int dialType = noType;
    juce::String maxLabel;
    juce::String minLabel;
    juce::String optionLabel;
    juce::String radioLabel;
    juce::String knobColour;
    juce::String railColour;
    bool noTextInput = false;
    juce::String definitionName;
    bool remapOn = false;
    double remapMaximum = 0.0;
    double remapMinimum = 0.0;
    int remapDecimals = 0;
    juce::String remapUnit;
    // The views take the last text by reference; every conversion to text refreshes it.
    mutable juce::String remappedText;
};
