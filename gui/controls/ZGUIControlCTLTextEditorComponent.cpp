#include "gui/controls/ZGUIControlCTLTextEditorComponent.h"

#include "app/ZLog.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLReader.h"
#include "gui/ZLastFolderChooser.h"
#include "panels/ZControlCTLTextEditorComponent.h"
#include "platform/ZSafeFileWriter.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int chooserTitle = 885; // UI text "Select Lua Script file"
constexpr int submitTooltip = 207; // status text
constexpr const char* scriptPattern = "*.lua";

constexpr int buttonTop = 2;
constexpr int buttonWidth = 130;
constexpr int buttonHeight = 30;
constexpr int submitLeft = 5;
constexpr int loadLeft = 140;
constexpr int saveLeft = 275;
/** Below the button row; a read-only editor, which has no buttons, starts at the top. */
constexpr int editorTopBelowButtons = 37;
constexpr int editorTopAlone = 2;

const char* describe(ZGUIControlCTLTextEditorComponent::ScriptFileRead outcome)
{
    using Read = ZGUIControlCTLTextEditorComponent::ScriptFileRead;
    switch (outcome)
    {
        case Read::empty:
            return "The file is empty";
        case Read::tooLarge:
            return "The file is larger than 1 MiB";
        case Read::notUTF8:
            return "The file is not UTF-8 text";
        case Read::unreadable:
            return "The file cannot be read";
        case Read::loaded:
            break;
    }
    return "";
}
} // namespace

ZGUIControlCTLTextEditorComponent::ZGUIControlCTLTextEditorComponent(ZComponent* model) : ZGUIControlComponent(model)
{
    zsetMinimumSize(minimumEditorSize, minimumEditorSize);
    document.addListener(this);
}

ZGUIControlCTLTextEditorComponent::~ZGUIControlCTLTextEditorComponent()
{
    document.removeListener(this);
    codeEditor.reset();
}

ZControlCTLTextEditorComponent* ZGUIControlCTLTextEditorComponent::editorModel() const
{
    return dynamic_cast<ZControlCTLTextEditorComponent*>(ZgetDataModel());
}

//==============================================================================
juce::String ZGUIControlCTLTextEditorComponent::ZtoStoredForm(const juce::String& script)
{
    return ZescapeCarriageReturns(script);
}

juce::String ZGUIControlCTLTextEditorComponent::ZfromStoredForm(const juce::String& stored)
{
    return ZunescapeCarriageReturns(stored);
}

ZGUIControlCTLTextEditorComponent::ScriptFileRead
ZGUIControlCTLTextEditorComponent::ZreadScriptFile(const juce::File& file, juce::String& script)
{
    juce::FileInputStream in(file);
    if (! in.openedOk() || file.isDirectory())
        return ScriptFileRead::unreadable;
    if (in.getTotalLength() > maximumScriptFileBytes)
        return ScriptFileRead::tooLarge;

    // Read one byte past the bound: a file that grew since its length was asked is still caught.
    juce::MemoryBlock bytes;
    const auto read = in.readIntoMemoryBlock(bytes, maximumScriptFileBytes + 1);
    if (read > (size_t) maximumScriptFileBytes)
        return ScriptFileRead::tooLarge;
    if (read == 0)
        return ScriptFileRead::empty;
    // Strict UTF-8 without zero bytes: anything else would be stored cut or changed.
    if (ZXMLReader::ZfindInvalidUTF8(bytes.getData(), read) != read)
        return ScriptFileRead::notUTF8;
    script = juce::String::fromUTF8(static_cast<const char*>(bytes.getData()), (int) read);
    return ScriptFileRead::loaded;
}

//==============================================================================
void ZGUIControlCTLTextEditorComponent::ZattachGUI()
{
    codeEditor = std::make_unique<juce::CodeEditorComponent>(document, nullptr);
    codeEditor->setReadOnly(ZisReadOnly());
    addAndMakeVisible(*codeEditor);

    setPendingChanges(false);
    // The look's light button text would not stand out on light grey or pink.
    submitButton.setColour(juce::TextButton::textColourOffId, juce::Colours::black);
    submitButton.setColour(juce::TextButton::textColourOnId, juce::Colours::black);
    submitButton.setTooltip(ZgetStatusText(submitTooltip));
    for (auto* button : { &submitButton, &loadButton, &saveButton })
    {
        // The framework's listener list takes a listener once.
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    ZGUIControlComponent::ZattachGUI();
    ZrebuildControl();
}

void ZGUIControlCTLTextEditorComponent::ZobtainDataFromModel()
{
    ZGUIControlComponent::ZobtainDataFromModel();
    auto* model = editorModel();
    if (model == nullptr)
        return;

    const bool editable = ! ZisReadOnly();
    if (codeEditor != nullptr)
        codeEditor->setReadOnly(! editable);
    fileButtons = model->ZisLoadFileOffered();
    submitButton.setVisible(editable);
    loadButton.setVisible(editable && fileButtons);
    saveButton.setVisible(editable && fileButtons);
    replaceDocument(ZfromStoredForm(model->ZgetCurrentValue().toString()), false);
    setPendingChanges(false);
    resized();
    repaint();
}

void ZGUIControlCTLTextEditorComponent::ZcontrolValueChanged(ZControlBaseComponent&)
{
    showModelValue();
}

void ZGUIControlCTLTextEditorComponent::showModelValue()
{
    auto* model = editorModel();
    if (model == nullptr)
        return;
    // A value that is the document's already (an edit just stored) leaves the caret where it is.
    const auto script = ZfromStoredForm(model->ZgetCurrentValue().toString());
    if (script != document.getAllContent())
        replaceDocument(script, false);
    setPendingChanges(false);
}

void ZGUIControlCTLTextEditorComponent::replaceDocument(const juce::String& text, bool byUser)
{
    {
        const juce::ScopedValueSetter<bool> own(replacing, true);
        document.replaceAllContent(text);
    }
    if (byUser)
        documentChanged();
    else
        document.clearUndoHistory();
}

void ZGUIControlCTLTextEditorComponent::setPendingChanges(bool pending)
{
    modified = pending;
    submitButton.setEnabled(pending);
    submitButton.setColour(juce::TextButton::buttonColourId,
                           juce::Colour(pending ? pendingChangesColour : nothingToSubmitColour));
}

//==============================================================================
void ZGUIControlCTLTextEditorComponent::codeDocumentTextInserted(const juce::String&, int)
{
    documentChanged();
}

void ZGUIControlCTLTextEditorComponent::codeDocumentTextDeleted(int, int)
{
    documentChanged();
}

void ZGUIControlCTLTextEditorComponent::documentChanged()
{
    // Replacing the whole text comes as a deletion and an insertion: the empty text in between
    // must never be stored.
    auto* model = editorModel();
    if (replacing || model == nullptr)
        return;

    if (model->ZgetOnlineMode() == 1)
    {
        if (! modified)
            setPendingChanges(true);
        return;
    }
    model->ZupdateNetworkDSPValueString(ZtoStoredForm(document.getAllContent()));
    setPendingChanges(false);
}

void ZGUIControlCTLTextEditorComponent::submit()
{
    auto* model = editorModel();
    if (model == nullptr)
        return;
    model->ZupdateNetworkDSPValueString(ZtoStoredForm(document.getAllContent()));
    setPendingChanges(false);
}

void ZGUIControlCTLTextEditorComponent::buttonClicked(juce::Button* button)
{
    if (button == &submitButton)
        submit();
    else if (button == &loadButton)
        loadFromFile();
    else if (button == &saveButton)
        saveToFile();
}

//==============================================================================
void ZGUIControlCTLTextEditorComponent::loadFromFile()
{
    juce::File file;
    if (editorModel() == nullptr
        || ! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::open, ZgetUIText(chooserTitle), scriptPattern,
                                     file))
        return;

    juce::String script;
    const auto outcome = ZreadScriptFile(file, script);
    if (outcome != ScriptFileRead::loaded)
    {
        ZwriteLogString(ZLOG_WARNING,
                        juce::String("ZGUIControlCTLTextEditorComponent->loadFromFile: ") + describe(outcome)
                            + ", nothing loaded: " + file.getFullPathName());
        return;
    }
    replaceDocument(script, true);
}

void ZGUIControlCTLTextEditorComponent::saveToFile()
{
    juce::File file;
    if (! ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode::save, ZgetUIText(chooserTitle), scriptPattern,
                                  file))
        return;
    const auto script = document.getAllContent();
    if (! ZwriteFileSafely(file, script.toRawUTF8(), script.getNumBytesAsUTF8()))
        ZwriteLogString(ZLOG_ERROR,
                        "ZGUIControlCTLTextEditorComponent->saveToFile: Cannot write the script to "
                            + file.getFullPathName() + ", the file is unchanged");
}

//==============================================================================
void ZGUIControlCTLTextEditorComponent::paint(juce::Graphics& g)
{
    zsetFill(ZgetComponentColourValue(), false, juce::Colours::black);
    ZGUIControlComponent::paint(g);
}

void ZGUIControlCTLTextEditorComponent::resized()
{
    ZGUIControlComponent::resized();
    if (editorModel() == nullptr)
        return;
    const bool editable = ! ZisReadOnly();
    if (codeEditor != nullptr)
    {
        const int top = editable ? editorTopBelowButtons : editorTopAlone;
        codeEditor->setBounds(2, top, getWidth() - 4, getHeight() - top - 2 - (editable ? 0 : 1));
    }
    // Without file buttons Submit keeps its place at the left of the row.
    submitButton.setBounds(submitLeft, buttonTop, buttonWidth, buttonHeight);
    loadButton.setBounds(loadLeft, buttonTop, buttonWidth, buttonHeight);
    saveButton.setBounds(saveLeft, buttonTop, buttonWidth, buttonHeight);
}
