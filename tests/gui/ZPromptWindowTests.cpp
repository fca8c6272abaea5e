#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "ZWidgetTestSupport.h"

#include "gui/ZAsyncCANPanelConfigDialog.h"
#include "gui/ZAsyncControlPageSizeDialog.h"
#include "gui/ZAsyncUserInputDialog.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZModalDialogWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
/** A requester that waits for its own dialog id, as the program's requesters do. */
class PromptRequester final : public ZModalDialogResultListener
{
public:
    explicit PromptRequester(int idToWaitFor) : id(idToWaitFor) { ZaddModalDialogResultListener(this); }

    void ZmodalDialogResultCallback(int dialogId, int result) override
    {
        if (dialogId != id)
            return;
        ZremoveModalDialogResultListener(this);
        answer = result;
    }

    const int id;
    std::optional<int> answer;
};

struct Prompt
{
    const char* name;
    std::function<ZBaseDialog*()> make;
};

const std::vector<Prompt>& prompts()
{
    static const std::vector<Prompt> all {
        { "choice",
          []
          {
              auto* dialog = ZAsyncUserSelectionDialog::ZgetInstance();
              dialog->ZsetChoices("Select the board", { "Board A", "Board B" });
              return dialog;
          } },
        { "text",
          []
          {
              auto* dialog = ZAsyncUserInputDialog::ZgetInstance();
              dialog->ZsetPrompt("Please enter new page name", "Page 1");
              return dialog;
          } },
        { "page size",
          []
          {
              auto* dialog = ZAsyncControlPageSizeDialog::ZgetInstance();
              const int widths[] = { 800 }, heights[] = { 600 };
              dialog->Zsetup(800, 600, 1, { "800 x 600" }, widths, heights, true);
              return dialog;
          } },
        { "CAN panel",
          []
          {
              auto* dialog = ZAsyncCANPanelConfigDialog::ZgetInstance();
              dialog->Zsetup(nullptr, nullptr, "CAN Panel");
              return dialog;
          } },
    };
    return all;
}

juce::Button* buttonOf(ZBaseDialog& dialog, const juce::String& text)
{
    auto* component = dialog.ZgetDialogComponent();
    return component != nullptr ? ZGUITest::findButton(*component, text) : nullptr;
}

class ZPromptWindowFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
    }

    void TearDown() override
    {
        ZAsyncUserSelectionDialog::ZdeleteInstance();
        ZAsyncUserInputDialog::ZdeleteInstance();
        ZAsyncControlPageSizeDialog::ZdeleteInstance();
        ZAsyncCANPanelConfigDialog::ZdeleteInstance();
    }
};
} // namespace

TEST_F(ZPromptWindowFocusTest, escapeAndTheCloseButtonGiveOneAndTheButtonsTheirCodes)
{
    enum How
    {
        escape,
        closeRequest,
        clickOk,
        clickCancel
    };
    struct Case
    {
        const char* name;
        How how;
        int code;
    };
    const Case cases[] = {
        { "Escape", escape, 1 },
        { "the close button", closeRequest, 1 },
        { "Ok", clickOk, 0 },
        { "Cancel", clickCancel, 1 },
    };
    for (const auto& prompt : prompts())
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(prompt.name) + ", " + c.name);
            auto* dialog = prompt.make();
            auto* component = dialog->ZgetDialogComponent();
            ASSERT_NE(component, nullptr);
            PromptRequester requester(101);
            PromptRequester otherRequester(102);
            // Shown as the multi-page editor panel shows its prompts: fixed size, Escape closes.
            ZshowModalDialog(component, "Rename Page", false, true, requester.id);
            EXPECT_FALSE(requester.answer.has_value()) << "the show does not wait for the answer";
            ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*component));

            switch (c.how)
            {
                case escape:
                    ASSERT_TRUE(ZGUITest::pressKeys(*component, { "Escape" }));
                    break;
                case closeRequest:
                    ASSERT_TRUE(ZGUITest::focusWindowOf(*component));
                    ASSERT_TRUE(ZGUITest::sendCloseRequest(*component));
                    break;
                case clickOk:
                case clickCancel:
                {
                    auto* button = buttonOf(*dialog, c.how == clickOk ? "Ok" : "Cancel");
                    ASSERT_NE(button, nullptr);
                    ASSERT_TRUE(ZGUITest::clickCentre(*button));
                    break;
                }
            }
            EXPECT_TRUE(ZGUITest::deliverUntil(*component, [&requester] { return requester.answer.has_value(); }));
            EXPECT_EQ(requester.answer, c.code);
            EXPECT_FALSE(otherRequester.answer.has_value()) << "another requester's id is not its answer";
            EXPECT_TRUE(ZpumpMessagesUntil([component] { return component->getParentComponent() == nullptr; }));
            ZremoveModalDialogResultListener(&otherRequester);
        }
}
