#include "dialogs/ZConsoleDeviceIPMappingScreen.h"

#include "gui/ZGUIColours.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

ZConsoleDeviceIPMappingScreen::ZConsoleDeviceIPMappingScreen()
{
    ipLabel.setText(ZgetUIText(429), juce::dontSendNotification);
    ZTypedValueRows::ZstyleLabel(ipLabel);
    addAndMakeVisible(ipLabel);
    ZTypedValueRows::ZstyleEditor(ipEditor);
    ipEditor.addListener(this);
    addAndMakeVisible(ipEditor);
    setSize(initialWidth, initialHeight);
}

ZConsoleDeviceIPMappingScreen::~ZConsoleDeviceIPMappingScreen()
{
    ZdetachLists();
}

void ZConsoleDeviceIPMappingScreen::Zsetup(const juce::String& ip, ZParamValueList* target,
                                           const ZTypedValueRows::Definitions* definitionList)
{
    controlIP = ip;
    targetValues = target;
    definitions = definitionList;
    if (targetValues != nullptr)
        workingValues.ZcopyFrom(targetValues);
    else
        workingValues.Zclear();
    rows.Zbuild(*this, *this, definitions);
    parametersShown = rows.ZgetCount() > 0;
    ZrefreshEditorTexts();
    setSize(getWidth(), parametersShown ? 105 + ZTypedValueRows::rowPitch * rows.ZgetCount() : 65);
    resized();
    repaint();
}

void ZConsoleDeviceIPMappingScreen::ZcommitValues()
{
    ZASSERT_MESSAGE_THREAD();
    if (targetValues != nullptr)
        targetValues->ZcopyFrom(&workingValues);
}

void ZConsoleDeviceIPMappingScreen::ZdetachLists()
{
    definitions = nullptr;
    targetValues = nullptr;
}

void ZConsoleDeviceIPMappingScreen::ZrefreshEditorTexts()
{
    ipEditor.setText(controlIP, juce::dontSendNotification);
    rows.ZrefreshTexts(workingValues);
}

bool ZConsoleDeviceIPMappingScreen::zcommitEditor(juce::TextEditor& editor, bool warn)
{
    bool accepted = true;
    if (&editor == &ipEditor)
    {
        // An emptied field is how a user takes the control address away (the Dante block clears
        // its mapping on Ok); Escape is the way back to the stored address.
        if (editor.getText().trim().isEmpty())
            controlIP.clear();
        else
            accepted = ztakeIPText(editor.getText(), controlIP);
    }
    else
        rows.ZcommitEditor(editor, workingValues);

    // The field shows the stored address again before the box, so the box never sees a stale text.
    ZrefreshEditorTexts();
    if (! accepted)
        zwarn(invalidAddressMessage, warn);
    return accepted;
}

void ZConsoleDeviceIPMappingScreen::resized()
{
    const int w = getWidth();
    ipLabel.setBounds(70, 30, 100, 20);
    ipEditor.setBounds(175, 30, w - 245, 20);
    rows.Zplace(parameterFrameTop + 20, w - 415);
}

void ZConsoleDeviceIPMappingScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::frameOutline));
    g.drawRoundedRectangle(juce::Rectangle<int>(50, ipFrameTop, w - 100, 55).toFloat(), 5.0f, 1.0f);
    if (parametersShown)
        g.drawRoundedRectangle(
            juce::Rectangle<int>(50, parameterFrameTop, w - 100, 30 + ZTypedValueRows::rowPitch * rows.ZgetCount())
                .toFloat(),
            5.0f, 1.0f);

    g.setFont(juce::Font(12.0f));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::captionText));
    g.drawText(ZgetUIText(641), 55, ipFrameTop + 2, 500, 15, juce::Justification::centredLeft, true);
    if (parametersShown)
        g.drawText(ZgetUIText(656), 55, parameterFrameTop + 2, 400, 15, juce::Justification::centredLeft, true);
}
