#include "thirdparty/Z3rdPartyElementScreenModel.h"

#include "app/ZAddressUtilities.h"
#include "app/ZAlerts.h"
#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "panels/ZControlBaseComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"
#include "thirdparty/Z3rdPartyTestScreenModel.h"

namespace
{
namespace Message
{
constexpr int invalidIP = 53;
constexpr int invalidPort = 143;
constexpr int settingFailed = 144;
constexpr int maximumBelowMinimum = 145;
constexpr int minimumAboveMaximum = 146;
constexpr int invalidCommand = 147;
} // namespace Message

namespace UI
{
constexpr int testWriteCommand = 482;
constexpr int testReadCommand = 483;
constexpr int testIdle = 510;
constexpr int testRunning = 511;
constexpr int testConnected = 512;
constexpr int testFailed = 513;
} // namespace UI

constexpr int noByteId = 1000;
constexpr int highestPort = 65535;

using Item = Z3rdPartyElementScreenModel::Item;

std::vector<Item> codeItems(std::initializer_list<int> uiTexts)
{
    std::vector<Item> items;
    int id = 1;
    for (const int text : uiTexts)
        items.push_back({ id++, ZgetUIText(text) });
    return items;
}

std::vector<Item> byteItems(std::initializer_list<const char*> named)
{
    std::vector<Item> items;
    int id = noByteId;
    for (const char* text : named)
        items.push_back({ id++, text });
    for (int byte = 1; byte <= 255; ++byte)
        items.push_back({ byte, juce::String::toHexString(byte).paddedLeft('0', 2) });
    return items;
}

/** A box offering lowest to highest (decimal numbers, id = the number), enabled; emptied and
    disabled when there is nothing to offer. */
void offerRange(Z3rdPartyElementScreenModel::ChoiceBox& box, bool offered, int lowest, int highest)
{
    box.Zclear();
    box.enabled = offered;
    if (! offered)
        return;
    for (int n = lowest; n <= highest; ++n)
        box.items.push_back({ n, juce::String(n) });
}

juce::MemoryBlock writtenForm(ZDSP3rdPartyParameterID& parameter)
{
    juce::MemoryOutputStream stream;
    parameter.ZwriteXML(stream);
    return stream.getMemoryBlock();
}

int sizeOf(const juce::MemoryBlock& block)
{
    return (int) std::min<size_t>(block.getSize(), 1u << 30);
}
} // namespace

//==============================================================================
bool Z3rdPartyElementScreenModel::ChoiceBox::ZoffersId(int id) const
{
    return std::any_of(items.begin(), items.end(), [id](const Item& item) { return item.id == id; });
}

void Z3rdPartyElementScreenModel::ChoiceBox::Zselect(int id)
{
    const auto found = std::find_if(items.begin(), items.end(), [id](const Item& item) { return item.id == id; });
    selectedId = found != items.end() ? id : 0;
    text = found != items.end() ? found->text : juce::String();
}

void Z3rdPartyElementScreenModel::ChoiceBox::Zclear()
{
    items.clear();
    selectedId = 0;
    text.clear();
}

//==============================================================================
Z3rdPartyElementScreenModel::Z3rdPartyElementScreenModel(Z3rdPartyTestRunFactory testRuns)
    : runner(std::move(testRuns), stopTimeoutMs)
{
    fillStaticItems();
    ZrefreshFields();
}

Z3rdPartyElementScreenModel::~Z3rdPartyElementScreenModel()
{
    element = nullptr;
    bound = nullptr;
    timerWanted = false;
    runner.ZstopAndDelete();
}

void Z3rdPartyElementScreenModel::fillStaticItems()
{
    state.protocol.items = codeItems({ 451, 452 });
    state.valueFormat.items = codeItems({ 453, 466, 467, 468, 469, 460 });
    state.decimals.items = { { 1, "0" }, { 2, "1" }, { 3, "2" }, { 4, "3" } };
    state.stringFormat.items = codeItems({ 461, 463 });
    state.checkSum.items = codeItems({ 453, 458, 459, 460 });
    state.startByte.items = byteItems({ "None" });
    state.endByte.items = byteItems({ "None", "CR", "LF" });
}

//==============================================================================
void Z3rdPartyElementScreenModel::ZsetControlElement(ZControlBaseComponent* control, bool read, bool write)
{
    auto* parameter = control != nullptr && control->ZgetParameterCount() > 0
        ? dynamic_cast<ZDSP3rdPartyParameterID*>(control->ZgetParameter(0))
        : nullptr;
    ZbindParameter(control, parameter, read, write);
}

void Z3rdPartyElementScreenModel::ZbindParameter(ZControlBaseComponent* control, ZDSP3rdPartyParameterID* parameter,
                                                 bool read, bool write)
{
    ZASSERT_MESSAGE_THREAD();

    element = control;
    bound = parameter;
    readUsed = read;
    writeUsed = write;
    // A fresh copy each time: a test still running on the previous one keeps writing into that.
    working = nullptr;
    if (parameter != nullptr)
    {
        working = std::make_shared<ZDSP3rdPartyParameterID>();
        working->ZcopyFrom(parameter);
        working->ZsetTestState(ZDSP3rdPartyParameterID::testIdle);
        // The toggle starts as the copy stands, so binding alone never changes READ_ENABLE.
        state.readToggle.on =
            readUsed && working->ZgetReadEnable() && working->ZgetTransport() == ZDSP3rdPartyParameterID::transportTCP;
    }
    ZrebuildPositionChoices();
    ZrefreshFields();
}

//==============================================================================
void Z3rdPartyElementScreenModel::ZrebuildPositionChoices()
{
    int lowStart = 0, highStart = 0, lowLength = 0, highLength = 0;
    const auto rebuild = [&](ChoiceBox& start, ChoiceBox& length, bool offered)
    {
        offerRange(start, offered, lowStart, highStart);
        offerRange(length, offered, lowLength, highLength);
    };

    const bool bound_ = working != nullptr;
    rebuild(state.checkSumStart, state.checkSumLength,
            bound_ && working->ZgetCheckSumLimits(lowStart, highStart, lowLength, highLength));
    rebuild(state.writeValueStart, state.writeValueLength,
            bound_ && working->ZgetWriteValueLimits(lowStart, highStart, lowLength, highLength));
    rebuild(state.resultValueStart, state.resultValueLength,
            bound_ && working->ZgetReadResultValueLimits(lowStart, highStart, lowLength, highLength));
}

void Z3rdPartyElementScreenModel::ZrefreshFields()
{
    if (working == nullptr)
    {
        // Nothing bound: empty fields, nothing to press, nothing painted.
        auto empty = State();
        empty.protocol.items = std::move(state.protocol.items);
        empty.valueFormat.items = std::move(state.valueFormat.items);
        empty.decimals.items = std::move(state.decimals.items);
        empty.stringFormat.items = std::move(state.stringFormat.items);
        empty.checkSum.items = std::move(state.checkSum.items);
        empty.startByte.items = std::move(state.startByte.items);
        empty.endByte.items = std::move(state.endByte.items);
        state = std::move(empty);
        state.connectionTest.visible = state.testWrite.visible = state.testRead.visible = false;
        return;
    }

    auto& p = *working;
    const bool tcp = p.ZgetTransport() == ZDSP3rdPartyParameterID::transportTCP;

    // The read toggle follows what can be read; a change of its shown state acts like a click.
    const bool readEditable = readUsed && p.ZgetReadEnable() && tcp;
    if (state.readToggle.on != readEditable)
    {
        state.readToggle.on = readEditable;
        ZreadToggleClicked(readEditable); // refreshes
        return;
    }

    state.description.text = p.ZgetDescName();
    state.ip.text = p.ZgetIPAddress();
    state.port.text = juce::String(p.ZgetPort());
    state.protocol.Zselect(p.ZgetTransport() + 1);
    state.keepConnected.on = p.ZgetTCPKeep();
    state.keepConnected.visible = tcp;

    const bool testAllowed =
        tcp && ZparseIPToInt(p.ZgetIPAddress()) != 0 && p.ZgetPort() >= 1 && p.ZgetPort() < (juce::uint32) highestPort;
    state.connectionTest.visible = testAllowed;
    state.status.visible = testAllowed;
    refreshStatus();

    const bool valueFormatSet = p.ZgetValueFormat() != 0;
    state.valueFormat.Zselect(p.ZgetValueFormat() + 1);
    state.maximum.text = p.ZgetRawValueText(p.ZgetDSPMax());
    state.minimum.text = p.ZgetRawValueText(p.ZgetDSPMin());
    state.maximum.visible = state.minimum.visible = valueFormatSet;
    state.decimals.Zselect(p.ZgetDecimal() + 1);
    state.decimals.text = juce::String(p.ZgetDecimal());
    state.decimals.visible = p.ZgetValueFormat() == 1;

    state.stringFormat.Zselect(p.ZgetStringFormat() + 1);
    state.startByte.Zselect(p.ZgetStartType() == 1 ? (int) p.ZgetStartRaw() : noByteId);
    // END_TYPE 3 (two end bytes) has no item: the box shows nothing and the parameter stays.
    state.endByte.Zselect(p.ZgetEndType() == 4 ? (int) p.ZgetEndRaw() : noByteId + p.ZgetEndType());
    state.checkSum.Zselect(p.ZgetCheckSum() + 1);
    state.checkSumStart.Zselect(p.ZgetCheckSumStart());
    state.checkSumLength.Zselect(p.ZgetCheckSumLength());
    state.checkSumStart.visible = state.checkSumLength.visible = p.ZgetCheckSum() == 1 || p.ZgetCheckSum() == 2;

    const int writeLength = sizeOf(p.ZgetWriteBytes());
    const bool writeEditable = writeUsed && p.ZgetWriteEnable();
    const bool writeHasBytes = writeEditable && writeLength > 0;
    state.writeToggle.on = writeEditable;
    state.writeToggle.enabled = writeUsed;
    state.writeCommand.text = p.ZgetWriteRaw();
    state.writeCommand.enabled = writeEditable;
    state.writeCaptionsVisible = writeHasBytes;
    state.writeValueStart.Zselect(p.ZgetWriteValueStart());
    state.writeValueLength.Zselect(p.ZgetWriteValueLength());
    state.writeValueStart.visible = state.writeValueLength.visible = valueFormatSet && writeHasBytes;
    state.writeValueStart.enabled = state.writeValueLength.enabled = writeHasBytes;
    state.testWrite.visible = writeEditable && writeLength > 0;

    const int readLength = sizeOf(p.ZgetReadBytes());
    const int resultLength = sizeOf(p.ZgetReadResultBytes());
    const bool resultHasBytes = readEditable && resultLength > 0;
    state.readToggle.enabled = readUsed && tcp;
    state.readCommand.text = p.ZgetReadRaw();
    state.readCommand.enabled = readEditable;
    state.readCaptionsVisible = readEditable && readLength > 0;
    state.resultCommand.text = p.ZgetReadResultRaw();
    state.resultCommand.enabled = readEditable;
    state.resultCaptionsVisible = resultHasBytes;
    state.resultValueStart.Zselect(p.ZgetReadResultValueStart());
    state.resultValueLength.Zselect(p.ZgetReadResultValueLength());
    state.resultValueStart.visible = state.resultValueLength.visible = valueFormatSet && resultHasBytes;
    state.resultValueStart.enabled = state.resultValueLength.enabled = resultHasBytes;

    state.valuePositionCaptionsVisible = valueFormatSet && (writeHasBytes || resultHasBytes);
    state.testRead.visible = readEditable && readLength > 0 && resultLength > 0;

    fillPaintModel();
}

void Z3rdPartyElementScreenModel::refreshStatus()
{
    const auto testState = working != nullptr ? working->ZgetTestState() : ZDSP3rdPartyParameterID::testIdle;
    switch (testState)
    {
        case ZDSP3rdPartyParameterID::testRunning:
            state.status.text = ZgetUIText(UI::testRunning);
            state.status.argb = statusBlue;
            break;
        case ZDSP3rdPartyParameterID::testConnected:
            state.status.text = ZgetUIText(UI::testConnected);
            state.status.argb = statusGreen;
            break;
        case ZDSP3rdPartyParameterID::testFailed:
            state.status.text = ZgetUIText(UI::testFailed);
            state.status.argb = statusRed;
            break;
        default:
            state.status.text = ZgetUIText(UI::testIdle);
            state.status.argb = 0;
            break;
    }
    state.connectionTest.enabled = testState != ZDSP3rdPartyParameterID::testRunning;
}

void Z3rdPartyElementScreenModel::fillPaintModel()
{
    auto& p = *working;
    const bool plainText = p.ZgetStringFormat() == 0;
    const auto commandMarks = Z3rdPartyByteGrid::ZmarksOf(p, false);
    const auto resultMarks = Z3rdPartyByteGrid::ZmarksOf(p, true);
    auto readMarks = commandMarks;
    readMarks.valueFormatSet = false; // a read command carries no value

    state.writeCells = state.writeToggle.on
        ? Z3rdPartyByteGrid::ZlayOutCommand(p.ZgetWriteBytes(), p.ZgetWriteTokens(), plainText, commandMarks)
        : std::vector<Z3rdPartyByteCell>();
    state.readCells = state.readToggle.on
        ? Z3rdPartyByteGrid::ZlayOutCommand(p.ZgetReadBytes(), p.ZgetReadTokens(), plainText, readMarks)
        : std::vector<Z3rdPartyByteCell>();
    state.resultCells = state.readToggle.on
        ? Z3rdPartyByteGrid::ZlayOutCommand(p.ZgetReadResultBytes(), p.ZgetReadResultTokens(), plainText, resultMarks)
        : std::vector<Z3rdPartyByteCell>();
    state.startByteSwatch = p.ZgetStartType() != 0;
    state.endByteSwatch = p.ZgetEndType() != 0;
    state.writeValueSwatch = state.resultValueSwatch = p.ZgetValueFormat() != 0;
}

//==============================================================================
void Z3rdPartyElementScreenModel::ZtextChanged(Field field, const juce::String& text)
{
    if (working == nullptr)
        return;
    if (field == Field::writeCommand || field == Field::readCommand || field == Field::resultCommand)
        commandTextChanged(field, text);
}

void Z3rdPartyElementScreenModel::ZtextCommitted(Field field, const juce::String& text, Commit how)
{
    if (working == nullptr)
        return;
    if (field == Field::writeCommand || field == Field::readCommand || field == Field::resultCommand)
        commandTextChanged(field, text);
    else
        commitOtherField(field, text, how);
}

void Z3rdPartyElementScreenModel::ZtextReverted(Field)
{
    if (working != nullptr)
        ZrefreshFields();
}

bool Z3rdPartyElementScreenModel::isWellFormed(const juce::String& rawText, int stringFormat) const
{
    // The text alone decides: a checksum field that the command does not reach yet is no fault
    // of the text, so the check converts on a copy without a checksum.
    ZDSP3rdPartyParameterID plain;
    plain.ZcopyFrom(working.get());
    bool changed = false;
    plain.ZsetCheckSum(0, changed);
    plain.ZsetStringFormat(stringFormat, changed);
    juce::MemoryBlock bytes;
    juce::StringArray tokens;
    return plain.ZconvertRawText(rawText, bytes, tokens, false);
}

void Z3rdPartyElementScreenModel::commandTextChanged(Field field, const juce::String& text)
{
    auto& p = *working;
    const auto& stored = field == Field::writeCommand ? p.ZgetWriteRaw()
        : field == Field::readCommand                 ? p.ZgetReadRaw()
                                                      : p.ZgetReadResultRaw();
    if (text == stored)
        return ZrefreshFields();

    // A malformed text is refused whole: the copy keeps the text and bytes it had, which agree.
    bool changed = false;
    bool stored_ = isWellFormed(text, p.ZgetStringFormat());
    if (stored_)
        stored_ = field == Field::writeCommand ? p.ZsetWriteRaw(text, changed)
            : field == Field::readCommand      ? p.ZsetReadRaw(text, changed)
                                               : p.ZsetReadResultRaw(text, changed);
    if (! stored_)
        ZwarnOkCancel(ZgetMessageText(Message::invalidCommand));
    if (changed)
        ZrebuildPositionChoices();
    ZrefreshFields();
}

void Z3rdPartyElementScreenModel::commitOtherField(Field field, const juce::String& text, Commit how)
{
    auto& p = *working;
    switch (field)
    {
        case Field::description:
            p.ZsetDescName(text);
            break;
        case Field::ip:
        {
            if (text.isEmpty())
                break;
            std::uint8_t address[4] {};
            if (! ZparseIPText(text, address) || ZipBytesToInt(address) == 0)
            {
                ZwarnOkCancel(ZgetMessageText(Message::invalidIP));
                break;
            }
            p.ZsetIPAddress(text);
            if (how == Commit::focusLost)
                p.ZsetTestState(ZDSP3rdPartyParameterID::testIdle);
            break;
        }
        case Field::port:
        {
            // Only a whole number of the field's range: "80x" or "8e1" is no port.
            const auto trimmed = text.trim();
            juce::int64 port = 0;
            const bool number = ZisIntegerText(trimmed) && ZparseInteger(trimmed.toStdString(), port);
            if (number && port == (juce::int64) p.ZgetPort())
                break;
            if (! number || port < 1 || port > highestPort)
            {
                ZwarnOkCancel(ZgetMessageText(Message::invalidPort));
                break;
            }
            p.ZsetPort((juce::uint32) port);
            break;
        }
        case Field::maximum:
        case Field::minimum:
            commitRangeLimit(field == Field::maximum, text);
            break;
        default:
            break;
    }
    ZrefreshFields();
}

void Z3rdPartyElementScreenModel::commitRangeLimit(bool maximum, const juce::String& text)
{
    auto& p = *working;
    const auto trimmed = text.trim();
    double real = 0.0;
    if (! ZisDecimalText(trimmed) || ! ZparseReal(trimmed.toStdString(), real))
        return;
    bool changed = false;
    const auto raw = p.ZrealToRawValue(real);
    if (! (maximum ? p.ZsetDSPMax(raw, changed) : p.ZsetDSPMin(raw, changed)))
        ZwarnOkCancel(ZgetMessageText(maximum ? Message::maximumBelowMinimum : Message::minimumAboveMaximum));
    else if (changed)
        ZrebuildPositionChoices();
}

//==============================================================================
void Z3rdPartyElementScreenModel::ZchoiceChanged(Choice choice, int id)
{
    if (working == nullptr)
        return;
    auto& p = *working;

    // Only an item of the box counts; anything else shows the stored value again.
    const ChoiceBox* box = nullptr;
    switch (choice)
    {
        case Choice::protocol:
            box = &state.protocol;
            break;
        case Choice::valueFormat:
            box = &state.valueFormat;
            break;
        case Choice::decimals:
            box = &state.decimals;
            break;
        case Choice::stringFormat:
            box = &state.stringFormat;
            break;
        case Choice::checkSum:
            box = &state.checkSum;
            break;
        case Choice::checkSumStart:
            box = &state.checkSumStart;
            break;
        case Choice::checkSumLength:
            box = &state.checkSumLength;
            break;
        case Choice::startByte:
            box = &state.startByte;
            break;
        case Choice::endByte:
            box = &state.endByte;
            break;
        case Choice::writeValueStart:
            box = &state.writeValueStart;
            break;
        case Choice::writeValueLength:
            box = &state.writeValueLength;
            break;
        case Choice::resultValueStart:
            box = &state.resultValueStart;
            break;
        case Choice::resultValueLength:
            box = &state.resultValueLength;
            break;
    }
    if (box == nullptr || ! box->ZoffersId(id))
        return ZrefreshFields();

    bool changed = false;
    switch (choice)
    {
        case Choice::protocol:
            p.ZsetTransport(id - 1);
            if (p.ZgetTransport() != ZDSP3rdPartyParameterID::transportTCP && p.ZgetReadEnable())
                p.ZsetReadEnable(false, changed);
            changed = true;
            break;
        case Choice::valueFormat:
            p.ZsetValueFormat(id - 1, changed);
            break;
        case Choice::decimals:
            p.ZsetDecimal(id - 1, changed);
            break;
        case Choice::stringFormat:
            return changeStringFormat(id - 1);
        case Choice::checkSum:
            p.ZsetCheckSum(id - 1, changed);
            break;
        case Choice::checkSumStart:
            p.ZsetCheckSumStart(id, changed);
            break;
        case Choice::checkSumLength:
            p.ZsetCheckSumLength(id, changed);
            break;
        case Choice::startByte:
        case Choice::endByte:
            return changeFrameByte(choice == Choice::startByte, id);
        case Choice::writeValueStart:
            p.ZsetWriteValueStart(id, changed);
            break;
        case Choice::writeValueLength:
            p.ZsetWriteValueLength(id, changed);
            break;
        case Choice::resultValueStart:
            p.ZsetReadResultValueStart(id, changed);
            break;
        case Choice::resultValueLength:
            p.ZsetReadResultValueLength(id, changed);
            break;
    }
    if (changed)
        ZrebuildPositionChoices();
    ZrefreshFields();
}

void Z3rdPartyElementScreenModel::changeStringFormat(int format)
{
    auto& p = *working;
    if (format == p.ZgetStringFormat())
        return ZrefreshFields();

    // Texts that do not read in the new format would keep the bytes of the old one: refused.
    for (const auto* raw : { &p.ZgetWriteRaw(), &p.ZgetReadRaw(), &p.ZgetReadResultRaw() })
        if (raw->isNotEmpty() && ! isWellFormed(*raw, format))
        {
            ZwarnOkCancel(ZgetMessageText(Message::invalidCommand));
            return ZrefreshFields();
        }

    bool changed = false;
    p.ZsetStringFormat(format, changed);
    ZrebuildPositionChoices();
    ZrefreshFields();
}

void Z3rdPartyElementScreenModel::changeFrameByte(bool start, int id)
{
    auto& p = *working;
    bool typeChanged = false, byteChanged = false;
    const int namedType = start ? 1 : 4;
    if (id >= noByteId)
        start ? p.ZsetStartType(id - noByteId, typeChanged) : p.ZsetEndType(id - noByteId, typeChanged);
    else
    {
        start ? p.ZsetStartType(namedType, typeChanged) : p.ZsetEndType(namedType, typeChanged);
        start ? p.ZsetStartRaw((juce::uint8) id, byteChanged) : p.ZsetEndRaw((juce::uint8) id, byteChanged);
    }
    // The byte count may change with the type alone, so the positions follow every change.
    if (typeChanged || byteChanged)
        ZrebuildPositionChoices();
    ZrefreshFields();
}

//==============================================================================
void Z3rdPartyElementScreenModel::ZkeepConnectedClicked(bool on)
{
    if (working == nullptr)
        return;
    working->ZsetTCPKeep(on);
    ZrefreshFields();
}

void Z3rdPartyElementScreenModel::ZwriteToggleClicked(bool on)
{
    if (working == nullptr)
        return;
    bool changed = false;
    if (on != working->ZgetWriteEnable())
        working->ZsetWriteEnable(on, changed);
    if (changed)
        ZrebuildPositionChoices();
    ZrefreshFields();
}

void Z3rdPartyElementScreenModel::ZreadToggleClicked(bool on)
{
    if (working == nullptr)
        return;
    state.readToggle.on = on;
    bool changed = false;
    if (! working->ZsetReadEnable(on, changed))
        ZwarnOkCancel(ZgetMessageText(Message::settingFailed));
    if (changed)
        ZrebuildPositionChoices();
    ZrefreshFields();
}

void Z3rdPartyElementScreenModel::ZconnectionTestClicked()
{
    if (working == nullptr)
        return;
    if (! runner.ZrefuseWhileRunning())
    {
        working->ZsetTestState(ZDSP3rdPartyParameterID::testRunning);
        if (runner.Zlaunch(Z3rdPartyTestRun::connectionTest, working,
                           "Z3rdPartyElementScreenModel->ZconnectionTestClicked"))
            timerWanted = true;
        else
            working->ZsetTestState(ZDSP3rdPartyParameterID::testFailed);
    }
    ZrefreshFields();
}

juce::String Z3rdPartyElementScreenModel::ZtestCommandClicked(Z3rdPartyTestScreenModel& testScreen, int direction)
{
    if (working == nullptr)
        return {};
    const bool write = direction == Z3rdPartyTestScreenModel::writeTest;
    testScreen.ZstartTest(working, write ? Z3rdPartyTestScreenModel::writeTest : Z3rdPartyTestScreenModel::readTest);
    ZrefreshFields();
    return ZgetUIText(write ? UI::testWriteCommand : UI::testReadCommand);
}

bool Z3rdPartyElementScreenModel::ZtimerCallback()
{
    timerWanted = working != nullptr && working->ZgetTestState() == ZDSP3rdPartyParameterID::testRunning;
    if (working != nullptr)
        refreshStatus();
    return timerWanted;
}

//==============================================================================
int Z3rdPartyElementScreenModel::Zok()
{
    ZASSERT_MESSAGE_THREAD();
    if (bound == nullptr)
        return resultOk;

    // A changed parameter changes what the element saves, so the element is marked modified then
    // too; otherwise closing the project would not ask and the edit would be lost.
    const auto writtenBefore = writtenForm(*bound);
    bound->ZcopyFrom(working.get());
    const bool parameterChanged = writtenForm(*bound) != writtenBefore;
    if (element != nullptr && element->ZisThirdParty() && element->ZgetParameterCount() > 0
        && dynamic_cast<ZDSP3rdPartyParameterID*>(element->ZgetParameter(0)) != nullptr)
        element->ZadoptThirdPartyRange();
    if (element != nullptr && parameterChanged)
        element->ZmarkModified(true);
    return resultOk;
}

int Z3rdPartyElementScreenModel::Zcancel()
{
    return resultCancel;
}
