#include "../model/ZModelTestSupport.h"
#include "../panels/ZPanelTestSupport.h"
#include "Z3rdPartyScreenTestSupport.h"
#include "ZTestSupport.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZTestTCPPeer.h"
#include "panels/ZControlBaseComponent.h"
#include "text/ZTextLookup.h"
#include "thirdparty/Z3rdPartyElementScreenModel.h"

#include <gtest/gtest.h>

using ElementModel = Z3rdPartyElementScreenModel;
using Field = ElementModel::Field;
using Choice = ElementModel::Choice;
using Commit = ElementModel::Commit;
using Z3rdPartyScreenTest::TestRuns;

namespace
{
/** A 3rd-party control element (kind 2) whose parameter sends "VOL=0000" + CR over TCP to the
    device's side of the test namespace and reads "VOL?" + CR back as "VOL=0000" + CR, the value
    four decimal digits at position 5. */
struct ElementFixture
{
    ElementFixture()
    {
        element = ZModelTest::make<ZPanelTest::TestControl>(ZPanelTest::testControlId);
        element->ZcreateThirdPartyParameter();
        parameter = dynamic_cast<ZDSP3rdPartyParameterID*>(element->ZgetParameter(0));
        bool changed = false;
        parameter->ZsetEndType(1, changed);
        parameter->ZsetReadEnable(true, changed);
        parameter->ZsetWriteRaw("VOL=0000", changed);
        parameter->ZsetReadRaw("VOL?", changed);
        parameter->ZsetReadResultRaw("VOL=0000", changed);
        parameter->ZsetValueFormat(1, changed);
        parameter->ZsetWriteValueStart(5, changed);
        parameter->ZsetReadResultValueStart(5, changed);
        parameter->ZsetIPAddress(ZNetworkTest::deviceAddress);
        parameter->ZsetPort(4001);
        element->ZmarkModified(false);
    }

    /** The model bound as a dial binds it (read and write used). */
    ElementModel& bound(bool readUsed = true, bool writeUsed = true)
    {
        model.ZsetControlElement(element.get(), readUsed, writeUsed);
        return model;
    }

    std::vector<juce::String> warnings() const
    {
        std::vector<juce::String> texts;
        for (const auto& box : alerts.shown)
            texts.push_back(box.text);
        return texts;
    }

    ZPanelTest::ScopedTestControlClass controlClass;
    ZScriptedAlerts alerts;
    TestRuns runs;
    std::unique_ptr<ZPanelTest::TestControl> element;
    ZDSP3rdPartyParameterID* parameter = nullptr;
    ElementModel model { runs.factory() };
};

std::vector<int> idsOf(const ElementModel::ChoiceBox& box)
{
    std::vector<int> ids;
    for (const auto& item : box.items)
        ids.push_back(item.id);
    return ids;
}

std::vector<int> range(int from, int to)
{
    std::vector<int> ids;
    for (int n = from; n <= to; ++n)
        ids.push_back(n);
    return ids;
}

/** "row.column hex 'caption' tint" per cell, for tables a reader can check by hand. */
std::vector<std::string> describe(const std::vector<Z3rdPartyByteCell>& cells)
{
    static const char* const tints[] = { "-", "frame", "checksum", "value" };
    std::vector<std::string> lines;
    for (const auto& cell : cells)
        lines.push_back(std::to_string(cell.row) + "." + std::to_string(cell.column) + " " + cell.hex.toStdString()
                        + " '" + cell.caption.toStdString() + "' " + tints[(int) cell.tint]);
    return lines;
}
} // namespace

TEST(Z3rdPartyElementScreenModel, nothingBoundGivesAnEmptyModelOnWhichEveryHandlerDoesNothing)
{
    ElementFixture f;
    auto& model = f.model;
    model.ZbindParameter(f.element.get(), nullptr, true, true);

    model.ZtextCommitted(Field::port, "0", Commit::returnKey);
    model.ZtextChanged(Field::writeCommand, "XYZ");
    model.ZchoiceChanged(Choice::protocol, 2);
    model.ZconnectionTestClicked();
    model.ZreadToggleClicked(true);

    const auto& state = model.ZgetState();
    EXPECT_FALSE(model.ZisBound());
    EXPECT_TRUE(state.ip.text.isEmpty());
    EXPECT_EQ(state.protocol.selectedId, 0);
    EXPECT_FALSE(state.connectionTest.visible);
    EXPECT_FALSE(state.testWrite.visible);
    EXPECT_TRUE(state.writeCells.empty());
    EXPECT_TRUE(f.alerts.shown.empty());
    EXPECT_EQ(f.runs.made, 0);
    EXPECT_EQ(model.Zok(), 0);
    EXPECT_FALSE(f.element->ZisModified());
}

TEST(Z3rdPartyElementScreenModel, okCopiesTheWorkingCopyBackAndFillsOnlyTheUnsetLimits)
{
    const struct
    {
        const char* what;
        int maximum, minimum, step;
        bool edit;
        int expectedMaximum, expectedMinimum, expectedStep;
        bool modified;
    } cases[] = {
        { "all unset", ZControlBaseComponent::noMaximum, ZControlBaseComponent::noMinimum,
          ZControlBaseComponent::noStep, true, 900, -50, 1, true },
        { "all set, the parameter edited", 80, 10, 5, true, 80, 10, 5, true },
        { "all set, nothing edited", 80, 10, 5, false, 80, 10, 5, false },
        { "only the step unset, nothing edited", 80, 10, ZControlBaseComponent::noStep, false, 80, 10, 1, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ElementFixture f;
        f.element->ZsetMaximum(c.maximum);
        f.element->ZsetMinimum(c.minimum);
        f.element->ZsetStep(c.step);
        f.element->ZmarkModified(false);
        auto& model = f.bound();
        if (c.edit)
        {
            model.ZtextCommitted(Field::maximum, "900", Commit::returnKey);
            model.ZtextCommitted(Field::minimum, "-50", Commit::focusLost);
            model.ZtextCommitted(Field::description, "Main volume", Commit::returnKey);
            EXPECT_EQ(f.parameter->ZgetDSPMax(), 1) << "nothing reaches the element before Ok";
        }

        EXPECT_EQ(model.Zok(), ElementModel::resultOk);
        EXPECT_EQ(f.parameter->ZgetDSPMax(), c.edit ? 900 : 1);
        EXPECT_EQ(f.parameter->ZgetDSPMin(), c.edit ? -50 : 0);
        EXPECT_EQ(f.parameter->ZgetDescName(), c.edit ? "Main volume" : "");
        EXPECT_EQ(f.element->ZgetControlMaximum(), c.expectedMaximum);
        EXPECT_EQ(f.element->ZgetControlMinimum(), c.expectedMinimum);
        EXPECT_EQ(f.element->ZgetControlStep(), c.expectedStep);
        EXPECT_EQ(f.element->ZisModified(), c.modified);
    }
}

TEST(Z3rdPartyElementScreenModel, cancelLeavesTheElementUnmodifiedAndItsParameterByteIdentical)
{
    ElementFixture f;
    const auto before = ZModelTest::written(*f.element);
    auto& model = f.bound();
    model.ZtextCommitted(Field::ip, "10.77.0.9", Commit::focusLost);
    model.ZtextCommitted(Field::port, "5000", Commit::returnKey);
    model.ZchoiceChanged(Choice::protocol, 2);
    model.ZchoiceChanged(Choice::checkSum, 2);
    model.ZtextChanged(Field::writeCommand, "VOL=00000");
    model.ZtextCommitted(Field::maximum, "77", Commit::returnKey);
    EXPECT_EQ(model.ZgetWorkingCopy()->ZgetPort(), 5000u);

    EXPECT_EQ(model.Zcancel(), ElementModel::resultCancel);
    EXPECT_EQ(ZModelTest::written(*f.element), before);
    EXPECT_FALSE(f.element->ZisModified());
}

TEST(Z3rdPartyElementScreenModel, udpClearsTheReadEnableAndHidesWhatOnlyTCPOffers)
{
    ElementFixture f;
    auto& model = f.bound();
    const auto& state = model.ZgetState();
    ASSERT_TRUE(state.readToggle.on);
    ASSERT_TRUE(state.connectionTest.visible);
    ASSERT_TRUE(state.keepConnected.visible);
    ASSERT_FALSE(state.readCells.empty());

    model.ZchoiceChanged(Choice::protocol, 2);
    EXPECT_EQ(model.ZgetWorkingCopy()->ZgetTransport(), ZDSP3rdPartyParameterID::transportUDP);
    EXPECT_FALSE(model.ZgetWorkingCopy()->ZgetReadEnable());
    EXPECT_FALSE(state.readToggle.on);
    EXPECT_FALSE(state.readToggle.enabled);
    EXPECT_FALSE(state.keepConnected.visible);
    EXPECT_FALSE(state.connectionTest.visible);
    EXPECT_FALSE(state.status.visible);
    EXPECT_FALSE(state.testRead.visible);
    EXPECT_TRUE(state.readCells.empty());
    EXPECT_TRUE(state.resultCells.empty());
    EXPECT_TRUE(f.parameter->ZgetReadEnable()) << "the bound parameter waits for Ok";
}

TEST(Z3rdPartyElementScreenModel, theAddressFieldsTakeOnlyWholeValuesAndWarnOtherwise)
{
    const auto invalidIP = ZgetMessageText(53);
    const auto invalidPort = ZgetMessageText(143);
    const struct
    {
        Field field;
        const char* text;
        const char* expectedIP;
        juce::uint32 expectedPort;
        juce::String warning;
        bool testVisible;
    } cases[] = {
        { Field::port, "65535", "10.77.0.2", 65535, {}, false },
        { Field::port, "65534", "10.77.0.2", 65534, {}, true },
        { Field::port, "0", "10.77.0.2", 4001, invalidPort, true },
        { Field::port, "65536", "10.77.0.2", 4001, invalidPort, true },
        { Field::port, "80x", "10.77.0.2", 4001, invalidPort, true },
        { Field::port, "4001", "10.77.0.2", 4001, {}, true },
        { Field::ip, "10.77.0.7", "10.77.0.7", 4001, {}, true },
        { Field::ip, "10.77.0", "10.77.0.2", 4001, invalidIP, true },
        { Field::ip, "10.77.0.256", "10.77.0.2", 4001, invalidIP, true },
        { Field::ip, "0.0.0.0", "10.77.0.2", 4001, invalidIP, true },
        { Field::ip, "", "10.77.0.2", 4001, {}, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ElementFixture f;
        auto& model = f.bound();
        model.ZtextCommitted(c.field, c.text, Commit::returnKey);
        EXPECT_EQ(model.ZgetWorkingCopy()->ZgetIPAddress(), c.expectedIP);
        EXPECT_EQ(model.ZgetWorkingCopy()->ZgetPort(), c.expectedPort);
        EXPECT_EQ(model.ZgetState().ip.text, c.expectedIP);
        EXPECT_EQ(model.ZgetState().port.text, juce::String(c.expectedPort));
        EXPECT_EQ(model.ZgetState().connectionTest.visible, c.testVisible);
        EXPECT_EQ(f.warnings(), c.warning.isEmpty() ? std::vector<juce::String>() : std::vector { c.warning });
    }
}

TEST(Z3rdPartyElementScreenModel, theValueFormatDecidesTheOfferedValueLengths)
{
    ElementFixture f;
    auto& model = f.bound();
    const auto& state = model.ZgetState();
    const auto& copy = *model.ZgetWorkingCopy();

    // "VOL=0000" + CR: 9 bytes, one end byte. String Decimal Value of length 4 at 5.
    EXPECT_EQ(idsOf(state.writeValueStart), range(1, 5));
    EXPECT_EQ(idsOf(state.writeValueLength), range(1, 4));
    EXPECT_TRUE(state.decimals.visible);

    model.ZchoiceChanged(Choice::valueFormat, 3); // 32 bit
    EXPECT_EQ(copy.ZgetWriteValueLength(), 4);
    EXPECT_EQ(copy.ZgetReadResultValueLength(), 4);
    EXPECT_EQ(idsOf(state.writeValueLength), std::vector { 4 });
    EXPECT_EQ(idsOf(state.resultValueLength), std::vector { 4 });
    EXPECT_FALSE(state.decimals.visible);

    model.ZchoiceChanged(Choice::valueFormat, 4); // 16 bit
    EXPECT_EQ(copy.ZgetWriteValueLength(), 2);
    EXPECT_EQ(idsOf(state.writeValueLength), std::vector { 2 });
    EXPECT_EQ(idsOf(state.writeValueStart), range(1, 7));

    model.ZchoiceChanged(Choice::valueFormat, 2); // string decimal: the length stays, from 1 to what is left
    EXPECT_EQ(copy.ZgetWriteValueLength(), 2);
    model.ZchoiceChanged(Choice::writeValueStart, 3);
    EXPECT_EQ(idsOf(state.writeValueLength), range(1, 6));

    model.ZchoiceChanged(Choice::valueFormat, 1); // none: nothing to place
    EXPECT_FALSE(state.writeValueStart.visible);
    EXPECT_FALSE(state.maximum.visible);
    EXPECT_FALSE(state.valuePositionCaptionsVisible);
    EXPECT_TRUE(f.alerts.shown.empty());
}

TEST(Z3rdPartyElementScreenModel, aValuePositionThatRunsPastTheLastByteSnapsBack)
{
    ElementFixture f;
    auto& model = f.bound();
    const auto& state = model.ZgetState();
    // Length 4 after "VOL=": starts 6 to 9 would run into or past the end byte.
    for (const int start : { 6, 9, 0, -1 })
    {
        model.ZchoiceChanged(Choice::writeValueStart, start);
        EXPECT_EQ(model.ZgetWorkingCopy()->ZgetWriteValueStart(), 5) << start;
        EXPECT_EQ(state.writeValueStart.selectedId, 5) << start;
    }
    model.ZchoiceChanged(Choice::resultValueLength, 5);
    EXPECT_EQ(model.ZgetWorkingCopy()->ZgetReadResultValueLength(), 4);
    model.ZchoiceChanged(Choice::writeValueStart, 2);
    EXPECT_EQ(model.ZgetWorkingCopy()->ZgetWriteValueStart(), 2);
    EXPECT_TRUE(f.alerts.shown.empty());
}

TEST(Z3rdPartyElementScreenModel, theChecksumPositionsApplyOnlyToSummedChecksums)
{
    ElementFixture f;
    auto& model = f.bound();
    const auto& state = model.ZgetState();
    const auto& copy = *model.ZgetWorkingCopy();
    EXPECT_TRUE(state.checkSumStart.items.empty());
    EXPECT_FALSE(state.checkSumStart.enabled);
    EXPECT_FALSE(state.checkSumStart.visible);

    model.ZchoiceChanged(Choice::checkSum, 2); // include start byte
    EXPECT_EQ(copy.ZgetCheckSumLength(), 1);
    // The shortest command is "VOL?" + CR: 5 bytes, one end byte.
    EXPECT_EQ(idsOf(state.checkSumStart), range(1, 4));
    EXPECT_TRUE(state.checkSumStart.enabled && state.checkSumStart.visible);
    model.ZchoiceChanged(Choice::checkSumStart, 3);
    EXPECT_EQ(copy.ZgetCheckSumStart(), 3);
    EXPECT_EQ(idsOf(state.checkSumLength), range(1, 2));

    model.ZchoiceChanged(Choice::checkSum, 4); // ZP/ZD
    EXPECT_EQ(copy.ZgetCheckSumLength(), 1);
    EXPECT_TRUE(state.checkSumStart.items.empty());
    EXPECT_FALSE(state.checkSumLength.enabled);
    EXPECT_FALSE(state.checkSumLength.visible);

    model.ZchoiceChanged(Choice::checkSum, 1); // none
    EXPECT_TRUE(state.checkSumLength.items.empty());
    EXPECT_FALSE(state.checkSumStart.visible);
}

TEST(Z3rdPartyElementScreenModel, twoEndBytesAreShownAsNoChoiceAndNeverChanged)
{
    ElementFixture f;
    bool changed = false;
    f.parameter->ZsetEndType(3, changed);
    f.parameter->ZsetEndRaw(0x7e, changed);
    auto& model = f.bound();
    const auto& state = model.ZgetState();
    EXPECT_EQ(state.endByte.selectedId, 0);
    EXPECT_TRUE(state.endByte.text.isEmpty());

    model.ZchoiceChanged(Choice::valueFormat, 3);
    model.ZchoiceChanged(Choice::endByte, 1003); // not an item
    model.ZtextChanged(Field::writeCommand, "VOL=1234");
    EXPECT_EQ(model.Zok(), 0);
    EXPECT_EQ(f.parameter->ZgetEndType(), 3);
    EXPECT_EQ(f.parameter->ZgetEndRaw(), 0x7e);
    EXPECT_EQ(state.writeCells.back().tint, Z3rdPartyByteCell::Tint::frame);
    EXPECT_EQ(state.writeCells[state.writeCells.size() - 2].tint, Z3rdPartyByteCell::Tint::frame);
}

TEST(Z3rdPartyElementScreenModel, commandTextsAreTakenWhileTypingAndMalformedOnesRefusedWhole)
{
    ElementFixture f;
    auto& model = f.bound();
    const auto& copy = *model.ZgetWorkingCopy();
    model.ZtextChanged(Field::writeCommand, "VOL=1");
    EXPECT_EQ(copy.ZgetWriteRaw(), "VOL=1");
    EXPECT_EQ(copy.ZgetWriteValueStart(), -1) << "the value no longer fits";
    model.ZtextChanged(Field::writeCommand, "ABCD");

    // As hex values "ABCD" is one piece beyond a byte: the format stays, and so do the bytes.
    model.ZchoiceChanged(Choice::stringFormat, 2);
    EXPECT_EQ(f.warnings(), std::vector { ZgetMessageText(147) });
    EXPECT_EQ(copy.ZgetStringFormat(), 0);
    EXPECT_EQ(model.ZgetState().stringFormat.selectedId, 1);
    EXPECT_EQ(copy.ZgetWriteBytes().getSize(), 5u);
    f.alerts.shown.clear();

    model.ZtextChanged(Field::writeCommand, "56 4f");
    model.ZchoiceChanged(Choice::stringFormat, 2);
    EXPECT_EQ(copy.ZgetStringFormat(), 1);
    EXPECT_EQ(copy.ZgetWriteBytes().getSize(), 3u);
    EXPECT_TRUE(f.alerts.shown.empty());

    model.ZtextChanged(Field::writeCommand, "56 1ff");
    EXPECT_EQ(f.warnings(), std::vector { ZgetMessageText(147) });
    EXPECT_EQ(copy.ZgetWriteRaw(), "56 4f");
    EXPECT_EQ(model.ZgetState().writeCommand.text, "56 4f");
    EXPECT_EQ(copy.ZgetWriteBytes().getSize(), 3u);

    model.ZtextReverted(Field::writeCommand);
    EXPECT_EQ(model.ZgetState().writeCommand.text, "56 4f");
}

TEST(Z3rdPartyElementScreenModel, aRangeLimitOnTheWrongSideOfTheOtherIsRefusedWithItsWarning)
{
    ElementFixture f;
    auto& model = f.bound();
    const auto& copy = *model.ZgetWorkingCopy();
    model.ZtextCommitted(Field::maximum, "100", Commit::returnKey);
    model.ZtextCommitted(Field::minimum, "200", Commit::returnKey);
    model.ZtextCommitted(Field::maximum, "-5", Commit::returnKey);
    model.ZtextCommitted(Field::maximum, "1e3", Commit::returnKey); // not a decimal text: silently restored
    EXPECT_EQ(copy.ZgetDSPMax(), 100);
    EXPECT_EQ(copy.ZgetDSPMin(), 0);
    EXPECT_EQ(model.ZgetState().maximum.text, "100");
    EXPECT_EQ(f.warnings(), (std::vector { ZgetMessageText(146), ZgetMessageText(145) }));

    model.ZchoiceChanged(Choice::decimals, 3); // two decimals: 1.5 is 150
    model.ZtextCommitted(Field::maximum, "1.5", Commit::returnKey);
    EXPECT_EQ(copy.ZgetDSPMax(), 150);
    EXPECT_EQ(model.ZgetState().maximum.text, "1.50");
}

TEST(Z3rdPartyElementScreenModel, theGridsOfTypicalCommandsMatchTheHandWorkedCells)
{
    // Hex: start byte 02, end CR, checksum over the bytes after the start byte into position 6,
    // a 16-bit value at 4 and 5. 01 + 10 = 11 goes into the checksum byte.
    {
        ElementFixture f;
        bool changed = false;
        auto& p = *f.parameter;
        p.ZsetStringFormat(1, changed);
        p.ZsetStartType(1, changed);
        p.ZsetStartRaw(0x02, changed);
        p.ZsetWriteRaw("01 10 00 00 00", changed);
        p.ZsetReadRaw("", changed);
        p.ZsetReadResultRaw("", changed);
        p.ZsetValueFormat(3, changed);
        p.ZsetWriteValueStart(4, changed);
        p.ZsetCheckSum(2, changed);
        p.ZsetCheckSumStart(6, changed);
        auto& model = f.bound();
        EXPECT_EQ(describe(model.ZgetState().writeCells),
                  (std::vector<std::string> {
                      "0.0 02 '' frame",
                      "0.1 01 '01' -",
                      "0.2 10 '10' -",
                      "0.3 00 '00' value",
                      "0.4 00 '00' value",
                      "0.5 11 '00' checksum",
                      "0.6 0d '' frame",
                  }));
        EXPECT_TRUE(model.ZgetState().startByteSwatch && model.ZgetState().endByteSwatch);
    }
    // Plain text: 19 bytes wrap after 15; a two-byte character stands over its first byte; the
    // read command carries no value tint, the expected result its own range.
    {
        ElementFixture f;
        bool changed = false;
        auto& p = *f.parameter;
        p.ZsetWriteRaw("MASTER:VOLUME=0000", changed);
        p.ZsetWriteValueStart(15, changed);
        p.ZsetReadRaw(juce::String::fromUTF8("V\xc2\xb0?"), changed);
        p.ZsetReadResultRaw("V=12", changed);
        p.ZsetReadResultValueLength(2, changed);
        p.ZsetReadResultValueStart(3, changed);
        auto& model = f.bound();
        const auto& state = model.ZgetState();
        const auto write = describe(state.writeCells);
        ASSERT_EQ(write.size(), 19u);
        EXPECT_EQ(write[0], "0.1 4d 'M' -");
        EXPECT_EQ(write[13], "0.14 3d '=' -");
        EXPECT_EQ(write[14], "0.15 30 '0' value");
        EXPECT_EQ(write[15], "1.1 30 '0' value");
        EXPECT_EQ(write[17], "1.3 30 '0' value");
        EXPECT_EQ(write[18], "1.4 0d '' frame");
        EXPECT_EQ(describe(state.readCells),
                  (std::vector<std::string> {
                      "0.1 56 'V' -",
                      "0.2 c2 '\xc2\xb0' -",
                      "0.3 b0 '' -",
                      "0.4 3f '?' -",
                      "0.5 0d '' frame",
                  }));
        EXPECT_EQ(describe(state.resultCells),
                  (std::vector<std::string> {
                      "0.1 56 'V' -",
                      "0.2 3d '=' -",
                      "0.3 31 '1' value",
                      "0.4 32 '2' value",
                      "0.5 0d '' frame",
                  }));
        // The read toggle off hides both read grids; the write toggle off the write grid.
        model.ZreadToggleClicked(false);
        model.ZwriteToggleClicked(false);
        EXPECT_TRUE(state.readCells.empty() && state.resultCells.empty() && state.writeCells.empty());
    }
}

//==============================================================================
TEST(Z3rdPartyElementScreenModel, theConnectionTestReportsAListeningDeviceInGreenAndAClosedPortInRed)
{
    const ZScopedNetworkTiming timing(ZNetworkTest::ZshortTiming());
    Z3rdPartyService service;
    ZTestTCPPeer listening([](ZTestTCPPeer::Connection& c) { c.readExactly(1, 200); });
    const struct
    {
        int port;
        juce::int32 endState;
        int uiText;
        juce::uint32 colour;
    } cases[] = {
        { listening.ZgetPort(), ZDSP3rdPartyParameterID::testConnected, 512, ElementModel::statusGreen },
        { ZTestTCPPeer::ZfindClosedPort(), ZDSP3rdPartyParameterID::testFailed, 513, ElementModel::statusRed },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.port);
        ElementFixture f;
        f.runs.thirdParty = &service;
        f.parameter->ZsetPort((juce::uint32) c.port);
        auto& model = f.bound();
        const auto& state = model.ZgetState();
        EXPECT_EQ(state.status.text, ZgetUIText(510));
        EXPECT_EQ(state.status.argb, 0u);

        model.ZconnectionTestClicked();
        EXPECT_EQ(f.runs.lastMode, Z3rdPartyTestRun::connectionTest);
        EXPECT_TRUE(model.ZisTimerWanted());
        ASSERT_TRUE(ZwaitFor([&] { return ! model.ZtimerCallback(); }));
        EXPECT_EQ(model.ZgetWorkingCopy()->ZgetTestState(), c.endState);
        EXPECT_EQ(state.status.text, ZgetUIText(c.uiText));
        EXPECT_EQ(state.status.argb, c.colour);
        EXPECT_TRUE(state.connectionTest.enabled);
        EXPECT_TRUE(f.alerts.shown.empty());

        // A valid address typed again sets the status back to its idle text.
        model.ZtextCommitted(Field::ip, ZNetworkTest::deviceAddress, Commit::focusLost);
        EXPECT_EQ(state.status.text, ZgetUIText(510));
    }
}

TEST(Z3rdPartyElementScreenModel, aSecondConnectionTestWhileTheFirstRunsIsRefusedWith158)
{
    ElementFixture f;
    f.runs.hold->store(true);
    auto& model = f.bound();
    model.ZconnectionTestClicked();
    const auto& state = model.ZgetState();
    EXPECT_EQ(state.status.text, ZgetUIText(511));
    EXPECT_EQ(state.status.argb, ElementModel::statusBlue);
    EXPECT_FALSE(state.connectionTest.enabled);
    ASSERT_TRUE(model.ZisConnectionTestRunning());

    model.ZconnectionTestClicked();
    EXPECT_EQ(f.runs.made, 1);
    EXPECT_EQ(f.warnings(), std::vector { ZgetMessageText(158) });

    // Without a service the released run fails; the next test may start.
    f.runs.hold->store(false);
    ASSERT_TRUE(ZwaitFor([&] { return ! model.ZisConnectionTestRunning(); }));
    model.ZconnectionTestClicked();
    EXPECT_EQ(f.runs.made, 2);
}

TEST(Z3rdPartyElementScreenModel, aModelGoingWhileItsTestRunsStopsTheRunWithinItsBound)
{
    ZPanelTest::ScopedTestControlClass controlClass;
    TestRuns runs;
    runs.hold->store(true);
    auto element = ZModelTest::make<ZPanelTest::TestControl>(ZPanelTest::testControlId);
    element->ZcreateThirdPartyParameter();
    auto* parameter = dynamic_cast<ZDSP3rdPartyParameterID*>(element->ZgetParameter(0));
    parameter->ZsetIPAddress(ZNetworkTest::deviceAddress);
    parameter->ZsetPort(4001);
    std::weak_ptr<ZDSP3rdPartyParameterID> copy;
    {
        ElementModel model(runs.factory());
        model.ZsetControlElement(element.get(), true, true);
        model.ZconnectionTestClicked();
        copy = model.ZgetWorkingCopy();
        ASSERT_TRUE(model.ZisConnectionTestRunning());
    }
    EXPECT_TRUE(copy.expired()) << "the run ended and let go of the working copy";
}
