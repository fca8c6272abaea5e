#pragma once

#include "gui/ZTextEditor.h"
#include "thirdparty/Z3rdPartyControlConfigModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <vector>

class ZControlBaseComponent;
class ZDialogScreenListener;

/** The page of the 3rd-party control config dialog: the name under which a control's DSP
    parameter is published to outside control systems, and eight read-only properties of that
    parameter, in two framed sections.

    The page keeps no rule of its own: the name editor's typing, Return and Escape go to the model
    (thirdparty/Z3rdPartyControlConfigModel.h), and every field shows the model's fields afterwards.
    A name applied by Return is reported to the listeners (the dialog) with `appliedCode`, so that
    the dialog closes as after Ok without applying twice. Message thread only. */
class ZConsole3rdPartyControlConfigScreen final : public juce::Component, public juce::TextEditor::Listener
{
public:
    static constexpr int initialWidth = 580;
    static constexpr int initialHeight = 330;
    static constexpr int nameSectionTop = 10;
    static constexpr int propertiesSectionTop = 75;
    static constexpr int rowPitch = 25;
    /** What the page reports when Return applied the name. */
    static constexpr int appliedCode = 1;

    /** The eight read-only fields, in their order on the page. */
    enum Property
    {
        dataType,
        capability,
        controlMaximum,
        controlMinimum,
        rawMaximum,
        rawMinimum,
        supportToggle,
        supportIncrement,
        numProperties
    };

    ZConsole3rdPartyControlConfigScreen();
    ~ZConsole3rdPartyControlConfigScreen() override;

    /** Fills the page from the control (not owned; null empties every field) and sizes it to its
        width x (75 + 250). */
    void ZsetControl(ZControlBaseComponent* control);

    /** Ok: the model applies the name in the editor; the dialog's result, or stayOpen. */
    int ZapplyName();

    void ZaddScreenListener(ZDialogScreenListener* listener);
    void ZremoveScreenListener(ZDialogScreenListener* listener);

    Z3rdPartyControlConfigModel& ZgetModel() noexcept { return model; }
    ZTextEditor& ZgetNameEditor() noexcept { return nameEditor; }
    ZTextEditor& ZgetPropertyEditor(Property property) noexcept { return propertyEditors[(size_t) property]; }

    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void showFields();
    void showName();

    Z3rdPartyControlConfigModel model;
    std::vector<ZDialogScreenListener*> listeners;
    std::array<juce::Label, 1 + numProperties> labels;
    ZTextEditor nameEditor;
    std::array<ZTextEditor, numProperties> propertyEditors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsole3rdPartyControlConfigScreen)
};
