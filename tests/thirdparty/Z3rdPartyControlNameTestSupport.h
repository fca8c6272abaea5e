#pragma once

#include "../model/ZModelTestSupport.h"
#include "../model/ZTestDSPDevice.h"
#include "../panels/ZPanelTestSupport.h"
#include "ZTestSupport.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "devices/ZQuarvineDSPDevice.h"
#include "model/ZProjectContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "proxies/ZDSPProxyManager.h"
#include "schematic/ZDSPIOModuleComponent.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/ZSchematicContainer.h"

#include <gtest/gtest.h>

#include <map>

/** The project the 3rd-party name screens are tested on. */
namespace Z3rdPartyNameTest
{
inline constexpr int quarvine1600 = 700000;
inline constexpr int audioOutputModule = 4;

/** The parameters of an audio output, as the definition library gives them: Gain (a number that
    can step), Mute (a Boolean that toggles), Level (read only) and Polarity (no data type). */
enum OutputParameter
{
    gain = 0,
    mute = 1,
    level = 2,
    polarity = 3
};

/** Two Quarvine DSP devices of the seed model with their default schematics, "Hall" and "Foyer",
    and a project without entries beside it; control elements are bound to the parameters of the
    devices' audio outputs (off line), as a panel binds them. */
class NameSite : public ::testing::Test
{
protected:
    NameSite()
    {
        // Controls read from a file take their proxies; each test starts and ends without any.
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
        ZDefinitionLibraryManager::Zget().ZloadDefinitionLibraries();
        project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        emptyProject = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
        for (auto* name : { "Hall", "Foyer" })
        {
            auto device = ZModelTest::make<ZQuarvineDSPDevice>(quarvine1600, project.get());
            if (device == nullptr)
            {
                ADD_FAILURE() << "no Quarvine device";
                return;
            }
            device->ZsetName(name);
            EXPECT_TRUE(device->ZreConstructIOPointsFromDefinition());
            EXPECT_NE(device->ZcreateDefaultChild(), nullptr);
            devices.add(project->ZadoptChild(std::move(device)));
        }
        project->ZsetModifiedFlag(false);
        project->ZaddThirdPartyConfigListener(&listener);
    }

    ~NameSite() override
    {
        project->ZremoveThirdPartyConfigListener(&listener);
        project.reset();
        emptyProject.reset();
        ZDefinitionLibraryManager::Zget().ZclearDefinitionLibraries();
        ZDSPProxyManager::ZshutdownInstance();
        ZDSPProxyManager::ZallowRestart();
    }

    /** The modules of a device's schematic. */
    static juce::Array<ZDSPModuleComponent*> modulesOf(ZQuarvineDSPDevice& device)
    {
        auto* schematic = dynamic_cast<ZSchematicContainer*>(device.ZgetChildAt(0));
        return schematic != nullptr ? schematic->ZgetChildrenOfType<ZDSPModuleComponent>()
                                    : juce::Array<ZDSPModuleComponent*>();
    }

    /** The audio output module of a device. */
    static ZDSPModuleComponent* output(ZQuarvineDSPDevice& device)
    {
        for (auto* module : modulesOf(device))
            if (module->ZgetDefinitionID() == audioOutputModule)
                return module;
        return nullptr;
    }

    /** The address of a parameter of a module on its first channel. */
    static juce::int32 addressOf(ZDSPModuleComponent& module, int parameter)
    {
        for (const auto address : module.ZgetCurrentValues()->ZgetAddresses())
            if ((address & 0xFF) == parameter)
                return address;
        ADD_FAILURE() << "no parameter " << parameter;
        return -1;
    }

    /** A control of kind 1 bound off line to a parameter of the module, placed in the project. */
    ZPanelTest::TestControl* controlOf(ZQuarvineDSPDevice& device, ZDSPModuleComponent& module, int parameter)
    {
        const auto address = addressOf(module, parameter);
        const auto xml = "<COMPONENT><DSP_CONTROL MN=\"" + module.ZgetDefinitionName().toStdString() + "\" MID=\""
            + std::to_string(module.ZgetCompID()) + "\" DEVICE_PERM_ID=\"" + std::to_string(device.ZgetCompID())
            + "\" MT=\"" + std::to_string((address >> 24) & 0xFF) + "\" C=\"" + std::to_string((address >> 16) & 0xFF)
            + "\" A=\"" + std::to_string((address >> 8) & 0xFF) + "\" P=\"" + std::to_string(parameter)
            + "\"/></COMPONENT>";
        auto made = ZModelTest::make<ZPanelTest::TestControl>(ZPanelTest::testControlId, project.get());
        const auto element = ZModelTest::parse(xml);
        if (made == nullptr || element == nullptr || ! made->ZloadXML(*element))
        {
            ADD_FAILURE() << "not read: " << xml;
            return nullptr;
        }
        auto* placed = project->ZadoptChild(std::move(made));
        placed->ZrebindToModule(&module);
        return placed;
    }

    /** What the module's saved 3rd-party list holds. */
    static std::string savedList(ZDSPModuleComponent& module)
    {
        auto* list = module.Zget3rdPartyList();
        return list != nullptr ? ZModelTest::written(*list) : std::string();
    }

    std::vector<juce::String> warnings() const
    {
        std::vector<juce::String> texts;
        for (const auto& box : alerts.shown)
            texts.push_back(box.text);
        return texts;
    }

    ZPanelTest::ScopedTestControlClass controlClass;
    std::unique_ptr<ZProjectContainer> project, emptyProject;
    juce::Array<ZQuarvineDSPDevice*> devices;
    ZModelTest::CountingThirdPartyListener listener;
    ZScriptedAlerts alerts;
};
} // namespace Z3rdPartyNameTest
