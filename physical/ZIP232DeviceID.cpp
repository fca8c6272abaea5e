#include "physical/ZIP232DeviceID.h"

#include "app/ZAddressUtilities.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "physical/ZDeviceIDAttributes.h"
#include "physical/detail/ZIdentityXML.h"

#include <cstring>

namespace X = ZDeviceXML;

namespace
{
juce::String versionText(std::uint8_t version)
{
    return juce::String(version >> 4) + "." + juce::String(version & 0x0F);
}
} // namespace

ZIP232DeviceID::ZIP232DeviceID()
{
    ZsetModelName(defaultModelName);
}

ZIP232DeviceID::~ZIP232DeviceID() = default;

const char* ZIP232DeviceID::ZgetXMLElementName() const
{
    return X::deviceIP232;
}

void ZIP232DeviceID::ZloadXML(const juce::XmlElement& element)
{
    ZDeviceID::ZloadXML(element);
    const ZScopedLock sl(lock);

    // The version is written as its text ("1.2"); a plain number is the byte itself.
    if (element.hasAttribute(X::ip232Version))
    {
        const auto text = element.getStringAttribute(X::ip232Version);
        const int dot = text.indexOfChar('.');
        if (dot > 0)
            firmwareVersion = static_cast<std::uint8_t>(((ZreadInteger(text.substring(0, dot), X::ip232Version) & 0x0F) << 4)
                                                        | (ZreadInteger(text.substring(dot + 1), X::ip232Version) & 0x0F));
        else
            firmwareVersion = static_cast<std::uint8_t>(ZreadInteger(text, X::ip232Version, 0, 255));
    }

    ZIdentityXML::readAddress(element, X::targetIP, targetIP.data());
    ZIdentityXML::readUInt16(element, X::targetPort, targetPort);
    ZIdentityXML::readUInt16(element, X::devicePort, devicePort);
    ZIdentityXML::readByte(element, X::ip232Mode, mode);
    ZIdentityXML::readUInt32(element, X::baudRate, baudRate);
    baudRate = juce::jmin(baudRate, maximumBaudRate);
    ZIdentityXML::readByte(element, X::ip232Param, serialParameters);
    ZIdentityXML::readUInt16(element, X::ip232Id, bridgeID);
    ZIdentityXML::readByte(element, X::ip232IdType, idType);
}

bool ZIP232DeviceID::ZwriteXMLAttributes(juce::OutputStream& stream) const
{
    if (! ZDeviceID::ZwriteXMLAttributes(stream))
        return false;

    const ZScopedLock sl(lock);
    juce::String text;
    text << ZxmlAttribute(X::ip232Version, versionText(firmwareVersion))
         << ZIdentityXML::address(X::targetIP, targetIP.data()) << ZxmlAttribute(X::targetPort, int(targetPort))
         << ZxmlAttribute(X::devicePort, int(devicePort)) << ZxmlAttribute(X::ip232Mode, int(mode))
         << ZIdentityXML::unsignedValue(X::baudRate, baudRate) << ZxmlAttribute(X::ip232Param, int(serialParameters))
         << ZxmlAttribute(X::ip232Id, int(bridgeID)) << ZxmlAttribute(X::ip232IdType, int(idType));
    return ZwriteText(text, stream);
}

void ZIP232DeviceID::ZcopyFrom(const ZDeviceID& other, bool networkOnly)
{
    ZDeviceID::ZcopyFrom(other, networkOnly);
    if (networkOnly || &other == this)
        return;

    if (const auto* b = dynamic_cast<const ZIP232DeviceID*>(&other))
    {
        const ZScopedLock sl(lock);
        const ZScopedLock so(b->lock);
        firmwareVersion = b->firmwareVersion;
        targetIP = b->targetIP;
        targetPort = b->targetPort;
        devicePort = b->devicePort;
        mode = b->mode;
        baudRate = b->baudRate;
        serialParameters = b->serialParameters;
        bridgeID = b->bridgeID;
        idType = b->idType;
    }
}

std::uint8_t ZIP232DeviceID::ZgetFirmwareVersionByte() const { return zget(firmwareVersion); }
void ZIP232DeviceID::ZsetFirmwareVersionByte(std::uint8_t v) { zset(firmwareVersion, v); }

juce::String ZIP232DeviceID::ZgetVersion() const
{
    return versionText(ZgetFirmwareVersionByte());
}

void ZIP232DeviceID::ZsetTargetIPAddress(const std::uint8_t* fourBytes)
{
    const ZScopedLock sl(lock);
    ZIdentityXML::copyOrClear(targetIP, fourBytes);
}

juce::String ZIP232DeviceID::ZgetTargetIPText() const
{
    const ZScopedLock sl(lock);
    return ZipToText(targetIP.data());
}

std::uint16_t ZIP232DeviceID::ZgetTargetPort() const { return zget(targetPort); }
void ZIP232DeviceID::ZsetTargetPort(std::uint16_t p) { zset(targetPort, p); }
std::uint16_t ZIP232DeviceID::ZgetDevicePort() const { return zget(devicePort); }
void ZIP232DeviceID::ZsetDevicePort(std::uint16_t p) { zset(devicePort, p); }
std::uint8_t ZIP232DeviceID::ZgetMode() const { return zget(mode); }
void ZIP232DeviceID::ZsetMode(std::uint8_t m) { zset(mode, m); }
std::uint32_t ZIP232DeviceID::ZgetBaudRate() const { return zget(baudRate); }
void ZIP232DeviceID::ZsetBaudRate(std::uint32_t rate) { zset(baudRate, juce::jmin(rate, maximumBaudRate)); }
std::uint8_t ZIP232DeviceID::ZgetSerialParameters() const { return zget(serialParameters); }
void ZIP232DeviceID::ZsetSerialParameters(std::uint8_t p) { zset(serialParameters, p); }
std::uint16_t ZIP232DeviceID::ZgetBridgeID() const { return zget(bridgeID); }
void ZIP232DeviceID::ZsetBridgeID(std::uint16_t id) { zset(bridgeID, id); }
std::uint8_t ZIP232DeviceID::ZgetIDType() const { return zget(idType); }
void ZIP232DeviceID::ZsetIDType(std::uint8_t t) { zset(idType, t); }
