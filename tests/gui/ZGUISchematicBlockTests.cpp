#include "ZGUIBlockTestSupport.h"
#include "ZRealInputSupport.h"
#include "ZTestSupport.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZUniqueName.h"
#include "controlblocks/ZCTLIOModuleComponent.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZConsoleNewPresetDialog.h"
#include "gui/ZGUIAWDSPModuleComponent.h"
#include "gui/ZGUICTLFeedbackModuleComponent.h"
#include "gui/ZGUICTLIOModuleComponent.h"
#include "gui/ZGUIDSPFeedbackModuleComponent.h"
#include "gui/ZGUIDSPIOModuleComponent.h"
#include "gui/ZGUIDSPPhysicalIOCardComponent.h"
#include "model/ZLogCapture.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPPhysicalIOCardComponent.h"
#include "text/ZTextLookup.h"

#include "../model/ZModelTestSupport.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace ZGUITest;
using ZModelTest::make;
using ZModelTest::parse;
using ZSchematicTest::address;

namespace
{
constexpr int delayModule = 1001;
constexpr int equalizerModule = 10; // offers the parameter file items
constexpr int customFIRModule = 66;
constexpr int echoCancellerModule = 151;
constexpr int audioInputModule = 3;
constexpr int awModule = 2057;
constexpr int feedbackModule = 64000;
constexpr int audioCard = 65512;
constexpr int relayCard = 65505;
constexpr int serialCard = 65506;
constexpr int networkCard = 65524;
constexpr int triggerCard = 65520;
constexpr int andBlock = 800100;
constexpr int logicFeedbackBlock = 800600;

/** A control IO block as the logic, numeric and byte-string IO blocks are: the block base with the
    library definition of one of them. */
class TestControlIOBlock : public ZCTLIOModuleComponent
{
};

/** A display that says the view's parameter panel is open when told so, and writes down the rest. */
class PanelListener : public RecordingGUIListener
{
public:
    bool panelOpen = false;
    void ZisParameterPanelOpen(ZGUIComponent* view, bool& isOpen) override
    {
        RecordingGUIListener::ZisParameterPanelOpen(view, isOpen);
        isOpen = isOpen || panelOpen;
    }
};

/** A copy of the item of that id anywhere in the menu, submenus included (menus are often
    temporaries here); empty when there is none. */
std::optional<juce::PopupMenu::Item> findItem(const juce::PopupMenu& menu, int itemId)
{
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID == itemId)
            return it.getItem();
    return std::nullopt;
}

int countItemsBetween(const juce::PopupMenu& menu, int first, int last)
{
    int count = 0;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        count += it.getItem().itemID >= first && it.getItem().itemID <= last ? 1 : 0;
    return count;
}

/** Pixels of the area that pass the test. */
int countPixels(const juce::Image& image, juce::Rectangle<int> area, const std::function<bool(juce::Colour)>& test)
{
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += test(image.getPixelAt(x, y)) ? 1 : 0;
    return n;
}

bool nearColour(juce::Colour c, juce::uint32 argb, int tolerance = 6)
{
    const juce::Colour want(argb);
    return std::abs(c.getRed() - want.getRed()) <= tolerance && std::abs(c.getGreen() - want.getGreen()) <= tolerance
        && std::abs(c.getBlue() - want.getBlue()) <= tolerance && std::abs(c.getAlpha() - want.getAlpha()) <= tolerance;
}

class ZGUISchematicBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        ASSERT_NE(project, nullptr);
        savedLastFolder = ZSystemSettings::Zget().ZgetLastFolder();
        ZSystemSettings::Zget().ZsetLastFolder(folder.ZgetFolder().getFullPathName());
    }

    void TearDown() override
    {
        for (auto& view : views)
        {
            view->ZdetachGUI();
            editor.ZremoveChild(view.get());
        }
        views.clear();
        ZSystemSettings::Zget().ZsetLastFolder(savedLastFolder);
    }

    /** A module of the project, made by the factory, with its bounds. */
    ZComponent* addModel(int definitionId, int inputs = 1)
    {
        auto made = make<ZComponent>(definitionId, project.get());
        EXPECT_NE(made, nullptr) << definitionId;
        if (made == nullptr)
            return nullptr;
        if (auto* module = dynamic_cast<ZCompilableComponent*>(made.get()))
        {
            module->ZsetInputChannelCount(inputs);
            module->ZreConstructIOPointsFromDefinition();
        }
        if (auto* sizable = dynamic_cast<ZSizableComponent*>(made.get()))
            sizable->ZsetBounds(20, 20, 160, 100);
        models.push_back(std::move(made));
        return models.back().get();
    }

    ZDSPModuleComponent* addModule(int definitionId, int inputs = 1)
    {
        return dynamic_cast<ZDSPModuleComponent*>(addModel(definitionId, inputs));
    }

    /** The view of the model's own view type (or the one given), shown on the editor's canvas. */
    template <typename View = ZGUIDSPModuleComponent>
    View* show(ZComponent* model, int guiTypeId = 0)
    {
        auto view =
            ZBaseObject::ZcreateObjectAs<View>(guiTypeId != 0 ? guiTypeId : model->ZgetGUITypeID(), &editor, model);
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        editor.ZaddLentChild(view.get());
        view->ZattachGUI();
        view->resized();
        view->ZaddGUIComponentListener(&listener);
        auto* raw = view.get();
        views.push_back(std::move(view));
        return raw;
    }

    void namePresets(int count)
    {
        auto* presets = project->ZgetPresetContainer();
        for (int n = 0; n < count; ++n)
            presets->ZaddProjectPresetData(static_cast<juce::uint16>(n), "P" + juce::String(n), false);
    }

    juce::PopupMenu menuOf(ZGUIComponent& view, bool expectTrue = true)
    {
        juce::PopupMenu menu;
        EXPECT_EQ(view.ZfillPopupMenu(menu), expectTrue);
        return menu;
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    ScopedGlyphs glyphs;
    std::unique_ptr<ZProjectContainer> project = make<ZProjectContainer>(ZProjectContainer::definitionId);
    BlockEditor editor;
    PanelListener listener;
    ZScriptedAlerts alerts;
    ZTempFolder folder;
    juce::String savedLastFolder;
    std::vector<std::unique_ptr<ZComponent>> models;
    std::vector<std::unique_ptr<ZGUIComponent>> views;
};
} // namespace

//==============================================================================
TEST_F(ZGUISchematicBlockTest, eachBlockKindIsMadeForItsModelWithItsLimitsColoursAndMenuRights)
{
    struct Case
    {
        const char* name;
        int definitionId;
        int guiTypeId; // 0: the model's own
        std::function<bool(ZGUIComponent*)> isKind;
        int minimumWidth, minimumHeight;
        bool canCopy, canDelete;
    };
    const auto is = [](auto* typed) { return typed != nullptr; };
    const Case cases[] = {
        { "DSP module", delayModule, 0, [&](ZGUIComponent* v) { return is(dynamic_cast<ZGUIDSPModuleComponent*>(v)); },
          100, 50, true, true },
        { "AW module", awModule, 0, [&](ZGUIComponent* v) { return is(dynamic_cast<ZGUIAWDSPModuleComponent*>(v)); },
          100, 50, true, true },
        { "IO module", audioInputModule, 0,
          [&](ZGUIComponent* v) { return is(dynamic_cast<ZGUIDSPIOModuleComponent*>(v)); }, 100, 50, false, false },
        { "DSP feedback", feedbackModule, 0,
          [&](ZGUIComponent* v) { return is(dynamic_cast<ZGUIDSPFeedbackModuleComponent*>(v)); }, 100, 50, true, true },
        { "card", audioCard, 0, [&](ZGUIComponent* v) { return is(dynamic_cast<ZGUIDSPPhysicalIOCardComponent*>(v)); },
          100, 50, false, false },
        { "trigger card", triggerCard, 0,
          [&](ZGUIComponent* v) { return is(dynamic_cast<ZGUIDSPPhysicalIOCardComponent*>(v)); }, 100, 50, false,
          false },
        { "control block", andBlock, 0, [&](ZGUIComponent* v) { return is(dynamic_cast<ZGUICTLModuleComponent*>(v)); },
          100, 50, true, true },
        { "control feedback", logicFeedbackBlock, 0,
          [&](ZGUIComponent* v) { return is(dynamic_cast<ZGUICTLFeedbackModuleComponent*>(v)); }, 100, 50, true, true },
    };
    const std::map<int, int> expectedViewType = { { delayModule, 500000 },      { awModule, 500008 },
                                                  { audioInputModule, 500001 }, { feedbackModule, 500007 },
                                                  { audioCard, 500002 },        { triggerCard, 500003 },
                                                  { andBlock, 500004 },         { logicFeedbackBlock, 500006 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* model = addModel(c.definitionId);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->ZgetGUITypeID(), expectedViewType.at(c.definitionId));
        auto* view = show<ZGUIModuleConnectivityComponent>(model);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(c.isKind(view));
        EXPECT_GE(view->ZgetMinimumWidth(), c.minimumWidth);
        EXPECT_GE(view->ZgetMinimumHeight(), c.minimumHeight);
        EXPECT_EQ(view->ZgetTextColourValue().getARGB(), 0xFFFFFFFFu);
        EXPECT_EQ(view->ZgetBorderColourValue().getARGB(), 0xFF000000u);

        const auto menu = menuOf(*view);
        const auto copy = findItem(menu, 41);
        const auto remove = findItem(menu, 40);
        ASSERT_TRUE(copy.has_value());
        ASSERT_TRUE(remove.has_value());
        EXPECT_EQ(copy->isEnabled, c.canCopy);
        EXPECT_EQ(remove->isEnabled, c.canDelete);
    }

    // The control IO blocks: Copy disabled, Delete enabled, the larger minimum size and the kind word.
    const std::pair<int, const char*> ioKinds[] = { { 800000, "Logic" }, { 800001, "Numeric" }, { 800006, "Binary" } };
    for (const auto& [definitionId, word] : ioKinds)
    {
        auto block = std::make_unique<TestControlIOBlock>();
        block->ZsetDefinitionID(definitionId);
        block->ZobjectInitialize();
        block->ZsetBounds(20, 20, 160, 120);
        auto* view = show<ZGUICTLIOModuleComponent>(block.get(), 500005);
        models.push_back(std::move(block));
        ASSERT_NE(view, nullptr);
        EXPECT_GE(view->ZgetMinimumWidth(), 120);
        EXPECT_GE(view->ZgetMinimumHeight(), 100);
        EXPECT_EQ(ZGUICTLIOModuleComponent::ZkindWord(view->ZgetDataModel()), word);
        const auto menu = menuOf(*view);
        EXPECT_FALSE(findItem(menu, 41)->isEnabled);
        EXPECT_TRUE(findItem(menu, 40)->isEnabled);

        const auto image = view->createComponentSnapshot(view->getLocalBounds());
        EXPECT_GT(countPixels(image, { 20, 21, 120, 13 }, [](juce::Colour c) { return c.getBrightness() > 0.9f; }), 10);
    }

    // A view that is not interactive offers neither item, and a DSP module offers nothing in operate mode.
    auto* dsp = show(addModel(delayModule));
    dsp->ZsetDisplayMode(0, false);
    EXPECT_FALSE(findItem(menuOf(*dsp), 41).has_value());
    dsp->ZsetDisplayMode(1, true);
    EXPECT_EQ(menuOf(*dsp, false).getNumItems(), 0);
}

TEST_F(ZGUISchematicBlockTest, blocksArePaintedByKindAndState)
{
    const auto pixel = [](ZGUISizableComponent& view, int x, int y)
    { return view.createComponentSnapshot(view.getLocalBounds()).getPixelAt(x, y); };

    // A module its device does not run is translucent dark red, grey again once it runs.
    auto* module = addModule(delayModule);
    auto* view = show(module);
    module->ZsetSupported(false);
    const auto unsupported = pixel(*view, 80, 88);
    EXPECT_TRUE(nearColour(unsupported, juce::Colour(0xFF5A0A0A).withAlpha(0.7f).getARGB(), 8))
        << unsupported.toString();
    module->ZsetSupported(true);
    EXPECT_TRUE(nearColour(pixel(*view, 80, 88), 0xFF555555)) << pixel(*view, 80, 88).toString();

    // The preset dot: red inside a white ring, in design mode only.
    EXPECT_FALSE(nearColour(pixel(*view, 6, 6), 0xFFFF0000, 30));
    view->ZsetMarked(true);
    EXPECT_TRUE(nearColour(pixel(*view, 6, 6), 0xFFFF0000, 30)) << pixel(*view, 6, 6).toString();
    view->ZsetDisplayMode(2, true);
    EXPECT_FALSE(nearColour(pixel(*view, 6, 6), 0xFFFF0000, 30));

    // AW modules stay orange and write their channel count; feedback blocks draw their grey bar.
    auto* aw = show(addModel(awModule));
    EXPECT_TRUE(nearColour(pixel(*aw, 150, 95), 0xFFFF8C00));
    const auto awImage = aw->createComponentSnapshot(aw->getLocalBounds());
    EXPECT_GT(countPixels(awImage, { 40, 40, 80, 40 },
                          [](juce::Colour c) { return c.getBrightness() > 0.95f && c.getSaturation() < 0.2f; }),
              10);
    for (int id : { feedbackModule, logicFeedbackBlock })
    {
        auto* feedback = show<ZGUIModuleConnectivityComponent>(addModel(id));
        EXPECT_TRUE(nearColour(pixel(*feedback, 80, 80), 0xFF808080)) << id;
        EXPECT_TRUE(nearColour(pixel(*feedback, 60, 90), id == feedbackModule ? 0xFF555555 : 0xFFA0A0FF)) << id;
    }

    // Control-logic blocks by kind.
    auto* logic = show<ZGUIModuleConnectivityComponent>(addModel(andBlock));
    EXPECT_TRUE(nearColour(pixel(*logic, 80, 85), 0xFF8A8A8A));
}

TEST_F(ZGUISchematicBlockTest, theIOModuleHintShowsTheDevicesPhysicalChannelsOnlyForDSPType0AndAtRest)
{
    auto* module = dynamic_cast<ZDSPIOModuleComponent*>(addModel(audioInputModule));
    ASSERT_NE(module, nullptr);
    auto* view = show<ZGUIDSPIOModuleComponent>(module);
    const juce::Rectangle<int> hint { 20, 20, 120, 14 };
    const auto greyText = [](juce::Colour c)
    { return c.getBrightness() > 0.4f && c.getBrightness() < 0.6f && c.getSaturation() < 0.1f; };
    const auto greenText = [](juce::Colour c) { return c.getGreen() > 150 && c.getRed() < 100 && c.getBlue() < 100; };

    struct Case
    {
        int dspType, physicalInputs;
        bool moving;
        int grey, green; // expected: 0 none, 1 some
    };
    const Case cases[] = {
        { 0, 0, false, 1, 0 }, { 0, 4, false, 0, 1 }, { 0, 4, true, 0, 0 }, { 1, 4, false, 0, 0 }, { 2, 0, false, 0, 0 }
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.dspType) + " " + juce::String(c.physicalInputs) + (c.moving ? " moving" : ""));
        module->ZsetDSPType(c.dspType);
        module->ZsetPhysicalInputCount(c.physicalInputs);
        view->ZobtainDataFromModel();
        if (c.moving)
            view->ZbeginMove();
        const auto image = view->createComponentSnapshot(view->getLocalBounds());
        EXPECT_EQ(countPixels(image, hint, greyText) > 5, c.grey == 1);
        EXPECT_EQ(countPixels(image, hint, greenText) > 5, c.green == 1);
        if (c.moving)
            view->ZendMove();
    }
}

TEST_F(ZGUISchematicBlockTest, cardsAreLabelledFilledAndDescribedByTheirKind)
{
    struct LabelCase
    {
        int slot;
        const char* nameOverride;
        const char* text;
        float height;
    };
    const LabelCase labels[] = { { 5, "", "5S", 50.0f },
                                 { 31, "", "Dante", 30.0f },
                                 { 32, "", "Action Trigger", 30.0f },
                                 { 33, "", "Network Logic", 20.0f },
                                 { 34, "", "Network Voltage", 20.0f },
                                 { 5, "Stage Box", "Stage Box", 30.0f } };
    for (const auto& c : labels)
    {
        SCOPED_TRACE(c.text);
        auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(addModel(audioCard));
        ASSERT_NE(card, nullptr);
        card->ZsetCardSlot(c.slot, card->ZgetPointsPerCard());
        if (*c.nameOverride != 0)
        {
            ASSERT_TRUE(
                card->ZloadXMLAttribute(*parse(std::string("<COMPONENT NameOverride=\"") + c.nameOverride + "\"/>")));
        }
        card->ZsetBounds(20, 20, 200, 120);
        auto* view = show<ZGUIDSPPhysicalIOCardComponent>(card);
        auto& label = view->ZgetLabel();
        EXPECT_EQ(label.getText(), c.text);
        EXPECT_EQ(label.getFont().getHeight(), c.height);
        bool clicks = true;
        bool childClicks = true;
        label.getInterceptsMouseClicks(clicks, childClicks);
        EXPECT_FALSE(clicks);
        EXPECT_EQ(view->getTooltip(), ZgetStatusText(180));
    }

    // The "5S" is drawn in white inside the label's area.
    auto* first = dynamic_cast<ZGUIDSPPhysicalIOCardComponent*>(views.front().get());
    const auto image = first->createComponentSnapshot(first->getLocalBounds());
    EXPECT_GT(
        countPixels(image, first->ZgetLabel().getBounds(), [](juce::Colour c) { return c.getBrightness() > 0.95f; }),
        100);

    // Fills and tooltips of the other kinds.
    struct KindCase
    {
        int definitionId;
        int slot;
        juce::uint32 fill;
        int tooltip;
    };
    const KindCase kinds[] = { { relayCard, 1, 0xFFD06A3E, 182 },
                               { serialCard, 1, 0xFFE4CD05, 0 },
                               { networkCard, 31, 0xFFC0C0FF, 181 },
                               { triggerCard, 1, 0xFF6060FF, 179 },
                               { triggerCard, 32, 0xFFC0C0FF, 179 } };
    for (const auto& c : kinds)
    {
        SCOPED_TRACE(c.definitionId);
        auto* card = dynamic_cast<ZDSPPhysicalIOCardComponent*>(addModel(c.definitionId));
        ASSERT_NE(card, nullptr);
        card->ZsetCardSlot(c.slot, card->ZgetPointsPerCard());
        EXPECT_EQ(ZGUIDSPPhysicalIOCardComponent::ZcardFill(card).getARGB(), c.fill);
        auto* view = show<ZGUIDSPPhysicalIOCardComponent>(card);
        EXPECT_EQ(view->getTooltip(), c.tooltip != 0 ? ZgetStatusText(c.tooltip) : juce::String());
    }
}

//==============================================================================
TEST_F(ZGUISchematicBlockTest, thePresetSubmenuListsTheNamedPresetsUpToTheDevicesMaximum)
{
    struct Case
    {
        int dspType, named;
        int listed;
        bool offersNewPreset;
    };
    const Case cases[] = { { 0, 70, 70, false }, { 1, 70, 70, true }, { 2, 199, 199, true }, { 1, 200, 200, false } };
    auto* module = addModule(delayModule);
    module->zcreateEmptyPreset(3);
    auto* view = show(module);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.dspType) + "/" + juce::String(c.named));
        namePresets(c.named);
        module->ZsetDSPType(c.dspType);
        view->ZobtainDataFromModel();
        const auto menu = menuOf(*view);
        EXPECT_EQ(countItemsBetween(menu, 200, 399), c.listed);
        const auto create = findItem(menu, 401);
        ASSERT_EQ(create.has_value(), c.offersNewPreset);
        if (create.has_value())
        {
            EXPECT_TRUE(create->isEnabled);
        }
        const auto third = findItem(menu, 203);
        ASSERT_TRUE(third.has_value());
        EXPECT_EQ(third->text, "(4) - P3");
        EXPECT_TRUE(third->isTicked);
        EXPECT_FALSE(findItem(menu, 202)->isTicked);
    }

    // The list stops at the first preset without a name.
    project->ZgetPresetContainer()->ZremoveProjectPresetData(2);
    const auto gap = menuOf(*view);
    EXPECT_EQ(countItemsBetween(gap, 200, 399), 2);
    EXPECT_TRUE(findItem(gap, 401).has_value());
}

TEST_F(ZGUISchematicBlockTest, moduleItemsAreEnabledByPresetSelectionAndCopyBuffer)
{
    auto* module = addModule(delayModule, 2);
    module->ZsetDSPType(0);
    module->zcreateEmptyPreset(3);
    namePresets(5);
    auto* view = show(module);
    auto* other = show(addModule(equalizerModule));

    // "Remove from Current Preset": no current preset, a preset without the module, one with it.
    const std::pair<int, bool> current[] = { { ZProjectContainer::noCurrentPreset, false }, { 4, false }, { 3, true } };
    for (const auto& [preset, enabled] : current)
    {
        project->ZsetCurrentPreset(preset);
        EXPECT_EQ(findItem(menuOf(*view), 80)->isEnabled, enabled) << preset;
    }
    listener.calls.clear();
    view->ZperformPopupAction(80);
    EXPECT_EQ(listener.count("ZremovePreset"), 1);
    view->ZperformPopupAction(205);
    EXPECT_EQ(listener.count("ZcopyValueToPreset"), 1);

    // 3rd-party entries (DSP type 0 only).
    EXPECT_FALSE(findItem(menuOf(*view), 81)->isEnabled);
    ZUniqueName names;
    int count = 0;
    ASSERT_TRUE(module->Zadd3rdPartyConfig(address(0, 0, 0, 0), "a", names, count));
    ASSERT_TRUE(module->Zadd3rdPartyConfig(address(0, 1, 0, 0), "b", names, count));
    const auto entries = findItem(menuOf(*view), 81);
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE(entries->isEnabled);
    EXPECT_EQ(entries->text, ZgetUIText(505) + " - (2 " + ZgetUIText(506) + ")");
    module->ZsetDSPType(1);
    view->ZobtainDataFromModel();
    EXPECT_FALSE(findItem(menuOf(*view), 81).has_value());

    // Copy, paste and reset need exactly one selected view; paste also a buffer of the same kind.
    const auto enabled = [&](int item) { return findItem(menuOf(*view), item)->isEnabled; };
    EXPECT_FALSE(enabled(82));
    EXPECT_FALSE(enabled(84));
    editor.ZselectComponent(view);
    EXPECT_TRUE(enabled(82));
    EXPECT_TRUE(enabled(84));
    ZModuleParamCopyBuffer::ZclearAll();
    EXPECT_FALSE(enabled(83));
    ASSERT_TRUE(module->ZcopyParametersToBuffer());
    EXPECT_TRUE(enabled(83));
    editor.ZguiComponentMultipleSelectRequestHandler(other);
    EXPECT_FALSE(enabled(82));
    EXPECT_FALSE(enabled(83));

    // Parameter files only for definitions that offer them.
    EXPECT_FALSE(findItem(menuOf(*view), 85).has_value());
    EXPECT_TRUE(findItem(menuOf(*other), 85).has_value());
    EXPECT_TRUE(findItem(menuOf(*other), 86).has_value());
    ZModuleParamCopyBuffer::ZclearAll();
}

TEST_F(ZGUISchematicBlockTest, copyAndPasteCarryValuesToASimilarModuleAndWarnOtherwise)
{
    auto* source = addModule(delayModule, 2);
    auto* target = addModule(delayModule, 2);
    auto* wider = addModule(delayModule, 3);
    auto* sourceView = show(source);
    auto* targetView = show(target);
    auto* widerView = show(wider);

    ASSERT_TRUE(source->ZsetCurrentValue(address(0, 1, 0, 0), 480));
    sourceView->ZperformPopupAction(82);
    EXPECT_TRUE(alerts.shown.empty());

    target->ZmarkModified(false);
    targetView->ZperformPopupAction(83);
    juce::var value;
    ASSERT_TRUE(target->ZgetCurrentValue(address(0, 1, 0, 0), value));
    EXPECT_EQ(static_cast<int>(value), 480);
    EXPECT_TRUE(target->ZisModified());
    EXPECT_TRUE(alerts.shown.empty());

    widerView->ZperformPopupAction(83);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(162));

    // Reset returns the target to its defaults.
    targetView->ZperformPopupAction(84);
    ASSERT_TRUE(target->ZgetCurrentValue(address(0, 1, 0, 0), value));
    EXPECT_NE(static_cast<int>(value), 480);
    ZModuleParamCopyBuffer::ZclearAll();
}

TEST_F(ZGUISchematicBlockTest, parameterFilesExportAndImportThroughTheChooser)
{
    auto* module = addModule(equalizerModule);
    auto* view = show(module);
    const auto gain = address(0, 0, 0, 2);
    ASSERT_TRUE(module->ZsetCurrentValue(gain, 6000));

    // A cancelled chooser changes nothing.
    alerts.ZqueueFileCancel();
    view->ZperformPopupAction(85);
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    const auto& request = alerts.chooserRequests[0];
    EXPECT_EQ(request.mode, ZAlertHandler::FileRequest::Mode::save);
    EXPECT_EQ(request.title, ZgetMessageText(288));
    EXPECT_EQ(request.patterns, "*.dspxml");
    EXPECT_EQ(request.start, folder.ZgetFolder());
    EXPECT_TRUE(alerts.shown.empty());

    // Export into a folder of its own: message 289 names that folder with its closing separator,
    // and the next chooser starts there.
    const auto target = folder.ZgetChildFile("exports");
    ASSERT_TRUE(target.createDirectory());
    const auto file = target.getChildFile("equalizer.dspxml");
    alerts.ZqueueFile(file);
    view->ZperformPopupAction(85);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::showInformation);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(289) + target.getFullPathName() + "/");
    EXPECT_EQ(ZSystemSettings::Zget().ZgetLastFolder(), target.getFullPathName());
    ASSERT_TRUE(file.existsAsFile());
    juce::String output;
    EXPECT_EQ(ZrunProcess({ "xmllint", "--noout", file.getFullPathName() }, output), 0) << output;

    // Import restores the exported values, after the parameter panel was closed.
    ASSERT_TRUE(module->ZsetCurrentValue(gain, -3000));
    listener.calls.clear();
    alerts.ZqueueFile(file);
    view->ZperformPopupAction(86);
    EXPECT_EQ(alerts.chooserRequests.back().mode, ZAlertHandler::FileRequest::Mode::open);
    EXPECT_EQ(alerts.chooserRequests.back().start, target);
    EXPECT_EQ(listener.count("ZcloseParameterPanel"), 1);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].text, ZgetMessageText(290));
    juce::var value;
    ASSERT_TRUE(module->ZgetCurrentValue(gain, value));
    EXPECT_EQ(static_cast<int>(value), 6000);

    // A file that is no parameter file is refused with the model's text; the values stay.
    const auto bad = target.getChildFile("bad.dspxml");
    ASSERT_TRUE(bad.replaceWithText("not xml"));
    alerts.ZqueueFile(bad);
    view->ZperformPopupAction(86);
    ASSERT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(alerts.shown[2].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_FALSE(alerts.shown[2].text.isEmpty());
    ASSERT_TRUE(module->ZgetCurrentValue(gain, value));
    EXPECT_EQ(static_cast<int>(value), 6000);
}

//==============================================================================
TEST_F(ZGUISchematicBlockTest, firCoefficientsAreLoadedAfterTheQuestionWithinTheLengthsTaps)
{
    auto* module = addModule(customFIRModule);
    auto* view = show(module);
    ASSERT_EQ(module->ZgetFIRLengthSetting(), 1);
    const auto coefficientFile = [this](int count)
    {
        juce::StringArray numbers;
        for (int i = 0; i < count; ++i)
            numbers.add(juce::String(0.001 * i));
        auto file = folder.ZgetChildFile("taps" + juce::String(count) + ".txt");
        file.replaceWithText(numbers.joinIntoString(","));
        return file;
    };
    const auto coefficients = [&]()
    {
        juce::var value;
        module->ZgetCurrentValue(address(0, 255, 0, 6), value);
        return value.getBinaryData() != nullptr ? static_cast<int>(value.getBinaryData()->getSize() / 4) : -1;
    };
    const int before = coefficients();

    // A declined question asks for no file.
    alerts.ZqueueAnswer(0);
    EXPECT_TRUE(view->ZsetPropertyValue(181, juce::var()));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::askOkCancel);
    EXPECT_EQ(alerts.shown[0].text, ZgetMessageText(405) + "128" + ZgetMessageText(406));
    EXPECT_TRUE(alerts.chooserRequests.empty());

    // 128 numbers fit the 128 taps of setting 1.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(coefficientFile(128));
    EXPECT_TRUE(view->ZsetPropertyValue(181, juce::var()));
    ASSERT_EQ(alerts.chooserRequests.size(), 1u);
    EXPECT_EQ(alerts.chooserRequests[0].title, ZgetUIText(847));
    EXPECT_EQ(alerts.chooserRequests[0].patterns, "*");
    ASSERT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(alerts.shown[2].text, ZgetMessageText(408) + "128");
    EXPECT_EQ(coefficients(), 128);

    // 129 do not: the reader's text, the block unchanged.
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(coefficientFile(129));
    EXPECT_TRUE(view->ZsetPropertyValue(181, juce::var()));
    ASSERT_EQ(alerts.shown.size(), 5u);
    EXPECT_EQ(alerts.shown[4].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_TRUE(alerts.shown[4].text.isNotEmpty());
    EXPECT_NE(alerts.shown[4].text, ZgetMessageText(408) + "129");
    EXPECT_EQ(coefficients(), 128);
    EXPECT_NE(before, 128);

    // A length setting outside the table is refused with a log line, without a question.
    ZLogCapture log;
    module->ZsetFrequencyCount(13);
    EXPECT_FALSE(view->ZsetPropertyValue(181, juce::var()));
    EXPECT_EQ(alerts.shown.size(), 5u);
    EXPECT_TRUE(
        ZSchematicTest::logged(log, "ZGUIDSPModuleComponent::ZsetPropertyValue: Invalid FIR length setting 13"));
}

TEST_F(ZGUISchematicBlockTest, anEchoCancellerConfigurationIsHandedOverAsItsBytes)
{
    auto* module = addModule(echoCancellerModule);
    auto* view = show(module);
    const auto file = folder.ZgetChildFile("aec.bin");
    const char bytes[] = { 1, 2, 3, 0, (char) 0xFF };
    ASSERT_TRUE(file.replaceWithData(bytes, sizeof(bytes)));

    alerts.ZqueueAnswer(1);
    alerts.ZqueueFileCancel();
    EXPECT_TRUE(view->ZsetPropertyValue(211, juce::var()));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, "Please select the config file for ADI AEC.");

    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(file);
    EXPECT_TRUE(view->ZsetPropertyValue(211, juce::var()));
    ASSERT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(alerts.shown[2].text, "Imported config file successfully.");
    juce::var value;
    ASSERT_TRUE(module->ZgetCurrentValue(address(0, 255, 0, 41), value));
    ASSERT_NE(value.getBinaryData(), nullptr);
    EXPECT_EQ(*value.getBinaryData(), juce::MemoryBlock(bytes, sizeof(bytes)));

    // Rows the model refuses and the view does not know answer false.
    EXPECT_FALSE(view->ZsetPropertyValue(9999, 1));
}

TEST_F(ZGUISchematicBlockTest, countChangesReopenAnOpenParameterPanel)
{
    auto* view = show(addModule(delayModule));
    struct Case
    {
        bool open;
        int reopened;
    };
    for (const auto& c : { Case { false, 0 }, Case { true, 1 } })
    {
        listener.calls.clear();
        listener.panelOpen = c.open;
        EXPECT_TRUE(view->ZsetPropertyValue(10, c.open ? 3 : 2));
        EXPECT_EQ(listener.count("ZisParameterPanelOpen"), 1);
        EXPECT_EQ(listener.count("ZguiComponentDoubleClickHandler"), c.reopened);
    }
}

TEST_F(ZGUISchematicBlockTest, presetOperationsOfTheViewKeepToTheModulesSlots)
{
    auto* module = addModule(delayModule);
    auto* view = show(module);
    EXPECT_TRUE(view->ZcopyValueToPreset(5));
    EXPECT_TRUE(module->ZhasPreset(5));
    for (int number : { 200, 1000, -1 })
    {
        EXPECT_TRUE(view->ZremovePreset(number)) << number;
        EXPECT_TRUE(module->ZhasPreset(5));
    }
    EXPECT_TRUE(view->ZremovePreset(5));
    EXPECT_FALSE(module->ZhasPreset(5));

    // Without its module the view answers false with a log line.
    ZLogCapture log;
    ZsetLogThreshold(ZLOG_DEBUG);
    auto orphan = std::find_if(models.begin(), models.end(), [module](auto& m) { return m.get() == module; });
    orphan->reset();
    EXPECT_FALSE(view->ZcopyValueToPreset(1));
    EXPECT_FALSE(view->ZremovePreset(1));
    EXPECT_TRUE(ZSchematicTest::logged(log, "ZGUIDSPModuleComponent->ZcopyValueToPreset: Invalid data model"));
    EXPECT_TRUE(ZSchematicTest::logged(log, "ZGUIDSPModuleComponent->ZremovePreset: Invalid data model"));
}

namespace
{
/** The schematic editor's part in a preset request: it copies the selection's values into the
    preset it is told. */
class PresetCopyingListener final : public RecordingGUIListener
{
public:
    explicit PresetCopyingListener(ZGUIComponent& copyingView) : view(copyingView) {}
    void ZcopyValueToPreset(int preset) override
    {
        presets.push_back(preset);
        view.ZcopyValueToPreset(preset);
    }
    ZGUIComponent& view;
    std::vector<int> presets;
};

class ZGUISchematicBlockFocusTest : public ZGUISchematicBlockTest
{
protected:
    void SetUp() override
    {
        std::string reason;
        if (! ZWidgetTest::canTakeTheKeyboardFocus(reason))
            GTEST_SKIP() << reason;
        ZGUISchematicBlockTest::SetUp();
    }
    void TearDown() override
    {
        ZdestroyConsoleDialogs();
        ZGUISchematicBlockTest::TearDown();
    }
};
} // namespace

TEST_F(ZGUISchematicBlockFocusTest, theNewPresetItemCreatesAPresetThatHoldsTheModulesValues)
{
    auto* module = addModule(delayModule);
    module->ZsetDSPType(1);
    namePresets(2);
    auto* view = show(module);
    PresetCopyingListener copier(*view);
    view->ZaddGUIComponentListener(&copier);

    const auto create = findItem(menuOf(*view), 401);
    ASSERT_TRUE(create.has_value());
    ASSERT_TRUE(create->isEnabled);
    view->ZperformPopupAction(401);
    auto* dialog = ZConsoleNewPresetDialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(*dialog));
    EXPECT_EQ(dialog->ZgetNumberList().getNumItems(), 198) << "the device's 200 less the two named";
    EXPECT_EQ(dialog->ZgetNameField().getText(), "Preset 3");
    ASSERT_TRUE(ZGUITest::clickCentre(dialog->ZgetOkButton()));
    ASSERT_TRUE(ZGUITest::deliverUntil(*dialog, [&] { return ! copier.presets.empty(); }));

    EXPECT_EQ(copier.presets, std::vector<int> { 2 });
    EXPECT_EQ(project->ZgetPresetContainer()->ZgetPresetName(2), "Preset 3");
    EXPECT_TRUE(module->ZhasPreset(2)) << "the new preset holds the module's values";
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(view)) << "the view listens only while the prompt is open";
    view->ZremoveGUIComponentListener(&copier);
}
