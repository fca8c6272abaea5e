#include "dialogs/ZConsole3rdPartyControlConfigScreen.h"

#include "dialogs/detail/ZTypedValueRows.h"
#include "gui/ZDialogScreenListener.h"
#include "gui/ZGUIColours.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
namespace ConfigUI
{
constexpr int nameSection = 502;
constexpr int propertiesSection = 477;
} // namespace ConfigUI

// Control Name, then the eight properties in the order of the page.
constexpr int configLabelTexts[] { 493, 494, 159, 474, 475, 495, 496, 497, 498 };

// Right-aligned captions that end before the fields at x 175, inside the frames.
constexpr int configLabelX = 55;
constexpr int configLabelWidth = 115;
} // namespace

ZConsole3rdPartyControlConfigScreen::ZConsole3rdPartyControlConfigScreen()
{
    for (size_t i = 0; i < labels.size(); ++i)
    {
        labels[i].setText(ZgetUIText(configLabelTexts[i]), juce::dontSendNotification);
        ZTypedValueRows::ZstyleLabel(labels[i]);
        addAndMakeVisible(labels[i]);
    }
    ZTypedValueRows::ZstyleEditor(nameEditor);
    nameEditor.addListener(this);
    addAndMakeVisible(nameEditor);
    for (auto& editor : propertyEditors)
    {
        ZTypedValueRows::ZstyleEditor(editor);
        editor.setColour(juce::TextEditor::backgroundColourId,
                         juce::Colour(ZGUIColours::Dialogs::readOnlyFieldBackground));
        editor.setReadOnly(true);
        editor.setEnabled(false);
        addAndMakeVisible(editor);
    }
    // The page takes the focus the dialog passes on, so Escape reaches the dialog window.
    setWantsKeyboardFocus(true);
    setSize(initialWidth, initialHeight);
}

ZConsole3rdPartyControlConfigScreen::~ZConsole3rdPartyControlConfigScreen()
{
    nameEditor.removeListener(this);
}

void ZConsole3rdPartyControlConfigScreen::ZsetControl(ZControlBaseComponent* control)
{
    ZASSERT_MESSAGE_THREAD();
    model.ZsetControl(control);
    showFields();
    setSize(getWidth(), propertiesSectionTop + 250);
    resized();
}

int ZConsole3rdPartyControlConfigScreen::ZapplyName()
{
    const int result = model.Zok();
    showName();
    return result;
}

void ZConsole3rdPartyControlConfigScreen::ZaddScreenListener(ZDialogScreenListener* listener)
{
    if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void ZConsole3rdPartyControlConfigScreen::ZremoveScreenListener(ZDialogScreenListener* listener)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void ZConsole3rdPartyControlConfigScreen::showFields()
{
    const auto& fields = model.ZgetFields();
    const juce::String* texts[] { &fields.dataType,       &fields.capability,      &fields.controlMaximum,
                                  &fields.controlMinimum, &fields.rawMaximum,      &fields.rawMinimum,
                                  &fields.supportToggle,  &fields.supportIncrement };
    for (size_t i = 0; i < propertyEditors.size(); ++i)
        propertyEditors[i].setText(*texts[i], juce::dontSendNotification);
    showName();
}

void ZConsole3rdPartyControlConfigScreen::showName()
{
    // Only a text the model changed is put back: rewriting the same text would move the caret.
    if (nameEditor.getText() != model.ZgetFields().name)
        nameEditor.setText(model.ZgetFields().name, juce::dontSendNotification);
}

void ZConsole3rdPartyControlConfigScreen::textEditorTextChanged(juce::TextEditor& editor)
{
    if (&editor != &nameEditor)
        return;
    model.ZnameChanged(editor.getText());
    showName();
}

void ZConsole3rdPartyControlConfigScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor != &nameEditor)
        return;
    const int result = model.ZnameReturnPressed(editor.getText());
    showName();
    if (result != Z3rdPartyControlConfigModel::resultApplied)
        return;
    // A listener may close the dialog; the list is copied first.
    const auto told = listeners;
    for (auto* listener : told)
        listener->ZscreenResult(appliedCode);
}

void ZConsole3rdPartyControlConfigScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor != &nameEditor)
        return;
    model.ZnameEscapePressed();
    showName();
}

void ZConsole3rdPartyControlConfigScreen::resized()
{
    const int editorWidth = getWidth() - 260;
    labels[0].setBounds(configLabelX, nameSectionTop + 20, configLabelWidth, 20);
    nameEditor.setBounds(175, nameSectionTop + 20, editorWidth, 20);
    for (int i = 0; i < numProperties; ++i)
    {
        const int y = propertiesSectionTop + 20 + rowPitch * i;
        labels[(size_t) i + 1].setBounds(configLabelX, y, configLabelWidth, 20);
        propertyEditors[(size_t) i].setBounds(175, y, editorWidth, 20);
    }
}

void ZConsole3rdPartyControlConfigScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::frameOutline));
    g.drawRoundedRectangle(juce::Rectangle<int>(50, nameSectionTop, w - 100, 55).toFloat(), 5.0f, 1.0f);
    g.drawRoundedRectangle(
        juce::Rectangle<int>(50, propertiesSectionTop, w - 100, 30 + rowPitch * numProperties).toFloat(), 5.0f, 1.0f);

    g.setFont(juce::Font(12.0f));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::captionText));
    g.drawText(ZgetUIText(ConfigUI::nameSection), 55, nameSectionTop + 2, 400, 15, juce::Justification::centredLeft,
               true);
    g.drawText(ZgetUIText(ConfigUI::propertiesSection), 55, propertiesSectionTop + 2, 400, 15,
               juce::Justification::centredLeft, true);
}
