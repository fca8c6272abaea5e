#include "physical/ZDanteDeviceID.h"

#include "app/ZXMLFile.h"
#include "physical/ZDeviceIDAttributes.h"
#include "physical/detail/ZIdentityXML.h"

#include <cstring>

namespace X = ZDeviceXML;

ZDanteDeviceID::ZDanteDeviceID() = default;
ZDanteDeviceID::~ZDanteDeviceID() = default;

const char* ZDanteDeviceID::ZgetXMLElementName() const
{
    return X::deviceDante;
}

void ZDanteDeviceID::ZloadXML(const juce::XmlElement& element)
{
    ZDeviceID::ZloadXML(element);
    const ZScopedLock sl(lock);

    ZIdentityXML::readText(element, X::danteVendorName, vendorName);
    ZIdentityXML::readInt64(element, X::danteManufacturerId, manufacturerID);
    ZIdentityXML::readText(element, X::danteProductType, productType);
    ZIdentityXML::readInt64(element, X::danteModelId, modelID);
    ZIdentityXML::readText(element, X::danteProductVersion, productVersion);
    ZIdentityXML::readText(element, X::danteModelName, modelNameText);
    ZIdentityXML::readText(element, X::danteSoftwareVersion, softwareVersion);
    ZIdentityXML::readText(element, X::danteFirmwareVersion, firmwareVersion);
    ZIdentityXML::readInt64(element, X::danteSamplingRate, samplingRate);
    ZIdentityXML::readInt64(element, X::danteEncoding, encoding);
    ZIdentityXML::readInt64List(element, X::danteAvailableRates, availableRates);
    ZIdentityXML::readInt64List(element, X::danteAvailableEncodings, availableEncodings);
    ZIdentityXML::readUInt32(element, X::danteCapabilityMask, capabilityMask);
    ZIdentityXML::readBool(element, X::danteClockPreferredMaster, clockPreferredMaster);
    ZIdentityXML::readBool(element, X::danteClockSlaveOnly, clockSlaveOnly);
    ZIdentityXML::readInt(element, X::danteNumIn, numIn);
    ZIdentityXML::readInt(element, X::danteNumOut, numOut);
    ZIdentityXML::readInt(element, X::danteNumInterface, numInterface);

    for (int n = 0; n < numInterfaces; ++n)
    {
        auto& i = interfaces[size_t(n)];
        const auto suffix = juce::String(n);
        ZIdentityXML::readMac(element, X::danteMacPrefix + suffix, i.mac.data());
        ZIdentityXML::readAddress(element, X::danteIPAddressPrefix + suffix, i.ip.data());
        ZIdentityXML::readAddress(element, X::danteSubnetPrefix + suffix, i.subnet.data());
        ZIdentityXML::readAddress(element, X::danteGatewayPrefix + suffix, i.gateway.data());
        ZIdentityXML::readAddress(element, X::danteDNSPrefix + suffix, i.dns.data());
        ZIdentityXML::readBool(element, X::danteDHCPPrefix + suffix, i.dhcp);
    }
}

bool ZDanteDeviceID::ZwriteXMLAttributes(juce::OutputStream& stream) const
{
    if (! ZDeviceID::ZwriteXMLAttributes(stream))
        return false;

    const ZScopedLock sl(lock);
    juce::String text;
    text << ZxmlAttribute(X::danteVendorName, vendorName) << ZxmlAttribute(X::danteManufacturerId, manufacturerID)
         << ZxmlAttribute(X::danteProductType, productType) << ZxmlAttribute(X::danteModelId, modelID)
         << ZxmlAttribute(X::danteProductVersion, productVersion) << ZxmlAttribute(X::danteModelName, modelNameText)
         << ZxmlAttribute(X::danteSoftwareVersion, softwareVersion)
         << ZxmlAttribute(X::danteFirmwareVersion, firmwareVersion)
         << ZxmlAttribute(X::danteSamplingRate, samplingRate) << ZxmlAttribute(X::danteEncoding, encoding)
         << ZIdentityXML::int64List(X::danteAvailableRates, availableRates)
         << ZIdentityXML::int64List(X::danteAvailableEncodings, availableEncodings)
         << ZIdentityXML::unsignedValue(X::danteCapabilityMask, capabilityMask)
         << ZxmlAttribute(X::danteClockPreferredMaster, clockPreferredMaster)
         << ZxmlAttribute(X::danteClockSlaveOnly, clockSlaveOnly) << ZxmlAttribute(X::danteNumIn, numIn)
         << ZxmlAttribute(X::danteNumOut, numOut) << ZxmlAttribute(X::danteNumInterface, numInterface);

    for (int n = 0; n < numInterfaces; ++n)
    {
        const auto& i = interfaces[size_t(n)];
        const auto suffix = juce::String(n);
        text << ZIdentityXML::mac(X::danteMacPrefix + suffix, i.mac.data())
             << ZIdentityXML::address(X::danteIPAddressPrefix + suffix, i.ip.data())
             << ZIdentityXML::address(X::danteSubnetPrefix + suffix, i.subnet.data())
             << ZIdentityXML::address(X::danteGatewayPrefix + suffix, i.gateway.data())
             << ZIdentityXML::address(X::danteDNSPrefix + suffix, i.dns.data())
             << ZxmlAttribute((X::danteDHCPPrefix + suffix).toRawUTF8(), i.dhcp);
    }
    return ZwriteText(text, stream);
}

void ZDanteDeviceID::ZcopyFrom(const ZDeviceID& other, bool networkOnly)
{
    ZDeviceID::ZcopyFrom(other, networkOnly);
    if (&other == this)
        return;

    if (const auto* d = dynamic_cast<const ZDanteDeviceID*>(&other))
    {
        const ZScopedLock sl(lock);
        const ZScopedLock so(d->lock);
        interfaces = d->interfaces; // the interfaces' network settings
        if (networkOnly)
            return;
        vendorName = d->vendorName;
        productType = d->productType;
        productVersion = d->productVersion;
        modelNameText = d->modelNameText;
        softwareVersion = d->softwareVersion;
        firmwareVersion = d->firmwareVersion;
        manufacturerID = d->manufacturerID;
        modelID = d->modelID;
        samplingRate = d->samplingRate;
        encoding = d->encoding;
        availableRates = d->availableRates;
        availableEncodings = d->availableEncodings;
        capabilityMask = d->capabilityMask;
        clockPreferredMaster = d->clockPreferredMaster;
        clockSlaveOnly = d->clockSlaveOnly;
        numIn = d->numIn;
        numOut = d->numOut;
        numInterface = d->numInterface;
    }
}

//==============================================================================
juce::String ZDanteDeviceID::ZgetDanteVendorName() const { return zget(vendorName); }
void ZDanteDeviceID::ZsetDanteVendorName(const juce::String& t) { zset(vendorName, t); }
juce::int64 ZDanteDeviceID::ZgetDanteManufacturerID() const { return zget(manufacturerID); }
void ZDanteDeviceID::ZsetDanteManufacturerID(juce::int64 id) { zset(manufacturerID, id); }
juce::String ZDanteDeviceID::ZgetDanteProductType() const { return zget(productType); }
void ZDanteDeviceID::ZsetDanteProductType(const juce::String& t) { zset(productType, t); }
juce::int64 ZDanteDeviceID::ZgetDanteModelID() const { return zget(modelID); }
void ZDanteDeviceID::ZsetDanteModelID(juce::int64 id) { zset(modelID, id); }
juce::String ZDanteDeviceID::ZgetDanteProductVersion() const { return zget(productVersion); }
void ZDanteDeviceID::ZsetDanteProductVersion(const juce::String& t) { zset(productVersion, t); }
juce::String ZDanteDeviceID::ZgetDanteModelName() const { return zget(modelNameText); }
void ZDanteDeviceID::ZsetDanteModelName(const juce::String& t) { zset(modelNameText, t); }
juce::String ZDanteDeviceID::ZgetDanteSoftwareVersion() const { return zget(softwareVersion); }
void ZDanteDeviceID::ZsetDanteSoftwareVersion(const juce::String& t) { zset(softwareVersion, t); }
juce::String ZDanteDeviceID::ZgetDanteFirmwareVersion() const { return zget(firmwareVersion); }
void ZDanteDeviceID::ZsetDanteFirmwareVersion(const juce::String& t) { zset(firmwareVersion, t); }
juce::int64 ZDanteDeviceID::ZgetDanteSamplingRate() const { return zget(samplingRate); }
void ZDanteDeviceID::ZsetDanteSamplingRate(juce::int64 r) { zset(samplingRate, r); }
juce::int64 ZDanteDeviceID::ZgetDanteEncoding() const { return zget(encoding); }
void ZDanteDeviceID::ZsetDanteEncoding(juce::int64 e) { zset(encoding, e); }
juce::Array<juce::int64> ZDanteDeviceID::ZgetDanteAvailableSamplingRates() const { return zget(availableRates); }
void ZDanteDeviceID::ZsetDanteAvailableSamplingRates(const juce::Array<juce::int64>& r) { zset(availableRates, r); }
juce::Array<juce::int64> ZDanteDeviceID::ZgetDanteAvailableEncodings() const { return zget(availableEncodings); }
void ZDanteDeviceID::ZsetDanteAvailableEncodings(const juce::Array<juce::int64>& e) { zset(availableEncodings, e); }
std::uint32_t ZDanteDeviceID::ZgetDanteCapabilityMask() const { return zget(capabilityMask); }
void ZDanteDeviceID::ZsetDanteCapabilityMask(std::uint32_t m) { zset(capabilityMask, m); }
bool ZDanteDeviceID::ZgetDanteClockPreferredMaster() const { return zget(clockPreferredMaster); }
void ZDanteDeviceID::ZsetDanteClockPreferredMaster(bool p) { zset(clockPreferredMaster, p); }
bool ZDanteDeviceID::ZgetDanteClockSlaveOnly() const { return zget(clockSlaveOnly); }
void ZDanteDeviceID::ZsetDanteClockSlaveOnly(bool s) { zset(clockSlaveOnly, s); }
int ZDanteDeviceID::ZgetDanteNumIn() const { return zget(numIn); }
void ZDanteDeviceID::ZsetDanteNumIn(int c) { zset(numIn, c); }
int ZDanteDeviceID::ZgetDanteNumOut() const { return zget(numOut); }
void ZDanteDeviceID::ZsetDanteNumOut(int c) { zset(numOut, c); }
int ZDanteDeviceID::ZgetDanteNumInterface() const { return zget(numInterface); }
void ZDanteDeviceID::ZsetDanteNumInterface(int c) { zset(numInterface, c); }

const ZDanteDeviceID::Interface* ZDanteDeviceID::interfaceAt(int n) const noexcept
{
    return (n >= 0 && n < numInterfaces) ? &interfaces[size_t(n)] : nullptr;
}

ZDanteDeviceID::Interface* ZDanteDeviceID::interfaceAt(int n) noexcept
{
    return (n >= 0 && n < numInterfaces) ? &interfaces[size_t(n)] : nullptr;
}

const std::uint8_t* ZDanteDeviceID::ZgetDanteDeviceMac(int n) const noexcept
{
    const auto* i = interfaceAt(n);
    return i != nullptr ? i->mac.data() : nullptr;
}

void ZDanteDeviceID::ZsetDanteDeviceMac(int n, const std::uint8_t* bytes)
{
    const ZScopedLock sl(lock);
    if (auto* i = interfaceAt(n))
        ZIdentityXML::copyOrClear(i->mac, bytes);
}

const std::uint8_t* ZDanteDeviceID::ZgetDanteDeviceIP(int n) const noexcept
{
    const auto* i = interfaceAt(n);
    return i != nullptr ? i->ip.data() : nullptr;
}

void ZDanteDeviceID::ZsetDanteDeviceIP(int n, const std::uint8_t* bytes)
{
    const ZScopedLock sl(lock);
    if (auto* i = interfaceAt(n))
        ZIdentityXML::copyOrClear(i->ip, bytes);
}

const std::uint8_t* ZDanteDeviceID::ZgetDanteDeviceSubnetMask(int n) const noexcept
{
    const auto* i = interfaceAt(n);
    return i != nullptr ? i->subnet.data() : nullptr;
}

void ZDanteDeviceID::ZsetDanteDeviceSubnetMask(int n, const std::uint8_t* bytes)
{
    const ZScopedLock sl(lock);
    if (auto* i = interfaceAt(n))
        ZIdentityXML::copyOrClear(i->subnet, bytes);
}

const std::uint8_t* ZDanteDeviceID::ZgetDanteDeviceGateway(int n) const noexcept
{
    const auto* i = interfaceAt(n);
    return i != nullptr ? i->gateway.data() : nullptr;
}

void ZDanteDeviceID::ZsetDanteDeviceGateway(int n, const std::uint8_t* bytes)
{
    const ZScopedLock sl(lock);
    if (auto* i = interfaceAt(n))
        ZIdentityXML::copyOrClear(i->gateway, bytes);
}

const std::uint8_t* ZDanteDeviceID::ZgetDanteDeviceDNS(int n) const noexcept
{
    const auto* i = interfaceAt(n);
    return i != nullptr ? i->dns.data() : nullptr;
}

void ZDanteDeviceID::ZsetDanteDeviceDNS(int n, const std::uint8_t* bytes)
{
    const ZScopedLock sl(lock);
    if (auto* i = interfaceAt(n))
        ZIdentityXML::copyOrClear(i->dns, bytes);
}

bool ZDanteDeviceID::ZgetDanteDeviceDHCP(int n) const
{
    const ZScopedLock sl(lock);
    const auto* i = interfaceAt(n);
    return i != nullptr && i->dhcp;
}

void ZDanteDeviceID::ZsetDanteDeviceDHCP(int n, bool dhcp)
{
    const ZScopedLock sl(lock);
    if (auto* i = interfaceAt(n))
        i->dhcp = dhcp;
}

//==============================================================================
namespace
{
/** The id of eight bytes, the first in the most significant bits. */
constexpr std::uint64_t idOfBytes(const char (&bytes)[9])
{
    std::uint64_t id = 0;
    for (int i = 0; i < 8; ++i)
        id = (id << 8) | (std::uint8_t) bytes[i];
    return id;
}

struct MakerPicture
{
    std::uint64_t id;
    const char* image;
};

// Some makers' devices report their name reversed behind leading zero bytes; both forms are listed.
constexpr MakerPicture makerPictures[] = {
    { idOfBytes("Zanvor\0\0"), "device_dante_png" },
    { idOfBytes("\0\0\0ylhsA"), "device_ashley_png" },
    { idOfBytes("Yamaha\0\0"), "device_yamaha_png" },
    { idOfBytes("\0\0\0\0esoB"), "device_bose_png" },
    { idOfBytes("RDL\0\0\0\0\0"), "device_rdl_png" },
    { idOfBytes("Ashly\0\0\0"), "device_ashley_png" },
    { idOfBytes("Powersft"), "device_powersoft_png" },
    { idOfBytes("AtteroT\0"), "device_atterotech_png" },
    { idOfBytes("\0\0yarrAK"), "device_karray_png" },
};
} // namespace

juce::String ZgetDanteManufacturerImageName(juce::int64 manufacturerId)
{
    for (const auto& row : makerPictures)
        if (row.id == (std::uint64_t) manufacturerId)
            return row.image;
    return {};
}
