#include "physical/ZDeviceID.h"

#include "app/ZAddressUtilities.h"
#include "app/ZXMLFile.h"
#include "physical/ZDeviceIDAttributes.h"
#include "physical/detail/ZIdentityXML.h"

#include <cstring>

namespace
{
/** n of a key that is the prefix and then n written as the writer writes it (decimal, no sign, no
    leading zero), below the limit; -1 for any other key. */
int presetNumberOf(const juce::String& key, const char* prefix, int limit)
{
    if (! key.startsWith(prefix))
        return -1;
    const auto digits = key.substring((int) std::strlen(prefix));
    if (digits.isEmpty() || digits.length() > 3 || ! digits.containsOnly("0123456789")
        || (digits.length() > 1 && digits[0] == '0'))
        return -1;
    const int n = digits.getIntValue();
    return n < limit ? n : -1;
}
} // namespace

ZDeviceID::ZDeviceID()
{
    presetNames.ensureStorageAllocated(numPresetNames);
    for (int i = 0; i < numPresetNames; ++i)
        presetNames.add({});
    for (int i = 0; i < numPresetHashes; ++i)
        presetHashes.add({});
    updateBroadcastLocked();
}

ZDeviceID::~ZDeviceID() = default;

//==============================================================================
void ZDeviceID::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZDeviceXML;
    const ZScopedLock sl(lock);

    ZIdentityXML::readInt64(element, id, deviceID);
    ZIdentityXML::readText(element, ZDeviceXML::name, name);
    ZIdentityXML::readText(element, ZDeviceXML::modelName, modelName);
    ZIdentityXML::readText(element, ZDeviceXML::version, version);
    ZIdentityXML::readBool(element, ZDeviceXML::isVirtual, isVirtual);
    ZIdentityXML::readMac(element, ZDeviceXML::mac, mac.data());
    ZIdentityXML::readAddress(element, ZDeviceXML::ip, ip.data(), &ipText);
    ZIdentityXML::readAddress(element, ZDeviceXML::gateway, gateway.data(), &gatewayText);
    ZIdentityXML::readAddress(element, ZDeviceXML::subnetMask, subnetMask.data(), &subnetMaskText);
    ZIdentityXML::readBool(element, ZDeviceXML::dhcp, dhcp);
    ZIdentityXML::readInt(element, ZDeviceXML::activePreset, activePreset);
    ZIdentityXML::readBool(element, ZDeviceXML::presetChanged, presetChanged);

    // One pass over the attributes: looking up each of the 400 numbered names costs more than the
    // rest of the record, and a device list holds a record per device.
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto& key = element.getAttributeName(i);
        if (const int hash = presetNumberOf(key, presetHashPrefix, numPresetHashes); hash >= 0)
            presetHashes.getReference(hash) = element.getAttributeValue(i);
        else if (const int preset = presetNumberOf(key, presetPrefix, numPresetNames); preset >= 0)
            presetNames.getReference(preset) = element.getAttributeValue(i);
    }

    updateBroadcastLocked();
}

bool ZDeviceID::ZwriteXMLAttributes(juce::OutputStream& stream) const
{
    using namespace ZDeviceXML;
    const ZScopedLock sl(lock);

    juce::String text;
    text << ZxmlAttribute(id, deviceID) << ZxmlAttribute(ZDeviceXML::name, name)
         << ZxmlAttribute(ZDeviceXML::modelName, modelName) << ZxmlAttribute(ZDeviceXML::version, version)
         << ZxmlAttribute(ZDeviceXML::isVirtual, isVirtual) << ZIdentityXML::address(ZDeviceXML::ip, ip.data())
         << ZIdentityXML::mac(ZDeviceXML::mac, mac.data())
         << ZIdentityXML::address(ZDeviceXML::gateway, gateway.data())
         << ZIdentityXML::address(ZDeviceXML::subnetMask, subnetMask.data()) << ZxmlAttribute(ZDeviceXML::dhcp, dhcp)
         << ZxmlAttribute(ZDeviceXML::activePreset, activePreset)
         << ZxmlAttribute(ZDeviceXML::presetChanged, presetChanged);

    for (int n = 0; n < numPresetNames; ++n)
        if (presetNames[n].isNotEmpty())
            text << ZxmlAttribute((presetPrefix + juce::String(n)).toRawUTF8(), presetNames[n]);

    for (int n = 0; n < numPresetHashes; ++n)
        if (presetHashes[n].isNotEmpty())
            text << ZxmlAttribute((presetHashPrefix + juce::String(n)).toRawUTF8(), presetHashes[n]);

    return ZwriteText(text, stream);
}

const char* ZDeviceID::ZgetXMLElementName() const
{
    return ZDeviceXML::device;
}

void ZDeviceID::ZcopyFrom(const ZDeviceID& other, bool networkOnly)
{
    if (&other == this)
        return;

    const ZScopedLock sl(lock);
    const ZScopedLock so(other.lock);

    mac = other.mac;
    ip = other.ip;
    gateway = other.gateway;
    subnetMask = other.subnetMask;
    broadcast = other.broadcast;
    ipText = other.ipText;
    gatewayText = other.gatewayText;
    subnetMaskText = other.subnetMaskText;
    broadcastText = other.broadcastText;
    dhcp = other.dhcp;
    name = other.name;
    modelName = other.modelName;
    version = other.version;

    if (networkOnly)
        return;

    deviceID = other.deviceID;
    isVirtual = other.isVirtual;
    activePreset = other.activePreset;
    presetChanged = other.presetChanged;
    presetNames = other.presetNames;
    presetHashes = other.presetHashes;
    statusWord1 = other.statusWord1;
    statusWord2 = other.statusWord2;
}

//==============================================================================
juce::int64 ZDeviceID::ZgetDeviceID64() const { return zget(deviceID); }
void ZDeviceID::ZsetDeviceID64(juce::int64 newID) { zset(deviceID, newID); }

juce::String ZDeviceID::ZgetDeviceName() const { return zget(name); }
void ZDeviceID::ZsetDeviceName(const juce::String& newName) { zset(name, newName); }

juce::String ZDeviceID::ZgetModelName() const { return zget(modelName); }
void ZDeviceID::ZsetModelName(const juce::String& newModelName) { zset(modelName, newModelName); }

juce::String ZDeviceID::ZgetVersion() const { return zget(version); }
void ZDeviceID::ZsetVersion(const juce::String& newVersion) { zset(version, newVersion); }

void ZDeviceID::ZsetMacAddress(const std::uint8_t* sixBytes)
{
    const ZScopedLock sl(lock);
    ZIdentityXML::copyOrClear(mac, sixBytes);
}

juce::String ZDeviceID::ZgetMacText() const
{
    const ZScopedLock sl(lock);
    return ZmacToText(mac.data());
}

void ZDeviceID::setAddress(std::array<std::uint8_t, 4>& target, juce::String& text, const std::uint8_t* fourBytes)
{
    ZIdentityXML::copyOrClear(target, fourBytes);
    text = ZipToText(target.data());
}

void ZDeviceID::ZsetIPAddress(const std::uint8_t* fourBytes)
{
    const ZScopedLock sl(lock);
    setAddress(ip, ipText, fourBytes);
    updateBroadcastLocked();
}

juce::String ZDeviceID::ZgetIPText() const { return zget(ipText); }

void ZDeviceID::ZsetGateway(const std::uint8_t* fourBytes)
{
    const ZScopedLock sl(lock);
    setAddress(gateway, gatewayText, fourBytes);
}

juce::String ZDeviceID::ZgetGatewayText() const { return zget(gatewayText); }

void ZDeviceID::ZsetSubnetMask(const std::uint8_t* fourBytes)
{
    const ZScopedLock sl(lock);
    setAddress(subnetMask, subnetMaskText, fourBytes);
    updateBroadcastLocked();
}

juce::String ZDeviceID::ZgetSubnetMaskText() const { return zget(subnetMaskText); }

void ZDeviceID::ZupdateBroadcastAddress()
{
    const ZScopedLock sl(lock);
    updateBroadcastLocked();
}

void ZDeviceID::updateBroadcastLocked()
{
    for (size_t i = 0; i < broadcast.size(); ++i)
        broadcast[i] = static_cast<std::uint8_t>((ip[i] & subnetMask[i]) | static_cast<std::uint8_t>(~subnetMask[i]));
    broadcastText = ZipToText(broadcast.data());
}

juce::String ZDeviceID::ZgetBroadcastText() const { return zget(broadcastText); }

bool ZDeviceID::ZgetDHCP() const { return zget(dhcp); }
void ZDeviceID::ZsetDHCP(bool newDhcp) { zset(dhcp, newDhcp); }

bool ZDeviceID::ZisVirtual() const { return zget(isVirtual); }
void ZDeviceID::ZsetVirtual(bool newVirtual) { zset(isVirtual, newVirtual); }

int ZDeviceID::ZgetActivePreset() const { return zget(activePreset); }
void ZDeviceID::ZsetActivePreset(int preset) { zset(activePreset, preset); }

bool ZDeviceID::ZisPresetChanged() const { return zget(presetChanged); }
void ZDeviceID::ZsetPresetChanged(bool changed) { zset(presetChanged, changed); }

juce::String ZDeviceID::ZgetPresetName(int n) const
{
    const ZScopedLock sl(lock);
    return presetNames[n]; // StringArray gives the empty text outside its range
}

void ZDeviceID::ZsetPresetName(int n, const juce::String& presetName)
{
    const ZScopedLock sl(lock);
    if (n >= 0 && n < numPresetNames)
        presetNames.set(n, presetName);
}

juce::String ZDeviceID::ZgetNumberedText(int n) const
{
    const ZScopedLock sl(lock);
    return presetHashes[n];
}

void ZDeviceID::ZsetNumberedText(int n, const juce::String& text)
{
    const ZScopedLock sl(lock);
    if (n >= 0 && n < numPresetHashes)
        presetHashes.set(n, text);
}

std::uint32_t ZDeviceID::ZgetStatusWord1() const { return zget(statusWord1); }
void ZDeviceID::ZsetStatusWord1(std::uint32_t status) { zset(statusWord1, status); }
std::uint32_t ZDeviceID::ZgetStatusWord2() const { return zget(statusWord2); }
void ZDeviceID::ZsetStatusWord2(std::uint32_t status) { zset(statusWord2, status); }

bool ZDeviceID::ZisUploadInProgress() const
{
    return (ZgetStatusWord2() & statusUploadInProgress) != 0;
}

void ZDeviceID::ZsetUploadInProgress(bool inProgress)
{
    const ZScopedLock sl(lock);
    statusWord2 = inProgress ? (statusWord2 | statusUploadInProgress) : (statusWord2 & ~statusUploadInProgress);
}

juce::String ZDeviceID::ZgetUploadProgressText() const { return zget(uploadProgressText); }

void ZDeviceID::ZsetUploadProgress(double fraction, const juce::String& text)
{
    const ZScopedLock sl(lock);
    uploadProgress = juce::jlimit(0.0, 1.0, fraction);
    uploadProgressText = text;
}
