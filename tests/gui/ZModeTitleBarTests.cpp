#include "ZTitleBarTestSupport.h"
#include "app/ZSystemSettings.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZLuaEditorTitleBar.h"
#include "gui/ZProjectTitleBar.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace ZTitleBarTest;

namespace
{
class ZModeTitleBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        ZsetNoNetworkForTest(false);
    }

    /** The settings' flag of a start without a network interface, back as it was after the test. */
    static void ZsetNoNetworkForTest(bool noNetwork)
    {
        auto& settings = ZSystemSettings::Zget();
        const bool was = settings.ZisNoNetwork();
        ZatTestEnd([&settings, was] { settings.ZsetNoNetwork(was); });
        settings.ZsetNoNetwork(noNetwork);
    }

    /** 200 names, empty but for the ones given. */
    static juce::StringArray presetNames(std::initializer_list<std::pair<int, const char*>> named)
    {
        juce::StringArray names;
        for (int i = 0; i < ZProjectTitleBar::presetCount; ++i)
            names.add({});
        for (const auto& [index, name] : named)
            names.set(index, name);
        return names;
    }

    static std::vector<std::pair<int, juce::String>> itemsOf(juce::ComboBox& box)
    {
        std::vector<std::pair<int, juce::String>> items;
        for (int i = 0; i < box.getNumItems(); ++i)
            items.emplace_back(box.getItemId(i), box.getItemText(i));
        return items;
    }

    static juce::Image snapshot(juce::Component& c)
    {
        return c.createComponentSnapshot(c.getLocalBounds(), true, 1.0f);
    }

    /** The bar's preset caption area alone, to compare two states of it. */
    static juce::Image presetCaption(ZProjectTitleBar& bar)
    {
        const int w = bar.getWidth(), h = bar.getHeight(), s = (int) (w * 0.18);
        return snapshot(bar).getClippedImage({ (w + 120) / 2, (h - 20) / 2, (w - 120) / 2 - s - 170, 20 });
    }

    static bool sameImages(const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    }
};
} // namespace

TEST_F(ZModeTitleBarTest, aPresetListNumbersTheNamedPresetsAndSelectsTheActiveOne)
{
    std::vector<std::string> log;
    RecordingTitleBarPanel panel("", log);
    ZProjectTitleBar bar;
    bar.ZaddTitleBarListener(&panel);
    EXPECT_EQ(bar.ZgetActivePreset(), 1000);
    EXPECT_EQ(itemsOf(bar.ZgetPresetSelector()),
              (std::vector<std::pair<int, juce::String>> { { 201, ZgetUIText(316) } }));

    bar.ZsetPresetList(presetNames({ { 0, "Morning" }, { 4, "Lecture" } }), 4);
    const std::vector<std::pair<int, juce::String>> expected = { { 201, "Select Preset" },
                                                                 { 1, "(1) - Morning" },
                                                                 { 5, "(5) - Lecture" } };
    EXPECT_EQ(itemsOf(bar.ZgetPresetSelector()), expected);
    EXPECT_EQ(bar.ZgetPresetSelector().getSelectedId(), 5);
    EXPECT_EQ(bar.ZgetActivePreset(), 4);

    ZWidgetTest::settle();
    EXPECT_TRUE(log.empty()) << "the active preset arrives unchanged";

    bar.ZsetPresetList(presetNames({ { 199, "Night" } }), 1000);
    ZWidgetTest::settle();
    EXPECT_EQ(bar.ZgetPresetSelector().getSelectedId(), 0);
    EXPECT_TRUE(log.empty()) << "an active index that names no listed preset selects nothing and reports nothing";
    EXPECT_EQ(bar.ZgetPresetSelector().getItemText(1), "(200) - Night");

    bar.ZsetPresetList({ "only one" }, 0);
    EXPECT_EQ(bar.ZgetPresetSelector().getNumItems(), 2) << "a short list counts the missing names as empty";
}

TEST_F(ZModeTitleBarTest, choosingSelectPresetStoresNoActivePresetAndSaysSo)
{
    std::vector<std::string> log;
    RecordingTitleBarPanel panel("", log);
    ZProjectTitleBar bar;
    bar.setSize(1400, 30);
    bar.ZaddTitleBarListener(&panel);
    bar.ZsetPresetList(presetNames({ { 1, "Speech" } }), 1);
    ZWidgetTest::settle();
    const auto withPreset = presetCaption(bar);

    bar.ZgetPresetSelector().setSelectedId(201, juce::sendNotificationSync);
    EXPECT_EQ(log, std::vector<std::string> { "preset 201" });
    EXPECT_EQ(bar.ZgetActivePreset(), 200);

    // The caption as the bar must draw it over the bar's own ground.
    const auto caption = presetCaption(bar);
    juce::Image expected(juce::Image::ARGB, caption.getWidth(), caption.getHeight(), true);
    {
        juce::Graphics g(expected);
        g.fillAll(juce::Colour(ZTitleBar::defaultBackground));
        g.setColour(juce::Colours::white); // the plate
        g.fillAll();
        g.setColour(juce::Colour(ZTitleBar::defaultBackground));
        g.setFont(ZgetStandardFontHeights().h15);
        g.drawText("No Active Preset :", expected.getBounds(), juce::Justification::centredRight, true);
    }
    EXPECT_TRUE(sameImages(caption, expected));
    EXPECT_FALSE(sameImages(withPreset, expected));

    bar.ZgetPresetSelector().setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(log.back(), "preset 2");
    EXPECT_EQ(bar.ZgetActivePreset(), 1);
}

TEST_F(ZModeTitleBarTest, aCaptionWithoutRoomBesideTheSelectorIsLeftOutRatherThanCut)
{
    // 780: a project panel between the two side panels of a 1280-pixel window.
    for (const int width : { 780, 1400 })
    {
        ZProjectTitleBar bar;
        bar.setSize(width, 30);
        const auto caption = presetCaption(bar);
        std::set<juce::uint32> colours;
        for (int y = 0; y < caption.getHeight(); ++y)
            for (int x = 0; x < caption.getWidth(); ++x)
                colours.insert(caption.getPixelAt(x, y).getARGB());
        if (width == 780)
            EXPECT_EQ(colours, std::set<juce::uint32> { juce::Colours::white.getARGB() }) << "no \"N...\" left over";
        else
            EXPECT_GT(colours.size(), 1u) << "room enough: the caption is drawn";
    }
}

TEST_F(ZModeTitleBarTest, withTheLargestFontTheProjectCaptionIsDrawnWholeAndTheTitleAfterIt)
{
    ZLookAndFeel lookAndFeel(ZLookAndFeel::ZreadInstalledFontNames());
    const struct RestoreScale
    {
        ZLookAndFeel& lookAndFeel;
        ~RestoreScale() { lookAndFeel.ZsetFontSizeScale(2); }
    } restore { lookAndFeel };
    for (const int index : { 2, 0 })
    {
        SCOPED_TRACE("font size " + std::to_string(index));
        lookAndFeel.ZsetFontSizeScale(index);
        ZProjectTitleBar bar;
        bar.setSize(1400, 30);
        bar.ZsetTitle("Hall");
        const auto image = snapshot(bar);
        const int s = (int) (bar.getWidth() * 0.18);

        // Only the title's ink is darker than the caption's grey (0x80): its first such column
        // is where the title begins.
        int titleLeft = -1;
        for (int x = s + 10; x < bar.getWidth() / 2 - 60 && titleLeft < 0; ++x)
            for (int y = 5; y < 25; ++y) // inside the plate: its rounded corners show the bar's colour
                if (image.getPixelAt(x, y).getBrightness() < 0x70 / 255.0f)
                    titleLeft = x;
        const float captionWidth =
            juce::Font(ZgetStandardFontHeights().h15).getStringWidthFloat(ZgetUIText(298).trimEnd());
        EXPECT_GE((float) titleLeft, (float) (s + 10) + captionWidth * 0.95f)
            << "the title begins after the whole caption, which is not cut to \"Proje...\"";
    }
}

TEST_F(ZModeTitleBarTest, theSelectionAfterAListWithoutNamesArrivesOnceAsAChange)
{
    std::vector<std::string> log;
    RecordingTitleBarPanel first("first", log), second("second", log);
    ZProjectTitleBar bar;
    bar.ZaddTitleBarListener(&first);
    bar.ZaddTitleBarListener(&second);

    bar.ZsetPresetList(presetNames({}), 7);
    bar.ZsetPresetList(presetNames({}), 7);
    EXPECT_TRUE(log.empty()) << "heard later, as a posted message";
    EXPECT_EQ(bar.ZgetActivePreset(), 1000);
    EXPECT_EQ(itemsOf(bar.ZgetPresetSelector()),
              (std::vector<std::pair<int, juce::String>> { { 201, "No Preset Defined" } }));

    ZWidgetTest::settle();
    EXPECT_EQ(log, (std::vector<std::string> { "second preset 201", "first preset 201" }));
    EXPECT_EQ(bar.ZgetActivePreset(), 200);
}

TEST_F(ZModeTitleBarTest, aBarDeletedBeforeItsSelectionArrivesIsNotTouched)
{
    std::vector<std::string> log;
    RecordingTitleBarPanel panel("", log);
    auto bar = std::make_unique<ZProjectTitleBar>();
    bar->ZaddTitleBarListener(&panel);
    bar->ZsetPresetList(presetNames({}), 0);
    bar.reset();
    ZWidgetTest::settle(); // the sanitizer fails the test on a touch of the deleted bar
    EXPECT_TRUE(log.empty());
}

TEST_F(ZModeTitleBarTest, tileAndTileResumeAndMuteAndUnmuteTakeEachOthersPlace)
{
    ZProjectTitleBar bar;
    bar.setSize(800, 30);
    const auto isShown = [&bar](int kind)
    {
        auto* button = bar.ZgetProjectButton(kind);
        return button != nullptr && button->getParentComponent() == &bar && button->isVisible();
    };

    EXPECT_TRUE(isShown(ZTitleBar::closeButton));
    for (const int kind : { 1, 4, 5, 6, 7 })
        EXPECT_FALSE(isShown(kind)) << kind << " waits to be shown";

    const struct
    {
        int shown, removed;
    } pairs[] = { { 4, 5 }, { 5, 4 }, { 6, 7 }, { 7, 6 }, { 4, 5 } };
    for (const auto& p : pairs)
    {
        SCOPED_TRACE(p.shown);
        bar.ZshowButton(p.removed);
        bar.ZshowButton(p.shown);
        EXPECT_TRUE(isShown(p.shown));
        EXPECT_EQ(bar.ZgetProjectButton(p.removed)->getParentComponent(), nullptr);
    }

    bar.ZshowButton(1);
    EXPECT_EQ(bar.ZgetProjectButton(0)->getBounds(), juce::Rectangle<int>(783, 2, 15, 15));
    EXPECT_EQ(bar.ZgetProjectButton(1)->getBounds(), juce::Rectangle<int>(756, 2, 25, 25));
    EXPECT_EQ(bar.ZgetProjectButton(4)->getBounds(), juce::Rectangle<int>(731, 2, 25, 25));
    EXPECT_EQ(bar.ZgetProjectButton(6)->getBounds(), juce::Rectangle<int>(465, 5, 20, 20));
    bar.ZshowButton(5);
    EXPECT_EQ(bar.ZgetProjectButton(5)->getBounds(), juce::Rectangle<int>(731, 2, 25, 25))
        << "tile resume takes the place tile had";

    bar.ZhideButton(1);
    EXPECT_FALSE(isShown(1));
    EXPECT_EQ(bar.ZgetProjectButton(5)->getBounds(), juce::Rectangle<int>(756, 2, 25, 25));
}

TEST_F(ZModeTitleBarTest, everyButtonReportsItsIndexAndPressesReportNothing)
{
    std::vector<std::string> log;
    RecordingTitleBarPanel panel("", log);
    ZProjectTitleBar project;
    ZLuaEditorTitleBar lua;
    for (ZTitleBar* bar : { (ZTitleBar*) &project, (ZTitleBar*) &lua })
    {
        bar->setSize(900, 30);
        bar->ZaddTitleBarListener(&panel);
        bar->ZshowButton(1);
    }
    project.ZshowButton(4);
    project.ZshowButton(5);
    project.ZshowButton(6);
    project.ZshowButton(7);

    const struct
    {
        juce::Button* button;
        const char* reported;
    } cases[] = {
        { project.ZgetProjectButton(0), "button 0" }, { project.ZgetProjectButton(1), "button 1" },
        { project.ZgetProjectButton(4), "button 4" }, { project.ZgetProjectButton(5), "button 5" },
        { project.ZgetProjectButton(6), "button 6" }, { project.ZgetProjectButton(7), "button 7" },
        { &project.ZgetModeButton(), "button 12" },   { lua.ZgetEditorButton(0), "button 0" },
        { lua.ZgetEditorButton(1), "button 1" },      { &lua.ZgetModeButton(), "button 12" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reported);
        ASSERT_NE(c.button, nullptr);
        log.clear();
        click(*c.button);
        EXPECT_EQ(log, std::vector<std::string> { c.reported });
    }

    log.clear();
    const juce::Point<float> at(300.0f, 10.0f), to(340.0f, 25.0f);
    for (ZTitleBar* bar : { (ZTitleBar*) &project, (ZTitleBar*) &lua })
    {
        bar->mouseDown(ZGUITest::mouseEventOn(*bar, at, at, ZGUITest::leftButton));
        bar->mouseDrag(ZGUITest::mouseEventOn(*bar, to, at, ZGUITest::leftButton));
        bar->mouseUp(ZGUITest::mouseEventOn(*bar, to, at, ZGUITest::leftButton));
        EXPECT_FALSE(bar->ZisActive());
    }
    EXPECT_TRUE(log.empty()) << "these panels are not moved by their bars";
}

TEST_F(ZModeTitleBarTest, theModeShowsOnTheButtonTheLabelAndThePlate)
{
    ZProjectTitleBar project;
    ZLuaEditorTitleBar lua;
    project.setSize(1000, 30);
    lua.setSize(1000, 30);
    const int plateX = 180 + 3, plateY = 15; // inside the plate, clear of its corners and texts

    const struct
    {
        const char* name;
        ZTitleBar* bar;
        std::function<void(bool)> setMode;
        juce::TextButton* button;
        juce::Label* label;
        bool live;
        int buttonText, tooltip, labelText;
    } cases[] = {
        { "project on line", &project, [&](bool on) { project.ZsetOnlineMode(on); }, &project.ZgetModeButton(),
          &project.ZgetModeLabel(), true, 175, 12, 313 },
        { "project designing", &project, [&](bool on) { project.ZsetOnlineMode(on); }, &project.ZgetModeButton(),
          &project.ZgetModeLabel(), false, 174, 11, 312 },
        { "Lua testing", &lua, [&](bool on) { lua.ZsetTestingMode(on); }, &lua.ZgetModeButton(), &lua.ZgetModeLabel(),
          true, 921, 215, 922 },
        { "Lua designing", &lua, [&](bool on) { lua.ZsetTestingMode(on); }, &lua.ZgetModeButton(), &lua.ZgetModeLabel(),
          false, 920, 216, 923 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.setMode(c.live);
        EXPECT_EQ(c.button->getButtonText(), ZgetUIText(c.buttonText));
        EXPECT_EQ(c.button->getTooltip(), ZgetStatusText(c.tooltip));
        EXPECT_EQ(c.button->findColour(juce::TextButton::buttonColourId),
                  juce::Colour(c.live ? 0xFFADD8E6 : 0xFFFF0000));
        EXPECT_EQ(c.label->getText(), ZgetUIText(c.labelText));
        EXPECT_EQ(c.label->findColour(juce::Label::backgroundColourId), juce::Colour(c.live ? 0xFFFF0000 : 0xFF555555));
        EXPECT_EQ(c.label->findColour(juce::Label::textColourId), juce::Colours::white);
        EXPECT_EQ(snapshot(*c.bar).getPixelAt(plateX, plateY),
                  c.live ? juce::Colour(0xFFFFC0CB) : juce::Colours::white);
        EXPECT_EQ(snapshot(*c.bar).getPixelAt(plateX - 5, plateY), juce::Colour(0xFF555555));
    }
    EXPECT_EQ(ZLuaEditorTitleBar().ZgetModeButton().getButtonText(), "Start Testing Mode")
        << "a Lua bar starts in design mode";
}

TEST_F(ZModeTitleBarTest, withoutANetworkInterfaceThereIsNoModeButton)
{
    for (const bool noNetwork : { false, true })
    {
        SCOPED_TRACE(noNetwork);
        ZsetNoNetworkForTest(noNetwork);
        ZProjectTitleBar project;
        ZLuaEditorTitleBar lua;
        EXPECT_EQ(project.ZgetModeButton().isVisible(), ! noNetwork);
        EXPECT_EQ(lua.ZgetModeButton().isVisible(), ! noNetwork);
        EXPECT_TRUE(project.ZgetModeLabel().isVisible());
    }
}

TEST_F(ZModeTitleBarTest, theBarsLayOutAroundTheirSideColumns)
{
    const struct
    {
        int width;
        juce::Rectangle<int> modeButton, selector, label, slider;
    } cases[] = {
        { 1000, { 440, 5, 120, 20 }, { 660, 5, 150, 20 }, { 10, 5, 160, 20 }, { 825, 5, 100, 10 } },
        { 600, { 240, 5, 120, 20 }, { 332, 5, 150, 20 }, { 10, 5, 88, 20 }, { 492, 5, 33, 10 } },
        { 300, { 90, 5, 120, 20 }, { 86, 5, 150, 20 }, { 10, 5, 34, 20 }, { 246, 5, 0, 10 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.width);
        ZProjectTitleBar project;
        ZLuaEditorTitleBar lua;
        project.ZshowZoomSlider();
        lua.ZshowZoomSlider();
        project.setSize(c.width, 30);
        lua.setSize(c.width, 30);
        EXPECT_EQ(project.ZgetModeButton().getBounds(), c.modeButton);
        EXPECT_EQ(project.ZgetPresetSelector().getBounds(), c.selector);
        EXPECT_EQ(project.ZgetModeLabel().getBounds(), c.label);
        EXPECT_EQ(project.ZgetZoomSlider()->getBounds(), c.slider);
        EXPECT_EQ(lua.ZgetModeButton().getBounds(), c.modeButton);
        EXPECT_EQ(lua.ZgetModeLabel().getBounds(), c.label);
        EXPECT_EQ(lua.ZgetZoomSlider()->getBounds(), c.slider);
    }
}

TEST_F(ZModeTitleBarTest, aSuperUserSeesItOnTheProjectTitle)
{
    ZProjectTitleBar bar;
    bar.setSize(1400, 30);
    bar.ZsetTitle("Hall");
    const int s = 252;
    const juce::Rectangle<int> afterTitle(s + 100, 5, 260, 18); // inside the plate, left of the mode button

    juce::Image plain, superUser;
    {
        ZScopedSuperUser user(false);
        plain = snapshot(bar).getClippedImage(afterTitle).createCopy();
    }
    {
        ZScopedSuperUser user(true);
        superUser = snapshot(bar).getClippedImage(afterTitle).createCopy();
    }
    EXPECT_EQ(pixelsNear(plain, plain.getBounds(), juce::Colour(0xFF555555), 60), 0) << "a short title ends early";
    EXPECT_GT(pixelsNear(superUser, superUser.getBounds(), juce::Colour(0xFF555555), 60), 20)
        << "\" (Super User Mode)\" follows the title";
}
