#include "ZGUISystemViewTestSupport.h"
#include "ZTestSupport.h"
#include "ZWidgetTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "app/ZPickLists.h"
#include "gui/ZAsyncCANPanelConfigDialog.h"
#include "gui/ZAsyncControlPageSizeDialog.h"
#include "gui/ZAsyncUserInputDialog.h"
#include "gui/ZAsyncUserSelectionDialog.h"
#include "gui/ZGUIColours.h"
#include "model/ZCANControllerContainer.h"
#include "panels/ZControlPanelKinds.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Hears the codes a prompt closes with when it is shown in no window (its own list). */
class PromptCodeRecorder final : public ZModalDialogResultListener
{
public:
    explicit PromptCodeRecorder(ZBaseDialog& dialog)
    {
        dialog.ZsetDialogId(100);
        dialog.ZaddResultListener(this);
    }
    void ZmodalDialogResultCallback(int, int result) override { codes.push_back(result); }

    /** The one code heard since the last call, or -99. */
    int take()
    {
        const int code = codes.size() == 1 ? codes.front() : -99;
        codes.clear();
        return code;
    }

    std::vector<int> codes;
};

juce::StringArray itemTexts(const juce::ComboBox& box)
{
    juce::StringArray texts;
    for (int i = 0; i < box.getNumItems(); ++i)
        texts.add(box.getItemText(i) + "=" + juce::String(box.getItemId(i)));
    return texts;
}

class ZPromptDialogTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ZAsyncUserSelectionDialog::ZdeleteInstance();
        ZAsyncUserInputDialog::ZdeleteInstance();
        ZAsyncControlPageSizeDialog::ZdeleteInstance();
        ZAsyncCANPanelConfigDialog::ZdeleteInstance();
    }
};
} // namespace

TEST_F(ZPromptDialogTest, theChoicePromptKeepsEachChoicesPlaceAndCancelGivesMinusOne)
{
    auto& dialog = *ZAsyncUserSelectionDialog::ZgetInstance();
    PromptCodeRecorder recorder(dialog);
    EXPECT_EQ(dialog.getWidth(), 400);
    EXPECT_EQ(dialog.getHeight(), 200);
    EXPECT_EQ(dialog.ZgetOkButton().getButtonText(), "Ok");
    EXPECT_EQ(dialog.ZgetCancelButton().getButtonText(), "Cancel");
    EXPECT_EQ(dialog.ZgetOkButton().getBounds(), juce::Rectangle<int>(90, 160, 70, 30));
    EXPECT_EQ(dialog.ZgetCancelButton().getBounds(), juce::Rectangle<int>(240, 160, 70, 30));
    EXPECT_EQ(dialog.ZgetPromptLabel().getBounds(), juce::Rectangle<int>(30, 42, 340, 25));
    EXPECT_EQ(dialog.ZgetChoiceList().getBounds(), juce::Rectangle<int>(30, 79, 340, 25));

    struct Case
    {
        const char* name;
        juce::StringArray choices;
        juce::StringArray shown;
        int indexAfterSetup;
        int pickId; // 0: leave the list as set up
        bool ok;
        int index;
    };
    const Case cases[] = {
        { "confirmed unchanged", { "Board A", "", "Board C" }, { "Board A=1", "Board C=3" }, 0, 0, true, 0 },
        { "the choice after an empty text", { "Board A", "", "Board C" }, { "Board A=1", "Board C=3" }, 0, 3, true, 2 },
        { "cancelled", { "Board A", "Board B" }, { "Board A=1", "Board B=2" }, 0, 2, false, -1 },
        { "no choices", {}, {}, -1, 0, true, -1 },
        { "only empty texts", { "", "" }, {}, 0, 0, true, -1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialog.ZsetChoices("Select the board", c.choices);
        ZWidgetTest::settle();
        EXPECT_EQ(dialog.ZgetPromptLabel().getText(), "Select the board");
        EXPECT_EQ(itemTexts(dialog.ZgetChoiceList()), c.shown);
        EXPECT_EQ(dialog.ZgetSelectedIndex(), c.indexAfterSetup);
        if (c.pickId != 0)
            dialog.ZgetChoiceList().setSelectedId(c.pickId);
        dialog.buttonClicked(c.ok ? &dialog.ZgetOkButton() : &dialog.ZgetCancelButton());
        EXPECT_EQ(recorder.take(), c.ok ? 0 : 1);
        EXPECT_EQ(dialog.ZgetSelectedIndex(), c.index);
    }
}

TEST_F(ZPromptDialogTest, theTextPromptGivesTheTextOnReturnAndOkAndNothingOnEscapeAndCancel)
{
    auto& dialog = *ZAsyncUserInputDialog::ZgetInstance();
    PromptCodeRecorder recorder(dialog);
    EXPECT_EQ(dialog.ZgetInputField().getBounds(), juce::Rectangle<int>(30, 79, 340, 25));

    enum How
    {
        returnKey,
        escapeKey,
        okButton,
        cancelButton
    };
    struct Case
    {
        const char* name;
        How how;
        int code;
        const char* text;
    };
    const Case cases[] = {
        { "Return", returnKey, 0, "Stage Left" },
        { "Escape", escapeKey, 1, "" },
        { "Ok", okButton, 0, "Stage Left" },
        { "Cancel", cancelButton, 1, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialog.ZsetPrompt("Please enter new page name", "Page 1");
        EXPECT_EQ(dialog.ZgetText(), "Page 1");
        EXPECT_EQ(dialog.ZgetInputField().getText(), "Page 1");
        EXPECT_EQ(dialog.ZgetInputField().getPasswordCharacter(), 0);
        dialog.ZgetInputField().setText("Stage Left");
        switch (c.how)
        {
            case returnKey:
                ZWidgetTest::press(dialog.ZgetInputField(), juce::KeyPress::returnKey);
                break;
            case escapeKey:
                ZWidgetTest::press(dialog.ZgetInputField(), juce::KeyPress::escapeKey);
                break;
            case okButton:
                dialog.buttonClicked(&dialog.ZgetOkButton());
                break;
            case cancelButton:
                dialog.buttonClicked(&dialog.ZgetCancelButton());
                break;
        }
        EXPECT_EQ(recorder.take(), c.code);
        EXPECT_EQ(dialog.ZgetText(), c.text);
    }

    dialog.ZsetCompactLayout(12.0f);
    EXPECT_EQ(dialog.getBounds().getWidth(), 350);
    EXPECT_EQ(dialog.getBounds().getHeight(), 150);
    EXPECT_EQ(dialog.ZgetPromptLabel().getBounds(), juce::Rectangle<int>(30, 25, 290, 20));
    EXPECT_EQ(dialog.ZgetInputField().getBounds(), juce::Rectangle<int>(30, 55, 290, 20));
    EXPECT_EQ(dialog.ZgetPromptLabel().getFont().getHeight(), 12.0f);
}

TEST_F(ZPromptDialogTest, thePageSizeFieldsTakeOnlyDigitsFrom200To3000)
{
    auto& dialog = *ZAsyncControlPageSizeDialog::ZgetInstance();
    const juce::StringArray names { "800 x 600", "1000 x 750", "1200 x 900" };
    const int widths[] = { 800, 1000, 1200 };
    const int heights[] = { 600, 750, 900 };
    dialog.Zsetup(640, 480, 3, names, widths, heights, true);
    ASSERT_TRUE(dialog.ZisCustomMode());

    struct Case
    {
        const char* typed;
        int width;
    };
    const Case cases[] = { { "199", 640 },         { "3001", 640 }, { "12a", 640 },   { "", 640 },
                           { "99999999999", 640 }, { "200", 200 },  { "3000", 3000 }, { "0250", 250 } };
    int width = 0, height = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        dialog.Zsetup(640, 480, 3, names, widths, heights, true);
        dialog.ZgetWidthField().setText(c.typed);
        ZWidgetTest::press(dialog.ZgetWidthField(), juce::KeyPress::returnKey);
        dialog.ZgetSize(width, height);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, 480);
        EXPECT_EQ(dialog.ZgetWidthField().getText(), juce::String(c.width)) << "the field shows the size kept";
    }

    // The height field the same way, committed by losing the focus; Escape shows the kept value.
    dialog.Zsetup(640, 480, 3, names, widths, heights, true);
    dialog.ZgetHeightField().setText("2000");
    dialog.textEditorFocusLost(dialog.ZgetHeightField());
    dialog.ZgetHeightField().setText("2500");
    ZWidgetTest::press(dialog.ZgetHeightField(), juce::KeyPress::escapeKey);
    EXPECT_EQ(dialog.ZgetHeightField().getText(), "2000");
    dialog.ZgetSize(width, height);
    EXPECT_EQ(height, 2000);
}

TEST_F(ZPromptDialogTest, thePageSizeListSelectsTheMatchingSizeOrTheCustomEntry)
{
    auto& dialog = *ZAsyncControlPageSizeDialog::ZgetInstance();
    PromptCodeRecorder recorder(dialog);
    dialog.ZsetDefaultSize();
    EXPECT_EQ(dialog.getWidth(), 350);
    EXPECT_EQ(dialog.getHeight(), 180);
    EXPECT_EQ(dialog.ZgetSizeList().getBounds(), juce::Rectangle<int>(30, 45, 290, 20));
    EXPECT_EQ(dialog.ZgetWidthField().getBounds(), juce::Rectangle<int>(102, 85, 72, 20));
    EXPECT_EQ(dialog.ZgetHeightField().getBounds(), juce::Rectangle<int>(246, 85, 72, 20));

    const juce::StringArray names { "800 x 600", "", "1200 x 900" };
    const int widths[] = { 800, 1000, 1200 };
    const int heights[] = { 600, 750, 900 };
    const auto editable = juce::Colour(ZGUIColours::Dialogs::fieldBackground);
    const auto readOnly = juce::Colour(ZGUIColours::Dialogs::readOnlyFieldBackground);
    struct Case
    {
        const char* name;
        int width, height;
        bool custom;
        int selectedId;
        bool customMode;
        juce::StringArray items;
    };
    const Case cases[] = {
        { "a named size", 1200, 900, true, 3, false, { "800 x 600=1", "1200 x 900=3", "Custom Defined Size=10000" } },
        { "a named size without a text, not shown",
          1000,
          750,
          true,
          0,
          false,
          { "800 x 600=1", "1200 x 900=3", "Custom Defined Size=10000" } },
        { "no match, custom allowed",
          640,
          480,
          true,
          10000,
          true,
          { "800 x 600=1", "1200 x 900=3", "Custom Defined Size=10000" } },
        { "no match, no custom sizes", 640, 480, false, 0, false, { "800 x 600=1", "1200 x 900=3" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        dialog.Zsetup(c.width, c.height, 3, names, widths, heights, c.custom);
        EXPECT_EQ(itemTexts(dialog.ZgetSizeList()), c.items);
        EXPECT_EQ(dialog.ZgetSizeList().getSelectedId(), c.selectedId);
        EXPECT_EQ(dialog.ZisCustomMode(), c.customMode);
        for (auto* field : { &dialog.ZgetWidthField(), &dialog.ZgetHeightField() })
        {
            EXPECT_EQ(field->isReadOnly(), ! c.customMode);
            EXPECT_EQ(field->findColour(juce::TextEditor::backgroundColourId), c.customMode ? editable : readOnly);
        }
        EXPECT_EQ(dialog.ZgetWidthField().getText(), juce::String(c.width));
    }

    // Choosing a named size takes it and locks the fields; Ok gives it, Cancel gives 0 x 0.
    dialog.Zsetup(640, 480, 3, names, widths, heights, true);
    dialog.ZgetSizeList().setSelectedId(1, juce::sendNotificationSync);
    EXPECT_FALSE(dialog.ZisCustomMode());
    EXPECT_EQ(dialog.ZgetHeightField().getText(), "600");
    dialog.buttonClicked(&dialog.ZgetOkButton());
    EXPECT_EQ(recorder.take(), 0);
    int width = 0, height = 0;
    dialog.ZgetSize(width, height);
    EXPECT_EQ(juce::Point<int>(width, height), juce::Point<int>(800, 600));

    dialog.ZgetSizeList().setSelectedId(ZAsyncControlPageSizeDialog::customSizeId, juce::sendNotificationSync);
    EXPECT_TRUE(dialog.ZisCustomMode());
    dialog.buttonClicked(&dialog.ZgetCancelButton());
    EXPECT_EQ(recorder.take(), 1);
    dialog.ZgetSize(width, height);
    EXPECT_EQ(juce::Point<int>(width, height), juce::Point<int>(0, 0));

    // Without named sizes and with custom sizes the list is left as it was.
    dialog.Zsetup(1500, 1100, 0, {}, {}, {}, true);
    EXPECT_TRUE(dialog.ZisCustomMode());
    EXPECT_EQ(dialog.ZgetSizeList().getNumItems(), 3);
}

TEST_F(ZPromptDialogTest, theCANPromptRefusesABusIdInUseAndProposesAFreeName)
{
    using namespace ZModelTest;
    auto controller = make<ZCANControllerContainer>(ZCANControllerContainer::definitionId);
    ASSERT_NE(controller, nullptr);
    ZControlPanelCANContainer* lobby = nullptr;
    for (const int busId : { 0, 1, 3 })
    {
        auto* page =
            controller->ZcreateSpecificChild(ZgetCANPanelLayoutResource(1), busId == 1 ? "Lobby" : "Hall", busId);
        ASSERT_NE(page, nullptr);
        if (busId == 1)
            lobby = dynamic_cast<ZControlPanelCANContainer*>(page);
    }
    ASSERT_NE(lobby, nullptr);

    auto& dialog = *ZAsyncCANPanelConfigDialog::ZgetInstance();
    PromptCodeRecorder recorder(dialog);
    EXPECT_EQ(dialog.getWidth(), 500);
    EXPECT_EQ(dialog.getHeight(), 280);
    EXPECT_EQ(itemTexts(dialog.ZgetTypeList()), juce::StringArray({ "4 Buttons 1 Knob=1", "4 Buttons=2", "1 Knob=3" }));
    EXPECT_EQ(dialog.ZgetBusIdList().getNumItems(), 16);
    EXPECT_EQ(dialog.ZgetBusIdList().getItemText(15), "15");
    EXPECT_EQ(dialog.ZgetBusIdList().getItemId(15), 16);

    juce::String name, layout;
    juce::uint8 busId = 0;

    // A new panel: the default name, the first layout, the lowest free bus id.
    dialog.Zsetup(controller.get(), nullptr, "CAN Panel");
    dialog.ZgetResult(name, layout, busId);
    EXPECT_EQ(name, "CAN Panel");
    EXPECT_EQ(layout, "CAN_S4K1_xml");
    EXPECT_EQ(busId, 2);
    EXPECT_TRUE(dialog.ZgetTypeList().isEnabled());
    EXPECT_EQ(dialog.ZgetBusIdList().getSelectedId(), 3);
    dialog.ZgetTypeList().setSelectedId(3, juce::sendNotificationSync);

    {
        ZScriptedAlerts alerts;
        dialog.ZgetBusIdList().setSelectedId(4, juce::sendNotificationSync); // bus id 3, the hall's
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, "CAN Bus ID already in use. Please select a different CAN bus ID");
        EXPECT_EQ(dialog.ZgetBusIdList().getSelectedId(), 3) << "back at the previous id";
        dialog.ZgetBusIdList().setSelectedId(6, juce::sendNotificationSync);
        EXPECT_EQ(alerts.shown.size(), 1u);
    }
    dialog.ZgetResult(name, layout, busId);
    EXPECT_EQ(layout, "CAN_K1_xml");
    EXPECT_EQ(busId, 5);

    // An existing panel: its name without the id suffix, its layout fixed, its own id allowed back.
    dialog.Zsetup(controller.get(), lobby, "unused");
    dialog.ZgetResult(name, layout, busId);
    EXPECT_EQ(name, "Lobby");
    EXPECT_EQ(dialog.ZgetNameField().getText(), "Lobby");
    EXPECT_EQ(layout, "CAN_S4_xml");
    EXPECT_EQ(busId, 1);
    EXPECT_FALSE(dialog.ZgetTypeList().isEnabled());
    EXPECT_EQ(dialog.ZgetTypeList().getSelectedId(), 2);
    {
        ZScriptedAlerts alerts;
        dialog.ZgetBusIdList().setSelectedId(5, juce::sendNotificationSync);
        dialog.ZgetBusIdList().setSelectedId(2, juce::sendNotificationSync);
        EXPECT_TRUE(alerts.shown.empty()) << "a panel may go back to the id it holds";
    }

    // A name in use: the container's proposal after Yes, the stored name again after No.
    const juce::String taken = "Hall (ID:0)";
    const juce::String proposal = "Hall (ID:0)-1";
    for (const bool yes : { false, true })
    {
        SCOPED_TRACE(yes ? "Yes" : "No");
        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(yes ? 1 : 0);
        dialog.Zsetup(controller.get(), nullptr, "CAN Panel");
        dialog.ZgetNameField().setText(taken);
        ZWidgetTest::press(dialog.ZgetNameField(), juce::KeyPress::returnKey);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, "New name already in use, suggest to use the following name : " + proposal);
        dialog.ZgetResult(name, layout, busId);
        EXPECT_EQ(name, yes ? proposal : juce::String("CAN Panel"));
        EXPECT_EQ(dialog.ZgetNameField().getText(), yes ? taken : juce::String("CAN Panel"))
            << "after Yes the field keeps the typed text until the next set-up";
    }

    // A free name is taken without a question; Escape shows the stored name again.
    ZScriptedAlerts alerts;
    dialog.ZgetNameField().setText("Foyer");
    dialog.textEditorFocusLost(dialog.ZgetNameField());
    dialog.ZgetNameField().setText("Typo");
    ZWidgetTest::press(dialog.ZgetNameField(), juce::KeyPress::escapeKey);
    EXPECT_EQ(dialog.ZgetNameField().getText(), "Foyer");
    EXPECT_TRUE(alerts.shown.empty());

    dialog.buttonClicked(&dialog.ZgetOkButton());
    EXPECT_EQ(recorder.take(), 0);
    dialog.buttonClicked(&dialog.ZgetCancelButton());
    EXPECT_EQ(recorder.take(), 1);
    dialog.ZgetResult(name, layout, busId);
    EXPECT_EQ(name, "Foyer") << "Cancel leaves the values as edited";
}

TEST_F(ZPromptDialogTest, everyPromptIsDrawnOnTheDialogBackgroundWithItsOutline)
{
    auto* choice = ZAsyncUserSelectionDialog::ZgetInstance();
    choice->ZsetChoices("Select the device model", { "Tolven DSP 8x8", "Tolven DSP 16x16" });
    auto* text = ZAsyncUserInputDialog::ZgetInstance();
    text->ZsetPrompt("Please enter new page name", "Page 1");
    auto* pageSize = ZAsyncControlPageSizeDialog::ZgetInstance();
    const int widths[] = { 800, 1000 }, heights[] = { 600, 750 };
    pageSize->ZsetDefaultSize();
    pageSize->Zsetup(1000, 750, 2, { "800 x 600", "1000 x 750" }, widths, heights, true);
    auto* can = ZAsyncCANPanelConfigDialog::ZgetInstance();
    auto controller = ZModelTest::make<ZCANControllerContainer>(ZCANControllerContainer::definitionId);
    ASSERT_NE(controller, nullptr);
    can->Zsetup(controller.get(), nullptr, "CAN Panel");
    ZWidgetTest::settle();

    struct Case
    {
        juce::Component* dialog;
        const char* file;
    };
    const Case cases[] = { { choice, "prompt-choice.png" },
                           { text, "prompt-text.png" },
                           { pageSize, "prompt-page-size.png" },
                           { can, "prompt-can-panel.png" } };
    const auto background = juce::Colour(ZGUIColours::Dialogs::background);
    const auto outline = juce::Colour(ZGUIColours::Dialogs::outline);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const auto image = c.dialog->createComponentSnapshot(c.dialog->getLocalBounds(), true, 1.0f);
        ZGUITest::writeSnapshotForReview(image, c.file);
        const int w = image.getWidth(), h = image.getHeight();
        for (const auto& corner : { juce::Point<int>(0, 0), juce::Point<int>(w - 1, h - 1) })
            EXPECT_TRUE(ZGUITest::pixelIsColour(image, corner.x, corner.y, outline));
        for (const auto& inside : { juce::Point<int>(3, 3), juce::Point<int>(w - 4, h / 2) })
            EXPECT_TRUE(ZGUITest::pixelIsColour(image, inside.x, inside.y, background));
    }
}
