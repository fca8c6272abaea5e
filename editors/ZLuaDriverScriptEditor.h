#pragma once

#include "editors/detail/ZFormEditor.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

/** The hosting panel of the script editor, told of the user's requests while the driver runs under
    test. */
class ZLuaDriverScriptEditorListener
{
public:
    virtual ~ZLuaDriverScriptEditorListener() = default;
    /** The whole script as the user changed it, to be run by the driver under test. */
    virtual void ZapplyScriptRequest(const juce::String& script) = 0;
    virtual void ZclearConsoleRequest() = 0;
};

/** The page on which the Lua script of one driver is written. In design (display mode 0) every
    change goes straight into the document. While the driver runs under test (mode 1) typing only
    changes the page: "Apply Script" sends the text to the running driver through the listeners,
    the driver's console output shows above the script, and the hosting panel decides on leaving
    the test, from ZisModifiedDuringTesting, whether the changed text is kept or reverted.

    zsetConsoleText may be called from any thread; everything else is message thread only.
*/
class ZLuaDriverScriptEditor : public ZFormEditor, private juce::CodeDocument::Listener
{
public:
    static constexpr juce::uint32 buttonColour = 0xFFFFC0CB;
    static constexpr juce::uint32 consoleColour = 0xFFAAAAAA;
    static constexpr int pageWidth = 600;
    static constexpr int pageHeight = 800;

    explicit ZLuaDriverScriptEditor(ZBaseContainer* container = nullptr);
    ~ZLuaDriverScriptEditor() override;

    /** Editable in mode 0; entering either mode forgets changes made during an earlier test. */
    void ZsetDisplayMode(int mode) override;

    void zupdateModeState();
    /** Shows the document's stored script again, without touching the document. */
    void zrevertScript();
    /** Replaces the console's text. From another thread the text is posted to the message thread,
        so the caller never waits for it (the message thread may be waiting for the caller). */
    void zsetConsoleText(const juce::String& text);

    /** The listeners are told in the order they were added; each is held once, not owned. */
    void ZaddScriptEditorListener(ZLuaDriverScriptEditorListener* listener);
    void ZremoveScriptEditorListener(ZLuaDriverScriptEditorListener* listener);

    bool ZisModifiedDuringTesting() const noexcept { return modifiedDuringTesting; }
    void ZclearModifiedDuringTesting() noexcept { modifiedDuringTesting = false; }
    bool ZisChangedSinceApplied() const noexcept { return changedSinceApplied; }

    juce::CodeDocument& ZgetScriptDocument() noexcept { return scriptDocument; }
    juce::CodeDocument& ZgetConsoleDocument() noexcept { return consoleDocument; }
    juce::CodeEditorComponent& ZgetScriptCodeEditor() noexcept { return *scriptEditor; }
    juce::CodeEditorComponent& ZgetConsoleCodeEditor() noexcept { return *consoleEditor; }
    juce::Button& ZgetApplyButton() noexcept { return applyButton; }
    juce::Button& ZgetClearButton() noexcept { return clearButton; }

    //==============================================================================
    void resized() override;
    void buttonClicked(juce::Button* button) override;

private:
    struct ConsoleMailbox;

    void codeDocumentTextInserted(const juce::String&, int) override { zdocumentChanged(); }
    void codeDocumentTextDeleted(int, int) override { zdocumentChanged(); }
    void zdocumentChanged();
    void loadScript();
    void replaceConsoleText(const juce::String& text);

    juce::Label title, bodyLabel, consoleLabel;
    juce::CodeDocument scriptDocument;
    juce::LuaTokeniser tokeniser;
    std::unique_ptr<juce::CodeEditorComponent> scriptEditor;
    juce::TextButton applyButton, clearButton;
    juce::CodeDocument consoleDocument;
    std::unique_ptr<juce::CodeEditorComponent> consoleEditor;

    bool editableScript = true;
    bool changedSinceApplied = false;
    bool modifiedDuringTesting = false;
    bool loading = false;
    juce::Array<ZLuaDriverScriptEditorListener*> scriptListeners;
    std::shared_ptr<ConsoleMailbox> mailbox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLuaDriverScriptEditor)
};
