#pragma once

#include "dialogs/protocolbuilder/ZGUIBuilderBaseComponent.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessageProcessing.h"
#include "dialogs/protocolbuilder/detail/ZBuilderComboBox.h"
#include "gui/ZTextEditor.h"
#include "thirdparty/protocol/ZGenericProtocolDescription.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class ZDSPGenericParameterID;
class ZGenericFieldDescription;
class ZGenericMessageDescription;
class ZGenericProcessProxy;
class ZGUIBuilderMessageField;

/** The protocol builder's block for one message: its direction, name and description, one field
    row per field and, for a received message, one processing widget per process proxy, with the
    buttons that add and delete them. Its test turns an outgoing message into bytes from the
    holder's test key values, or reads typed hex bytes as the incoming message, and draws the bytes
    field by field so a user sees what goes on the wire before any device is connected.

    Every edit goes into the message at once. The message, the test identity and the lists are not
    owned: the holder keeps them alive while the widget exists, or calls ZdetachMessage first. A row
    whose record is no longer in the message (removed behind the widget's back) is skipped and
    never touched. Listeners hear a size change, also one a row reported. The button listener is
    public so that a holder can press a button without an event loop. Message thread only.
*/
class ZGUIBuilderMessage : public ZGUIBuilderBaseComponent,
                           private juce::ComboBox::Listener,
                           public juce::Button::Listener,
                           private juce::TextEditor::Listener
{
public:
    using Numbers = std::vector<int>;
    using Definitions = ZGenericProtocolDescription::Definitions;
    using FieldRows = ZGUIBuilderMessageProcessing::FieldRows;
    using NumberMap = std::map<int, int>;

    /** The codec's byte area: a longer test is refused, and so can be no message. */
    static constexpr int maximumTestBytes = 1024;
    /** Field and process proxy ids are stored in one byte. */
    static constexpr int highestRecordID = 255;

    static constexpr const char* nonHexMessage =
        "Value contains non hex data. Proper format shoudl be space separated Hex value \"FF FF FF\"";
    static constexpr const char* tooLongMessage = "Test message cannot be longer than 1024 bytes";
    static constexpr const char* tooManyFieldsMessage = "A message cannot have a field ID above 255";
    static constexpr const char* tooManyProxiesMessage = "A message cannot have a processing proxy ID above 255";
    static constexpr const char* matchingText = "Matching Message Data :";
    static constexpr const char* notMatchingText = "Not Match Message Data :";

    ZGUIBuilderMessage(ZGenericMessageDescription* message, const ZDSPGenericParameterID* testParameterID,
                       const Numbers* keyNumbers, const Definitions* keyDefinitions, const Numbers* deviceNumbers,
                       const Definitions* deviceDefinitions, const Numbers* lookupTableIDs, bool editable);
    ~ZGUIBuilderMessage() override;

    /** Forgets the message and the lists, deletes every row and its button: nothing works after. */
    void ZdetachMessage();
    ZGenericMessageDescription* ZgetMessageDescription() const noexcept { return message; }

    void ZupdateComponentLayout() override;
    void paint(juce::Graphics& g) override;

    /** Lays itself out again and passes the call on, its own size changed or not. */
    void ZbuilderComponentSizeChanged() override;
    /** A field row's field became or stopped being the checksum field. */
    void ZbuilderCheckSumFieldChanged() override { ZupdateCheckSumState(); }

    /** Shows the message in the fixed controls without notifying anyone. */
    void ZrefreshFromMessage();
    void ZupdateControlStates();
    /** Whether some field is the checksum field, handed to every row (a row loses its cover
        when there is none). */
    void ZupdateCheckSumState();
    void ZupdateFieldTitles();
    /** Titles again, and the processing widgets forget fields that are gone. */
    void ZrefreshFieldReferences();
    void ZapplyDirectionToFields();
    /** Numbers the fields 0, 1, 2 ... in row order, and points the process proxies at the new
        numbers. The widget's own id list stays; the holder calls it just before saving. */
    void ZrenumberFields();
    /** Takes the ids the fields and process proxies now hold into the widget's lists, once the
        holder's save has renumbered them, so the processing widgets offer the fields under their
        new ids; later rows still take ids above every id seen. */
    void ZadoptRecordIDs();
    void ZremapLookupTable(const NumberMap& newTableIDs);
    /** Renames the string table that each field names by the map (old to new TABLE_ID); a field
        naming no old id keeps its table. The rows show it at their next refill. */
    void ZremapFieldLookupTables(const NumberMap& newTableIDs);
    void ZremapKeyParameterNumbers(const NumberMap& newNumbers);
    void ZremapDeviceParameterNumbers(const NumberMap& newNumbers);
    void ZrefreshLookupTableChoices();
    void ZrefreshDeviceParameterChoices();
    void ZrefreshKeyParameterChoices();

    //==============================================================================
    bool ZhasCheckSum() const noexcept { return messageHasCheckSum; }
    int ZgetHighestFieldID() const noexcept { return highestFieldID; }
    const Numbers& ZgetFieldIDs() const noexcept { return fieldIDs; }
    const juce::MemoryBlock& ZgetTestBytes() const noexcept { return testBytes; }
    const Numbers& ZgetFieldLengths() const noexcept { return fieldLengths; }
    int ZgetFieldFrameTop() const noexcept { return fieldFrameTop; }
    int ZgetFieldFrameHeight() const noexcept { return fieldFrameHeight; }
    int ZgetProcessingFrameTop() const noexcept { return processingFrameTop; }
    int ZgetProcessingFrameHeight() const noexcept { return processingFrameHeight; }

    int ZgetNumFieldRows() const noexcept { return (int) fieldRows.size(); }
    ZGUIBuilderMessageField& ZgetFieldRow(int i) { return *fieldRows[(size_t) i]; }
    /** The row's "Delete" button, or null (a read-only message has none). */
    juce::TextButton* ZgetFieldDeleteButton(int i) const;
    int ZgetNumProcessingWidgets() const noexcept { return (int) processingWidgets.size(); }
    ZGUIBuilderMessageProcessing& ZgetProcessingWidget(int i) { return *processingWidgets[(size_t) i]; }
    juce::TextButton* ZgetProcessingDeleteButton(int i) const;

    juce::Label& ZgetDirectionLabel() noexcept { return directionLabel; }
    juce::ComboBox& ZgetDirectionBox() noexcept { return directionBox; }
    juce::Label& ZgetIDLabel() noexcept { return idLabel; }
    ZTextEditor& ZgetNameEditor() noexcept { return nameEditor; }
    ZTextEditor& ZgetDescriptionEditor() noexcept { return descriptionEditor; }
    juce::TextButton& ZgetTestButton() noexcept { return testButton; }
    ZTextEditor& ZgetTestDataEditor() noexcept { return testDataEditor; }
    juce::TextButton& ZgetAddFieldButton() noexcept { return addFieldButton; }
    juce::TextButton& ZgetAddProcessingButton() noexcept { return addProcessingButton; }

    /** Where the paint puts the match verdict and the first byte's hex text (widget coordinates). */
    static juce::Rectangle<int> ZgetVerdictArea() { return { 10, 90, 120, 20 }; }
    int ZgetByteTableTop() const;

    /** The bytes of a test text: split at every blank, each piece (an empty one too) one byte, the
        low byte of its hex value. The text must be hex digits and blanks. */
    static juce::MemoryBlock ZparseTestBytes(const juce::String& text);
    /** How many bytes the text gives, without making them. */
    static int ZcountTestBytes(const juce::String& text);

private:
    void comboBoxChanged(juce::ComboBox* box) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor&) override {}
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;

    void zcommitTextField(juce::TextEditor& editor);
    void runTest();
    void addField();
    void addProcessingProxy();
    void deleteFieldRow(size_t index);
    void deleteProcessingWidget(size_t index);
    void addFieldRow(ZGenericFieldDescription* field);
    void addProcessingWidget(ZGenericProcessProxy* proxy);
    std::unique_ptr<juce::TextButton> makeDeleteButton();

    /** The row's field while the message still holds it, else null (and the row is let go). */
    ZGenericFieldDescription* liveField(size_t row);
    ZGenericProcessProxy* liveProxy(size_t widget);
    bool isIncoming() const;
    /** The layout pass; true when it reported a new size, after which the widget may be gone (a
        holder deletes rows from its handler). The callers that must tell their listeners anyway
        tell them only when it did not, so a change is reported once and nothing is touched after. */
    bool layOut();
    /** Runs updates of several rows with their size reports held back, so the widget lays itself
        out once instead of once per row; true when some row changed size (never for a nested run,
        whose outer run answers). */
    bool holdRowReports(const std::function<void()>& updates);

    using DeleteButtons = std::vector<std::unique_ptr<juce::TextButton>>;
    /** Stacks the placed rows from y at x 30 by their own sizes (adding their heights to y and the
        frame), hides the others, puts each shown row's button beside the widest row; the widest
        row's width. */
    template <typename Row>
    int stackRows(std::vector<std::unique_ptr<Row>>& rows, DeleteButtons& buttons,
                  const std::function<bool(size_t)>& isPlaced, int& y, int& frameHeight, juce::Point<int> buttonOffset);
    /** Makes the row a listened-to child with its button, and notes its id. */
    template <typename Row>
    void adoptRow(std::unique_ptr<Row> row, std::vector<std::unique_ptr<Row>>& rows, DeleteButtons& buttons,
                  Numbers& ids, int& highestID, int id);
    /** Takes the row, its button and its id out of the widget and deletes the row and button. */
    template <typename Row>
    void dropRow(std::vector<std::unique_ptr<Row>>& rows, DeleteButtons& buttons, Numbers& ids, size_t index);

    ZGenericMessageDescription* message;
    const ZDSPGenericParameterID* testParameterID;
    const Numbers* keyNumbers;
    const Definitions* keyDefinitions;
    const Numbers* deviceNumbers;
    const Definitions* deviceDefinitions;
    const Numbers* lookupTableIDs;
    bool messageHasCheckSum = false;
    bool editable;
    juce::MemoryBlock testBytes;
    Numbers fieldLengths;

    juce::Label idCaption, directionLabel, nameCaption, descriptionCaption;
    ZBuilderComboBox directionBox;
    juce::Label idLabel;
    ZTextEditor nameEditor, descriptionEditor;
    juce::Label dataSourceHeader, fieldDataTypeHeader, fieldWidthHeader;
    juce::TextButton testButton;
    ZTextEditor testDataEditor;
    juce::TextButton addFieldButton;

    FieldRows fieldRows;
    DeleteButtons fieldDeleteButtons;
    int highestFieldID = 0;
    Numbers fieldIDs;

    juce::TextButton addProcessingButton;
    std::vector<std::unique_ptr<ZGUIBuilderMessageProcessing>> processingWidgets;
    DeleteButtons processingDeleteButtons;
    int highestProcessingID = 0;
    Numbers processingIDs;

    int testRowTop = 50, fieldFrameTop = 0, fieldFrameHeight = 0, processingFrameTop = 0, processingFrameHeight = 0;
    bool layingOut = false;
    bool batchingRows = false, rowResizedInBatch = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIBuilderMessage)
};
