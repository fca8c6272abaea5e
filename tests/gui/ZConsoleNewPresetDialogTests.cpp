#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "ZWidgetTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZConsoleNewPresetDialog.h"
#include "gui/ZModalDialogWindow.h"
#include "model/ZProjectPreset.h"
#include "model/ZProjectPresetContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ZConsoleNewPresetDialogTests
{
using ZModelTest::make;

namespace
{
/** A requester waiting for its own dialog id, as the module views and device blocks do. */
class PresetRequester final : public ZModalDialogResultListener
{
public:
    PresetRequester() { ZaddModalDialogResultListener(this); }

    void ZmodalDialogResultCallback(int dialogId, int result) override
    {
        if (dialogId != ZConsoleNewPresetDialog::createPresetDialogId)
            return;
        ZremoveModalDialogResultListener(this);
        answer = result;
    }

    std::optional<int> answer;
};

std::vector<int> offeredIds(const juce::ComboBox& box)
{
    std::vector<int> ids;
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        EXPECT_EQ(box.getItemText(i), juce::String(box.getItemId(i)));
        ids.push_back(box.getItemId(i));
    }
    return ids;
}

class ZConsoleNewPresetDialogTest : public ::testing::Test
{
protected:
    ZConsoleNewPresetDialogTest() : presets(make<ZProjectPresetContainer>(ZProjectPresetContainer::definitionId)) {}

    // The dialog is a singleton: the console's sweep leaves none for the next test.
    void TearDown() override { ZdestroyConsoleDialogs(); }

    /** Names the presets shown as the given numbers ("P" and the number). */
    void use(std::initializer_list<int> shownNumbers)
    {
        for (int shown : shownNumbers)
            ASSERT_TRUE(
                presets->ZaddProjectPresetData(static_cast<juce::uint16>(shown - 1), "P" + juce::String(shown), true));
    }

    std::unique_ptr<ZProjectPresetContainer> presets;
    ZScriptedAlerts alerts;
};

class ZConsoleNewPresetDialogFocusTest : public ZConsoleNewPresetDialogTest
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
    }
};
} // namespace

TEST_F(ZConsoleNewPresetDialogTest, onlyFreeNumbersAreOfferedWithTheFirstProposedAndAFullProjectOffersNone)
{
    ASSERT_NE(presets, nullptr);
    auto& dialog = *ZConsoleNewPresetDialog::ZgetInstance();
    EXPECT_EQ(dialog.getWidth(), 480);
    EXPECT_EQ(dialog.getHeight(), 260);
    EXPECT_EQ(dialog.ZgetNumberList().getBounds(), juce::Rectangle<int>(40, 75, 400, 20));
    EXPECT_EQ(dialog.ZgetMuteToggle().getBounds(), juce::Rectangle<int>(40, 165, 400, 20));
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(130, 220, 70, 30));
    EXPECT_TRUE(ZisConsoleDialogRegistered(&ZConsoleNewPresetDialog::ZdeleteInstance));

    use({ 1, 3 });
    dialog.Zsetup(presets.get(), 70, "Create a New Preset for the Project");
    std::vector<int> expected { 2 };
    for (int n = 4; n <= 70; ++n)
        expected.push_back(n);
    EXPECT_EQ(offeredIds(dialog.ZgetNumberList()), expected);
    EXPECT_EQ(dialog.ZgetNumberList().getSelectedId(), 2);
    EXPECT_EQ(dialog.ZgetNameField().getText(), "Preset 2");
    EXPECT_EQ(dialog.ZgetPromptLabel().getText(), "Create a New Preset for the Project");

    // Every number of a 70-preset project in use: nothing to choose, and Ok refuses.
    for (int shown = 2; shown <= 70; ++shown)
        if (shown != 3)
            use({ shown });
    dialog.Zsetup(presets.get(), 70, "Create a New Preset for the Project");
    EXPECT_EQ(dialog.ZgetNumberList().getNumItems(), 0);
    EXPECT_EQ(dialog.ZgetNameField().getText(), "Preset 0");
    dialog.buttonClicked(&dialog.ZgetOkButton());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Invalid Preset Number. Please retry.");
    EXPECT_EQ(presets->ZgetNumChildren(), 70);

    // The 200-preset limit still offers the numbers above 70.
    dialog.Zsetup(presets.get(), 200, "Create a New Preset for the Project");
    EXPECT_EQ(dialog.ZgetNumberList().getSelectedId(), 71);
    EXPECT_EQ(dialog.ZgetNumberList().getNumItems(), 130);
}

TEST_F(ZConsoleNewPresetDialogTest, anEmptyOrDuplicateNameIsRefusedAndADuplicateEmptiesTheField)
{
    use({ 1 });
    auto& dialog = *ZConsoleNewPresetDialog::ZgetInstance();
    dialog.Zsetup(presets.get(), 70, "Create a New Preset for the Project");
    dialog.ZgetNameField().setText("");
    dialog.buttonClicked(&dialog.ZgetOkButton());
    dialog.ZgetNameField().setText("P1");
    dialog.buttonClicked(&dialog.ZgetOkButton());
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text, "Preset name cannot be empty. Please retry.");
    EXPECT_EQ(alerts.shown[1].text, "Detected duplicate preset names. Please retry.");
    EXPECT_EQ(dialog.ZgetNameField().getText(), "");
    EXPECT_EQ(presets->ZgetNumChildren(), 1);

    // Without presets Ok ends the dialog with -1 at once.
    dialog.Zsetup(nullptr, 70, "x");
    dialog.buttonClicked(&dialog.ZgetOkButton());
    EXPECT_EQ(alerts.shown.size(), 2u);
}

TEST_F(ZConsoleNewPresetDialogFocusTest, returnCreatesThePresetAndTheCloseRequestCreatesNothing)
{
    use({ 1, 3 });
    ZConsoleNewPresetDialog::ZshowForNewPreset(presets.get(), 70);
    auto& dialog = *ZConsoleNewPresetDialog::ZgetExistingInstance();
    {
        PresetRequester requester;
        ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetMuteToggle()));
        ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return dialog.ZgetMuteToggle().getToggleState(); }));
        ASSERT_TRUE(ZGUITest::clickCentre(dialog.ZgetNameField()));
        ASSERT_TRUE(ZGUITest::pressKeys(dialog.ZgetNameField(), { "ctrl+a" }));
        ASSERT_TRUE(ZGUITest::typeText(dialog.ZgetNameField(), "Stage Left"));
        ASSERT_TRUE(ZGUITest::pressKeys(dialog.ZgetNameField(), { "Return" }));
        ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return requester.answer.has_value(); }));
        EXPECT_EQ(*requester.answer, 1) << "the number shown as 2";
        auto* created = presets->ZgetProjectPreset(1);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->ZgetPresetName(), "Stage Left");
        EXPECT_FALSE(created->ZgetNoMute()) << "muted as ticked";
        EXPECT_TRUE(alerts.shown.empty());
    }

    // The tick is kept for the next use; the close button gives -1 and creates nothing.
    ZConsoleNewPresetDialog::ZshowForNewPreset(presets.get(), 70);
    EXPECT_TRUE(dialog.ZgetMuteToggle().getToggleState());
    EXPECT_EQ(dialog.ZgetNameField().getText(), "Preset 4");
    PresetRequester requester;
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(dialog));
    ASSERT_TRUE(ZGUITest::focusWindowOf(dialog));
    ASSERT_TRUE(ZGUITest::sendCloseRequest(dialog));
    ASSERT_TRUE(ZGUITest::deliverUntil(dialog, [&] { return requester.answer.has_value(); }));
    EXPECT_EQ(*requester.answer, -1);
    EXPECT_EQ(presets->ZgetNumChildren(), 3);
}
} // namespace ZConsoleNewPresetDialogTests
