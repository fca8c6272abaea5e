#pragma once

#include <juce_core/juce_core.h>

/** The font operations of the program's look-and-feel, as the settings reach them.

    The settings store the font name and size of each language; the look-and-feel lives in a layer
    above them. The shell hands the look-and-feel to the settings through this interface, so a
    preference stored for the current language also changes what is drawn. Message thread only.
*/
class ZApplicationFonts
{
public:
    virtual ~ZApplicationFonts() = default;

    /** Picks the first installed candidate font of the current language and its size index; false
        (nothing changes) when none is installed. */
    virtual bool zpickPerferredFonts() = 0;

    /** Uses the named font when it is installed (exact name); false (nothing changes) otherwise. */
    virtual bool ZsetDefaultFontTypeFaceName(const juce::String& name) = 0;

    /** Takes the font-size index (0 to 5 change the scale; another index is kept but leaves it). */
    virtual void ZsetFontSizeScale(int index) = 0;

    virtual juce::String ZgetFontName() const = 0;
    virtual int ZgetFontSizeIndex() const = 0;
};
