#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

/** A lookup table of a generic protocol (STRING_TO_INT_TABLE) that relates a text sent to or
    received from a device (DSP_STR) to the integer the program uses for it (DSP_INT). Text fields
    of messages name their table by id.

    Texts and numbers are both unique: an entry whose text or number is already present is logged
    and skipped. Texts are compared exactly (case and every character), never through a hash, so
    two different texts always stay two entries.

    A plain record; not guarded.
*/
class ZGenericStringToValueTable
{
public:
    ZGenericStringToValueTable() = default;

    /** Fills the table from a STRING_TO_INT_TABLE element. Entries with an empty text are skipped
        silently. Always true. */
    bool ZloadXML(const juce::XmlElement& element);

    /** Writes the element, entries in ascending number. False at the first refused write. */
    bool ZsaveXML(juce::OutputStream& stream) const;

    /** Makes the target a copy of this table; null does nothing. */
    void ZcopyTo(ZGenericStringToValueTable* target) const;

    void ZclearContents();

    /** True and the number of the text; otherwise false and the out value untouched. */
    bool ZgetValueForString(const juce::String& text, int& value) const;

    /** The text of the number, or the empty text. */
    juce::String ZgetStringForValue(int value) const;

    //==============================================================================
    // Editing. Each keeps the text index and the entries in step and refuses (false, nothing
    // changed) what would break uniqueness or give an entry that loading would drop.

    /** Adds number n with its decimal text; refused when n, or that text, is present. */
    bool ZaddNumber(int number);

    /** Moves the entry of the old number to the new one, text unchanged; refused when the old
        number is absent or the new one present. */
    bool ZchangeNumber(int oldNumber, int newNumber);

    /** Replaces the text of n; refused when n is absent, the text is empty or another entry holds
        it. */
    bool ZsetText(int number, const juce::String& text);

    /** Removes the entry of n; refused when n is absent. */
    bool ZremoveNumber(int number);

    /** The entries by number, in the order they are written. */
    const std::map<int, juce::String>& ZgetEntries() const noexcept { return numberToText; }

    int ZgetTableID() const noexcept { return tableID; }
    void ZsetTableID(int newID) noexcept { tableID = newID; }
    int ZgetNumEntries() const noexcept { return (int) numberToText.size(); }

private:
    int tableID = -1;
    std::map<juce::String, int> textToNumber;
    std::map<int, juce::String> numberToText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZGenericStringToValueTable)
};

/** The string tables of a protocol description by table id; fields link to its tables. */
using ZGenericStringTableMap = std::map<int, std::unique_ptr<ZGenericStringToValueTable>>;
