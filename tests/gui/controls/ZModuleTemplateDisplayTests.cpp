#include "ZGUIControlTestSupport.h"

#include "definitions/ZDefinitionLibraryManager.h"
#include "gui/controls/ZControlDisplay.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/ZModelTestSupport.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZExpandableControlPanelContainer.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZCompilableComponent.h"

#include <gtest/gtest.h>

namespace
{
class ModuleTemplateDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! ZhasDisplay())
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        ASSERT_TRUE(ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries());
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }
    void TearDown() override
    {
        window.reset();
        display.reset();
        panel.reset();
        module.reset();
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    std::unique_ptr<ZCompilableComponent> module;
    std::unique_ptr<ZExpandableControlPanelContainer> panel;
    std::unique_ptr<ZControlDisplay> display;
    std::unique_ptr<ZWindowTest::Window> window;
};
} // namespace

TEST_F(ModuleTemplateDisplayTest, theGenericPanelsShowEveryControlOfTheirChannelsInsideThePage)
{
    // Dynamics with a read-back, a crossover's per-output columns, a generator's module-wide row,
    // a meter, a control-logic adder, an AW module and a logic block that only describes itself.
    for (const char* name : { "COMP___0", "XOVER3_0", "SIGGEN_0", "PKMETER0", "NADD___C", "ToneCtl", "LAND___0" })
    {
        SCOPED_TRACE(name);
        window.reset();
        display.reset();
        panel.reset();
        auto* definition = ZDefinitionLibraryManager::Zget().ZgetDefinitionByName(name);
        ASSERT_NE(definition, nullptr);
        module = ZModelTest::make<ZCompilableComponent>(definition->ZgetID());
        ASSERT_NE(module, nullptr);
        module->ZsetCompID(3);
        panel = ZModelTest::make<ZExpandableControlPanelContainer>(130021);
        ASSERT_TRUE(panel->ZloadContainerXMLFromResource("Zanvor_" + juce::String(name) + "_xml"));
        ASSERT_TRUE(panel->ZexpandMultiChannelControlElements(4, 3, 4, 0, nullptr, nullptr, 0, 0, { module.get() }));

        auto made = panel->ZcreateControlDisplay(nullptr);
        display.reset(dynamic_cast<ZControlDisplay*>(made.release()));
        ASSERT_NE(display, nullptr);
        display->ZinstantiateContainerGUIComponent();
        const juce::Rectangle<int> page(0, 0, panel->ZgetContainerWidth(), panel->ZgetContainerHeight());
        display->setBounds(page);
        window = std::make_unique<ZWindowTest::Window>();
        window->place(*display, page);
        ZWindowTest::Window::writeSnapshot(*display, juce::String("module-template-") + name);

        int controls = 0;
        for (auto* child : panel->ZgetChildren())
            controls += dynamic_cast<ZControlBaseComponent*>(child) != nullptr ? 1 : 0;
        int shown = 0;
        for (auto* view : display->getChildren())
        {
            if (dynamic_cast<ZGUIControlComponent*>(view) == nullptr)
                continue;
            ++shown;
            EXPECT_TRUE(page.contains(view->getBounds())) << view->getBounds().toString();
        }
        EXPECT_EQ(shown, controls);
        if (juce::String(name) == "LAND___0")
        {
            EXPECT_EQ(controls, 0);
        }
        else
        {
            EXPECT_GT(controls, 0);
        }
    }
}
