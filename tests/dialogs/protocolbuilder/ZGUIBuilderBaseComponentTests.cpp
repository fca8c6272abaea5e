#include "ZBuilderTestSupport.h"
#include "dialogs/protocolbuilder/ZGUIBuilderBaseComponent.h"

#include <gtest/gtest.h>

using namespace ZBuilderTest;

namespace
{
/** A row that takes whatever size the test sets, kept where it is. */
class TestOnlyBuilderRow final : public ZGUIBuilderBaseComponent
{
public:
    void ZupdateComponentLayout() override
    {
        ++layouts;
        zapplySize(getBounds().withSize(wanted.x, wanted.y));
    }

    juce::Point<int> wanted { 100, 25 };
    int layouts = 0;
};
} // namespace

TEST(ZGUIBuilderBaseComponent, keepsOneEntryPerListenerAndNoNull)
{
    TestOnlyBuilderRow row;
    RecordingBuilderListener listener;
    row.ZaddListener(&listener);
    row.ZaddListener(&listener);
    row.ZaddListener(nullptr);
    EXPECT_EQ(row.ZgetNumListeners(), 1);
    row.ZnotifyParameterKeyNameChanged();
    EXPECT_EQ(listener.heard, std::vector<std::string> { "name" });
}

TEST(ZGUIBuilderBaseComponent, aLayoutTellsTheListenersOnlyWhenTheSizeChanged)
{
    TestOnlyBuilderRow row;
    std::vector<std::string> journal;
    RecordingBuilderListener first("first"), second("second");
    first.shared = second.shared = &journal;
    row.ZaddListener(&first);
    row.ZaddListener(&second);
    EXPECT_EQ(row.getBounds(), juce::Rectangle<int>()) << "no size before the first layout";

    row.setTopLeftPosition(30, 40);
    row.ZrefreshComponent();
    EXPECT_EQ(row.getBounds(), juce::Rectangle<int>(30, 40, 100, 25)) << "the holder's position stays";
    EXPECT_EQ(journal, (std::vector<std::string> { "second size", "first size" })) << "last registered first";

    journal.clear();
    row.ZrefreshComponent();
    row.setTopLeftPosition(0, 90);
    row.ZrefreshComponent();
    EXPECT_EQ(row.layouts, 3);
    EXPECT_TRUE(journal.empty()) << "the same size, wherever the row is, tells no one";

    row.wanted = { 100, 50 };
    row.ZrefreshComponent();
    EXPECT_EQ(journal.size(), 2u);
}

TEST(ZGUIBuilderBaseComponent, everyNotificationReachesItsOwnCallback)
{
    TestOnlyBuilderRow row;
    RecordingBuilderListener listener;
    row.ZaddListener(&listener);
    row.ZnotifySizeChanged();
    row.ZnotifyParameterKeyNameChanged();
    row.ZnotifyParameterKeyDefaultChanged();
    row.ZnotifyCheckSumFieldChanged();
    EXPECT_EQ(listener.heard, (std::vector<std::string> { "size", "name", "default", "checksum" }));

    // A row is a listener that ignores what it does not handle, so rows can listen to rows.
    TestOnlyBuilderRow holder;
    row.ZaddListener(&holder);
    row.ZnotifyCheckSumFieldChanged();
    EXPECT_EQ(holder.layouts, 0);
}

// The walk goes over what the list held when it started and skips only what is gone: a listener
// that takes itself out must not shift the next one out of the walk, and one that deletes the row
// ends the walk without touching the row's freed list (AddressSanitizer watches).
TEST(ZGUIBuilderBaseComponent, listenersMayLeaveOrDeleteTheRowDuringANotification)
{
    {
        TestOnlyBuilderRow row;
        std::vector<std::string> journal;
        RecordingBuilderListener a("a"), b("b"), c("c");
        for (auto* l : { &a, &b, &c })
        {
            l->shared = &journal;
            row.ZaddListener(l);
        }
        c.duringCall = [&] { row.ZremoveListener(&c); };
        b.duringCall = [&] { row.ZremoveListener(&a); };
        row.ZnotifySizeChanged();
        EXPECT_EQ(journal, (std::vector<std::string> { "c size", "b size" })) << "a was removed before its turn";
        journal.clear();
        row.ZnotifySizeChanged();
        EXPECT_EQ(journal, (std::vector<std::string> { "b size" }));
    }
    {
        auto row = std::make_unique<TestOnlyBuilderRow>();
        std::vector<std::string> journal;
        RecordingBuilderListener first("first"), second("second");
        first.shared = second.shared = &journal;
        row->ZaddListener(&first);
        row->ZaddListener(&second);
        second.duringCall = [&] { row.reset(); };
        auto* raw = row.get();
        raw->ZnotifySizeChanged();
        EXPECT_EQ(row, nullptr);
        EXPECT_EQ(journal, std::vector<std::string> { "second size" }) << "no one hears a row that is gone";
    }
}
