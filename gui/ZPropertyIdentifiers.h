#pragma once

#include "model/ZObjectPropertySet.h"

#include <juce_core/juce_core.h>

/** The input box that edits a property, with the box class and row height of the sheet. */
enum class ZPropertyEditorKind
{
    text = 0,
    multiLine = 1,
    int32 = 2,
    int64 = 3,
    colour = 4,
    numberCombo = 5,
    stringCombo = 6,
    booleanCombo = 7,
    checkBox = 8,
    date = 9,
    time = 10,
    file = 11,
    actionButton = 12,
    actionList = 13,
    percentage = 14,
    script = 15
};

/** One editor kind: its name, the box class that edits it, how many boxes of it the sheet owns and
    the height of its row. */
struct ZPropertyEditorKindRow
{
    const char* name;
    const char* boxClass;
    int boxes;
    /** For the action list, the height before a value is shown; it follows the entries then. */
    int rowHeight;
};

/** One group of rows: a header that is a UI text plus a fixed suffix, or a literal. */
struct ZPropertyGroupRow
{
    /** -1 when the header is the literal. */
    int headerUIText;
    const char* headerSuffix;
    const char* literalHeader;
};

/** What the sheet knows of one property id. */
struct ZPropertyIdentifierRow
{
    int group;
    int labelUIText;
    const char* labelSuffix;
    ZPropertyEditorKind kind;
    /** The fixed choice list, 1 to 20; 0 for none. */
    int list;
    /** For file rows: what the chooser offers; null for its default. */
    const char* fileExtension;
    /** Combo rows without a fixed list: the objects give the choices with every report. */
    bool choicesFromObjects;
    /** Disabled as soon as more than one object reports it. */
    bool oneObjectOnly;
    /** -1 for a row without a tooltip. */
    int tooltipStatusText;
    const char* tooltipSuffix;
};

/** A fixed list of choices: names in the order the box shows them, each with the value it stands
    for (a number combo box reports the value, a string combo box the name). */
struct ZPropertyChoiceList
{
    juce::StringArray names;
    juce::Array<int> values;
};

/** The texts of the sheet in the language that was set when they were first asked for. */
struct ZPropertyTexts
{
    juce::StringArray headers; // one per group
    juce::StringArray labels; // one per property id
    juce::StringArray tooltips; // one per property id; empty for none
};

/** The constant vocabulary of the property sheet: for each of the 213 property ids its group,
    label, tooltip, input box and fixed choices, the 43 group headers, the 16 editor kinds and the
    20 fixed choice lists. Objects only use the ids; everything here is the sheet's business.

    Rows are constant data; the texts are looked up once, at the first `ZgetTexts` (the first sheet
    built), and stay in that language for the life of the process. Lookups of a number outside a
    table answer an empty row rather than reading past it. Message thread for the texts.
*/
class ZPropertyIdentifiers
{
public:
    static constexpr int idCount = ZPropertyIds::count;
    static constexpr int groupCount = 43;
    static constexpr int kindCount = 16;
    static constexpr int listCount = 20;

    /** The session time-out list and the value that older files hold for its "30 mins" entry:
        such a value is kept and offered as an entry of its own (see ZgetChoiceListShowing). */
    static constexpr int timeoutList = 16;
    static constexpr int keptTwentyMinutes = 1200000;

    static bool ZisValidKind(int kind) noexcept { return kind >= 0 && kind < kindCount; }

    /** Kind 0 to 15; an empty row (no name, no boxes) otherwise. */
    static const ZPropertyEditorKindRow& ZgetKind(int kind) noexcept;

    /** Group 0 to 42; an empty row otherwise. */
    static const ZPropertyGroupRow& ZgetGroup(int group) noexcept;

    /** Id 0 to 212; an empty row (group -1) otherwise. */
    static const ZPropertyIdentifierRow& ZgetIdentifier(int propertyId) noexcept;

    /** List 1 to 20; an empty list otherwise. */
    static const ZPropertyChoiceList& ZgetChoiceList(int list);

    /** The list as a box shows it while the objects hold `value`: the list itself, or, for a value
        the list only keeps from older files, the list with that value's own entry in its place in
        the order. */
    static const ZPropertyChoiceList& ZgetChoiceListShowing(int list, int value);

    /** The headers, labels and tooltips, looked up at the first call. */
    static const ZPropertyTexts& ZgetTexts();
};
