#include "definitions/ZTolvenDeviceDefinition.h"

#include "app/ZLog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

ZFirmwareFileType ZparseFirmwareFileType(const juce::String& text) noexcept
{
    if (text == "Quarvine_img") return ZFIRMWARE_QUARVINE_IMG;
    if (text == "Quarvine_zip") return ZFIRMWARE_QUARVINE_ZIP;
    if (text == "Android_zip") return ZFIRMWARE_ANDROID_ZIP;
    if (text == "Tolven_xfw") return ZFIRMWARE_TOLVEN_XFW;
    return ZFIRMWARE_NONE;
}

int ZTolvenDeviceDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZCardBasedDeviceDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    const auto& e = *element;
    auto text = [&e](const ZXMLKey& key) { return e.getStringAttribute(key); };
    auto flag = [&e](const ZXMLKey& key) { return zreadFlag(e, key); };
    auto read16 = [&e](const ZXMLKey& key) { return static_cast<std::uint16_t>(zreadInt(e, key)); };

    fields.processorName = e.getStringAttribute(Keys::PROCESSOR, Keys::noProcessor);
    fields.installOnly = flag(Keys::INSTALL_ONLY);
    fields.networkGPIO = flag(Keys::NETWORK_GPIO_AVAILABLE);
    fields.networkLogicType = text(Keys::NETWORK_LOGIC_TYPE);
    fields.networkVoltageType = text(Keys::NETWORK_VOLTAGE_TYPE);
    fields.seriesModels.clear();
    if (const auto series = text(Keys::SERIES_MODEL); series.isNotEmpty())
        fields.seriesModels = zsplitTokens(series, true);
    fields.children = text(Keys::CHILD);
    fields.inputs = read16(Keys::NUM_IN);
    fields.outputs = read16(Keys::NUM_OUT);
    fields.networkInputs = read16(Keys::NUM_NET_IN);
    fields.networkOutputs = read16(Keys::NUM_NET_OUT);
    fields.logicInputs = read16(Keys::NUM_LOG_IN);
    fields.logicOutputs = read16(Keys::NUM_LOG_OUT);
    fields.maxMicPreamp = read16(Keys::MAX_HW_MIC_PRE_CHNL);
    fields.maxLogicOutput = read16(Keys::MAX_HW_LOGIC_OUT_CHNL);
    fields.maxHardware = read16(Keys::MAX_HW_CHNL);
    fields.hardwarePanel = text(Keys::HW_PANEL_NAME);
    fields.maxSystem = read16(Keys::MAX_SYS_CHNL);
    fields.systemPanel = text(Keys::SYS_PANEL_NAME);
    fields.maxCPU = read16(Keys::MAX_CPU_CHNL);
    fields.maxAnalogIn = read16(Keys::MAX_ANALOG_IN);
    fields.maxAnalogOut = read16(Keys::MAX_ANALOG_OUT);
    fields.maxPhantom = read16(Keys::MAX_PHANTOM);
    fields.cpuPanel = text(Keys::CPU_PANEL_NAME);
    fields.checkSchematic = flag(Keys::CHECK_SCHEMATIC);
    fields.checkMini = flag(Keys::CHECK_MINI);
    fields.checkTouch = flag(Keys::CHECK_TOUCH);
    fields.checkClock = flag(Keys::CHECK_CLOCK);
    fields.needInit = flag(Keys::NEED_INIT);
    fields.fixedArchitecture = flag(Keys::FIXED_ARCHI);
    fields.fixedModules = flag(Keys::FIXED_MODS);
    fields.childDragType = text(Keys::DEVICE_CHILD_DRAG_TYPE);

    const ZXMLKey* operationKeys[numOperationFlags] = {
        &Keys::HIDE_MIPS, &Keys::CLEAR_DATA, &Keys::EXPORT_DSG, &Keys::IMPORT_DSG, &Keys::FLASH, &Keys::MUTE,
        &Keys::SCHEDULER, &Keys::CONTROLLER, &Keys::CAN, &Keys::PRESET_TRIGGER, &Keys::FWUPGRADE, &Keys::FPFWUPGRADE,
        &Keys::IOFWUPGRADE, &Keys::TARSK_RECOVERY, &Keys::SET_NET, &Keys::NET_TEST, &Keys::SET_NAME, &Keys::SET_PASS,
        &Keys::REMOTE_RST, &Keys::TOLVEN_CTL,
    };
    for (size_t i = 0; i < (size_t) numOperationFlags; ++i)
        fields.operations[i] = flag(*operationKeys[i]);

    fields.firmwareType = ZparseFirmwareFileType(text(Keys::FWTYPE));
    fields.dspType = zreadInt(e, Keys::DSP_D_TYPE);
    fields.excludedProjectTypes = text(Keys::EXCLUDE_PROJECT_TYPE);

    auto& manager = ZDefinitionLibraryManager::Zget();
    model = nullptr;
    if (ZgetBootID() != 0)
    {
        model = manager.ZfindDeviceModelByID(ZgetBootID());
        if (model == nullptr)
            ZwriteLogString(ZLOG_WARNING, "ZTolvenDeviceDefinition->ZloadXML: cannot locate BootID for device= " + juce::String(id)
                                              + " ID=" + juce::String((int) ZgetBootID()));
    }

    processor = nullptr;
    if (fields.processorName.isNotEmpty())
    {
        processor = dynamic_cast<const ZDeviceProcessorDefinition*>(manager.ZgetDefinitionByName(fields.processorName));
        if (processor == nullptr)
            ZwriteLogString(ZLOG_WARNING,
                            "ZTolvenDeviceDefinition->ZloadXML: cannot locate Device Processor for device. Processor=" + fields.processorName);
    }

    return id;
}

ZDeviceProcessorDefinition::MemoryLimits ZTolvenDeviceDefinition::ZgetMemoryLimits() const noexcept
{
    return processor != nullptr ? processor->ZgetMemoryLimits() : ZDeviceProcessorDefinition::MemoryLimits {};
}

juce::Array<int> ZTolvenDeviceDefinition::ZgetSampleRates() const
{
    return processor != nullptr ? processor->ZgetSampleRates() : juce::Array<int> {};
}

juce::String ZTolvenDeviceDefinition::ZgetCPUFirmwareVersion() const
{
    return model != nullptr ? model->ZgetCPUFirmwareVersion() : juce::String();
}

juce::String ZTolvenDeviceDefinition::ZgetAnalogFirmwareVersion() const
{
    return model != nullptr ? model->ZgetAnalogFirmwareVersion() : juce::String();
}

int ZTolvenDeviceDefinition::ZgetProxyTypeID() const noexcept
{
    return model != nullptr ? model->ZgetProxyTypeID() : 0;
}

int ZTolvenDeviceDefinition::ZgetNetworkViewTypeID() const noexcept
{
    return model != nullptr ? model->ZgetNetworkViewTypeID() : defaultNetworkViewType;
}

int ZTolvenDeviceDefinition::ZgetIOBoardOfCardCode(int cardCode) const noexcept
{
    return model != nullptr ? model->ZgetIOBoardID(cardCode) : noBoard;
}
