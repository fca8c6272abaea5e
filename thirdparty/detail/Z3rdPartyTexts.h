#pragma once

#include <juce_core/juce_core.h>

/** The texts both 3rd-party control screens show for an entry's properties, in the user's
    language. */
struct Z3rdPartyTexts
{
    /** UI 453 "None", 492 "Boolean", 491 "String", 490 "Number" for 0 to 3; empty above (no text is
        defined for them). */
    static juce::String ZdataType(int code);
    /** UI 504 "Read Only" or 503 "Read and Write". */
    static juce::String Zcapability(bool readOnly);
    /** UI 81 "Yes" or 82 "No". */
    static juce::String ZyesNo(bool yes);
};
