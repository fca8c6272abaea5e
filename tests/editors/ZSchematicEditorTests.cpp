#include "ZEditorTestSupport.h"
#include "ZTestSupport.h"
#include "app/ZGridSnapping.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZTolvenDSPDevice.h"
#include "editors/ZSchematicEditor.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZGUIDSPModuleComponent.h"
#include "gui/ZMouseMoveEventFilter.h"
#include "model/ZCardConnectivityComponent.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include "../gui/ZGUIBlockTestSupport.h"
#include "../gui/ZWindowTestSupport.h"
#include "../model/ZLogCapture.h"
#include "../model/ZModelTestSupport.h"
#include "../schematic/ZCompileDesigns.h"
#include "../schematic/ZSchematicTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace
{
constexpr int moduleViewType = 500000;
constexpr int catalogueGain = 5;
constexpr int optionSlotModel = 700700; // a Tolven DSP model of the seed catalogue
constexpr const char* processor = "TOLVEN_DSP_3C";
constexpr const char* model = "TST-MODEL";
constexpr const char* fixedModel = "TST-FIXED";

// Module types of the tests. Limits are per core on the Tolven platform (the DSP_TOLVEN_MIPS
// element) and in total.
enum : int
{
    perCoreAndTotal = 9470001, // 4 per core, 6 in all
    perCoreOnly, // 4 per core
    noneAllowed, // limited, both limits 0
    excludesB, // lists B as excluded
    moduleB,
    notOnProcessor, // excludes the processor of the tests
    not96k, // not at 96 or 192 kHz
    plain
};

juce::String moduleXml(int id, const char* name, const char* attributes, const char* perCore = "0")
{
    return juce::String("<DEFINITION ID=\"") + juce::String(id) + "\" NAME=\"" + name + "\" DESC=\"Test\" " + attributes
        + "><IO G_1_T_0_IN=\"1\" G_1_T_0_OUT=\"1\" IN_1_TO_64=\"TRUE\"></IO><DSP_TOLVEN_MIPS PER_CORE_LIMIT=\""
        + perCore + "\" MIPS_BASE=\"1\" MIPS_1_CH=\"1\" MIPS_ADD_CH=\"1\" MEM_BASE=\"0 0 0 0 0 0 0\" MEM_1_CH=\"0\" "
        + "MEM_ADD_CH=\"0\"></DSP_TOLVEN_MIPS></DEFINITION>";
}

/** The loaded catalogue plus the test module types and two device models, one of them with fixed
    modules; the module types are made as DSP modules with their views. */
class TestDefinitions : public ZForwardingDefinitionAccess
{
public:
    TestDefinitions()
        : moduleClass(
            ZObjectFactory::Zget(), "TestSchematicEditorModule",
            { perCoreAndTotal, perCoreOnly, noneAllowed, excludesB, moduleB, notOnProcessor, not96k, plain },
            [](const ZFactoryArgument&) -> ZFactoryObject* { return new ZDSPCompilableComponent(); }, moduleViewType)
    {
        addModule(moduleXml(perCoreAndTotal, "TSTLIM6", "LIMITED_OBJ=\"TRUE\" TOTAL_LIMIT=\"6\"", "4"));
        addModule(moduleXml(perCoreOnly, "TSTLIM8", "LIMITED_OBJ=\"TRUE\"", "4"));
        addModule(moduleXml(noneAllowed, "TSTLIM0", "LIMITED_OBJ=\"TRUE\""));
        addModule(moduleXml(excludesB, "TSTEXCA", "EXCLUSIVE_MOD_ID=\"9470005\""));
        addModule(moduleXml(moduleB, "TSTEXCB", ""));
        addModule(moduleXml(notOnProcessor, "TSTNOPR", "EXCLUDED_PROCESSOR=\"(TOLVEN_DSP_3C)\""));
        addModule(moduleXml(not96k, "TSTNO96", "EXCLUDED_SAMPLING_RATE=\"1 2\""));
        addModule(moduleXml(plain, "TSTPLAIN", ""));
        addDevice(799981, model, "");
        addDevice(799982, fixedModel, "FIXED_MODS=\"TRUE\"");
        ZinstallAccess(this);
    }

    ~TestDefinitions() override { ZinstallAccess(nullptr); }

    ZObjectDefinition* ZgetDefinition(int id) const override
    {
        if (auto it = byId.find(id); it != byId.end())
            return it->second.get();
        return ZForwardingDefinitionAccess::ZgetDefinition(id);
    }

    ZObjectDefinition* ZgetDefinitionByName(const juce::String& name) const override
    {
        for (const auto& [id, definition] : byId)
            if (definition->ZgetName() == name)
                return definition.get();
        return ZForwardingDefinitionAccess::ZgetDefinitionByName(name);
    }

    ZObjectDefinition* operator[](int id) const { return byId.at(id).get(); }

private:
    void addModule(const juce::String& xml)
    {
        auto definition = ZSchematicTest::makeModuleDefinition(xml.toRawUTF8());
        ASSERT_NE(definition, nullptr) << xml;
        const int id = definition->ZgetID();
        byId[id] = std::move(definition);
    }

    void addDevice(int id, const char* name, const char* attributes)
    {
        auto definition = std::make_unique<ZTolvenDeviceDefinition>();
        const auto element =
            juce::parseXML(juce::String("<DEFINITION ID=\"") + juce::String(id) + "\" NAME=\"" + name
                           + "\" DESC=\"Test device\" PROCESSOR=\"" + processor + "\" " + attributes + "/>");
        ASSERT_EQ(definition->ZloadXML(element.get()), id);
        byId[id] = std::move(definition);
    }

    ZSchematicTest::ScopedCatalogue catalogue;
    ZObjectFactory::ZScopedTestClass moduleClass;
    std::map<int, std::unique_ptr<ZObjectDefinition>> byId;
};

/** A Tolven schematic of two cores, 1000 by 800, in a schematic editor of the test model. */
class ZSchematicEditorTest : public ::testing::Test
{
protected:
    ZSchematicEditorTest()
    {
        schematic->ZsetMinimumDocumentSize(1000, 800);
        editor = std::make_unique<ZSchematicEditor>(schematic.get());
        editor->ZinstantiateContainerGUIComponent();
        editor->ZsetDefinitionNames(model, processor);
        editor->ZaddListener(&displayListener);
    }

    ~ZSchematicEditorTest() override
    {
        editor.reset();
        ZMouseMoveEventFilter::ZdeleteInstance();
    }

    /** A new editor over the schematic as it now is (links made in the model included). */
    void reopen()
    {
        editor = std::make_unique<ZSchematicEditor>(schematic.get());
        editor->ZinstantiateContainerGUIComponent();
        editor->ZsetDefinitionNames(model, processor);
    }

    /** A module of the type, not yet in the schematic. */
    std::unique_ptr<ZDSPCompilableComponent> module(int type, juce::Rectangle<int> bounds = { 100, 100, 100, 60 })
    {
        auto made = ZModelTest::make<ZDSPCompilableComponent>(type, schematic.get());
        EXPECT_NE(made, nullptr) << type;
        if (made != nullptr)
            made->ZsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        return made;
    }

    /** Offers a module of the type to the placement rules, as a paste does; true when placed. */
    bool place(int type, juce::Rectangle<int> bounds = { 100, 100, 100, 60 })
    {
        auto made = module(type, bounds);
        if (made == nullptr || ! editor->ZdropOrPasteComponentToContainer(made.get()))
            return false;
        made.release();
        return true;
    }

    int countOf(int type) const
    {
        int count = 0;
        for (auto* child : schematic->ZgetChildrenOfType<ZDSPModuleComponent>())
            count += child->ZgetDefinitionID() == type ? 1 : 0;
        return count;
    }

    /** The drop of a library entry of the kind at the point. */
    void drop(int kind, ZObjectDefinition* definition, juce::Point<int> at)
    {
        auto* data = new ZDragAndDropData(kind);
        data->ZsetData(definition);
        const juce::DragAndDropTarget::SourceDetails details { juce::var(data), nullptr, at };
        ASSERT_TRUE(editor->isInterestedInDragSource(details));
        editor->itemDropped(details);
    }

    TestDefinitions definitions;
    ZGUITest::ScopedGlyphs glyphs;
    ZScriptedAlerts alerts;
    std::unique_ptr<ZSchematicContainer> schematic = ZSchematicTest::makeEmptySchematic(1, 2);
    ZEditorTest::RecordingDisplayListener displayListener;
    std::unique_ptr<ZSchematicEditor> editor;
};
} // namespace

TEST_F(ZSchematicEditorTest, limitedTypesStopAtThePerCoreOrTotalLimitWhicheverIsSmaller)
{
    struct Case
    {
        int type;
        int limit;
    };
    for (const auto& c : { Case { perCoreAndTotal, 6 }, Case { perCoreOnly, 8 }, Case { noneAllowed, 0 } })
    {
        SCOPED_TRACE(c.type);
        alerts.shown.clear();
        for (int i = 0; i < c.limit; ++i)
            ASSERT_TRUE(place(c.type)) << i;
        EXPECT_TRUE(alerts.shown.empty());

        EXPECT_FALSE(place(c.type));
        EXPECT_EQ(countOf(c.type), c.limit);
        ASSERT_EQ(alerts.shown.size(), 1u);
        const auto name = (*definitions[c.type]).ZgetName();
        EXPECT_EQ(alerts.shown[0].text,
                  "DSP module type \"" + name + "\" has reached the maximum: " + juce::String(c.limit)
                      + " for this design.");
        EXPECT_EQ(alerts.shown[0].title, "Application Information");
    }
}

TEST_F(ZSchematicEditorTest, exclusionIsOneSided)
{
    ASSERT_TRUE(place(moduleB));
    EXPECT_FALSE(place(excludesB));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text,
              "DSP module type \"TSTEXCA\" cannot co-exists with module type \"TSTEXCB\" for this design.");
    EXPECT_EQ(countOf(excludesB), 0);

    auto other = ZSchematicTest::makeEmptySchematic(1, 2);
    ZSchematicEditor otherEditor(other.get());
    otherEditor.ZsetDefinitionNames(model, processor);
    auto a = module(excludesB), b = module(moduleB);
    ASSERT_TRUE(otherEditor.ZdropOrPasteComponentToContainer(a.release()));
    EXPECT_TRUE(otherEditor.ZdropOrPasteComponentToContainer(b.release()));
    EXPECT_EQ(other->ZgetChildrenOfType<ZDSPModuleComponent>().size(), 2);
    EXPECT_EQ(alerts.shown.size(), 1u);
}

TEST_F(ZSchematicEditorTest, anUnsupportedProcessorOrRateWarnsAndStillPlacesTheModuleUnsupported)
{
    EXPECT_EQ(ZgetMessageText(124),
              "\n\nWill still place the module in the design.\n"
              "But may not be able to bring this design ONLINE for this device.");
    const juce::String willStill = ZgetMessageText(124);

    ASSERT_TRUE(place(notOnProcessor));
    ASSERT_TRUE(place(not96k));
    EXPECT_EQ(alerts.shown.size(), 1u);
    schematic->ZsetSamplingRateCode(1);
    ASSERT_TRUE(place(not96k));
    ASSERT_TRUE(place(plain));

    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].text,
              "DSP module type \"TSTNOPR\" is not supported by device model \"TST-MODEL\"" + willStill);
    EXPECT_EQ(alerts.shown[1].text,
              "DSP module type \"TSTNO96\" is not supported for device sampling rate : 96KHz" + willStill);

    const auto modules = schematic->ZgetChildrenOfType<ZDSPModuleComponent>();
    ASSERT_EQ(modules.size(), 4);
    EXPECT_FALSE(modules[0]->ZisSupported());
    EXPECT_TRUE(modules[1]->ZisSupported());
    EXPECT_FALSE(modules[2]->ZisSupported());
    EXPECT_TRUE(modules[3]->ZisSupported());
}

TEST_F(ZSchematicEditorTest, beforeTheDeviceIsNamedNoModuleIsSupported)
{
    ZSchematicEditor unnamed(schematic.get());
    auto made = module(plain);
    ASSERT_TRUE(unnamed.ZdropOrPasteComponentToContainer(made.get()));
    auto* placed = made.release();
    EXPECT_FALSE(dynamic_cast<ZDSPModuleComponent*>(placed)->ZisSupported());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(alerts.shown[0].text.startsWith("DSP module type \"TSTPLAIN\" is not supported by device model \"\""));
}

TEST_F(ZSchematicEditorTest, objectsStickingOutArePulledInsideAndSnappedOnlyThen)
{
    struct Case
    {
        juce::Rectangle<int> offered;
        juce::Point<int> placed;
    };
    for (const auto& c : {
             Case { { 990, 400, 100, 60 }, { 900, 400 } }, // over the right edge
             Case { { 333, 217, 100, 60 }, { 333, 217 } }, // inside: kept unsnapped
             Case { { 333, 777, 100, 60 }, { 330, 740 } }, // over the bottom edge
             Case { { 995, 795, 100, 60 }, { 900, 740 } }, // both
             Case { { 50, 100, 1200, 60 }, { 0, 100 } }, // wider than the schematic
             Case { { 55, 37, 100, 900 }, { 50, 0 } }, // higher than the schematic
         })
    {
        SCOPED_TRACE(c.offered.toString());
        auto made = module(plain, c.offered);
        auto* raw = made.get();
        ASSERT_TRUE(editor->ZdropOrPasteComponentToContainer(made.release()));
        EXPECT_EQ(juce::Point<int>(raw->ZgetX(), raw->ZgetY()), c.placed);
        // The next case meets the schematic as it was.
        schematic->ZremoveChild(raw);
        ASSERT_EQ(schematic->ZgetContainerWidth(), 1000);
    }
}

TEST_F(ZSchematicEditorTest, aDroppedModuleIsSnappedPulledInsideNamedAndSelected)
{
    drop(ZDragAndDropData::dspModuleDefinition, definitions[plain], { 995, 402 });

    const auto modules = schematic->ZgetChildrenOfType<ZDSPModuleComponent>();
    ASSERT_EQ(modules.size(), 1);
    auto* placed = modules[0];
    EXPECT_EQ(placed->ZgetName(), "TSTPLAIN");
    // Snapped to (990, 400) by the drop, then pulled back inside the right edge.
    int x = 1000 - placed->ZgetWidth(), y = 400;
    ZsnapPointToGrid(x, y);
    EXPECT_EQ(juce::Point<int>(placed->ZgetX(), placed->ZgetY()), juce::Point<int>(x, y));
    EXPECT_EQ(displayListener.selectionChanges, 1);
    ASSERT_EQ(editor->ZgetNumSelectedComponents(), 1);
    EXPECT_EQ(editor->ZgetSelectedViews()[0]->ZgetDataModel(), placed);
    EXPECT_EQ(editor->ZgetSelectedViews()[0]->getPosition(), juce::Point<int>(x, y));
    EXPECT_FALSE(editor->ZisAutoSelecting());

    editor->setSize(1000, 800);
    ZWindowTest::Window::writeSnapshot(*editor, "schematic-editor-dropped-module");
}

TEST_F(ZSchematicEditorTest, dropsAreTakenByKindAndRefusedOnesLeaveNothing)
{
    struct Case
    {
        int kind;
        bool interested;
    };
    for (const auto& c :
         { Case { ZDragAndDropData::deviceDefinition, false },
           Case { ZDragAndDropData::systemComponentDefinition, true },
           Case { ZDragAndDropData::dspModuleDefinition, true },
           Case { ZDragAndDropData::controlBlockDefinition, false }, Case { ZDragAndDropData::draggedViews, false },
           Case { ZDragAndDropData::draggedPoints, true }, Case { ZDragAndDropData::awSuperModuleDefinition, true } })
    {
        auto* data = new ZDragAndDropData(c.kind);
        const juce::DragAndDropTarget::SourceDetails details { juce::var(data), nullptr, { 10, 10 } };
        EXPECT_EQ(editor->isInterestedInDragSource(details), c.interested) << c.kind;
    }

    // A drawn link and a module payload under the wrong kind create nothing.
    auto* link = new ZDragAndDropData(ZDragAndDropData::draggedPoints);
    editor->itemDropped({ juce::var(link), nullptr, { 10, 10 } });
    auto* wrong = new ZDragAndDropData(ZDragAndDropData::systemComponentDefinition);
    wrong->ZsetData(definitions[plain]);
    editor->itemDropped({ juce::var(wrong), nullptr, { 10, 10 } });
    EXPECT_EQ(schematic->ZgetNumChildren(), 0);

    // A read-only editor takes nothing.
    editor->ZsetEditable(false);
    auto* module = new ZDragAndDropData(ZDragAndDropData::dspModuleDefinition);
    module->ZsetData(definitions[plain]);
    const juce::DragAndDropTarget::SourceDetails details { juce::var(module), nullptr, { 10, 10 } };
    EXPECT_FALSE(editor->isInterestedInDragSource(details));
    editor->itemDropped(details);
    EXPECT_EQ(schematic->ZgetNumChildren(), 0);

    // A refused drop deletes what it made.
    editor->ZsetEditable(true);
    drop(ZDragAndDropData::dspModuleDefinition, definitions[noneAllowed], { 10, 10 });
    EXPECT_EQ(schematic->ZgetNumChildren(), 0);
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 0);
}

TEST_F(ZSchematicEditorTest, aFixedArchitectureTakesNoModulesAndDeletesNoViewsButLinks)
{
    ASSERT_TRUE(place(plain, { 100, 100, 100, 60 }));
    ASSERT_TRUE(place(plain, { 400, 100, 100, 60 }));
    const auto modules = schematic->ZgetChildrenOfType<ZDSPCompilableComponent>();
    ASSERT_NE(ZModelTest::connect(*modules[0], 0, *modules[1], 0), nullptr);
    reopen();
    alerts.shown.clear();

    editor->ZsetDefinitionNames(fixedModel, processor);
    const juce::String fixedText = "This device is a fixed architecture device, you cannot add/delete modules "
                                   "into/from the design.";
    EXPECT_FALSE(place(plain));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].text, fixedText);

    // A view selected: nothing goes.
    auto* view = editor->ZgetChildViewAs<ZGUIDSPModuleComponent>(modules[0]->ZgetCompID());
    ASSERT_NE(view, nullptr);
    editor->ZselectComponent(view);
    editor->ZdeleteSelection();
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].text, fixedText);
    EXPECT_EQ(schematic->ZgetChildrenOfType<ZDSPCompilableComponent>().size(), 2);
}

TEST_F(ZSchematicEditorTest, aFixedArchitectureStillDeletesSelectedLinks)
{
    ASSERT_TRUE(place(plain, { 100, 100, 100, 60 }));
    ASSERT_TRUE(place(plain, { 400, 100, 100, 60 }));
    const auto modules = schematic->ZgetChildrenOfType<ZDSPCompilableComponent>();
    ASSERT_NE(ZModelTest::connect(*modules[0], 0, *modules[1], 0), nullptr);
    reopen();
    editor->ZsetDefinitionNames(fixedModel, processor);
    alerts.shown.clear();

    auto* output = editor->ZgetChildViewAs<ZGUIDSPModuleComponent>(modules[0]->ZgetCompID())->ZgetOutputPoint(0);
    ASSERT_NE(output, nullptr);
    ASSERT_EQ(output->ZgetNumOutputLinks(), 1);
    editor->ZselectLink(output->ZgetOutputLink(0));
    ASSERT_EQ(editor->ZgetNumSelectedComponents(), 0);
    editor->ZdeleteSelection();
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(output->ZgetNumOutputLinks(), 0);
    EXPECT_EQ(schematic->ZgetChildrenOfType<ZDSPCompilableComponent>().size(), 2);
}

TEST_F(ZSchematicEditorTest, aFixedArchitectureOffersNoLibraryAndOthersOfferModules)
{
    struct Probe : ZSchematicEditor
    {
        using ZSchematicEditor::zgetOfferedLibraryKind;
        using ZSchematicEditor::ZSchematicEditor;
    };
    Probe probe(schematic.get());
    EXPECT_TRUE(probe.ZisZoomable());
    EXPECT_EQ(probe.zgetOfferedLibraryKind(), 2);
    probe.ZsetDefinitionNames(model, processor);
    EXPECT_EQ(probe.zgetOfferedLibraryKind(), 2);
    probe.ZsetDefinitionNames(fixedModel, processor);
    EXPECT_EQ(probe.zgetOfferedLibraryKind(), 0);
    probe.ZsetDefinitionNames(model, processor);
    EXPECT_EQ(probe.zgetOfferedLibraryKind(), 2);
    probe.ZsetDefinitionNames(fixedModel, processor);
    EXPECT_EQ(probe.ZgetPhysicalModelName(), fixedModel);
    EXPECT_EQ(probe.ZgetProcessorName(), processor);
}

TEST_F(ZSchematicEditorTest, aSamplingRateChoiceOutsideTheListIsRefusedAndLogged)
{
    ZLogCapture log;
    for (const int value : { 0, 4, -1, 1000 })
    {
        EXPECT_FALSE(editor->ZsetPropertyValue(ZSchematicEditor::samplingRateProperty, value)) << value;
        EXPECT_EQ(schematic->ZgetSamplingRateCode(), 0);
    }
    EXPECT_TRUE(alerts.shown.empty());
    const auto lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ZSchematicEditor::ZsetPropertyValue: Sampling rate choice out of range: 4"),
              lines.end());
}

TEST_F(ZSchematicEditorTest, aNewSamplingRateRechecksTheModulesAndListsTheUnsupportedOnes)
{
    ASSERT_TRUE(place(not96k));
    ASSERT_TRUE(place(plain));
    ASSERT_TRUE(alerts.shown.empty());

    EXPECT_TRUE(editor->ZsetPropertyValue(ZSchematicEditor::samplingRateProperty, 2));
    EXPECT_EQ(schematic->ZgetSamplingRateCode(), 1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_TRUE(alerts.shown[0].text.contains("TSTNO96"));
    EXPECT_FALSE(alerts.shown[0].text.contains("TSTPLAIN"));
    EXPECT_FALSE(schematic->ZgetChildrenOfType<ZDSPModuleComponent>()[0]->ZisSupported());

    // Back at 48 kHz every module runs: no box, and the flags renewed.
    EXPECT_TRUE(editor->ZsetPropertyValue(ZSchematicEditor::samplingRateProperty, 1));
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(schematic->ZgetChildrenOfType<ZDSPModuleComponent>()[0]->ZisSupported());
}

//==============================================================================
namespace
{
// A device model of the seed catalogue with four option slots, the Dante option and at most 16
// analog inputs, and two of its boards.
constexpr int optionSlotDevice = 700700;
constexpr int eightMicIn = 600102;
constexpr int dante32At48k = 600113;

/** The card part of a device, as the project's devices have it. */
class CardDevice : public ZCardConnectivityComponent
{
};

/** A Tolven schematic owned by a card device of the option-slot model, with the 48 kHz Dante card
    and eight microphone inputs in each of the first two slots. */
class ZSchematicEditorCardTest : public ::testing::Test
{
protected:
    ZSchematicEditorCardTest()
    {
        device->ZsetDefinitionID(optionSlotDevice);
        device->ZobjectInitialize();
        EXPECT_TRUE(device->ZreConstructIOPointsFromDefinition());
        EXPECT_TRUE(device->ZsetDanteOptionCard(dante32At48k));
        EXPECT_TRUE(device->ZsetSlotCard(0, eightMicIn));
        EXPECT_TRUE(device->ZsetSlotCard(1, eightMicIn));
        editor = std::make_unique<ZSchematicEditor>(schematic.get());
        editor->ZsetDefinitionNames(model, processor);
    }

    ~ZSchematicEditorCardTest() override { editor.reset(); }

    ZSchematicTest::ScopedCatalogue catalogue;
    ZScriptedAlerts alerts;
    std::unique_ptr<CardDevice> device = std::make_unique<CardDevice>();
    std::unique_ptr<ZSchematicContainer> schematic =
        ZSchematicTest::makeEmptySchematic(1, 2, {}, ZSchematicContainer::definitionId, device.get());
    std::unique_ptr<ZSchematicEditor> editor;
};
} // namespace

TEST_F(ZSchematicEditorCardTest, aRateTheCardsDoNotRunAsksFirstAndCancelChangesNothing)
{
    juce::String question;
    ASSERT_FALSE(device->ZgetUnsupportedCardsText(1, question));

    alerts.ZqueueAnswer(0);
    EXPECT_FALSE(editor->ZsetPropertyValue(ZSchematicEditor::samplingRateProperty, 2));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::askYesCancel);
    EXPECT_EQ(alerts.shown[0].text, question);
    EXPECT_EQ(schematic->ZgetSamplingRateCode(), 0);
    EXPECT_EQ(device->ZgetDanteOptionCardID(), dante32At48k);

    alerts.ZqueueAnswer(1);
    EXPECT_TRUE(editor->ZsetPropertyValue(ZSchematicEditor::samplingRateProperty, 2));
    EXPECT_EQ(schematic->ZgetSamplingRateCode(), 1);
    EXPECT_NE(device->ZgetDanteOptionCardID(), dante32At48k);
    juce::String none;
    EXPECT_TRUE(device->ZgetUnsupportedCardsText(1, none));
}

TEST_F(ZSchematicEditorCardTest, aRefusedCardSlotShowsItsReasonAndKeepsTheSlot)
{
    // A third eight-input board goes over the model's 16 analog inputs.
    juce::String reason;
    ASSERT_FALSE(device->ZcheckSlotCardChoice(2, "8 Mic/Line Inputs", reason));
    const int before = device->ZgetSlotCardID(2);

    EXPECT_FALSE(editor->ZsetPropertyValue(ZSchematicEditor::firstCardSlotProperty + 2, "8 Mic/Line Inputs"));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].kind, ZAlertHandler::Kind::warnOkCancel);
    EXPECT_EQ(alerts.shown[0].text, reason);
    EXPECT_EQ(device->ZgetSlotCardID(2), before);
}

TEST_F(ZSchematicEditorTest, aModulePlacedInAProjectDevicesSchematicBringsItsPresetsToTheProject)
{
    auto project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    ASSERT_NE(project, nullptr);
    auto* device = project->ZadoptChild(ZModelTest::make<ZTolvenDSPDevice>(optionSlotModel, project.get()));
    ASSERT_NE(device, nullptr);
    ASSERT_NE(device->ZcreateDefaultChild(), nullptr);
    auto* deviceSchematic = dynamic_cast<ZSchematicContainer*>(device->ZgetChildAt(0));
    ASSERT_NE(deviceSchematic, nullptr);
    ASSERT_EQ(project->ZgetPresetContainer()->ZgetProjectPreset(5), nullptr);

    ZSchematicEditor deviceEditor(deviceSchematic);
    deviceEditor.ZsetDefinitionNames(model, processor);
    auto made = ZModelTest::make<ZDSPCompilableComponent>(catalogueGain, deviceSchematic);
    ASSERT_NE(made, nullptr);
    made->ZreConstructIOPointsFromDefinition();
    made->zcreateEmptyPreset(5);
    ASSERT_TRUE(deviceEditor.ZdropOrPasteComponentToContainer(made.release()));
    EXPECT_NE(project->ZgetPresetContainer()->ZgetProjectPreset(5), nullptr);
}

TEST_F(ZSchematicEditorTest, aDroppedSystemComponentIsPlacedWithoutTheModuleRules)
{
    // A rectangle of the drawing elements, on a design with fixed modules.
    editor->ZsetDefinitionNames(fixedModel, processor);
    auto* rectangle = ZDefinitionAccess::ZfindDefinition(70011);
    ASSERT_NE(rectangle, nullptr);
    drop(ZDragAndDropData::systemComponentDefinition, rectangle, { 123, 257 });

    ASSERT_EQ(schematic->ZgetNumChildren(), 1);
    auto* placed = dynamic_cast<ZSizableComponent*>(schematic->ZgetChildAt(0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->ZgetDefinitionID(), 70011);
    EXPECT_EQ(juce::Point<int>(placed->ZgetX(), placed->ZgetY()), juce::Point<int>(120, 250));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(editor->ZgetNumSelectedComponents(), 1);
}
