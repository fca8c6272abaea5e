#pragma once

#include "dialogs/protocolbuilder/ZGUIBuilderBaseComponent.h"
#include "dialogs/protocolbuilder/detail/ZBuilderComboBox.h"
#include "gui/ZTextEditor.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <memory>
#include <unordered_map>
#include <vector>

class ZGenericFieldDescription;

/** One row of the protocol builder that edits one field of a message: what gives its bytes (its
    kind), its type, width and fixed value, and the options of that combination (terminator, byte
    order, lookup table, format, checksum cover). Every accepted choice goes into the field at once.

    The field and the lists are not owned: the message widget keeps them alive while the row exists
    or detaches the row first. The key, device and lookup-table boxes are refilled by the holder
    when the protocol's definitions or tables change; clearing a box that had a choice posts its
    change, which then stores the choice the refill left. Listeners hear a size change and the field
    becoming or leaving the checksum field. Message thread only.
*/
class ZGUIBuilderMessageField : public ZGUIBuilderBaseComponent,
                                private juce::Button::Listener,
                                private juce::TextEditor::Listener,
                                private juce::ComboBox::Listener
{
public:
    using Numbers = std::vector<int>;
    using Definitions = ZGenericProtocolDescription::Definitions;

    /** Item ids of the fixed entries. */
    static constexpr int unknownKindItem = 100, unknownParameterItem = 1001, noTableItem = 1001,
                         variableWidthItem = 1000, checksumTypeItem = 101;
    /** Kinds of the kind and validate boxes. */
    enum Kind
    {
        keyKind = 1,
        deviceKind = 2,
        valueKind = 3,
        hardcodedKind = 4,
        proxyKind = 5,
        udpPortKind = 6,
        sequenceKind = 7,
        checksumKind = 8,
        generalDataKind = 9
    };

    ZGUIBuilderMessageField(ZGenericFieldDescription* field, int direction, const Numbers* keyNumbers,
                            const Definitions* keyDefinitions, const Numbers* deviceNumbers,
                            const Definitions* deviceDefinitions, const Numbers* lookupTableIDs, bool editable);
    ~ZGUIBuilderMessageField() override;

    /** Shows the groups that apply to the field in one row and takes its width by 25. */
    void ZupdateComponentLayout() override;

    /** Shows the field in the controls without notifying anyone. */
    void ZrefreshFromField();
    void ZrefreshFromField(int ignored);

    /** Enables and colours the controls from the editable flag, the direction and the field. */
    void ZupdateControlStates();

    void ZfillKeyParameterChoices();
    void ZfillDeviceParameterChoices();
    void ZfillLookupTableChoices();

    void ZsetMessageDirection(int newDirection);
    /** A message without checksum field covers no field by it. */
    void ZsetMessageHasCheckSum(bool hasCheckSum);
    void ZsetFieldTitle(const juce::String& text);
    const juce::String& ZgetFieldTitle() const noexcept { return title; }

    /** Renumbers the PARAM_NUM of a key (device) field whose number is in the map. */
    void ZremapKeyParameterNumber(const std::unordered_map<int, int>& newNumbers);
    void ZremapDeviceParameterNumber(const std::unordered_map<int, int>& newNumbers);

    /** Forgets the field and the number lists and turns editing off: the row does nothing any more. */
    void ZdetachField();
    ZGenericFieldDescription* ZgetFieldDescription() const noexcept { return field; }

    /** The kind the kind box shows for a field. */
    static int ZgetFieldKind(const ZGenericFieldDescription& field);

    juce::Label& ZgetTitleLabel() noexcept { return titleLabel; }
    juce::Label& ZgetValueLabel() noexcept { return valueLabel; }
    juce::Label& ZgetParameterLabel() noexcept { return parameterLabel; }
    juce::Label& ZgetTerminationLabel() noexcept { return terminationLabel; }
    juce::Label& ZgetReadTerminationLabel() noexcept { return readTerminationLabel; }
    juce::Label& ZgetWriteTerminationLabel() noexcept { return writeTerminationLabel; }
    juce::Label& ZgetByteOrderLabel() noexcept { return byteOrderLabel; }
    juce::Label& ZgetLookupTableLabel() noexcept { return lookupTableLabel; }
    juce::Label& ZgetFormatLabel() noexcept { return formatLabel; }
    juce::Label& ZgetCheckSumLabel() noexcept { return checkSumLabel; }
    juce::ComboBox& ZgetKindBox() noexcept { return kindBox; }
    juce::ComboBox& ZgetValidateBox() noexcept { return validateBox; }
    juce::ComboBox& ZgetDataTypeBox() noexcept { return dataTypeBox; }
    juce::ComboBox& ZgetCheckSumTypeBox() noexcept { return checkSumTypeBox; }
    juce::ComboBox& ZgetRawTypeBox() noexcept { return rawTypeBox; }
    juce::ComboBox& ZgetWidthBox() noexcept { return widthBox; }
    /** The row makes its text editors when it first shows them (or when asked for them here): a text
        editor costs a query of the pointer's position from the display when it is made and again when
        it is deleted, and most rows of a large message never show theirs. */
    ZTextEditor& ZgetValueEditor() { return editorFor(valueEditor); }
    juce::ToggleButton& ZgetByteOrderToggle() noexcept { return byteOrderToggle; }
    juce::ToggleButton& ZgetCheckSumToggle() noexcept { return checkSumToggle; }
    ZTextEditor& ZgetFormatEditor() { return editorFor(formatEditor); }
    juce::ComboBox& ZgetLookupTableBox() noexcept { return lookupTableBox; }
    juce::ComboBox& ZgetTerminationBox() noexcept { return terminationBox; }
    juce::ToggleButton& ZgetReadTerminationToggle() noexcept { return readTerminationToggle; }
    juce::ToggleButton& ZgetWriteTerminationToggle() noexcept { return writeTerminationToggle; }
    juce::ComboBox& ZgetKeyBox() noexcept { return keyBox; }
    juce::ComboBox& ZgetDeviceBox() noexcept { return deviceBox; }

private:
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    void fullUpdate();
    void kindChosen(int kind);
    void validateChosen(int kind);
    void parameterChosen(juce::ComboBox& box, const Numbers* numbers);
    void commit(juce::TextEditor& editor);
    void fillParameterChoices(juce::ComboBox& box, const Numbers* numbers, const Definitions* definitions,
                              bool fieldUsesBox);
    void showParameter(juce::ComboBox& box, const Numbers* numbers, bool fieldUsesBox);
    int lookupTableItem() const;
    bool valueGroupShown() const;
    void remap(const std::unordered_map<int, int>& newNumbers, bool keys);
    /** The editor, made, styled, filled from the field and hidden if the row had none yet. */
    ZTextEditor& editorFor(std::unique_ptr<ZTextEditor>& editor);
    void updateEditorStates();

    ZGenericFieldDescription* field;
    int direction;
    const Numbers* keyNumbers;
    const Definitions* keyDefinitions;
    const Numbers* deviceNumbers;
    const Definitions* deviceDefinitions;
    const Numbers* lookupTableIDs;
    bool messageHasCheckSum = false;
    bool editable;
    juce::String title;
    // A warning shown from a commit takes the focus from the field, which would commit it again
    // while the box is up.
    bool committing = false;

    juce::Label valueLabel, byteOrderLabel, checkSumLabel, formatLabel, lookupTableLabel, terminationLabel,
        readTerminationLabel, writeTerminationLabel, parameterLabel, titleLabel;
    ZBuilderComboBox kindBox, validateBox, dataTypeBox, checkSumTypeBox, rawTypeBox, widthBox;
    juce::ToggleButton byteOrderToggle, checkSumToggle;
    ZBuilderComboBox lookupTableBox, terminationBox;
    juce::ToggleButton readTerminationToggle, writeTerminationToggle;
    ZBuilderComboBox keyBox, deviceBox;
    std::unique_ptr<ZTextEditor> valueEditor, formatEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIBuilderMessageField)
};
