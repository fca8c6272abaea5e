#include "dante/ZDanteConmonProcessor.h"

#include "app/ZAddressUtilities.h"
#include "app/ZLog.h"
#include "dante/ZDanteBrowseProcessor.h"
#include "dante/ZDanteProcessDeviceList.h"
#include "dante/layer/ZDanteConmonBody.h"

bool ZDanteConmonProcessor::acceptStatus(const ZDanteProcessDevice* device, bool read, const char* handler)
{
    if (device == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZDanteConmonProcessor->") + handler + ": Null ProcessDevice. Abort!");
        return false;
    }
    if (! read)
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZDanteConmonProcessor->") + handler
                            + ": Malformed status message ignored for device:" + device->ZgetName());
    return read;
}

juce::String ZDanteConmonProcessor::ZgetProductVersionText(std::uint32_t version)
{
    return juce::String(version >> 24) + "." + juce::String((version >> 16) & 0xFF) + "."
        + juce::String(version & 0xFFFF);
}

void ZDanteConmonProcessor::zhandleINTERFACE_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body,
                                                    std::size_t length)
{
    std::vector<ZDanteConmonBody::InterfaceEntry> entries;
    if (! acceptStatus(device, device != nullptr && ZDanteConmonBody::ZreadInterfaceStatus(body, length, entries),
                       "zhandleINTERFACE_STATUS"))
        return;
    const auto name = device->ZgetName();
    const int count = (int) entries.size();
    for (int i = 0; i < count; ++i)
    {
        const auto& entry = entries[(std::size_t) i];
        if (i == 0)
        {
            const auto id = ZmacToInt64(entry.mac.data());
            ZwriteLogString(ZLOG_DEBUG,
                            "Interface Update - Device Name: \"" + name + "\" ID: \"" + juce::String(id)
                                + "\" Number of Interfaces: \"" + juce::String(count) + "\"");
            const auto current = device->ZgetDeviceID();
            if (current < ZDanteProcessDeviceList::firstAllocatedID)
            {
                // The first MAC seen names the device for good; a later other one is only reported.
                if (current != id)
                    ZwriteLogString(ZLOG_ERROR,
                                    "ZDanteConmonProcessor->zhandleINTERFACE_STATUS: Already has a different Mac "
                                    "address for device:"
                                        + name);
            }
            else
                ZDanteProcessDeviceList::ZgetInstance().ZchangeProcessDeviceID(name, id);
        }

        bool addressChanged = device->ZsetInterfaceCount(count);
        addressChanged = device->ZsetDanteDeviceInterfaceMac(i, entry.mac) || addressChanged;
        addressChanged = device->ZsetDanteDeviceInterfaceIP(i, entry.address) || addressChanged;
        if (addressChanged)
        {
            tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteInterfaceAddressUpdatedHandler(device, i); });
            if (i == 0 && ! device->ZisCapabilitiesOk())
                ZDanteBrowseProcessor::ZgetInstance().ZqueueDelayedAction(device, ZDanteBrowseProcessor::actionOpen);
        }
        tellListeners([&](ZDanteProcessorListener& l)
                      { l.ZdanteInterfaceLinkUpdatedHandler(device, i, entry.isLinkUp(), entry.linkSpeed); });

        bool configChanged = device->ZsetDanteDeviceInterfaceSubnet(i, entry.mask);
        configChanged = device->ZsetDanteDeviceInterfaceGateway(i, entry.gateway) || configChanged;
        configChanged = device->ZsetDanteDeviceInterfaceDNS(i, entry.dnsServer) || configChanged;
        configChanged = device->ZsetDanteDeviceInterfaceDHCP(i, entry.isDHCP()) || configChanged;
        if (configChanged)
            tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteInterfaceConfigUpdatedHandler(device, i); });
    }
}

void ZDanteConmonProcessor::zhandleCLOCKING_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body,
                                                   std::size_t length)
{
    ZDanteConmonBody::ClockingStatus status;
    if (! acceptStatus(device, device != nullptr && ZDanteConmonBody::ZreadClockingStatus(body, length, status),
                       "zhandleCLOCKING_STATUS"))
        return;
    bool changed = device->ZsetClockState(status.clockState);
    changed = device->ZsetPreferredLeader(status.preferredLeader) || changed;
    changed = device->ZsetClockingFirstValue(status.firstValue) || changed;
    changed = device->ZsetClockingSecondValue(status.secondValue) || changed;
    changed = device->ZsetClockingThirdValue(status.thirdValue) || changed;
    if (changed)
        tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteClockingUpdatedHandler(device); });
    for (int port = 0; port < (int) status.portStates.size(); ++port)
        if (device->ZsetDanteDeviceClockState(port, status.portStates[(std::size_t) port]))
            tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteClockStateUpdatedHandler(device, port); });
}

void ZDanteConmonProcessor::zhandleIFSTATS_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body,
                                                  std::size_t length)
{
    std::vector<ZDanteConmonBody::InterfaceStatistics> entries;
    if (! acceptStatus(device, device != nullptr && ZDanteConmonBody::ZreadInterfaceStatistics(body, length, entries),
                       "zhandleIFSTATS_STATUS"))
        return;
    // Bytes per second to kilobits per second, in the 32-bit arithmetic the values are kept in.
    auto kilobits = [](std::uint32_t bytesPerSecond) { return (std::int32_t)((bytesPerSecond * 8u) / 1024u); };
    for (int i = 0; i < (int) entries.size(); ++i)
    {
        const auto& entry = entries[(std::size_t) i];
        bool changed = device->ZsetDanteDevieIfTxUtil(i, kilobits(entry.txUtilisation));
        changed = device->ZsetDanteDevieIfRxUtil(i, kilobits(entry.rxUtilisation)) || changed;
        changed = device->ZsetDanteDevieIfTxError(i, (std::int32_t) entry.txErrors) || changed;
        changed = device->ZsetDanteDevieIfRxError(i, (std::int32_t) entry.rxErrors) || changed;
        changed = device->ZsetDanteDevieIfFlags(i, entry.flags) || changed;
        if (changed)
            tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteInterfaceStatisticsUpdatedHandler(device, i); });
    }
}

void ZDanteConmonProcessor::zhandleVERSIONS_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body,
                                                   std::size_t length)
{
    ZDanteConmonBody::VersionsStatus status;
    if (! acceptStatus(device, device != nullptr && ZDanteConmonBody::ZreadVersionsStatus(body, length, status),
                       "zhandleVERSIONS_STATUS"))
        return;
    // Bodies older than format 0x701 carry no meaningful build number.
    const bool hasBuild = status.formatVersion >= 0x701;
    auto text = [hasBuild](const ZDanteConmonBody::Version& v)
    {
        return juce::String(v.major) + "." + juce::String(v.minor) + "." + juce::String(v.bugfix) + "."
            + juce::String(hasBuild ? v.build : 0u);
    };
    bool changed = device->ZsetModelName(status.modelName);
    changed = device->ZsetSoftwareVersion(text(status.software)) || changed;
    changed = device->ZsetFirmwareVersion(text(status.firmware)) || changed;
    changed = device->ZsetCapabilityMask((std::int32_t) status.capabilityMask) || changed;
    if (changed)
        tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteVersionInfoUpdatedHandler(device); });
}

void ZDanteConmonProcessor::zhandleSRATE_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body,
                                                std::size_t length)
{
    ZDanteConmonBody::ValuesStatus status;
    if (! acceptStatus(device, device != nullptr && ZDanteConmonBody::ZreadSamplingRateStatus(body, length, status),
                       "zhandleSRATE_STATUS"))
        return;
    bool changed = device->ZsetSamplingRate(status.current);
    changed = device->ZsetAvailableSamplingRates(status.supported) || changed;
    if (changed)
        tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteSamplingRateUpdatedHandler(device); });
}

void ZDanteConmonProcessor::zhandleENC_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body, std::size_t length)
{
    ZDanteConmonBody::ValuesStatus status;
    if (! acceptStatus(device, device != nullptr && ZDanteConmonBody::ZreadEncodingStatus(body, length, status),
                       "zhandleENC_STATUS"))
        return;
    bool changed = device->ZsetEncoding(status.current);
    changed = device->ZsetAvailableEncodings(status.supported) || changed;
    if (changed)
        tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteEncodingUpdatedHandler(device); });
}

void ZDanteConmonProcessor::zhandleMANF_VERSIONS_STATUS(ZDanteProcessDevice* device, const std::uint8_t* body,
                                                        std::size_t length)
{
    ZDanteConmonBody::ManufacturerStatus status;
    if (! acceptStatus(device, device != nullptr && ZDanteConmonBody::ZreadManufacturerStatus(body, length, status),
                       "zhandleMANF_VERSIONS_STATUS"))
        return;
    const auto name = device->ZgetName();
    if (! status.hasName)
        ZwriteLogString(ZLOG_WARNING, "Null Manufacturer detected for Device:" + name);
    if (! status.hasProductType)
        ZwriteLogString(ZLOG_WARNING, "Null Product Type detected for Device:" + name);
    bool changed = device->ZsetManufacturerName(status.hasName ? status.name : juce::String());
    changed = device->ZsetProductTypeName(status.hasProductType ? status.productType : juce::String()) || changed;
    changed = device->ZsetProductVersion(ZgetProductVersionText(status.productVersion)) || changed;
    changed = device->ZsetManufacturerID(status.manufacturerId) || changed;
    changed = device->ZsetModelID(status.modelId) || changed;
    if (changed)
        tellListeners([&](ZDanteProcessorListener& l) { l.ZdanteManufacturerInfoUpdatedHandler(device); });
    device->ZsetManufacturerInfoReceived(true);
    device->ZsetManufacturerQueryDeadline(0);
    auto& browse = ZDanteBrowseProcessor::ZgetInstance();
    browse.ZqueueConmonQuery(device, ZDANTE_MSG_VERSIONS_QUERY);
    browse.ZqueueConmonQuery(device, ZDANTE_MSG_INTERFACE_QUERY);
}
