#include "editors/ZLuaDriverScriptEditor.h"

#include "gui/ZLookAndFeel.h"
#include "model/ZLuaDriverContainer.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <mutex>
#include <tuple>

/** Console text handed over from other threads. The latest text wins; one message at a time is
    posted. The editor detaches itself when it goes, so a late message finds no one. */
struct ZLuaDriverScriptEditor::ConsoleMailbox
{
    std::mutex lock;
    ZLuaDriverScriptEditor* owner = nullptr; // read and cleared on the message thread only
    juce::String pending;
    bool posted = false;
};

namespace
{
constexpr int scriptRowHeight = 20;
constexpr int designTop = 30;
constexpr int testingTop = 370;
} // namespace

ZLuaDriverScriptEditor::ZLuaDriverScriptEditor(ZBaseContainer* container)
    : ZFormEditor(container), mailbox(std::make_shared<ConsoleMailbox>())
{
    mailbox->owner = this;
    const auto& heights = ZgetStandardFontHeights();
    title.setText(ZgetUIText(905), juce::dontSendNotification);
    title.setFont(juce::Font(heights.h18));
    title.setJustificationType(juce::Justification::centred);
    // The page's background is always light, whatever the look-and-feel's label colour.
    for (auto* label : { &title, &bodyLabel, &consoleLabel })
        label->setColour(juce::Label::textColourId, juce::Colours::black);
    for (auto [label, textId] : { std::pair { &bodyLabel, 906 }, std::pair { &consoleLabel, 907 } })
    {
        label->setText(ZgetUIText(textId), juce::dontSendNotification);
        label->setFont(juce::Font(heights.h15));
        label->setJustificationType(juce::Justification::centredLeft);
    }
    addAndMakeVisible(title);
    addAndMakeVisible(bodyLabel);
    addChildComponent(consoleLabel);

    // Lua reads either line end; one kind keeps the stored files clean.
    scriptDocument.setNewLineCharacters("\n");
    scriptEditor = std::make_unique<juce::CodeEditorComponent>(scriptDocument, &tokeniser);
    scriptEditor->setComponentID("script");
    addAndMakeVisible(*scriptEditor);

    for (auto [button, textId, id] :
         { std::tuple { &applyButton, 908, "applyScript" }, std::tuple { &clearButton, 35, "clearConsole" } })
    {
        button->setButtonText(ZgetUIText(textId));
        button->setComponentID(id);
        button->setColour(juce::TextButton::buttonColourId, juce::Colour(buttonColour));
        button->addListener(this);
        addChildComponent(*button);
    }

    consoleEditor = std::make_unique<juce::CodeEditorComponent>(consoleDocument, nullptr);
    consoleEditor->setComponentID("console");
    consoleEditor->setEnabled(false);
    consoleEditor->setColour(juce::CodeEditorComponent::backgroundColourId, juce::Colour(consoleColour));
    addChildComponent(*consoleEditor);

    scriptDocument.addListener(this);
    scriptEditor->setEnabled(editableScript);
    // The page has its own design size: a fresh document still has the large default canvas.
    ZsetContainerSize(pageWidth, pageHeight);
    loadScript();
    changedSinceApplied = false;
    modifiedDuringTesting = false;
    zupdateModeState();
}

ZLuaDriverScriptEditor::~ZLuaDriverScriptEditor()
{
    {
        const std::lock_guard<std::mutex> guard(mailbox->lock);
        mailbox->owner = nullptr;
    }
    scriptDocument.removeListener(this);
    scriptEditor.reset();
    consoleEditor.reset();
}

//==============================================================================
void ZLuaDriverScriptEditor::loadScript()
{
    const juce::ScopedValueSetter<bool> quiet(loading, true);
    auto* document = dynamic_cast<ZLuaDriverContainer*>(ZgetDisplayedContainer());
    scriptDocument.replaceAllContent(document != nullptr ? document->ZgetScriptText() : juce::String());
    // An undo must not take the page back past what the document holds.
    scriptDocument.clearUndoHistory();
    scriptDocument.setSavePoint();
}

void ZLuaDriverScriptEditor::zrevertScript()
{
    ZASSERT_MESSAGE_THREAD();
    loadScript();
}

void ZLuaDriverScriptEditor::ZsetDisplayMode(int mode)
{
    ZSelectableDisplay::ZsetDisplayMode(mode);
    modifiedDuringTesting = false;
    editableScript = mode == 0;
    zupdateModeState();
}

void ZLuaDriverScriptEditor::zupdateModeState()
{
    // The script stays editable under test: the user changes it and applies it to the running driver.
    scriptEditor->setEnabled(true);
    scriptEditor->setColour(juce::CodeEditorComponent::backgroundColourId, juce::Colours::white);
    applyButton.setVisible(! editableScript);
    applyButton.setEnabled(changedSinceApplied);
    consoleEditor->setColour(juce::CodeEditorComponent::backgroundColourId, juce::Colour(consoleColour));
    clearButton.setVisible(! editableScript);
    clearButton.setEnabled(! editableScript);
    consoleLabel.setVisible(! editableScript);
    consoleEditor->setVisible(! editableScript);
    resized();
}

void ZLuaDriverScriptEditor::zdocumentChanged()
{
    ZASSERT_MESSAGE_THREAD();
    auto* document = dynamic_cast<ZLuaDriverContainer*>(ZgetDisplayedContainer());
    if (loading || document == nullptr)
        return;
    if (editableScript)
    {
        document->ZsetScriptText(scriptDocument.getAllContent());
        return;
    }
    changedSinceApplied = true;
    modifiedDuringTesting = true;
    applyButton.setEnabled(true);
}

void ZLuaDriverScriptEditor::buttonClicked(juce::Button* button)
{
    ZASSERT_MESSAGE_THREAD();
    if (button == &applyButton)
    {
        if (! changedSinceApplied)
            return;
        changedSinceApplied = false;
        applyButton.setEnabled(false);
        if (editableScript)
            return;
        const auto script = scriptDocument.getAllContent();
        for (auto* listener : juce::Array<ZLuaDriverScriptEditorListener*>(scriptListeners))
            if (scriptListeners.contains(listener))
                listener->ZapplyScriptRequest(script);
    }
    else if (button == &clearButton && ! editableScript)
    {
        for (auto* listener : juce::Array<ZLuaDriverScriptEditorListener*>(scriptListeners))
            if (scriptListeners.contains(listener))
                listener->ZclearConsoleRequest();
    }
}

void ZLuaDriverScriptEditor::ZaddScriptEditorListener(ZLuaDriverScriptEditorListener* listener)
{
    if (listener != nullptr)
        scriptListeners.addIfNotAlreadyThere(listener);
}

void ZLuaDriverScriptEditor::ZremoveScriptEditorListener(ZLuaDriverScriptEditorListener* listener)
{
    scriptListeners.removeFirstMatchingValue(listener);
}

//==============================================================================
void ZLuaDriverScriptEditor::zsetConsoleText(const juce::String& text)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        replaceConsoleText(text);
        return;
    }
    const std::lock_guard<std::mutex> guard(mailbox->lock);
    mailbox->pending = text;
    if (mailbox->posted)
        return;
    mailbox->posted = true;
    juce::MessageManager::callAsync(
        [box = mailbox]
        {
            juce::String latest;
            ZLuaDriverScriptEditor* owner = nullptr;
            {
                const std::lock_guard<std::mutex> inner(box->lock);
                latest = std::move(box->pending);
                box->pending = {};
                box->posted = false;
                owner = box->owner;
            }
            if (owner != nullptr)
                owner->replaceConsoleText(latest);
        });
}

void ZLuaDriverScriptEditor::replaceConsoleText(const juce::String& text)
{
    consoleDocument.replaceAllContent(text);
    consoleDocument.clearUndoHistory();
    // The newest output is at the end.
    consoleEditor->scrollToLine(juce::jmax(0, consoleDocument.getNumLines() - consoleEditor->getNumLinesOnScreen()));
}

//==============================================================================
void ZLuaDriverScriptEditor::resized()
{
    const int width = getWidth();
    title.setBounds(10, 10, 580, scriptRowHeight);
    int top = designTop;
    if (! editableScript)
    {
        consoleLabel.setBounds(10, 30, 580, scriptRowHeight);
        clearButton.setBounds(width - 80, 30, 70, scriptRowHeight);
        consoleEditor->setBounds(10, 55, width - 20, 300);
        top = testingTop;
    }
    bodyLabel.setBounds(10, top, 120, scriptRowHeight);
    applyButton.setBounds(140, top, 70, scriptRowHeight);
    scriptEditor->setBounds(10, top + 25, width - 20, pageHeight - top - 35);
}
