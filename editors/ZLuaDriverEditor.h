#pragma once

#include "editors/detail/ZFormEditor.h"

#include <memory>
#include <vector>

class ZLuaDriverContainer;

/** The form on which the user describes one Lua device driver: its identity and texts, its point
    counts and its list of device-specific parameters, kept in the driver definition of the
    displayed Lua driver document. The canvas carries ordinary widgets instead of object views.

    A text is taken when the user presses Return or leaves the field; Escape brings back the stored
    text. A name or description that another driver already uses is never stored silently: the user
    either takes the first free variant or keeps the old value. While the driver runs under test
    (display mode 1) the form is read-only and greyed but still follows the document.

    Widgets carry component ids ("name", "description", "inputs", "param.2.type", ...) so that the
    hosting panel and the tests can find them. Message thread only.
*/
class ZLuaDriverEditor : public ZFormEditor, public juce::ComboBox::Listener, public juce::TextEditor::Listener
{
public:
    static constexpr juce::uint32 deleteButtonColour = 0xFFFFC0CB;
    static constexpr juce::uint32 readOnlyFieldColour = 0xFFAAAAAA;
    static constexpr juce::uint32 frameColour = 0xFFDDDDDD;
    static constexpr juce::uint32 separatorColour = 0xFF555555;
    static constexpr juce::uint32 hintColour = 0xFFFF0000;
    static constexpr int formWidth = 600;
    static constexpr int minimumHeight = 800;
    static constexpr int rowPitch = 25;
    static constexpr int firstRowY = 460;

    explicit ZLuaDriverEditor(ZBaseContainer* container = nullptr);
    ~ZLuaDriverEditor() override;

    /** Editable only in mode 0 (design); mode 1 is the driver running under test. */
    void ZsetDisplayMode(int mode) override;

    /** Every widget from the definition, without notifying the widgets' listeners. */
    void zrefreshFromContainer();
    void zupdateEnabledState();
    /** 600 wide; tall enough for every parameter row, at least 800. */
    void zupdateContainerSize();
    /** Takes the text of one field into the definition (see the class comment). */
    void zapplyEditedText(juce::TextEditor& editor);

    int ZgetNumParameterRows() const noexcept { return (int) rows.size(); }

    //==============================================================================
    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

private:
    struct ParameterRow
    {
        juce::Label index;
        juce::TextEditor name, defaultValue;
        juce::ComboBox type;
        juce::TextButton remove;
    };

    ZLuaDriverContainer* driver() const;
    int margin() const noexcept;
    void addRow(int position);
    void askAndStore(const juce::String& typed, bool isName);

    juce::Label title, idLabel, idValue, nameLabel, descriptionLabel, manufacturerLabel, typeLabel, versionLabel,
        authorLabel, createdLabel, createdValue, modifiedLabel, modifiedValue, inputsLabel, outputsLabel,
        netInputsLabel, netOutputsLabel, parametersLabel, nameHeading, defaultHeading, typeHeading;
    juce::TextEditor nameEditor, descriptionEditor, manufacturerEditor, typeEditor, versionEditor, authorEditor;
    juce::ComboBox inputsBox, outputsBox, netInputsBox, netOutputsBox;
    juce::TextButton addButton;
    std::vector<std::unique_ptr<ParameterRow>> rows;

    bool editableForm = true;
    bool applyingText = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLuaDriverEditor)
};
