#include "editors/ZSchedulerEditor.h"

#include "ZTestSupport.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "app/ZPickLists.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZObjectFactory.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZComboBoxTableComponent.h"
#include "gui/ZComponentSelectionDisplay.h"
#include "gui/ZTextEditorTableComponent.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleComponent.h"
#include "model/ZProjectScheduleContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

// Each test file of the folder keeps its names in a namespace of its own: the folder builds as one
// unity batch.
namespace ZSchedulerEditorTests
{
using ZModelTest::make;
using Table = ZSchedulerTable;

namespace
{
/** Local fields to milliseconds in the process's zone, as the table builds them. */
juce::int64 localMillis(int year, int month0, int day, int hour, int minute)
{
    return juce::Time(year, month0, day, hour, minute, 0, 0, true).toMilliseconds();
}

std::vector<std::string> shownTexts(const ZScriptedAlerts& alerts)
{
    std::vector<std::string> texts;
    for (const auto& s : alerts.shown)
        texts.push_back(s.text.toStdString());
    return texts;
}

/** A project with two presets and its schedule under the scheduler editor. */
class ZSchedulerEditorTest : public ::testing::Test
{
protected:
    ZSchedulerEditorTest()
    {
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        schedule = project->ZgetScheduleContainer();
        project->ZgetPresetContainer()->ZaddProjectPresetData(3, "Evening", false);
        project->ZgetPresetContainer()->ZaddProjectPresetData(1, "Morning", false);
    }

    ~ZSchedulerEditorTest() override
    {
        editor.reset();
        project.reset();
    }

    void openEditor()
    {
        editor = std::make_unique<ZSchedulerEditor>(schedule);
        editor->ZinstantiateContainerGUIComponent();
    }

    /** An event added as a drop adds it: through the editor when one is open. */
    ZProjectScheduleComponent* addEvent(const juce::String& name, juce::int64 start, juce::uint16 preset = 3)
    {
        auto event = ZBaseObject::ZcreateObjectAs<ZProjectScheduleComponent>(ZProjectScheduleComponent::definitionId,
                                                                             schedule->ZasObject());
        event->ZsetName(name);
        event->ZsetDateTime(start);
        event->ZsetEndDate(start);
        event->ZsetPresetID(preset);
        auto* raw = event.get();
        if (editor != nullptr)
            EXPECT_TRUE(editor->ZdropOrPasteComponentToContainer(event.release()));
        else
            schedule->ZadoptChild(std::move(event));
        return raw;
    }

    Table& table() { return editor->ZgetTable(); }

    template <typename Cell>
    Cell* cell(int row, int column)
    {
        return dynamic_cast<Cell*>(table().ZgetTableList().getCellComponent(column, row));
    }

    std::vector<std::string> rowNames()
    {
        std::vector<std::string> names;
        for (int row = 0; row < table().getNumRows(); ++row)
            names.push_back(table().ZgetRowEvent(row)->ZgetName().toStdString());
        return names;
    }

    std::unique_ptr<ZProjectContainer> project;
    ZProjectScheduleContainer* schedule = nullptr;
    std::unique_ptr<ZSchedulerEditor> editor;
};
} // namespace

TEST_F(ZSchedulerEditorTest, theContainerFillsRowsInStableSortedOrderAndRenamesWithItsMessages)
{
    const auto day = ZProjectScheduleComponent::dayInMilliseconds;
    auto* b = addEvent("b", 3 * day);
    auto* a2 = addEvent("a", 1 * day); // taken: the container names it "a-1"
    auto* c = addEvent("C", 1 * day);
    auto* a = addEvent("A", 2 * day);
    EXPECT_EQ(a2->ZgetName(), "a");
    EXPECT_EQ(a->ZgetName(), "A-1") << "the container keeps names unique without regard to case";

    juce::Array<ZProjectScheduleComponent*> rows;
    schedule->ZfillScheduleTable(rows, true);
    EXPECT_EQ(rows, (juce::Array<ZProjectScheduleComponent*> { a, c, a2, b })) << "code point order, upper case first";
    rows.clear();
    schedule->ZfillScheduleTable(rows, false);
    EXPECT_EQ(rows, (juce::Array<ZProjectScheduleComponent*> { a2, c, a, b }))
        << "equal starts keep the container's order";
    rows = { c };
    schedule->ZfillScheduleTable(rows, false);
    EXPECT_EQ(rows, (juce::Array<ZProjectScheduleComponent*> { c, a2, c, a, b }))
        << "added to rows in order, an equal start goes after the rows already there";

    juce::String message;
    EXPECT_FALSE(schedule->ZrenameSchedule(b, "C", message));
    EXPECT_EQ(message, ZgetMessageText(279));
    EXPECT_FALSE(schedule->ZrenameSchedule(b, "c", message)) << "another event's name in another case";
    EXPECT_FALSE(schedule->ZrenameSchedule(b, "", message));
    EXPECT_EQ(message, ZgetMessageText(274));
    ZProjectScheduleComponent stranger;
    EXPECT_FALSE(schedule->ZrenameSchedule(&stranger, "x", message));
    EXPECT_EQ(message, ZgetMessageText(273));
    EXPECT_TRUE(schedule->ZrenameSchedule(b, "b", message));
    ASSERT_TRUE(schedule->ZrenameSchedule(b, "Night", message));
    EXPECT_EQ(b->ZgetName(), "Night");
    EXPECT_EQ(schedule->ZgetUniqueChildName("b"), "b") << "the old name is free again";
}

TEST_F(ZSchedulerEditorTest, theFactoryMakesTheEditorForTheScheduleWhichIsNeverLowerThan400)
{
    juce::OwnedArray<ZBaseObject> editors;
    int panelType = -1;
    ASSERT_TRUE(schedule->ZcreateObjectEditor(nullptr, panelType, editors));
    ASSERT_EQ(editors.size(), 1);
    EXPECT_NE(dynamic_cast<ZSchedulerEditor*>(editors[0]), nullptr);
    editors.clear();

    openEditor();
    EXPECT_EQ(table().getParentComponent(), editor.get());
    EXPECT_EQ(schedule->ZgetContainerHeight(), 400);
    EXPECT_EQ(schedule->ZgetContainerWidth(), 1050);
    EXPECT_EQ(table().getHeight(), 110);
    for (int i = 0; i < 20; ++i)
        addEvent("E" + juce::String(i), 0);
    EXPECT_EQ(table().getHeight(), 20 * 22 + 110);
    EXPECT_EQ(schedule->ZgetContainerHeight(), 20 * 22 + 110);
    EXPECT_EQ(table().ZgetTableList().getBounds(), juce::Rectangle<int>(0, 80, 1050, 20 * 22 + 30));

    // An editor of anything else shows a table that is not even its child.
    auto other = make<ZProjectScheduleContainer>(ZProjectScheduleContainer::definitionId);
    ZSchedulerEditor orphan(other.get());
    EXPECT_EQ(orphan.ZgetTable().getParentComponent(), nullptr);
    EXPECT_FALSE(orphan.ZgetTable().ZcomboCellChanged(0, Table::dayColumn, 3));
}

TEST_F(ZSchedulerEditorTest, anEditorOnNoWindowMakesCellsForNoMoreRowsThanAScreenShows)
{
    // Sized to all its rows before any viewport hosts it, as the editor is while it is built.
    constexpr int events = 600;
    for (int i = 0; i < events; ++i)
        addEvent(juce::String::formatted("E%03d", i), i * ZProjectScheduleComponent::dayInMilliseconds);
    openEditor();
    ASSERT_EQ(editor->getHeight(), Table::ZheightForRows(events));
    ASSERT_EQ(table().getHeight(), Table::ZheightForRows(events));

    const auto screens = juce::Desktop::getInstance().getDisplays().getTotalBounds(false);
    const int screenHeight = screens.isEmpty() ? 2160 : screens.getHeight();
    int rowsWithCells = 0;
    for (int row = 0; row < events; ++row)
        if (cell<ZTextEditorTableComponent>(row, Table::nameColumn) != nullptr)
            ++rowsWithCells;
    EXPECT_GT(rowsWithCells, 0) << "the top rows are ready for the first picture";
    EXPECT_LE(rowsWithCells, screenHeight / Table::rowHeight + 5);
    EXPECT_EQ(cell<ZTextEditorTableComponent>(events - 1, Table::nameColumn), nullptr);
}

TEST_F(ZSchedulerEditorTest, headingsAndHelpAreTheProgramsTexts)
{
    openEditor();
    auto& header = table().ZgetTableList().getHeader();
    ASSERT_EQ(header.getNumColumns(true), 16);
    const std::vector<std::string> expected { "Items",   "Schedule Name",  "Preset ID", "Preset Name",
                                              "Year",    "Month",          "Day",       "Hr",
                                              "Min",     "Recurring Type", "End Year",  "End Month",
                                              "End Day", "End Hr",         "End Min",   "Delete" };
    for (int id = 1; id <= 16; ++id)
        EXPECT_EQ(header.getColumnName(id).toStdString(), expected[(size_t) id - 1]);
    EXPECT_EQ(header.getColumnWidth(Table::nameColumn), 100);
    EXPECT_EQ(header.getColumnWidth(Table::deleteColumn), 40);
    EXPECT_EQ(table().ZgetHelpLabel().getText(), ZgetMessageText(276));
    EXPECT_EQ(table().ZgetSortByNameButton().findColour(juce::TextButton::buttonColourId), juce::Colour(0xFF808080));
    EXPECT_EQ(table().ZgetSortByDateButton().findColour(juce::TextButton::buttonColourId), juce::Colour(0xFFD3D3D3));
}

//==============================================================================
/** The local-time arithmetic of the cells against Python's zoneinfo, in two zones. */
TEST(ZSchedulerLocalTime, partsReplacedInLocalTimeEqualWhatZoneinfoComputes)
{
    const auto* oldZone = std::getenv("TZ");
    const std::string saved = oldZone != nullptr ? oldZone : "";
    ZatTestEnd(
        [saved, had = oldZone != nullptr]
        {
            if (had)
                setenv("TZ", saved.c_str(), 1);
            else
                unsetenv("TZ");
            tzset();
        });

    struct Case
    {
        int year, month0, day, hour, minute; // the start, local
        Table::TimePart part;
        int value;
    };
    // Replacing one part: a day carried over (31 April, 30 February), the hours skipped and repeated
    // at the spring and autumn changes of both zones, a year change, and a plain case.
    const Case cases[] = {
        { 2024, 3, 10, 9, 15, Table::dayPart, 31 },     { 2023, 1, 10, 8, 0, Table::dayPart, 30 },
        { 2021, 2, 14, 1, 30, Table::hourPart, 2 },     { 2021, 10, 7, 0, 30, Table::hourPart, 1 },
        { 2021, 2, 28, 1, 30, Table::hourPart, 2 },     { 2021, 9, 31, 0, 45, Table::hourPart, 2 },
        { 2030, 6, 1, 23, 59, Table::yearPart, 2064 },  { 2025, 0, 31, 12, 0, Table::monthPart, 1 },
        { 2026, 11, 17, 15, 5, Table::minutePart, 59 },
    };
    for (const char* zone : { "America/New_York", "Europe/Berlin" })
    {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        tzset();
        juce::String script = "import datetime, zoneinfo\nz = zoneinfo.ZoneInfo('" + juce::String(zone)
            + "')\n"
              "def local(y, m0, d, h, mi):\n"
              "    # normalised as mktime normalises; fold 0 (the earlier offset) for a gap or overlap\n"
              "    y += m0 // 12; m0 %= 12\n"
              "    naive = datetime.datetime(y, m0 + 1, 1) + datetime.timedelta(days=d - 1, hours=h, minutes=mi)\n"
              "    return int(naive.replace(tzinfo=z).timestamp() * 1000)\n";
        std::vector<juce::int64> ours;
        for (const auto& c : cases)
        {
            int fields[] = { c.year, c.month0, c.day, c.hour, c.minute };
            const auto start = localMillis(c.year, c.month0, c.day, c.hour, c.minute);
            ours.push_back(Table::ZreplaceLocalTimePart(start, c.part, c.value));
            fields[c.part] = c.value;
            script << "print(local(" << fields[0] << ", " << fields[1] << ", " << fields[2] << ", " << fields[3] << ", "
                   << fields[4] << "))\n";
        }
        juce::uint32 exitCode = 1;
        const auto output = ZrunPython(script, exitCode);
        ASSERT_EQ(exitCode, 0u) << output;
        const auto lines = juce::StringArray::fromLines(output.trim());
        ASSERT_EQ(lines.size(), (int) std::size(cases)) << output;
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(ours[i], lines[(int) i].getLargeIntValue()) << "case " << i;
    }
}

//==============================================================================
namespace
{
/** The editor in a window beside a component library showing the project's presets, dragged in
    with the window's pointer. */
class ZSchedulerEditorWindowTest : public ZSchedulerEditorTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 1300, 600));
        library = std::make_unique<ZComponentSelectionDisplay>(ZDefinitionLibraryManager::Zget());
        window->place(*library, { 0, 0, 240, 600 });
        library->ZsetPresetContainer(project->ZgetPresetContainer());
        library->ZsetLibraryKind(ZComponentSelectionDisplay::projectPresetLibrary);
        openEditor();
        window->place(*editor, { 245, 0, 1050, 600 });
        ZWidgetTest::settle();
    }

    void TearDown() override
    {
        if (window != nullptr && window->heldButtons().isAnyMouseButtonDown())
            window->release();
        if (library != nullptr)
            library->ZsetPresetContainer(nullptr);
        editor.reset();
        library.reset();
        window.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    /** The library's entry of the preset dragged onto the table. */
    void dropPreset(const juce::String& presetName)
    {
        auto& root = library->ZgetTree(ZComponentSelectionDisplay::projectPresetTree);
        ZLibraryEntryItem* entry = nullptr;
        for (int i = 0; i < root.getNumSubItems(); ++i)
            if (auto* e = dynamic_cast<ZLibraryEntryItem*>(root.getSubItem(i));
                e != nullptr && e->ZgetItemText() == presetName)
                entry = e;
        ASSERT_NE(entry, nullptr) << presetName;
        auto& view = library->ZgetTreeView();
        view.scrollToKeepItemVisible(entry);
        ZWidgetTest::settle();
        const auto row = entry->getItemPosition(true);
        window->press(view, { row.getX() + 20, row.getCentreY() });
        window->dragTo(*editor, { 300, 200 }, 8);
        window->dragTo(*editor, { 320, 220 }, 4);
        window->release();
        EXPECT_TRUE(ZpumpMessagesUntil([this] { return ! library->isDragAndDropActive(); }, 5000));
        ZWidgetTest::settle();
    }

    /** Picks the id in the row's combo cell as the box reports a user's choice. */
    void choose(int row, int column, int id)
    {
        auto* combo = cell<ZComboBoxTableComponent>(row, column);
        ASSERT_NE(combo, nullptr) << row << "," << column;
        combo->ZgetComboBox().setSelectedId(id, juce::sendNotificationSync);
        ZWidgetTest::settle();
    }

    int shownId(int row, int column)
    {
        auto* combo = cell<ZComboBoxTableComponent>(row, column);
        return combo != nullptr ? combo->ZgetComboBox().getSelectedId() : -1;
    }

    /** The cell's area in the table list's coordinates. */
    juce::Rectangle<int> cellArea(int row, int column)
    {
        return table().ZgetTableList().getCellPosition(column, row, true);
    }

    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<ZComponentSelectionDisplay> library;
    ZScriptedAlerts alerts;
};
} // namespace

TEST_F(ZSchedulerEditorWindowTest, aDraggedPresetBecomesAOneTimeEventStartingNow)
{
    const auto before = juce::Time::currentTimeMillis();
    dropPreset("Evening");
    dropPreset("Evening");
    ASSERT_EQ(schedule->ZgetNumChildren(), 2);
    auto* first = table().ZgetRowEvent(0);
    EXPECT_EQ(first->ZgetName(), "Schedule_1");
    EXPECT_EQ(table().ZgetRowEvent(1)->ZgetName(), "Schedule_2")
        << "the container keeps its names unique, so the second drop is renamed";
    EXPECT_EQ(first->ZgetPresetID(), 3);
    EXPECT_EQ(first->ZgetScheduleType(), ZProjectScheduleComponent::oneTime);
    EXPECT_GE(first->ZgetDateTime(), before);
    EXPECT_EQ(first->ZgetEndDate(), first->ZgetDateTime());
    EXPECT_NE(first->ZgetCompID(), 0);
    EXPECT_EQ(table().getHeight(), 2 * 22 + 110);
    EXPECT_EQ(schedule->ZgetContainerHeight(), 400);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ZSchedulerEditorWindowTest, theRepeatKindOpensAndClosesTheEndCells)
{
    const auto start = localMillis(2026, 5, 10, 8, 30);
    auto* event = addEvent("Morning", start);
    ZWidgetTest::settle();
    for (int column = Table::endYearColumn; column <= Table::endMinuteColumn; ++column)
    {
        EXPECT_EQ(shownId(0, column), ZNOT_APPLICABLE_ITEM_ID);
        EXPECT_FALSE(cell<ZComboBoxTableComponent>(0, column)->isEnabled());
    }

    choose(0, Table::repeatColumn, ZProjectScheduleComponent::weekly + 1);
    EXPECT_EQ(event->ZgetScheduleType(), ZProjectScheduleComponent::weekly);
    EXPECT_EQ(event->ZgetEndDate(), start + ZProjectScheduleComponent::dayInMilliseconds);
    const int endIds[] = { 2026, 6, 11, 9, 31 };
    for (int column = Table::endYearColumn; column <= Table::endMinuteColumn; ++column)
    {
        EXPECT_TRUE(cell<ZComboBoxTableComponent>(0, column)->isEnabled());
        EXPECT_EQ(shownId(0, column), endIds[column - Table::endYearColumn]);
    }

    choose(0, Table::repeatColumn, ZProjectScheduleComponent::oneTime + 1);
    EXPECT_EQ(event->ZgetEndDate(), start + ZProjectScheduleComponent::dayInMilliseconds) << "the end stays stored";
    for (int column = Table::endYearColumn; column <= Table::endMinuteColumn; ++column)
    {
        EXPECT_FALSE(cell<ZComboBoxTableComponent>(0, column)->isEnabled());
        EXPECT_EQ(shownId(0, column), ZNOT_APPLICABLE_ITEM_ID);
    }
}

TEST_F(ZSchedulerEditorWindowTest, aDayPastTheMonthsEndCarriesOverAndAYearOffTheListStaysStored)
{
    auto* event = addEvent("Morning", localMillis(2026, 3, 10, 8, 30)); // 10 April
    auto* old = addEvent("Old", localMillis(2012, 0, 5, 6, 0));
    ZWidgetTest::settle();
    ASSERT_EQ(table().ZgetRowEvent(0), event);

    choose(0, Table::dayColumn, 31);
    EXPECT_EQ(event->ZgetDateTime(), localMillis(2026, 4, 1, 8, 30));
    EXPECT_EQ(shownId(0, Table::monthColumn), 5) << "May shows at once";
    EXPECT_EQ(shownId(0, Table::dayColumn), 1);

    EXPECT_EQ(shownId(1, Table::yearColumn), 0) << "2012 selects no year";
    choose(1, Table::hourColumn, 10);
    EXPECT_EQ(old->ZgetDateTime(), localMillis(2012, 0, 5, 9, 0)) << "the year is never rewritten";
    EXPECT_EQ(shownId(1, Table::yearColumn), 0);

    // "N/A" is refused and the cell shows its previous item again.
    choose(0, Table::hourColumn, ZNOT_APPLICABLE_ITEM_ID);
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return shownId(0, Table::hourColumn) == 9; }, 2000));
    EXPECT_EQ(event->ZgetDateTime(), localMillis(2026, 4, 1, 8, 30));
}

TEST_F(ZSchedulerEditorWindowTest, sortedByDateAChangedStartMovesItsRowAtOnce)
{
    auto* early = addEvent("B", localMillis(2026, 0, 1, 8, 0));
    auto* late = addEvent("A", localMillis(2026, 0, 2, 8, 0));
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "A", "B" }));
    window->click(table().ZgetSortByDateButton());
    EXPECT_FALSE(table().ZisSortedByName());
    EXPECT_EQ(table().ZgetSortByDateButton().findColour(juce::TextButton::buttonColourId), juce::Colour(0xFF808080));
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "B", "A" }));

    choose(0, Table::dayColumn, 3); // B moves to the 3rd
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "A", "B" }));
    EXPECT_EQ(shownId(1, Table::dayColumn), 3);
    EXPECT_EQ(shownId(0, Table::dayColumn), 2);
    (void) early;
    (void) late;

    window->click(table().ZgetSortByNameButton());
    choose(0, Table::dayColumn, 9); // A moves after B by date, but stays first by name
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "A", "B" }));
}

TEST_F(ZSchedulerEditorWindowTest, rowsArePaintedSelectedAndOddAsTheTableSays)
{
    addEvent("A", 0);
    addEvent("B", 0);
    addEvent("C", 0);
    ZWidgetTest::settle();
    auto& list = table().ZgetTableList();
    const auto pixelAt = [&](int row)
    {
        const auto area = cellArea(row, Table::presetNameColumn);
        const auto image = window->createComponentSnapshot(window->getLocalBounds(), true, 1.0f);
        const auto at = window->getLocalPoint(&list, juce::Point<int>(area.getRight() - 6, area.getY() + 3));
        return image.getPixelAt(at.x, at.y);
    };
    EXPECT_EQ(pixelAt(1), juce::Colour(0xFFEEEEEE)) << "an odd row";
    EXPECT_NE(pixelAt(0), juce::Colour(0xFFEEEEEE)) << "an even row is left as the list draws it";
    const auto area = cellArea(2, Table::itemColumn);
    window->click(list, { area.getX() + 3, area.getCentreY() });
    EXPECT_TRUE(list.isRowSelected(2));
    EXPECT_EQ(pixelAt(2), juce::Colour(0xFFADD8E6)) << "the selected row";
    const auto grid = cellArea(1, Table::presetNameColumn);
    const auto image = window->createComponentSnapshot(window->getLocalBounds(), true, 1.0f);
    const auto corner = window->getLocalPoint(&list, juce::Point<int>(grid.getX() + 10, grid.getBottom() - 1));
    EXPECT_EQ(image.getPixelAt(corner.x, corner.y), juce::Colour(0xFF808080)) << "the cell's bottom line";
    ZWindowTest::Window::writeSnapshot(*window, "scheduler-editor");
}

TEST_F(ZSchedulerEditorWindowTest, onlyTheRowsInSightOfTheHostingViewportHaveCells)
{
    constexpr int events = 300;
    const auto day = ZProjectScheduleComponent::dayInMilliseconds;
    for (int i = 0; i < events; ++i)
        addEvent(juce::String::formatted("E%03d", i), i * day);
    juce::Viewport host;
    window->place(host, { 245, 0, 1050, 400 });
    host.setViewedComponent(editor.get(), false);
    editor->setSize(table().getWidth(), table().getHeight());
    ZWidgetTest::settle();
    ASSERT_EQ(table().getHeight(), Table::ZheightForRows(events)) << "the screen keeps the height of all its rows";

    auto& list = table().ZgetTableList();
    const auto rowsWithCells = [&]
    {
        std::vector<int> rows;
        for (int row = 0; row < events; ++row)
            if (list.getCellComponent(Table::nameColumn, row) != nullptr)
                rows.push_back(row);
        return rows;
    };
    /** Every row in sight has cells, which name its own event and lie where a full-height list
        puts them; beyond those only the few rows the list keeps ready have any. */
    const auto expectRowsInSight = [&](const char* when)
    {
        const auto shown = host.getViewArea();
        const int firstRowTop = Table::tableTop + list.getHeaderHeight() + list.getOutlineThickness();
        const int first = juce::jmax(0, (shown.getY() - firstRowTop) / Table::rowHeight);
        const int last = juce::jmin(events - 1, (shown.getBottom() - 1 - firstRowTop) / Table::rowHeight);
        EXPECT_EQ(table().ZgetRowsInSight(), juce::Range<int>(first, last + 1)) << when;
        for (int row = first; row <= last; ++row)
        {
            auto* name = cell<ZTextEditorTableComponent>(row, Table::nameColumn);
            ASSERT_NE(name, nullptr) << when << ": row " << row;
            EXPECT_EQ(name->ZgetEditor().getText(), juce::String::formatted("E%03d", row)) << when;
            EXPECT_EQ(table().getLocalArea(name, name->getLocalBounds()).getY(),
                      firstRowTop + row * Table::rowHeight)
                << when << ": row " << row;
        }
        const auto rows = rowsWithCells();
        ASSERT_FALSE(rows.empty()) << when;
        EXPECT_GE(rows.front(), first - 1) << when;
        EXPECT_LE(rows.back(), last + 5) << when;
        EXPECT_LE(rows.size(), (size_t) (last - first + 6)) << when;
    };

    expectRowsInSight("opened");
    EXPECT_EQ(rowsWithCells().front(), 0);
    EXPECT_EQ(list.getCellComponent(Table::yearColumn, events - 1), nullptr);

    // Three notches of a real wheel over the painted cells scroll the host, not the list.
    const auto over = cellArea(2, Table::presetNameColumn).getCentre();
    for (int i = 0; i < 3; ++i)
        window->wheel(list, over, -50.0f / 256.0f);
    ZWidgetTest::settle();
    EXPECT_GT(host.getViewPositionY(), 0) << "the wheel scrolls the hosting viewport";
    expectRowsInSight("after the wheel");

    host.setViewPosition(0, table().getHeight() - host.getViewHeight());
    ZWidgetTest::settle();
    ASSERT_EQ(host.getViewPositionY(), table().getHeight() - host.getViewHeight())
        << editor->getHeight() << " " << table().getHeight() << " " << host.getViewHeight();
    expectRowsInSight("at the end");
    EXPECT_EQ(rowsWithCells().back(), events - 1);
    {
        // The cells a scroll gave other rows show their new rows' colours around their widgets.
        const auto image = window->createComponentSnapshot(window->getLocalBounds(), true, 1.0f);
        for (int row = events - 4; row < events; ++row)
            for (const int column : { (int) Table::yearColumn, (int) Table::endDayColumn, (int) Table::deleteColumn })
            {
                const auto margin = window->getLocalPoint(&list, cellArea(row, column).getTopLeft().translated(1, 1));
                EXPECT_EQ(image.getPixelAt(margin.x, margin.y),
                          juce::Colour(row % 2 == 1 ? Table::oddRowColour : Table::evenRowColour))
                    << "row " << row << ", column " << column;
            }
    }
    EXPECT_EQ(list.getCellComponent(Table::nameColumn, 0), nullptr) << "the first rows are out of sight";
    ZWindowTest::Window::writeSnapshot(*window, "scheduler-editor-scrolled");

    host.setViewedComponent(nullptr, false);
}

TEST_F(ZSchedulerEditorWindowTest, deleteAsksAndRemovesTheEventOnlyOnYes)
{
    addEvent("A", 0);
    addEvent("B", 0);
    ZWidgetTest::settle();
    auto* button = cell<ZButtonTableComponent>(1, Table::deleteColumn);
    ASSERT_NE(button, nullptr);

    alerts.ZqueueAnswer(0);
    window->click(button->ZgetButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(277) + "2\n\n" + ZgetMessageText(36));
    EXPECT_EQ(schedule->ZgetNumChildren(), 2);

    alerts.ZqueueAnswer(1);
    window->click(cell<ZButtonTableComponent>(1, Table::deleteColumn)->ZgetButton());
    EXPECT_EQ(schedule->ZgetNumChildren(), 1);
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "A" }));
    EXPECT_EQ(table().getHeight(), 22 + 110);
    // The list paints and refreshes its cells with the event gone (ASan watches).
    window->repaint();
    ZWidgetTest::settle();
    (void) window->createComponentSnapshot(window->getLocalBounds(), true, 1.0f);
    EXPECT_EQ(cell<ZButtonTableComponent>(1, Table::deleteColumn), nullptr);
}

//==============================================================================
namespace
{
/** Names typed into the name cell: needs the keyboard focus. */
class ZSchedulerEditorFocusTest : public ZSchedulerEditorWindowTest
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZSchedulerEditorWindowTest::SetUp();
    }

    /** Types the text over the row's name and ends with Return, or with a click elsewhere. */
    void rename(int row, const juce::String& text, bool byReturn = true)
    {
        auto* name = cell<ZTextEditorTableComponent>(row, Table::nameColumn);
        ASSERT_NE(name, nullptr);
        auto& field = name->ZgetEditor();
        ASSERT_TRUE(ZWindowTest::Window::focus(field));
        field.selectAll();
        window->typeText(text);
        if (byReturn)
            window->pressKey(juce::KeyPress::returnKey);
        else
            window->click(*library, { 100, 580 });
        ZWidgetTest::settle();
    }
};
} // namespace

TEST_F(ZSchedulerEditorFocusTest, namesAreCheckedAsTheyAreTyped)
{
    auto* a = addEvent("Alpha", 0);
    auto* b = addEvent("Beta", 0);
    ZWidgetTest::settle();

    rename(1, "Be ta");
    EXPECT_EQ(shownTexts(alerts), std::vector<std::string> { (ZgetMessageText(154) + " ").toStdString() });
    EXPECT_EQ(b->ZgetName(), "Beta");
    EXPECT_EQ(cell<ZTextEditorTableComponent>(1, Table::nameColumn)->ZgetEditor().getText(), "Beta");

    alerts.shown.clear();
    rename(1, "Alpha", false);
    EXPECT_EQ(shownTexts(alerts), std::vector<std::string> { ZgetMessageText(279).toStdString() });
    EXPECT_EQ(b->ZgetName(), "Beta");

    alerts.shown.clear();
    rename(1, "Aaron");
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(b->ZgetName(), "Aaron");
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "Aaron", "Alpha" })) << "sorted by name, it moves up";
    (void) a;
}

TEST_F(ZSchedulerEditorFocusTest, aNameBeingTypedSurvivesTheWheelScrollingTheHost)
{
    constexpr int events = 60;
    std::vector<ZProjectScheduleComponent*> added;
    for (int i = 0; i < events; ++i)
        added.push_back(
            addEvent(juce::String::formatted("E%03d", i), i * ZProjectScheduleComponent::dayInMilliseconds));
    juce::Viewport host;
    window->place(host, { 245, 0, 1050, 400 });
    host.setViewedComponent(editor.get(), false);
    editor->setSize(table().getWidth(), table().getHeight());
    ZWidgetTest::settle();

    auto* name = cell<ZTextEditorTableComponent>(5, Table::nameColumn);
    ASSERT_NE(name, nullptr);
    auto& field = name->ZgetEditor();
    ASSERT_TRUE(ZWindowTest::Window::focus(field));
    field.selectAll();
    window->typeText("Renamed");
    const auto over = table().ZgetTableList().getCellPosition(Table::presetNameColumn, 3, true).getCentre();
    window->wheel(table().ZgetTableList(), over, -10.0f / 256.0f);
    ZWidgetTest::settle();
    ASSERT_GT(host.getViewPositionY(), 0) << "the wheel scrolls the host";
    ASSERT_EQ(cell<ZTextEditorTableComponent>(5, Table::nameColumn), name) << "the row keeps its cell";
    EXPECT_EQ(field.getText(), "Renamed");

    window->pressKey(juce::KeyPress::returnKey);
    ZWidgetTest::settle();
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(added[5]->ZgetName(), "Renamed");
    host.setViewedComponent(nullptr, false);
}

//==============================================================================
namespace
{
class ZSchedulerEditorRealInputTest : public ZSchedulerEditorWindowTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZSchedulerEditorWindowTest::SetUp();
    }
};
} // namespace

TEST_F(ZSchedulerEditorRealInputTest, itemsAreChosenWithTheMouseAndNotApplicableNever)
{
    auto* event = addEvent("Morning", localMillis(2026, 8, 10, 8, 30)); // 10 September
    ZWidgetTest::settle();
    auto& day = cell<ZComboBoxTableComponent>(0, Table::dayColumn)->ZgetComboBox();
    ASSERT_TRUE(ZGUITest::chooseWithMouse(day, 31));
    EXPECT_EQ(event->ZgetDateTime(), localMillis(2026, 9, 1, 8, 30));
    EXPECT_EQ(shownId(0, Table::monthColumn), 10);
    EXPECT_EQ(shownId(0, Table::dayColumn), 1);

    auto& minute = cell<ZComboBoxTableComponent>(0, Table::monthColumn)->ZgetComboBox();
    ASSERT_TRUE(ZGUITest::chooseWithMouse(minute, ZNOT_APPLICABLE_ITEM_ID));
    EXPECT_TRUE(ZpumpMessagesUntil([&] { return shownId(0, Table::monthColumn) == 10; }, 2000));
    EXPECT_EQ(event->ZgetDateTime(), localMillis(2026, 9, 1, 8, 30));
}

namespace
{
/** The editor in a viewport lower than its rows, as the hosting panel shows it. */
class ZSchedulerEditorHostedRealInputTest : public ZSchedulerEditorRealInputTest
{
protected:
    static constexpr int events = 60;

    void SetUp() override
    {
        ZSchedulerEditorRealInputTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (int i = 0; i < events; ++i)
            addEvent(juce::String::formatted("E%03d", i), i * ZProjectScheduleComponent::dayInMilliseconds);
        window->place(host, { 245, 0, 1050, 400 });
        host.setViewedComponent(editor.get(), false);
        editor->setSize(table().getWidth(), table().getHeight());
        ZWidgetTest::settle();
    }

    void TearDown() override
    {
        host.setViewedComponent(nullptr, false);
        ZSchedulerEditorRealInputTest::TearDown();
    }

    int firstRowTop()
    {
        auto& list = table().ZgetTableList();
        return Table::tableTop + list.getHeaderHeight() + list.getOutlineThickness();
    }

    /** The row's top in the host's view, where a list as high as all its rows puts it. */
    int rowTopInView(int row) { return firstRowTop() + row * Table::rowHeight - host.getViewPositionY(); }

    /** Clicks the row's number with the display's pointer and waits until the window had it. */
    ::testing::AssertionResult clickRowNumber(int row, int fromTop)
    {
        auto& list = table().ZgetTableList();
        const auto number = list.getCellPosition(Table::itemColumn, row, true);
        const auto at = list.localPointToGlobal(juce::Point<int>(number.getX() + 10, number.getY() + fromTop));
        const auto& mouse = juce::Desktop::getInstance().getMainMouseSource();
        const auto pressedBefore = mouse.getLastMouseDownTime();
        if (auto sent = ZGUITest::runXdotool(ZGUITest::focusWindowThen(list, ZWidgetTest::clickAt(at))); ! sent)
            return sent;
        if (ZGUITest::deliverUntil(list,
                                   [&mouse, pressedBefore]
                                   { return mouse.getLastMouseDownTime() != pressedBefore && ! mouse.isDragging(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the click never reached the window";
    }

    /** Every row in sight has its cells where a full-height list puts them, as the window shows:
        the selected row's colour begins exactly at its top line. */
    void expectRowsInPlace(const char* when)
    {
        auto& list = table().ZgetTableList();
        const auto shown = host.getViewArea();
        const int first = juce::jmax(0, (shown.getY() - firstRowTop()) / Table::rowHeight);
        const int last = juce::jmin(events - 1, (shown.getBottom() - 1 - firstRowTop()) / Table::rowHeight);
        EXPECT_EQ(table().ZgetRowsInSight(), juce::Range<int>(first, last + 1)) << when;
        EXPECT_EQ(list.getViewport()->getViewPositionY(), list.getY() - Table::tableTop) << when;
        for (int row = first; row <= last; ++row)
        {
            auto* name = cell<ZTextEditorTableComponent>(row, Table::nameColumn);
            ASSERT_NE(name, nullptr) << when << ": row " << row;
            EXPECT_EQ(name->ZgetEditor().getText(), juce::String::formatted("E%03d", row)) << when;
            EXPECT_EQ(host.getLocalArea(name, name->getLocalBounds()).getY(), rowTopInView(row))
                << when << ": row " << row;
        }
        const int selected = list.getSelectedRow();
        ASSERT_TRUE(selected >= first && selected <= last) << when << ": row " << selected << " is out of sight";
        const auto image = window->createComponentSnapshot(window->getLocalBounds(), true, 1.0f);
        const auto column = list.getCellPosition(Table::presetNameColumn, selected, true);
        const int x = window->getLocalPoint(&list, column.getCentre()).x;
        const int top = window->getLocalPoint(&host, juce::Point<int>(0, rowTopInView(selected))).y;
        EXPECT_EQ(image.getPixelAt(x, top), juce::Colour(Table::selectedRowColour)) << when;
        EXPECT_NE(image.getPixelAt(x, top - 2), juce::Colour(Table::selectedRowColour)) << when;
        EXPECT_EQ(image.getPixelAt(x, top + Table::rowHeight - 3), juce::Colour(Table::selectedRowColour)) << when;
        EXPECT_NE(image.getPixelAt(x, top + Table::rowHeight + 1), juce::Colour(Table::selectedRowColour)) << when;
    }

    juce::Viewport host;
};
} // namespace

TEST_F(ZSchedulerEditorHostedRealInputTest, aRowTheListScrollsToMovesTheHostAndTheRowsKeepTheirPlaces)
{
    // The host stops with row 30 cut in half at its bottom.
    constexpr int cut = 30;
    host.setViewPosition(0, firstRowTop() + cut * Table::rowHeight + Table::rowHeight / 2 - host.getViewHeight());
    ZWidgetTest::settle();
    ASSERT_GT(host.getViewPositionY(), 0);
    ASSERT_EQ(host.getViewHeight() - rowTopInView(cut), Table::rowHeight / 2);

    ASSERT_TRUE(clickRowNumber(cut, 4));
    ZWidgetTest::settle();
    auto& list = table().ZgetTableList();
    EXPECT_TRUE(list.isRowSelected(cut));
    EXPECT_EQ(rowTopInView(cut) + Table::rowHeight, host.getViewHeight()) << "the host shows all of the row";
    expectRowsInPlace("after the click");

    // Down past the last row in sight, then up past the first, with the keys of the display.
    ASSERT_TRUE(ZWindowTest::Window::focus(list));
    ASSERT_TRUE(ZGUITest::pressKeys(list, { "Down", "Down" }));
    EXPECT_TRUE(ZGUITest::deliverUntil(
        list, [&] { return list.isRowSelected(cut + 2); }, 5000));
    ZWidgetTest::settle();
    EXPECT_EQ(rowTopInView(cut + 2) + Table::rowHeight, host.getViewHeight());
    expectRowsInPlace("after two rows down");

    const int firstInSight = table().ZgetRowsInSight().getStart();
    list.selectRow(firstInSight + 1, true);
    ASSERT_TRUE(ZGUITest::pressKeys(list, { "Up", "Up", "Up" }));
    EXPECT_TRUE(ZGUITest::deliverUntil(
        list, [&] { return list.isRowSelected(firstInSight - 2); }, 5000));
    ZWidgetTest::settle();
    EXPECT_EQ(rowTopInView(firstInSight - 2), 0) << "the host shows the row at its top";
    expectRowsInPlace("after three rows up");
}
} // namespace ZSchedulerEditorTests
