#pragma once

#include "gui/controls/ZGUIControlComponent.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

class ZControlCTLTextEditorComponent;

/** The view of the script editor of a control-logic Lua block: a multi-line code editor of the
    control's text value (plain text, no syntax colouring), with Submit, "Load script from file..."
    and "Save script to file..." above it.

    The model stores the script with every carriage return written as backslash and "r"; the editor
    shows real line breaks. While the panel is edited off line every change is stored at once; on
    line the changes are held in the editor until Submit sends them, and Submit is pink while
    there are any. A read-only control shows the script without buttons.

    Script files are read whole as UTF-8, at most 1 MiB; a file that is empty, too large, not valid
    UTF-8 or unreadable changes nothing and is logged. Saving replaces the chosen file only once the
    new content is complete. The file choosers are modal and go through the alert seam. Message
    thread only. */
class ZGUIControlCTLTextEditorComponent : public ZGUIControlComponent,
                                          public juce::Button::Listener,
                                          public juce::CodeDocument::Listener
{
public:
    static constexpr int minimumEditorSize = 200;
    static constexpr juce::uint32 nothingToSubmitColour = 0xFFD3D3D3;
    static constexpr juce::uint32 pendingChangesColour = 0xFFFFC0CB;
    /** The largest script file that is loaded. */
    static constexpr juce::int64 maximumScriptFileBytes = 1 << 20;

    /** What reading a script file came to. */
    enum class ScriptFileRead
    {
        loaded,
        empty,
        unreadable,
        tooLarge,
        notUTF8
    };

    explicit ZGUIControlCTLTextEditorComponent(ZComponent* model);
    ~ZGUIControlCTLTextEditorComponent() override;

    //==============================================================================
    /** A new code editor on the document, and the three buttons. */
    void ZattachGUI() override;

    /** The script from the model replaces the document, unsent changes included; the buttons
        follow the read-only and load-file flags. */
    void ZobtainDataFromModel() override;
    void ZcontrolValueChanged(ZControlBaseComponent& control) override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    void buttonClicked(juce::Button* button) override;
    void codeDocumentTextInserted(const juce::String& newText, int insertIndex) override;
    void codeDocumentTextDeleted(int startIndex, int endIndex) override;

    //==============================================================================
    /** Reads a script file: its bytes as text when the file holds 1 to 1 MiB of valid UTF-8
        without zero bytes; otherwise `script` is left as it was. Any thread. */
    static ScriptFileRead ZreadScriptFile(const juce::File& file, juce::String& script);

    /** The script as the model stores it (each carriage return as backslash and "r"), and back. */
    static juce::String ZtoStoredForm(const juce::String& script);
    static juce::String ZfromStoredForm(const juce::String& stored);

    juce::CodeDocument& ZgetDocument() noexcept { return document; }
    juce::CodeEditorComponent* ZgetCodeEditor() const noexcept { return codeEditor.get(); }
    juce::TextButton& ZgetSubmitButton() noexcept { return submitButton; }
    juce::TextButton& ZgetLoadButton() noexcept { return loadButton; }
    juce::TextButton& ZgetSaveButton() noexcept { return saveButton; }
    bool ZhasPendingChanges() const noexcept { return modified; }

private:
    ZControlCTLTextEditorComponent* editorModel() const;
    /** The document's text changed: held for Submit on line, stored at once while editing. */
    void documentChanged();
    /** The document takes the text; the change counts as the user's only when `byUser`. */
    void replaceDocument(const juce::String& text, bool byUser);
    void showModelValue();
    void setPendingChanges(bool pending);
    void submit();
    void loadFromFile();
    void saveToFile();

    // The document outlives the editor that shows it.
    juce::CodeDocument document;
    std::unique_ptr<juce::CodeEditorComponent> codeEditor;
    juce::TextButton submitButton { "Submit" };
    juce::TextButton loadButton { "Load script from file..." };
    juce::TextButton saveButton { "Save script to file..." };
    bool fileButtons = true;
    bool modified = false;
    /** Set while the view itself replaces the document: those changes are not the user's. */
    bool replacing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIControlCTLTextEditorComponent)
};
