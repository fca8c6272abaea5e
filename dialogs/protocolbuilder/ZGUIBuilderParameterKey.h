#pragma once

#include "dialogs/protocolbuilder/ZGUIBuilderBaseComponent.h"
#include "gui/ZTextEditor.h"

class ZGenericParamIDDefinition;

/** One row of the protocol builder that edits a key or device parameter definition of a protocol:
    its number (shown as ID + 1), NAME, type and DEFAULT. Every accepted change goes into the
    definition at once.

    The enabled states are set once, at construction, from the editable flag, NAME and the type: a
    definition without a name keeps its type and default locked for the row's life, as the detail
    screen builds its rows anew when it wants them to follow. A DEFAULT is checked against the type
    before it is stored; a type under which the stored DEFAULT no longer holds replaces it by the
    type's own default after a warning.

    The definition is not owned and must outlive the row or be detached first. Listeners hear a
    committed name (also an unchanged one), an accepted default, and a size change. Message thread
    only.
*/
class ZGUIBuilderParameterKey : public ZGUIBuilderBaseComponent,
                                private juce::TextEditor::Listener,
                                private juce::ComboBox::Listener
{
public:
    static constexpr int rowWidth = 660, rowHeight = 25;

    /** Follow-on line of the warning when a type change throws the old default away. */
    static constexpr const char* clearingDefaultText = "\n\nClearing old default value.";

    ZGUIBuilderParameterKey(ZGenericParamIDDefinition* definition, bool editable);
    ~ZGUIBuilderParameterKey() override;

    /** Places the four controls and takes 660 x 25 at (0, 0) when the row has another size. */
    void ZupdateComponentLayout() override;

    /** Shows the definition in the four controls without notifying anyone. */
    void ZrefreshFromDefinition();
    void ZrefreshFromDefinition(int ignored);

    /** Enables the controls from the editable flag, NAME and the type, with their backgrounds. */
    void ZupdateControlStates();

    /** Forgets the definition and turns editing off: the row does nothing any more. */
    void ZdetachDefinition();
    ZGenericParamIDDefinition* ZgetDefinition() const noexcept { return definition; }

    juce::Label& ZgetNumberLabel() noexcept { return numberLabel; }
    ZTextEditor& ZgetNameEditor() noexcept { return nameEditor; }
    juce::ComboBox& ZgetTypeBox() noexcept { return typeBox; }
    ZTextEditor& ZgetDefaultEditor() noexcept { return defaultEditor; }

private:
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    void commit(juce::TextEditor& editor);
    void commitName();
    void commitDefault();

    ZGenericParamIDDefinition* definition;
    bool editable;
    // A warning shown from a commit takes the focus from the field, which would commit it again
    // while the box is up.
    bool committing = false;

    juce::Label numberLabel;
    ZTextEditor nameEditor;
    juce::ComboBox typeBox;
    ZTextEditor defaultEditor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIBuilderParameterKey)
};
