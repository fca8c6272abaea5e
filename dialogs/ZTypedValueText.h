#pragma once

#include <juce_core/juce_core.h>

class ZAttributeValueList;

/** The one rule by which the dialogs show and take the typed values of driver parameters and
    protocol keys: the text of a value as its row's editor shows it, and the editor's text read
    back into the value. Types are the parameter type codes 0 to 13 (`ZgetParamTypeCaption`).

    Numbers are read and written without the process locale: decimal integers through the value
    texts' readers (leading blanks, sign, digits; saturating at 64 bits, then cut to the type's
    width), reals in their shortest text that reads back as the same value. Any thread; the list
    belongs to the caller. */

/** The editor text of value `index` shown as `type`: hex bytes "%02x" joined by blanks, decimal
    integers, "1" or "0", the text itself, or the shortest real text. Empty for type 0, an index
    outside the list or a value of another kind. */
juce::String ZgetTypedValueText(const ZAttributeValueList& values, int index, int type);

/** Reads the text as `type` and stores it into value `index` when that value has the type's kind.
    Hex bytes are stored only when the text holds at least one piece; a text value takes even an
    empty text. False when nothing was stored (type 0, another kind, no hex piece). */
bool ZstoreTypedValueText(ZAttributeValueList& values, int index, int type, const juce::String& text);
