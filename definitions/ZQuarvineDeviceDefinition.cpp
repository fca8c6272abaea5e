#include "definitions/ZQuarvineDeviceDefinition.h"

#include "app/ZLog.h"
#include "definitions/ZDefinitionLibraryManager.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "definitions/ZDeviceModelDefinition.h"
#include "definitions/detail/ZDefinitionReading.h"

namespace Keys = ZDefinitionKeys;
using namespace ZDefinitionReading;

ZCompileType ZparseCompileType(const juce::String& text) noexcept
{
    const char* names[] = { "QUARVINE_DSP", "QUARVINE_TOUCH", "QUARVINE_MINI", "QUARVINE_PC", "QUARVINE_SITE_MANAGER",
                            "TOLVEN_CONTROL", "TOLVEN_DSP" };
    for (int i = 0; i < 7; ++i)
        if (text == names[i])
            return static_cast<ZCompileType>(i + 1);
    return ZCOMPILE_NONE;
}

int ZQuarvineDeviceDefinition::ZloadXML(const juce::XmlElement* element)
{
    const int id = ZConnectivityObjectDefinition::ZloadXML(element);
    if (id == 0)
        return 0;

    const auto& e = *element;
    auto text = [&e](const ZXMLKey& key) { return e.getStringAttribute(key); };
    auto read16 = [&e](const ZXMLKey& key) { return static_cast<std::uint16_t>(zreadInt(e, key)); };

    fields.processorName = e.getStringAttribute(Keys::PROCESSOR, Keys::noProcessor);
    fields.physicalModel = text(Keys::PHYSICAL_MODEL);
    fields.bootId = zreadHex16(text(Keys::BOOT_ID));
    fields.children = text(Keys::CHILD);

    const ZXMLKey* countKeys[] = { &Keys::NUM_IN, &Keys::NUM_OUT, &Keys::NUM_NET_IN, &Keys::NUM_NET_OUT, &Keys::NUM_LOG_IN, &Keys::NUM_LOG_OUT };
    for (size_t i = 0; i < fields.counts.size(); ++i)
        fields.counts[i] = read16(*countKeys[i]);

    fields.maxMIPS = zreadInt(e, Keys::MAX_MIPS);
    fields.memoryLimits = {};
    fields.memoryLimits[0] = zreadInt(e, Keys::MAX_DM);
    fields.memoryLimits[2] = zreadInt(e, Keys::MAX_PM);
    fields.memoryLimits[6] = zreadInt(e, Keys::MAX_EM);
    fields.maxAudioIO = read16(Keys::MAX_IO);
    fields.maxNetworkIO = read16(Keys::MAX_NETWORK_IO);
    fields.maxReservedIO = read16(Keys::MAX_RESERVED_IO);
    fields.maxLogicIO = read16(Keys::MAX_LOGIC_IO);
    fields.hardware = { read16(Keys::HW_MOD_ID), read16(Keys::MAX_HW_CHNL), read16(Keys::HW_MOD_DEF) };
    fields.hardwarePanel = text(Keys::HW_PANEL_NAME);
    fields.system = { read16(Keys::SYS_MOD_ID), read16(Keys::MAX_SYS_CHNL), read16(Keys::SYS_MOD_DEF) };
    fields.systemPanel = text(Keys::SYS_PANEL_NAME);
    fields.cpu = { read16(Keys::CPU_MOD_ID), read16(Keys::MAX_CPU_CHNL), read16(Keys::CPU_MOD_DEF) };
    fields.cpuPanel = text(Keys::CPU_PANEL_NAME);

    const ZXMLKey* flagKeys[numFlags] = {
        &Keys::CHECK_SCHEMATIC, &Keys::CHECK_MINI, &Keys::CHECK_TOUCH, &Keys::CHECK_CLOCK, &Keys::NEED_INIT, &Keys::DANTE,
        &Keys::FIXED_ARCHI, &Keys::FIXED_MODS, &Keys::HIDE_MIPS, &Keys::CLEAR_DATA, &Keys::EXPORT_DSG, &Keys::IMPORT_DSG,
        &Keys::FLASH, &Keys::MUTE, &Keys::FWUPGRADE, &Keys::FPFWUPGRADE, &Keys::IOFWUPGRADE, &Keys::SET_NET,
        &Keys::NET_TEST, &Keys::SET_NAME, &Keys::SET_PASS, &Keys::REMOTE_RST, &Keys::TOLVEN_CTL,
    };
    for (size_t i = 0; i < (size_t) numFlags; ++i)
        fields.flags[i] = zreadFlag(e, *flagKeys[i]);

    fields.childDragType = text(Keys::DEVICE_CHILD_DRAG_TYPE);
    fields.baseName = text(Keys::BASE_NAME);
    fields.firmwareType = ZparseFirmwareFileType(text(Keys::FWTYPE));
    fields.configurationMap = zreadFlag(e, Keys::CONF_MAP);
    fields.controlMap = zreadFlag(e, Keys::CTL_MAP);
    fields.controlDriverType = zreadInt(e, Keys::CTL_DRIVER_TYPE);
    fields.controlProtocolId = zreadInt(e, Keys::CTL_PCOL, ZCardBasedDeviceDefinition::noProtocol);
    fields.dspType = zreadInt(e, Keys::DSP_D_TYPE);

    model = nullptr;
    if (fields.bootId != 0)
    {
        model = ZDefinitionLibraryManager::Zget().ZfindDeviceModelByID(fields.bootId);
        if (model == nullptr)
            ZwriteLogString(ZLOG_WARNING, "ZQuarvineDeviceDefinition->ZloadXML: cannot locate BootID for device= " + juce::String(id)
                                              + " ID=" + juce::String((int) fields.bootId));
    }

    fields.compileType = ZparseCompileType(text(Keys::COMPILE_TYPE));
    return id;
}

int ZQuarvineDeviceDefinition::ZgetNetworkViewTypeID() const noexcept
{
    return model != nullptr ? model->ZgetNetworkViewTypeID() : ZTolvenDeviceDefinition::defaultNetworkViewType;
}
