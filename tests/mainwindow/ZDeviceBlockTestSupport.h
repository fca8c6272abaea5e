#pragma once

#include "ZTestSupport.h"
#include "gui/ZWindowTestSupport.h" // tests/gui
#include "model/ZModelTestSupport.h" // tests/model

#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZTolvenBaseDevice.h"
#include "editors/ZProjectEditor.h"
#include "gui/ZConsoleDialogSweep.h"
#include "model/ZBaseObject.h"
#include "model/ZProjectContainer.h"
#include "physical/ZTolvenDeviceID.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZDeviceProxy.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace ZDeviceBlockTest
{
/** The first juce child under `root`, depth first, that is a block of the kind showing `device`;
    null when there is none. */
template <typename Block>
Block* blockOf(juce::Component& root, ZBaseObject* device)
{
    for (auto* child : root.getChildren())
    {
        if (auto* block = dynamic_cast<Block*>(child);
            block != nullptr && dynamic_cast<ZBaseObject*>(block->ZgetDataModel()) == device)
            return block;
        if (auto* found = blockOf<Block>(*child, device))
            return found;
    }
    return nullptr;
}

/** The catalogue, a desktop window, a fresh physical-device manager (whose proxies outlive it) and
    a project shown by its editor in the window, as the project editor panel shows it. */
class ProjectCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const auto reason = ZWindowTest::windowUnavailableReason(); ! reason.empty())
            GTEST_SKIP() << reason;
        ASSERT_TRUE(ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries());
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        manager = ZPhysicalDeviceManager::ZgetInstance();
        window = std::make_unique<ZWindowTest::Window>(juce::Rectangle<int>(10, 10, 900, 600));
    }

    void TearDown() override
    {
        closeProject();
        window.reset();
        ZdestroyConsoleDialogs();
        ZPhysicalDeviceManager::ZdeleteInstance();
        ZPhysicalDeviceManager::ZgetDeviceListFile().deleteFile();
        for (auto& proxy : proxies)
        {
            proxy->ZsetOnlineFlag(false);
            proxy->ZleaveNetworkTick();
        }
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
    }

    void closeProject()
    {
        if (window != nullptr && editor != nullptr)
            window->removeChildComponent(editor.get());
        editor.reset();
        project.reset();
    }

    /** A new project of the type (0 Quarvine, 1 Tolven) in the window. */
    void openProject(int projectType)
    {
        closeProject();
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        ASSERT_NE(project, nullptr);
        project->ZsetProjectType(projectType);
        project->ZsetContainerSize(900, 600);
        editor = std::make_unique<ZProjectEditor>(project.get());
        editor->ZinstantiateContainerGUIComponent();
        window->place(*editor, { 0, 0, 900, 600 });
    }

    /** A device of the catalogue model placed as a drop places it; null when refused. */
    ZTolvenBaseDevice* placeDevice(int model, juce::Point<int> at, juce::Point<int> size = {})
    {
        auto made = ZModelTest::make<ZTolvenBaseDevice>(model, project->ZasObject());
        if (made == nullptr)
            return nullptr;
        made->ZsetPosition(at.x, at.y);
        if (size.x > 0)
            made->ZsetSize(size.x, size.y);
        auto* raw = made.release();
        if (! editor->ZdropOrPasteComponentToContainer(raw))
            return nullptr;
        ZWidgetTest::settle();
        return raw;
    }

    /** A processor found on the network: name "Rack " and the id, MAC 00-1A-2B-3C-4D and the id's
        low byte. */
    ZTolvenPhysicalDevice* addFound(juce::int64 id, const juce::String& model, bool online = true)
    {
        ZDeviceID::Ptr identity(new ZTolvenDeviceID());
        identity->ZsetDeviceID64(id);
        identity->ZsetDeviceName("Rack " + juce::String(id));
        identity->ZsetModelName(model);
        const std::uint8_t mac[] = { 0x00, 0x1a, 0x2b, 0x3c, 0x4d, static_cast<std::uint8_t>(id & 0xff) };
        identity->ZsetMacAddress(mac);
        const std::uint8_t ip[] = { 10, 77, 0, 2 };
        identity->ZsetIPAddress(ip);
        proxies.push_back(std::make_unique<ZDeviceProxy>(identity.get()));
        proxies.back()->ZsetOnlineFlag(online);
        return dynamic_cast<ZTolvenPhysicalDevice*>(
            manager->ZaddPhysicalDevice(std::make_unique<ZTolvenDSPPhysicalDevice>(proxies.back().get())));
    }

    ZScriptedAlerts alerts;
    std::vector<std::unique_ptr<ZDeviceProxy>> proxies;
    ZPhysicalDeviceManager* manager = nullptr;
    std::unique_ptr<ZProjectContainer> project;
    std::unique_ptr<ZProjectEditor> editor;
    std::unique_ptr<ZWindowTest::Window> window;
};
} // namespace ZDeviceBlockTest
