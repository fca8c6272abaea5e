#include "../../gui/ZRealInputSupport.h"
#include "ZBuilderTestSupport.h"
#include "dialogs/protocolbuilder/ZGUIBuilderMessagePolling.h"
#include "thirdparty/protocol/ZGenericOutMessage.h"

#include <gtest/gtest.h>

using namespace ZBuilderTest;
using Polling = ZGUIBuilderMessagePolling;

namespace
{
struct Entry
{
    int message = 3, period = 1000, offset = 100, gap = 50;
};

class ZGUIBuilderMessagePollingTest : public BuilderWidgetTest
{
protected:
    void SetUp() override
    {
        BuilderWidgetTest::SetUp();
        messages.add(3, 0);
        messages.add(5, 1);
        messages.add(7, 0);
    }

    void TearDown() override
    {
        row.reset();
        BuilderWidgetTest::TearDown();
    }

    Polling& makeRow(const Entry& e, int kind = Polling::periodicKind, bool editable = true)
    {
        row.reset();
        entry = std::make_unique<ZGenericOutMessage>();
        entry->ZsetMessageID(e.message);
        entry->ZsetPeriod(e.period);
        entry->ZsetStartOffset(e.offset);
        entry->ZsetSendGap(e.gap);
        row = std::make_unique<Polling>(entry.get(), kind, &messages, editable);
        row->ZaddListener(&listener);
        show(*row);
        return *row;
    }

    FakeBuilderMessageList messages;
    std::unique_ptr<ZGenericOutMessage> entry;
    std::unique_ptr<Polling> row;
    RecordingBuilderListener listener;
};
} // namespace

TEST_F(ZGUIBuilderMessagePollingTest, theKindDecidesWhichTimeBoxShowsAndTheWidth)
{
    struct Case
    {
        const char* name;
        int kind;
        bool period, offset;
        juce::Rectangle<int> gapBox;
        int width;
    };
    const Case cases[] = {
        { "a periodic entry", Polling::periodicKind, true, false, { 260, 0, 150, 20 }, 430 },
        { "a start entry", Polling::startKind, false, true, { 260, 0, 150, 20 }, 430 },
        { "another kind", 2, false, false, { 140, 0, 150, 20 }, 310 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& r = makeRow({}, c.kind);
        EXPECT_EQ(r.getBounds(), juce::Rectangle<int>(0, 0, c.width, 25));
        EXPECT_EQ(r.ZgetMessageBox().getBounds(), juce::Rectangle<int>(0, 0, 120, 20));
        EXPECT_EQ(r.ZgetPeriodBox().isVisible(), c.period);
        EXPECT_EQ(r.ZgetStartOffsetBox().isVisible(), c.offset);
        if (c.period || c.offset)
        {
            EXPECT_EQ((c.period ? r.ZgetPeriodBox() : r.ZgetStartOffsetBox()).getBounds(),
                      juce::Rectangle<int>(140, 0, 100, 20));
        }
        EXPECT_EQ(r.ZgetSendGapBox().getBounds(), c.gapBox);

        r.setTopLeftPosition(5, 60);
        r.ZrefreshComponent();
        EXPECT_EQ(r.getPosition(), juce::Point<int>(5, 60));
        EXPECT_TRUE(listener.heard.empty()) << "the same size tells no one";
    }
    ZGUITest::writeSnapshotForReview(row->createComponentSnapshot(row->getLocalBounds(), true, 1.0f),
                                     "builder-message-polling-other-kind.png");
    makeRow({}, Polling::startKind);
    ZGUITest::writeSnapshotForReview(row->createComponentSnapshot(row->getLocalBounds(), true, 1.0f),
                                     "builder-message-polling-start.png");
}

TEST_F(ZGUIBuilderMessagePollingTest, offersTheFixedTimesAndTheSentMessages)
{
    auto& r = makeRow({});
    using Items = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(itemsOf(r.ZgetPeriodBox()),
              (Items { { "Not Specified", 9999999 },
                       { "100ms", 100 },
                       { "200ms", 200 },
                       { "500ms", 500 },
                       { "1s", 1000 },
                       { "2s", 2000 },
                       { "5s", 5000 },
                       { "10s", 10000 },
                       { "20s", 20000 },
                       { "30s", 30000 },
                       { "60s", 60000 } }));
    const Items offsets { { "Not Specified", 9999999 },
                          { "50ms", 50 },
                          { "100ms", 100 },
                          { "150ms", 150 },
                          { "200ms", 200 },
                          { "250ms", 250 },
                          { "300ms", 300 },
                          { "400ms", 400 },
                          { "500ms", 500 },
                          { "600ms", 600 },
                          { "700ms", 700 },
                          { "800ms", 800 },
                          { "900ms", 900 },
                          { "1s", 1000 } };
    EXPECT_EQ(itemsOf(r.ZgetStartOffsetBox()), offsets);
    EXPECT_EQ(itemsOf(r.ZgetSendGapBox()), offsets);
    EXPECT_EQ(itemsOf(r.ZgetMessageBox()), (Items { { "Message 3", 4 }, { "Message 7", 8 } }))
        << "received messages are not offered";

    for (auto* box : { &r.ZgetMessageBox(), &r.ZgetPeriodBox(), &r.ZgetSendGapBox() })
        EXPECT_EQ(box->findColour(juce::ComboBox::backgroundColourId), juce::Colour(0xFFEEEEEE));

    // A message added later is offered once the screen asks for it.
    messages.add(9, 0);
    r.ZfillMessageChoices();
    EXPECT_EQ(itemsOf(r.ZgetMessageBox()).back(), std::make_pair(std::string("Message 9"), 10));
    EXPECT_EQ(r.ZgetMessageBox().getText(), "Message 3");
}

TEST_F(ZGUIBuilderMessagePollingTest, showsTheEntryAndStoresEveryChoice)
{
    struct Case
    {
        const char* name;
        Entry entry;
        std::function<void(Polling&)> act;
        Entry stored;
        const char *message, *period, *gap;
    };
    const Case cases[] = {
        { "an entry of the choices", {}, nullptr, {}, "Message 3", "1s", "50ms" },
        { "unspecified times",
          { 7, -1, -1, -1 },
          nullptr,
          { 7, -1, -1, -1 },
          "Message 7",
          "Not Specified",
          "Not Specified" },
        { "times that are no choice stay until one is made",
          { 3, 1500, 0, 0 },
          nullptr,
          { 3, 1500, 0, 0 },
          "Message 3",
          "",
          "" },
        { "a received or deleted message", { 5, 1000, 100, 50 }, nullptr, { 5, 1000, 100, 50 }, "", "1s", "50ms" },
        { "choosing the second message",
          {},
          [](Polling& r) { choose(r.ZgetMessageBox(), 8); },
          { 7, 1000, 100, 50 },
          "Message 7",
          "1s",
          "50ms" },
        { "Not Specified stores -1",
          {},
          [](Polling& r) { choose(r.ZgetPeriodBox(), 9999999); },
          { 3, -1, 100, 50 },
          "Message 3",
          "Not Specified",
          "50ms" },
        { "a period",
          { 3, 1500, 0, 0 },
          [](Polling& r) { choose(r.ZgetPeriodBox(), 20000); },
          { 3, 20000, 0, 0 },
          "Message 3",
          "20s",
          "" },
        { "a send gap",
          {},
          [](Polling& r) { choose(r.ZgetSendGapBox(), 900); },
          { 3, 1000, 100, 900 },
          "Message 3",
          "1s",
          "900ms" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& r = makeRow(c.entry);
        if (c.act)
            c.act(r);
        EXPECT_EQ(entry->ZgetMessageID(), c.stored.message);
        EXPECT_EQ(entry->ZgetPeriod(), c.stored.period);
        EXPECT_EQ(entry->ZgetStartOffset(), c.stored.offset);
        EXPECT_EQ(entry->ZgetSendGap(), c.stored.gap);
        EXPECT_EQ(r.ZgetMessageBox().getText(), c.message);
        EXPECT_EQ(r.ZgetPeriodBox().getText(), c.period);
        EXPECT_EQ(r.ZgetSendGapBox().getText(), c.gap);
    }

    // The start offset box of a start entry, likewise.
    auto& start = makeRow({ 3, -1, 150, -1 }, Polling::startKind);
    EXPECT_EQ(start.ZgetStartOffsetBox().getText(), "150ms");
    choose(start.ZgetStartOffsetBox(), 9999999);
    EXPECT_EQ(entry->ZgetStartOffset(), -1);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(ZGUIBuilderMessagePollingTest, aReadOnlyRowShowsTheEntryInDisabledBoxes)
{
    auto& r = makeRow({}, Polling::startKind, false);
    for (auto* box : { &r.ZgetMessageBox(), &r.ZgetStartOffsetBox(), &r.ZgetSendGapBox(), &r.ZgetPeriodBox() })
        EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(r.ZgetMessageBox().getText(), "Message 3");
    EXPECT_EQ(r.ZgetStartOffsetBox().getText(), "100ms");
}

TEST_F(ZGUIBuilderMessagePollingTest, remappingFollowsARenumberingQuietly)
{
    auto& r = makeRow({ 7, 1000, 100, 50 });
    r.ZremapMessageID({ { 3, 1 }, { 7, 2 } });
    EXPECT_EQ(entry->ZgetMessageID(), 2);
    EXPECT_EQ(r.ZgetMessageBox().getText(), "Message 7") << "nothing is shown again";
    r.ZremapMessageID({ { 3, 1 } });
    EXPECT_EQ(entry->ZgetMessageID(), 2) << "an id the map does not hold stays";
    EXPECT_TRUE(listener.heard.empty());

    Polling detached(nullptr, Polling::periodicKind, &messages, true);
    detached.ZremapMessageID({ { 3, 1 } });
    detached.ZrefreshComponent();
    EXPECT_EQ(detached.getBounds(), juce::Rectangle<int>()) << "a row without an entry does nothing";
}

//==============================================================================
namespace
{
/** The display's own pointer opens a box and picks an item in its pop-up list, as a user does:
    on a display of its own. */
class ZGUIBuilderMessagePollingRealInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        looks.Zinstall();
    }

    /** The pop-up list the framework opened, or null. */
    static juce::Component* openList()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent(i); c != nullptr && c->getName() == "menu" && c->isShowing())
                return c;
        return nullptr;
    }

    ZApplicationLookAndFeels looks;
};
} // namespace

TEST_F(ZGUIBuilderMessagePollingRealInputTest, anItemClickedInTheOpenedListIsStored)
{
    FakeBuilderMessageList messages;
    messages.add(3, 0);
    messages.add(7, 0);
    ZGenericOutMessage entry;
    entry.ZsetMessageID(3);
    Polling row(&entry, Polling::periodicKind, &messages, true);
    ZWindowTest::Window window({ 10, 10, 500, 300 });
    window.place(row, row.getBounds().withPosition(20, 20));
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(row));

    struct Pick
    {
        juce::ComboBox& box;
        int position; ///< in the list, separators counted
        std::function<int()> stored;
        int expected;
    };
    const Pick picks[] = {
        { row.ZgetPeriodBox(), 7, [&] { return entry.ZgetPeriod(); }, 5000 },   // "5s"
        { row.ZgetPeriodBox(), 0, [&] { return entry.ZgetPeriod(); }, -1 },     // "Not Specified"
        { row.ZgetMessageBox(), 1, [&] { return entry.ZgetMessageID(); }, 7 },  // "Message 7"
    };
    for (const auto& pick : picks)
    {
        SCOPED_TRACE(pick.expected);
        ASSERT_TRUE(ZGUITest::clickCentre(pick.box));
        juce::Component* list = nullptr;
        ASSERT_TRUE(ZGUITest::deliverUntil(row, [&] { return (list = openList()) != nullptr; }, 10000));
        ASSERT_GT(list->getNumChildComponents(), pick.position);
        // The list takes a release as a choice only a moment after it opened.
        ASSERT_TRUE(ZGUITest::runXdotool(ZGUITest::clickCentreOf(*list->getChildComponent(pick.position))));
        EXPECT_TRUE(ZGUITest::deliverUntil(row, [&] { return pick.stored() == pick.expected; }, 10000));
        ZWidgetTest::settle();
    }
    EXPECT_EQ(row.ZgetPeriodBox().getText(), "Not Specified");
    EXPECT_EQ(row.ZgetMessageBox().getText(), "Message 7");
    window.removeChildComponent(&row);
}
