#include "../../definitions/ZDefinitionTestSupport.h"
#include "../../gui/ZRealInputSupport.h"
#include "../ZDialogTestSupport.h"
#include "ZBuilderTestSupport.h"
#include "ZTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "definitions/ZGenericProtocolDefinitionLibrary.h"
#include "definitions/ZManufacturerDefinition.h"
#include "dialogs/protocolbuilder/ZConsole3rdPartyBuilderDialog.h"
#include "dialogs/protocolbuilder/ZConsole3rdPartyProtocolDetailScreen.h"
#include "dialogs/protocolbuilder/ZConsole3rdPartyProtocolListScreen.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessage.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessagePolling.h"
#include "dialogs/protocolbuilder/ZGUIBuilderParameterKey.h"
#include "dialogs/protocolbuilder/ZGUIBuilderStringLookupTable.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZScrollWindow.h"

#include <gtest/gtest.h>

#include <functional>

namespace ZBuilderDialogTest
{
using Dialog = ZConsole3rdPartyBuilderDialog;
using ListScreen = ZConsole3rdPartyProtocolListScreen;
using DetailScreen = ZConsole3rdPartyProtocolDetailScreen;
using Manager = ZDefinitionLibraryManager;

constexpr int richID = 2000003;
const int fillerIDs = 2000100, numFillers = 30;
const int firstCustomID = 2500010, secondCustomID = 2500011;
constexpr int notAProtocolID = 2000005;

const char* const richBody =
    R"(<TCP_START_MESSAGE><OUT_MESSAGE MESSAGE_ID="1" MSG_SEND_GAP="50"/></TCP_START_MESSAGE>
<TCP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID="7" PERIODIC_TIME="1000" MSG_START_OFFSET="200"/></TCP_PERIODIC_MESSAGE>
<UDP_PERIODIC_MESSAGE><OUT_MESSAGE MESSAGE_ID="7" PERIODIC_TIME="1000"/></UDP_PERIODIC_MESSAGE>
<KEY_PARAM_ID ID="0" PARAM_ID_D_TYPE="2" NAME="Channel" DEFAULT="1"/>
<KEY_PARAM_ID ID="4" PARAM_ID_D_TYPE="12" NAME="Name" DEFAULT="abc"/>
<KEY_PARAM_ID ID="2" PARAM_ID_D_TYPE="2" NAME="Zone" DEFAULT="3"/>
<DEVICE_PARAM_ID ID="0" PARAM_ID_D_TYPE="1" NAME="Address" DEFAULT="0a 0b"/>
<STRING_TO_INT_TABLE TABLE_ID="3"><ENTRY DSP_STR="ON" DSP_INT="1"/><ENTRY DSP_STR="OFF" DSP_INT="0"/></STRING_TO_INT_TABLE>
<STRING_TO_INT_TABLE TABLE_ID="6"><ENTRY DSP_STR="A" DSP_INT="1"/></STRING_TO_INT_TABLE>
<MSG ID="1" NAME="Set" DESC="" IN_OUT="0"><FIELD ID="0" IS_KEY="TRUE" PARAM_NUM="0" WIDTH="1" FIELD_D_TYPE="10"/><FIELD ID="1" IS_VALUE="TRUE" FIELD_D_TYPE="30" STRING_LOOKUP_TABLE="3" WRITE_TERM="TRUE" TERM_BYTE="0D"/></MSG>
<MSG ID="2" NAME="Report" DESC="" IN_OUT="1"><FIELD ID="0" IS_KEY="TRUE" PARAM_NUM="0" WIDTH="1" FIELD_D_TYPE="10"/><FIELD ID="1" IS_VALUE="TRUE" WIDTH="1" FIELD_D_TYPE="10"/></MSG>
<MSG ID="7" NAME="Poll" DESC="" IN_OUT="0"><FIELD ID="0" WIDTH="1" FIELD_D_TYPE="10" DEFINED_V="7"/></MSG>)";

juce::String protocol(int id, const juce::String& name, bool custom, const juce::String& attributes = {},
                      const juce::String& body = {})
{
    return "<DEFINITION ID=\"" + juce::String(id) + "\" NAME=\"" + name + "\" DESC=\"About " + name
        + "\" CAT1=\"GENERIC_PROTOCOL\" MANUFACTURER=\"Maker\" OEM=\"OEM_ALL\" REGION=\"All\""
        + (custom ? " CUSTOM=\"TRUE\"" : "") + " REMOTE_PORT=\"5000\" "
        + (attributes.isEmpty() ? juce::String("TRANSPORT=\"0\" FRAME_TYPE=\"4\"") : attributes) + ">" + body
        + "</DEFINITION>\n";
}

std::unique_ptr<ZGenericProtocolDefinition> richProtocol(const juce::String& attributes = {})
{
    return ZDefinitionTest::read<ZGenericProtocolDefinition>(protocol(2500500, "Rich", true, attributes, richBody));
}

using ZDialogTest::clickThroughPeer;

class ZConsole3rdPartyBuilderDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        looks = std::make_unique<ZApplicationLookAndFeels>();
        looks->Zinstall();
        clearAll();

        juce::String system = protocol(12 + 2000000, "Twelve", false) + protocol(7 + 2000000, "Seven", false)
            + protocol(richID, "Rich", false, {}, richBody) + protocol(2000020, "NewProtocol", false);
        for (int i = 0; i < numFillers; ++i)
            system += protocol(fillerIDs + i, "Filler " + juce::String(i), false);
        const auto systemFile = temp.ZgetChildFile("SystemProtocols.xml");
        ASSERT_TRUE(systemFile.replaceWithText(ZDefinitionTest::libraryText(system)));
        auto& library = Manager::Zget().ZgetGenericProtocolLibrary();
        ASSERT_TRUE(library.ZloadLibraryConfigFile(systemFile.getFullPathName()));

        const auto folder = ZObjectDefinitionLibrary::ZgetConfigFolder();
        ASSERT_TRUE(folder.createDirectory());
        customFile = ZGenericProtocolDefinitionLibrary::ZgetCustomProtocolFile();
        ASSERT_TRUE(customFile.replaceWithText(ZDefinitionTest::libraryText(protocol(secondCustomID, "Mine too", true)
                                                                            + protocol(firstCustomID, "Mine", true))));
        ASSERT_TRUE(library.ZloadLibraryConfigFile(customFile.getFullPathName()));

        // A definition of another kind under a protocol id: the list must pass it by.
        auto stranger = std::make_unique<ZManufacturerDefinition>();
        stranger->ZsetID(notAProtocolID);
        stranger->ZsetName("Stranger");
        ASSERT_TRUE(library.zaddDefinition(std::move(stranger)));
    }

    void TearDown() override
    {
        Dialog::ZdeleteInstance();
        ZWidgetTest::settle();
        clearAll();
        looks.reset();
    }

    static void clearAll()
    {
        Manager::Zget().ZclearDefinitionLibraries();
        ZObjectDefinitionLibrary::ZgetConfigFolder().deleteRecursively();
    }

    /** The builder in its window, on the protocol list. */
    Dialog& open()
    {
        Dialog::ZshowBuilder();
        auto* dialog = Dialog::ZgetExistingInstance();
        EXPECT_TRUE(ZpumpMessagesUntil([dialog] { return dialog->isShowing(); }, 5000));
        ZWidgetTest::settle();
        return *dialog;
    }

    static ListScreen& list() { return Dialog::ZgetExistingInstance()->ZgetListScreen(); }
    static DetailScreen& detail() { return Dialog::ZgetExistingInstance()->ZgetDetailScreen(); }

    static int rowOf(int id)
    {
        const auto& protocols = list().ZgetProtocols();
        for (size_t i = 0; i < protocols.size(); ++i)
            if (protocols[i]->ZgetID() == id)
                return (int) i;
        return -1;
    }

    /** The cell's button, brought into view first; null for a cell without one. */
    static juce::TextButton* cellButton(int row, int column)
    {
        auto& table = list().ZgetTable();
        table.scrollToEnsureRowIsOnscreen(row);
        ZWidgetTest::settle();
        auto* cell = dynamic_cast<ZButtonTableComponent*>(table.getCellComponent(column, row));
        return cell != nullptr ? &cell->ZgetButton() : nullptr;
    }

    static std::vector<int> protocolIDs()
    {
        std::vector<int> ids;
        for (const auto* p : list().ZgetProtocols())
            ids.push_back(p->ZgetID());
        return ids;
    }

    std::unique_ptr<ZApplicationLookAndFeels> looks;
    ZTempFolder temp;
    juce::File customFile;
    ZScriptedAlerts alerts;
    ZDialogTest::RegisteredRequester requester;
};

// The table lists the generic protocols by ascending id (a definition of another kind is passed
// by), system rows offer an enabled "Details" and "Create Copy" and no delete, custom rows a
// disabled "Details", "Edit" and a pink "Delete" on a pink type cell.
TEST_F(ZConsole3rdPartyBuilderDialogTest, theListShowsEveryProtocolInAscendingIdWithItsButtons)
{
    auto& dialog = open();
    const ZDialogTest::ClosedAtEnd closed(dialog);
    EXPECT_EQ(dialog.ZgetCurrentPage(), Dialog::listPage);
    EXPECT_TRUE(dialog.ZgetPageWindow(Dialog::listPage).isVisible());
    EXPECT_TRUE(dialog.ZgetCloseButton().isVisible());

    const auto ids = protocolIDs();
    ASSERT_EQ(ids.size(), (size_t) numFillers + 6);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4),
              (std::vector<int> { 2000003, 2000007, 2000012, 2000020 }));
    EXPECT_EQ(std::vector<int>(ids.end() - 2, ids.end()), (std::vector<int> { firstCustomID, secondCustomID }));
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), notAProtocolID), 0);
    EXPECT_EQ(list().getNumRows(), (int) ids.size());

    struct Case
    {
        int id;
        bool detailsEnabled;
        const char* editText;
        bool hasDelete;
    };
    for (const auto& c : { Case { richID, true, "Create Copy", false }, Case { firstCustomID, false, "Edit", true } })
    {
        const int row = rowOf(c.id);
        SCOPED_TRACE(c.id);
        auto* details = cellButton(row, ListScreen::detailsColumn);
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->getButtonText(), "Details");
        EXPECT_EQ(details->isEnabled(), c.detailsEnabled);
        auto* edit = cellButton(row, ListScreen::editColumn);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->getButtonText(), c.editText);
        auto* remove = cellButton(row, ListScreen::deleteColumn);
        EXPECT_EQ(remove != nullptr, c.hasDelete);
        if (remove != nullptr)
        {
            EXPECT_EQ(remove->findColour(juce::TextButton::buttonColourId), juce::Colour(ListScreen::customColour));
        }

        // The type cell: pink for a custom protocol, left unfilled for a system one.
        auto& table = list().ZgetTable();
        const auto cellArea = table.getCellPosition(ListScreen::kindColumn, row, true);
        const auto picture = table.createComponentSnapshot(cellArea, true, 1.0f);
        const auto corner = picture.getPixelAt(cellArea.getWidth() - 6, 3);
        EXPECT_EQ(corner == juce::Colour(ListScreen::customColour), c.hasDelete) << corner.toDisplayString(true);
    }
    // Odd rows are shaded, even rows keep the table's own background.
    auto& table = list().ZgetTable();
    table.scrollToEnsureRowIsOnscreen(0);
    ZWidgetTest::settle();
    for (const int row : { 0, 1, 2, 3 })
    {
        const auto area = table.getCellPosition(ListScreen::manufacturerColumn, row, true);
        const auto pixel = table.createComponentSnapshot(area, true, 1.0f).getPixelAt(area.getWidth() - 8, 4);
        EXPECT_EQ(pixel == juce::Colour(0xFFEEEEEE), row % 2 == 1) << row << " " << pixel.toDisplayString(true);
    }
    ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                     "protocol-builder-list.png");
}

// The table hands "Details" cells of rows scrolled away to the rows scrolled in: each one then
// acts on the row it shows and is enabled as that row's protocol wants.
TEST_F(ZConsole3rdPartyBuilderDialogTest, aDetailsButtonHandedToAnotherRowActsOnThatRow)
{
    auto& dialog = open();
    const ZDialogTest::ClosedAtEnd closed(dialog);
    auto& table = list().ZgetTable();
    for (int row = 0; row < list().getNumRows(); row += 4)
    {
        table.scrollToEnsureRowIsOnscreen(row);
        ZWidgetTest::settle();
    }
    list().ZclearProtocolList();
    list().ZrefreshProtocolList();
    table.scrollToEnsureRowIsOnscreen(list().getNumRows() - 1);
    ZWidgetTest::settle();

    int checked = 0;
    for (int row = 0; row < list().getNumRows(); ++row)
        if (auto* cell = dynamic_cast<ZButtonTableComponent*>(table.getCellComponent(ListScreen::detailsColumn, row)))
        {
            ++checked;
            EXPECT_EQ(cell->ZgetRow(), row);
            EXPECT_EQ(cell->ZgetButton().isEnabled(), ! list().ZgetProtocols()[(size_t) row]->ZisCustom()) << row;
        }
    EXPECT_GT(checked, 5);

    const int row = rowOf(fillerIDs + numFillers - 1);
    auto* details = cellButton(row, ListScreen::detailsColumn);
    ASSERT_NE(details, nullptr);
    clickThroughPeer(*details);
    EXPECT_EQ(dialog.ZgetCurrentPage(), Dialog::detailPage);
    ASSERT_NE(detail().ZgetWorkingDefinition(), nullptr);
    EXPECT_EQ(detail().ZgetWorkingDefinition()->ZgetID(), fillerIDs + numFillers - 1);
}

// Deleting asks first: Cancel keeps everything; Ok takes the protocol out of the library and the
// user's file, which stays well-formed and reads back without it; a file that cannot be written
// is reported, and the table follows the library either way.
TEST_F(ZConsole3rdPartyBuilderDialogTest, deletingAskesThenRemovesTheProtocolAndRewritesTheFile)
{
    auto& dialog = open();
    const ZDialogTest::ClosedAtEnd closed(dialog);
    const auto before = protocolIDs();
    const auto fileBefore = customFile.loadFileAsString();

    alerts.ZqueueAnswer(0);
    clickThroughPeer(*cellButton(rowOf(firstCustomID), ListScreen::deleteColumn));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Are you sure you want to delete custom protocol \"Mine (2500010)\"");
    EXPECT_EQ(protocolIDs(), before);
    EXPECT_EQ(customFile.loadFileAsString(), fileBefore);

    alerts.ZqueueAnswer(1);
    clickThroughPeer(*cellButton(rowOf(firstCustomID), ListScreen::deleteColumn));
    EXPECT_EQ(alerts.shown.size(), 2u) << "no error box";
    EXPECT_EQ(rowOf(firstCustomID), -1);
    EXPECT_EQ(protocolIDs().size(), before.size() - 1);
    juce::String output;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", customFile.getFullPathName() }, output), 0) << output;
    ZGenericProtocolDefinitionLibrary reread;
    ASSERT_TRUE(reread.ZloadLibraryConfigFile(customFile.getFullPathName()));
    EXPECT_EQ(reread.ZgetDefinitionIDList(), juce::Array<int>({ secondCustomID }));

    // A folder where the file should be: the rewrite cannot replace it.
    ASSERT_TRUE(customFile.deleteFile());
    ASSERT_TRUE(customFile.getChildFile("blocker").create());
    alerts.ZqueueAnswer(1);
    clickThroughPeer(*cellButton(rowOf(secondCustomID), ListScreen::deleteColumn));
    ASSERT_EQ(alerts.shown.size(), 4u);
    EXPECT_EQ(alerts.shown[3].text, ListScreen::saveErrorText);
    EXPECT_EQ(rowOf(secondCustomID), -1) << "the table follows the library";
    EXPECT_EQ(protocolIDs().size(), before.size() - 2);
}

// "Details" shows a read-only copy: every fixed field disabled, no add, delete or copy buttons,
// the rows still there. "Create Copy" of a system protocol gives an editable custom copy with the
// next custom id and a free name; Cancel leaves the library and the highest id as they were.
TEST_F(ZConsole3rdPartyBuilderDialogTest, detailsShowsAReadOnlyCopyAndCreateCopyAnEditableCustomOne)
{
    auto& dialog = open();
    const auto& library = Manager::Zget().ZgetGenericProtocolLibrary();
    auto* rich = dynamic_cast<ZGenericProtocolDefinition*>(Manager::Zget().ZgetDefinition(richID));
    ASSERT_NE(rich, nullptr);
    const int count = library.ZgetNumDefinitions();
    const auto highest = ZGenericProtocolDefinition::ZgetHighestCustomProtocolID();

    clickThroughPeer(*cellButton(rowOf(richID), ListScreen::detailsColumn));
    ASSERT_EQ(dialog.ZgetCurrentPage(), Dialog::detailPage);
    EXPECT_FALSE(dialog.ZgetPageWindow(Dialog::listPage).isVisible());
    EXPECT_TRUE(dialog.ZgetCancelButton().isVisible());
    EXPECT_FALSE(dialog.ZgetCloseButton().isVisible());
    EXPECT_EQ(list().getNumRows(), 0) << "the table lets go of the library while hidden";
    auto& screen = detail();
    ASSERT_NE(screen.ZgetWorkingDefinition(), nullptr);
    EXPECT_NE(screen.ZgetWorkingDefinition(), rich);
    EXPECT_EQ(screen.ZgetWorkingDefinition()->ZgetID(), richID);
    EXPECT_EQ(screen.ZgetNameEditor().getText(), "Rich");
    EXPECT_FALSE(screen.ZisEditable());
    for (auto* field : screen.ZgetEditableFields())
        EXPECT_FALSE(field->isEnabled()) << field->getName();
    EXPECT_FALSE(screen.ZgetIDEditor().isEnabled());
    for (auto* add : screen.ZgetAddButtons())
        EXPECT_FALSE(add->isVisible()) << add->getButtonText();
    EXPECT_TRUE(screen.ZgetRowButtons().empty());
    EXPECT_EQ(screen.ZgetNumKeyRows(), 3);
    EXPECT_EQ(screen.ZgetNumMessageRows(), 3);
    EXPECT_EQ(screen.ZgetNumTableRows(), 2);
    EXPECT_EQ(screen.ZgetKeyRow(1).ZgetNameEditor().getText(), "Name");

    clickThroughPeer(dialog.ZgetCancelButton());
    ASSERT_TRUE(requester.waitForTheAnswer(dialog));
    EXPECT_EQ(requester.heard().back(), std::make_pair(Dialog::dialogId, Dialog::cancelCode));

    open();
    const ZDialogTest::ClosedAtEnd closed(dialog);
    EXPECT_EQ(dialog.ZgetCurrentPage(), Dialog::listPage);
    EXPECT_EQ(screen.ZgetWorkingDefinition(), nullptr) << "showing the list again let go of the copy";
    clickThroughPeer(*cellButton(rowOf(richID), ListScreen::editColumn));
    ASSERT_EQ(dialog.ZgetCurrentPage(), Dialog::detailPage);
    auto* copy = screen.ZgetWorkingDefinition();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ZisCustom());
    EXPECT_EQ(copy->ZgetID(), (int) highest + 1);
    EXPECT_EQ(screen.ZgetIDEditor().getText(), juce::String((int) highest + 1));
    EXPECT_NE(copy->ZgetName(), "Rich");
    EXPECT_FALSE(Manager::Zget().ZisProtocolNameUsed(copy->ZgetName()));
    EXPECT_EQ(copy->ZObjectDefinition::ZgetDescription(), copy->ZgetName());
    EXPECT_TRUE(screen.ZisEditable());
    for (auto* field : screen.ZgetEditableFields())
        EXPECT_TRUE(field->isEnabled());
    EXPECT_EQ(screen.ZgetRowButtons().size(), 3u + 1u + 2u + 3u * 2u + 1u + 1u + 1u) << "delete and copy buttons";
    EXPECT_EQ(screen.ZgetHighestKeyID(), 4);
    EXPECT_EQ(screen.ZgetKeyIDs(), (std::vector<int> { 0, 4, 2 }));
    EXPECT_EQ(screen.ZgetHighestTableID(), 6);
    EXPECT_EQ(screen.ZgetHighestMessageID(), 7);
    EXPECT_EQ(screen.ZgetMessageIDs(), (std::vector<int> { 1, 2, 7 }));
    ZGUITest::writeSnapshotForReview(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                     "protocol-builder-detail.png");

    // The window's own close button ends it too, and lets go of the copy at once.
    auto* window = dynamic_cast<juce::DocumentWindow*>(dialog.ZgetDialogWindow());
    ASSERT_NE(window, nullptr);
    window->closeButtonPressed();
    ASSERT_TRUE(requester.waitForTheAnswer(dialog));
    EXPECT_EQ(requester.heard().back(), std::make_pair(Dialog::dialogId, Dialog::cancelCode));
    EXPECT_EQ(screen.ZgetWorkingDefinition(), nullptr);
    EXPECT_EQ(library.ZgetNumDefinitions(), count);
    EXPECT_EQ(Manager::Zget().ZgetDefinition(richID), rich);
    EXPECT_EQ(ZGenericProtocolDefinition::ZgetHighestCustomProtocolID(), highest);
}

// The new-protocol button starts an empty custom protocol named from "NewProtocol" (taken here
// by a system protocol) with the next custom id; Close on the list ends the dialog with 1.
TEST_F(ZConsole3rdPartyBuilderDialogTest, aNewProtocolStartsEmptyWithAFreeName)
{
    auto& dialog = open();
    const auto highest = ZGenericProtocolDefinition::ZgetHighestCustomProtocolID();
    clickThroughPeer(list().ZgetNewProtocolButton());
    ASSERT_EQ(dialog.ZgetCurrentPage(), Dialog::detailPage);
    auto& screen = detail();
    auto* created = screen.ZgetWorkingDefinition();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->ZisCustom());
    EXPECT_EQ(created->ZgetID(), (int) highest + 1);
    EXPECT_TRUE(created->ZgetName().startsWith(DetailScreen::newProtocolName));
    EXPECT_NE(created->ZgetName(), DetailScreen::newProtocolName);
    EXPECT_FALSE(Manager::Zget().ZisProtocolNameUsed(created->ZgetName()));
    EXPECT_EQ(screen.ZgetDescriptionEditor().getText(), created->ZgetName());
    EXPECT_EQ(screen.ZgetNumKeyRows() + screen.ZgetNumDeviceRows() + screen.ZgetNumTableRows()
                  + screen.ZgetNumMessageRows(),
              0);
    EXPECT_EQ(screen.ZgetHighestKeyID(), -1);
    EXPECT_EQ(screen.ZgetHighestDeviceID(), -1);
    EXPECT_EQ(screen.ZgetHighestTableID(), 0);
    EXPECT_EQ(screen.ZgetHighestMessageID(), 0);
    for (auto* add : screen.ZgetAddButtons())
        EXPECT_EQ(add->isVisible(), add->getButtonText() != "Add UDP Periodic Message") << add->getButtonText();

    EXPECT_TRUE(dialog.ZgetSaveButton().isVisible());

    dialog.ZscreenResult(Dialog::backCode);
    EXPECT_EQ(dialog.ZgetCurrentPage(), Dialog::listPage);
    EXPECT_EQ(screen.ZgetWorkingDefinition(), nullptr);
    EXPECT_GT(list().getNumRows(), 0);

    dialog.zshowPage(Dialog::devicePage);
    EXPECT_TRUE(dialog.ZgetPageWindow(Dialog::devicePage).isVisible());
    EXPECT_FALSE(dialog.ZgetPageWindow(Dialog::listPage).isVisible());
    EXPECT_TRUE(dialog.ZgetCloseButton().isVisible());
    EXPECT_EQ(list().getNumRows(), 0);
    dialog.zshowPage(Dialog::listPage);
    clickThroughPeer(dialog.ZgetCloseButton());
    ASSERT_TRUE(requester.waitForTheAnswer(dialog));
    EXPECT_EQ(requester.heard().back(), std::make_pair(Dialog::dialogId, Dialog::closeCode));
    EXPECT_EQ(list().getNumRows(), 0) << "a closed dialog holds no pointer into the library";
    EXPECT_EQ(list().ZgetSelectedProtocol(), nullptr);
}

// Save stays on the page while the file cannot be written (the library already holds the
// protocol for this run) and closes the dialog with 1 once it can; a new protocol raises the
// highest custom id and joins the list. A protocol that is only looked at offers no Save.
TEST_F(ZConsole3rdPartyBuilderDialogTest, saveClosesTheDialogOnlyAfterTheFileWasWritten)
{
    auto& dialog = open();
    clickThroughPeer(*cellButton(rowOf(richID), ListScreen::detailsColumn));
    ASSERT_EQ(dialog.ZgetCurrentPage(), Dialog::detailPage);
    EXPECT_FALSE(dialog.ZgetSaveButton().isVisible()) << "nothing to save in a protocol only looked at";
    dialog.ZscreenResult(Dialog::backCode);

    clickThroughPeer(list().ZgetNewProtocolButton());
    ASSERT_EQ(dialog.ZgetCurrentPage(), Dialog::detailPage);
    ASSERT_TRUE(dialog.ZgetSaveButton().isVisible());
    auto& screen = detail();
    const int id = screen.ZgetWorkingDefinition()->ZgetID();
    const auto name = screen.ZgetWorkingDefinition()->ZgetName();
    const auto fileBefore = customFile.loadFileAsString();

    // A folder where the file should be: the rewrite cannot replace it.
    ASSERT_TRUE(customFile.deleteFile());
    ASSERT_TRUE(customFile.getChildFile("blocker").create());
    clickThroughPeer(dialog.ZgetSaveButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, DetailScreen::saveErrorText);
    EXPECT_EQ(dialog.ZgetCurrentPage(), Dialog::detailPage);
    EXPECT_NE(dialog.ZgetDialogWindow(), nullptr) << "the dialog stays open";
    EXPECT_TRUE(requester.heard().empty());
    const auto* held = dynamic_cast<const ZGenericProtocolDefinition*>(Manager::Zget().ZgetDefinition(id));
    ASSERT_NE(held, nullptr) << "kept in the library for this run";
    EXPECT_EQ(held->ZgetName(), name);
    EXPECT_GE(ZGenericProtocolDefinition::ZgetHighestCustomProtocolID(), (juce::uint32) id);

    ASSERT_TRUE(customFile.deleteRecursively());
    clickThroughPeer(dialog.ZgetSaveButton());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].text, DetailScreen::savedText);
    ASSERT_TRUE(requester.waitForTheAnswer(dialog));
    EXPECT_EQ(requester.heard().back(), std::make_pair(Dialog::dialogId, Dialog::closeCode));
    EXPECT_EQ(screen.ZgetWorkingDefinition(), nullptr);

    ZGenericProtocolDefinitionLibrary reread;
    ASSERT_TRUE(reread.ZloadLibraryConfigFile(customFile.getFullPathName()));
    auto ids = reread.ZgetDefinitionIDList();
    ids.sort();
    EXPECT_EQ(ids, juce::Array<int>({ firstCustomID, secondCustomID, id }));
    EXPECT_NE(fileBefore, customFile.loadFileAsString());

    open();
    const ZDialogTest::ClosedAtEnd closed(dialog);
    EXPECT_GE(rowOf(id), 0) << "the list shows the saved protocol";
}

// The sweep deletes the builder after its fixed slots, also while it shows a protocol in its
// window whose original the library has dropped; nothing hears from it afterwards.
TEST_F(ZConsole3rdPartyBuilderDialogTest, theSweepDeletesTheShownBuilder)
{
    EXPECT_FALSE(ZisConsoleDialogRegistered(&Dialog::ZdeleteInstance));
    auto& dialog = open();
    EXPECT_TRUE(ZisConsoleDialogRegistered(&Dialog::ZdeleteInstance));
    clickThroughPeer(*cellButton(rowOf(richID), ListScreen::editColumn));
    ASSERT_EQ(dialog.ZgetCurrentPage(), Dialog::detailPage);
    const auto heardBefore = requester.heard().size();

    // The copy stays whole when the library lets go of its original, and the screen no longer
    // points at it.
    auto& screen = detail();
    EXPECT_EQ(screen.ZgetSourceDefinition(), Manager::Zget().ZgetDefinition(richID));
    ASSERT_TRUE(Manager::Zget().ZremoveGenericProtocol(richID));
    Manager::Zget().ZgetGenericProtocolLibrary().ZclearLibrary();
    EXPECT_EQ(screen.ZgetSourceDefinition(), nullptr);
    EXPECT_EQ(screen.ZgetMessageRow(0).ZgetNameEditor().getText(), "Set");

    ZdestroyConsoleDialogs();
    ZWidgetTest::settle();
    EXPECT_EQ(Dialog::ZgetExistingInstance(), nullptr);
    EXPECT_FALSE(ZisConsoleDialogRegistered(&Dialog::ZdeleteInstance));
    EXPECT_LE(requester.heard().size(), heardBefore + 1) << "at most the window's own close";
}

//==============================================================================
/** The detail screen on its own, in a test window. */
class ZConsole3rdPartyProtocolDetailScreenTest : public ZBuilderTest::BuilderWidgetTest
{
protected:
    void SetUp() override
    {
        BuilderWidgetTest::SetUp();
        Manager::Zget().ZclearDefinitionLibraries();
    }

    void TearDown() override
    {
        if (window != nullptr)
            window->removeAllChildren();
        screen.reset();
        BuilderWidgetTest::TearDown();
    }

    DetailScreen& load(std::unique_ptr<ZGenericProtocolDefinition> definition, bool editable = true)
    {
        screen = std::make_unique<DetailScreen>();
        screen->ZsetProtocolDefinition(std::move(definition), editable, false);
        window->addAndMakeVisible(*screen);
        ZWidgetTest::settle();
        return *screen;
    }

    std::unique_ptr<DetailScreen> screen;
};

// Sections follow one another as the rows need: three key definitions give a key section 105
// high with the device section 20 below it; UDP with a server shows its three port items at 200,
// 300, 400 and 500 and hides keep-alive and every row of the TCP lists; TCP the other way round.
TEST_F(ZConsole3rdPartyProtocolDetailScreenTest, theSectionsAndTransportItemsFollowTheProtocol)
{
    auto& udpScreen =
        load(richProtocol("TRANSPORT=\"1\" NEED_UDP_SERVER=\"TRUE\" UDP_SERVER_PORT=\"7000\" FRAME_TYPE=\"1\""));
    const auto keys = udpScreen.ZgetSection(DetailScreen::keySection);
    EXPECT_EQ(keys.top, 270);
    EXPECT_EQ(keys.height, 105);
    EXPECT_EQ(udpScreen.ZgetSection(DetailScreen::deviceSection).top, keys.top + 105 + 20);
    EXPECT_EQ(udpScreen.ZgetKeyRow(2).getBounds(), juce::Rectangle<int>(60, keys.top + 30 + 50, 660, 25));

    struct Item
    {
        juce::Component* control;
        int x;
        bool shown;
    };
    for (const auto& item :
         { Item { &udpScreen.ZgetRemotePortEditor(), 200, true }, Item { &udpScreen.ZgetLocalPortEditor(), 300, true },
           Item { &udpScreen.ZgetUDPServerToggle(), 400, true },
           Item { &udpScreen.ZgetUDPServerPortEditor(), 500, true },
           Item { &udpScreen.ZgetKeepAliveToggle(), 300, false }, Item { &udpScreen.ZgetStartBytesEditor(), 200, true },
           Item { &udpScreen.ZgetStopBytesEditor(), 300, true },
           Item { &udpScreen.ZgetMessageLengthEditor(), 400, false } })
    {
        EXPECT_EQ(item.control->isVisible(), item.shown) << item.x;
        if (item.shown)
        {
            EXPECT_EQ(item.control->getX(), item.x);
        }
    }
    EXPECT_EQ(udpScreen.ZgetUDPServerPortEditor().getText(), "7000");
    EXPECT_FALSE(udpScreen.ZgetPollingRow(DetailScreen::tcpStartList, 0).isVisible());
    EXPECT_FALSE(udpScreen.ZgetPollingRow(DetailScreen::tcpPeriodicList, 0).isVisible());
    EXPECT_TRUE(udpScreen.ZgetPollingRow(DetailScreen::udpPeriodicList, 0).isVisible());
    EXPECT_EQ(udpScreen.ZgetSection(DetailScreen::tcpStartSection).height, 0);
    const auto udp = udpScreen.ZgetSection(DetailScreen::udpPeriodicSection);
    EXPECT_EQ(udp.height, 40 + 20 + 25 + 3);
    EXPECT_EQ(udpScreen.getHeight(), udp.top + udp.height + 20);

    auto& tcpScreen = load(richProtocol());
    EXPECT_TRUE(tcpScreen.ZgetKeepAliveToggle().isVisible());
    EXPECT_EQ(tcpScreen.ZgetKeepAliveToggle().getBounds(), juce::Rectangle<int>(300, 110 + 25, 150, 20));
    EXPECT_FALSE(tcpScreen.ZgetLocalPortEditor().isVisible());
    EXPECT_FALSE(tcpScreen.ZgetPollingRow(DetailScreen::udpPeriodicList, 0).isVisible());
    EXPECT_TRUE(tcpScreen.ZgetPollingRow(DetailScreen::tcpStartList, 0).isVisible());
    EXPECT_EQ(tcpScreen.ZgetSection(DetailScreen::udpPeriodicSection).height, 0);
    EXPECT_EQ(tcpScreen.ZgetSection(DetailScreen::tcpStartSection).top,
              tcpScreen.ZgetSection(DetailScreen::messageSection).top
                  + tcpScreen.ZgetSection(DetailScreen::messageSection).height + 40);
}

// The screen is at least 1020 wide, and wider than every row of tables, messages and polling by
// 160; it never shrinks. The messages' copy and delete buttons sit at the top right of each.
TEST_F(ZConsole3rdPartyProtocolDetailScreenTest, theWidthFollowsTheWidestRowAndNeverShrinks)
{
    auto& s = load(richProtocol());
    int widest = DetailScreen::minimumWidth;
    for (int i = 0; i < s.ZgetNumMessageRows(); ++i)
        widest = std::max(widest, s.ZgetMessageRow(i).getWidth() + 160);
    for (int i = 0; i < s.ZgetNumTableRows(); ++i)
        widest = std::max(widest, s.ZgetTableRow(i).getWidth() + 160);
    EXPECT_EQ(s.getWidth(), widest);
    EXPECT_GE(s.getWidth(), DetailScreen::minimumWidth);

    s.setSize(widest + 200, s.getHeight());
    s.zupdateLayout();
    EXPECT_EQ(s.getWidth(), widest + 200);

    const auto& message = s.ZgetMessageRow(0);
    const auto buttons = s.ZgetRowButtons();
    const auto copy =
        std::find_if(buttons.begin(), buttons.end(), [](auto* b) { return b->getButtonText() == "Copy Message"; });
    ASSERT_NE(copy, buttons.end());
    EXPECT_EQ((*copy)->getBounds(), juce::Rectangle<int>(message.getWidth() - 160, message.getY() + 20, 100, 25));
    const auto picture = s.createComponentSnapshot(s.getLocalBounds());
    ZGUITest::writeSnapshotForReview(picture, "protocol-detail-screen.png");

    // The three outer frames at their left edge (x 30), in their colours, and the grey notes
    // above the sections.
    const auto drawn = [&picture](juce::Rectangle<int> area, const std::function<bool(juce::Colour)>& wanted)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (const auto pixel = picture.getPixelAt(x, y); pixel.getAlpha() > 100 && wanted(pixel))
                    return true;
        return false;
    };
    const auto hueNear = [](float hue)
    { return [hue](juce::Colour c) { return c.getSaturation() > 0.5f && std::abs(c.getHue() - hue) < 0.05f; }; };
    const auto middle = [&s](DetailScreen::SectionIndex index)
    {
        const auto section = s.ZgetSection(index);
        return section.top + section.height / 2;
    };
    EXPECT_TRUE(drawn({ 28, middle(DetailScreen::transportSection), 4, 2 },
                      [](juce::Colour c) { return c.getBrightness() < 0.4f; }));
    EXPECT_TRUE(drawn({ 28, middle(DetailScreen::keySection), 4, 2 }, hueNear(0.0f)));
    EXPECT_TRUE(drawn({ 28, middle(DetailScreen::tableSection), 4, 2 }, hueNear(0.667f)));
    EXPECT_FALSE(drawn({ 28, middle(DetailScreen::messageSection), 4, 2 },
                       [](juce::Colour c) { return c.getBrightness() < 0.9f; }))
        << "the messages have no outer frame";
    const auto grey = [](juce::Colour c)
    { return c.getSaturation() < 0.05f && std::abs(c.getBrightness() - 0.5f) < 0.08f; };
    for (const auto index :
         { DetailScreen::framingSection, DetailScreen::deviceSection, DetailScreen::tcpPeriodicSection })
        EXPECT_TRUE(drawn({ 50, s.ZgetSection(index).top - 15, 200, 15 }, grey)) << index;
}
} // namespace ZBuilderDialogTest

namespace ZBuilderDialogTest
{
// A row that changes its size while the screen places it asks for a layout from inside the pass:
// that request is ignored (the screen has not taken its new size yet when the row's listeners
// hear it), and the pass itself ends with every row placed.
TEST_F(ZConsole3rdPartyProtocolDetailScreenTest, aLayoutAskedForDuringTheLayoutIsIgnored)
{
    auto& s = load(richProtocol());
    auto& row = s.ZgetMessageRow(0);
    ZBuilderTest::RecordingBuilderListener listener;
    std::vector<int> screenHeights;
    listener.duringCall = [&] { screenHeights.push_back(s.getHeight()); };
    // Listeners hear last registered first: the screen hears before the recorder.
    row.ZremoveListener(&s);
    row.ZaddListener(&listener);
    row.ZaddListener(&s);

    const int fullHeight = s.getHeight();
    s.setSize(s.getWidth(), 1);
    row.setSize(10, 10);
    s.zupdateLayout();
    row.ZremoveListener(&listener);

    EXPECT_EQ(screenHeights, std::vector<int> { 1 }) << "the row told its size once, before the pass ended";
    EXPECT_EQ(s.getHeight(), fullHeight);
    EXPECT_GT(row.getWidth(), 10);
}
} // namespace ZBuilderDialogTest

namespace ZBuilderDialogTest
{
/** The builder driven by the display's own pointer: on a display of its own. */
class ZConsole3rdPartyBuilderRealInputTest : public ZConsole3rdPartyBuilderDialogTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZConsole3rdPartyBuilderDialogTest::SetUp();
    }
};

// A person's clicks: "Create Copy" in the table opens the editable copy, Cancel ends the dialog.
TEST_F(ZConsole3rdPartyBuilderRealInputTest, createCopyThenCancelWithTheRealPointer)
{
    auto& dialog = open();
    const ZDialogTest::ClosedAtEnd closed(dialog);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    auto* copyButton = cellButton(rowOf(richID), ListScreen::editColumn);
    ASSERT_NE(copyButton, nullptr);
    // The click takes the table away, and its button with it: only the dialog is waited on.
    ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::focusWindowThen(dialog, ZGUITest::clickCentreOf(*copyButton))));
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&dialog] { return dialog.ZgetCurrentPage() == Dialog::detailPage; }));
    ASSERT_NE(detail().ZgetWorkingDefinition(), nullptr);
    EXPECT_TRUE(detail().ZgetWorkingDefinition()->ZisCustom());
    EXPECT_TRUE(detail().ZisEditable());

    ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetCancelButton()));
    ASSERT_TRUE(requester.waitForTheAnswer(dialog));
    EXPECT_EQ(requester.heard().back(), std::make_pair(Dialog::dialogId, Dialog::cancelCode));
}
} // namespace ZBuilderDialogTest
