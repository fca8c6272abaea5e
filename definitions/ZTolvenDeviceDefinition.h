#pragma once

#include "definitions/ZCardBasedDeviceDefinition.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZDeviceProcessorDefinition.h"

#include <cstdint>

class ZDeviceModelDefinition;

/** Firmware file types (FWTYPE). */
enum ZFirmwareFileType
{
    ZFIRMWARE_NONE = 0,
    ZFIRMWARE_QUARVINE_IMG = 1,
    ZFIRMWARE_QUARVINE_ZIP = 2,
    ZFIRMWARE_ANDROID_ZIP = 3,
    ZFIRMWARE_TOLVEN_XFW = 4
};

/** The firmware type code of an FWTYPE text (case-sensitive); 0 for anything else. */
ZFirmwareFileType ZparseFirmwareFileType(const juce::String& text) noexcept;

/** One model of the Tolven family, or of another maker's device that the program controls: its
    processor, point counts and channel maxima, the panels of its schematic, the operations its
    hardware offers and its firmware type, on top of the card-based device fields.

    Once read it is linked to its processor definition (by name) and its device model (by boot id);
    either may be missing, and the getters that go through them then answer their defaults (one
    core, no budget; network-view tile 410000, proxy 0, IO board 9999999, empty firmware versions).
    Owned by the Tolven device library.
*/
class ZTolvenDeviceDefinition : public ZCardBasedDeviceDefinition
{
public:
    static constexpr int numOperationFlags = 20;
    static constexpr int defaultNetworkViewType = 410000;
    static constexpr int noBoard = 9999999;

    /** The operation flags, in the order of their attributes. */
    enum Operation
    {
        hideMIPS, clearData, exportDesign, importDesign, flash, mute, scheduler, controller, can, presetTrigger,
        firmwareUpgrade, frontPanelFirmwareUpgrade, ioFirmwareUpgrade, tarskRecovery, setNetwork, networkTest,
        setName, setPassword, remoteReset, tolvenControl
    };

    ZTolvenDeviceDefinition() = default;

    /** The card-based reader, then this kind's attributes; links the model (a miss is logged at
        level 2 when the boot id is not 0) and the processor (a miss is logged at level 2). */
    int ZloadXML(const juce::XmlElement* element) override;

    //==============================================================================
    const juce::String& ZgetProcessorName() const noexcept { return fields.processorName; }
    bool ZisInstallOnly() const noexcept { return fields.installOnly; }
    bool ZisNetworkGPIOAvailable() const noexcept { return fields.networkGPIO; }
    const juce::String& ZgetNetworkLogicType() const noexcept { return fields.networkLogicType; }
    const juce::String& ZgetNetworkVoltageType() const noexcept { return fields.networkVoltageType; }
    const juce::StringArray& ZgetSeriesModels() const noexcept { return fields.seriesModels; }
    const juce::String& ZgetDefaultChildren() const noexcept { return fields.children; }
    std::uint16_t ZgetNumInputs() const noexcept { return fields.inputs; }
    std::uint16_t ZgetNumOutputs() const noexcept { return fields.outputs; }
    std::uint16_t ZgetNumNetworkInputs() const noexcept { return fields.networkInputs; }
    std::uint16_t ZgetNumNetworkOutputs() const noexcept { return fields.networkOutputs; }
    std::uint16_t ZgetNumLogicInputs() const noexcept { return fields.logicInputs; }
    std::uint16_t ZgetNumLogicOutputs() const noexcept { return fields.logicOutputs; }
    std::uint16_t ZgetMaxMicPreampChannels() const noexcept { return fields.maxMicPreamp; }
    std::uint16_t ZgetMaxLogicOutputChannels() const noexcept { return fields.maxLogicOutput; }
    std::uint16_t ZgetMaxHardwareChannels() const noexcept { return fields.maxHardware; }
    const juce::String& ZgetHardwarePanelName() const noexcept { return fields.hardwarePanel; }
    std::uint16_t ZgetMaxSystemChannels() const noexcept { return fields.maxSystem; }
    const juce::String& ZgetSystemPanelName() const noexcept { return fields.systemPanel; }
    std::uint16_t ZgetMaxCPUChannels() const noexcept { return fields.maxCPU; }
    std::uint16_t ZgetMaxAnalogInputs() const noexcept { return fields.maxAnalogIn; }
    std::uint16_t ZgetMaxAnalogOutputs() const noexcept { return fields.maxAnalogOut; }
    std::uint16_t ZgetMaxPhantom() const noexcept { return fields.maxPhantom; }
    const juce::String& ZgetCPUPanelName() const noexcept { return fields.cpuPanel; }
    bool ZcheckSchematic() const noexcept { return fields.checkSchematic; }
    bool ZcheckMini() const noexcept { return fields.checkMini; }
    bool ZcheckTouch() const noexcept { return fields.checkTouch; }
    bool ZcheckClock() const noexcept { return fields.checkClock; }
    bool ZneedsInitialisation() const noexcept { return fields.needInit; }
    bool ZisFixedArchitecture() const noexcept { return fields.fixedArchitecture; }
    bool ZhasFixedModules() const noexcept { return fields.fixedModules; }
    const juce::String& ZgetChildDragType() const noexcept { return fields.childDragType; }
    bool ZsupportsOperation(Operation operation) const noexcept { return fields.operations[(size_t) operation]; }
    bool ZisTolvenControl() const noexcept { return ZsupportsOperation(tolvenControl); }
    ZFirmwareFileType ZgetFirmwareFileType() const noexcept { return fields.firmwareType; }
    int ZgetDSPType() const noexcept { return fields.dspType; }
    const juce::String& ZgetExcludedProjectTypes() const noexcept { return fields.excludedProjectTypes; }

    //==============================================================================
    const ZDeviceProcessorDefinition* ZgetProcessor() const noexcept { return processor; }
    const ZDeviceModelDefinition* ZgetDeviceModel() const noexcept { return model; }

    /** Through the processor: one core and no budget without one. */
    int ZgetNumCores() const noexcept { return processor != nullptr ? processor->ZgetNumCores() : 1; }
    int ZgetMaxMIPS() const noexcept { return processor != nullptr ? processor->ZgetMaxMIPS() : 0; }
    ZDeviceProcessorDefinition::MemoryLimits ZgetMemoryLimits() const noexcept;
    std::uint16_t ZgetMaxAudioIO() const noexcept { return processor != nullptr ? processor->ZgetMaxAudioIO() : 0; }
    std::uint16_t ZgetMaxNetworkIO() const noexcept { return processor != nullptr ? processor->ZgetMaxNetworkIO() : 0; }
    std::uint16_t ZgetMaxReservedIO() const noexcept { return processor != nullptr ? processor->ZgetMaxReservedIO() : 0; }
    std::uint16_t ZgetMaxLogicIO() const noexcept { return processor != nullptr ? processor->ZgetMaxLogicIO() : 0; }
    std::uint16_t ZgetMaxControlIO() const noexcept { return processor != nullptr ? processor->ZgetMaxControlIO() : 0; }
    std::uint16_t ZgetMaxTriggerIO() const noexcept { return processor != nullptr ? processor->ZgetMaxTriggerIO() : 0; }
    std::uint16_t ZgetHardwareModuleID() const noexcept { return processor != nullptr ? processor->ZgetHardwareModuleID() : 0; }
    std::uint16_t ZgetSystemModuleID() const noexcept { return processor != nullptr ? processor->ZgetSystemModuleID() : 0; }
    std::uint16_t ZgetCPUModuleID() const noexcept { return processor != nullptr ? processor->ZgetCPUModuleID() : 0; }
    juce::Array<int> ZgetSampleRates() const;

    /** Through the device model. */
    juce::String ZgetCPUFirmwareVersion() const;
    juce::String ZgetAnalogFirmwareVersion() const;
    int ZgetProxyTypeID() const noexcept;
    int ZgetNetworkViewTypeID() const noexcept;
    int ZgetIOBoardOfCardCode(int cardCode) const noexcept;

private:
    struct Fields
    {
        juce::String processorName;
        bool installOnly = false;
        bool networkGPIO = false;
        juce::String networkLogicType;
        juce::String networkVoltageType;
        juce::StringArray seriesModels;
        juce::String children;
        std::uint16_t inputs = 0, outputs = 0, networkInputs = 0, networkOutputs = 0, logicInputs = 0, logicOutputs = 0;
        std::uint16_t maxMicPreamp = 0, maxLogicOutput = 0, maxHardware = 0;
        juce::String hardwarePanel;
        std::uint16_t maxSystem = 0;
        juce::String systemPanel;
        std::uint16_t maxCPU = 0, maxAnalogIn = 0, maxAnalogOut = 0, maxPhantom = 0;
        juce::String cpuPanel;
        bool checkSchematic = false, checkMini = false, checkTouch = false, checkClock = false, needInit = false;
        bool fixedArchitecture = false, fixedModules = false;
        juce::String childDragType;
        std::array<bool, numOperationFlags> operations {};
        ZFirmwareFileType firmwareType = ZFIRMWARE_NONE;
        int dspType = ZDSPType::quarvine;
        juce::String excludedProjectTypes;
    };

    Fields fields;
    const ZDeviceProcessorDefinition* processor = nullptr;
    const ZDeviceModelDefinition* model = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZTolvenDeviceDefinition)
};
