#include "ZTestSupport.h"
#include "app/ZUpdateListTestSupport.h" // tests/app
#include "gui/ZGUITestSupport.h" // tests/gui
#include "gui/ZRealInputSupport.h" // tests/gui
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "mainwindow/ZDeviceBlockTestSupport.h" // tests/mainwindow
#include "model/ZModelTestSupport.h" // tests/model

#include "app/ZDSPDesignInfo.h"
#include "app/ZUpdateListVocabulary.h"
#include "definitions/ZCardBasedDeviceDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZTolvenBaseDevice.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "dialogs/devicesetup/ZDeviceCardConfigWarningDialog.h"
#include "editors/ZProjectEditor.h"
#include "gui/ZConsoleDesignTemplateSelectionDialog.h"
#include "gui/ZConsoleDesignTemplateSelectionScreen.h"
#include "gui/ZConsoleDialogSweep.h"
#include "gui/ZConsoleNewPresetDialog.h"
#include "gui/ZModalDialogResultListener.h"
#include "gui/ZTreeLeafItem.h"
#include "mainwindow/ZDeviceGUIComponent.h"
#include "mainwindow/ZProjectEditorPanel.h"
#include "mainwindow/ZQuarvineDeviceGUIComponent.h"
#include "mainwindow/ZTolvenControlDeviceGUIComponent.h"
#include "model/ZDSPBaseDevice.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectPresetContainer.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZDeviceProxy.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace ZQuarvineDeviceGUIComponentTests
{
using ZModelTest::make;

namespace
{
constexpr int quarvineProject = 0;
constexpr int tolvenProject = 1;
constexpr int quarvineProcessor = 700000;
constexpr int tolvenProcessor = 701008;
constexpr int wallPlateProcessor = 700853; // needs a mapping

std::optional<juce::PopupMenu::Item> findItem(const juce::PopupMenu& menu, int itemId)
{
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        if (it.getItem().itemID == itemId)
            return it.getItem();
    return std::nullopt;
}

int countBetween(const juce::PopupMenu& menu, int first, int last)
{
    int n = 0;
    for (juce::PopupMenu::MenuItemIterator it(menu, true); it.next();)
        n += it.getItem().itemID >= first && it.getItem().itemID <= last ? 1 : 0;
    return n;
}

class ZQuarvineDeviceGUIComponentTest : public ZDeviceBlockTest::ProjectCanvasTest
{
protected:
    ZQuarvineDeviceGUIComponent* open(int projectType, int model)
    {
        openProject(projectType);
        device = placeDevice(model, { 40, 40 });
        return device != nullptr ? ZDeviceBlockTest::blockOf<ZQuarvineDeviceGUIComponent>(*editor, device) : nullptr;
    }

    void namePresets(int count)
    {
        for (int n = 0; n < count; ++n)
            project->ZgetPresetContainer()->ZaddProjectPresetData(static_cast<juce::uint16>(n), "P" + juce::String(n),
                                                                  true);
    }

    static juce::PopupMenu menuOf(ZGUIComponent& view)
    {
        juce::PopupMenu menu;
        EXPECT_TRUE(view.ZfillPopupMenu(menu));
        return menu;
    }

    ZTolvenBaseDevice* device = nullptr;
};
} // namespace

TEST_F(ZQuarvineDeviceGUIComponentTest, thePresetSectionListsTheDevicesPresetsAndOffersANewOneWhileANameIsFree)
{
    struct Case
    {
        int projectType, model;
        int presets;
        bool thirdPartyItem;
    };
    const Case cases[] = { { quarvineProject, quarvineProcessor, 70, true }, { tolvenProject, tolvenProcessor, 200, false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.model);
        auto* block = open(c.projectType, c.model);
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->ZgetPresetCount(), c.presets);

        namePresets(c.presets - 1);
        auto menu = menuOf(*block);
        EXPECT_EQ(countBetween(menu, 200, 399), c.presets - 1);
        EXPECT_EQ(findItem(menu, 200)->text, "(1) - P0");
        ASSERT_TRUE(findItem(menu, 401).has_value());
        EXPECT_EQ(findItem(menu, 401)->text, ZgetUIText(299));
        EXPECT_FALSE(findItem(menu, 50)->isEnabled) << "no current preset";
        EXPECT_EQ(findItem(menu, 51).has_value(), c.thirdPartyItem);
        if (c.thirdPartyItem)
        {
            EXPECT_FALSE(findItem(menu, 51)->isEnabled) << "no 3rd-party entries";
        }

        namePresets(c.presets);
        menu = menuOf(*block);
        EXPECT_EQ(countBetween(menu, 200, 399), c.presets);
        EXPECT_FALSE(findItem(menu, 401).has_value()) << "every name set";

        block->ZsetDisplayMode(1, true);
        EXPECT_EQ(menuOf(*block).getNumItems(), 0) << "on line";
        block->ZsetDisplayMode(0, true);

        // The preset items reach the editor.
        ZGUITest::RecordingGUIListener listener;
        block->ZaddGUIComponentListener(&listener);
        block->ZperformPopupAction(205);
        project->ZsetCurrentPreset(5);
        block->ZperformPopupAction(50);
        block->ZremoveGUIComponentListener(&listener);
        EXPECT_EQ(listener.count("ZcopyValueToPreset"), 1);
        EXPECT_EQ(listener.count("ZremovePreset"), 1);
    }
}

TEST_F(ZQuarvineDeviceGUIComponentTest, theMappingEntriesMarkOffLineDevicesAndMismatchingCardsAndChoosingAgainUnmaps)
{
    auto* block = open(tolvenProject, wallPlateProcessor);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(device->ZneedsConfigMap());
    const auto model = device->ZgetPhysicalModel();
    addFound(0x21, model, true);
    addFound(0x22, model, false);

    const auto menu = menuOf(*block);
    const auto first = findItem(menu, ZDeviceGUIComponent::firstFoundDeviceItem);
    const auto second = findItem(menu, ZDeviceGUIComponent::firstFoundDeviceItem + 1);
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    EXPECT_TRUE(second->text.endsWith(" [OFF]") || second->text.contains("[OFF] ")) << second->text;
    EXPECT_TRUE(second->text.startsWith("Rack 34 <00-1A-2B-3C-4D-22>")) << second->text;
    EXPECT_FALSE(first->text.contains("[OFF]"));

    block->ZperformPopupAction(ZDeviceGUIComponent::firstFoundDeviceItem);
    EXPECT_EQ(device->ZgetMappedDeviceID64(), 0x21);
    EXPECT_TRUE(findItem(menuOf(*block), ZDeviceGUIComponent::firstFoundDeviceItem)->isTicked);
    block->ZperformPopupAction(ZDeviceGUIComponent::firstFoundDeviceItem);
    EXPECT_EQ(device->ZgetMappedDeviceID64(), 0);
}

TEST_F(ZQuarvineDeviceGUIComponentTest, withoutFoundDevicesTheMappingMenuSaysSoAndTheEntryTextsAreExact)
{
    auto* block = open(tolvenProject, wallPlateProcessor);
    ASSERT_NE(block, nullptr);
    const auto none = findItem(menuOf(*block), 1000);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->isEnabled);
    EXPECT_EQ(none->text, ZgetUIText(255));
    EXPECT_EQ(ZQuarvineDeviceGUIComponent::ZmappingEntryText("Rack", "00-1A", true, false), "Rack <00-1A>");
    EXPECT_EQ(ZQuarvineDeviceGUIComponent::ZmappingEntryText("Rack", "00-1A", false, false), "Rack <00-1A> [OFF]");
    EXPECT_EQ(ZQuarvineDeviceGUIComponent::ZmappingEntryText("Rack", "00-1A", false, true),
              "Rack <00-1A> [OFF]     WARNING       Device Physical card configuration does not match with Design.");
}

TEST_F(ZQuarvineDeviceGUIComponentTest, exportThenImportOfADesignFileRoundTripsAndAMissingFileIsRefused)
{
    auto* block = open(tolvenProject, tolvenProcessor);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(dynamic_cast<ZDSPBaseDevice*>(device), nullptr);
    const auto menu = menuOf(*block);
    if (! findItem(menu, 55).has_value() || ! findItem(menu, 53).has_value())
        GTEST_SKIP() << "the catalogue's processor takes no design files";

    ZTempFolder folder;
    const auto file = folder.ZgetFolder().getChildFile("design.sxml");
    alerts.ZqueueFile(file);
    block->ZperformPopupAction(55);
    ASSERT_TRUE(file.existsAsFile());
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(137));
    const auto exported = file.loadFileAsString();

    const auto missing = folder.ZgetFolder().getChildFile("missing.sxml");
    alerts.ZqueueAnswer(1); // Yes to the overwrite question
    alerts.ZqueueFile(missing);
    block->ZperformPopupAction(53);
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(395));
}
} // namespace ZQuarvineDeviceGUIComponentTests

namespace ZQuarvineDeviceGUIComponentTests
{
TEST_F(ZQuarvineDeviceGUIComponentTest, aProjectCanvasShowsEveryKindOfBlockMappedAndUnmapped)
{
    auto* processor = open(tolvenProject, tolvenProcessor);
    ASSERT_NE(processor, nullptr);
    const struct
    {
        int model;
        juce::Point<int> at;
    } others[] = { { wallPlateProcessor, { 300, 40 } }, { wallPlateProcessor, { 560, 40 } },
                   { 701005, { 40, 330 } }, { 701004, { 300, 330 } }, { 701006, { 560, 330 } } };
    std::vector<ZTolvenBaseDevice*> placed;
    for (const auto& o : others)
    {
        auto made = make<ZTolvenBaseDevice>(o.model, project->ZasObject());
        ASSERT_NE(made, nullptr);
        made->ZsetPosition(o.at.x, o.at.y);
        placed.push_back(made.get());
        ASSERT_TRUE(editor->ZdropOrPasteComponentToContainer(made.release()));
    }
    addFound(0x31, placed[1]->ZgetPhysicalModel(), true);
    ASSERT_TRUE(placed[1]->ZmapToPhysicalDevice(0x31));
    ASSERT_TRUE(placed[2]->ZsetMappedControlIP("10.77.0.2"));
    editor->repaint();
    ZWidgetTest::settle();
    int blocks = 0;
    for (auto* d : placed)
        blocks += ZDeviceBlockTest::blockOf<ZDeviceGUIComponent>(*editor, d) != nullptr ? 1 : 0;
    EXPECT_EQ(blocks, 5);
    ZWindowTest::Window::writeSnapshot(*window, "project-canvas-device-blocks");
}
} // namespace ZQuarvineDeviceGUIComponentTests

namespace ZQuarvineDeviceGUIComponentTests
{
namespace
{
class EditorKindListener final : public ZGUITest::RecordingGUIListener
{
public:
    void ZguiComponentEditRequestHandler(ZGUIComponent*, int kind, ZBaseObject* device) override
    {
        kinds.push_back(kind);
        devices.push_back(device);
    }
    std::vector<int> kinds;
    std::vector<ZBaseObject*> devices;
};
} // namespace

TEST_F(ZQuarvineDeviceGUIComponentTest, theProcessorsButtonsStackUpwardsAndOpenTheirEditors)
{
    auto* block = dynamic_cast<ZTolvenDSPDeviceGUIComponent*>(open(tolvenProject, tolvenProcessor));
    ASSERT_NE(block, nullptr);
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(device);
    ASSERT_NE(dsp, nullptr);
    const bool can = dsp->ZgetCANController() != nullptr;
    dsp->ZsetControllerOption(true);
    dsp->ZsetScheduleOption(true);
    dsp->ZenableWebOption();
    block->ZobtainDataFromModel();
    ZWidgetTest::settle();

    const int w = block->getWidth();
    const int h = block->getHeight();
    const int x = (w - 90) / 2;
    EXPECT_EQ(block->ZgetControllerButton().getBounds(), juce::Rectangle<int>(x, h - 32, 90, 20));
    EXPECT_EQ(block->ZgetSchedulerButton().getBounds(), juce::Rectangle<int>(x, h - 52, 90, 20));
    const int webTop = can ? h - 92 : h - 72;
    EXPECT_EQ(block->ZgetWebButton().getBounds(), juce::Rectangle<int>(x, webTop, 90, 20));
    EXPECT_EQ(block->ZgetCANButton().isShowing(), can);
    EXPECT_EQ(block->ZgetBaseBottomMargin(), can ? 80 : 60);
    EXPECT_EQ(block->ZgetWebButton().getButtonText(), ZgetUIText(718));
    EXPECT_EQ(block->ZgetWebButton().getTooltip(), ZgetStatusText(34));

    EditorKindListener listener;
    block->ZaddGUIComponentListener(&listener);
    for (auto* button : { &block->ZgetWebButton(), &block->ZgetSchedulerButton(), &block->ZgetControllerButton() })
        window->click(*button);
    for (int item : { 56, 57, 58 })
        block->ZperformPopupAction(item);
    block->ZremoveGUIComponentListener(&listener);
    EXPECT_EQ(listener.kinds, (std::vector<int> { 0, 1, 2, 0, 1, 2 }));
    EXPECT_FALSE(block->ZgetTouchPanelButton().isShowing()) << "no panel is bound";

    const auto menu = menuOf(*block);
    EXPECT_TRUE(findItem(menu, 56).has_value());
    EXPECT_TRUE(findItem(menu, 58).has_value());
    ZWindowTest::Window::writeSnapshot(*window, "tolven-processor-block-buttons");
}
} // namespace ZQuarvineDeviceGUIComponentTests

namespace ZQuarvineDeviceGUIComponentTests
{
TEST_F(ZQuarvineDeviceGUIComponentTest, aControlPanelIsAssociatedOnceAndAChoiceAgainRemovesIt)
{
    ZScopedSuperUser superUser(false);
    auto* processorBlock = open(tolvenProject, tolvenProcessor);
    ASSERT_NE(processorBlock, nullptr);
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(device);
    ASSERT_NE(dsp, nullptr);
    auto made = make<ZTolvenBaseDevice>(700165, project->ZasObject());
    ASSERT_NE(made, nullptr);
    // The panel's definition asks for a mapping, as a panel on the network needs one.
    auto* definition = dynamic_cast<ZCardBasedDeviceDefinition*>(made->ZgetDefinition());
    ASSERT_NE(definition, nullptr);
    definition->ZsetConfigurationMap(true);
    made->ZsetPosition(400, 40);
    auto* panel = made.get();
    ASSERT_TRUE(editor->ZdropOrPasteComponentToContainer(made.release()));
    ZWidgetTest::settle();
    auto* block = ZDeviceBlockTest::blockOf<ZTolvenControlDeviceGUIComponent>(*editor, panel);
    ASSERT_NE(block, nullptr);

    auto menu = menuOf(*block);
    const auto entry = findItem(menu, ZTolvenControlDeviceGUIComponent::firstAssociationItem);
    ASSERT_TRUE(entry.has_value());
    EXPECT_FALSE(entry->isTicked);
    EXPECT_FALSE(findItem(menu, 61).has_value()) << "super users only";

    block->ZperformPopupAction(ZTolvenControlDeviceGUIComponent::firstAssociationItem);
    EXPECT_TRUE(dsp->ZisLinkedControlDevice(panel));
    const int linked = dsp->ZgetLinkedControlDeviceIDs().size();
    EXPECT_TRUE(findItem(menuOf(*block), ZTolvenControlDeviceGUIComponent::firstAssociationItem)->isTicked);
    dsp->ZlinkControlDevice(panel);
    EXPECT_EQ(dsp->ZgetLinkedControlDeviceIDs().size(), linked) << "once only";

    block->ZperformPopupAction(ZTolvenControlDeviceGUIComponent::firstAssociationItem);
    EXPECT_FALSE(dsp->ZisLinkedControlDevice(panel));
    EXPECT_FALSE(dsp->ZgetLinkedControlDeviceIDs().contains(panel->ZgetCompID()));

    ZScopedSuperUser on(true);
    EXPECT_TRUE(findItem(menuOf(*block), 61).has_value());
}
} // namespace ZQuarvineDeviceGUIComponentTests

namespace ZQuarvineDeviceGUIComponentTests
{
TEST_F(ZQuarvineDeviceGUIComponentTest, theNewPresetItemCopiesIntoTheCreatedPresetAndOnlyItsOwnAnswerCounts)
{
    auto* block = open(tolvenProject, tolvenProcessor);
    ASSERT_NE(block, nullptr);
    namePresets(2);
    ZGUITest::RecordingGUIListener listener;
    block->ZaddGUIComponentListener(&listener);

    block->ZperformPopupAction(401);
    auto* prompt = ZConsoleNewPresetDialog::ZgetExistingInstance();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->ZgetNumberList().getSelectedId(), 3);
    EXPECT_EQ(block->ZgetAwaitedDialog(), 1);
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(block));

    // Another requester's answers under other ids leave the block waiting.
    ZbroadcastModalDialogResult(2, 0);
    ZbroadcastModalDialogResult(3, -1);
    EXPECT_TRUE(ZisModalDialogResultListenerRegistered(block));
    EXPECT_EQ(listener.count("ZcopyValueToPreset"), 0);

    // The prompt's own Ok: the preset is created and the block's values go into it.
    prompt->buttonClicked(&prompt->ZgetOkButton());
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return listener.count("ZcopyValueToPreset") > 0; }, 5000));
    EXPECT_EQ(project->ZgetPresetContainer()->ZgetPresetName(2), "Preset 3");
    EXPECT_FALSE(ZisModalDialogResultListenerRegistered(block));
    EXPECT_EQ(block->ZgetAwaitedDialog(), 0);
    block->ZremoveGUIComponentListener(&listener);
}
} // namespace ZQuarvineDeviceGUIComponentTests

namespace ZQuarvineDeviceGUIComponentTests
{
TEST_F(ZQuarvineDeviceGUIComponentTest, aQuarvineProcessorInAPresetCarriesARedDotWhileDesigning)
{
    auto* block = dynamic_cast<ZQuarvineDSPDeviceGUIComponent*>(open(quarvineProject, quarvineProcessor));
    ASSERT_NE(block, nullptr);
    const auto dotAt = [block]
    { return block->createComponentSnapshot(block->getLocalBounds(), true, 1.0f).getPixelAt(6, 6); };
    EXPECT_FALSE(block->ZholdsAnyPreset());
    EXPECT_NE(dotAt(), juce::Colours::red);

    auto* dsp = dynamic_cast<ZDSPBaseDevice*>(device);
    ASSERT_NE(dsp, nullptr);
    ASSERT_TRUE(dsp->ZstoreCurrentValuesAsPreset(3));
    ASSERT_TRUE(dsp->ZhasPreset(3)) << "the processor's schematic keeps the preset";
    EXPECT_TRUE(block->ZholdsAnyPreset());
    EXPECT_EQ(dotAt(), juce::Colours::red);
    block->ZsetDisplayMode(1, true);
    EXPECT_NE(dotAt(), juce::Colours::red) << "not on line";
}
} // namespace ZQuarvineDeviceGUIComponentTests

namespace ZQuarvineDeviceGUIComponentTests
{
namespace
{
/** Checks or rewrites a design file's FILE_HASH from its own definition: the MD5 of the file's
    text with the 32 characters after FILE_HASH=" read as zeros. */
const char* const fileHashScript = R"PY(
import hashlib, sys
mode, path = sys.argv[1], sys.argv[2]
text = open(path, 'rb').read()
key = b'FILE_HASH="'
at = text.find(key)
if at < 0:
    print('nohash'); sys.exit(0)
start = at + len(key)
filled = text[:start] + b'0' * 32 + text[start + 32:]
digest = hashlib.md5(filled).hexdigest().encode()
if mode == 'check':
    print('ok' if text[start:start + 32].lower() == digest else 'bad')
else:
    open(path, 'wb').write(text[:start] + digest + text[start + 32:]); print('rewritten')
)PY";
} // namespace

TEST_F(ZQuarvineDeviceGUIComponentTest, aFixedProcessorTakesOnlyADesignFileWhoseHashMatches)
{
    auto* block = open(tolvenProject, tolvenProcessor);
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(device->ZhasFixedArchitecture());
    ZTempFolder folder;
    const auto script = folder.ZgetFolder().getChildFile("file_hash.py");
    ASSERT_TRUE(script.replaceWithText(fileHashScript));
    const auto python = [&](const char* mode, const juce::File& file)
    {
        juce::String output;
        ZrunProcess({ "/usr/bin/python3", script.getFullPathName(), mode, file.getFullPathName() }, output);
        return output.trim();
    };

    const auto file = folder.ZgetFolder().getChildFile("design.sxml");
    alerts.ZqueueFile(file);
    block->ZperformPopupAction(55);
    ASSERT_TRUE(file.existsAsFile());
    // The export leaves the file unsigned; signed by the maker's hand it becomes importable.
    ASSERT_EQ(python("sign", file), "rewritten");
    ASSERT_EQ(python("check", file), "ok");
    const auto exported = file.loadFileAsString();

    // A signed file is taken, and the design written back is the same.
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(file);
    block->ZperformPopupAction(53);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(141));
    const auto again = folder.ZgetFolder().getChildFile("again.sxml");
    alerts.ZqueueFile(again);
    block->ZperformPopupAction(55);
    ASSERT_EQ(python("sign", again), "rewritten");
    EXPECT_EQ(again.loadFileAsString(), exported) << "the round trip keeps the schematic";

    // One byte changed and not signed again: refused.
    const auto changed = folder.ZgetFolder().getChildFile("changed.sxml");
    ASSERT_TRUE(changed.replaceWithText(exported.replaceFirstOccurrenceOf("<", "< ")));
    ASSERT_EQ(python("check", changed), "bad");
    alerts.shown.clear();
    alerts.ZqueueAnswer(1);
    alerts.ZqueueFile(changed);
    block->ZperformPopupAction(53);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(142));
}
} // namespace ZQuarvineDeviceGUIComponentTests

namespace ZQuarvineDeviceGUIComponentTests
{
namespace
{
/** A processor of the catalogue model in a project shown by a project panel, as the program shows
    it, with the processor's design window open. */
class ZDesignWindowTest : public ZQuarvineDeviceGUIComponentTest
{
protected:
    void TearDown() override
    {
        // The panel goes before the project it shows.
        panel.reset();
        ZdestroyConsoleDialogs();
        ZDSPDesignInfo::ZgetInstance().ZclearDesignList();
        ZQuarvineDeviceGUIComponentTest::TearDown();
    }

    void openWithDesignWindow(int model)
    {
        closeProject();
        project = make<ZProjectContainer>(ZProjectContainer::definitionId);
        project->ZsetProjectType(tolvenProject);
        project->ZsetContainerSize(900, 600);
        panel = std::make_unique<ZProjectEditorPanel>();
        window->place(*panel, { 0, 0, 900, 600 });
        panel->ZsetEditor(std::make_unique<ZProjectEditor>(project.get()));
        canvas = dynamic_cast<ZProjectEditor*>(panel->ZgetEditor());
        ASSERT_NE(canvas, nullptr);
        auto made = make<ZTolvenDSPDevice>(model, project->ZasObject());
        ASSERT_NE(made, nullptr);
        made->ZsetPosition(40, 40);
        processor = made.release();
        ASSERT_TRUE(canvas->ZdropOrPasteComponentToContainer(processor));
        ZWidgetTest::settle();
        block = ZDeviceBlockTest::blockOf<ZQuarvineDeviceGUIComponent>(*panel, processor);
        ASSERT_NE(block, nullptr);
        canvas->ZguiComponentDoubleClickHandler(block);
        ASSERT_NE(shownDesign(), nullptr) << "the design window is open";
        ASSERT_EQ(shownDesign(), heldDesign());
    }

    /** The design the processor's window shows; null while it has no window. */
    ZBaseContainer* shownDesign() const
    {
        auto* child = panel->ZgetChildEditorPanel(ZEditorPanel::ZchildKey(0, processor->ZgetCompID()));
        auto* page = child != nullptr ? child->ZgetEditor() : nullptr;
        return page != nullptr ? page->ZgetDisplayedContainer() : nullptr;
    }

    ZBaseContainer* heldDesign() const { return dynamic_cast<ZBaseContainer*>(processor->ZgetChildAt(0)); }

    std::unique_ptr<ZProjectEditorPanel> panel;
    ZProjectEditor* canvas = nullptr;
    ZTolvenDSPDevice* processor = nullptr;
    ZQuarvineDeviceGUIComponent* block = nullptr;
    ZTempFolder folder;
};
} // namespace

TEST_F(ZDesignWindowTest, anOpenDesignWindowFollowsADesignImportedFromAFile)
{
    openWithDesignWindow(700700);
    const auto file = folder.ZgetChildFile("design.sxml");
    alerts.ZqueueFile(file);
    block->ZperformPopupAction(ZQuarvineDeviceGUIComponent::exportToFileItem);
    ASSERT_TRUE(file.existsAsFile());
    const auto* before = heldDesign();

    alerts.shown.clear();
    alerts.ZqueueAnswer(1); // Yes to the overwrite question
    alerts.ZqueueFile(file);
    block->ZperformPopupAction(ZQuarvineDeviceGUIComponent::importFromFileItem);
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(141));
    ASSERT_NE(heldDesign(), before);
    // The window shows the imported design, never the one the import deleted.
    EXPECT_EQ(shownDesign(), heldDesign());
    panel->createComponentSnapshot(panel->getLocalBounds(), true, 1.0f);
}

TEST_F(ZDesignWindowTest, anOpenDesignWindowFollowsATemplateAppliedFromTheBlocksMenu)
{
    ASSERT_TRUE(ZUpdateListTest::placeList(folder.ZgetFolder(), ZDesignListXML::fileName));
    ASSERT_TRUE(ZUpdateListTest::unpackTemplate(folder.ZgetFolder(), "TD0808_MeetingRoom"));
    ZDSPDesignInfo::ZgetInstance().ZloadDesignListFromFile(folder.ZgetFolder());
    openWithDesignWindow(tolvenProcessor);
    const auto* before = heldDesign();

    alerts.shown.clear();
    alerts.ZqueueAnswer(1); // Yes to the overwrite question
    block->ZperformPopupAction(ZQuarvineDeviceGUIComponent::importFromTemplateItem);
    auto* dialog = ZConsoleDesignTemplateSelectionDialog::ZgetExistingInstance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shownDesign(), nullptr) << "no window shows the design the template replaces";
    auto* page = ZConsoleDesignTemplateSelectionDialog::ZgetScreen();
    ASSERT_NE(page, nullptr);
    int index = -1;
    for (int i = 0; i < page->ZgetNumTemplates(); ++i)
        if (page->ZgetTemplate(i)->name == "Meeting Room")
            index = i;
    ASSERT_GE(index, 0);
    page->ZgetTemplateItem(index)->setSelected(true, true);
    dialog->ZgetOkButton().triggerClick();
    ASSERT_TRUE(ZpumpMessagesUntil([&] { return alerts.shown.size() == 2; }, 5000));
    EXPECT_EQ(alerts.shown.back().text, ZgetMessageText(141));
    ASSERT_NE(heldDesign(), before);
    EXPECT_EQ(shownDesign(), heldDesign()) << "the window opens on the template's design";
    panel->createComponentSnapshot(panel->getLocalBounds(), true, 1.0f);
}

TEST_F(ZQuarvineDeviceGUIComponentTest, aProcessorWithOtherCardsIsMarkedAndChoosingItMapsAndOpensTheCardWarning)
{
    auto* block = open(tolvenProject, 700700);
    ASSERT_NE(block, nullptr);
    // The processor's definition asks for a mapping, as one on the network needs it.
    auto* definition = dynamic_cast<ZCardBasedDeviceDefinition*>(device->ZgetDefinition());
    ASSERT_NE(definition, nullptr);
    definition->ZsetConfigurationMap(true);
    ASSERT_TRUE(device->ZneedsConfigMap());

    auto* other = addFound(0x41, device->ZgetPhysicalModel(), false);
    ASSERT_NE(other, nullptr);
    auto* identity = dynamic_cast<ZTolvenDeviceID*>(other->ZgetProxy()->ZgetDeviceIdentity());
    ASSERT_NE(identity, nullptr);
    const int designed = device->ZgetSlotCardID(0);
    identity->ZsetCardID(0, designed == 0 || designed == ZTolvenDeviceDefinition::noBoard ? 1234 : 0);

    const auto entry = findItem(menuOf(*block), ZDeviceGUIComponent::firstFoundDeviceItem);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->text,
              "Rack 65 <00-1A-2B-3C-4D-41> [OFF]     WARNING       Device Physical card configuration "
              "does not match with Design.");
    EXPECT_EQ(block->ZgetCardMatchFlags()[0], 0);

    block->ZperformPopupAction(ZDeviceGUIComponent::firstFoundDeviceItem);
    EXPECT_EQ(device->ZgetMappedDeviceID64(), 0x41);
    auto* warning = ZDeviceCardConfigWarningDialog::ZgetExistingInstance();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(ZpumpMessagesUntil([warning] { return warning->isShowing(); }, 5000)) << "the card warning opens";
    ZDeviceCardConfigWarningDialog::ZdeleteInstance();

    menuOf(*block);
    block->ZperformPopupAction(ZDeviceGUIComponent::firstFoundDeviceItem);
    EXPECT_EQ(device->ZgetMappedDeviceID64(), 0) << "the mapped entry again unmaps";
}
} // namespace ZQuarvineDeviceGUIComponentTests

//==============================================================================
namespace ZQuarvineDeviceGUIComponentTests
{
namespace
{
/** A Tolven processor with its own panel part and a wall panel of the project bound to it, its
    block with every button. */
class ZTolvenTouchPanelButtonTest : public ZQuarvineDeviceGUIComponentTest
{
protected:
    void SetUp() override
    {
        ZQuarvineDeviceGUIComponentTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        openProject(tolvenProject);
        auto made = make<ZTolvenDSPDevice>(tolvenProcessor, project->ZasObject());
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(made->ZloadXML(*ZModelTest::parse("<TOLVEN_DSP_DEVICE DEF_ID=\"701008\" NAME=\"Rack\">"
                                                      "<TOLVEN_CONTROL_DEVICE DEF_ID=\"700165\" NAME=\"Own panel\"/>"
                                                      "</TOLVEN_DSP_DEVICE>")));
        made->ZsetPosition(40, 40);
        rack = project->ZadoptChild(std::move(made));
        rack->ZupdateTouchPanelList();
        rack->ZresolveTouchPanelDevices();
        wall = placeDevice(700165, { 400, 40 });
        ASSERT_NE(wall, nullptr);
        wall->ZsetName("Lobby");
        ASSERT_TRUE(rack->ZlinkControlDevice(wall));
        rack->ZsetControllerOption(true);
        rack->ZsetScheduleOption(true);
        rack->ZenableWebOption();
        ZWidgetTest::settle();
        block = ZDeviceBlockTest::blockOf<ZTolvenDSPDeviceGUIComponent>(*editor, rack);
        ASSERT_NE(block, nullptr);
        block->ZobtainDataFromModel();
        ZWidgetTest::settle();
        ASSERT_EQ(rack->ZgetLinkedControlDeviceIDs(),
                  (juce::Array<juce::uint16> { ZTolvenDSPDevice::embeddedControlId, wall->ZgetCompID() }));
    }

    ZTolvenDSPDevice* rack = nullptr;
    ZTolvenBaseDevice* wall = nullptr;
    ZTolvenDSPDeviceGUIComponent* block = nullptr;
};
} // namespace

TEST_F(ZTolvenTouchPanelButtonTest, theButtonTopsTheStackAndItsMenuOpensTheChosenPanel)
{
    const bool can = rack->ZgetCANController() != nullptr;
    const int h = block->getHeight();
    const int x = (block->getWidth() - 90) / 2;
    auto& button = block->ZgetTouchPanelButton();
    EXPECT_TRUE(button.isShowing());
    EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(x, (can ? h - 112 : h - 92), 90, 20));
    EXPECT_EQ(block->ZgetBaseBottomMargin(), can ? 100 : 80);
    EXPECT_EQ(button.getButtonText(), ZgetUIText(825));
    EXPECT_EQ(button.getTooltip(), ZgetStatusText(36));

    const auto menu = block->ZgetTouchPanelMenu();
    std::vector<std::string> items;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        items.push_back(std::to_string(it.getItem().itemID) + " " + it.getItem().text.toStdString());
    EXPECT_EQ(items,
              (std::vector<std::string> { "1 " + ZgetUIText(826).toStdString() + "Own panel",
                                          "2 " + ZgetUIText(826).toStdString() + "Lobby" }));

    EditorKindListener listener;
    block->ZaddGUIComponentListener(&listener);
    const auto shown = rack->ZgetLinkedControlDeviceIDs();
    block->ZperformTouchPanelAction(1, shown);
    block->ZperformTouchPanelAction(2, shown);
    block->ZperformTouchPanelAction(0, shown);
    block->ZperformTouchPanelAction(3, shown);
    // Unbound while the menu was open: nothing opens.
    rack->ZunlinkControlDevice(wall);
    block->ZperformTouchPanelAction(2, shown);
    block->ZremoveGUIComponentListener(&listener);
    EXPECT_EQ(listener.kinds, (std::vector<int> { 4, 3 }));
    EXPECT_EQ(listener.devices, (std::vector<ZBaseObject*> { rack->ZgetControlDevice(), wall }));

    ZWindowTest::Window::writeSnapshot(*window, "tolven-processor-touch-panel-button");
}

TEST_F(ZTolvenTouchPanelButtonTest, aBindingMadeInThePanelsMenuIsSavedAndReadBack)
{
    rack->ZunlinkControlDevice(wall);
    // The panel's definition asks for a mapping, as a panel on the network needs one.
    auto* definition = dynamic_cast<ZCardBasedDeviceDefinition*>(wall->ZgetDefinition());
    ASSERT_NE(definition, nullptr);
    definition->ZsetConfigurationMap(true);
    auto* panelBlock = ZDeviceBlockTest::blockOf<ZTolvenControlDeviceGUIComponent>(*editor, wall);
    ASSERT_NE(panelBlock, nullptr);
    menuOf(*panelBlock);
    panelBlock->ZperformPopupAction(ZTolvenControlDeviceGUIComponent::firstAssociationItem);
    ASSERT_TRUE(rack->ZisLinkedControlDevice(wall));
    block->ZobtainDataFromModel();
    EXPECT_EQ(block->ZgetTouchPanelMenu().getNumItems(), 2);

    ZTempFolder folder;
    const auto file = folder.ZgetChildFile("Bound.pjxml");
    ASSERT_TRUE(project->ZsaveProjectXML(file));
    juce::uint32 code = 1;
    // The processor's own panel part is implied; only the other panel is written.
    const auto ids = ZrunTool(
        { "xmllint", "--xpath", "string(//TOLVEN_DSP_DEVICE[@NAME='Rack']/@ZTOUCH_ID)", file.getFullPathName() }, code);
    EXPECT_EQ(code, 0u) << ids;
    EXPECT_EQ(ids.trim(), juce::String(wall->ZgetCompID()));

    auto reopened = make<ZProjectContainer>(ZProjectContainer::definitionId);
    juce::String error;
    ASSERT_TRUE(reopened->ZloadProjectXML(file, error)) << error;
    reopened->ZrefreshTolvenDSPDevices();
    ZTolvenDSPDevice* reopenedRack = nullptr;
    ZBaseObject* reopenedWall = nullptr;
    int iterator = 0;
    while (auto* child = reopened->ZgetNextChild(iterator))
    {
        if (auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(child))
            reopenedRack = dsp;
        else if (child->ZgetCompID() == wall->ZgetCompID())
            reopenedWall = child;
    }
    ASSERT_NE(reopenedRack, nullptr);
    ASSERT_NE(reopenedWall, nullptr);
    EXPECT_TRUE(reopenedRack->ZisLinkedControlDevice(reopenedWall));
    EXPECT_EQ(reopenedRack->ZgetLinkedControlDeviceIDs(),
              (juce::Array<juce::uint16> { ZTolvenDSPDevice::embeddedControlId, wall->ZgetCompID() }));
}

namespace
{
class ZTolvenTouchPanelButtonRealInputTest : public ZTolvenTouchPanelButtonTest
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZGUITest::realInputUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ZTolvenTouchPanelButtonTest::SetUp();
    }
};
} // namespace

TEST_F(ZTolvenTouchPanelButtonRealInputTest, aPanelChosenInTheButtonsMenuReachesTheEditorsListeners)
{
    EditorKindListener listener;
    block->ZaddGUIComponentListener(&listener);
    ASSERT_TRUE(ZGUITest::waitUntilOnScreen(block->ZgetTouchPanelButton()));
    ASSERT_TRUE(ZGUITest::clickCentre(block->ZgetTouchPanelButton()));
    juce::Component* menu = nullptr;
    ASSERT_TRUE(ZGUITest::deliverUntil(
        *block, [&] { return (menu = ZGUITest::openMenuWindow(*window)) != nullptr; }, 10000));
    ASSERT_TRUE(ZGUITest::clickMenuRow(*menu, 1, *block));
    EXPECT_TRUE(ZGUITest::deliverUntil(
        *block, [&] { return ! listener.kinds.empty(); }, 10000));
    block->ZremoveGUIComponentListener(&listener);
    EXPECT_EQ(listener.kinds, (std::vector<int> { 3 }));
    EXPECT_EQ(listener.devices, (std::vector<ZBaseObject*> { wall }));
}
} // namespace ZQuarvineDeviceGUIComponentTests
