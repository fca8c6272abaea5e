#include "gui/ZBaseDialog.h"
#include "gui/ZModalDialogResultListener.h"

#include "ZTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
/** A requester that records what it is told and may act on the lists from inside its callback. */
class RecordingResultListener final : public ZModalDialogResultListener
{
public:
    RecordingResultListener(int nameToUse, std::vector<int>& callOrder) : name(nameToUse), order(callOrder) {}

    void ZmodalDialogResultCallback(int dialogId, int result) override
    {
        ++calls;
        lastId = dialogId;
        lastResult = result;
        order.push_back(name);
        if (duringCall)
            duringCall();
    }

    const int name;
    std::vector<int>& order;
    std::function<void()> duringCall;
    int calls = 0, lastId = 0, lastResult = 0;
};

/** A dialog with no window, whose own list the close step falls back to. */
class WindowlessTestDialog final : public ZBaseDialog, public juce::Component
{
public:
    WindowlessTestDialog() : ZBaseDialog(1) {}
};

/** The two lists that follow one walk rule: the process-wide one and a dialog's own. */
struct ResultList
{
    const char* name;
    std::function<void(ZModalDialogResultListener*)> add, remove;
    std::function<void(int id, int result)> report;
};

std::vector<ResultList> bothLists(WindowlessTestDialog& dialog)
{
    return {
        { "the process-wide list", ZaddModalDialogResultListener, ZremoveModalDialogResultListener,
          ZbroadcastModalDialogResult },
        { "a dialog's own list", [&dialog](auto* l) { dialog.ZaddResultListener(l); },
          [&dialog](auto* l) { dialog.ZremoveResultListener(l); },
          [&dialog](int id, int result)
          {
              dialog.ZsetDialogId(id);
              dialog.ZcloseDialog(result);
          } },
    };
}
} // namespace

TEST(ZModalDialogResultListener, everyListenerIsCalledOnceLastFirstWhateverTheCallbacksDoToTheList)
{
    enum Action
    {
        nothing,
        removesItself,
        removesListener0,
        removesListener3,
        addsAListener,
        destroysListener0
    };
    struct Case
    {
        const char* name;
        std::vector<Action> listeners;
        std::vector<int> expectedOrder;
        std::vector<int> leftRegistered;
    };
    const Case cases[] = {
        { "nobody acts", { nothing, nothing, nothing }, { 2, 1, 0 }, { 0, 1, 2 } },
        { "one removes itself", { nothing, removesItself, nothing }, { 2, 1, 0 }, { 0, 2 } },
        { "one removes a listener not yet called",
          { nothing, nothing, removesListener0, nothing },
          { 3, 2, 1 },
          { 1, 2, 3 } },
        { "one removes a listener already called",
          { nothing, removesListener3, nothing, nothing },
          { 3, 2, 1, 0 },
          { 0, 1, 2 } },
        { "one adds a listener", { nothing, addsAListener, nothing }, { 2, 1, 0 }, { 0, 1, 2 } },
        { "one destroys a listener not yet called", { nothing, destroysListener0, nothing }, { 2, 1 }, { 1, 2 } },
        { "all at once",
          { nothing, removesItself, addsAListener, removesListener0, nothing },
          { 4, 3, 2, 1 },
          { 2, 3, 4 } },
    };

    WindowlessTestDialog dialog;
    for (const auto& list : bothLists(dialog))
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(list.name) + ", " + c.name);
            std::vector<int> order;
            std::vector<std::unique_ptr<RecordingResultListener>> listeners;
            for (size_t i = 0; i < c.listeners.size(); ++i)
                listeners.push_back(std::make_unique<RecordingResultListener>(static_cast<int>(i), order));
            RecordingResultListener added(99, order);

            for (size_t i = 0; i < c.listeners.size(); ++i)
            {
                auto* self = listeners[i].get();
                switch (c.listeners[i])
                {
                    case nothing:
                        break;
                    case removesItself:
                        self->duringCall = [&list, self] { list.remove(self); };
                        break;
                    case removesListener0:
                        self->duringCall = [&list, &listeners] { list.remove(listeners[0].get()); };
                        break;
                    case removesListener3:
                        self->duringCall = [&list, &listeners] { list.remove(listeners[3].get()); };
                        break;
                    case addsAListener:
                        self->duringCall = [&list, &added] { list.add(&added); };
                        break;
                    case destroysListener0:
                        self->duringCall = [&listeners] { listeners[0].reset(); };
                        break;
                }
                list.add(self);
            }

            list.report(7, 1);

            EXPECT_EQ(order, c.expectedOrder);
            EXPECT_EQ(added.calls, 0) << "a listener added during the walk waits for the next one";
            for (const auto& listener : listeners)
                if (listener != nullptr && listener->calls > 0)
                {
                    EXPECT_EQ(listener->lastId, 7);
                    EXPECT_EQ(listener->lastResult, 1);
                }

            // What is left registered hears the next report, in the same order.
            order.clear();
            list.remove(&added);
            for (auto& listener : listeners)
                if (listener != nullptr)
                    listener->duringCall = nullptr;
            list.report(8, 0);
            std::vector<int> left(order.rbegin(), order.rend());
            EXPECT_EQ(left, c.leftRegistered);

            for (auto& listener : listeners)
                list.remove(listener.get());
        }
}

TEST(ZModalDialogResultListener, nullAndRepeatedRegistrationsAreIgnoredAndIdsBelowOneReportNothing)
{
    WindowlessTestDialog dialog;
    for (const auto& list : bothLists(dialog))
    {
        SCOPED_TRACE(list.name);
        std::vector<int> order;
        RecordingResultListener listener(1, order);
        list.add(nullptr);
        list.add(&listener);
        list.add(&listener);
        list.report(3, 0);
        EXPECT_EQ(listener.calls, 1) << "one entry for two registrations";

        for (const int id : { 0, -3 })
            list.report(id, 0);
        EXPECT_EQ(listener.calls, 1) << "ids of 0 and below report nothing";

        list.remove(&listener);
        list.remove(&listener);
        list.remove(nullptr);
        list.report(3, 0);
        EXPECT_EQ(listener.calls, 1) << "one removal undoes both registrations";
    }
}

TEST(ZModalDialogResultListener, aListenerDestroyedWhileRegisteredLeavesEveryList)
{
    std::vector<int> order;
    RecordingResultListener survivor(1, order);
    WindowlessTestDialog dialog;
    dialog.ZaddResultListener(&survivor);
    ZaddModalDialogResultListener(&survivor);
    {
        RecordingResultListener gone(2, order);
        ZaddModalDialogResultListener(&gone);
        dialog.ZaddResultListener(&gone);
        EXPECT_TRUE(ZisModalDialogResultListenerRegistered(&gone));
    }
    ZbroadcastModalDialogResult(5, 0);
    dialog.ZsetDialogId(5);
    dialog.ZsendResultToListeners(0);
    EXPECT_EQ(order, std::vector<int>({ 1, 1 }));
    ZremoveModalDialogResultListener(&survivor);
}

TEST(ZModalDialogResultListener, twoRequestersWithTheSameIdBothHearTheResult)
{
    std::vector<int> order;
    RecordingResultListener first(1, order), second(2, order);
    ZaddModalDialogResultListener(&first);
    ZaddModalDialogResultListener(&second);
    ZbroadcastModalDialogResult(1, 4);
    EXPECT_EQ(order, std::vector<int>({ 2, 1 }));
    EXPECT_EQ(first.lastResult, 4);
    ZremoveModalDialogResultListener(&first);
    ZremoveModalDialogResultListener(&second);
}

namespace
{
/** Made at start-up, before any list, so that it is destroyed after them among the statics. */
std::unique_ptr<ZModalDialogResultListenerList> listLeftToTheStatics;
} // namespace

TEST(ZModalDialogResultListener, DISABLED_aListLeftToTheStaticsAtExit)
{
    // Run as a program of its own by the test below: a dialog singleton still alive when the
    // process exits (as when the display goes away) ends the same way.
    listLeftToTheStatics = std::make_unique<ZModalDialogResultListenerList>();
    std::exit(0);
}

TEST(ZModalDialogResultListener, aListDestroyedAmongTheStaticsAtExitEndsTheProcessCleanly)
{
    const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName();
    juce::String output;
    const int exitCode =
        ZrunProcess({ "env", "-u", "GTEST_SHARD_INDEX", "-u", "GTEST_TOTAL_SHARDS", "-u", "GTEST_SHARD_STATUS_FILE",
                      self, "--gtest_also_run_disabled_tests",
                      "--gtest_filter=ZModalDialogResultListener.DISABLED_aListLeftToTheStaticsAtExit" },
                    output, 120000);
    EXPECT_EQ(exitCode, 0) << output;
    EXPECT_FALSE(output.contains("AddressSanitizer")) << output;
}
