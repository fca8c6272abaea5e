#pragma once

#include "definitions/ZConnectivityObjectDefinition.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZSimpleDefinitionLibrary.h"
#include "definitions/ZTolvenDeviceDefinition.h"

#include <array>
#include <cstdint>

class ZDeviceModelDefinition;

/** Compile types (COMPILE_TYPE): which kind of device and which compile path. */
enum ZCompileType
{
    ZCOMPILE_NONE = 0,
    ZCOMPILE_QUARVINE_DSP = 1,
    ZCOMPILE_QUARVINE_TOUCH = 2,
    ZCOMPILE_QUARVINE_MINI = 3,
    ZCOMPILE_QUARVINE_PC = 4,
    ZCOMPILE_QUARVINE_SITE_MANAGER = 5,
    ZCOMPILE_TOLVEN_CONTROL = 6,
    ZCOMPILE_TOLVEN_DSP = 7
};

/** The compile type of a COMPILE_TYPE text (case-sensitive); 0 for anything else. */
ZCompileType ZparseCompileType(const juce::String& text) noexcept;

/** One model of the Quarvine family (DSP processors, touch, mini and PC panels, site managers) or a
    device handled the Quarvine way. Unlike a Tolven device it carries its DSP budget itself, has no
    card slots and declares its points in `IO` elements. It is linked to its device model by boot
    id when it loads; its processor name is kept but not resolved. Read-only after loading.
*/
class ZQuarvineDeviceDefinition : public ZConnectivityObjectDefinition
{
public:
    static constexpr int numMemoryKinds = 7;
    using MemoryLimits = std::array<int, numMemoryKinds>;

    /** The check, structure and operation flags, in the order of their attributes. */
    enum Flag
    {
        checkSchematic, checkMini, checkTouch, checkClock, needInit, dante, fixedArchitecture, fixedModules,
        hideMIPS, clearData, exportDesign, importDesign, flash, mute, firmwareUpgrade, frontPanelFirmwareUpgrade,
        ioFirmwareUpgrade, setNetwork, networkTest, setName, setPassword, remoteReset, tolvenControl, numFlags
    };

    ZQuarvineDeviceDefinition() = default;

    int ZloadXML(const juce::XmlElement* element) override;

    const juce::String& ZgetProcessorName() const noexcept { return fields.processorName; }
    const juce::String& ZgetPhysicalModel() const noexcept { return fields.physicalModel; }
    std::uint16_t ZgetBootID() const noexcept { return fields.bootId; }
    ZCompileType ZgetCompileType() const noexcept { return fields.compileType; }
    const juce::String& ZgetDefaultChildren() const noexcept { return fields.children; }
    std::uint16_t ZgetNumInputs() const noexcept { return fields.counts[0]; }
    std::uint16_t ZgetNumOutputs() const noexcept { return fields.counts[1]; }
    std::uint16_t ZgetNumNetworkInputs() const noexcept { return fields.counts[2]; }
    std::uint16_t ZgetNumNetworkOutputs() const noexcept { return fields.counts[3]; }
    std::uint16_t ZgetNumLogicInputs() const noexcept { return fields.counts[4]; }
    std::uint16_t ZgetNumLogicOutputs() const noexcept { return fields.counts[5]; }
    int ZgetMaxMIPS() const noexcept { return fields.maxMIPS; }
    const MemoryLimits& ZgetMemoryLimits() const noexcept { return fields.memoryLimits; }
    std::uint16_t ZgetMaxAudioIO() const noexcept { return fields.maxAudioIO; }
    std::uint16_t ZgetMaxNetworkIO() const noexcept { return fields.maxNetworkIO; }
    std::uint16_t ZgetMaxReservedIO() const noexcept { return fields.maxReservedIO; }
    std::uint16_t ZgetMaxLogicIO() const noexcept { return fields.maxLogicIO; }
    std::uint16_t ZgetHardwareModuleID() const noexcept { return fields.hardware[0]; }
    std::uint16_t ZgetMaxHardwareChannels() const noexcept { return fields.hardware[1]; }
    std::uint16_t ZgetHardwareModuleDefinition() const noexcept { return fields.hardware[2]; }
    const juce::String& ZgetHardwarePanelName() const noexcept { return fields.hardwarePanel; }
    std::uint16_t ZgetSystemModuleID() const noexcept { return fields.system[0]; }
    std::uint16_t ZgetMaxSystemChannels() const noexcept { return fields.system[1]; }
    std::uint16_t ZgetSystemModuleDefinition() const noexcept { return fields.system[2]; }
    const juce::String& ZgetSystemPanelName() const noexcept { return fields.systemPanel; }
    std::uint16_t ZgetCPUModuleID() const noexcept { return fields.cpu[0]; }
    std::uint16_t ZgetMaxCPUChannels() const noexcept { return fields.cpu[1]; }
    std::uint16_t ZgetCPUModuleDefinition() const noexcept { return fields.cpu[2]; }
    const juce::String& ZgetCPUPanelName() const noexcept { return fields.cpuPanel; }
    bool ZhasFlag(Flag flag) const noexcept { return flag >= 0 && flag < numFlags && fields.flags[(size_t) flag]; }
    const juce::String& ZgetChildDragType() const noexcept { return fields.childDragType; }
    const juce::String& ZgetBaseName() const noexcept { return fields.baseName; }
    ZFirmwareFileType ZgetFirmwareFileType() const noexcept { return fields.firmwareType; }
    bool ZneedsConfigurationMap() const noexcept { return fields.configurationMap; }
    bool ZneedsControlMap() const noexcept { return fields.controlMap; }
    int ZgetControlDriverType() const noexcept { return fields.controlDriverType; }
    int ZgetControlProtocolID() const noexcept { return fields.controlProtocolId; }
    int ZgetDSPType() const noexcept { return fields.dspType; }

    /** Always the single index 0 ("48KHz"). */
    const juce::Array<int>& ZgetSampleRates() const noexcept { return sampleRates; }

    const ZDeviceModelDefinition* ZgetDeviceModel() const noexcept { return model; }

    /** The model's network-view tile, 410000 without a model. */
    int ZgetNetworkViewTypeID() const noexcept;

private:
    struct Fields
    {
        juce::String processorName;
        juce::String physicalModel;
        std::uint16_t bootId = 0;
        ZCompileType compileType = ZCOMPILE_NONE;
        juce::String children;
        std::array<std::uint16_t, 6> counts {};
        int maxMIPS = 0;
        MemoryLimits memoryLimits {};
        std::uint16_t maxAudioIO = 0, maxNetworkIO = 0, maxReservedIO = 0, maxLogicIO = 0;
        std::array<std::uint16_t, 3> hardware {}, system {}, cpu {};
        juce::String hardwarePanel, systemPanel, cpuPanel;
        std::array<bool, numFlags> flags {};
        juce::String childDragType;
        juce::String baseName;
        ZFirmwareFileType firmwareType = ZFIRMWARE_NONE;
        bool configurationMap = false;
        bool controlMap = false;
        int controlDriverType = 0;
        int controlProtocolId = ZCardBasedDeviceDefinition::noProtocol;
        int dspType = ZDSPType::quarvine;
    };

    Fields fields;
    juce::Array<int> sampleRates { 0 };
    const ZDeviceModelDefinition* model = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZQuarvineDeviceDefinition)
};

/** The Quarvine devices, filled from their embedded file. */
class ZQuarvineDeviceDefinitionLibrary final : public ZSimpleDefinitionLibrary<ZQuarvineDeviceDefinition>
{
public:
    ZQuarvineDeviceDefinitionLibrary() : ZSimpleDefinitionLibrary("ZQuarvineDeviceDefinitionLibrary") {}
};
