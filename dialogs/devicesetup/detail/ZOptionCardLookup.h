#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ZIOBoardDefinition;
class ZPhysicalDevice;
class ZTolvenDeviceDefinition;
class ZTolvenDeviceID;

/** What the option card page and the card warning share: the IO board behind a card code, the
    Tolven model a found device runs as, and the look of the read-only card boxes. Message
    thread only. */
namespace ZOptionCardLookup
{
/** One framed section of a page stacked from the top; `shown` false leaves it out of layout and
    painting. */
struct Section
{
    bool shown = false;
    int top = 0;
    int height = 0;
};

/** The page's fill, then either the red line that there are no options to show (UI text 677)
    and false, or true for the caller to draw its sections. */
bool ZpaintPageOrNotice(juce::Graphics& g, const juce::Component& page, bool hasOptions);

/** A shown section's frame and heading (UI text id) over the page's width; false for a section
    not shown, which draws nothing. */
bool ZdrawSection(juce::Graphics& g, int pageWidth, const Section& section, int headingTextId);

/** Identities and designs write "no card" as 0 or as 9999999; both read 0 here. */
int ZnormaliseCardCode(int code) noexcept;

/** The IO board definition of a card code (through the definition access); null for no card, and
    for a code that names no IO board. */
const ZIOBoardDefinition* ZfindBoard(int code);

/** The board's name for a code, or UI text 676 "Empty Slot" without a board. */
juce::String ZcardName(int code);

/** Whether a found card stands for a designed one: equal codes (no card on both sides included),
    or the found board lists the designed id in its AFFELIATES. */
bool ZcardsMatch(int foundCode, int designCode);

/** The model definition held by the device's Tolven proxy; null without one. */
const ZTolvenDeviceDefinition* ZgetTolvenModel(const ZPhysicalDevice* device);

/** The Tolven identity record of the device's proxy; null without one. */
const ZTolvenDeviceID* ZgetTolvenIdentity(const ZPhysicalDevice* device);

/** Makes the child a visible child of the parent, or takes it off the parent. */
void ZshowOrRemove(juce::Component& parent, juce::Component& child, bool shown);

/** A card box: 15-pixel text, disabled, never edited. */
void ZstyleCardBox(juce::TextEditor& box);
/** The box's text and background. */
void ZshowInCardBox(juce::TextEditor& box, const juce::String& text, juce::uint32 background);
} // namespace ZOptionCardLookup
