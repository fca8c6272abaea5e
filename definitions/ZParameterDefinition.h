#pragma once

#include "definitions/ZObjectDefinition.h"

#include <cstdint>
#include <map>

/** How many instances of a parameter one module has, and how each is addressed. */
enum ZDuplicatePolicy
{
    ZDUPLICATE_NONE = 0,        // no instance is written
    ZDUPLICATE_MODULE = 1,      // one; channel 255, aux 0
    ZDUPLICATE_CHANNEL = 2,     // one per channel; aux 0
    ZDUPLICATE_AUX = 3,         // one per aux; channel 255
    ZDUPLICATE_AUX_CHNL0 = 4,   // one per aux; channel 0
    ZDUPLICATE_CHANNEL_AUX = 5  // one per channel and aux
};

/** One controllable parameter of a DSP module or control-logic block: its number (the definition
    id, 0 allowed) and name, the type and default of its value, its range and step in raw units
    (signed 32-bit; the real value is raw / 10^PRECISION), unit, display format, value texts, the
    module type code the device handles it by, its duplication policy and the preset and netlist
    flags.

    Module definitions create, own and delete their parameter definitions; nothing changes them
    after loading, so any thread may read them.
*/
class ZParameterDefinition : public ZObjectDefinition
{
public:
    static constexpr int noStep = 2147483647;
    static constexpr int maximumValueText = 256;

    /** Value types of VT. */
    enum ValueType { integerValue = 0, booleanValue = 1, realValue = 2, textValue = 3, binaryValue = 4 };

    ZParameterDefinition();

    /** The base reader (number, names, categories), then VT and DEFAULT, the range, unit,
        precision, flags, the value list, the duplication policy and the display format. Returns
        the parameter number (0 is valid). */
    int ZloadXML(const juce::XmlElement* element) override;

    //==============================================================================
    /** raw / 10^PRECISION. */
    double ZgetScaledValue(int raw) const;

    /** The scaled value rounded half away from zero to the display decimals. */
    double ZgetRoundedValue(int raw) const;

    /** floor(real * 10^PRECISION + 0.5), kept within the signed 32-bit range. */
    int ZgetRawValue(double real) const;

    /** 10^PRECISION (1 for 0), at most 10^9. */
    int ZgetScaleFactor() const;

    /** The value text of raw when the value texts hold it, else the scaled value in the display
        format. */
    juce::String ZgetMappedString(int raw) const;
    juce::String ZgetMinValueText() const { return ZgetMappedString(maximumMinimum[1]); }
    juce::String ZgetMaxValueText() const { return ZgetMappedString(maximumMinimum[0]); }
    double ZgetScaledMin() const { return ZgetScaledValue(maximumMinimum[1]); }
    double ZgetScaledMax() const { return ZgetScaledValue(maximumMinimum[0]); }
    juce::String ZgetLowerClampedValueText(int raw) const;
    juce::String ZgetUpperClampedValueText(int raw) const;

    /** A control's own range clipped to the definition's; a step of 2147483647 means the control
        has none. */
    int ZgetEffectiveMin(int minimum) const noexcept;
    int ZgetEffectiveMax(int maximum) const noexcept;
    int ZgetEffectiveStep(int step) const noexcept;

    /** The grid point at or below the value, counted from the effective minimum; values outside the
        open effective range, and any value when the effective step is 0 or below, come back
        unchanged. */
    int ZsnapToStep(int value, int maximum, int minimum, int step) const noexcept;

    /** Writes the "max:…, min:…, step:…," line of a web-panel object and, with value texts, its
        text list ("mapStr:true, str:[…],"). `count` and `texts` are the control's own texts; a
        count below 1 takes the definition's (at most 1024 of them). Always true. */
    bool ZwriteWebRange(juce::OutputStream& stream, int count, const juce::StringArray& texts) const;

    /** Formats a scaled value with a printf-style "%.Nf" display format, independent of the locale. */
    static juce::String ZformatValue(double value, int decimals);

    //==============================================================================
    int ZgetValueType() const noexcept { return valueType; }
    const juce::var& ZgetDefaultValue() const noexcept { return defaultValue; }
    int ZgetMaximum() const noexcept { return maximumMinimum[0]; }
    int ZgetMinimum() const noexcept { return maximumMinimum[1]; }
    int ZgetStep() const noexcept { return step; }
    bool ZhasValueTexts() const noexcept { return valueTextsPresent; }
    std::uint8_t ZgetModuleTypeCode() const noexcept { return moduleTypeCode; }
    const juce::String& ZgetUnit() const noexcept { return unit; }
    std::uint16_t ZgetPrecision() const noexcept { return precision; }
    bool ZisNotRead() const noexcept { return notRead; }
    const juce::String& ZgetDisplayFormat() const noexcept { return displayFormat; }
    int ZgetDisplayDecimals() const noexcept { return displayDecimals; }
    const juce::StringArray& ZgetValueListTexts() const noexcept { return valueListTexts; }
    const juce::Array<int>& ZgetValueListItemIDs() const noexcept { return valueListIds; }
    const std::map<int, juce::String>& ZgetValueTexts() const noexcept { return valueTexts; }
    bool ZisNotCurrentValue() const noexcept { return notCurrentValue; }
    bool ZisNoPreset() const noexcept { return noPreset; }
    bool ZisPresetParameter() const noexcept { return ! noPreset; }
    bool ZisCurrentValueParameter() const noexcept { return ! notCurrentValue; }
    ZDuplicatePolicy ZgetDuplicatePolicy() const noexcept { return duplicatePolicy; }

    /** Sets the display format from precision p and step s, only while it is still empty: the
        decimals needed to show one step, capped at p; 1 to 3 give "%.1f" to "%.3f", any other
        count "%.0f". */
    void ZsetDisplayFormat(int precisionDigits, int stepSize);

    /** The policy of a DUPLICATE_POLICY text; 0 for anything unknown. */
    static ZDuplicatePolicy ZparseDuplicatePolicy(const juce::String& text) noexcept;

private:
    void zbuildValueList(const juce::XmlElement& element);
    double zpowerOfTen() const;

    int valueType = integerValue;
    juce::var defaultValue { 0 };
    int maximumMinimum[2] { 1, 0 };
    int step = 1;
    bool valueTextsPresent = false;
    std::uint8_t moduleTypeCode = 0;
    juce::String unit;
    std::uint16_t precision = 0;
    bool notRead = false;
    juce::String displayFormat;
    int displayDecimals = 0;
    juce::StringArray valueListTexts;
    juce::Array<int> valueListIds;
    std::map<int, juce::String> valueTexts;
    bool notCurrentValue = false;
    bool noPreset = false;
    ZDuplicatePolicy duplicatePolicy = ZDUPLICATE_NONE;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZParameterDefinition)
};
