#include "ZGUIControlTestSupport.h"

#include "app/ZTextUtilities.h"
#include "gui/controls/ZGUIControlCTLTextBoxComponent.h"
#include "gui/controls/ZGUIControlTextBoxComponent.h"
#include "model/ZObjectPropertySet.h"
#include "panels/ZControlCTLTextBoxComponent.h"
#include "panels/ZControlTextBoxComponent.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ZGUIControlTest;

namespace
{
constexpr int textBoxId = 116004;
constexpr int ctlTextBoxId = 116005;

/** A text box model that writes down what its view sends and holds it as its value, as a control
    whose parameter takes every kind of value does; a text starting with "bad" it refuses. */
template <typename Model>
class RecordingSends final : public Model
{
public:
    std::vector<juce::var> sent;

    bool ZupdateNetworkDSPValue(int value) override { return take(value); }
    bool ZupdateNetworkDSPValueDouble(double value) override { return take(value); }
    bool ZupdateNetworkDSPValueData(const juce::MemoryBlock& data) override { return take(data); }
    bool ZupdateNetworkDSPValueString(const juce::String& text) override
    {
        if (text.startsWith("bad"))
        {
            sent.push_back(text);
            return false;
        }
        return take(text);
    }
    juce::String ZgetCurrentValueText() const override { return this->ZgetCurrentValue().toString(); }

private:
    bool take(const juce::var& value)
    {
        sent.push_back(value);
        this->ZsetCurrentValue(value);
        return true;
    }
};

using TextBoxModel = RecordingSends<ZControlTextBoxComponent>;
using CTLModel = RecordingSends<ZControlCTLTextBoxComponent>;

class ZGUIControlTextBoxWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
    }

    /** A model read from its element, 160 by 30 at `at`, off line with the scene's module so that
        it can be operated. */
    template <typename Model>
    Model* addModel(int definitionId, const std::string& attributes, juce::Point<int> at = { 20, 20 })
    {
        auto made = std::make_unique<Model>();
        made->ZobjectInitialize();
        const auto element = ZModelTest::parse("<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" COMP_ID=\""
                                               + std::to_string(models.size() + 1) + "\" X=\"" + std::to_string(at.x)
                                               + "\" Y=\"" + std::to_string(at.y)
                                               + "\" WIDTH=\"160\" HEIGHT=\"30\" F_SIZE=\"14\" TEXT_COLOR=\"Black\" "
                                                 "COMP_COLOR=\"White\""
                                               + attributes + "/>");
        EXPECT_NE(element, nullptr);
        if (element == nullptr || ! made->ZloadXML(*element))
            return nullptr;
        made->ZrebindToModule(scene.module.get());
        auto* raw = made.get();
        models.push_back(std::move(made));
        return raw;
    }

    template <typename View>
    View* show(ZControlBaseComponent* model, int mode = 1)
    {
        auto* view = scene.show<View>(model, mode, { model->ZgetX(), model->ZgetY() });
        ZWidgetTest::settle();
        return view;
    }

    ControlScene scene;
    ZScriptedAlerts alerts;
    std::vector<std::unique_ptr<ZControlBaseComponent>> models;
};

/** Bytes as a value of the control. */
juce::var blockOf(std::initializer_list<int> bytes)
{
    juce::MemoryBlock block;
    for (const int b : bytes)
    {
        const auto byte = (juce::uint8) b;
        block.append(&byte, 1);
    }
    return block;
}
} // namespace

//==============================================================================
TEST_F(ZGUIControlTextBoxWidgetTest, theTextBoxLabelCoversTheWidgetAndFollowsTheValueAndTheFactoryMakesBothViews)
{
    auto* model = addModel<TextBoxModel>(textBoxId, "");
    ASSERT_NE(model, nullptr);
    auto* view = show<ZGUIControlTextBoxComponent>(model);
    EXPECT_EQ(view->ZgetValueLabel().getBounds(), view->getLocalBounds());
    model->ZsetCurrentValue("Lobby");
    EXPECT_EQ(view->ZgetValueLabel().getText(), "Lobby");
    EXPECT_TRUE(view->ZgetValueLabel().isEditableOnDoubleClick());
    EXPECT_FALSE(view->ZgetValueLabel().isEditableOnSingleClick());

    for (const auto& [definitionId, viewType] : { std::pair(textBoxId, 501317), std::pair(ctlTextBoxId, 501318) })
    {
        auto real = ZModelTest::make<ZControlBaseComponent>(definitionId);
        ASSERT_NE(real, nullptr);
        EXPECT_EQ(real->ZgetGUITypeID(), viewType);
        auto made = ZBaseObject::ZcreateObjectAs<ZGUIControlComponent>(viewType, &scene.editor, real.get());
        ASSERT_NE(made, nullptr);
        if (definitionId == textBoxId)
            EXPECT_NE(dynamic_cast<ZGUIControlTextBoxComponent*>(made.get()), nullptr);
        else
            EXPECT_NE(dynamic_cast<ZGUIControlCTLTextBoxComponent*>(made.get()), nullptr);
    }
}

TEST_F(ZGUIControlTextBoxWidgetTest, detailConfigIsOfferedOnlyForAGenericParameterToASuperUserAndAsksForDialogFive)
{
    RecordingDialogRequests::Log log;
    ScopedDialogSlot generic(ZControlDialogRequests::genericControl, std::make_unique<RecordingDialogRequests>(log));
    ScopedDialogSlot element(ZControlDialogRequests::thirdPartyControlElement,
                             std::make_unique<RecordingDialogRequests>(log));
    struct Case
    {
        const char* name;
        void (ZControlBaseComponent::*bind)();
        bool superUser, offered, opens;
    };
    const Case cases[] = {
        { "generic, super user", &ZControlBaseComponent::ZcreateGenericParameter, true, true, true },
        { "generic", &ZControlBaseComponent::ZcreateGenericParameter, false, false, true },
        { "3rd-party", &ZControlBaseComponent::ZcreateThirdPartyParameter, true, false, false },
        { "unbound", nullptr, true, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        log = {};
        ScopedSuperUser superUser(c.superUser);
        auto* model = addModel<TextBoxModel>(textBoxId, "");
        ASSERT_NE(model, nullptr);
        if (c.bind != nullptr)
            (model->*c.bind)();
        auto* view = show<ZGUIControlTextBoxComponent>(model, 0);
        ZObjectPropertySet rows;
        ASSERT_TRUE(view->ZfillPropertyList(rows, true, true));
        EXPECT_EQ(rows.ZhasValue(ZGUIControlComponent::detailConfigRow), c.offered);
        EXPECT_EQ(view->ZsetPropertyValue(ZGUIControlComponent::detailConfigRow, juce::var(true)), c.opens);
        EXPECT_EQ(log.calls, c.opens ? std::vector<std::string> { "generic control" } : std::vector<std::string> {});
        if (c.opens)
        {
            EXPECT_TRUE(ZisModalDialogResultListenerRegistered(view));
            ZbroadcastModalDialogResult(5, 1);
        }
    }
}

TEST_F(ZGUIControlTextBoxWidgetTest, aCtrlClickOnTheTextSelectsTheWidgetAndItsReleaseEndsTheMove)
{
    auto* model = addModel<TextBoxModel>(textBoxId, "");
    auto* ctlModel = addModel<CTLModel>(ctlTextBoxId, "", { 20, 80 });
    ASSERT_NE(model, nullptr);
    ASSERT_NE(ctlModel, nullptr);
    auto* view = show<ZGUIControlTextBoxComponent>(model);
    auto* ctlView = show<ZGUIControlCTLTextBoxComponent>(ctlModel);
    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });

    const juce::ModifierKeys ctrlLeft(juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);
    for (auto* label : { &view->ZgetValueLabel(), &ctlView->ZgetValueLabel() })
    {
        scene.editor.calls.clear();
        window.click(*label, { 20, 15 }, ctrlLeft);
        EXPECT_EQ(scene.editor.count("ZguiComponentToggleSelectRequestHandler"), 1);
        EXPECT_EQ(scene.editor.count("ZbeginSelectionMove"), 1);
        EXPECT_EQ(scene.editor.count("ZendSelectionMove"), 1);
        EXPECT_FALSE(label->isBeingEdited());
    }
    EXPECT_TRUE(view->ZisSelected());
    EXPECT_TRUE(ctlView->ZisSelected());

    // A plain click neither selects nor opens the editor.
    scene.editor.calls.clear();
    window.click(view->ZgetValueLabel(), { 20, 15 });
    EXPECT_EQ(scene.editor.count("ZguiComponentToggleSelectRequestHandler"), 0);
    EXPECT_FALSE(view->ZgetValueLabel().isBeingEdited());
}

//==============================================================================
TEST_F(ZGUIControlTextBoxWidgetTest, valuesAreShownInTheFormOfTheirValueType)
{
    struct Case
    {
        const char* name;
        std::string attributes;
        juce::var value;
        const char* shown;
    };
    const Case cases[] = {
        { "text", " TEXT_VT=\"0\"", "Hall A", "Hall A" },
        { "text in hex", " TEXT_VT=\"0\" HEX_CONV=\"1\"", "Hi", "48 69" },
        { "text in hex, not ASCII", " TEXT_VT=\"0\" HEX_CONV=\"1\"", juce::String::fromUTF8("\xc3\xa9"), "c3 a9" },
        { "text, never hex", " TEXT_VT=\"0\" HEX_CONV=\"3\"", "Hi", "Hi" },
        { "integer", " TEXT_VT=\"1\"", 42, "42" },
        { "real", " TEXT_VT=\"2\"", 12.5, "12.5" },
        { "real, six digits", " TEXT_VT=\"2\"", 1234567.0, "1.23457e+06" },
        { "percentage", " TEXT_VT=\"3\"", 0.1, "0.1" },
        { "bytes, mode 0", " TEXT_VT=\"4\"", blockOf({ 0x0a, 0x41, 0xff }), "0a 41 ff" },
        { "bytes, mode 2, printable", " TEXT_VT=\"4\" HEX_CONV=\"2\"", blockOf({ 0x41, 0x42 }), "AB" },
        { "bytes, mode 2, with CR", " TEXT_VT=\"4\" HEX_CONV=\"2\"", blockOf({ 0x41, 0x0d }), "41 0d" },
        { "bytes, mode 3", " TEXT_VT=\"4\" HEX_CONV=\"3\"", blockOf({ 0x41, 0x0d }), "A." },
        { "bytes, empty", " TEXT_VT=\"4\" HEX_CONV=\"1\"", juce::MemoryBlock(), "" },
        { "no bytes at all", " TEXT_VT=\"4\"", juce::var(), "" },
        { "address", " TEXT_VT=\"5\"", "10.0.0.1", "10.0.0.1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* model = addModel<CTLModel>(ctlTextBoxId, c.attributes);
        ASSERT_NE(model, nullptr);
        auto* view = show<ZGUIControlCTLTextBoxComponent>(model);
        model->ZsetCurrentValue(c.value);
        EXPECT_EQ(view->ZgetValueLabel().getText(), juce::String::fromUTF8(c.shown));
    }

    // An unknown value type leaves the label alone.
    auto* odd = addModel<CTLModel>(ctlTextBoxId, " TEXT_VT=\"9\"");
    auto* oddView = show<ZGUIControlCTLTextBoxComponent>(odd);
    oddView->ZgetValueLabel().setText("as it was", juce::dontSendNotification);
    odd->ZsetCurrentValue("new");
    EXPECT_EQ(oddView->ZgetValueLabel().getText(), "as it was");
}

TEST_F(ZGUIControlTextBoxWidgetTest, theHexFormOfBytesIsWhatPythonWrites)
{
    juce::MemoryBlock all;
    for (int b = 0; b < 256; ++b)
    {
        const auto byte = (juce::uint8) b;
        all.append(&byte, 1);
    }
    auto* model = addModel<CTLModel>(ctlTextBoxId, " TEXT_VT=\"4\"");
    ASSERT_NE(model, nullptr);
    auto* view = show<ZGUIControlCTLTextBoxComponent>(model);
    model->ZsetCurrentValue(all);
    juce::uint32 exitCode = 1;
    const auto python = ZrunPython("print(bytes(range(256)).hex(' '))", exitCode);
    ASSERT_EQ(exitCode, 0u) << python;
    EXPECT_EQ(view->ZgetValueLabel().getText(), python);
}

TEST_F(ZGUIControlTextBoxWidgetTest, theSwitchTurnsHexToASCIIOnlyForPrintableDataAndItsColumnStaysFree)
{
    auto* switching = addModel<CTLModel>(ctlTextBoxId, " TEXT_VT=\"4\" HEX_CONV=\"2\"");
    auto* printableOnly = addModel<CTLModel>(ctlTextBoxId, " TEXT_VT=\"3\" HEX_CONV=\"3\"", { 20, 80 });
    auto* plain = addModel<CTLModel>(ctlTextBoxId, " TEXT_VT=\"4\" HEX_CONV=\"0\"", { 20, 140 });
    ASSERT_TRUE(switching && printableOnly && plain);
    auto* view = show<ZGUIControlCTLTextBoxComponent>(switching);
    auto* neverView = show<ZGUIControlCTLTextBoxComponent>(printableOnly);
    auto* plainView = show<ZGUIControlCTLTextBoxComponent>(plain);
    ZWindowTest::Window window;
    window.place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });

    // Mode 2 starts in ASCII; a carriage return turns the display to hexadecimal.
    switching->ZsetCurrentValue(blockOf({ 0x41, 0x0d }));
    EXPECT_EQ(view->ZgetValueLabel().getText(), "41 0d");
    EXPECT_TRUE(view->ZisHexDisplay());
    auto& toggle = view->ZgetDisplaySwitch();
    EXPECT_TRUE(toggle.isVisible());
    EXPECT_EQ(toggle.getButtonText(), "Hex");
    EXPECT_EQ(toggle.getBounds(), juce::Rectangle<int>(120, 1, 39, 28));
    EXPECT_EQ(view->ZgetValueLabel().getBounds(), juce::Rectangle<int>(0, 0, 120, 30));

    window.click(toggle);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(392));
    EXPECT_TRUE(view->ZisHexDisplay());
    EXPECT_EQ(view->ZgetValueLabel().getText(), "41 0d");

    // Printable bytes switch both ways; to hexadecimal is never refused.
    switching->ZsetCurrentValue(blockOf({ 0x41, 0x42 }));
    window.click(toggle);
    EXPECT_FALSE(view->ZisHexDisplay());
    EXPECT_EQ(toggle.getButtonText(), "ASCII");
    EXPECT_EQ(view->ZgetValueLabel().getText(), "AB");
    window.click(toggle);
    EXPECT_TRUE(view->ZisHexDisplay());
    EXPECT_EQ(view->ZgetValueLabel().getText(), "41 42");
    EXPECT_EQ(alerts.shown.size(), 1u);
    ZWindowTest::Window::writeSnapshot(window, "ctl-text-boxes");

    // Modes 0 and 3 have no switch; 3 still leaves its column free, 0 takes the whole width.
    EXPECT_FALSE(neverView->ZgetDisplaySwitch().isVisible());
    EXPECT_EQ(neverView->ZgetValueLabel().getWidth(), 120);
    EXPECT_FALSE(plainView->ZgetDisplaySwitch().isVisible());
    EXPECT_EQ(plainView->ZgetValueLabel().getWidth(), 160);
}

//==============================================================================
namespace
{
/** Typing needs the display's keyboard focus. */
class ZGUIControlTextBoxWidgetFocusTest : public ZGUIControlTextBoxWidgetTest
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        window.emplace();
        window->place(scene.editor.ZgetCanvas(), { 0, 0, 600, 380 });
    }

    /** A double click on the text, the text typed over what the editor selected, then Return. */
    bool typeInto(ZClickableLabel& label, const juce::String& text)
    {
        window->doubleClick(label, { 30, 15 });
        auto* editor = label.getCurrentTextEditor();
        if (editor == nullptr || ! ZWindowTest::Window::focus(*editor))
            return false;
        editor->selectAll();
        window->typeText(text);
        window->pressKey(juce::KeyPress::returnKey);
        return ! label.isBeingEdited();
    }

    std::optional<ZWindowTest::Window> window;
};
} // namespace

TEST_F(ZGUIControlTextBoxWidgetFocusTest, aTypedTextIsSentAndARefusedOneGivesWayToTheValueInForce)
{
    auto* model = addModel<TextBoxModel>(textBoxId, "");
    ASSERT_NE(model, nullptr);
    auto* view = show<ZGUIControlTextBoxComponent>(model);
    ASSERT_TRUE(typeInto(view->ZgetValueLabel(), "Stage left"));
    EXPECT_EQ(model->sent, std::vector<juce::var> { "Stage left" });
    EXPECT_EQ(view->ZgetValueLabel().getText(), "Stage left");

    ASSERT_TRUE(typeInto(view->ZgetValueLabel(), "bad text"));
    EXPECT_EQ(model->sent.back(), juce::var("bad text"));
    EXPECT_EQ(view->ZgetValueLabel().getText(), "Stage left");
}

TEST_F(ZGUIControlTextBoxWidgetFocusTest, typedTextsAreCheckedAndConvertedByValueType)
{
    struct Case
    {
        const char* name;
        std::string attributes;
        const char* typed;
        juce::var sent; // void: nothing sent
        int message; // the warning shown, 0 for none
    };
    const juce::String tooLong = ZgetMessageText(492) + "10 Characters";
    const Case cases[] = {
        { "11 characters", " TEXT_VT=\"0\" MAX_ASCII=\"10\"", "abcdefghijk", juce::var(), 492 },
        { "10 characters", " TEXT_VT=\"0\" MAX_ASCII=\"10\"", "abcdefghij", "abcdefghij", 0 },
        { "no limit (0)", " TEXT_VT=\"0\" MAX_ASCII=\"0\"", "abcdefghijklmnop", "abcdefghijklmnop", 0 },
        { "no limit (-1)", " TEXT_VT=\"0\"", "abcdefghijklmnop", "abcdefghijklmnop", 0 },
        { "bytes, 11 characters", " TEXT_VT=\"4\" HEX_CONV=\"2\" MAX_ASCII=\"10\"", "abcdefghijk", juce::var(), 492 },
        { "bytes in ASCII", " TEXT_VT=\"4\" HEX_CONV=\"2\"", "AB", blockOf({ 0x41, 0x42 }), 0 },
        { "bytes in hex", " TEXT_VT=\"4\"", "0a 41 FF", blockOf({ 0x0a, 0x41, 0xff }), 0 },
        { "text in hex", " TEXT_VT=\"0\" HEX_CONV=\"1\"", "48 69", "Hi", 0 },
        { "percentage cut", " TEXT_VT=\"3\"", "55.57", 55.5, 0 },
        { "percentage below", " TEXT_VT=\"3\"", "-0.01", juce::var(), 393 },
        { "percentage above", " TEXT_VT=\"3\"", "100.01", juce::var(), 393 },
        { "percentage 100", " TEXT_VT=\"3\"", "100", 100.0, 0 },
        { "integer with letters", " TEXT_VT=\"1\"", "12abc", 12, 0 },
        { "integer without digits", " TEXT_VT=\"1\"", "abc", 0, 0 },
        { "real", " TEXT_VT=\"2\"", "2.25", 2.25, 0 },
        { "address out of range", " TEXT_VT=\"5\"", "192.168.1.300", juce::var(), 394 },
        { "address", " TEXT_VT=\"5\"", "10.0.0.1", "10.0.0.1", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        alerts.shown.clear();
        for (auto& view : scene.views)
            scene.editor.ZremoveChild(view.get());
        scene.views.clear();
        auto* model = addModel<CTLModel>(ctlTextBoxId, c.attributes);
        ASSERT_NE(model, nullptr);
        model->ZsetCurrentValue(juce::var());
        auto* view = show<ZGUIControlCTLTextBoxComponent>(model);
        const auto before = view->ZgetValueLabel().getText();
        ASSERT_TRUE(typeInto(view->ZgetValueLabel(), c.typed));

        if (c.sent.isVoid())
        {
            EXPECT_TRUE(model->sent.empty());
            EXPECT_EQ(view->ZgetValueLabel().getText(), before) << "the value in force again";
        }
        else
        {
            ASSERT_EQ(model->sent.size(), 1u);
            EXPECT_TRUE(model->sent[0].equalsWithSameType(c.sent) || model->sent[0] == c.sent)
                << model->sent[0].toString() << " (" << c.sent.toString() << ")";
        }
        if (c.message == 0)
        {
            EXPECT_TRUE(alerts.shown.empty());
            continue;
        }
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
        EXPECT_EQ(alerts.shown[0].text, c.message == 492 ? tooLong : ZgetMessageText(c.message));
    }
}
