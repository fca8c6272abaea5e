#pragma once

#include "ZTestSupport.h"
#include "app/ZScratchFileNames.h"
#include "app/ZSystemSettings.h"
#include "devices/ZPanelDeviceTestSupport.h"
#include "devices/ZSchematicDSPDevice.h"
#include "devices/ZTolvenControlDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "dialogs/panelsetup/ZPanelDesignFile.h"
#include "model/ZModelTestSupport.h"
#include "model/ZProjectContainer.h"
#include "physical/devices/ZTolvenPhysicalDevices.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <juce_core/juce_core.h>

#include <vector>

#include <sys/stat.h>

/** Files of control-panel designs as a Tolven DSP device holds them: written by the program's own
    compile of a Tolven DSP device with control devices bound to it. */
namespace ZPanelDesignTest
{
using Design = ZPanelDesignFile::Design;

/** The permission bits of a file; -1 when there is none. */
inline int fileMode(const juce::File& file)
{
    struct stat info
    {
    };
    return ::stat(file.getFullPathName().toRawUTF8(), &info) == 0 ? (int) (info.st_mode & 0777) : -1;
}

constexpr int dspModel = 700700;
constexpr int panelModel = 700165;
constexpr juce::int64 compilingProcessorId = 0x7100C;

/** The design file the compile writes for the designs, in their order; empty (with the reason)
    when the compile fails. The definition libraries must be loaded and the application folder must
    be a scratch folder: the compile keeps the file there, and it is removed again here. */
inline juce::MemoryBlock compileDesignFile(const std::vector<Design>& designs, juce::String& failure)
{
    using Processor = ZPanelDeviceTest::TestFoundPanel<ZTolvenDSPPhysicalDevice, ZTolvenDSPDeviceProxy>;
    Processor processor(compilingProcessorId, "Designs-TD1616");
    auto project = ZModelTest::make<ZProjectContainer>(ZProjectContainer::definitionId);
    if (project == nullptr)
    {
        failure = "no project";
        return {};
    }
    auto* dsp = project->ZadoptChild(ZModelTest::make<ZTolvenDSPDevice>(dspModel, project.get()));
    if (dsp == nullptr || ! dsp->ZreConstructIOPointsFromDefinition())
    {
        failure = "no DSP device";
        return {};
    }
    if (dsp->ZgetNumChildren() == 0)
        dsp->ZcreateDefaultChild();
    dsp->ZsetName("Stage DSP");
    dsp->ZmapToPhysicalDevice(compilingProcessorId);

    for (const auto& design : designs)
    {
        auto* panel = project->ZadoptChild(ZModelTest::make<ZTolvenControlDevice>(panelModel, project.get()));
        if (panel == nullptr)
        {
            failure = "no control device";
            return {};
        }
        panel->ZcreateDefaultChild();
        panel->ZsetName(design.name);
        panel->ZsetPropertyValue(ZTolvenControlDevice::loadPasswordRow, design.loadPassword);
        dsp->ZlinkControlDevice(panel);
    }
    dsp->ZresolveTouchPanelDevices();

    ZDeviceTables tables;
    tables.dspTargetIds.set(dsp->ZgetCompID(), compilingProcessorId);
    const auto outcome = ZPanelDeviceTest::compilePanelDevice(*dsp, tables);
    const auto kept = juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
                          .getChildFile(ZgetTouchConfigScratchFileName(compilingProcessorId));
    juce::MemoryBlock bytes;
    if (! outcome.result || ! kept.loadFileAsData(bytes))
        failure = "the compile wrote no design file: " + outcome.errorText;
    ZSchematicDSPDevice::ZremoveTouchConfigFiles();
    return bytes;
}
} // namespace ZPanelDesignTest
