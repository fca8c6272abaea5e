#include "ZControlDialogTestSupport.h"
#include "ZDialogTestSupport.h"
#include "dialogs/ZConsoleDeviceIPMappingDialog.h"
#include "dialogs/ZConsoleDeviceIPMappingScreen.h"
#include "gui/ZScrollWindow.h"
#include "text/ZTextLookup.h"
#include "thirdparty/protocol/ZGenericValueText.h"

#include <gtest/gtest.h>

namespace
{
using namespace ZDialogTest;
using namespace ZControlDialogTest;
using ZWidgetTest::press;
using ZWidgetTest::typeInto;

TEST(ZConsoleDeviceIPMappingDialog, storesAndShowsTheFourteenTypesAsAnIndependentCheckComputesThem)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    struct Case
    {
        int type, kind;
        const char* input;
    };
    const Case cases[] = {
        { 0, 0, "12" }, // "Unknown": nothing stored
        { 1, 1, "A B 1f2" },
        { 1, 1, "zz\t7\r\n100" }, // a piece without hex digits is a 0 byte; 0x100 keeps its low 8 bits
        { 1, 1, " \t " }, // no piece: the bytes stay
        { 2, 2, "300" },
        { 2, 2, "  +12abc" },
        { 3, 3, "70000" },
        { 4, 4, "4294967295" },
        { 4, 4, "-1" },
        { 5, 5, "18446744073709551615" },
        { 6, 6, "-129" },
        { 7, 7, "-1" },
        { 8, 8, "-2147483648" },
        { 9, 9, "-9223372036854775808" },
        { 9, 9, "99999999999999999999" }, // beyond 64 bits: saturates
        { 10, 10, "0.1" },
        { 10, 10, "1e308" },
        { 10, 10, "-2.5e-300" },
        { 11, 11, "5" },
        { 11, 11, "0" },
        { 12, 12, "" }, // an empty text is stored
        { 12, 12, "Lobby \xc3\xa9" },
        { 13, 13, "0.1" },
        { 13, 13, "3.4028234e38" },
        { 3, 2, "5" }, // a row of another type than its entry stores nothing
        { 12, 10, "text" },
    };

    ZScopedCommaLocale comma; // the texts must not take the process's decimal comma
    ASSERT_TRUE(comma.ZisActive()) << comma.ZgetOutput();

    ZParamValueList target;
    ParamDefinitions definitions;
    for (const auto& c : cases)
    {
        addDefinition(definitions, "P" + juce::String(target.ZgetCount()), c.type);
        addDistinctValue(target, c.kind);
    }
    ZConsoleDeviceIPMappingDialog dialog;
    dialog.Zsetup("10.77.0.2", &target, &definitions);
    auto& screen = dialog.page();
    auto& rows = screen.ZgetRows();
    ASSERT_EQ(rows.ZgetCount(), (int) std::size(cases));

    juce::Array<juce::var> results;
    for (int i = 0; i < (int) std::size(cases); ++i)
    {
        const auto before = valueBytes(screen.ZgetWorkingValues(), i);
        enter(rows.ZgetEditor(i), juce::String::fromUTF8(cases[i].input));
        const auto after = valueBytes(screen.ZgetWorkingValues(), i);
        auto* result = new juce::DynamicObject();
        result->setProperty("type", cases[i].type);
        result->setProperty("kind", cases[i].kind);
        result->setProperty("input", juce::String::fromUTF8(cases[i].input));
        result->setProperty("before", before);
        result->setProperty("after", after);
        result->setProperty("text", rows.ZgetEditor(i).getText());
        results.add(juce::var(result));
        EXPECT_EQ(rows.ZgetTypeLabel(i).getText(), ZgetParamTypeCaption(cases[i].type));
    }
    EXPECT_EQ(valueBytes(target, 1), valueBytes(target, 2)) << "the caller's list waits for Ok";

    juce::uint32 exitCode = 0;
    const auto output = runChecker("tests/dialogs/typed_value_check.py", juce::var(results), exitCode);
    ASSERT_EQ(exitCode, 0u) << output;
    EXPECT_EQ(output, "checked " + juce::String((int) std::size(cases)));

    // The named edge cases, in the words a user sees them.
    EXPECT_EQ(rows.ZgetEditor(1).getText(), "0a 0b f2");
    EXPECT_EQ(valueBytes(screen.ZgetWorkingValues(), 4), "2c");
    EXPECT_EQ(rows.ZgetEditor(18).getText(), "1");
    EXPECT_EQ(rows.ZgetEditor(16).getText(), "1e+308");
    EXPECT_EQ(rows.ZgetEditor(22).getText(), "0.1");
    EXPECT_EQ(rows.ZgetEditor(0).getText(), "");

    dialog.ZcommitValues();
    for (int i = 0; i < target.ZgetCount(); ++i)
        EXPECT_EQ(valueBytes(target, i), valueBytes(screen.ZgetWorkingValues(), i)) << i;
}

TEST(ZConsoleDeviceIPMappingDialog, buildsOneRowPerDefinitionAndSizesThePageByTheirCount)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZConsoleDeviceIPMappingDialog dialog;
    auto& screen = dialog.page();
    ZParamValueList values;
    ParamDefinitions three, one;
    for (const auto* name : { "Port", "Zone", "Label" })
    {
        addDefinition(three, name, 3);
        addDistinctValue(values, 3);
    }
    addDefinition(one, "Channel", 12);

    dialog.Zsetup("10.77.0.2", &values, &three);
    EXPECT_EQ(screen.getHeight(), 105 + 25 * 3);
    EXPECT_TRUE(screen.ZareParametersShown());
    auto& rows = screen.ZgetRows();
    ASSERT_EQ(rows.ZgetCount(), 3);
    auto* firstEditor = &rows.ZgetEditor(0);
    EXPECT_EQ(rows.ZgetNameLabel(2).getText(), "Label :");
    EXPECT_EQ(rows.ZgetTypeLabel(2).getText(), "Unsigend 16 bit Integer");
    EXPECT_EQ(rows.ZgetEditor(1).getText(), "7");
    EXPECT_EQ(rows.ZgetNameLabel(1).getBounds(), juce::Rectangle<int>(70, 120, 100, 20));
    EXPECT_EQ(rows.ZgetTypeLabel(1).getBounds(), juce::Rectangle<int>(175, 120, 150, 20));
    EXPECT_EQ(rows.ZgetEditor(1).getBounds(), juce::Rectangle<int>(345, 120, 620 - 415, 20));
    EXPECT_EQ(screen.ZgetIPEditor().getBounds(), juce::Rectangle<int>(175, 30, 620 - 245, 20));
    EXPECT_EQ(screen.ZgetIPEditor().getText(), "10.77.0.2");
    EXPECT_EQ(screen.ZgetIPLabel().getText(), ZgetUIText(429));

    const auto withRows = snapshotInWindow(screen);
    const auto background = juce::Colour(ZGUIColours::Dialogs::background);
    EXPECT_FALSE(boundsOfDrawing(withRows, { 40, 70, 10, 40 }, background).isEmpty()) << "the parameter frame";
    EXPECT_FALSE(boundsOfDrawing(withRows, { 55, 77, 400, 15 }, background).isEmpty()) << "its caption";

    dialog.Zsetup("10.77.0.2", &values, &one);
    EXPECT_EQ(&rows.ZgetEditor(0), firstEditor) << "the first row is reused";
    EXPECT_EQ(rows.ZgetCount(), 1);
    EXPECT_EQ(screen.getNumChildComponents(), 2 + 3) << "surplus rows left the page";
    EXPECT_EQ(rows.ZgetEditor(0).getText(), "") << "a row of another type than its entry shows nothing";
    EXPECT_EQ(screen.getHeight(), 130);

    dialog.Zsetup("", nullptr, nullptr);
    EXPECT_EQ(screen.getHeight(), 65);
    EXPECT_FALSE(screen.ZareParametersShown());
    EXPECT_EQ(rows.ZgetCount(), 0);
    const auto withoutRows = snapshotInWindow(screen);
    EXPECT_TRUE(boundsOfDrawing(withoutRows, { 40, 70, 10, 40 }, background).isEmpty()) << "no parameter frame";
    EXPECT_FALSE(boundsOfDrawing(withoutRows, { 55, 12, 500, 15 }, background).isEmpty()) << "the IP caption";
}

TEST(ZConsoleDeviceIPMappingDialog, placesItsPageAndButtonsByItsSize)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    struct Case
    {
        int width, height, pageWidth;
    };
    for (const auto& c : { Case { 640, 130, 620 }, Case { 640, 255, 620 }, Case { 900, 300, 876 } })
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ZConsoleDeviceIPMappingDialog dialog;
        dialog.setSize(c.width, c.height);
        EXPECT_EQ(dialog.ZgetScrollWindow().getBounds(), juce::Rectangle<int>(0, 0, c.width - 4, c.height - 54));
        EXPECT_EQ(dialog.page().getWidth(), c.pageWidth);
        EXPECT_EQ(dialog.ZgetOkButton().getBounds(),
                  juce::Rectangle<int>((c.width - 4) / 2 - 110, c.height - 39, 70, 30));
        EXPECT_EQ(dialog.ZgetCancelButton()->getBounds(),
                  juce::Rectangle<int>((c.width - 4) / 2 + 40, c.height - 39, 70, 30));
    }
    EXPECT_EQ(ZConsoleDeviceIPMappingDialog::ZgetDialogHeightFor(0), 130);
    EXPECT_EQ(ZConsoleDeviceIPMappingDialog::ZgetDialogHeightFor(3), 255);
}

TEST(ZConsoleDeviceIPMappingDialog, refusesMalformedAddressesWithMessage53AndTakesAnEmptiedFieldAsNoAddress)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    struct Case
    {
        const char* typed;
        const char* kept;
        bool warned;
    };
    const Case cases[] = {
        { "10.0.0.256", "10.77.0.2", true },
        { "0.0.0.0", "10.77.0.2", true },
        { "a.b.c.d", "10.77.0.2", true },
        { "10.77.0.1", "10.77.0.1", false },
        // Emptying the field takes the address away without a box, so that Ok can clear it.
        { "", "", false },
        { "   ", "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        ZScriptedAlerts alerts;
        ZConsoleDeviceIPMappingDialog dialog;
        dialog.Zsetup("10.77.0.2", nullptr, nullptr);
        auto& field = dialog.page().ZgetIPEditor();
        enter(field, c.typed);
        EXPECT_EQ(dialog.ZgetControlIP(), c.kept);
        EXPECT_EQ(field.getText(), c.kept);
        ASSERT_EQ(alerts.shown.size(), c.warned ? 1u : 0u);
        if (c.warned)
        {
            EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(53));
            EXPECT_EQ(alerts.shown[0].text, "Invalid IP address format. Please retry.");
        }
    }
}

TEST(ZConsoleDeviceIPMappingDialog, escapeRestoresTheFieldsCancelLeavesTheListAndOkCopiesIt)
{
    ZDIALOG_TEST_NEEDS_DISPLAY();
    ZParamValueList target;
    ParamDefinitions definitions;
    addDefinition(definitions, "Gain", 8);
    addDefinition(definitions, "Name", 12);
    addDistinctValue(target, 8);
    addDistinctValue(target, 12);
    const auto before = allValueBytes(target);

    for (const bool ok : { false, true })
    {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        ZConsoleDeviceIPMappingDialog dialog;
        DialogResults results(dialog, 100);
        dialog.Zsetup("10.77.0.2", &target, &definitions);
        auto& rows = dialog.page().ZgetRows();

        typeInto(rows.ZgetEditor(1), " typed");
        typeInto(dialog.page().ZgetIPEditor(), "9");
        press(rows.ZgetEditor(1), juce::KeyPress::escapeKey);
        EXPECT_EQ(rows.ZgetEditor(1).getText(), "old") << "Escape drops the typed text";
        EXPECT_EQ(dialog.page().ZgetIPEditor().getText(), "10.77.0.2") << "in every field";

        enter(rows.ZgetEditor(0), "-40");
        enter(rows.ZgetEditor(1), "Hall");
        EXPECT_EQ(allValueBytes(target), before) << "edits stay in the working copy";
        click(ok ? dialog.ZgetOkButton() : *dialog.ZgetCancelButton());
        EXPECT_EQ(results.heard(), (std::vector<std::pair<int, int>> { { 100, ok ? 0 : 1 } }));
        if (ok)
        {
            juce::int32 gain = 0;
            juce::String name;
            EXPECT_TRUE(target.ZgetInt32Value(0, gain));
            EXPECT_EQ(gain, -40);
            EXPECT_TRUE(target.ZgetStringValue(1, name));
            EXPECT_EQ(name, "Hall");
        }
        else
            EXPECT_EQ(allValueBytes(target), before);
    }
    EXPECT_EQ(ZConsoleDeviceIPMappingDialog().ZgetCancelCode(), 1);
}

//==============================================================================
class ZConsoleDeviceIPMappingDialogFocusTest : public ControlDialogFocusTest
{
};

TEST_F(ZConsoleDeviceIPMappingDialogFocusTest, anAddressTypedAndOkClickedWithTheFocusStillInTheFieldIsTaken)
{
    ZParamValueList target;
    ParamDefinitions definitions;
    addDefinition(definitions, "Port", 3);
    addDistinctValue(target, 3);

    ZConsoleDeviceIPMappingDialog dialog;
    dialog.Zsetup("10.77.0.2", &target, &definitions);
    dialog.setSize(640, ZConsoleDeviceIPMappingDialog::ZgetDialogHeightFor(1));
    ZshowModalDialog(&dialog, ZgetUIText(640), false, true, 100);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ZControlDialogTest::writeSnapshotForReview(dialog, "dialog-device-ip-mapping.png");

    auto& field = dialog.page().ZgetIPEditor();
    auto& port = dialog.page().ZgetRows().ZgetEditor(0);
    // A value left by the focus moving on, then an address still being typed when Ok is clicked.
    ASSERT_TRUE(ZGUITest::clickCentre(port));
    ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(port, { "key", "ctrl+a", "type", "8080" })));
    ASSERT_TRUE(ZGUITest::clickCentre(field));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return field.hasKeyboardFocus(false); }));
    EXPECT_EQ(dialog.page().ZgetRows().ZgetEditor(0).getText(), "8080") << "the focus loss took the value";
    ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(field, { "key", "ctrl+a", "type", "10.77.0.9" })));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return field.getText() == "10.77.0.9"; }));
    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetOkButton()));

    EXPECT_EQ(waitForClose(dialog), std::make_optional(std::make_pair(100, 0)));
    EXPECT_EQ(dialog.ZgetControlIP(), "10.77.0.9");
    juce::uint16 value = 0;
    EXPECT_TRUE(target.ZgetUInt16Value(0, value));
    EXPECT_EQ(value, 8080);
}

TEST_F(ZConsoleDeviceIPMappingDialogFocusTest, okWithAMalformedAddressInTheFieldWarnsAndKeepsTheDialogOpen)
{
    ZScriptedAlerts alerts;
    ZConsoleDeviceIPMappingDialog::ZshowForDevice("10.77.0.2", nullptr, nullptr, 100);
    auto& dialog = *ZConsoleDeviceIPMappingDialog::ZgetInstance();
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    auto& field = dialog.page().ZgetIPEditor();
    ASSERT_TRUE(ZGUITest::clickCentre(field));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return field.hasKeyboardFocus(false); }));
    ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(field, { "key", "ctrl+a", "type", "10.0.0.256" })));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return field.getText() == "10.0.0.256"; }));

    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetOkButton()));
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 1; }));
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(53));
    ZpumpMessages(200);
    EXPECT_NE(dialog.ZgetDialogWindow(), nullptr) << "the user retries";
    EXPECT_EQ(field.getText(), "10.77.0.2");

    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetOkButton()));
    EXPECT_EQ(waitForClose(dialog), std::make_optional(std::make_pair(100, 0)));
    EXPECT_EQ(dialog.ZgetControlIP(), "10.77.0.2");
    EXPECT_EQ(alerts.shown.size(), 1u);
    ZConsoleDeviceIPMappingDialog::ZdeleteInstance();
}

TEST_F(ZConsoleDeviceIPMappingDialogFocusTest, aMalformedAddressLeftInTheFieldByCancelOrCloseShowsNoWarning)
{
    for (const auto how : { CloseBy::cancel, CloseBy::closeRequest })
    {
        SCOPED_TRACE((int) how);
        ZScriptedAlerts alerts;
        ZConsoleDeviceIPMappingDialog dialog;
        dialog.Zsetup("10.77.0.2", nullptr, nullptr);
        ZshowModalDialog(&dialog, ZgetUIText(640), false, true, 1);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        auto& field = dialog.page().ZgetIPEditor();
        ASSERT_TRUE(ZGUITest::clickCentre(field));
        ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(field, { "key", "ctrl+a", "type", "a.b" })));
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return field.getText() == "a.b"; }));
        ASSERT_TRUE(closeBy(dialog, dialog.ZgetCancelButton(), dialog.page(), how));
        EXPECT_EQ(waitForClose(dialog), std::make_optional(std::make_pair(1, 1)));
        EXPECT_TRUE(alerts.shown.empty());
        EXPECT_EQ(dialog.ZgetControlIP(), "10.77.0.2");
    }
}

TEST_F(ZConsoleDeviceIPMappingDialogFocusTest, cancelEscapeAndTheCloseRequestLeaveTheListAndAnswerOne)
{
    ZParamValueList target;
    ParamDefinitions definitions;
    addDefinition(definitions, "Port", 3);
    addDistinctValue(target, 3);
    const auto before = allValueBytes(target);

    for (const auto how : { CloseBy::cancel, CloseBy::escape, CloseBy::closeRequest })
    {
        SCOPED_TRACE((int) how);
        ZConsoleDeviceIPMappingDialog dialog;
        dialog.Zsetup("10.77.0.2", &target, &definitions);
        dialog.setSize(640, ZConsoleDeviceIPMappingDialog::ZgetDialogHeightFor(1));
        ZshowModalDialog(&dialog, ZgetUIText(640), false, true, 1);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        auto& port = dialog.page().ZgetRows().ZgetEditor(0);
        ASSERT_TRUE(ZGUITest::clickCentre(port));
        ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(port, { "key", "ctrl+a", "type", "99" })));
        ASSERT_TRUE(ZGUITest::pressKeys(port, { "Return" }));
        ASSERT_TRUE(ZpumpMessagesUntil([&] { return valueBytes(dialog.page().ZgetWorkingValues(), 0) == "6300"; }))
            << valueBytes(dialog.page().ZgetWorkingValues(), 0) << " " << port.getText();
        ASSERT_TRUE(closeBy(dialog, dialog.ZgetCancelButton(), dialog.page(), how));
        EXPECT_EQ(waitForClose(dialog), std::make_optional(std::make_pair(1, 1)));
        EXPECT_EQ(allValueBytes(target), before);
    }
}
} // namespace
