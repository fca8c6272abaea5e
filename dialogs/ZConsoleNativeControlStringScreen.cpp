#include "dialogs/ZConsoleNativeControlStringScreen.h"

#include "gui/ZGUIColours.h"
#include "panels/ZControlBaseComponent.h"
#include "proxies/ZDSPProxy.h"
#include "text/ZTextLookup.h"

ZConsoleNativeControlStringScreen::ZConsoleNativeControlStringScreen()
{
    for (auto* editor : { &writeEditor, &readEditor })
    {
        editor->setFont(juce::Font(15.0f));
        editor->setColour(juce::TextEditor::backgroundColourId,
                          juce::Colour(ZGUIColours::Dialogs::readOnlyFieldBackground));
        editor->setColour(juce::TextEditor::textColourId, juce::Colours::black);
        editor->setMultiLine(true);
        // Read-only but enabled: a disabled field takes no selection, and copying is its purpose.
        editor->setReadOnly(true);
        editor->setCaretVisible(false);
    }
    setSize(initialWidth, initialHeight);
}

ZConsoleNativeControlStringScreen::~ZConsoleNativeControlStringScreen() = default;

void ZConsoleNativeControlStringScreen::showSection(juce::TextEditor& editor, bool shown)
{
    if (shown)
        addAndMakeVisible(editor);
    else
    {
        removeChildComponent(&editor);
        editor.setVisible(false);
    }
}

void ZConsoleNativeControlStringScreen::ZsetControl(ZControlBaseComponent* newControl)
{
    control = newControl;
    // Strings of a control shown before belong to another control: a control without a proxy
    // shows none.
    writeString.clear();
    readString.clear();
    auto* proxy = control != nullptr && control->ZgetProxyCount() > 0 ? control->ZgetProxy(0) : nullptr;

    readShown = control != nullptr;
    writeShown = readShown && control->ZisControllable();
    int nextTop = sectionHeight;
    if (writeShown)
    {
        writeTop = sectionHeight;
        if (proxy != nullptr)
            proxy->ZobtainDSPWriteCommandString(control->ZgetCurrentValue(), writeString);
        nextTop += sectionHeight;
    }
    readTop = nextTop;
    if (readShown && proxy != nullptr)
        proxy->ZobtainDSPReadCommandString(readString);

    writeEditor.setText(writeString, juce::dontSendNotification);
    readEditor.setText(readString, juce::dontSendNotification);
    showSection(writeEditor, writeShown);
    showSection(readEditor, readShown);
    setSize(getWidth(), readShown ? readTop + sectionHeight : sectionHeight);
    resized();
    repaint();
}

void ZConsoleNativeControlStringScreen::resized()
{
    const int w = getWidth();
    writeEditor.setBounds(75, writeTop + 20, w - 145, 40);
    readEditor.setBounds(75, readTop + 20, w - 145, 40);
}

void ZConsoleNativeControlStringScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::frameOutline));
    if (writeShown)
        g.drawRoundedRectangle(juce::Rectangle<int>(50, writeTop, w - 100, 80).toFloat(), 5.0f, 1.0f);
    if (readShown)
        g.drawRoundedRectangle(juce::Rectangle<int>(50, readTop, w - 100, 80).toFloat(), 5.0f, 1.0f);

    g.setColour(juce::Colour(ZGUIColours::Dialogs::captionText));
    g.setFont(juce::Font(15.0f));
    g.drawFittedText(ZgetUIText(663), 50, 20, w - 100, 80, juce::Justification::topLeft, 2);
    g.setFont(juce::Font(12.0f));
    if (writeShown)
        g.drawText(ZgetUIText(661), 55, writeTop + 2, w - 100, 15, juce::Justification::centredLeft, true);
    if (readShown)
        g.drawText(ZgetUIText(662), 55, readTop + 2, w - 100, 15, juce::Justification::centredLeft, true);
}
