#include "editors/ZSM3rdPartyControlEditor.h"

#include "ZTestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "gui/controls/ZGUIControlTestSupport.h"
#include "model/ZModelTestSupport.h"
#include "model/ZTestDSPDevice.h"

#include "dspdata/ZDSPZanvorParameterID.h"
#include "gui/ZButtonTableComponent.h"
#include "gui/ZGUIDragableComponent.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "panels/ZControlDialComponent.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each test file of the folder keeps its names in a namespace of its own: the folder builds as one
// unity batch.
namespace ZSM3rdPartyControlEditorTests
{
using namespace ZGUIControlTest;
using Table = ZSM3rdPartyControlTable;

namespace
{
constexpr int dialModel = 112000;

std::vector<std::string> shownTexts(const ZScriptedAlerts& alerts)
{
    std::vector<std::string> texts;
    for (const auto& s : alerts.shown)
        texts.push_back(s.text.toStdString());
    return texts;
}

/** A control panel on the left of a window, and the 3rd-party list of a project on the right. */
class ZSM3rdPartyControlEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        list = ZBaseObject::ZcreateObjectAs<ZProjectThirdPartyControlContainer>(
            ZProjectThirdPartyControlContainer::definitionId, project->ZasObject());
        ASSERT_NE(list, nullptr);
        editor = std::make_unique<ZSM3rdPartyControlEditor>(list.get());
        editor->ZinstantiateContainerGUIComponent();
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 1370, 560));
        window->place(scene.editor.ZgetCanvas(), { 0, 0, 400, 560 });
        window->place(*editor, { 410, 0, 950, 560 });
    }

    void TearDown() override
    {
        if (window != nullptr && window->heldButtons().isAnyMouseButtonDown())
            window->release();
        ZpumpMessages(20);
        editor.reset();
        list.reset();
        project.reset();
        window.reset();
    }

    Table& table() { return editor->ZgetTable(); }

    /** An entry of the parameter, added as a drop adds it. */
    ZProjectThirdPartyControlComponent* addEntry(const juce::String& name, juce::uint16 device, int channel,
                                                 int parameter = 0)
    {
        auto entry = ZBaseObject::ZcreateObjectAs<ZProjectThirdPartyControlComponent>(
            ZProjectThirdPartyControlComponent::definitionId, list->ZasObject());
        entry->ZsetName(name);
        entry->ZgetParameter().ZsetDevicePermID(device);
        entry->ZgetParameter().ZsetChannelID((juce::uint8) channel);
        entry->ZgetParameter().ZsetParamID((juce::uint8) parameter);
        entry->ZgetParameter().ZsetModuleID(1);
        entry->ZgetParameter().ZsetModuleName("GAIN___0");
        auto* raw = entry.release();
        EXPECT_TRUE(editor->ZdropOrPasteComponentToContainer(raw));
        return raw;
    }

    std::vector<std::string> rowNames()
    {
        std::vector<std::string> names;
        for (int row = 0; row < table().getNumRows(); ++row)
            names.push_back(table().ZgetRowEntry(row)->ZgetName().toStdString());
        return names;
    }

    /** A dial of the catalogue on the panel, bound to the parameter XML. */
    ZGUIControlComponent* showDial(const std::string& parameters, juce::Point<int> at)
    {
        auto* model =
            scene.addWidget<ZControlDialComponent>(dialModel, " DIAL_TYPE=\"2\" MAX=\"100\" MIN=\"0\"", parameters);
        auto* view = scene.show(model, 0, at);
        if (view != nullptr)
            view->ZsetDisplayMode(2, true);
        return view;
    }

    /** The views selected on the panel and the first dragged with the pointer onto the editor. */
    void dragOnto(const std::vector<ZGUIControlComponent*>& views)
    {
        scene.editor.ZclearSelection();
        ASSERT_TRUE(ZpumpMessagesUntil([this] { return ! scene.editor.isDragAndDropActive(); }, 5000));
        for (auto* view : views)
            scene.editor.ZguiComponentMultipleSelectRequestHandler(view);
        auto& source = *views.front();
        window->press(source, { 10, 10 });
        window->dragTo(source, { 30, 20 }, 4);
        window->dragTo(*editor, { 400, 300 }, 8);
        window->release();
        ZpumpMessagesUntil([] { return ! ZGUIDragableComponent::ZisDragInProgress(); }, 2000);
        ZpumpMessages(30);
    }

    ControlScene scene;
    ZScriptedAlerts alerts;
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZProjectThirdPartyControlContainer> list;
    std::unique_ptr<ZSM3rdPartyControlEditor> editor;
    std::unique_ptr<ZWindowTest::Window> window;
};
} // namespace

TEST_F(ZSM3rdPartyControlEditorTest, channelsSortingAndSizesFollowTheEntries)
{
    EXPECT_EQ(table().getParentComponent(), editor.get());
    EXPECT_EQ(list->ZgetContainerHeight(), 400);
    addEntry("b", 7, 255);
    addEntry("a", 3, 0);
    auto* unnamed = addEntry("c", 3, 4, 1);
    unnamed->ZgetParameter().ZsetModuleName({}); // equal to no parameter, not even its own
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_EQ(table().ZgetCellText(1, Table::channelColumn), "N/A");
    EXPECT_EQ(table().ZgetCellText(0, Table::channelColumn), "1");
    EXPECT_EQ(table().ZgetCellText(2, Table::channelColumn), "5");
    EXPECT_EQ(table().ZgetCellText(0, Table::dataRangeColumn), "0 : 0") << "no device: all limits 0";
    EXPECT_EQ(table().getHeight(), 3 * 22 + 110);
    EXPECT_EQ(list->ZgetContainerWidth(), 950);

    window->click(table().ZgetSortByDeviceButton());
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "a", "c", "b" })) << "device 3 first, in list order";
    EXPECT_TRUE(table().ZtextCellChanged(1, Table::nameColumn, "d")) << "the row's own entry is renamed";
    EXPECT_EQ(unnamed->ZgetName(), "d");
    ZWindowTest::Window::writeSnapshot(*window, "3rd-party-editor");
}

TEST_F(ZSM3rdPartyControlEditorTest, namesAreHeldTo32CharactersAndUnique)
{
    auto* entry = addEntry("Gain", 3, 0);
    addEntry("Level", 3, 1);
    const auto latin32 = juce::String::repeatedString("x", 32);
    const auto chinese32 = juce::String::repeatedString(juce::String::fromUTF8("\xe9\x9f\xb3"), 32);
    struct Case
    {
        juce::String name;
        bool taken;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        { latin32, true, {} },
        { chinese32, true, {} },
        { latin32 + "y", false, { ZgetMessageText(280).toStdString() } },
        { chinese32 + juce::String::fromUTF8("\xe9\x9f\xb3"), false, { ZgetMessageText(280).toStdString() } },
        { "Level", false, { ZgetMessageText(275).toStdString() } },
        { "Ga in", false, { (ZgetMessageText(154) + " ").toStdString() } },
        { "", false, { ZgetMessageText(90).toStdString() } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name.toStdString());
        alerts.shown.clear();
        const int row = rowNames()[0] == entry->ZgetName().toStdString() ? 0 : 1;
        const auto before = entry->ZgetName();
        EXPECT_EQ(table().ZtextCellChanged(row, Table::nameColumn, c.name), c.taken);
        EXPECT_EQ(entry->ZgetName(), c.taken ? c.name : before);
        EXPECT_EQ(shownTexts(alerts), c.shown);
    }
}

TEST_F(ZSM3rdPartyControlEditorTest, deleteAsksWithTheNameAndRemovesOnlyOnYes)
{
    addEntry("Gain", 3, 0);
    addEntry("Level", 3, 1);
    ZWidgetTest::settle();
    auto cell = [this](int row) {
        return dynamic_cast<ZButtonTableComponent*>(table().ZgetTableList().getCellComponent(Table::deleteColumn, row));
    };
    ASSERT_NE(cell(0), nullptr);
    alerts.ZqueueAnswer(0);
    window->click(cell(0)->ZgetButton());
    EXPECT_EQ(
        shownTexts(alerts),
        std::vector<std::string> { (ZgetMessageText(185) + "\"Gain\".\n\n" + ZgetMessageText(36)).toStdString() });
    EXPECT_EQ(list->ZgetNumChildren(), 2);
    alerts.ZqueueAnswer(1);
    window->click(cell(0)->ZgetButton());
    EXPECT_EQ(rowNames(), std::vector<std::string> { "Level" });
    window->repaint();
    ZWidgetTest::settle();
    EXPECT_EQ(cell(1), nullptr);
}

TEST_F(ZSM3rdPartyControlEditorTest, droppedWidgetsBecomeEntriesOncePerParameterAndRefusalsShareOneBox)
{
    auto* first = showDial(gainParameterXml(gainParameter), { 20, 20 });
    auto* second = showDial(gainParameterXml(gainParameter), { 20, 120 });
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    dragOnto({ first, second });
    ASSERT_EQ(list->ZgetNumChildren(), 1) << shownTexts(alerts).size();
    auto* entry = table().ZgetRowEntry(0);
    EXPECT_TRUE(entry->ZgetParameter().ZisEqual(*first->ZgetControlModel()->ZgetParameter(0)));
    EXPECT_EQ(shownTexts(alerts),
              std::vector<std::string> { (ZgetMessageText(271) + "\n" + ZgetMessageText(227)).toStdString() });
    EXPECT_EQ(scene.editor.ZgetNumSelectedComponents(), 0) << "the dragged views deselect themselves";

    alerts.shown.clear();
    dragOnto({ first, second });
    EXPECT_EQ(list->ZgetNumChildren(), 1);
    EXPECT_EQ(shownTexts(alerts),
              std::vector<std::string> { (ZgetMessageText(271) + "\n" + ZgetMessageText(227)).toStdString() });

    // Module type 1 cannot be addressed by the protocol.
    alerts.shown.clear();
    auto* typeOne = showDial("<DSP_CONTROL MN=\"GAIN___0\" MID=\"1\" MT=\"1\" C=\"0\" A=\"0\" P=\"2\" DSP_TYPE=\"0\"/>",
                             { 20, 220 });
    dragOnto({ typeOne });
    EXPECT_EQ(list->ZgetNumChildren(), 1);
    EXPECT_EQ(shownTexts(alerts),
              std::vector<std::string> { (ZgetMessageText(270) + "\n" + ZgetMessageText(227)).toStdString() });
}

TEST_F(ZSM3rdPartyControlEditorTest, aNameMadeByADropIsKeptWholeBeyond32Characters)
{
    // Only a rename is held to 32 characters: the name a drop makes from the module, parameter and
    // channel is kept as it comes.
    ZModelTest::ZensureTestClasses();
    auto* device = ZModelTest::addDevice<ZModelTest::TestDSPDevice>(*project);
    device->placeUnder(project.get());
    auto* module = device->ZadoptChild(
        ZModelTest::make<ZModelTest::TestBlock>(ZModelTest::ZensureTestClasses().block, device));
    module->ZsetName("Main Hall Ceiling Speakers Gain");
    auto* dial = showDial("<DSP_CONTROL MN=\"GAIN___0\" MID=\"" + std::to_string(module->ZgetCompID())
                              + "\" DEVICE_PERM_ID=\"" + std::to_string(device->ZgetCompID())
                              + "\" MT=\"0\" C=\"2\" A=\"0\" P=\"0\" DSP_TYPE=\"0\"/>",
                          { 20, 20 });
    ASSERT_NE(dial, nullptr);
    dragOnto({ dial });
    ASSERT_EQ(list->ZgetNumChildren(), 1) << shownTexts(alerts).size();
    const juce::String expected = "Main Hall Ceiling Speakers Gain_Parameter 0_3";
    ASSERT_GT(expected.length(), 32);
    EXPECT_EQ(table().ZgetRowEntry(0)->ZgetName(), expected);
    EXPECT_TRUE(shownTexts(alerts).empty());
}

TEST_F(ZSM3rdPartyControlEditorTest, widgetsOfRefusedDefinitionsAreListedUnderOneMessage)
{
    std::vector<ZGUIControlComponent*> views;
    for (int i = 0; i < 3; ++i)
    {
        auto* control = scene.addControl(gainParameterXml(gainParameter, 0, i), (juce::uint16)(i + 1));
        ASSERT_NE(control, nullptr);
        auto* view = scene.show(control, 0, { 20, 20 + 100 * i });
        view->ZsetDisplayMode(2, true);
        views.push_back(view);
    }
    dragOnto(views);
    EXPECT_EQ(list->ZgetNumChildren(), 0);
    const auto name = views[0]->ZgetControlModel()->ZgetDefinitionName();
    const auto line = "\n\n    - " + name + "\n";
    EXPECT_EQ(shownTexts(alerts),
              std::vector<std::string> {
                  (ZgetMessageText(226) + line + line + line + "\n" + ZgetMessageText(227)).toStdString() });
}
} // namespace ZSM3rdPartyControlEditorTests
