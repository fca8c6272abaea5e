#include "ZLuaDriverEditorTestSupport.h"
#include "editors/ZLuaDriverEditor.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{
template <typename Widget>
Widget* findFormWidget(juce::Component& editor, const juce::String& id)
{
    return dynamic_cast<Widget*>(editor.findChildWithID(id));
}

juce::TextEditor& formField(juce::Component& editor, const juce::String& id)
{
    auto* found = findFormWidget<juce::TextEditor>(editor, id);
    if (found == nullptr)
        throw std::runtime_error("no field " + id.toStdString());
    return *found;
}

juce::ComboBox& formBox(juce::Component& editor, const juce::String& id)
{
    auto* found = findFormWidget<juce::ComboBox>(editor, id);
    if (found == nullptr)
        throw std::runtime_error("no box " + id.toStdString());
    return *found;
}

juce::Button& formButton(juce::Component& editor, const juce::String& id)
{
    auto* found = findFormWidget<juce::Button>(editor, id);
    if (found == nullptr)
        throw std::runtime_error("no button " + id.toStdString());
    return *found;
}

juce::String paramId(int index, const char* part)
{
    return "param." + juce::String(index) + "." + part;
}

/** True when some pixel of the area is plainly red. */
bool hasRedPixelIn(const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt(x, y);
            if (pixel.getRed() > 200 && pixel.getGreen() < 90 && pixel.getBlue() < 90)
                return true;
        }
    return false;
}

class ZLuaDriverEditorTest : public ZEditorTest::LuaDriverEditorFixture<ZLuaDriverEditor>
{
protected:
    void SetUp() override
    {
        LuaDriverEditorFixture::SetUp();
        ASSERT_NE(document, nullptr);
        document->ZsetDriverID(4500777);
        document->ZsetDriverName("Projector");
        document->ZsetDriverDescription("A projector");
        document->ZsetManufacturer("Maker");
        document->ZsetFirstCategory("Maker");
        document->ZsetModifiedFlag(false);
    }

    /** The editor in a desktop window, as the hosting panel shows it. */
    bool show() { return showIn({ 10, 10, 620, 1000 }); }

    ZGenericParamIDDefinition& addStoredParameter(const juce::String& name, int type)
    {
        int index = 0;
        auto* parameter = document->ZaddParameter(index);
        parameter->ZsetName(name);
        parameter->ZsetType(type);
        return *parameter;
    }
};

#define SHOW_FORM_OR_SKIP() \
    if (! show())           \
    GTEST_SKIP() << ZWindowTest::windowUnavailableReason()
} // namespace

TEST_F(ZLuaDriverEditorTest, theFormShowsTheStoredDefinition)
{
    document->ZsetNumInputs(2);
    document->ZsetNumNetOutputs(31);
    document->ZsetDriverVersion("1.2");
    addStoredParameter("Port", 10);
    addStoredParameter("Key", 1);
    document->ZsetModifiedFlag(false);
    ZLuaDriverEditor form(document.get());

    EXPECT_EQ(formField(form, "name").getText(), "Projector");
    EXPECT_EQ(formField(form, "description").getText(), "A projector");
    EXPECT_EQ(formField(form, "manufacturer").getText(), "Maker");
    EXPECT_EQ(formField(form, "version").getText(), "1.2");
    EXPECT_EQ(formBox(form, "inputs").getText(), "2");
    EXPECT_EQ(formBox(form, "inputs").getSelectedId(), 3);
    EXPECT_EQ(formBox(form, "netOutputs").getText(), "31");
    EXPECT_EQ(formBox(form, "inputs").getNumItems(), 32);
    EXPECT_EQ(formField(form, paramId(0, "name")).getText(), "Port");
    EXPECT_EQ(formBox(form, paramId(0, "type")).getText(), "Numeric");
    EXPECT_EQ(formBox(form, paramId(1, "type")).getText(), "Binary (Hex - 'ff ff')");
    EXPECT_EQ(formButton(form, paramId(1, "delete")).getButtonText(), "Delete");
    const std::vector<std::pair<int, juce::String>> items {
        { 2, "Binary (Hex - 'ff ff')" }, { 11, "Numeric" }, { 12, "Boolean (0/1)" }, { 13, "String" }
    };
    auto& types = formBox(form, paramId(0, "type"));
    ASSERT_EQ(types.getNumItems(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::make_pair(types.getItemId(i), types.getItemText(i)), items[(size_t) i]);
    EXPECT_FALSE(document->ZisModified()) << "filling the form changes nothing";
}

TEST_F(ZLuaDriverEditorTest, withoutADriverDocumentTheFormStaysEmpty)
{
    ZLuaDriverEditor form(nullptr);
    form.setBounds(0, 0, 600, 800);
    form.zrefreshFromContainer();
    form.zupdateContainerSize();
    EXPECT_EQ(form.ZgetNumParameterRows(), 0);
    EXPECT_EQ(formField(form, "name").getText(), "");
    EXPECT_EQ(formBox(form, "inputs").getSelectedId(), 0);
}

TEST_F(ZLuaDriverEditorTest, storedValuesOutsideTheBoxesSelectNothingAndStayAsTheyWere)
{
    addStoredParameter("Odd", 7);
    document->ZsetNumInputs(40);
    document->ZsetModifiedFlag(false);
    ZLuaDriverEditor form(document.get());
    ZWidgetTest::settle();

    EXPECT_EQ(formBox(form, paramId(0, "type")).getSelectedId(), 0);
    EXPECT_EQ(formBox(form, paramId(0, "type")).getText(), "");
    EXPECT_EQ(formBox(form, "inputs").getSelectedId(), 0);
    EXPECT_EQ(document->ZgetParameter(0)->ZgetType(), 7);
    EXPECT_EQ(document->ZgetNumInputs(), 40);
    EXPECT_FALSE(document->ZisModified());
}

TEST_F(ZLuaDriverEditorTest, layoutFollowsTheWidth)
{
    addStoredParameter("Port", 12);
    addStoredParameter("Key", 12);
    ZLuaDriverEditor form(document.get());
    for (const int width : { 600, 1000 })
    {
        SCOPED_TRACE(width);
        form.setBounds(0, 0, width, 800);
        const int c = width == 600 ? 10 : 200;
        const int e = width - 2 * c - 210;
        const std::vector<std::pair<juce::String, juce::Rectangle<int>>> expected {
            { "name", { c + 205, 65, e, 20 } },
            { "description", { c + 205, 90, e, 20 } },
            { "manufacturer", { c + 205, 115, e, 20 } },
            { "deviceType", { c + 205, 140, e, 20 } },
            { "version", { c + 205, 165, e, 20 } },
            { "author", { c + 205, 190, e, 20 } },
            { "inputs", { c + 205, 290, e, 20 } },
            { "outputs", { c + 205, 315, e, 20 } },
            { "netInputs", { c + 205, 340, e, 20 } },
            { "netOutputs", { c + 205, 365, e, 20 } },
            { "addParameter", { width - c - 90, 435, 70, 20 } },
            { paramId(0, "name"), { c + 50, 460, 150, 20 } },
            { paramId(0, "default"), { c + 210, 460, 150, 20 } },
            { paramId(0, "type"), { c + 370, 460, 150, 20 } },
            { paramId(0, "delete"), { c + 530, 460, 50, 20 } },
            { paramId(1, "name"), { c + 50, 485, 150, 20 } },
            { paramId(1, "delete"), { c + 530, 485, 50, 20 } },
        };
        for (const auto& [id, bounds] : expected)
        {
            auto* widget = form.findChildWithID(id);
            ASSERT_NE(widget, nullptr) << id;
            EXPECT_EQ(widget->getBounds(), bounds) << id;
        }
    }
}

TEST_F(ZLuaDriverEditorTest, addParameterShowsANewStringRowAndTheCanvasGrowsPastTwentyRows)
{
    SHOW_FORM_OR_SKIP();
    auto& add = formButton(*editor, "addParameter");
    window->click(add);
    ASSERT_EQ(document->ZgetParameterCount(), 1);
    EXPECT_TRUE(document->ZisModified());
    EXPECT_EQ(formField(*editor, paramId(0, "name")).getText(), "New Parameter");
    EXPECT_EQ(formField(*editor, paramId(0, "default")).getText(), "Default");
    EXPECT_EQ(formBox(*editor, paramId(0, "type")).getText(), "String");
    EXPECT_EQ(document->ZgetParameter(0)->ZgetType(), 12);
    EXPECT_EQ(document->ZgetParameter(0)->ZgetID(), 0);

    for (int n = 2; n <= 20; ++n)
        window->click(add);
    EXPECT_EQ(document->ZgetParameter(19)->ZgetID(), 19);
    EXPECT_EQ(document->ZgetContainerHeight(), 800);
    EXPECT_EQ(document->ZgetContainerWidth(), 600);
    window->click(add);
    EXPECT_EQ(document->ZgetParameterCount(), 21);
    EXPECT_EQ(document->ZgetContainerHeight(), 805);
    EXPECT_EQ(editor->getHeight(), 805) << "the canvas follows its document";
}

TEST_F(ZLuaDriverEditorTest, deleteRemovesItsOwnRow)
{
    addStoredParameter("First", 12);
    addStoredParameter("Second", 10);
    addStoredParameter("Third", 11);
    document->ZsetModifiedFlag(false);
    SHOW_FORM_OR_SKIP();
    EXPECT_EQ(formButton(*editor, paramId(1, "delete")).findColour(juce::TextButton::buttonColourId),
              juce::Colour(0xFFFFC0CB));

    window->click(formButton(*editor, paramId(1, "delete")));
    ASSERT_EQ(document->ZgetParameterCount(), 2);
    EXPECT_TRUE(document->ZisModified());
    EXPECT_EQ(document->ZgetParameter(1)->ZgetName(), "Third");
    EXPECT_EQ(editor->ZgetNumParameterRows(), 2);
    EXPECT_EQ(formField(*editor, paramId(1, "name")).getText(), "Third");
    EXPECT_EQ(formBox(*editor, paramId(1, "type")).getText(), "Boolean (0/1)");
    EXPECT_EQ(editor->findChildWithID(paramId(2, "name")), nullptr);
}

TEST_F(ZLuaDriverEditorTest, theBackgroundOffersNoMenuAndDrawsNoBand)
{
    SHOW_FORM_OR_SKIP();
    const int children = editor->getNumChildComponents();
    const int pages = document->ZgetNumChildren();
    window->click(*editor, { 300, 600 }, juce::ModifierKeys(juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE(juce::PopupMenu::dismissAllActiveMenus()) << "no paste or undo into a driver's form";
    window->press(*editor, { 300, 600 });
    window->dragTo(*editor, { 400, 700 });
    EXPECT_EQ(editor->getNumChildComponents(), children) << "no selection band";
    window->release();
    EXPECT_EQ(document->ZgetNumChildren(), pages);
}

TEST_F(ZLuaDriverEditorTest, theRedHintShowsOnlyWithoutParameters)
{
    SHOW_FORM_OR_SKIP();
    const juce::Rectangle<int> hintArea { 10, 460, 580, 20 };
    EXPECT_TRUE(hasRedPixelIn(window->snapshot(), hintArea));
    ZWindowTest::Window::writeSnapshot(*window, "lua-driver-form-empty");

    window->click(formButton(*editor, "addParameter"));
    EXPECT_FALSE(hasRedPixelIn(window->snapshot(), hintArea));
    ZWindowTest::Window::writeSnapshot(*window, "lua-driver-form-one-row");
}

TEST_F(ZLuaDriverEditorTest, whileTestingNothingReacts)
{
    addStoredParameter("Port", 12);
    document->ZsetModifiedFlag(false);
    SHOW_FORM_OR_SKIP();
    editor->ZsetDisplayMode(1);
    ZWidgetTest::settle();

    window->click(formButton(*editor, "addParameter"));
    window->click(formButton(*editor, paramId(0, "delete")));
    window->click(formField(*editor, "name"), { 20, 10 });
    window->typeText("x");
    window->pressKey(juce::KeyPress::returnKey);
    window->click(formBox(*editor, "inputs"));
    window->pressKey(juce::KeyPress::downKey);
    window->pressKey(juce::KeyPress::escapeKey);

    EXPECT_EQ(document->ZgetParameterCount(), 1);
    EXPECT_EQ(document->ZgetDriverName(), "Projector");
    EXPECT_EQ(document->ZgetNumInputs(), 0);
    EXPECT_FALSE(document->ZisModified());
    for (const auto* id : { "name", "author" })
    {
        EXPECT_FALSE(formField(*editor, id).isEnabled()) << id;
        EXPECT_EQ(formField(*editor, id).findColour(juce::TextEditor::backgroundColourId), juce::Colour(0xFFAAAAAA))
            << id;
    }
    EXPECT_FALSE(formBox(*editor, paramId(0, "type")).isEnabled());
    ZWindowTest::Window::writeSnapshot(*window, "lua-driver-form-testing");

    editor->ZsetDisplayMode(0);
    EXPECT_TRUE(formField(*editor, "name").isEnabled());
    EXPECT_EQ(formField(*editor, "name").findColour(juce::TextEditor::backgroundColourId), juce::Colours::white);
    window->click(formButton(*editor, "addParameter"));
    EXPECT_EQ(document->ZgetParameterCount(), 2);
}

//==============================================================================
namespace
{
class ZLuaDriverEditorFocusTest : public ZLuaDriverEditorTest
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZLuaDriverEditorTest::SetUp();
    }

    /** Clicks into the field, selects its text and types over it, without committing. */
    void typeOver(juce::TextEditor& target, const juce::String& text)
    {
        window->click(target, { 20, 10 });
        ASSERT_TRUE(ZWindowTest::Window::focus(target));
        window->pressKey(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
        window->typeText(text);
    }
};

struct DuplicateCase
{
    const char* fieldId;
    const char* question;
};
} // namespace

TEST_F(ZLuaDriverEditorFocusTest, aTakenNameOrDescriptionIsStoredOnlyAsTheSuggestionTheUserAccepts)
{
    const DuplicateCase cases[] = {
        { "name",
          "Detected duplicated Lua Device name.\n\nDo you want to use the following suggested name instead.\n\n    - "
          "Amp-2" },
        { "description",
          "Detected duplicated Lua Device description.\n\nDo you want to use the following suggested description "
          "instead.\n\n    - Amp-2" },
    };
    for (const auto* taken : { "Amp", "Amp-1" })
    {
        ZLuaDeviceDriverDefinitionLibrary::ZgetDriverNameTable().ZaddName(taken);
        ZLuaDeviceDriverDefinitionLibrary::ZgetDriverDescriptionTable().ZaddName(taken);
    }
    SHOW_FORM_OR_SKIP();
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.fieldId);
        const bool isName = juce::String(entry.fieldId) == "name";
        auto stored = [&] { return isName ? document->ZgetDriverName() : document->ZgetDriverDescription(); };
        const auto before = stored();
        auto& target = formField(*editor, entry.fieldId);

        ZScriptedAlerts alerts;
        alerts.ZqueueAnswer(0);
        typeOver(target, "Amp");
        window->pressKey(juce::KeyPress::returnKey);
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].text, entry.question);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(target.getText(), before) << "a refused suggestion shows the stored text again";
        EXPECT_FALSE(document->ZisModified());

        alerts.ZqueueAnswer(1);
        typeOver(target, "Amp");
        window->pressKey(juce::KeyPress::returnKey);
        ASSERT_EQ(alerts.shown.size(), 2u);
        EXPECT_EQ(stored(), "Amp-2");
        EXPECT_EQ(target.getText(), "Amp-2");
        EXPECT_TRUE(document->ZisModified());
        document->ZsetModifiedFlag(false);

        // A free text goes in without a question.
        typeOver(target, "Beamer");
        window->pressKey(juce::KeyPress::returnKey);
        EXPECT_EQ(alerts.shown.size(), 2u);
        EXPECT_EQ(stored(), "Beamer");
        document->ZsetModifiedFlag(false);
    }
}

TEST_F(ZLuaDriverEditorFocusTest, escapeDiscardsTheTypedText)
{
    addStoredParameter("Port", 12);
    document->ZsetModifiedFlag(false);
    SHOW_FORM_OR_SKIP();
    for (const auto& id : { juce::String("name"), juce::String("version"), paramId(0, "default") })
    {
        SCOPED_TRACE(id);
        auto& target = formField(*editor, id);
        const auto before = target.getText();
        typeOver(target, "typed");
        window->pressKey(juce::KeyPress::escapeKey);
        EXPECT_EQ(target.getText(), before);
    }
    // Leaving a field after Escape stores nothing either.
    window->click(formField(*editor, "author"), { 20, 10 });
    EXPECT_FALSE(document->ZisModified());
    EXPECT_EQ(document->ZgetDriverName(), "Projector");
}

TEST_F(ZLuaDriverEditorFocusTest, textsAreTakenOnReturnAndOnLeavingTheField)
{
    addStoredParameter("Port", 12);
    document->ZsetModifiedFlag(false);
    SHOW_FORM_OR_SKIP();

    typeOver(formField(*editor, "manufacturer"), "Other Maker");
    window->pressKey(juce::KeyPress::returnKey);
    EXPECT_EQ(document->ZgetManufacturer(), "Other Maker");
    EXPECT_EQ(document->ZgetFirstCategory(), "Other Maker");
    EXPECT_TRUE(document->ZisModified());

    typeOver(formField(*editor, "version"), "2.0");
    typeOver(formField(*editor, "author"), "Jo");
    EXPECT_EQ(document->ZgetDriverVersion(), "2.0") << "leaving the field takes its text";
    typeOver(formField(*editor, "deviceType"), "Projector");
    EXPECT_EQ(document->ZgetDriverAuthor(), "Jo");
    typeOver(formField(*editor, paramId(0, "name")), "Lamp");
    EXPECT_EQ(document->ZgetSecondCategory(), "Projector");
    typeOver(formField(*editor, paramId(0, "default")), "On");
    window->pressKey(juce::KeyPress::returnKey);
    EXPECT_EQ(document->ZgetParameter(0)->ZgetName(), "Lamp");
    EXPECT_EQ(document->ZgetParameter(0)->ZgetDefaultValue(), "On");
}

TEST_F(ZLuaDriverEditorFocusTest, theBoxesTakeTheUsersChoice)
{
    addStoredParameter("Port", 12);
    document->ZsetNumNetInputs(1);
    document->ZsetModifiedFlag(false);
    ASSERT_TRUE(document->ZhasNetwork());
    SHOW_FORM_OR_SKIP();

    auto& netInputs = formBox(*editor, "netInputs");
    ASSERT_TRUE(ZWindowTest::Window::focus(netInputs));
    window->pressKey(juce::KeyPress::upKey);
    EXPECT_EQ(document->ZgetNumNetInputs(), 0);
    EXPECT_FALSE(document->ZhasNetwork()) << "no network channel is left";
    EXPECT_TRUE(document->ZisModified());

    auto& inputs = formBox(*editor, "inputs");
    ASSERT_TRUE(ZWindowTest::Window::focus(inputs));
    window->pressKey(juce::KeyPress::downKey);
    window->pressKey(juce::KeyPress::downKey);
    EXPECT_EQ(document->ZgetNumInputs(), 2);

    document->ZsetModifiedFlag(false);
    auto& type = formBox(*editor, paramId(0, "type"));
    ASSERT_TRUE(ZWindowTest::Window::focus(type));
    window->pressKey(juce::KeyPress::upKey);
    EXPECT_EQ(document->ZgetParameter(0)->ZgetType(), 11) << "Boolean (0/1)";
    EXPECT_TRUE(document->ZisModified());
}

TEST_F(ZLuaDriverEditorFocusTest, theQuestionIsAskedOnceWhenItsBoxTakesTheFocus)
{
    ZLuaDeviceDriverDefinitionLibrary::ZgetDriverNameTable().ZaddName("Amp");
    SHOW_FORM_OR_SKIP();
    auto& name = formField(*editor, "name");
    ZScriptedAlerts alerts;
    // A real box takes the keyboard focus from the field it asks about.
    alerts.whileShown = [this](const ZScriptedAlerts::Shown&)
    { ZWindowTest::Window::focus(formField(*editor, "description")); };
    alerts.ZqueueAnswer(1);
    alerts.ZqueueAnswer(1);
    typeOver(name, "Amp");
    window->pressKey(juce::KeyPress::returnKey);
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(document->ZgetDriverName(), "Amp-1");
    EXPECT_EQ(name.getText(), "Amp-1");
}
