#include "dialogs/devicesetup/ZDeviceSetupPageLook.h"

#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"

namespace Colours = ZGUIColours::DeviceSetup;

void ZDeviceSetupPageLook::ZfillPage(juce::Graphics& g, const juce::Component& page)
{
    g.setColour(juce::Colour(Colours::pageBackground));
    g.fillRect(page.getLocalBounds());
}

void ZDeviceSetupPageLook::ZdrawSectionFrame(juce::Graphics& g, int pageWidth, int top, int height)
{
    g.setColour(juce::Colour(Colours::sectionFrame));
    // Half a pixel in, so the one-pixel line covers whole pixels instead of blending over two.
    const auto frame = juce::Rectangle<int>(sectionLeft, top, pageWidth - sectionMargins, height).toFloat();
    g.drawRoundedRectangle(frame.reduced(0.5f), sectionCorner, 1.0f);
}

void ZDeviceSetupPageLook::ZdrawHeading(juce::Graphics& g, const juce::String& text, int y)
{
    g.setColour(juce::Colour(Colours::sectionHeadingText));
    g.setFont(ZheadingFont());
    g.drawText(text, headingLeft, y, headingWidth, headingHeight, juce::Justification::centredLeft, true);
}

void ZDeviceSetupPageLook::ZdrawLabel(juce::Graphics& g, const juce::String& text, int x, int y, int width, int height)
{
    g.setColour(juce::Colour(Colours::labelText));
    g.setFont(ZlabelFont());
    g.drawText(text, x, y, width, height, juce::Justification::centredLeft, true);
}

void ZDeviceSetupPageLook::ZdrawNotice(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box)
{
    g.setColour(juce::Colours::red);
    g.setFont(ZlabelFont());
    g.drawText(text, box, juce::Justification::centredLeft, true);
}

juce::Font ZDeviceSetupPageLook::ZheadingFont()
{
    return juce::Font(ZgetStandardFontHeights().h12);
}

juce::Font ZDeviceSetupPageLook::ZlabelFont()
{
    return juce::Font(ZgetStandardFontHeights().h15);
}

void ZDeviceSetupPageLook::ZshowOnPage(juce::Component& control, juce::Component& page, bool shown)
{
    if (shown)
        page.addAndMakeVisible(control);
    else
    {
        page.removeChildComponent(&control);
        control.setVisible(false);
    }
}

void ZDeviceSetupPageLook::ZsetFieldEditable(juce::TextEditor& field, bool editable)
{
    field.setEnabled(editable);
    field.setReadOnly(! editable);
    field.setColour(juce::TextEditor::backgroundColourId,
                    juce::Colour(editable ? Colours::editedFieldBackground : Colours::readOnlyFieldBackground));
    // The program's look gives editors white text, which vanishes on the light grey of a field being
    // edited; the pages draw field text like their labels.
    field.setColour(juce::TextEditor::textColourId, juce::Colour(Colours::labelText));
    field.repaint();
}

void ZDeviceSetupPageLook::ZstyleFigureLabel(juce::Label& label)
{
    label.setFont(ZlabelFont());
    label.setColour(juce::Label::textColourId, juce::Colour(Colours::readOnlyFieldBackground));
    label.setJustificationType(juce::Justification::centredLeft);
}
