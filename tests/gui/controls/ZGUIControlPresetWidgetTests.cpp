#include "ZGUIControlTestSupport.h"

#include "gui/controls/ZGUIControlColours.h"
#include "gui/controls/ZGUIControlPresetButtonComponent.h"
#include "gui/controls/ZGUIControlPresetUpdateComponent.h"
#include "panels/ZControlPresetButtonComponent.h"
#include "panels/ZControlPresetUpdateComponent.h"

#include <gtest/gtest.h>

using namespace ZGUIControlTest;

namespace
{
constexpr int presetButtonId = 112012;
constexpr int presetUpdateId = 112015;

class ZGUIControlPresetWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }

    /** A preset button model read from its element, at (20, 20), 120 by 40. */
    ZControlPresetButtonComponent* addButton(int presetId, const juce::String& name, juce::uint16 compId)
    {
        auto made = ZModelTest::make<ZControlPresetButtonComponent>(presetButtonId);
        const auto element = ZModelTest::parse(
            "<COMPONENT DEF_ID=\"" + std::to_string(presetButtonId) + "\" COMP_ID=\"" + std::to_string(compId)
            + "\" X=\"20\" Y=\"20\" WIDTH=\"120\" HEIGHT=\"40\" F_SIZE=\"14\" TEXT_COLOR=\"White\" "
              "COMP_COLOR=\"SteelBlue\" PRESET_ID=\""
            + std::to_string(presetId) + "\" PRESET_NAME=\"" + name.toStdString() + "\"/>");
        EXPECT_NE(made, nullptr);
        if (made == nullptr || element == nullptr || ! made->ZloadXML(*element))
            return nullptr;
        // Off line with the scene's module, where a button can always be pressed.
        made->ZrebindToModule(scene.module.get());
        models.push_back(std::move(made));
        return static_cast<ZControlPresetButtonComponent*>(models.back().get());
    }

    ControlScene scene;
    std::vector<std::unique_ptr<ZControlBaseComponent>> models;
};
} // namespace

TEST_F(ZGUIControlPresetWidgetTest, aRealPressSendsThePresetAndOnlyTheMatchingButtonIsFramed)
{
    auto* first = addButton(3, "Speech", 1);
    ASSERT_NE(first, nullptr);
    auto* firstView = scene.showMade<ZGUIControlPresetButtonComponent>(first, 1, { 20, 20 });
    auto* powerOff = addButton(1000, "Power", 2);
    ASSERT_NE(powerOff, nullptr);
    auto* powerOffView = scene.showMade<ZGUIControlPresetButtonComponent>(powerOff, 1, { 20, 100 });
    ASSERT_NE(firstView, nullptr);
    ASSERT_NE(powerOffView, nullptr);
    EXPECT_EQ(first->ZgetGUITypeID(), 501308);

    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    // On the left edge, inside the 5-pixel frame, and in the middle of the caption's left margin.
    const auto frameAt = [&](ZGUIControlPresetButtonComponent& view)
    {
        auto image = window.snapshot();
        return image.getPixelAt(view.getX() + 1, view.getY() + 20);
    };
    const juce::Colour red(ZGUIColours::Controls::activePresetFrame);

    first->ZupdateNetworkDSPValue(0);
    EXPECT_FALSE(near(frameAt(*firstView), red));

    window.press(*firstView, { 60, 20 });
    EXPECT_TRUE(firstView->ZisPressed());
    EXPECT_NE(first->ZgetCurrentRawValue(), 3) << "the press alone sends nothing";
    // Released away from the button: still sent, still released.
    window.release(*firstView, { 300, 30 });
    EXPECT_FALSE(firstView->ZisPressed());
    EXPECT_EQ(first->ZgetCurrentRawValue(), 3);
    EXPECT_TRUE(near(frameAt(*firstView), red)) << frameAt(*firstView).toString();
    EXPECT_FALSE(near(frameAt(*powerOffView), red));

    // 1000 is sent as it is, and frames its button whenever the control's value is 1000.
    window.click(*powerOffView, { 60, 20 });
    EXPECT_EQ(powerOff->ZgetCurrentRawValue(), 1000);
    EXPECT_TRUE(near(frameAt(*powerOffView), red));
    first->ZupdateNetworkDSPValue(1);
    EXPECT_FALSE(near(frameAt(*firstView), red));
    ZWindowTest::Window::writeSnapshot(window, "preset-buttons");

    // In design mode the cover takes the press: nothing is sent.
    first->ZupdateNetworkDSPValue(1);
    firstView->ZsetDisplayMode(0, true);
    window.click(*firstView, { 60, 20 });
    EXPECT_EQ(first->ZgetCurrentRawValue(), 1);
    EXPECT_TRUE(firstView->ZisSelected());
}

TEST_F(ZGUIControlPresetWidgetTest, aCaptionThatDoesNotFitEndsInAnEllipsis)
{
    auto* shortName = addButton(4, "Music", 1);
    auto* longName = addButton(5, "A very long preset name that never fits", 2);
    ASSERT_NE(shortName, nullptr);
    ASSERT_NE(longName, nullptr);
    auto* shortView = scene.showMade<ZGUIControlPresetButtonComponent>(shortName, 1, { 20, 20 });
    auto* longView = scene.showMade<ZGUIControlPresetButtonComponent>(longName, 1, { 20, 100 });
    ASSERT_NE(longView, nullptr);

    EXPECT_EQ(shortView->ZgetShownCaption(), "Music");
    const auto shown = longView->ZgetShownCaption();
    EXPECT_TRUE(shown.endsWith("...") || shown.endsWith(juce::String::charToString(0x2026))) << shown;
    EXPECT_TRUE(shown.startsWith("A very")) << shown;

    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    ZWindowTest::Window::writeSnapshot(window, "preset-button-captions");
}

TEST_F(ZGUIControlPresetWidgetTest, thePresetUpdateButtonIsAPlainWidgetBoxInItsComponentColour)
{
    auto made = ZModelTest::make<ZControlPresetUpdateComponent>(presetUpdateId);
    ASSERT_NE(made, nullptr);
    const auto element = ZModelTest::parse("<COMPONENT DEF_ID=\"" + std::to_string(presetUpdateId)
                                           + "\" COMP_ID=\"1\" X=\"20\" Y=\"20\" WIDTH=\"80\" HEIGHT=\"40\" "
                                             "COMP_COLOR=\"Blue\"/>");
    ASSERT_TRUE(made->ZloadXML(*element));
    auto* view = scene.showMade<ZGUIControlPresetUpdateComponent>(made.get(), 1, { 20, 20 });
    ASSERT_NE(view, nullptr);
    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    auto image = window.snapshot();
    EXPECT_TRUE(near(image.getPixelAt(60, 40), juce::Colours::blue)) << image.getPixelAt(60, 40).toString();
    scene.editor.ZremoveChild(view);
    scene.views.clear();
}
