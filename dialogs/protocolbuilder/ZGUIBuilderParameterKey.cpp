#include "dialogs/protocolbuilder/ZGUIBuilderParameterKey.h"

#include "app/ZAlerts.h"
#include "dialogs/protocolbuilder/detail/ZBuilderLook.h"
#include "gui/ZLookAndFeel.h"
#include "platform/ZThreadCheck.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"
#include "thirdparty/protocol/ZGenericTypes.h"
#include "thirdparty/protocol/ZGenericValueText.h"

ZGUIBuilderParameterKey::ZGUIBuilderParameterKey(ZGenericParamIDDefinition* definitionToEdit, bool isEditable)
    : definition(definitionToEdit), editable(isEditable)
{
    ZBuilderLook::ZstyleLabel(numberLabel, ZgetStandardFontHeights().h18, juce::Justification::centred);
    ZBuilderLook::ZstyleTextEditor(nameEditor);
    ZBuilderLook::ZstyleComboBox(typeBox, juce::Justification::centredLeft);
    ZBuilderLook::ZstyleTextEditor(defaultEditor);

    // "Unknown" (type 0) is never offered: a definition read with it shows an empty box.
    for (int type = Z_BINARY; type < Z_PARAM_TYPE_MAX; ++type)
        typeBox.addItem(ZgetParamTypeCaption(type), type + 1);

    for (auto* control :
         std::initializer_list<juce::Component*> { &numberLabel, &nameEditor, &typeBox, &defaultEditor })
        addAndMakeVisible(control);
    nameEditor.addListener(this);
    defaultEditor.addListener(this);
    typeBox.addListener(this);

    ZrefreshFromDefinition();
    ZupdateControlStates();
    ZupdateComponentLayout();
}

ZGUIBuilderParameterKey::~ZGUIBuilderParameterKey()
{
    ZdetachDefinition();
    nameEditor.removeListener(this);
    defaultEditor.removeListener(this);
    typeBox.removeListener(this);
}

void ZGUIBuilderParameterKey::ZupdateComponentLayout()
{
    if (definition == nullptr)
        return;
    numberLabel.setBounds(0, 0, 40, 20);
    nameEditor.setBounds(60, 0, 200, 20);
    typeBox.setBounds(280, 0, 140, 20);
    defaultEditor.setBounds(440, 0, 200, 20);
    zapplySize({ 0, 0, rowWidth, rowHeight });
}

void ZGUIBuilderParameterKey::ZrefreshFromDefinition()
{
    if (definition == nullptr)
        return;
    // The id is a plain int from a file: + 1 in 64 bits, so the largest id shows its number.
    numberLabel.setText(juce::String((juce::int64) definition->ZgetID() + 1), juce::dontSendNotification);
    nameEditor.setText(definition->ZgetName(), false);
    const int type = definition->ZgetType();
    typeBox.setSelectedId(type >= Z_BINARY && type < Z_PARAM_TYPE_MAX ? type + 1 : 0, juce::dontSendNotification);
    defaultEditor.setText(definition->ZgetDefaultValue(), false);
}

void ZGUIBuilderParameterKey::ZrefreshFromDefinition(int)
{
    ZrefreshFromDefinition();
}

void ZGUIBuilderParameterKey::ZupdateControlStates()
{
    if (definition == nullptr)
        return;
    const bool named = definition->ZgetName().isNotEmpty();
    ZBuilderLook::ZsetEditorEnabled(nameEditor, editable);
    ZBuilderLook::ZsetComboBoxEnabled(typeBox, editable && named);
    ZBuilderLook::ZsetEditorEnabled(defaultEditor, editable && named && definition->ZgetType() != Z_INVALID);
}

void ZGUIBuilderParameterKey::ZdetachDefinition()
{
    definition = nullptr;
    editable = false;
}

void ZGUIBuilderParameterKey::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    commit(editor);
}

void ZGUIBuilderParameterKey::textEditorFocusLost(juce::TextEditor& editor)
{
    commit(editor);
}

void ZGUIBuilderParameterKey::textEditorEscapeKeyPressed(juce::TextEditor&)
{
    ZrefreshFromDefinition();
}

void ZGUIBuilderParameterKey::commit(juce::TextEditor& editor)
{
    if (definition == nullptr || committing)
        return;
    if (&editor == &nameEditor)
        commitName();
    else if (&editor == &defaultEditor)
        commitDefault();
}

void ZGUIBuilderParameterKey::commitName()
{
    ZASSERT_MESSAGE_THREAD();
    definition->ZsetName(nameEditor.getText());
    ZnotifyParameterKeyNameChanged(); // the holder may rebuild its rows: nothing of this row after it
}

void ZGUIBuilderParameterKey::commitDefault()
{
    ZASSERT_MESSAGE_THREAD();
    const auto text = defaultEditor.getText();
    if (text == definition->ZgetDefaultValue())
    {
        ZrefreshFromDefinition();
        return;
    }

    juce::String message;
    if (! definition->ZvalidateValueText(text, message))
    {
        const juce::Component::SafePointer<ZGUIBuilderParameterKey> self(this);
        committing = true;
        ZwarnOkCancel(message);
        if (self == nullptr)
            return;
        committing = false;
        ZrefreshFromDefinition();
        return;
    }

    definition->ZsetDefaultValue(text);
    ZrefreshFromDefinition();
    ZnotifyParameterKeyDefaultChanged(); // last: the holder may rebuild its rows
}

void ZGUIBuilderParameterKey::comboBoxChanged(juce::ComboBox* box)
{
    ZASSERT_MESSAGE_THREAD();
    if (definition == nullptr || box != &typeBox || typeBox.getSelectedId() == 0)
        return;
    definition->ZsetType(typeBox.getSelectedId() - 1);

    juce::String message;
    if (! definition->ZvalidateValueText(definition->ZgetDefaultValue(), message))
    {
        // The default is replaced before the box shows, so the row never holds a default its type
        // refuses, whatever happens while the box is up.
        definition->ZsetDefaultValue({});
        const juce::Component::SafePointer<ZGUIBuilderParameterKey> self(this);
        committing = true;
        ZwarnOkCancel(message + clearingDefaultText);
        if (self == nullptr)
            return;
        committing = false;
    }
    ZrefreshFromDefinition();
}
