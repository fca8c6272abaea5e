#include "../gui/ZGUIBlockTestSupport.h"
#include "../model/ZModelTestSupport.h"
#include "../panels/ZModuleTemplateBuilder.h"
#include "../schematic/ZCompileDesigns.h"
#include "ZTestSupport.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "editors/ZSchematicEditor.h"
#include "gui/controls/ZControlDisplay.h"
#include "lua/ZLuaDeviceDriverManager.h"
#include "mainwindow/ZControlPanel.h"
#include "mainwindow/ZEditorPanel.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZAWDSPModuleComponent.h"
#include "controlblocks/ZCTLModuleComponent.h"
#include "schematic/ZDSPCompilableComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The folder builds as one unity batch: this file keeps its names in a namespace of its own.
namespace ZModuleTemplatePanelTests
{
namespace
{
/** A DSP schematic of type 0 shown by a schematic editor in an editor panel of 1000 x 700, into
    which each DSP module of the catalogue is dropped before its panel is asked for. */
class ZModuleTemplatePanelTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries(); }
    static void TearDownTestSuite() { ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries(); }

    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        schematic = ZSchematicTest::makeEmptySchematic(0, 1);
        ASSERT_NE(schematic, nullptr);
        host.setSize(1000, 700);
        panel = std::make_unique<ZEditorPanel>(nullptr);
        host.addAndMakeVisible(*panel);
        panel->ZsetBoundsInsideParent(0, 0, 1000, 700);
        panel->ZsetEditor(std::make_unique<ZSchematicEditor>(schematic.get()));
    }

    void TearDown() override
    {
        panel.reset();
        loose.clear();
        schematic.reset();
        // Controls bound to modules reach the process's proxy manager and driver manager.
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZLuaDeviceDriverManager::ZdeleteInstance();
    }

    /** A block of the definition with the id: a DSP module in the schematic, any other block (an AW
        module, a control-logic block) beside it; null when the catalogue makes no block of it. */
    ZCompilableComponent* blockOf(const ZDSPModuleDefinition& definition, juce::uint16 id)
    {
        ZCompilableComponent* block =
            ZSchematicTest::addCatalogueModule(*schematic, definition.ZgetID(), 2, definition.ZgetName());
        if (block == nullptr)
        {
            auto made = ZModelTest::make<ZCompilableComponent>(definition.ZgetID());
            if (made == nullptr)
                return nullptr;
            made->ZsetName(definition.ZgetName());
            made->ZreConstructIOPointsFromDefinition();
            block = made.get();
            loose.push_back(std::move(made));
        }
        block->ZsetCompID(id);
        return block;
    }

    /** Asks for a panel and wants it open, without message 242; then closes it again, as removing
        its module does, so that the editor holds one panel at a time. */
    void opens(juce::uint16 id, const std::function<void()>& request)
    {
        alerts.shown.clear();
        request();
        auto* opened = panel->ZgetParameterPanel(id);
        EXPECT_NE(opened, nullptr);
        for (const auto& shown : alerts.shown)
        {
            EXPECT_NE(shown.text, ZgetMessageText(ZEditorPanel::cannotLocateModuleMessageId));
        }
        if (opened != nullptr)
        {
            EXPECT_TRUE(opened->ZisShown());
            EXPECT_GT(opened->ZgetControlDisplay()->getNumChildComponents(), 0);
        }
        panel->ZeditComponentRemoveRequest(id);
    }

    ZGUITest::ScopedGlyphs glyphs;
    ZScriptedAlerts alerts;
    std::unique_ptr<ZSchematicContainer> schematic;
    std::vector<std::unique_ptr<ZCompilableComponent>> loose;
    juce::Component host;
    std::unique_ptr<ZEditorPanel> panel;
};
} // namespace

// Double-clicking any module, AW module or control-logic block, the device-resource button and the
// preamp requests open a panel with the module's template; none says it cannot find the module.
TEST_F(ZModuleTemplatePanelTest, everyTemplateOpensThroughTheEditorPanelWithoutMessage242)
{
    juce::uint16 id = 100;
    int opened = 0;
    for (const auto* definition : ZModuleTemplateBuilder::ZcatalogueModules())
    {
        SCOPED_TRACE(definition->ZgetName().toStdString());
        auto* block = blockOf(*definition, ++id);
        // The generic module and the control logic's hardware block are no objects the catalogue
        // makes: no double click asks for their panels.
        if (block == nullptr)
        {
            EXPECT_TRUE(definition->ZgetName() == "GENERIC0" || definition->ZgetName() == "CTLHW__C");
            continue;
        }
        opens(id,
              [&]
              {
                  if (dynamic_cast<ZAWDSPModuleComponent*>(block) != nullptr)
                      panel->ZeditROVOZParameterRequest(id, block);
                  else if (dynamic_cast<ZCTLModuleComponent*>(block) != nullptr)
                      panel->ZeditCTLParameterRequest(id, block);
                  else
                      panel->ZeditDSPParameterRequest(id, block);
              });
        ++opened;
    }
    EXPECT_GE(opened, 82 + 5 + 60 - 2);

    // The device-resource panel of each DSP type, over a hardware and a system module of that type.
    auto& manager = ZDefinitionLibraryManager::Zget();
    const auto* hardwareDefinition = dynamic_cast<const ZDSPModuleDefinition*>(manager.ZgetDefinitionByName("QHW____0"));
    const auto* systemDefinition = dynamic_cast<const ZDSPModuleDefinition*>(manager.ZgetDefinitionByName("QSYS___0"));
    ASSERT_NE(hardwareDefinition, nullptr);
    ASSERT_NE(systemDefinition, nullptr);
    for (const int dspType : { 0, 1, 2 })
    {
        SCOPED_TRACE("device resources of DSP type " + std::to_string(dspType));
        auto* hardware = blockOf(*hardwareDefinition, ++id);
        auto* system = blockOf(*systemDefinition, (juce::uint16) (id + 1000));
        ASSERT_NE(hardware, nullptr);
        ASSERT_NE(system, nullptr);
        hardware->ZsetDSPType(dspType);
        system->ZsetDSPType(dspType);
        opens(id, [&] { panel->ZeditDeviceResourceRequest(id, hardware, system); });
    }

    // Every preamp panel under the name its request forms, over the module it opens over.
    const auto micPre = ZModuleTemplateBuilder::ZmicPrePanels();
    EXPECT_FALSE(micPre.empty());
    for (const auto& entry : micPre)
    {
        SCOPED_TRACE(entry.name.toStdString());
        auto* first = blockOf(*entry.module, ++id);
        ASSERT_NE(first, nullptr);
        auto* other = blockOf(*systemDefinition, (juce::uint16) (id + 1000));
        opens(id, [&] { panel->ZeditDSPMicPreParameterRequest(id, entry.name, first, other, other); });
    }
}
} // namespace ZModuleTemplatePanelTests
