#include "devices/ZComponentDevice.h"

#include "app/ZLog.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZStaticNameTables.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZDeviceSteps.h"
// The two base headers declare these forms extern; seen before the definitions below, that order
// holds in every batch of the unity build too (clang refuses an extern declaration after the definition).
#include "devices/ZQuarvineBaseDevice.h"
#include "devices/ZTolvenBaseDevice.h"
#include "model/ZBOMEntry.h"
#include "model/ZCardConnectivityComponent.h"
#include "model/ZModuleConnectivityComponent.h"
#include "platform/ZThreadCheck.h"

template <typename Connectivity, typename Definition>
ZComponentDevice<Connectivity, Definition>::ZComponentDevice(ZPhysicalDevice* physicalDevice)
    : ZBaseDevice(physicalDevice)
{
    zsetBlockSize(defaultWidth, defaultHeight);
}

template <typename Connectivity, typename Definition>
void ZComponentDevice<Connectivity, Definition>::zsetBlockSize(int width, int height)
{
    blockSize = { width, height };
    this->ZsetSize(width, height);
}

template <typename Connectivity, typename Definition>
const Definition* ZComponentDevice<Connectivity, Definition>::ZgetDeviceDefinition() const
{
    return dynamic_cast<const Definition*>(this->ZgetDefinition());
}

//==============================================================================
template <typename Connectivity, typename Definition>
void ZComponentDevice<Connectivity, Definition>::ZobjectInitialize()
{
    Connectivity::ZobjectInitialize();
    // The base initialisation gives every component the default size; a device keeps its block's.
    this->ZsetSize(blockSize.x, blockSize.y);
    this->zsetTagSet(&ZNameTables::systemIOTags);
}

template <typename Connectivity, typename Definition>
void ZComponentDevice<Connectivity, Definition>::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    Connectivity::ZobjectClone(target, deepCopy);
    // Nothing of its own to copy; the check only reports a target of another kind.
    this->template zcloneTargetAs<ZComponentDevice>(target, zgetLogClassName());
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZloadXML(const juce::XmlElement& element)
{
    if (! Connectivity::ZloadXML(element))
        return false;
    // A device not on the network keeps its saved id (nothing was mapped before). The found
    // devices belong to the message thread: a project read on another thread keeps the saved ids,
    // and the message thread maps them once the project has been handed over.
    if (const auto savedId = ZgetMappedDeviceID64(); zmapsSavedIdOnLoad() && savedId > 0 && ZisOnMessageThread())
        ZmapToPhysicalDevice(savedId);
    return true;
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! Connectivity::ZloadXMLAttribute(element))
        return false;
    zreadMappingAttributes(element);
    return true;
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA,
                                                                    int contextB)
{
    return Connectivity::ZwriteXMLAttribute(stream, contextA, contextB) && zwriteMappingAttributes(stream);
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZfillPropertyList(ZObjectPropertySet& properties, bool editable,
                                                                   bool secondFlag)
{
    if (! Connectivity::ZfillPropertyList(properties, editable, secondFlag))
        return false;
    ZDeviceSteps::ZfillMakerRows(properties, ZgetDeviceDefinition(), *this);
    return true;
}

template <typename Connectivity, typename Definition>
void ZComponentDevice<Connectivity, Definition>::ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added,
                                                              juce::OwnedArray<ZBOMEntry>& list, bool topLevel,
                                                              int& itemCounter, int& subItemCounter)
{
    if (entry == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(zgetLogClassName()) + "::ZfillBOMList: null bomData");
        return;
    }
    ZDeviceSteps::ZfillBOMTexts(*entry, ZgetDeviceDefinition(), *this);
    if (ZgetDeviceDefinition() != nullptr)
        entry->deviceOptions = zgetBOMOptionsText();
    Connectivity::ZfillBOMList(entry, addEntry, added, list, topLevel, itemCounter, subItemCounter);
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZsetModifiedFlag(bool flag)
{
    Connectivity::ZsetModifiedFlag(flag);
    ZDeviceSteps::ZsetChildrenModified(*this, flag);
    return true;
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin,
                                                                   const juce::String& text, juce::String& message)
{
    return ZDeviceSteps::ZacceptsDanteOutputLabel(*this, point, text, message)
        && Connectivity::ZpropagateLinkTag(propagate, point, origin, text, message);
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZpropagatePointLabel(bool, ZIO*, ZIO*, const juce::String&,
                                                                      juce::String&)
{
    return true;
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZcheckLinkTag(bool, ZIO*, ZIO*, const juce::String&)
{
    return true;
}

template <typename Connectivity, typename Definition>
juce::uint16 ZComponentDevice<Connectivity, Definition>::ZgetDeviceCompID()
{
    return this->ZgetCompID();
}

//==============================================================================
template <typename Connectivity, typename Definition>
juce::uint16 ZComponentDevice<Connectivity, Definition>::ZgetComponentID()
{
    return this->ZgetCompID();
}

template <typename Connectivity, typename Definition>
juce::String ZComponentDevice<Connectivity, Definition>::ZgetModelName()
{
    if (const auto* definition = ZgetDeviceDefinition())
        return definition->ZgetName();
    return ZBaseDevice::ZgetModelName();
}

template <typename Connectivity, typename Definition>
juce::String ZComponentDevice<Connectivity, Definition>::ZgetPhysicalModel()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZgetPhysicalModel(); }, juce::String());
}

template <typename Connectivity, typename Definition>
juce::String ZComponentDevice<Connectivity, Definition>::ZgetProcessorName()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZgetProcessorName(); }, juce::String());
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZhasControlMap()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZneedsControlMap(); }, false);
}

template <typename Connectivity, typename Definition>
int ZComponentDevice<Connectivity, Definition>::ZgetDSPType()
{
    return zdefinitionAnswer([](const auto& d) { return d.ZgetDSPType(); }, 0);
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZcheckControlIPInUse(const juce::String& ipText, juce::String& message)
{
    return ZDeviceSteps::ZcheckControlIPInUse(*this, this->ZgetName(), ipText, message);
}

template <typename Connectivity, typename Definition>
int ZComponentDevice<Connectivity, Definition>::ZgetNetworkViewGUIObjectID()
{
    if (const auto* definition = ZgetDeviceDefinition())
        return definition->ZgetNetworkViewTypeID();
    ZwriteLogString(ZLOG_WARNING,
                    juce::String(zgetLogClassName())
                        + "::ZgetNetworkViewGUIObjectID: Cannot obtain Network View Object ID! "
                          "Trying Generic Object");
    return defaultNetworkViewType;
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZmapToPhysicalDevice(juce::int64 deviceId)
{
    return ZDeviceSteps::ZmarkedIfChanged(*this, ZBaseDevice::ZmapToPhysicalDevice(deviceId));
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZunmapPhysicalDevice()
{
    return ZDeviceSteps::ZmarkedIfChanged(*this, ZBaseDevice::ZunmapPhysicalDevice());
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZsetMappedControlIP(const juce::String& ipText)
{
    return ZDeviceSteps::ZmarkedIfChanged(*this, ZBaseDevice::ZsetMappedControlIP(ipText));
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZclearMappedControlIP()
{
    return ZDeviceSteps::ZmarkedIfChanged(*this, ZBaseDevice::ZclearMappedControlIP());
}

// The limits under the same names in both kinds of definition (the card-based one asks its
// processor; the console's carries them itself).
#define ZDEVICE_DEFINITION_FIGURE(operation, getter)            \
    template <typename Connectivity, typename Definition>       \
    int ZComponentDevice<Connectivity, Definition>::operation() \
    {                                                           \
        return zdefinitionFigure(&Definition::getter);          \
    }

ZDEVICE_DEFINITION_FIGURE(ZgetMaxAudioIO, ZgetMaxAudioIO)
ZDEVICE_DEFINITION_FIGURE(ZgetMaxNetworkIO, ZgetMaxNetworkIO)
ZDEVICE_DEFINITION_FIGURE(ZgetMaxLogicIO, ZgetMaxLogicIO)
ZDEVICE_DEFINITION_FIGURE(ZgetMaxReservedIO, ZgetMaxReservedIO)
ZDEVICE_DEFINITION_FIGURE(ZgetMaxHWChannels, ZgetMaxHardwareChannels)
ZDEVICE_DEFINITION_FIGURE(ZgetHWModuleID, ZgetHardwareModuleID)
ZDEVICE_DEFINITION_FIGURE(ZgetMaxCPUChannels, ZgetMaxCPUChannels)
ZDEVICE_DEFINITION_FIGURE(ZgetCPUModuleID, ZgetCPUModuleID)
ZDEVICE_DEFINITION_FIGURE(ZgetMaxSYSChannels, ZgetMaxSystemChannels)
ZDEVICE_DEFINITION_FIGURE(ZgetSYSModuleID, ZgetSystemModuleID)

#undef ZDEVICE_DEFINITION_FIGURE

//==============================================================================
template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZmuteAllDanteTransmit(int, int)
{
    ZDeviceSteps::ZsetDanteTransmitMute(*this, *this, true);
    return true;
}

template <typename Connectivity, typename Definition>
bool ZComponentDevice<Connectivity, Definition>::ZunmuteAllDanteTransmit(int, int)
{
    ZDeviceSteps::ZsetDanteTransmitMute(*this, *this, false);
    return true;
}

template <typename Connectivity, typename Definition>
void ZComponentDevice<Connectivity, Definition>::ZupdateDanteIONamesFromPhysicalDevice(int& receiveCount,
                                                                                       int& transmitCount)
{
    const auto ignored =
        juce::String(zgetLogClassName()) + "::ZupdateDanteIONamesFromPhysicalDevice: NON Dante device called. Ignored";
    ZDeviceSteps::ZtakeDanteNames(*this, *this, receiveCount, transmitCount, ignored.toRawUTF8());
}

// The two forms of the device base.
template class ZComponentDevice<ZCardConnectivityComponent, ZTolvenDeviceDefinition>;
template class ZComponentDevice<ZModuleConnectivityComponent, ZQuarvineDeviceDefinition>;
