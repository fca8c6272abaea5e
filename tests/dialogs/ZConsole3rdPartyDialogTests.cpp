#include "../model/ZModelTestSupport.h"
#include "../panels/ZPanelTestSupport.h"
#include "../thirdparty/Z3rdPartyScreenTestSupport.h"
#include "Z3rdPartyDialogTestSupport.h"
#include "ZControlDialogTestSupport.h"
#include "ZTestSupport.h"
#include "dialogs/ZConsole3rdPartyControlConfigDialog.h"
#include "dialogs/ZConsole3rdPartyControlManagerDialog.h"
#include "dialogs/ZConsole3rdPartyDialog.h"
#include "dialogs/ZConsole3rdPartyTestDialog.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "gui/ZConsoleDialogSweep.h"
#include "net/ZNetworkTestSupport.h"
#include "net/ZSimulatorProcess.h"
#include "net/ZTestTCPPeer.h"
#include "platform/ZPlatformTime.h"
#include "services/Z3rdPartyService.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

// The 3rd-party control element dialog and the test dialog it opens, in real windows.
namespace ZConsole3rdPartyDialogTests
{
using namespace ZControlDialogTest;
using namespace Z3rdPartyDialogTest;
using Screen = ZConsole3rdPartyScreen;
using Field = Screen::Field;
using Choice = Screen::Choice;

juce::String savedForm(ZDSP3rdPartyParameterID& parameter)
{
    juce::MemoryOutputStream out;
    parameter.ZwriteXML(out);
    return out.toString();
}

/** The colour drawn at a point of the page. */
juce::Colour pixelAt(juce::Component& page, juce::Point<int> at)
{
    return page.createComponentSnapshot(page.getLocalBounds(), true, 1.0f).getPixelAt(at.x, at.y);
}

/** A point inside the hex part of a cell that its digits leave free. */
juce::Point<int> insideCell(juce::Rectangle<int> cell)
{
    return cell.getTopLeft() + juce::Point<int>(3, 3);
}

/** A dial (reading and writing) whose 3rd-party parameter sends "VOL=0000" + CR over TCP to the
    device's side of the test namespace and reads "VOL?" back as "VOL=0000", the value four decimal
    digits at position 5; the process's 3rd-party service runs with short timings. */
class ZConsole3rdPartyDialogFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZCONTROL_DIALOG_TEST_NEEDS_FOCUS();
        Z3rdPartyService::ZshutdownInstance();
        Z3rdPartyService::ZallowRestart();
        Z3rdPartyService::ZgetInstance()->ZcreateClients();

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

    void TearDown() override
    {
        ZConsole3rdPartyTestDialog::ZdeleteInstance();
        ZConsole3rdPartyDialog::ZdeleteInstance();
        // A window closed by the deletion reports its cancel on the next message: heard here, not
        // by the next test.
        ZpumpMessages(200);
        ZConsole3rdPartyDialog::ZsetTestRunsOfNewDialogs({});
        element.reset();
        Z3rdPartyService::ZshutdownInstance();
        Z3rdPartyService::ZallowRestart();
    }

    /** The dialog shown for the dial the program's way, on screen. */
    ZConsole3rdPartyDialog* show()
    {
        ZConsole3rdPartyDialog::ZshowForControl(element.get(), parameter, true, true);
        auto* dialog = ZConsole3rdPartyDialog::ZgetInstance();
        return ZGUITest::waitUntilOnScreen(*dialog) ? dialog : nullptr;
    }

    std::vector<juce::String> warnings() const
    {
        std::vector<juce::String> texts;
        for (const auto& box : alerts.shown)
            texts.push_back(box.text);
        return texts;
    }

    ZScopedNetworkTiming timing { ZNetworkTest::ZshortTiming() };
    ZScriptedAlerts alerts;
    ZPanelTest::ScopedTestControlClass controlClass;
    std::unique_ptr<ZPanelTest::TestControl> element;
    ZDSP3rdPartyParameterID* parameter = nullptr;
    DialogAnswers answers;
};

TEST_F(ZConsole3rdPartyDialogFocusTest, aPortOutOfRangeIsRefusedWith143AndTheFieldShowsTheStoredPort)
{
    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);
    writeSnapshotForReview(*dialog, "dialog-3rd-party-element.png");
    auto& page = dialog->page();
    EXPECT_EQ(page.getHeight(), Screen::commandSectionTop + 700);
    EXPECT_GE(page.getWidth(), 825);

    auto& port = page.ZgetEditor(Field::port);
    ASSERT_TRUE(typeIntoField(port, "70000", { "Return" }));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return ! alerts.shown.empty(); }));
    EXPECT_EQ(warnings(), std::vector { ZgetMessageText(143) });
    EXPECT_EQ(port.getText(), "4001");
    EXPECT_EQ(page.ZgetModel().ZgetWorkingCopy()->ZgetPort(), 4001u);

    ASSERT_TRUE(typeIntoField(port, "4002", { "Return" }));
    EXPECT_EQ(page.ZgetModel().ZgetWorkingCopy()->ZgetPort(), 4002u);
    EXPECT_EQ(parameter->ZgetPort(), 4001u) << "only Ok writes the element's parameter";
}

TEST_F(ZConsole3rdPartyDialogFocusTest, choosingUDPHidesKeepConnectedTheConnectionTestAndTheReadCommand)
{
    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);
    auto& page = dialog->page();
    EXPECT_TRUE(page.ZgetKeepConnectedToggle().isVisible());
    EXPECT_TRUE(page.ZgetConnectionTestButton().isShowing());
    EXPECT_TRUE(page.ZgetEditor(Field::readCommand).isEnabled());

    ASSERT_TRUE(chooseFromMenu(page.ZgetChoiceBox(Choice::protocol), 1));
    EXPECT_EQ(page.ZgetChoiceBox(Choice::protocol).getText(), "UDP/IP");
    EXPECT_FALSE(page.ZgetKeepConnectedToggle().isVisible());
    EXPECT_FALSE(page.ZgetConnectionTestButton().isVisible());
    EXPECT_FALSE(page.ZgetStatusLabel().isVisible());
    EXPECT_FALSE(page.ZgetEditor(Field::readCommand).isEnabled());
    EXPECT_FALSE(page.ZgetReadToggle().isEnabled());
    EXPECT_FALSE(page.ZgetTestReadButton().isVisible());
    EXPECT_FALSE(page.ZgetModel().ZgetWorkingCopy()->ZgetReadEnable());
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZConsole3rdPartyDialogFocusTest, aHexWriteCommandIsDrawnAsCellsWithTheValueByteTinted)
{
    bool changed = false;
    parameter->ZsetEndType(0, changed);
    parameter->ZsetStringFormat(1, changed);
    parameter->ZsetWriteRaw("00", changed);
    parameter->ZsetReadResultRaw("00", changed);
    parameter->ZsetValueFormat(4, changed); // 8-bit: one value byte
    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);
    auto& page = dialog->page();
    EXPECT_EQ(page.ZgetChoiceBox(Choice::stringFormat).getText(), "HEX Values");

    ASSERT_TRUE(typeIntoField(page.ZgetEditor(Field::writeCommand), "01 02 03"));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return page.ZgetModel().ZgetWorkingCopy()->ZgetWriteRaw() == "01 02 03"; }));
    EXPECT_TRUE(alerts.shown.empty()) << warnings().front();
    auto& start = page.ZgetChoiceBox(Choice::writeValueStart);
    ASSERT_EQ(start.getNumItems(), 3);
    ASSERT_TRUE(chooseFromMenu(start, 1));
    EXPECT_EQ(page.ZgetModel().ZgetWorkingCopy()->ZgetWriteValueStart(), 2);
    EXPECT_EQ(page.ZgetChoiceBox(Choice::writeValueLength).getText(), "1");

    const auto cells = page.ZgetModel().ZgetState().writeCells;
    ASSERT_EQ(cells.size(), 3u);
    const juce::Colour expected[] { juce::Colour(Screen::plainCellColour), juce::Colour(Screen::valueByteColour),
                                    juce::Colour(Screen::plainCellColour) };
    for (size_t i = 0; i < cells.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].hex, juce::String("0") + juce::String((int) i + 1));
        const auto bounds = page.ZgetCellBounds(Screen::Grid::write, cells[i].row, cells[i].column);
        EXPECT_EQ(pixelAt(page, insideCell(bounds)), expected[i]);
    }
    writeSnapshotForReview(page, "dialog-3rd-party-element-hex.png");
}

TEST_F(ZConsole3rdPartyDialogFocusTest, theConnectionTestTurnsGreenForAListeningPortAndRedForAClosedOneByItsTimer)
{
    ZTestTCPPeer listening([](ZTestTCPPeer::Connection& c) { c.readExactly(1, 200); });
    ASSERT_TRUE(listening.ZisListening());
    const struct
    {
        int port;
        int uiText;
        juce::uint32 colour;
    } cases[] = {
        { listening.ZgetPort(), 512, Z3rdPartyElementScreenModel::statusGreen },
        { ZTestTCPPeer::ZfindClosedPort(), 513, Z3rdPartyElementScreenModel::statusRed },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.port);
        parameter->ZsetPort((juce::uint32) c.port);
        ZDialogTest::RegisteredRequester heard;
        auto* dialog = show();
        ASSERT_NE(dialog, nullptr);
        auto& page = dialog->page();
        auto& status = page.ZgetStatusLabel();
        EXPECT_EQ(status.getText(), ZgetUIText(510));

        ASSERT_TRUE(ZGUITest::clickCentre(page.ZgetConnectionTestButton()));
        EXPECT_TRUE(page.ZisTimerRunning());
        // Only the page's own timer brings the result to the label.
        ASSERT_TRUE(ZGUITest::deliverUntil(page, [&] { return status.getText() == ZgetUIText(c.uiText); }));
        EXPECT_EQ(status.findColour(juce::Label::textColourId), juce::Colour(c.colour));
        EXPECT_TRUE(page.ZgetConnectionTestButton().isEnabled());
        EXPECT_FALSE(page.ZisTimerRunning());
        EXPECT_TRUE(alerts.shown.empty());

        ASSERT_TRUE(ZGUITest::clickCentre(*dialog->ZgetCancelButton()));
        ASSERT_TRUE(heard.waitForTheAnswer(*dialog));
        EXPECT_EQ(heard.heard(), (std::vector<std::pair<int, int>> { { 4, 1 } }));
    }
}

TEST_F(ZConsole3rdPartyDialogFocusTest, cancelAndTheCloseRequestLeaveTheParameterAndOkCopiesTheWorkingCopy)
{
    const auto before = savedForm(*parameter);
    for (const auto how : { CloseBy::cancel, CloseBy::closeRequest })
    {
        SCOPED_TRACE((int) how);
        auto* dialog = show();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(typeIntoField(dialog->page().ZgetEditor(Field::description), "Amp gain", { "Return" }));
        ASSERT_TRUE(closeBy(*dialog, dialog->ZgetCancelButton(), dialog->page(), how));
        EXPECT_EQ(answers.waitForClose(*dialog, *dialog), (Answers { { 4, 1 } }));
        EXPECT_EQ(savedForm(*parameter), before);
        EXPECT_FALSE(element->ZisModified());
    }

    // Ok takes the port still being typed, with the focus in its field.
    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(typeIntoField(dialog->page().ZgetEditor(Field::description), "Amp gain", { "Return" }));
    ASSERT_TRUE(typeIntoField(dialog->page().ZgetEditor(Field::port), "4005"));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    EXPECT_EQ(answers.waitForClose(*dialog, *dialog), (Answers { { 4, 0 } }));
    EXPECT_EQ(parameter->ZgetDescName(), "Amp gain");
    EXPECT_EQ(parameter->ZgetPort(), 4005u);
    EXPECT_TRUE(element->ZisModified());
    EXPECT_EQ(parameter->ZgetTestState(), 0) << "the working copy's test state stays behind";
}

//==============================================================================
/** A gain parameter of a device that speaks hex: write 02 47 <16-bit value> <checksum> 0d, read
    02 47 3f 00 <checksum> 0d, answered by 02 47 <value> <checksum> 0d. */
void makeGainParameter(ZDSP3rdPartyParameterID& p, int port, int transport)
{
    bool changed = false;
    p.ZsetStringFormat(1, changed);
    p.ZsetStartType(1, changed);
    p.ZsetStartRaw(0x02, changed);
    p.ZsetEndType(1, changed);
    p.ZsetReadEnable(true, changed);
    p.ZsetWriteRaw("47 01 2c 00", changed);
    p.ZsetReadRaw("47 3f 00 00", changed);
    p.ZsetReadResultRaw("47 00 00 00", changed);
    p.ZsetValueFormat(3, changed);
    p.ZsetWriteValueStart(3, changed);
    p.ZsetReadResultValueStart(3, changed);
    p.ZsetCheckSum(2, changed);
    p.ZsetCheckSumStart(5, changed);
    p.ZsetDecimal(0, changed);
    p.ZsetIPAddress(ZNetworkTest::deviceAddress);
    p.ZsetPort((juce::uint32) port);
    p.ZsetTransport(transport);
}

TEST_F(ZConsole3rdPartyDialogFocusTest, aWriteTestByUDPShowsTheSentCellsAndNoReplyCaptions)
{
    ZSimulatorProcess receiver("udp_record_peer.py", { "--host", ZNetworkTest::deviceAddress });
    ASSERT_TRUE(receiver.ZisReady()) << receiver.ZgetStartOutput();
    makeGainParameter(*parameter, receiver.ZgetPort(), ZDSP3rdPartyParameterID::transportUDP);
    ZDialogTest::RegisteredRequester heard;
    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);

    ASSERT_TRUE(ZGUITest::clickCentre(dialog->page().ZgetTestWriteButton()));
    auto* test = ZConsole3rdPartyTestDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*test));
    EXPECT_EQ(test->ZgetDialogWindow()->getName(), "Test Write Command");
    EXPECT_EQ(receiver.ZwaitForLine("DATAGRAM "), "DATAGRAM 0247012c740d");
    auto& page = test->page();
    ASSERT_TRUE(ZGUITest::deliverUntil(page, [&] { return page.ZgetModel().ZgetSentCells().size() == 6; }));
    EXPECT_EQ(page.getHeight(), 10 + 375);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(page.ZgetCaption(i).isVisible(), i < 3) << i;
    const juce::uint32 tints[] { Screen::frameByteColour, Screen::plainCellColour,    Screen::valueByteColour,
                                 Screen::valueByteColour, Screen::checksumByteColour, Screen::frameByteColour };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pixelAt(page, insideCell(ZConsole3rdPartyTestScreen::ZgetCellBounds(false, 0, i))),
                  juce::Colour(tints[i]))
            << i;
    EXPECT_EQ(pixelAt(page, insideCell(ZConsole3rdPartyTestScreen::ZgetCellBounds(true, 0, 0))),
              juce::Colour(ZGUIColours::Dialogs::background))
        << "no reply is drawn by UDP";
    writeSnapshotForReview(*test, "dialog-3rd-party-test-write.png");

    // Escape does not close the test dialog; its Ok does, and the element dialog stays.
    ASSERT_TRUE(ZGUITest::pressKeys(*test, { "Escape" }));
    ZpumpMessages(300);
    EXPECT_NE(test->ZgetDialogWindow(), nullptr);
    ASSERT_TRUE(ZGUITest::clickCentre(test->ZgetOkButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(*dialog, [&] { return test->ZgetDialogWindow() == nullptr; }));
    EXPECT_NE(dialog->ZgetDialogWindow(), nullptr);
    ZpumpMessages(300);
    EXPECT_TRUE(heard.heard().empty()) << "dialog 0 reports no result";
}

TEST_F(ZConsole3rdPartyDialogFocusTest, aReadTestByTCPShowsTheSentAndTheReplyGrids)
{
    ZSimulatorProcess device("tcp_reply_peer.py", { "--request-size", "6", "--reply", "0247012c740d" });
    ASSERT_TRUE(device.ZisReady()) << device.ZgetStartOutput();
    makeGainParameter(*parameter, device.ZgetPort(), ZDSP3rdPartyParameterID::transportTCP);
    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);

    ASSERT_TRUE(ZGUITest::clickCentre(dialog->page().ZgetTestReadButton()));
    auto* test = ZConsole3rdPartyTestDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*test));
    EXPECT_EQ(test->ZgetDialogWindow()->getName(), "Test Read Command");
    auto& page = test->page();
    ASSERT_TRUE(ZGUITest::deliverUntil(page, [&] { return page.ZgetModel().ZgetReplyCells().size() == 6; }));
    EXPECT_EQ(device.ZreadLines(1), std::vector<std::string> { "REQUEST 02473f00860d" });
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(page.ZgetCaption(i).isVisible()) << i;
    EXPECT_EQ(pixelAt(page, insideCell(ZConsole3rdPartyTestScreen::ZgetCellBounds(false, 0, 0))),
              juce::Colour(Screen::frameByteColour));
    EXPECT_EQ(pixelAt(page, insideCell(ZConsole3rdPartyTestScreen::ZgetCellBounds(true, 0, 2))),
              juce::Colour(Screen::valueByteColour));
    EXPECT_EQ(page.ZgetModel().ZgetStatus().text, ZgetMessageText(149) + "300");
    writeSnapshotForReview(*test, "dialog-3rd-party-test-read.png");
    ASSERT_TRUE(ZGUITest::clickCentre(test->ZgetOkButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(*dialog, [&] { return test->ZgetDialogWindow() == nullptr; }));
}

//==============================================================================
TEST_F(ZConsole3rdPartyDialogFocusTest, theSweepDeletesTheDialogsWithAConnectionTestRunningWithinTheBound)
{
    Z3rdPartyScreenTest::TestRuns runs;
    runs.hold->store(true);
    ZConsole3rdPartyDialog::ZsetTestRunsOfNewDialogs(runs.factory());
    auto* dialog = show();
    ASSERT_NE(dialog, nullptr);
    ZConsole3rdPartyTestDialog::ZgetInstance();
    ZConsole3rdPartyControlConfigDialog::ZgetInstance();
    ZConsole3rdPartyControlManagerDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->page().ZgetConnectionTestButton()));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return dialog->page().ZgetModel().ZisConnectionTestRunning(); }));
    const std::weak_ptr<ZDSP3rdPartyParameterID> copy = dialog->page().ZgetModel().ZgetWorkingCopy();

    const auto started = ZmonotonicMilliseconds();
    ZdestroyConsoleDialogs();
    EXPECT_LT(ZmonotonicMilliseconds() - started, Z3rdPartyElementScreenModel::stopTimeoutMs);
    EXPECT_EQ(ZConsole3rdPartyDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZConsole3rdPartyTestDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZConsole3rdPartyControlConfigDialog::ZgetExistingInstance(), nullptr);
    EXPECT_EQ(ZConsole3rdPartyControlManagerDialog::ZgetExistingInstance(), nullptr);
    ZdestroyConsoleDialogs(); // the slots were emptied: nothing is deleted twice
    EXPECT_TRUE(copy.expired()) << "the stopped run let go of the working copy";
    EXPECT_EQ(runs.made, 1);
}
} // namespace ZConsole3rdPartyDialogTests
