#include "ZPageListDragSupport.h"
#include "ZTestSupport.h"
#include "editors/ZPageSelectionDisplay.h"
#include "gui/ZRealInputSupport.h"
#include "gui/ZTreeBranchItem.h"
#include "gui/ZTreeLeafItem.h"
#include "gui/ZWindowTestSupport.h"
#include "model/ZNamedComponent.h"
#include "model/ZNamedContainer.h"
#include "model/ZSizableComponent.h"
#include "text/ZTextLookup.h"

#include "../model/ZLogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The page list in a real window, with recording hosts standing for the multi-page editor panels:
// clicks, drags and the edge drag come through the window's peer as a user's would.
namespace
{
using PageList = ZPageSelectionDisplay;

std::string pageNameOf(ZBaseObject* page)
{
    auto* named = dynamic_cast<ZNamedComponent*>(page);
    return named != nullptr ? named->ZgetName().toStdString() : std::string("?");
}

/** A host of the list: writes what it is told into a log it shares with the other hosts, so that
    the order of the calls across hosts shows. */
class RecordingPageHost final : public ZPageSelectionDisplayListener, public ZTopLevelPanelResizeListener
{
public:
    RecordingPageHost(std::string hostName, std::vector<std::string>& sharedLog)
        : name(std::move(hostName)), log(sharedLog)
    {
    }

    void ZpageSelected(int row, ZBaseObject* page) override
    {
        note("selected " + std::to_string(row) + " " + pageNameOf(page));
    }
    void ZaddPageRequest() override { note("add"); }
    void ZrenamePageRequest() override { note("rename"); }
    void ZdeletePageRequest() override { note("delete"); }
    void ZresizePanelRequest() override { note("resize"); }
    void ZpageMoved(int insertIndex, ZBaseObject* page) override
    {
        note("moved " + std::to_string(insertIndex) + " " + pageNameOf(page));
        if (onMoved)
            onMoved(insertIndex, page);
    }
    void ZpanelResized(int kind) override
    {
        ++resizes;
        lastResizeKind = kind;
    }

    int resizes = 0;
    int lastResizeKind = -1;
    /** What the host does with a move, after noting it. */
    std::function<void(int, ZBaseObject*)> onMoved;

private:
    void note(const std::string& what) { log.push_back(name + ": " + what); }

    std::string name;
    std::vector<std::string>& log;
};

/** A container of pages, each with its name and display order; an order below 0 adds a child that
    is no named component. */
struct PageListPages
{
    ZNamedContainer container;

    void add(const juce::String& name, int order)
    {
        if (name.isEmpty())
        {
            auto* plain = new ZSizableComponent();
            plain->ZsetDisplayOrder(order);
            container.ZaddChild(plain);
            return;
        }
        auto* page = new ZNamedComponent();
        page->ZsetName(name);
        page->ZsetDisplayOrder(order);
        container.ZaddChild(page);
    }
};

class ZPageSelectionDisplayTest : public ::testing::Test
{
protected:
    static constexpr int listWidth = 210, listHeight = 320;

    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        for (int level = 0; level < ZTreeBranchItem::levels; ++level)
        {
            const auto colour = ZTreeBranchItem::ZgetTextColour(level);
            ZatTestEnd([level, colour] { ZTreeBranchItem::ZsetTextColour(level, colour); });
        }
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 600, 400));
        list = std::make_unique<PageList>();
        list->ZaddListener(&first);
        list->ZaddListener(&second);
        list->ZaddResizeListener(&first);
        list->ZaddResizeListener(&second);
        window->place(*list, { 0, 0, listWidth, listHeight });
    }

    void TearDown() override
    {
        list.reset();
        window.reset();
    }

    /** Shows three pages A, B, C in display order. */
    void showThreePages()
    {
        pages.add("A", 0);
        pages.add("B", 1);
        pages.add("C", 2);
        list->ZsetContainer(&pages.container);
        ZWidgetTest::settle();
    }

    std::vector<std::string> listed() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < list->ZgetNumPages(); ++i)
            names.push_back(pageNameOf(list->ZgetPage(i)));
        return names;
    }

    /** The centre of an entry's row, in the tree view's coordinates. */
    juce::Point<int> rowCentre(int index) const
    {
        auto* entry = list->ZgetTreeView().getRootItem()->getSubItem(index);
        return entry->getItemPosition(true).getCentre();
    }

    juce::Button& button(PageList::ButtonKind kind) const { return *list->ZgetButton(kind); }

    /** An entry of a list pressed at its row's centre, moved out of the row's way and let go at
        the point of this list's tree (its coordinates); waits until the drag has ended. */
    void dragEntry(PageList& from, int row, juce::Point<int> to)
    {
        ZPageListDrag::dragEntry(*window, from, row, *list, to);
    }

    /** The moves the hosts were told of. */
    std::vector<std::string> moves() const
    {
        std::vector<std::string> found;
        for (const auto& line : log)
            if (line.find("moved") != std::string::npos)
                found.push_back(line);
        return found;
    }

    /** Which of Add, Delete, Rename and Resize Panel are enabled, as "1010". */
    std::string enabledButtons() const
    {
        std::string states;
        for (auto kind :
             { PageList::addButton, PageList::deleteButton, PageList::renameButton, PageList::resizePanelButton })
            states += button(kind).isEnabled() ? '1' : '0';
        return states;
    }

    std::vector<std::string> log;
    RecordingPageHost first { "first", log };
    RecordingPageHost second { "second", log };
    PageListPages pages;
    std::unique_ptr<ZWindowTest::Window> window;
    std::unique_ptr<PageList> list;
};

/** Two drags around a rebuild of the list. The framework answers the rebuild with a pointer move at
    the display's real pointer, which the tests of the other shards move about their shared display;
    under the whole suite the second drag was sometimes lost. These run on a display of their own. */
class ZPageSelectionDisplayFocusTest : public ZPageSelectionDisplayTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZPageSelectionDisplayTest::SetUp();
    }
};
} // namespace

TEST_F(ZPageSelectionDisplayTest, listsThePagesInDisplayOrderUntilTheFirstMissingOrder)
{
    const struct
    {
        const char* name;
        std::vector<std::pair<const char*, int>> children; // in child order; "" is no named component
        std::vector<std::string> expected;
    } cases[] = {
        { "a gap ends the list", { { "A", 0 }, { "B", 1 }, { "D", 3 } }, { "A", "B" } },
        { "one order twice: the first child", { { "A", 0 }, { "B", 0 } }, { "A" } },
        { "display order, not child order", { { "C", 2 }, { "A", 0 }, { "B", 1 } }, { "A", "B", "C" } },
        { "no named component: no entry, the scan goes on", { { "A", 0 }, { "", 1 }, { "C", 2 } }, { "A", "C" } },
        { "no page of order 0: nothing", { { "B", 1 } }, {} },
    };
    // Every container outlives the test's look at the list.
    std::vector<std::unique_ptr<PageListPages>> shown;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& pagesOfCase = *shown.emplace_back(std::make_unique<PageListPages>());
        for (const auto& [name, order] : c.children)
            pagesOfCase.add(name, order);
        list->ZsetContainer(&pagesOfCase.container);
        ZWidgetTest::settle();
        EXPECT_EQ(listed(), c.expected);
        auto* root = list->ZgetTreeView().getRootItem();
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(root->isOpen());
        for (int i = 0; i < root->getNumSubItems(); ++i)
        {
            auto* entry = dynamic_cast<ZTreeLeafItem*>(root->getSubItem(i));
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->ZgetItemText().toStdString(), c.expected[(size_t) i]);
            EXPECT_EQ(entry->ZgetDragKind(), 10);
            EXPECT_EQ(entry->getTooltip(), ZgetStatusText(10));
        }
    }

    // A null container leaves the list as it was.
    showThreePages();
    list->ZsetContainer(nullptr);
    EXPECT_EQ(listed(), (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_EQ(list->ZgetContainer(), &pages.container);
}

TEST_F(ZPageSelectionDisplayTest, theButtonsFollowThePageCountTheMinimumTheReadOnlyFlagAndTheLock)
{
    // Add, Delete, Rename, Resize Panel.
    const struct
    {
        int minimum;
        int pages;
        bool readOnly;
        bool locked;
        const char* expected;
    } cases[] = {
        { 1, 1, false, false, "1011" }, { 2, 1, false, false, "1000" }, { 1, 2, false, false, "1111" },
        { 2, 2, false, false, "1011" }, { 1, 2, true, false, "1000" },  { 1, 2, false, true, "0000" },
        { 1, 0, false, false, "1000" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.minimum) + " " + std::to_string(c.pages) + " " + std::to_string(c.readOnly) + " "
                     + std::to_string(c.locked));
        PageListPages shown;
        for (int i = 0; i < c.pages; ++i)
            shown.add("P" + juce::String(i), i);
        list->ZsetMinimumPageCount(c.minimum);
        list->ZsetContainer(&shown.container);
        list->ZsetLocked(c.locked);
        list->ZupdateButtonStates(c.readOnly);
        EXPECT_EQ(enabledButtons(), c.expected);
        list->ZsetLocked(false);
        list->ZupdateButtonStates(false);
        PageListPages empty;
        list->ZsetContainer(&empty.container);
    }
}

TEST_F(ZPageSelectionDisplayTest, showingAContainerEnablesTheButtonsByCountUnderTheReadOnlyFlag)
{
    showThreePages();
    list->ZupdateButtonStates(true);
    EXPECT_EQ(enabledButtons(), "1000");

    list->ZsetContainer(&pages.container);
    EXPECT_EQ(enabledButtons(), "1111");

    // Until the host applies its flags again.
    list->ZupdateButtonStates(true);
    EXPECT_EQ(enabledButtons(), "1000");
}

TEST_F(ZPageSelectionDisplayTest, eachTextButtonAsksEveryHostLastRegisteredFirst)
{
    showThreePages();
    const struct
    {
        PageList::ButtonKind kind;
        const char* request;
    } cases[] = {
        { PageList::addButton, "add" },
        { PageList::deleteButton, "delete" },
        { PageList::renameButton, "rename" },
        { PageList::resizePanelButton, "resize" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.request);
        log.clear();
        window->click(button(c.kind));
        EXPECT_EQ(
            log,
            (std::vector<std::string> { std::string("second: ") + c.request, std::string("first: ") + c.request }));
    }

    // A host that goes is told no more; one added twice is told once.
    log.clear();
    list->ZremoveListener(&second);
    list->ZaddListener(&first);
    list->ZaddListener(nullptr);
    window->click(button(PageList::addButton));
    EXPECT_EQ(log, std::vector<std::string> { "first: add" });

    // A host of panels of another kind relabels the buttons; they ask the same.
    list->ZsetButtonTexts("New Panel", "Delete", "Settings");
    EXPECT_EQ(button(PageList::addButton).getButtonText(), "New Panel");
    EXPECT_EQ(button(PageList::deleteButton).getButtonText(), "Delete");
    EXPECT_EQ(button(PageList::renameButton).getButtonText(), "Settings");
    log.clear();
    window->click(button(PageList::renameButton));
    EXPECT_EQ(log, std::vector<std::string> { "first: rename" });
}

TEST_F(ZPageSelectionDisplayTest, buttonsOfALockedListAskNothing)
{
    showThreePages();
    list->ZsetLocked(true);
    // Showing the pages again enables Delete, Rename and Resize Panel by the count, lock or not.
    list->ZsetContainer(&pages.container);
    ASSERT_EQ(enabledButtons(), "0111");
    for (auto kind : { PageList::deleteButton, PageList::renameButton, PageList::resizePanelButton })
        window->click(button(kind));
    EXPECT_TRUE(log.empty()) << log.front();

    list->ZsetLocked(false);
    window->click(button(PageList::renameButton));
    EXPECT_EQ(log, (std::vector<std::string> { "second: rename", "first: rename" }));
}

TEST_F(ZPageSelectionDisplayTest, selectingAnEntryTellsEveryHostOnceAndReselectingTellsNoOne)
{
    showThreePages();
    auto& tree = list->ZgetTreeView();

    window->click(tree, rowCentre(1));
    EXPECT_EQ(log, (std::vector<std::string> { "second: selected 1 B", "first: selected 1 B" }));
    ZWindowTest::Window::writeSnapshot(*list, "page-list");

    log.clear();
    window->click(tree, rowCentre(1));
    list->ZselectPage(1);
    EXPECT_TRUE(log.empty()) << log.front();

    list->ZselectPage(2);
    EXPECT_EQ(log, (std::vector<std::string> { "second: selected 2 C", "first: selected 2 C" }));
    EXPECT_FALSE(tree.getRootItem()->getSubItem(1)->isSelected());
    EXPECT_TRUE(tree.getRootItem()->getSubItem(2)->isSelected());

    log.clear();
    list->ZselectPage(3);
    list->ZselectPage(-1);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_TRUE(tree.getRootItem()->getSubItem(2)->isSelected());
}

TEST_F(ZPageSelectionDisplayTest, aPageEntryDraggedOntoAnotherRowTellsTheInsertIndexAndThePage)
{
    showThreePages();
    auto& tree = list->ZgetTreeView();
    const auto target = tree.getRootItem()->getSubItem(2)->getItemPosition(true);

    dragEntry(*list, 0, { target.getCentreX(), target.getY() + 3 });
    EXPECT_EQ(moves(), (std::vector<std::string> { "second: moved 2 A", "first: moved 2 A" }));
    // The list moves nothing itself.
    EXPECT_EQ(listed(), (std::vector<std::string> { "A", "B", "C" }));

    // A locked list asks for no move either.
    list->ZsetLocked(true);
    log.clear();
    dragEntry(*list, 2, rowCentre(0) - juce::Point<int>(0, 4));
    EXPECT_TRUE(moves().empty()) << moves().front();
}

TEST_F(ZPageSelectionDisplayFocusTest, aHostReordersThePagesAndShowsTheListAgainFromInsideTheMove)
{
    showThreePages();
    // As a multi-page editor panel does: the moved page takes the insert position (one less
    // below its old one), the container is shown again and the moved page selected.
    first.onMoved = [this](int insertIndex, ZBaseObject* page)
    {
        std::vector<ZBaseObject*> order;
        for (int i = 0; i < list->ZgetNumPages(); ++i)
            if (list->ZgetPage(i) != page)
                order.push_back(list->ZgetPage(i));
        int from = 0;
        while (list->ZgetPage(from) != page)
            ++from;
        const int to = insertIndex > from ? insertIndex - 1 : insertIndex;
        order.insert(order.begin() + to, page);
        for (size_t i = 0; i < order.size(); ++i)
            order[i]->ZsetDisplayOrder((int) i);
        list->ZsetContainer(&pages.container);
        list->ZselectPage(to);
    };
    auto& tree = list->ZgetTreeView();

    dragEntry(*list, 0, rowCentre(2) + juce::Point<int>(0, 6));

    EXPECT_EQ(listed(), (std::vector<std::string> { "B", "C", "A" }));
    ASSERT_GE(log.size(), 4u);
    // The second host hears of the move first; the first host's answer selects A in its new row.
    const std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail,
              (std::vector<std::string> { "second: moved 3 A", "first: moved 3 A", "second: selected 2 A",
                                          "first: selected 2 A" }));
    EXPECT_TRUE(tree.getRootItem()->getSubItem(2)->isSelected());

    // The rebuilt entries drag as the first ones did.
    first.onMoved = nullptr;
    log.clear();
    dragEntry(*list, 2, rowCentre(0) - juce::Point<int>(0, 4));
    EXPECT_EQ(moves(), (std::vector<std::string> { "second: moved 0 A", "first: moved 0 A" }));
}

TEST_F(ZPageSelectionDisplayTest, anEntryOfAnotherListDroppedHereIsRefusedWithALogLine)
{
    showThreePages();
    PageListPages others;
    others.add("X", 0);
    others.add("Y", 1);
    PageList otherList;
    window->place(otherList, { 300, 0, 200, 300 });
    otherList.ZsetContainer(&others.container);
    ZWidgetTest::settle();

    ZLogCapture capture;
    dragEntry(otherList, 0, rowCentre(1));
    EXPECT_TRUE(moves().empty()) << moves().front();
    bool logged = false;
    for (const auto& line : capture.lines())
        logged = logged || line.find("ZPageSelectionDisplay::ZtreeItemDropped") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ZPageSelectionDisplayTest, theLayoutFollowsTheWidthAndTellsTheHostsAfterEachLayout)
{
    showThreePages();
    const int resizesBefore = first.resizes;
    list->setSize(210, 300);
    EXPECT_EQ(first.resizes, resizesBefore + 1);
    EXPECT_EQ(second.resizes, first.resizes);
    EXPECT_EQ(first.lastResizeKind, 2);

    auto& limits = list->ZgetConstrainer();
    EXPECT_EQ(limits.getMinimumWidth(), 100);
    EXPECT_EQ(limits.getMaximumWidth(), 250);
    EXPECT_EQ(limits.getMinimumWhenOffTheRight(), 0xfffffff);
    EXPECT_EQ(limits.getMinimumWhenOffTheLeft(), 0xfffffff);
    EXPECT_EQ(limits.getMinimumWhenOffTheTop(), 0xfffffff);
    EXPECT_EQ(limits.getMinimumWhenOffTheBottom(), 0xfffffff);

    EXPECT_EQ(list->ZgetTreeView().getBounds(), juce::Rectangle<int>(0, 40, 207, 260));
    EXPECT_EQ(button(PageList::collapseButton).getBounds(), juce::Rectangle<int>(190, 0, 20, 20));
    EXPECT_EQ(button(PageList::resizePanelButton).getBounds(), juce::Rectangle<int>(0, 0, 190, 20));
    EXPECT_EQ(button(PageList::addButton).getBounds(), juce::Rectangle<int>(0, 20, 70, 20));
    EXPECT_EQ(button(PageList::deleteButton).getBounds(), juce::Rectangle<int>(70, 20, 70, 20));
    EXPECT_EQ(button(PageList::renameButton).getBounds(), juce::Rectangle<int>(140, 20, 70, 20));

    // Without the collapse row the three buttons take both rows.
    list->ZremoveCollapseRow();
    EXPECT_EQ(first.resizes, resizesBefore + 2);
    EXPECT_FALSE(button(PageList::collapseButton).isVisible());
    EXPECT_FALSE(button(PageList::resizePanelButton).isVisible());
    EXPECT_EQ(button(PageList::addButton).getBounds(), juce::Rectangle<int>(0, 0, 70, 40));
    EXPECT_EQ(button(PageList::renameButton).getBounds(), juce::Rectangle<int>(140, 0, 70, 40));

    // The list is drawn in the side-panel grey where nothing covers it: the strip of the edge.
    ZWidgetTest::settle();
    ZWindowTest::Window::writeSnapshot(*list, "page-list-without-collapse-row");
    EXPECT_EQ(ZWidgetTest::pixelOf(*list, 208, 200), juce::Colour(0xffbfc6cd));
}

TEST_F(ZPageSelectionDisplayTest, theButtonWordsStayReadableAtTheNarrowestWidth)
{
    showThreePages();
    // How many columns of a button hold text: pixels clearly apart from the button's own fill
    // in its middle row band. An ellipsis takes a few columns, a word most of the button.
    const auto textColumns = [](juce::Button& b)
    {
        const auto image = b.createComponentSnapshot(b.getLocalBounds(), true, 1.0f);
        const auto fill = image.getPixelAt(3, b.getHeight() / 2);
        int columns = 0;
        for (int x = 0; x < image.getWidth(); ++x)
        {
            bool text = false;
            for (int y = b.getHeight() / 4; y < b.getHeight() * 3 / 4; ++y)
            {
                const auto c = image.getPixelAt(x, y);
                text = text || std::abs(c.getBrightness() - fill.getBrightness()) > 0.3f;
            }
            columns += text ? 1 : 0;
        }
        return columns;
    };
    for (bool collapseRow : { true, false })
    {
        SCOPED_TRACE(collapseRow ? "with the collapse row" : "without it");
        if (! collapseRow)
            list->ZremoveCollapseRow();
        list->setSize(PageList::minimumWidth, listHeight);
        ZWidgetTest::settle();
        ZWindowTest::Window::writeSnapshot(*list, collapseRow ? "page-list-narrow" : "page-list-narrow-no-row");
        for (auto kind : { PageList::addButton, PageList::deleteButton, PageList::renameButton })
        {
            auto& b = button(kind);
            SCOPED_TRACE(b.getButtonText().toStdString());
            EXPECT_GE(textColumns(b), b.getButtonText().length() * 3) << b.getWidth();
        }
    }
}

TEST_F(ZPageSelectionDisplayTest, collapsingShowsTheVerticalTitleAndCollapsingAgainChangesNothing)
{
    showThreePages();
    const int resizesBefore = first.resizes;
    window->click(button(PageList::collapseButton));
    EXPECT_TRUE(list->ZisCollapsed());
    EXPECT_EQ(first.resizes, resizesBefore + 1);
    EXPECT_EQ(second.resizes, first.resizes);
    EXPECT_FALSE(button(PageList::collapseButton).isVisible());
    EXPECT_TRUE(button(PageList::expandButton).isVisible());
    EXPECT_TRUE(list->ZgetTitleLabel().isVisible());
    EXPECT_EQ(list->ZgetTitleLabel().ZgetText(), ZgetUIText(372));
    for (auto kind :
         { PageList::addButton, PageList::deleteButton, PageList::renameButton, PageList::resizePanelButton })
        EXPECT_FALSE(button(kind).isVisible());

    // The title, turned upwards, covers the strip below the arrow.
    ZWidgetTest::settle();
    ZWindowTest::Window::writeSnapshot(*list, "page-list-collapsed");
    EXPECT_EQ(ZWidgetTest::pixelOf(*list, 2, 30), juce::Colour(0xff828282));
    EXPECT_EQ(ZWidgetTest::pixelOf(*list, listWidth - 5, listHeight - 5), juce::Colour(0xff828282));
    EXPECT_EQ(list->ZgetTitleLabel().getBoundsInParent(), juce::Rectangle<int>(0, 20, listWidth, listHeight - 20));

    list->buttonClicked(&button(PageList::collapseButton));
    EXPECT_TRUE(list->ZisCollapsed());
    EXPECT_EQ(first.resizes, resizesBefore + 1);

    // The strip a host gives the collapsed list: the arrow above the title.
    list->setSize(PageList::arrowButtonSize, listHeight);
    ZWidgetTest::settle();
    ZWindowTest::Window::writeSnapshot(*list, "page-list-strip");
    EXPECT_EQ(ZWidgetTest::pixelOf(*list, 1, 30), juce::Colour(0xff828282));
    EXPECT_EQ(ZWidgetTest::pixelOf(*list, 18, listHeight - 2), juce::Colour(0xff828282));
    EXPECT_EQ(button(PageList::expandButton).getBounds(), juce::Rectangle<int>(0, 0, 20, 20));
    list->setSize(listWidth, listHeight);
    const int resizesAfterStrip = first.resizes;

    window->click(button(PageList::expandButton));
    EXPECT_FALSE(list->ZisCollapsed());
    EXPECT_EQ(first.resizes, resizesAfterStrip + 1);
    EXPECT_TRUE(button(PageList::collapseButton).isVisible());
    EXPECT_FALSE(button(PageList::expandButton).isVisible());
    EXPECT_FALSE(list->ZgetTitleLabel().isVisible());
    EXPECT_TRUE(button(PageList::addButton).isVisible());
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(ZPageSelectionDisplayTest, theRightEdgeDragsTheWidthBetweenItsLimits)
{
    showThreePages();
    const int resizesBefore = first.resizes;
    const int y = listHeight / 2;

    window->press(*list, { listWidth - 1, y });
    window->dragTo(*list, { listWidth + 30, y }, 4);
    window->release();
    EXPECT_EQ(list->getWidth(), listWidth + 31);
    EXPECT_GT(first.resizes, resizesBefore);
    EXPECT_EQ(first.lastResizeKind, 2);

    window->press(*list, { list->getWidth() - 1, y });
    window->dragTo(*list, { list->getWidth() + 200, y }, 4);
    window->release();
    EXPECT_EQ(list->getWidth(), PageList::maximumWidth);

    window->press(*list, { list->getWidth() - 1, y });
    window->dragTo(*list, { 10, y }, 4);
    window->release();
    EXPECT_EQ(list->getWidth(), PageList::minimumWidth);
    EXPECT_EQ(list->getHeight(), listHeight);
    EXPECT_EQ(list->getPosition(), juce::Point<int>(0, 0));

    // Near the parent's right side the list grows only up to the side: it stays wholly inside.
    list->setTopLeftPosition(window->getWidth() - 180, 0);
    ZWidgetTest::settle();
    window->press(*list, { list->getWidth() - 1, y });
    window->dragTo(*list, { list->getWidth() + 120, y }, 4);
    window->release();
    EXPECT_EQ(list->getBounds(), juce::Rectangle<int>(window->getWidth() - 180, 0, 180, listHeight));
}
