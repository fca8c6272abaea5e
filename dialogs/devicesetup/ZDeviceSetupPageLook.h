#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look every device setup page shares: the page fill, framed sections, their headings, the
    labels beside the values and the two backgrounds of a value field. The pages give only their
    own positions. Message thread. */
class ZDeviceSetupPageLook
{
public:
    /** Where a section's frame starts, and how much narrower than the page it is. */
    static constexpr int sectionLeft = 50;
    static constexpr int sectionMargins = 100;
    static constexpr float sectionCorner = 5.0f;
    static constexpr int headingLeft = 55, headingWidth = 400, headingHeight = 15;
    static constexpr int labelLeft = 75, labelWidth = 120, labelHeight = 20;

    /** The page's background over its whole area. */
    static void ZfillPage(juce::Graphics& g, const juce::Component& page);
    /** A section's rounded frame from sectionLeft over the page's width less the margins. */
    static void ZdrawSectionFrame(juce::Graphics& g, int pageWidth, int top, int height);
    /** A section's heading, left-justified in its box at headingLeft. */
    static void ZdrawHeading(juce::Graphics& g, const juce::String& text, int y);
    /** A label (or a value drawn as text) in the label font, left-justified in its box. */
    static void ZdrawLabel(juce::Graphics& g, const juce::String& text, int x, int y, int width = labelWidth,
                           int height = labelHeight);
    /** A line in red in the label font (a page that has nothing to show says so). */
    static void ZdrawNotice(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box);

    static juce::Font ZheadingFont();
    static juce::Font ZlabelFont();

    /** Adds and shows a control on the page, or takes it off the page and hides it. */
    static void ZshowOnPage(juce::Component& control, juce::Component& page, bool shown);

    /** A value field the user edits now, or one that only shows the device's value. */
    static void ZsetFieldEditable(juce::TextEditor& field, bool editable);
    /** A label that shows one of the device's figures. */
    static void ZstyleFigureLabel(juce::Label& label);
};
