#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <map>

/** A lookup table of a generic protocol (VALUE_TABLE) that relates three views of one value: the
    device value (DSP), the program's integer value (UI) and the display text (DS), whose leading
    number is the real value shown to the user. Parameters whose device setting is an index into a
    list of values, or a word, convert through it before any linear scale.

    Loading keeps the first entry of a device value and of an integer value; the real-to-integer
    lookups keep the first entry of each key too, while the integer-to-real values keep the last.
    Real values are keyed by trunc(real x 10^k) for k = 0 up to NUM_DECIMAL (at most 4), computed in
    double precision, so a lookup finds the entry whose real value agrees in those decimals.

    A plain record; the protocol description that owns it decides which table ids it accepts.
    Not guarded: whoever shares a table between threads locks around it.
*/
class ZGenericValueTable
{
public:
    static constexpr int maximumDecimals = 4;

    ZGenericValueTable() = default;

    /** Fills the table from a VALUE_TABLE element (its ENTRY children in document order; other
        children are ignored). Missing attributes take their defaults. A second entry of a device
        value is logged and leaves the device maps alone. Always true. */
    bool ZloadXML(const juce::XmlElement& element);

    /** Writes the element, entries in ascending device value. False at the first refused write. */
    bool ZsaveXML(juce::OutputStream& stream) const;

    /** Empties every map. */
    void ZclearContents();

    /** Makes the target a copy of this table (id, decimals and every entry); null does nothing. */
    void ZcopyTo(ZGenericValueTable* target) const;

    /** True and the integer value when the device value is in the table; otherwise false and the
        out value untouched. */
    bool ZgetUIValueForDSPValue(int dspValue, int& uiValue) const;

    /** True and the device value of the integer value; otherwise false and untouched. */
    bool ZgetDSPValueForUIValue(int uiValue, int& dspValue) const;

    /** The integer value of the entry whose real value matches in the most decimals (NUM_DECIMAL
        down to 0); false when none does, and always with a negative NUM_DECIMAL. */
    bool ZgetUIValueForRealValue(double realValue, int& uiValue) const;

    /** The display text of the device value, or null. Valid until the table changes. */
    const juce::String* ZgetTextForDSPValue(int dspValue) const;

    /** The display text of the device value that the integer value maps to, or null. */
    const juce::String* ZgetTextForUIValue(int uiValue) const;

    /** The real value of an integer value (the display text's leading number); false when absent. */
    bool ZgetRealValueForUIValue(int uiValue, double& realValue) const;

    int ZgetTableID() const noexcept { return tableID; }
    void ZsetTableID(int newID) noexcept { tableID = newID; }
    int ZgetNumDecimals() const noexcept { return numDecimals; }
    int ZgetNumEntries() const noexcept { return (int) dspToUI.size(); }

    /** The key of a real value in real-to-integer map k: trunc(real x 10^k) in double precision,
        saturated at the 32-bit limits (NaN gives 0). */
    static int ZrealValueKey(double realValue, int decimals) noexcept;

private:
    void addEntry(int dspValue, int uiValue, const juce::String& text);

    int tableID = -1;
    int numDecimals = 0;
    std::map<int, int> dspToUI;
    std::map<int, juce::String> dspToText;
    std::map<int, int> uiToDSP;
    std::map<int, double> uiToReal;
    std::array<std::map<int, int>, maximumDecimals + 1> realToUI;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericValueTable)
};
