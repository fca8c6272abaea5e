#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "ZWidgetTestSupport.h"
#include "gui/ZBaseDialog.h"
#include "gui/ZModalDialogWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
/** A dialog of the tests' own with one button that closes it with 5. */
class WindowTestDialog final : public ZBaseDialog, public juce::Component
{
public:
    explicit WindowTestDialog(int cancelCode) : ZBaseDialog(cancelCode)
    {
        setWantsKeyboardFocus(true);
        button.onClick = [this] { ZcloseDialog(5); };
        button.setBounds(100, 80, 70, 30);
        addAndMakeVisible(button);
        setSize(300, 150);
    }

    ~WindowTestDialog() override { ZleaveModalState(); }

    juce::TextButton button { "Five" };
};

class RecordingWindowListener final : public ZModalDialogResultListener
{
public:
    RecordingWindowListener() { ZaddModalDialogResultListener(this); }
    void ZmodalDialogResultCallback(int dialogId, int result) override { results.push_back({ dialogId, result }); }
    std::vector<std::pair<int, int>> results;
};

class ZModalDialogWindowFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        windowsBefore = juce::Desktop::getInstance().getNumComponents();
    }

    /** Waits until the dialog's window has gone and answers what the listener heard by then. */
    std::optional<std::pair<int, int>> waitForTheWindowToClose(const juce::Component& dialog,
                                                               RecordingWindowListener& listener) const
    {
        ZGUITest::deliverUntil(dialog,
                               [this] { return juce::Desktop::getInstance().getNumComponents() == windowsBefore; });
        ZpumpMessages(100);
        if (listener.results.size() != 1)
            return std::nullopt;
        return listener.results.front();
    }

    int windowsBefore = 0;
};
} // namespace

TEST_F(ZModalDialogWindowFocusTest, showingReturnsAtOnceAndTheCloseReportsTheIdAndCode)
{
    RecordingWindowListener listener;
    WindowTestDialog dialog(1);
    ZshowModalDialog(&dialog, "Test Window", false, true, 4);

    // Back before anything was answered: the window is there and modal, nobody told yet.
    auto* window = dialog.ZgetDialogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isCurrentlyModal());
    EXPECT_TRUE(listener.results.empty());
    EXPECT_EQ(dialog.ZgetDialogId(), 4);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    EXPECT_EQ(window->getName(), "Test Window");
    EXPECT_TRUE(window->isUsingNativeTitleBar());
    EXPECT_FALSE(window->isResizable());
    EXPECT_EQ(window->getContentComponent(), &dialog);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    EXPECT_LE(std::abs(window->getBounds().getCentreX() - screen.getCentreX()), 1) << "centred on the screen";
    EXPECT_TRUE(ZpumpMessagesUntil([&dialog] { return dialog.hasKeyboardFocus(true); }))
        << "the content takes the keys";

    ASSERT_TRUE(ZGUITest::clickCentre(dialog.button));
    EXPECT_EQ(waitForTheWindowToClose(dialog, listener), std::make_pair(4, 5));
    EXPECT_EQ(dialog.getParentComponent(), nullptr) << "the window let the dialog go without deleting it";
}

TEST_F(ZModalDialogWindowFocusTest, theCloseButtonAndEscapeGiveTheDialogsCancelCode)
{
    enum How
    {
        closeRequest,
        escape
    };
    struct Case
    {
        const char* name;
        How how;
        bool escapeCloses;
        int cancelCode;
    };
    const Case cases[] = {
        { "close request, cancel 1", closeRequest, false, 1 },
        { "close request, cancel -1", closeRequest, true, -1 },
        { "Escape, cancel 1", escape, true, 1 },
        { "Escape, cancel 0", escape, true, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingWindowListener listener;
        WindowTestDialog dialog(c.cancelCode);
        ZshowModalDialog(&dialog, "Test Window", true, c.escapeCloses, 2);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        if (c.how == closeRequest)
        {
            ASSERT_TRUE(ZGUITest::focusWindowOf(dialog));
            ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
        }
        else
            ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
        EXPECT_EQ(waitForTheWindowToClose(dialog, listener), std::make_pair(2, c.cancelCode));
    }
}

TEST_F(ZModalDialogWindowFocusTest, escapeLeavesTheWindowOpenWhenTheRequesterSaidSo)
{
    RecordingWindowListener listener;
    WindowTestDialog dialog(1);
    ZshowModalDialog(&dialog, "Test Window", true, false, 3);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ASSERT_TRUE(ZGUITest::pressKeys(dialog, { "Escape" }));
    ZpumpMessages(300);
    EXPECT_TRUE(listener.results.empty());
    EXPECT_NE(dialog.ZgetDialogWindow(), nullptr);

    dialog.ZleaveModalState();
    EXPECT_EQ(dialog.ZgetDialogWindow(), nullptr) << "gone at once";
    EXPECT_EQ(waitForTheWindowToClose(dialog, listener), std::make_pair(3, 1));
}

TEST_F(ZModalDialogWindowFocusTest, dialogsShownWithAnIdBelowOneReportNothing)
{
    for (const int id : { 0, -3 })
    {
        SCOPED_TRACE(id);
        RecordingWindowListener listener;
        WindowTestDialog dialog(1);
        ZshowModalDialog(&dialog, "Test Window", true, true, id);
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.button));
        EXPECT_EQ(waitForTheWindowToClose(dialog, listener), std::nullopt);
        EXPECT_TRUE(listener.results.empty());
    }
}
