#include "devices/ZDanteDevice.h"

#include "app/ZDefaultNames.h"
#include "definitions/ZDeviceVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "devices/ZFamilyDevices.h"
#include "dspdata/ZAttributeValueList.h"
#include "model/ZSystemIO.h"
#include "physical/ZDanteDeviceID.h"
#include "physical/devices/ZPhysicalDevice.h"

namespace
{
constexpr int ethernetPointType = 9;

/** The card kind position of a point kind. */
constexpr int positionOf(int pointType)
{
    for (int position = 0; position < ZDeviceIOCard::numCardKinds; ++position)
        if (ZDeviceIOCard::cardKinds[(size_t) position] == pointType)
            return position;
    return -1;
}

constexpr int dantePosition = positionOf(ZSystemIO::networkAudioPointType);
constexpr int ethernetPosition = positionOf(ethernetPointType);
static_assert(dantePosition == 1 && ethernetPosition == 6);
} // namespace

ZDanteDevice::ZDanteDevice(ZPhysicalDevice* physicalDevice)
    : ZTolvenBaseDevice(physicalDevice)
{
    zsetBlockSize(blockWidth, blockHeight);
}

void ZDanteDevice::ZobjectInitialize()
{
    ZTolvenBaseDevice::ZobjectInitialize();
    ZsetDanteDevice(true);
}

juce::String ZDanteDevice::ZgetElementTag() const
{
    return ZNameTables::DANTE_DEVICE;
}

bool ZDanteDevice::ZloadXML(const juce::XmlElement& element)
{
    // A device that took its channels from the found device saved them as a custom master card;
    // its model's fixed card would drop those points (and their links) on the way back in.
    const auto* savedCard = element.getChildByName(ZXMLKeys::DeviceIOCard::element);
    const auto* master = ZgetMasterCard();
    if (savedCard != nullptr && ZBaseObject::ZreadDefinitionID(*savedCard) == customMasterCardId
        && (master == nullptr || ! master->ZisConfigurable()))
        ZCardConnectivityComponent::ZsetCustomMasterCardConfig(Counts {}, Counts {}, Counts {});

    if (! ZTolvenBaseDevice::ZloadXML(element))
        return false;
    auto* attributes = ZgetControlDriverAttributes();
    return attributes == nullptr || attributes->ZloadXML(element);
}

bool ZDanteDevice::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteDeviceElement(*this, ZgetElementTag(), stream, mode, contextA, contextB, [this, &stream] {
        const auto* attributes = ZgetControlDriverAttributes();
        return attributes == nullptr || attributes->ZwriteXML(stream);
    });
}

int ZDanteDevice::zlimitChannelCount(int count)
{
    return juce::jlimit(0, maxChannels, count);
}

bool ZDanteDevice::ZsetCustomMasterCardConfig(int interfaceCount, int receiveCount, int transmitCount)
{
    if (interfaceCount < 0)
        interfaceCount = ZgetDanteInterfaceCount();

    Counts inputs {}, inOuts {}, outputs {};
    inputs[(size_t) dantePosition] = zlimitChannelCount(receiveCount);
    outputs[(size_t) dantePosition] = zlimitChannelCount(transmitCount);
    inputs[(size_t) ethernetPosition] = juce::jlimit(0, ZDanteDeviceID::numInterfaces, interfaceCount);
    return ZCardConnectivityComponent::ZsetCustomMasterCardConfig(inputs, inOuts, outputs);
}

bool ZDanteDevice::ZisMappedDeviceOnline()
{
    return ! ZneedsConfigMap() || ZBaseDevice::ZisMappedDeviceOnline();
}

juce::String ZDanteDevice::ZgetManufacturerName()
{
    return ZUNKNOWN_MAKER_NAME;
}

void ZDanteDevice::ZdanteChannelCountChanged(ZPhysicalDevice*, int receiveCount, int transmitCount)
{
    ZsetCustomMasterCardConfig(-1, receiveCount, transmitCount);
    ZsendChangeMessage();
}
