#include "ZControlDialogTestSupport.h"
#include "ZDialogTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "dialogs/ZConsoleGenericControlDialog.h"
#include "dialogs/ZConsoleGenericControlScreen.h"
#include "gui/ZScrollWindow.h"
#include "model/ZLogCapture.h"
#include "panels/ZPanelTestSupport.h"
#include "text/ZTextLookup.h"
#include "thirdparty/protocol/ZGenericMessageDescription.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using namespace ZControlDialogTest;
using Screen = ZConsoleGenericControlScreen;
using ZWidgetTest::press;
using ZWidgetTest::typeInto;

// Two protocols of the authored library: a mixer (keys: signed 32-bit channel, unsigned 8-bit
// bus) and an amplifier (keys: unsigned 8-bit channel, unsigned 16-bit parameter).
constexpr juce::uint32 mixerProtocol = 2000004;
constexpr juce::uint32 amplifierProtocol = 2000003;

const ZGenericProtocolDefinition& protocolOf(juce::uint32 id)
{
    return *dynamic_cast<const ZGenericProtocolDefinition*>(
        ZDefinitionLibraryManager::Zget().ZgetGenericProtocolLibrary().ZfindDefinition((int) id));
}

juce::StringArray boxItems(const juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add(juce::String(box.getItemId(i)) + " " + box.getItemText(i));
    return texts;
}

/** The messages of a protocol as a message box lists them, after the entries given first. */
juce::StringArray messageItems(juce::uint32 protocol, juce::StringArray first = {})
{
    for (const auto& [id, message] : protocolOf(protocol).ZgetDescription().ZgetMessages())
        first.add(juce::String(id) + " " + message->ZgetDescription());
    return first;
}

/** The libraries loaded, and a control of the tests' own bound to a mixer channel. */
class GenericControlDialogTest : public ::testing::Test
{
protected:
    GenericControlDialogTest()
    {
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        control = ZModelTest::make<ZPanelTest::TestControl>(ZPanelTest::testControlId);
        control->ZcreateGenericParameter();
        parameter = dynamic_cast<ZDSPGenericParameterID*>(control->ZgetParameter(0));
        bool changed = false;
        parameter->ZsetProtocol(mixerProtocol, changed);
        protocolOf(mixerProtocol).ZgetDescription().ZbuildDefaultKeyParamID(parameter);
        parameter->ZsetKeyInt32Value(0, 12);
        parameter->ZsetIPAddress("10.77.0.2");
        parameter->ZsetDSPMax(100, changed);
        parameter->ZsetDSPMin(-20, changed);
        parameter->ZsetWriteMsgID(1, changed);
        parameter->ZsetReadReplyID(10, changed);
        control->ZmarkModified(false);
    }

    ~GenericControlDialogTest() override
    {
        control.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    juce::String saved() const
    {
        juce::MemoryOutputStream out;
        parameter->ZwriteXML(out);
        return out.toString();
    }

    ZPanelTest::ScopedTestControlClass controlClass;
    std::unique_ptr<ZPanelTest::TestControl> control;
    ZDSPGenericParameterID* parameter = nullptr;
};

TEST_F(GenericControlDialogTest, listsTheProtocolsAndTheChosenOnesMessagesAndResetsTheKeysWhenTheProtocolChanges)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleGenericControlDialog dialog;
    dialog.ZsetControl(control.get(), parameter);
    auto& screen = dialog.page();

    // Every protocol of the library in its order, after "None".
    juce::StringArray protocols { "1 None" };
    auto& library = ZDefinitionLibraryManager::Zget().ZgetGenericProtocolLibrary();
    const auto ids = library.ZgetDefinitionIDList();
    const auto descriptions = library.ZgetDefinitionDescriptionList();
    for (int i = 0; i < ids.size(); ++i)
        protocols.add(juce::String(ids[i]) + " " + descriptions[i]);
    EXPECT_EQ(boxItems(screen.ZgetProtocolBox()), protocols);
    EXPECT_GE(protocols.size(), 9);
    EXPECT_EQ(screen.ZgetProtocolBox().getSelectedId(), (int) mixerProtocol);

    const auto withNone = messageItems(mixerProtocol, { "-1 None" });
    EXPECT_EQ(withNone.size(), 7);
    EXPECT_EQ(withNone[1], "1 Level in dB with one decimal") << "the table order of the messages";
    for (int box = 0; box < Screen::numMessageBoxes; ++box)
        EXPECT_EQ(boxItems(screen.ZgetMessageBox((Screen::MessageBox) box)), withNone) << box;
    EXPECT_EQ(screen.ZgetMessageBox(Screen::writeMessage).getSelectedId(), 1);
    EXPECT_EQ(screen.ZgetMessageBox(Screen::writeReply).getSelectedId(), -1) << "0 selects None";
    EXPECT_EQ(screen.ZgetMessageBox(Screen::readReply).getSelectedId(), 10);

    auto& rows = screen.ZgetRows();
    ASSERT_EQ(rows.ZgetCount(), 2);
    EXPECT_EQ(rows.ZgetNameLabel(0).getText(), "Channel :");
    EXPECT_EQ(rows.ZgetTypeLabel(0).getText(), "Signed 32 bit Integer");
    EXPECT_EQ(rows.ZgetEditor(0).getText(), "12");
    EXPECT_EQ(rows.ZgetEditor(1).getBounds(), juce::Rectangle<int>(345, 375, 825 - 415, 20));
    EXPECT_EQ(screen.getHeight(), 360 + 50);
    EXPECT_EQ(screen.ZgetIPEditor().getText(), "10.77.0.2");
    EXPECT_EQ(screen.ZgetMaximumEditor().getText(), "100");
    EXPECT_EQ(screen.ZgetMinimumEditor().getText(), "-20");
    EXPECT_EQ(screen.ZgetMinimumEditor().getBounds(), juce::Rectangle<int>(825 / 2 + 125, 95, 200, 20));

    // Another protocol: its default keys and its messages without "None".
    screen.ZgetProtocolBox().setSelectedId((int) amplifierProtocol, juce::sendNotificationSync);
    auto& working = screen.ZgetWorkingParameter();
    EXPECT_EQ(working.ZgetProtocol(), amplifierProtocol);
    ASSERT_EQ(rows.ZgetCount(), 2);
    EXPECT_EQ(rows.ZgetTypeLabel(1).getText(), "Unsigend 16 bit Integer");
    EXPECT_EQ(rows.ZgetEditor(0).getText(), "1");
    EXPECT_EQ(rows.ZgetEditor(1).getText(), "16");
    juce::uint16 parameterKey = 0;
    EXPECT_TRUE(working.ZgetKeyUInt16Value(1, parameterKey));
    EXPECT_EQ(parameterKey, 16);
    EXPECT_EQ(boxItems(screen.ZgetMessageBox(Screen::readMessage)), messageItems(amplifierProtocol));
    EXPECT_EQ(screen.ZgetMessageBox(Screen::writeMessage).getSelectedId(), 1) << "the stored id stays chosen";
    screen.ZgetMessageBox(Screen::readMessage).setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(working.ZgetReadMsgID(), 3u);

    // No protocol: no keys, and "Unknown" alone in each message box.
    screen.ZgetProtocolBox().setSelectedId(Screen::noProtocolItem, juce::sendNotificationSync);
    EXPECT_EQ(working.ZgetProtocol(), 0u);
    EXPECT_EQ(rows.ZgetCount(), 0);
    EXPECT_EQ(screen.getHeight(), 360);
    for (int box = 0; box < Screen::numMessageBoxes; ++box)
        EXPECT_EQ(boxItems(screen.ZgetMessageBox((Screen::MessageBox) box)), juce::StringArray { "-1 Unknown" });
    screen.ZgetDecimalsBox().setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(working.ZgetDecimal(), 2);

    // Opened again for a parameter without protocol: "None" there instead.
    ZDSPGenericParameterID bare;
    dialog.ZsetControl(control.get(), &bare);
    for (int box = 0; box < Screen::numMessageBoxes; ++box)
        EXPECT_EQ(boxItems(screen.ZgetMessageBox((Screen::MessageBox) box)), juce::StringArray { "-1 None" });
    EXPECT_EQ(screen.ZgetProtocolBox().getSelectedId(), Screen::noProtocolItem);
    EXPECT_EQ(screen.ZgetDecimalsBox().getText(), "0");
    EXPECT_EQ(saved().contains("PROTOCOL=\"2000004\""), true) << "nothing reached the control's parameter";
}

TEST_F(GenericControlDialogTest, aProtocolTheLibraryLacksShowsNoneAndStaysStoredUntilTheUserChooses)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    bool changed = false;
    parameter->ZsetProtocol(3999999, changed);
    ZConsoleGenericControlDialog dialog;
    dialog.ZsetControl(control.get(), parameter); // a known protocol's rows first
    ZLogCapture log;
    ZDSPGenericParameterID unknown;
    unknown.ZsetProtocol(3999998, changed);
    unknown.ZaddKeyInt32Value(4);
    dialog.ZsetControl(control.get(), &unknown);

    auto& screen = dialog.page();
    EXPECT_EQ(screen.ZgetProtocolBox().getSelectedId(), Screen::noProtocolItem);
    for (int box = 0; box < Screen::numMessageBoxes; ++box)
        EXPECT_EQ(screen.ZgetMessageBox((Screen::MessageBox) box).getNumItems(), 0) << box;
    EXPECT_EQ(screen.ZgetRows().ZgetCount(), 0);
    EXPECT_EQ(log.lines(),
              std::vector<std::string> { "ZConsoleGenericControlScreen::ZsetControl: no generic protocol 3999998" });
    dialog.ZcommitParameter();
    EXPECT_EQ(unknown.ZgetProtocol(), 3999998u);
    EXPECT_EQ(unknown.ZgetKeyValues().ZgetCount(), 1);
}

TEST_F(GenericControlDialogTest, rangeFieldsRoundHalvesUpwardsAndRefuseACrossedRangeWithItsMessage)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    struct Case
    {
        bool maximum;
        const char* typed;
        int max, min, message;
    };
    const Case cases[] = {
        { true, "2.5", 3, -20, 0 },     { true, "2.4", 2, -20, 0 },
        { true, "-2.5", -2, -20, 0 },   { false, "-20.5", 100, -20, 0 },
        { true, "-30", 100, -20, 145 }, { false, "101", 100, -20, 146 },
        { true, "abc", 100, -20, 0 },   { true, "", 100, -20, 0 },
        { true, "1e3", 100, -20, 0 },   { true, "99999999999", 2147483647, -20, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ZScriptedAlerts alerts;
        ZConsoleGenericControlDialog dialog;
        dialog.ZsetControl(control.get(), parameter);
        auto& screen = dialog.page();
        enter(c.maximum ? screen.ZgetMaximumEditor() : screen.ZgetMinimumEditor(), c.typed);
        EXPECT_EQ(screen.ZgetWorkingParameter().ZgetDSPMax(), c.max);
        EXPECT_EQ(screen.ZgetWorkingParameter().ZgetDSPMin(), c.min);
        EXPECT_EQ(screen.ZgetMaximumEditor().getText(), juce::String(c.max)) << "the field shows what is stored";
        ASSERT_EQ(alerts.shown.size(), c.message != 0 ? 1u : 0u);
        if (c.message != 0)
        {
            EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(c.message));
        }
    }
    EXPECT_EQ(ZgetMessageText(145), "Max value cannot be smaller than the min value");
}

TEST_F(GenericControlDialogTest, cancelLeavesTheControlAndOkSavesTheTypedBindingThatReadsBack)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    const auto before = saved();
    for (const bool ok : { false, true })
    {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        ZScriptedAlerts alerts;
        ZConsoleGenericControlDialog dialog;
        DialogResults results(dialog, ZConsoleGenericControlDialog::dialogId);
        dialog.ZsetControl(control.get(), parameter);
        auto& screen = dialog.page();
        enter(screen.ZgetIPEditor(), "10.77.0.9");
        enter(screen.ZgetIPEditor(), "0.0.0.0");
        enter(screen.ZgetMaximumEditor(), "2.5");
        enter(screen.ZgetRows().ZgetEditor(0), "-7");
        enter(screen.ZgetRows().ZgetEditor(1), "300");
        EXPECT_EQ(alerts.shown.size(), 1u) << "0.0.0.0 was refused";
        EXPECT_EQ(saved(), before) << "edits stay in the working copy";
        click(ok ? dialog.ZgetOkButton() : *dialog.ZgetCancelButton());
        EXPECT_EQ(results.heard(), (std::vector<std::pair<int, int>> { { 5, ok ? 0 : 1 } }));
        if (! ok)
        {
            EXPECT_EQ(saved(), before);
            EXPECT_FALSE(control->ZisModified());
        }
    }

    // Ok: the control had no range of its own, so it takes the parameter's, with step 1.
    EXPECT_TRUE(control->ZisModified());
    EXPECT_EQ(control->ZgetControlMaximum(), 3);
    EXPECT_EQ(control->ZgetControlMinimum(), -20);
    EXPECT_EQ(control->ZgetControlStep(), 1);

    ZTempFolder folder;
    const auto file = folder.ZgetFolder().getChildFile("control.xml");
    {
        juce::FileOutputStream out(file);
        ASSERT_TRUE(out.openedOk());
        ASSERT_TRUE(control->ZwriteXML(out, 0, 0, 0));
    }
    const auto read = [&file](const juce::String& path)
    {
        juce::String output;
        EXPECT_EQ(ZrunProcess({ "xmllint", "--xpath", path, file.getFullPathName() }, output), 0) << output;
        return output.trim();
    };
    EXPECT_EQ(read("count(//GENERIC_CONTROL)"), "1");
    EXPECT_EQ(read("string(//GENERIC_CONTROL/@IP)"), "10.77.0.9");
    EXPECT_EQ(read("string(//GENERIC_CONTROL/@PROTOCOL)"), "2000004");
    EXPECT_EQ(read("string(//GENERIC_CONTROL/@DSP_MAX)"), "3");
    EXPECT_EQ(read("count(//GENERIC_CONTROL/KEY_ATTR)"), "2");
    EXPECT_EQ(read("string(//GENERIC_CONTROL/KEY_ATTR[1]/@T)"), "8");
    EXPECT_EQ(read("string(//GENERIC_CONTROL/KEY_ATTR[1]/@V)"), "-7");
    EXPECT_EQ(read("string(//GENERIC_CONTROL/KEY_ATTR[2]/@T)"), "2");
    EXPECT_EQ(read("string(//GENERIC_CONTROL/KEY_ATTR[2]/@V)"), "44") << "300 cut to 8 bits";
}

//==============================================================================
class ZConsoleGenericControlDialogFocusTest : public GenericControlDialogTest
{
protected:
    void SetUp() override
    {
        ZCONTROL_DIALOG_TEST_NEEDS_FOCUS();
        results.emplace();
    }

    void TearDown() override
    {
        ZConsoleGenericControlDialog::ZdeleteInstance();
        results.reset();
    }

    std::optional<DialogWindowResults> results;
};

TEST_F(ZConsoleGenericControlDialogFocusTest, aMaximumTypedAndOkClickedWithTheFocusInTheFieldIsTaken)
{
    ZConsoleGenericControlDialog::ZshowForControl(control.get(), parameter);
    auto& dialog = *ZConsoleGenericControlDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ZControlDialogTest::writeSnapshotForReview(dialog, "dialog-generic-control.png");

    auto& field = dialog.page().ZgetMaximumEditor();
    ASSERT_TRUE(ZGUITest::clickCentre(field));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return field.hasKeyboardFocus(false); }));
    ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(field, { "key", "ctrl+a", "type", "2.4" })));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return field.getText() == "2.4"; }));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetOkButton()));
    EXPECT_EQ(results->waitForClose(dialog), std::make_optional(std::make_pair(5, 0)));
    EXPECT_EQ(parameter->ZgetDSPMax(), 2);
}

TEST_F(ZConsoleGenericControlDialogFocusTest, escapeAndTheCloseRequestLeaveTheParameterAndAnswerOne)
{
    const auto before = saved();
    for (const auto how : { CloseBy::escape, CloseBy::closeRequest })
    {
        SCOPED_TRACE((int) how);
        ZConsoleGenericControlDialog::ZshowForControl(control.get(), parameter);
        auto& dialog = *ZConsoleGenericControlDialog::ZgetInstance();
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        auto& key = dialog.page().ZgetRows().ZgetEditor(0);
        ASSERT_TRUE(ZGUITest::clickCentre(key));
        ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(key, { "key", "ctrl+a", "type", "33" })));
        ASSERT_TRUE(ZGUITest::pressKeys(key, { "Return" }));
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return key.getText() == "33"; }));
        ASSERT_TRUE(closeBy(dialog, dialog.ZgetCancelButton(), dialog.page(), how));
        EXPECT_EQ(results->waitForClose(dialog), std::make_optional(std::make_pair(5, 1)));
        EXPECT_EQ(saved(), before);
    }
}
} // namespace
