#include "ZDialogTestSupport.h"
#include "ZLuaDriverTestLibrary.h"
#include "ZTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZLuaDeviceDriverDefinitionLibrary.h"
#include "dialogs/ZConsoleLuaDriverBuilderDialog.h"
#include "dialogs/ZConsoleLuaDriverListScreen.h"
#include "gui/ZApplicationLookAndFeels.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZModalDialogWindow.h"
#include "model/ZLogCapture.h"
#include "net/ZUpdateTestServer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <map>

namespace ZLuaDriverListTest
{
using Dialog = ZConsoleLuaDriverBuilderDialog;
using Screen = ZConsoleLuaDriverListScreen;
using Manager = ZDefinitionLibraryManager;
namespace Library = ZLuaDriverTestLibrary;

constexpr int officialNotInstalled = 4000001, officialInstalled = 4000002;
constexpr int customInstalled = 4500005, customNotInstalled = 4500006;

using ZDialogTest::clickThroughPeer;

class ZConsoleLuaDriverListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        looks = std::make_unique<ZApplicationLookAndFeels>();
        looks->Zinstall();
        Manager::Zget().ZclearDefinitionLibraries();
        ZresetHighestCustomLuaDriverIDForTests();
        ASSERT_TRUE(Library::cacheFolder().createDirectory());
    }

    void TearDown() override
    {
        Dialog::ZdeleteInstance();
        ZWidgetTest::settle();
        Manager::Zget().ZclearDefinitionLibraries();
        ZresetHighestCustomLuaDriverIDForTests();
        looks.reset();
    }

    /** One driver of each kind: official and custom, installed and not. */
    void loadFourKinds(const juce::String& officialURL = "https://10.77.0.2:9/Lua_4000001.zip")
    {
        Library::installCached(officialInstalled, "Beamer");
        Library::loadOfficialList({ { officialNotInstalled, "Switcher", officialURL },
                                    { officialInstalled, "Beamer", "https://10.77.0.2:9/Lua_4000002.zip" } });
        Library::installCached(customInstalled, "Shade");
        // A custom driver the library knows whose cache file is gone.
        const auto elsewhere = scratch.ZgetChildFile("Lua_4500006.xml");
        Library::writeDriverFile(customNotInstalled, "Lift", elsewhere);
        Manager::Zget().ZgetLuaDriverLibrary().ZinstallLuaDriverXML(elsewhere.getFullPathName());
        ZraiseHighestCustomLuaDriverID(customNotInstalled);
    }

    /** The dialog in its window as the driver-list command shows it. */
    Dialog& open()
    {
        auto* dialog = Dialog::ZgetInstance();
        dialog->Zreset();
        ZshowModalDialog(dialog, ZgetUIText(Dialog::titleTextId), true, false, 18);
        EXPECT_TRUE(ZpumpMessagesUntil([dialog] { return dialog->isShowing(); }, 5000));
        ZWidgetTest::settle();
        return *dialog;
    }

    static Screen& screen() { return Dialog::ZgetExistingInstance()->ZgetListScreen(); }

    /** The cell's button, brought into view first; null for a cell without one. */
    static juce::TextButton* cellButton(int id, int column)
    {
        const int row = screen().ZgetRowOf(id);
        auto& table = screen().ZgetTable();
        table.scrollToEnsureRowIsOnscreen(row);
        ZWidgetTest::settle();
        auto* cell = dynamic_cast<ZButtonTableComponent*>(table.getCellComponent(column, row));
        return cell != nullptr ? &cell->ZgetButton() : nullptr;
    }

    static juce::String cellText(int id, int column)
    {
        auto* button = cellButton(id, column);
        return button == nullptr ? juce::String("-") : button->getButtonText() + (button->isEnabled() ? "" : " (off)");
    }

    /** Pixels of the type cell of the driver's row that are red. */
    static int redPixelsInTypeCell(int id)
    {
        auto& table = screen().ZgetTable();
        const int row = screen().ZgetRowOf(id);
        auto area = table.getHeader().getColumnPosition(table.getHeader().getIndexOfColumnId(Screen::typeColumn, true));
        const auto rowArea = table.getRowPosition(row, true);
        const juce::Rectangle<int> cell(area.getX(), rowArea.getY(), area.getWidth(), rowArea.getHeight());
        const auto picture = table.createComponentSnapshot(table.getLocalBounds());
        int red = 0;
        for (int y = cell.getY(); y < cell.getBottom(); ++y)
            for (int x = cell.getX(); x < cell.getRight(); ++x)
            {
                const auto pixel = picture.getPixelAt(x, y);
                red += pixel.getRed() > 180 && pixel.getGreen() < 90 && pixel.getBlue() < 90 ? 1 : 0;
            }
        return red;
    }

    std::unique_ptr<ZApplicationLookAndFeels> looks;
    ZDialogTest::SettingsInTempFolder saved;
    ZTempFolder scratch;
    ZScriptedAlerts alerts;
    ZDialogTest::RegisteredRequester requester;
};

// Each kind of driver offers its own buttons, the rest of the button columns paint "N/A"; custom
// drivers are marked in red; "Edit" ends the dialog with the driver's id.
TEST_F(ZConsoleLuaDriverListTest, eachKindOfDriverOffersItsOwnButtonsAndEditEndsTheDialog)
{
    loadFourKinds();
    auto& dialog = open();
    const ZDialogTest::ClosedAtEnd closed(dialog);
    EXPECT_EQ(screen().ZgetDriverIDs(),
              (std::vector<int> { officialNotInstalled, officialInstalled, customInstalled, customNotInstalled }));
    EXPECT_EQ(screen().ZgetTable().getHeader().getNumColumns(true), 12);

    struct Case
    {
        int id;
        const char *installed, *edit, *copy, *exportText, *deleteText;
        bool custom;
    };
    const Case cases[] = {
        { officialNotInstalled, "Load Driver", "-", "-", "-", "-", false },
        { officialInstalled, "Installed (off)", "-", "Copy", "-", "-", false },
        { customInstalled, "Installed (off)", "Edit", "Copy", "Export", "Delete", true },
        { customNotInstalled, "Load Driver", "-", "-", "-", "Delete", true },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(cellText(c.id, Screen::installedColumn), c.installed) << c.id;
        EXPECT_EQ(cellText(c.id, Screen::editColumn), c.edit) << c.id;
        EXPECT_EQ(cellText(c.id, Screen::copyColumn), c.copy) << c.id;
        EXPECT_EQ(cellText(c.id, Screen::exportColumn), c.exportText) << c.id;
        EXPECT_EQ(cellText(c.id, Screen::deleteColumn), c.deleteText) << c.id;
        EXPECT_EQ(redPixelsInTypeCell(c.id) > 10, c.custom) << c.id << ": \"Custom\" is red, \"Official\" grey";
    }
    if (auto* pink = cellButton(customInstalled, Screen::deleteColumn))
    {
        EXPECT_EQ(pink->findColour(juce::TextButton::buttonColourId), juce::Colour(0xFFFFC0CB));
    }

    auto* edit = cellButton(customInstalled, Screen::editColumn);
    ASSERT_NE(edit, nullptr);
    clickThroughPeer(*edit);
    ASSERT_TRUE(requester.waitForTheAnswer(dialog));
    EXPECT_EQ(requester.heard().back(), std::make_pair(18, customInstalled));
    int id = 0;
    bool isNew = true;
    EXPECT_EQ(dialog.ZgetResult(id, isNew), Dialog::editAction);
    EXPECT_EQ(id, customInstalled);
    EXPECT_FALSE(isNew);
}

// A click on the header of a sortable column sorts the rows by the text the column shows (then by
// id), a second click reverses them, and each row keeps its own buttons; the name columns do not
// sort. The "Driver Installed" header, too long for its fixed width, is drawn on two lines and
// named in full by its tooltip.
TEST_F(ZConsoleLuaDriverListTest, aHeaderClickSortsTheRowsAndTheirButtonsAndASecondClickReverses)
{
    loadFourKinds();
    auto& dialog = open();
    const ZDialogTest::ClosedAtEnd closed(dialog);
    auto& header = screen().ZgetTable().getHeader();
    const auto clickHeader = [&header](int column)
    {
        const auto area = header.getColumnPosition(header.getIndexOfColumnId(column, true));
        clickThroughPeer(header, area.getCentre());
    };
    constexpr int ON = officialNotInstalled, OI = officialInstalled, CI = customInstalled, CN = customNotInstalled;
    const std::map<int, const char*> installedText {
        { ON, "Load Driver" }, { OI, "Installed (off)" }, { CI, "Installed (off)" }, { CN, "Load Driver" }
    };
    struct Case
    {
        int column;
        bool forwards;
        std::vector<int> order;
    };
    const Case cases[] = {
        { Screen::installedColumn, true, { OI, CI, ON, CN } }, { Screen::installedColumn, false, { CN, ON, CI, OI } },
        { Screen::typeColumn, true, { CI, CN, ON, OI } },      { Screen::editColumn, true, { CI, ON, OI, CN } },
        { Screen::nameColumn, true, { CI, ON, OI, CN } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.column);
        clickHeader(c.column);
        EXPECT_EQ(screen().ZgetDriverIDs(), c.order);
        if (c.column != Screen::nameColumn)
        {
            EXPECT_EQ(header.getSortColumnId(), c.column);
            EXPECT_EQ(header.isSortedForwards(), c.forwards);
        }
        for (int row = 0; row < (int) c.order.size(); ++row)
        {
            auto* cell = dynamic_cast<ZButtonTableComponent*>(
                screen().ZgetTable().getCellComponent(Screen::installedColumn, row));
            ASSERT_NE(cell, nullptr) << row;
            const auto shown = cell->ZgetButton().getButtonText() + (cell->ZgetButton().isEnabled() ? "" : " (off)");
            EXPECT_EQ(shown, installedText.at(c.order[(size_t) row])) << row;
        }
    }

    // A button of a sorted row acts on its own driver.
    auto* edit = cellButton(CI, Screen::editColumn);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(screen().ZgetRowOf(CI), 0);

    // The long header: its name on two lines, in full in its tooltip.
    const auto installed = header.getColumnPosition(header.getIndexOfColumnId(Screen::installedColumn, true));
    EXPECT_EQ(installed.getWidth(), 70);
    auto* tips = dynamic_cast<juce::TooltipClient*>(&header);
    ASSERT_NE(tips, nullptr);
    // The pointer comes over the column, as the tooltip window finds it.
    auto* peer = header.getPeer();
    ASSERT_NE(peer, nullptr);
    juce::ModifierKeys::currentModifiers = {};
    peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse,
                           peer->getComponent().getLocalPoint(&header, installed.getCentre()).toFloat(), {},
                           juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                           juce::Time::currentTimeMillis());
    EXPECT_EQ(tips->getTooltip(), "Driver Installed");
    const auto picture = header.createComponentSnapshot(installed);
    int top = picture.getHeight(), bottom = -1;
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt(x, y).getBrightness() < 0.4f)
            {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(bottom - top, picture.getHeight() * 6 / 10) << "two lines of text from " << top << " to " << bottom;

    clickThroughPeer(*edit);
    ASSERT_TRUE(requester.waitForTheAnswer(dialog));
    int id = 0;
    bool isNew = true;
    EXPECT_EQ(dialog.ZgetResult(id, isNew), Dialog::editAction);
    EXPECT_EQ(id, CI);
}

// "Done" leaves no choice (action 3, result 0); "Copy" and "Create Custom Device Driver" end with
// a new driver: the copied one's id, or the next custom id.
TEST_F(ZConsoleLuaDriverListTest, doneCopyAndCreateEndTheDialogWithTheirChoice)
{
    loadFourKinds();
    struct Case
    {
        const char* what;
        std::function<juce::Component*()> target;
        int action, id, code;
        bool isNew;
    };
    const int nextID = (int) ZgetNextCustomLuaDriverID();
    const Case cases[] = {
        { "Done", [] { return &Dialog::ZgetExistingInstance()->ZgetDoneButton(); }, Dialog::noAction, 0, 0, false },
        { "Copy", [] { return cellButton(officialInstalled, Screen::copyColumn); }, Dialog::copyAction,
          officialInstalled, officialInstalled, true },
        { "Create", [] { return &screen().ZgetCreateButton(); }, Dialog::newAction, nextID, nextID, true },
    };
    for (const auto& c : cases)
    {
        auto& dialog = open();
        const ZDialogTest::ClosedAtEnd closed(dialog);
        ZDialogTest::RegisteredRequester heard;
        auto* target = c.target();
        ASSERT_NE(target, nullptr) << c.what;
        clickThroughPeer(*target);
        ASSERT_TRUE(heard.waitForTheAnswer(dialog)) << c.what;
        EXPECT_EQ(heard.heard().back(), std::make_pair(18, c.code)) << c.what;
        int id = -1;
        bool isNew = false;
        EXPECT_EQ(dialog.ZgetResult(id, isNew), c.action) << c.what;
        EXPECT_EQ(id, c.id) << c.what;
        EXPECT_EQ(isNew, c.isNew) << c.what;
    }
    EXPECT_GT(nextID, customNotInstalled);
}

// Delete asks (message 437), takes the id out of INSTALLED_DRIVERS in the saved settings and the
// row out of the list, and keeps the cache file; Cancel changes nothing.
TEST_F(ZConsoleLuaDriverListTest, deleteAsksAndTakesTheDriverOutOfTheSettingsAndTheList)
{
    loadFourKinds();
    ASSERT_TRUE(saved.settings.ZgetInstalledDrivers().contains(customInstalled));
    auto& dialog = open();
    const ZDialogTest::ClosedAtEnd closed(dialog);

    const auto savedDrivers = [this]
    {
        juce::String output;
        ZrunProcess({ "xmllint", "--xpath", "string(//SYSTEM_SETTINGS/@INSTALLED_DRIVERS)",
                      saved.settings.ZgetSettingsFile().getFullPathName() },
                    output);
        return output.trim();
    };

    alerts.ZqueueAnswer(0);
    clickThroughPeer(*cellButton(customInstalled, Screen::deleteColumn));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Are you sure you want to delete custom driver \"Shade (4500005)\"");
    EXPECT_NE(screen().ZgetRowOf(customInstalled), -1);

    alerts.ZqueueAnswer(1);
    clickThroughPeer(*cellButton(customInstalled, Screen::deleteColumn));
    EXPECT_EQ(screen().ZgetRowOf(customInstalled), -1);
    EXPECT_FALSE(savedDrivers().contains(juce::String(customInstalled))) << savedDrivers();
    EXPECT_TRUE(juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(customInstalled)).existsAsFile());
    EXPECT_TRUE(Manager::Zget().ZgetLuaDeviceDriverDefinition(customInstalled)->ZisRemoved());
}

// Import: a file of another type is refused (message 449); the first import without custom
// drivers takes 4500001 and lands in the cache and the list; the same driver again is refused
// (messages 464 and 465); export writes a byte-identical copy of the cache file.
TEST_F(ZConsoleLuaDriverListTest, importTakesTheNextCustomIdOnceAndExportCopiesTheCacheFile)
{
    Library::loadOfficialList({ { officialNotInstalled, "Switcher", "https://10.77.0.2:9/Lua_4000001.zip" } });
    auto& dialog = open();
    const ZDialogTest::ClosedAtEnd closed(dialog);

    const auto foreign = scratch.ZgetChildFile("project.xml");
    ASSERT_TRUE(foreign.replaceWithText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n  <ZANVOR_HEADER "
                                        "XML_TYPE=\"4\"></ZANVOR_HEADER>\n<LIBRARY/>\n</ZANVOR>\n"));
    alerts.ZqueueFile(foreign);
    clickThroughPeer(screen().ZgetImportButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text,
              foreign.getFullPathName() + " - file not found or file is not in Lua Driver format");
    EXPECT_EQ(alerts.chooserRequests.back().patterns, "*.xml");

    const auto imported = scratch.ZgetChildFile("Projector.xml");
    Library::writeDriverFile(4500777, "Projector", imported, "Robin");
    alerts.shown.clear();
    alerts.ZqueueFile(imported);
    clickThroughPeer(screen().ZgetImportButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Customer Driver installed successfully to driver ID : 4500001");
    EXPECT_NE(screen().ZgetRowOf(4500001), -1);
    const juce::File cache(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(4500001));
    EXPECT_TRUE(cache.existsAsFile());
    EXPECT_EQ(ZgetNextCustomLuaDriverID(), 4500002u);
    EXPECT_EQ(cellText(4500001, Screen::exportColumn), "Export");

    alerts.shown.clear();
    alerts.ZqueueFile(imported);
    clickThroughPeer(screen().ZgetImportButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].text.startsWith(
        "Detected same driver signature has been installed.\n\nCustom driver ID : 4500001\n      - "))
        << alerts.shown[0].text;
    EXPECT_TRUE(alerts.shown[0].text.contains("Projector driver"));
    EXPECT_TRUE(alerts.shown[0].text.endsWith("you can delete the existing one before importing."));
    EXPECT_FALSE(juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(4500002)).exists());

    const auto target = scratch.ZgetChildFile("exported.xml");
    ASSERT_TRUE(target.replaceWithText("an older export"));
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(target);
    clickThroughPeer(*cellButton(4500001, Screen::exportColumn));
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, "Do you want to export Lua Driver to file? - \"Projector (4500001)\"");
    EXPECT_EQ(alerts.shown[1].text, "Driver successfully exported to : \"" + target.getFullPathName() + "\"");
    EXPECT_EQ(ZreadFileBytes(target), ZreadFileBytes(cache));
}

// "Load Driver" downloads the driver's archive over verified HTTPS into the cache and the row
// shows it installed; a missing file, a file that is no driver and an "http:" address leave the
// driver not installed with "Load Driver" offered again.
TEST_F(ZConsoleLuaDriverListTest, loadDriverInstallsOnlyAGoodDriverFileFromAVerifiedServer)
{
    ZUpdateTestServer server;
    ASSERT_TRUE(server.ZisReady()) << server.ZgetStartOutput();

    const auto zipOf = [&](int id, const juce::File& content, const juce::String& servedName)
    {
        juce::ZipFile::Builder builder;
        builder.addFile(content, 9, "Lua_" + juce::String(id) + ".xml");
        juce::FileOutputStream out(server.ZgetServedFile(servedName));
        ASSERT_TRUE(out.openedOk());
        out.setPosition(0);
        out.truncate();
        builder.writeToStream(out, nullptr);
    };
    const auto goodFile = scratch.ZgetChildFile("good.xml");
    Library::writeDriverFile(4000011, "Good", goodFile);
    zipOf(4000011, goodFile, "good.zip");
    const auto foreignFile = scratch.ZgetChildFile("foreign.xml");
    ASSERT_TRUE(foreignFile.replaceWithText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<ZANVOR>\n  <ZANVOR_HEADER "
                                            "XML_TYPE=\"4\"></ZANVOR_HEADER>\n<LIBRARY/>\n</ZANVOR>\n"));
    zipOf(4000012, foreignFile, "foreign.zip");

    Library::loadOfficialList({ { 4000011, "Good", server.ZgetURL("/good.zip") },
                                { 4000012, "Foreign", server.ZgetURL("/foreign.zip") },
                                { 4000013, "Missing", server.ZgetURL("/missing.zip") },
                                { 4000014, "Plain", "http://10.77.0.2:9/Lua_4000014.zip" } });
    auto& dialog = open();
    const ZDialogTest::ClosedAtEnd closed(dialog);

    ZLogCapture log;
    for (const int id : { 4000011, 4000012, 4000013, 4000014 })
    {
        auto* load = cellButton(id, Screen::installedColumn);
        ASSERT_NE(load, nullptr);
        clickThroughPeer(*load);
    }
    EXPECT_EQ(cellText(4000014, Screen::installedColumn), "Load Driver") << "never queued";
    EXPECT_TRUE(screen().ZisTimerRunning());
    const auto settled = [&]
    {
        for (const int id : { 4000011, 4000012, 4000013 })
            if (Manager::Zget().ZgetLuaDeviceDriverDefinition(id)->ZisDownloadPending())
                return false;
        return ! screen().ZgetLoader().ZisLoading() && ! screen().ZisTimerRunning();
    };
    ASSERT_TRUE(ZpumpMessagesUntil(settled, 60000));

    struct Case
    {
        int id;
        const char* shown;
    };
    for (const auto& c : { Case { 4000011, "Installed (off)" }, Case { 4000012, "Load Driver" },
                           Case { 4000013, "Load Driver" }, Case { 4000014, "Load Driver" } })
        EXPECT_EQ(cellText(c.id, Screen::installedColumn), c.shown) << c.id;
    EXPECT_EQ(cellText(4000011, Screen::copyColumn), "Copy");
    EXPECT_EQ(ZreadFileBytes(juce::File(ZLuaDeviceDriverDefinition::ZgetCacheFilePath(4000011))),
              ZreadFileBytes(goodFile));
    int refusals = 0;
    for (const auto& line : log.lines())
        refusals += line.find("not https") != std::string::npos ? 1 : 0;
    EXPECT_EQ(refusals, 1);
}
} // namespace ZLuaDriverListTest

namespace ZLuaDriverListTest
{
/** The list driven through the X server, as a person's pointer drives it. */
class ZConsoleLuaDriverListRealInputTest : public ZConsoleLuaDriverListTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZConsoleLuaDriverListTest::SetUp();
    }
};

// A real click on an "Edit" cell and on "Create Custom Device Driver" end the dialog with their choice.
TEST_F(ZConsoleLuaDriverListRealInputTest, realClicksOnACellAndOnCreateEndTheDialog)
{
    loadFourKinds();
    struct Case
    {
        const char* what;
        std::function<juce::Component*()> target;
        int action, id;
    };
    const int nextID = (int) ZgetNextCustomLuaDriverID();
    const Case cases[] = {
        { "Edit", [] { return cellButton(customInstalled, Screen::editColumn); }, Dialog::editAction, customInstalled },
        { "Create", [] { return &screen().ZgetCreateButton(); }, Dialog::newAction, nextID },
    };
    for (const auto& c : cases)
    {
        auto& dialog = open();
        const ZDialogTest::ClosedAtEnd closed(dialog);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog)) << c.what;
        ZDialogTest::RegisteredRequester heard;
        auto* target = c.target();
        ASSERT_NE(target, nullptr) << c.what;
        ASSERT_TRUE(ZGUITest::clickCentre(*target)) << c.what;
        ASSERT_TRUE(heard.waitForTheAnswer(dialog)) << c.what;
        int id = -1;
        bool isNew = false;
        EXPECT_EQ(dialog.ZgetResult(id, isNew), c.action) << c.what;
        EXPECT_EQ(id, c.id) << c.what;
    }
}
} // namespace ZLuaDriverListTest
