#include "dialogs/ZConsole3rdPartyScreen.h"

#include "dialogs/ZConsole3rdPartyTestDialog.h"
#include "dialogs/detail/ZTypedValueRows.h"
#include "gui/ZGUIColours.h"
#include "gui/ZModalDialogWindow.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
using ElementModel = Z3rdPartyElementScreenModel;
using ElementField = ElementModel::Field;
using ElementChoice = ElementModel::Choice;

namespace ElementUI
{
constexpr int description = 559;
constexpr int deviceIP = 429;
constexpr int port = 430;
constexpr int protocol = 431;
constexpr int keepConnected = 450;
constexpr int connectionTest = 509;
constexpr int valueFormat = 433;
constexpr int stringFormat = 432;
constexpr int checkSumType = 445;
constexpr int startAt = 446;
constexpr int length = 447;
constexpr int startByte = 442;
constexpr int endByte = 444;
constexpr int writeCommand = 434;
constexpr int readCommand = 436;
constexpr int expectedResult = 437;
constexpr int valuePosition = 471;
constexpr int testWrite = 482;
constexpr int testRead = 483;
constexpr int enteredCommand = 480;
constexpr int hex = 478;
constexpr int deviceSection = 427;
constexpr int valueSection = 428;
constexpr int commandSection = 476;
} // namespace ElementUI

constexpr int elementRowPitch = 25;
constexpr int elementLabelX = 20;
constexpr int elementLabelWidth = 150;
constexpr int elementFieldX = 175;
constexpr int elementCellWidth = Z3rdPartyByteGrid::cellWidth;
constexpr int elementCellHeight = Z3rdPartyByteGrid::cellHeight;
constexpr juce::uint32 elementGridLine = 0xFF808080;

const ElementModel::Editor& elementEditorState(const ElementModel::State& state, ElementField field)
{
    switch (field)
    {
        case ElementField::description:
            return state.description;
        case ElementField::ip:
            return state.ip;
        case ElementField::port:
            return state.port;
        case ElementField::maximum:
            return state.maximum;
        case ElementField::minimum:
            return state.minimum;
        case ElementField::writeCommand:
            return state.writeCommand;
        case ElementField::readCommand:
            return state.readCommand;
        case ElementField::resultCommand:
            break;
    }
    return state.resultCommand;
}

const ElementModel::ChoiceBox& elementBoxState(const ElementModel::State& state, ElementChoice choice)
{
    switch (choice)
    {
        case ElementChoice::protocol:
            return state.protocol;
        case ElementChoice::valueFormat:
            return state.valueFormat;
        case ElementChoice::decimals:
            return state.decimals;
        case ElementChoice::stringFormat:
            return state.stringFormat;
        case ElementChoice::checkSum:
            return state.checkSum;
        case ElementChoice::checkSumStart:
            return state.checkSumStart;
        case ElementChoice::checkSumLength:
            return state.checkSumLength;
        case ElementChoice::startByte:
            return state.startByte;
        case ElementChoice::endByte:
            return state.endByte;
        case ElementChoice::writeValueStart:
            return state.writeValueStart;
        case ElementChoice::writeValueLength:
            return state.writeValueLength;
        case ElementChoice::resultValueStart:
            return state.resultValueStart;
        case ElementChoice::resultValueLength:
            break;
    }
    return state.resultValueLength;
}

/** The rows a grid takes (none when it has no cells). */
int elementGridRows(const std::vector<Z3rdPartyByteCell>& cells)
{
    int rows = 0;
    for (const auto& cell : cells)
        rows = juce::jmax(rows, cell.row + 1);
    return rows;
}

juce::Colour elementTintColour(Z3rdPartyByteCell::Tint tint)
{
    switch (tint)
    {
        case Z3rdPartyByteCell::Tint::frame:
            return juce::Colour(ZConsole3rdPartyScreen::frameByteColour);
        case Z3rdPartyByteCell::Tint::checksum:
            return juce::Colour(ZConsole3rdPartyScreen::checksumByteColour);
        case Z3rdPartyByteCell::Tint::value:
            return juce::Colour(ZConsole3rdPartyScreen::valueByteColour);
        case Z3rdPartyByteCell::Tint::none:
            break;
    }
    return juce::Colour(ZConsole3rdPartyScreen::plainCellColour);
}

void styleElementLabel(juce::Label& label, const juce::String& text, juce::Component& page)
{
    label.setText(text, juce::dontSendNotification);
    ZTypedValueRows::ZstyleLabel(label);
    page.addAndMakeVisible(label);
}

void styleElementCaption(juce::Label& label, const juce::String& text, juce::Component& page)
{
    styleElementLabel(label, text, page);
    label.setFont(juce::Font(12.0f));
}

void elementSwatch(juce::Graphics& g, juce::uint32 colour, int x, int y)
{
    g.setColour(juce::Colour(colour));
    g.fillRect(x, y, 12, 12);
    g.setColour(juce::Colour(elementGridLine));
    g.drawRect(x, y, 12, 12);
}
} // namespace

//==============================================================================
ZConsole3rdPartyScreen::ZConsole3rdPartyScreen(Z3rdPartyTestRunFactory testRuns) : model(std::move(testRuns))
{
    styleElementLabel(descriptionLabel, ZgetUIText(ElementUI::description), *this);
    styleElementLabel(ipLabel, ZgetUIText(ElementUI::deviceIP), *this);
    styleElementLabel(portLabel, ZgetUIText(ElementUI::port), *this);
    styleElementLabel(protocolLabel, ZgetUIText(ElementUI::protocol), *this);
    styleElementLabel(valueFormatLabel, ZgetUIText(ElementUI::valueFormat), *this);
    styleElementLabel(maximumLabel, "Control Value Max", *this);
    styleElementLabel(minimumLabel, "Control Value Min", *this);
    styleElementLabel(decimalsLabel, "Num of decimal", *this);
    styleElementLabel(stringFormatLabel, ZgetUIText(ElementUI::stringFormat), *this);
    styleElementLabel(checkSumLabel, ZgetUIText(ElementUI::checkSumType), *this);
    styleElementLabel(checkSumStartLabel, ZgetUIText(ElementUI::startAt), *this);
    styleElementLabel(checkSumLengthLabel, ZgetUIText(ElementUI::length), *this);
    styleElementLabel(writeLabel, ZgetUIText(ElementUI::writeCommand), *this);
    styleElementLabel(readLabel, ZgetUIText(ElementUI::readCommand), *this);
    styleElementLabel(resultLabel, ZgetUIText(ElementUI::expectedResult), *this);
    for (size_t i = 0; i < gridCaptions.size(); ++i)
        styleElementCaption(gridCaptions[i], ZgetUIText(i % 2 == 0 ? ElementUI::enteredCommand : ElementUI::hex),
                            *this);
    for (size_t i = 0; i < positionCaptions.size(); ++i)
        styleElementLabel(positionCaptions[i],
                          ZgetUIText(i % 3 == 0       ? ElementUI::valuePosition
                                         : i % 3 == 1 ? ElementUI::startAt
                                                      : ElementUI::length),
                          *this);
    for (size_t i = 0; i < positionCaptions.size(); i += 3)
        positionCaptions[i].setFont(juce::Font(13.0f));

    for (auto& editor : editors)
    {
        ZTypedValueRows::ZstyleEditor(editor);
        editor.addListener(this);
        addAndMakeVisible(editor);
    }
    for (auto& box : boxes)
    {
        box.setColour(juce::ComboBox::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::fieldBackground));
        box.addListener(this);
        addAndMakeVisible(box);
    }
    keepConnected.setButtonText(ZgetUIText(ElementUI::keepConnected));
    connectionTest.setButtonText(ZgetUIText(ElementUI::connectionTest));
    testWrite.setButtonText(ZgetUIText(ElementUI::testWrite));
    testRead.setButtonText(ZgetUIText(ElementUI::testRead));
    for (juce::Button* button :
         { (juce::Button*) &keepConnected, (juce::Button*) &writeToggle, (juce::Button*) &readToggle,
           (juce::Button*) &connectionTest, (juce::Button*) &testWrite, (juce::Button*) &testRead })
    {
        button->addListener(this);
        addAndMakeVisible(button);
    }
    keepConnected.setColour(juce::ToggleButton::textColourId, juce::Colour(ZGUIColours::Dialogs::titleText));
    status.setFont(juce::Font(14.0f));
    addAndMakeVisible(status);

    // The page takes the focus its dialog passes on, so no field starts out being typed in.
    setWantsKeyboardFocus(true);
    setSize(initialWidth, initialHeight);
    show();
}

ZConsole3rdPartyScreen::~ZConsole3rdPartyScreen()
{
    stopTimer();
    for (auto& editor : editors)
        editor.removeListener(this);
    for (auto& box : boxes)
        box.removeListener(this);
    // The model stops a still running test with its bound; the run keeps the working copy alive.
}

//==============================================================================
void ZConsole3rdPartyScreen::ZbindParameter(ZControlBaseComponent* element, ZDSP3rdPartyParameterID* parameter,
                                            bool readUsed, bool writeUsed)
{
    ZASSERT_MESSAGE_THREAD();
    model.ZbindParameter(element, parameter, readUsed, writeUsed);
    show();
}

void ZConsole3rdPartyScreen::ZrebuildPositionChoices()
{
    model.ZrebuildPositionChoices();
    show();
}

void ZConsole3rdPartyScreen::ZrefreshFields()
{
    model.ZrefreshFields();
    show();
}

int ZConsole3rdPartyScreen::Zok()
{
    return model.Zok();
}

int ZConsole3rdPartyScreen::Zcancel()
{
    return model.Zcancel();
}

//==============================================================================
void ZConsole3rdPartyScreen::showBox(juce::ComboBox& box, const ElementModel::ChoiceBox& state)
{
    bool same = box.getNumItems() == (int) state.items.size();
    for (int i = 0; same && i < box.getNumItems(); ++i)
        same = box.getItemId(i) == state.items[(size_t) i].id && box.getItemText(i) == state.items[(size_t) i].text;
    if (! same)
    {
        box.clear(juce::dontSendNotification);
        for (const auto& item : state.items)
            box.addItem(item.text, item.id);
    }
    box.setSelectedId(state.selectedId, juce::dontSendNotification);
    if (state.selectedId == 0 && state.text.isNotEmpty())
        box.setText(state.text, juce::dontSendNotification);
    box.setVisible(state.visible);
    box.setEnabled(state.enabled);
}

void ZConsole3rdPartyScreen::show()
{
    const auto& state = model.ZgetState();
    for (size_t i = 0; i < editors.size(); ++i)
    {
        const auto& shown = elementEditorState(state, (ElementField) i);
        auto& editor = editors[i];
        // Only a changed text is put back: rewriting the one being typed would move its caret.
        if (editor.getText() != shown.text)
            editor.setText(shown.text, juce::dontSendNotification);
        editor.setVisible(shown.visible);
        editor.setEnabled(shown.enabled);
        editor.setReadOnly(! shown.enabled);
        const auto background =
            shown.enabled ? ZGUIColours::Dialogs::fieldBackground : ZGUIColours::Dialogs::readOnlyFieldBackground;
        if (editor.findColour(juce::TextEditor::backgroundColourId) != juce::Colour(background))
        {
            editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(background));
            editor.repaint();
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        showBox(boxes[i], elementBoxState(state, (ElementChoice) i));

    const auto showToggle = [](juce::ToggleButton& toggle, const ElementModel::Toggle& shown)
    {
        toggle.setToggleState(shown.on, juce::dontSendNotification);
        toggle.setVisible(shown.visible);
        toggle.setEnabled(shown.enabled);
    };
    showToggle(keepConnected, state.keepConnected);
    showToggle(writeToggle, state.writeToggle);
    showToggle(readToggle, state.readToggle);

    const auto showButton = [](juce::Button& button, const ElementModel::Button& shown)
    {
        button.setVisible(shown.visible);
        button.setEnabled(shown.enabled);
    };
    showButton(connectionTest, state.connectionTest);
    showButton(testWrite, state.testWrite);
    showButton(testRead, state.testRead);

    status.setText(state.status.text, juce::dontSendNotification);
    status.setColour(juce::Label::textColourId,
                     state.status.argb != 0 ? juce::Colour(state.status.argb)
                                            : juce::Colour(ZGUIColours::Dialogs::titleText));
    status.setVisible(state.status.visible);

    maximumLabel.setVisible(state.maximum.visible);
    minimumLabel.setVisible(state.minimum.visible);
    decimalsLabel.setVisible(state.decimals.visible);
    checkSumStartLabel.setVisible(state.checkSumStart.visible);
    checkSumLengthLabel.setVisible(state.checkSumLength.visible);
    const bool captions[] { state.writeCaptionsVisible, state.readCaptionsVisible, state.resultCaptionsVisible };
    for (size_t i = 0; i < gridCaptions.size(); ++i)
        gridCaptions[i].setVisible(captions[i / 2]);
    for (auto& caption : positionCaptions)
        caption.setVisible(state.valuePositionCaptionsVisible);

    fitHeight();
    followTimer();
    repaint();
}

void ZConsole3rdPartyScreen::followTimer()
{
    if (model.ZisTimerWanted())
    {
        if (! isTimerRunning())
            startTimer(ElementModel::timerIntervalMs);
    }
    else
        stopTimer();
}

void ZConsole3rdPartyScreen::timerCallback()
{
    model.ZtimerCallback();
    show();
}

//==============================================================================
ZConsole3rdPartyScreen::CommandLayout ZConsole3rdPartyScreen::commandLayout() const
{
    // Each command's grid takes the rows its bytes need, so a long command pushes what follows down.
    const auto& state = model.ZgetState();
    CommandLayout layout;
    layout.writeTop = commandSectionTop + 20 + 3 * elementRowPitch;
    layout.writeGridTop = layout.writeTop + elementRowPitch;
    layout.writePositionTop = layout.writeGridTop + elementGridRows(state.writeCells) * gridRowPitch + 5;
    layout.readTop = layout.writePositionTop + 35;
    layout.readGridTop = layout.readTop + elementRowPitch;
    layout.readButtonTop = layout.readGridTop + elementGridRows(state.readCells) * gridRowPitch + 5;
    layout.resultTop = layout.readButtonTop + 35;
    layout.resultGridTop = layout.resultTop + elementRowPitch;
    layout.resultPositionTop = layout.resultGridTop + elementGridRows(state.resultCells) * gridRowPitch + 5;
    layout.bottom = layout.resultPositionTop + 35;
    return layout;
}

void ZConsole3rdPartyScreen::fitHeight()
{
    const int wanted = juce::jmax(commandSectionTop + 700, commandLayout().bottom + 20);
    if (model.ZisBound() && getHeight() != wanted)
        setSize(getWidth(), wanted); // lays out
    else
        resized();
}

juce::Rectangle<int> ZConsole3rdPartyScreen::ZgetCellBounds(Grid grid, int row, int column) const
{
    const auto layout = commandLayout();
    const int top = grid == Grid::write ? layout.writeGridTop
        : grid == Grid::read            ? layout.readGridTop
                                        : layout.resultGridTop;
    return { gridLeft + column * elementCellWidth, top + row * gridRowPitch + elementCellHeight, elementCellWidth,
             elementCellHeight };
}

void ZConsole3rdPartyScreen::resized()
{
    const int w = getWidth();
    const auto placeRow = [](juce::Label& label, juce::Component& field, int y, int fieldWidth)
    {
        label.setBounds(elementLabelX, y, elementLabelWidth, 20);
        field.setBounds(elementFieldX, y, fieldWidth, 20);
    };

    int y = deviceSectionTop + 20;
    placeRow(descriptionLabel, editors[(size_t) ElementField::description], y, w - 260);
    y += elementRowPitch;
    placeRow(ipLabel, editors[(size_t) ElementField::ip], y, 150);
    connectionTest.setBounds(335, y, 150, 20);
    status.setBounds(495, y, w - 545, 20);
    y += elementRowPitch;
    placeRow(portLabel, editors[(size_t) ElementField::port], y, 150);
    y += elementRowPitch;
    placeRow(protocolLabel, boxes[(size_t) ElementChoice::protocol], y, 150);
    keepConnected.setBounds(335, y, 200, 20);

    y = valueSectionTop + 20;
    placeRow(valueFormatLabel, boxes[(size_t) ElementChoice::valueFormat], y, 250);
    y += elementRowPitch;
    placeRow(maximumLabel, editors[(size_t) ElementField::maximum], y, 150);
    minimumLabel.setBounds(w / 2 - 30, y, elementLabelWidth, 20);
    editors[(size_t) ElementField::minimum].setBounds(w / 2 + 125, y, 150, 20);
    y += elementRowPitch;
    placeRow(decimalsLabel, boxes[(size_t) ElementChoice::decimals], y, 150);

    y = commandSectionTop + 20;
    placeRow(stringFormatLabel, boxes[(size_t) ElementChoice::stringFormat], y, 150);
    y += elementRowPitch;
    placeRow(checkSumLabel, boxes[(size_t) ElementChoice::checkSum], y, 150);
    checkSumStartLabel.setBounds(330, y, 60, 20);
    boxes[(size_t) ElementChoice::checkSumStart].setBounds(395, y, 60, 20);
    checkSumLengthLabel.setBounds(460, y, 60, 20);
    boxes[(size_t) ElementChoice::checkSumLength].setBounds(525, y, 60, 20);
    y += elementRowPitch;
    // The start and end byte captions are painted, with their swatches.
    boxes[(size_t) ElementChoice::startByte].setBounds(elementFieldX, y, 120, 20);
    boxes[(size_t) ElementChoice::endByte].setBounds(465, y, 120, 20);

    const auto layout = commandLayout();
    const auto placeCommand =
        [&](juce::Label& label, juce::ToggleButton* toggle, ElementField field, int top, size_t caption)
    {
        label.setBounds(elementLabelX, top, elementLabelWidth - 30, 20);
        if (toggle != nullptr)
            toggle->setBounds(elementLabelWidth - 8, top, 24, 20);
        editors[(size_t) field].setBounds(elementFieldX, top, w - 260, 20);
        gridCaptions[caption].setBounds(elementLabelX, top + elementRowPitch, elementLabelWidth, elementCellHeight);
        gridCaptions[caption + 1].setBounds(elementLabelX, top + elementRowPitch + elementCellHeight, elementLabelWidth,
                                            elementCellHeight);
    };
    const auto placePosition = [&](size_t caption, ElementChoice start, ElementChoice length, int top)
    {
        positionCaptions[caption].setBounds(elementLabelX - 5, top, elementLabelWidth + 5, 20);
        positionCaptions[caption + 1].setBounds(elementFieldX, top, 55, 20);
        boxes[(size_t) start].setBounds(elementFieldX + 60, top, 60, 20);
        positionCaptions[caption + 2].setBounds(elementFieldX + 125, top, 55, 20);
        boxes[(size_t) length].setBounds(elementFieldX + 185, top, 60, 20);
    };
    placeCommand(writeLabel, &writeToggle, ElementField::writeCommand, layout.writeTop, 0);
    placePosition(0, ElementChoice::writeValueStart, ElementChoice::writeValueLength, layout.writePositionTop);
    testWrite.setBounds(w - 235, layout.writePositionTop, 150, 22);
    placeCommand(readLabel, &readToggle, ElementField::readCommand, layout.readTop, 2);
    testRead.setBounds(w - 235, layout.readButtonTop, 150, 22);
    placeCommand(resultLabel, nullptr, ElementField::resultCommand, layout.resultTop, 4);
    placePosition(3, ElementChoice::resultValueStart, ElementChoice::resultValueLength, layout.resultPositionTop);
}

//==============================================================================
void ZConsole3rdPartyScreen::ZpaintByteCell(juce::Graphics& g, const Z3rdPartyByteCell& cell,
                                            juce::Rectangle<int> hexCell)
{
    g.setColour(elementTintColour(cell.tint));
    g.fillRect(hexCell);
    g.setColour(juce::Colour(elementGridLine));
    g.drawRect(hexCell);
    g.setColour(juce::Colours::black);
    g.setFont(juce::Font(12.0f));
    g.drawText(cell.hex, hexCell, juce::Justification::centred, false);
    g.setColour(juce::Colour(ZGUIColours::Dialogs::titleText));
    g.setFont(juce::Font(11.0f));
    g.drawText(cell.caption, hexCell.translated(0, -elementCellHeight), juce::Justification::centred, true);
}

void ZConsole3rdPartyScreen::paintGrid(juce::Graphics& g, const std::vector<Z3rdPartyByteCell>& cells, int top) const
{
    for (const auto& cell : cells)
        ZpaintByteCell(g, cell,
                       { gridLeft + cell.column * elementCellWidth, top + cell.row * gridRowPitch + elementCellHeight,
                         elementCellWidth, elementCellHeight });
}

void ZConsole3rdPartyScreen::paint(juce::Graphics& g)
{
    const int w = getWidth();
    const auto& state = model.ZgetState();
    const auto layout = commandLayout();
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));

    g.setColour(juce::Colour(ZGUIColours::Dialogs::frameOutline));
    const int tops[] { deviceSectionTop, valueSectionTop, commandSectionTop };
    const int heights[] { 125, 100, layout.bottom - commandSectionTop };
    for (size_t i = 0; i < 3; ++i)
        g.drawRoundedRectangle(juce::Rectangle<int>(10, tops[i], w - 20, heights[i]).toFloat(), 5.0f, 1.0f);
    g.setFont(juce::Font(12.0f));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::captionText));
    const int headings[] { ElementUI::deviceSection, ElementUI::valueSection, ElementUI::commandSection };
    for (size_t i = 0; i < 3; ++i)
        g.drawText(ZgetUIText(headings[i]), 15, tops[i] + 2, 400, 15, juce::Justification::centredLeft, true);

    if (! model.ZisBound())
        return;

    // The start and end byte captions, each with its tint when the byte is set.
    const int byteRow = commandSectionTop + 20 + 2 * elementRowPitch;
    g.setFont(juce::Font(15.0f));
    g.setColour(juce::Colour(ZGUIColours::Dialogs::titleText));
    g.drawText(ZgetUIText(ElementUI::startByte), elementLabelX - 20, byteRow, elementLabelWidth, 20,
               juce::Justification::centredRight, true);
    g.drawText(ZgetUIText(ElementUI::endByte), 300, byteRow, elementLabelWidth, 20, juce::Justification::centredRight,
               true);
    if (state.startByteSwatch)
        elementSwatch(g, frameByteColour, elementFieldX + 125, byteRow + 4);
    if (state.endByteSwatch)
        elementSwatch(g, frameByteColour, 590, byteRow + 4);
    if (state.writeValueSwatch && state.valuePositionCaptionsVisible && state.writeValueStart.visible)
        elementSwatch(g, valueByteColour, elementFieldX + 250, layout.writePositionTop + 4);
    if (state.resultValueSwatch && state.valuePositionCaptionsVisible && state.resultValueStart.visible)
        elementSwatch(g, valueByteColour, elementFieldX + 250, layout.resultPositionTop + 4);

    paintGrid(g, state.writeCells, layout.writeGridTop);
    paintGrid(g, state.readCells, layout.readGridTop);
    paintGrid(g, state.resultCells, layout.resultGridTop);
}

//==============================================================================
int ZConsole3rdPartyScreen::fieldOf(const juce::TextEditor& editor) const
{
    for (size_t i = 0; i < editors.size(); ++i)
        if (&editors[i] == &editor)
            return (int) i;
    return -1;
}

void ZConsole3rdPartyScreen::textEditorTextChanged(juce::TextEditor& editor)
{
    const int field = fieldOf(editor);
    if (field < 0)
        return;
    model.ZtextChanged((ElementField) field, editor.getText());
    // Only the command fields take their text while typing; the others keep what is typed.
    if ((ElementField) field == ElementField::writeCommand || (ElementField) field == ElementField::readCommand
        || (ElementField) field == ElementField::resultCommand)
        show();
}

void ZConsole3rdPartyScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    const int field = fieldOf(editor);
    if (field < 0)
        return;
    model.ZtextCommitted((ElementField) field, editor.getText(), ElementModel::Commit::returnKey);
    show();
}

void ZConsole3rdPartyScreen::textEditorFocusLost(juce::TextEditor& editor)
{
    const int field = fieldOf(editor);
    // A page leaving the screen (its dialog closing) takes no text and shows no box.
    if (field < 0 || ! isShowing())
        return;
    model.ZtextCommitted((ElementField) field, editor.getText(), ElementModel::Commit::focusLost);
    show();
}

void ZConsole3rdPartyScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    const int field = fieldOf(editor);
    if (field < 0)
        return;
    model.ZtextReverted((ElementField) field);
    show();
}

void ZConsole3rdPartyScreen::ZcommitFocusedEditor()
{
    auto* focused = dynamic_cast<juce::TextEditor*>(juce::Component::getCurrentlyFocusedComponent());
    if (focused != nullptr && fieldOf(*focused) >= 0)
        textEditorReturnKeyPressed(*focused);
}

void ZConsole3rdPartyScreen::comboBoxChanged(juce::ComboBox* box)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        if (&boxes[i] == box)
        {
            model.ZchoiceChanged((ElementChoice) i, box->getSelectedId());
            show();
            return;
        }
}

void ZConsole3rdPartyScreen::buttonClicked(juce::Button* button)
{
    if (button == &keepConnected)
        model.ZkeepConnectedClicked(keepConnected.getToggleState());
    else if (button == &writeToggle)
        model.ZwriteToggleClicked(writeToggle.getToggleState());
    else if (button == &readToggle)
        model.ZreadToggleClicked(readToggle.getToggleState());
    else if (button == &connectionTest)
        model.ZconnectionTestClicked();
    else if (button == &testWrite || button == &testRead)
        return openTestDialog(button == &testWrite ? Z3rdPartyTestScreenModel::writeTest
                                                   : Z3rdPartyTestScreenModel::readTest);
    show();
}

void ZConsole3rdPartyScreen::openTestDialog(int direction)
{
    auto* dialog = ZConsole3rdPartyTestDialog::ZgetInstance();
    const auto title = model.ZtestCommandClicked(dialog->page().ZgetModel(), direction);
    show();
    if (title.isEmpty())
        return;
    dialog->ZshowTest(title);
}
