#pragma once

#include "dialogs/protocolbuilder/ZGUIBuilderBaseComponent.h"
#include "dialogs/protocolbuilder/detail/ZBuilderComboBox.h"
#include "gui/ZTextEditor.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <map>
#include <memory>
#include <vector>

class ZGenericProcessProxy;
class ZGUIBuilderMessageField;

/** The protocol builder's editor of how a received message updates a parameter: which field gives
    the value, its bit mask and shift, whether a parameter proxy is made when missing, and for each
    key parameter of the protocol where its key comes from (a field, a hard-coded value or nowhere).

    One row per key definition; a row's state (field, hard-coded, unset) is read from the record
    every time. The record, the field rows and the lists are not owned and must outlive the widget.
    Listeners hear a size change. Message thread only.
*/
class ZGUIBuilderMessageProcessing : public ZGUIBuilderBaseComponent,
                                     private juce::Button::Listener,
                                     private juce::TextEditor::Listener,
                                     private juce::ComboBox::Listener
{
public:
    using Definitions = ZGenericProtocolDescription::Definitions;
    using FieldRows = std::vector<std::unique_ptr<ZGUIBuilderMessageField>>;

    static constexpr int widgetWidth = 760, headerHeight = 65, keyRowHeight = 30;
    static constexpr int unknownItem = 1000, messageFieldItem = 1, hardcodedItem = 2;
    static constexpr const char* rangeMessage = "Value must be between 0 - 255";
    static constexpr const char* nonHexMessage =
        "Value contains non hex data. Proper format shoudl be space separated Hex value \"FF\"";

    ZGUIBuilderMessageProcessing(ZGenericProcessProxy* proxy, const Definitions* keyDefinitions,
                                 const std::vector<int>* fieldIDs, const FieldRows* fieldRows, bool editable);
    ~ZGUIBuilderMessageProcessing() override;

    void ZupdateComponentLayout() override;
    void paint(juce::Graphics& g) override;

    void ZupdateParamKeys();
    void ZupdateMessageFields();
    void ZremapFieldIDs(const std::map<int, int>& newIDs);
    void ZremapKeyParameterNumbers(const std::map<int, int>& newNumbers);
    ZGenericProcessProxy* ZgetProcessProxy() const noexcept { return proxy; }
    /** Forgets the proxy (its holder deleted it) and drops the key rows: the widget does nothing
        any more. */
    void ZdetachProxy();
    void ZrefreshValuesAndStates(int ignored);

    void ZbuildKeyRows();
    void ZclearKeyRows();
    void ZrefreshFromProxy();
    void ZupdateControlStates();

    /** The text a hard-coded key's value box shows: the number it holds for the number types, so
        that it is valid again when committed; characters or hex bytes otherwise. */
    static juce::String ZgetHardcodedValueText(const juce::MemoryBlock& value, int fieldType,
                                               const juce::String& storedText);

    /** A key row makes its value and width editors when a hard-coded key first shows them (or when
        they are asked for): a text editor costs a query of the pointer's position from the display
        when it is made and again when it is deleted, and most keys come from a field. */
    struct KeyRow
    {
        juce::Label name;
        ZBuilderComboBox source, fieldBox;
        juce::Label type;
        std::unique_ptr<ZTextEditor> value, width;
    };

    int ZgetNumKeyRows() const noexcept { return (int) rows.size(); }
    KeyRow& ZgetKeyRow(int i) { return *rows[(size_t) i]; }
    ZTextEditor& ZgetKeyValueEditor(int i) { return keyEditors(*rows[(size_t) i]).first; }
    ZTextEditor& ZgetKeyWidthEditor(int i) { return keyEditors(*rows[(size_t) i]).second; }
    juce::ComboBox& ZgetValueSourceBox() noexcept { return valueSourceBox; }
    ZTextEditor& ZgetBitMaskBox() noexcept { return bitMaskBox; }
    ZTextEditor& ZgetBitShiftBox() noexcept { return bitShiftBox; }
    juce::ToggleButton& ZgetCreateProxySwitch() noexcept { return createProxySwitch; }

private:
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    void commit(juce::TextEditor& editor);
    void commitByte(juce::TextEditor& editor, bool mask);
    void commitHardcoded(int row);
    void sourceChosen(int row, int item);
    void addFieldChoices(juce::ComboBox& box) const;
    bool isFieldID(int id) const;
    void showValueSource();
    void rebuild();
    /** The row's value and width editors, made hidden and styled if it had none yet. */
    std::pair<ZTextEditor&, ZTextEditor&> keyEditors(KeyRow& row);

    ZGenericProcessProxy* proxy;
    const Definitions* keyDefinitions;
    const std::vector<int>* fieldIDs;
    const FieldRows* fieldRows;
    bool editable;
    int rowCount = 0;
    // The item last asked of the value source box: asking another one reports the change later,
    // as the framework's own notification would.
    int requestedValueItem = 0;
    bool committing = false;

    juce::Label valueSourceLabel, bitMaskLabel, bitShiftLabel, createProxyLabel, parametersLabel, sourceLabel,
        fieldsLabel, typeLabel, hardcodeLabel, widthLabel;
    ZBuilderComboBox valueSourceBox;
    ZTextEditor bitMaskBox, bitShiftBox;
    juce::ToggleButton createProxySwitch;
    std::vector<std::unique_ptr<KeyRow>> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIBuilderMessageProcessing)
};
