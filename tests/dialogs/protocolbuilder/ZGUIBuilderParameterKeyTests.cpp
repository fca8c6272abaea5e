#include "ZBuilderTestSupport.h"
#include "dialogs/protocolbuilder/ZGUIBuilderParameterKey.h"
#include "gui/ZGUIColours.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"
#include "thirdparty/protocol/ZGenericTypes.h"

#include <gtest/gtest.h>

using namespace ZBuilderTest;
using namespace ZWidgetTest;

namespace
{
struct Definition
{
    int id = 0;
    int type = Z_UINT8;
    const char* name = "Channel";
    const char* defaultValue = "1";
};

std::unique_ptr<ZGenericParamIDDefinition> makeDefinition(const Definition& d)
{
    auto definition = std::make_unique<ZGenericParamIDDefinition>();
    definition->ZsetID(d.id);
    definition->ZsetType(d.type);
    definition->ZsetName(d.name);
    definition->ZsetDefaultValue(d.defaultValue);
    return definition;
}

class ZGUIBuilderParameterKeyTest : public BuilderWidgetTest
{
protected:
    /** A row over the definition, shown in the window, with the recording listener. */
    ZGUIBuilderParameterKey& makeRow(const Definition& d, bool editable = true)
    {
        definition = makeDefinition(d);
        row = std::make_unique<ZGUIBuilderParameterKey>(definition.get(), editable);
        row->ZaddListener(&listener);
        show(*row);
        return *row;
    }

    void TearDown() override
    {
        row.reset();
        BuilderWidgetTest::TearDown();
    }

    std::unique_ptr<ZGenericParamIDDefinition> definition;
    std::unique_ptr<ZGUIBuilderParameterKey> row;
    RecordingBuilderListener listener;
};
} // namespace

TEST_F(ZGUIBuilderParameterKeyTest, showsTheDefinitionInFourControlsOnOneRow)
{
    auto& r = makeRow({ 4, Z_UINT16, "Zone", "7" });
    EXPECT_EQ(r.getBounds(), juce::Rectangle<int>(0, 0, 660, 25));
    EXPECT_EQ(r.ZgetNumberLabel().getBounds(), juce::Rectangle<int>(0, 0, 40, 20));
    EXPECT_EQ(r.ZgetNameEditor().getBounds(), juce::Rectangle<int>(60, 0, 200, 20));
    EXPECT_EQ(r.ZgetTypeBox().getBounds(), juce::Rectangle<int>(280, 0, 140, 20));
    EXPECT_EQ(r.ZgetDefaultEditor().getBounds(), juce::Rectangle<int>(440, 0, 200, 20));
    EXPECT_EQ(r.ZgetNumberLabel().getText(), "5");
    EXPECT_EQ(r.ZgetNameEditor().getText(), "Zone");
    EXPECT_EQ(r.ZgetTypeBox().getText(), "Unsigend 16 bit Integer");
    EXPECT_EQ(r.ZgetDefaultEditor().getText(), "7");

    const auto items = itemsOf(r.ZgetTypeBox());
    ASSERT_EQ(items.size(), 13u) << "no entry for Unknown";
    EXPECT_EQ(items.front(), std::make_pair(std::string("Binary Data (Hex)"), 2));
    EXPECT_EQ(items[2], std::make_pair(std::string("Unsigend 16 bit Integer"), 4));
    EXPECT_EQ(items.back(), std::make_pair(std::string("Float 32 bit"), 14));

    // Placed elsewhere by its holder, the row goes back to (0, 0) only when its size changes.
    r.setTopLeftPosition(0, 50);
    r.ZrefreshComponent();
    EXPECT_EQ(r.getPosition(), juce::Point<int>(0, 50));
    EXPECT_TRUE(listener.heard.empty()) << "the size was set before the listener came and has not changed";
}

TEST_F(ZGUIBuilderParameterKeyTest, theControlsAreEnabledOnceFromTheFlagTheNameAndTheType)
{
    struct Case
    {
        const char* name;
        Definition definition;
        bool editable;
        const char* label;
        int typeItem;
        bool nameOn, typeOn, defaultOn;
    };
    const Case cases[] = {
        { "an ordinary definition", { 0, Z_UINT8, "Channel", "1" }, true, "1", 3, true, true, true },
        { "type 0 from a file", { 2, Z_INVALID, "Old", "" }, true, "3", 0, true, true, false },
        { "an empty name", { 1, Z_STRING, "", "x" }, true, "2", 13, true, false, false },
        { "id -1", { -1, Z_DOUBLE, "Gain", "0.0" }, true, "0", 11, true, true, true },
        { "not editable", { 0, Z_UINT8, "Channel", "1" }, false, "1", 3, false, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto& r = makeRow(c.definition, c.editable);
        EXPECT_EQ(r.ZgetNumberLabel().getText(), c.label);
        EXPECT_EQ(r.ZgetTypeBox().getSelectedId(), c.typeItem);
        if (c.typeItem == 0)
        {
            EXPECT_EQ(r.ZgetTypeBox().getText(), "");
        }
        EXPECT_EQ(r.ZgetNameEditor().isEnabled(), c.nameOn);
        EXPECT_EQ(r.ZgetTypeBox().isEnabled(), c.typeOn);
        EXPECT_EQ(r.ZgetDefaultEditor().isEnabled(), c.defaultOn);

        // Each control shows its state in its background, at a point clear of its text.
        const auto image = window->snapshot();
        ZGUITest::writeSnapshotForReview(image.getClippedImage(r.getBounds()),
                                         ("builder-parameter-key-" + juce::String(&c - cases) + ".png").toRawUTF8());
        // Fields: right of their text; the box: in its top-left corner, inside its outline and
        // above its text.
        const auto at = [&](juce::Component& control)
        {
            const bool box = &control == &r.ZgetTypeBox();
            return window->getLocalPoint(&control, box ? juce::Point<int>(3, 2) : juce::Point<int>(control.getWidth() - 30, 10));
        };
        const struct
        {
            const char* field;
            juce::Component& control;
            bool on;
        } fields[] = { { "name field", r.ZgetNameEditor(), c.nameOn },
                       { "type box", r.ZgetTypeBox(), c.typeOn },
                       { "default field", r.ZgetDefaultEditor(), c.defaultOn } };
        for (const auto& f : fields)
        {
            const auto p = at(f.control);
            EXPECT_TRUE(ZGUITest::pixelIsColour(image, p.x, p.y,
                                                juce::Colour(f.on ? ZGUIColours::PanelSetup::enabledEditBackground
                                                                  : ZGUIColours::PanelSetup::disabledEditBackground)))
                << f.field;
        }
    }

    // A name typed into a row that had none does not unlock the rest for this row's life.
    auto& r = makeRow({ 1, Z_STRING, "", "x" });
    retype(r.ZgetNameEditor(), "Named");
    EXPECT_EQ(definition->ZgetName(), "Named");
    EXPECT_FALSE(r.ZgetTypeBox().isEnabled());
    EXPECT_FALSE(r.ZgetDefaultEditor().isEnabled());
}

TEST_F(ZGUIBuilderParameterKeyTest, commitsStoreWhatTheTypeAcceptsAndTellTheHolder)
{
    struct Case
    {
        const char* name;
        Definition definition;
        std::function<void(ZGUIBuilderParameterKey&)> act;
        const char* storedName;
        int storedType;
        const char* storedDefault;
        std::vector<std::string> heard;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        { "a new name", {}, [](auto& r) { retype(r.ZgetNameEditor(), "Zone"); }, "Zone", Z_UINT8, "1", { "name" }, {} },
        { "an unchanged name still tells",
          {},
          [](auto& r) { press(r.ZgetNameEditor(), juce::KeyPress::returnKey); },
          "Channel",
          Z_UINT8,
          "1",
          { "name" },
          {} },
        { "an accepted default",
          {},
          [](auto& r) { retype(r.ZgetDefaultEditor(), "255"); },
          "Channel",
          Z_UINT8,
          "255",
          { "default" },
          {} },
        { "an unchanged default tells no one",
          {},
          [](auto& r) { press(r.ZgetDefaultEditor(), juce::KeyPress::returnKey); },
          "Channel",
          Z_UINT8,
          "1",
          {},
          {} },
        { "a default beyond the type",
          {},
          [](auto& r) { retype(r.ZgetDefaultEditor(), "300"); },
          "Channel",
          Z_UINT8,
          "1",
          {},
          { "Value cannot be greater than 255." } },
        { "an empty string default",
          { 0, Z_STRING, "Name", "abc" },
          [](auto& r) { retype(r.ZgetDefaultEditor(), ""); },
          "Name",
          Z_STRING,
          "abc",
          {},
          { "Value cannot be empty string." } },
        { "Escape brings the stored texts back",
          {},
          [](auto& r)
          {
              retype(r.ZgetNameEditor(), "Typed", juce::KeyPress::escapeKey);
              retype(r.ZgetDefaultEditor(), "99", juce::KeyPress::escapeKey);
          },
          "Channel",
          Z_UINT8,
          "1",
          {},
          {} },
        { "a type under which the default holds keeps it silently",
          {},
          [](auto& r) { choose(r.ZgetTypeBox(), Z_INT32 + 1); },
          "Channel",
          Z_INT32,
          "1",
          {},
          {} },
        { "a type under which the default fails replaces it after a warning",
          { 0, Z_STRING, "Name", "abc" },
          [](auto& r) { choose(r.ZgetTypeBox(), Z_UINT16 + 1); },
          "Name",
          Z_UINT16,
          "0",
          {},
          { "Value contain non-decimal characters.\n\nClearing old default value." } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        alerts.shown.clear();
        listener.heard.clear();
        auto& r = makeRow(c.definition);
        c.act(r);
        EXPECT_EQ(definition->ZgetName(), c.storedName);
        EXPECT_EQ(definition->ZgetType(), c.storedType);
        EXPECT_EQ(definition->ZgetDefaultValue(), c.storedDefault);
        EXPECT_EQ(listener.heard, c.heard);
        EXPECT_EQ(warnings(), c.warnings);
        EXPECT_EQ(r.ZgetNameEditor().getText(), c.storedName) << "the row shows what is stored";
        EXPECT_EQ(r.ZgetDefaultEditor().getText(), c.storedDefault);
        EXPECT_EQ(r.ZgetTypeBox().getSelectedId(), c.storedType + 1);
    }
}

TEST_F(ZGUIBuilderParameterKeyTest, aDetachedRowDoesNothing)
{
    auto& r = makeRow({});
    r.ZdetachDefinition();
    EXPECT_EQ(r.ZgetDefinition(), nullptr);
    retype(r.ZgetNameEditor(), "Other");
    retype(r.ZgetDefaultEditor(), "9");
    choose(r.ZgetTypeBox(), Z_STRING + 1);
    r.ZrefreshFromDefinition();
    r.ZupdateControlStates();
    r.ZrefreshComponent();
    EXPECT_EQ(definition->ZgetName(), "Channel");
    EXPECT_EQ(definition->ZgetType(), Z_UINT8);
    EXPECT_EQ(definition->ZgetDefaultValue(), "1");
    EXPECT_TRUE(listener.heard.empty());
}

//==============================================================================
namespace
{
/** Leaving a field commits it: needs the real keyboard focus, on a display of its own. */
class ZGUIBuilderParameterKeyFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::string reason; ! canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        window = std::make_unique<FocusWindow>();
        window->setSize(700, 260);
    }

    void TearDown() override { window.reset(); }

    std::unique_ptr<FocusWindow> window;
    ZScriptedAlerts alerts;
};
} // namespace

TEST_F(ZGUIBuilderParameterKeyFocusTest, leavingAFieldCommitsItOnce)
{
    auto definition = makeDefinition({});
    ZGUIBuilderParameterKey row(definition.get(), true);
    RecordingBuilderListener listener;
    row.ZaddListener(&listener);
    window->addAndMakeVisible(row);

    ASSERT_TRUE(FocusWindow::focusAndWaitForSelection(row.ZgetNameEditor()));
    typeInto(row.ZgetNameEditor(), "Zone");
    ASSERT_TRUE(window->focusElsewhere());
    EXPECT_EQ(definition->ZgetName(), "Zone");

    ASSERT_TRUE(FocusWindow::focusAndWaitForSelection(row.ZgetDefaultEditor()));
    typeInto(row.ZgetDefaultEditor(), "256");
    ASSERT_TRUE(window->focusElsewhere());
    EXPECT_EQ(definition->ZgetDefaultValue(), "1");
    EXPECT_EQ(row.ZgetDefaultEditor().getText(), "1");
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Value cannot be greater than 255.");

    ASSERT_TRUE(FocusWindow::focusAndWaitForSelection(row.ZgetDefaultEditor()));
    typeInto(row.ZgetDefaultEditor(), "42");
    press(row.ZgetDefaultEditor(), juce::KeyPress::returnKey);
    ASSERT_TRUE(window->focusElsewhere());
    EXPECT_EQ(definition->ZgetDefaultValue(), "42");
    EXPECT_EQ(listener.heard, (std::vector<std::string> { "name", "default" }))
        << "Return and then leaving the field accept the default once";
    window->removeChildComponent(&row);
}
