#include "dialogs/detail/ZTypedValueRows.h"

#include "dialogs/ZTypedValueText.h"
#include "dspdata/ZAttributeValueList.h"
#include "gui/ZGUIColours.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"
#include "thirdparty/protocol/ZGenericValueText.h"

void ZTypedValueRows::ZstyleLabel(juce::Label& label)
{
    label.setJustificationType(juce::Justification::centredRight);
    label.setFont(juce::Font(15.0f));
    label.setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::Dialogs::titleText));
}

void ZTypedValueRows::ZstyleEditor(juce::TextEditor& editor)
{
    editor.setFont(juce::Font(15.0f));
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::fieldBackground));
    editor.setColour(juce::TextEditor::textColourId, juce::Colours::black);
}

void ZTypedValueRows::Zbuild(juce::Component& screen, juce::TextEditor::Listener& listener,
                             const Definitions* definitions)
{
    const int count = definitions != nullptr ? (int) definitions->size() : 0;
    typeCodes.clearQuick();
    for (int row = 0; row < count; ++row)
    {
        const auto& definition = *(*definitions)[(size_t) row];
        if (row >= editors.size())
        {
            auto* name = names.add(std::make_unique<juce::Label>());
            auto* type = types.add(std::make_unique<juce::Label>());
            auto* editor = editors.add(std::make_unique<ZTextEditor>());
            ZstyleLabel(*name);
            ZstyleLabel(*type);
            ZstyleEditor(*editor);
            editor->addListener(&listener);
            screen.addAndMakeVisible(*name);
            screen.addAndMakeVisible(*type);
            screen.addAndMakeVisible(*editor);
        }
        names[row]->setText(definition.ZgetName() + " :", juce::dontSendNotification);
        types[row]->setText(ZgetParamTypeCaption(definition.ZgetType()), juce::dontSendNotification);
        typeCodes.add(definition.ZgetType());
    }
    // Removing a row's children takes them out of the screen before they are deleted.
    names.removeRange(count, names.size());
    types.removeRange(count, types.size());
    editors.removeRange(count, editors.size());
}

void ZTypedValueRows::Zplace(int firstTop, int editorWidth)
{
    for (int row = 0; row < editors.size(); ++row)
    {
        const int y = firstTop + rowPitch * row;
        names[row]->setBounds(70, y, 100, 20);
        types[row]->setBounds(175, y, 150, 20);
        editors[row]->setBounds(345, y, editorWidth, 20);
    }
}

void ZTypedValueRows::ZrefreshTexts(const ZAttributeValueList& values)
{
    for (int row = 0; row < editors.size(); ++row)
        editors[row]->setText(ZgetTypedValueText(values, row, typeCodes[row]), juce::dontSendNotification);
}

int ZTypedValueRows::ZgetRowOf(const juce::Component* editor) const
{
    for (int row = 0; row < editors.size(); ++row)
        if (editors[row] == editor)
            return row;
    return -1;
}

bool ZTypedValueRows::ZcommitEditor(const juce::TextEditor& editor, ZAttributeValueList& values) const
{
    const int row = ZgetRowOf(&editor);
    return row >= 0 && ZstoreTypedValueText(values, row, typeCodes[row], editor.getText());
}
