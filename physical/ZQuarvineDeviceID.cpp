#include "physical/ZQuarvineDeviceID.h"

#include "app/ZXMLFile.h"
#include "physical/ZDeviceIDAttributes.h"
#include "physical/detail/ZIdentityXML.h"

#include <cstring>

ZQuarvineDeviceID::ZQuarvineDeviceID() = default;
ZQuarvineDeviceID::~ZQuarvineDeviceID() = default;

const char* ZQuarvineDeviceID::ZgetXMLElementName() const
{
    return ZDeviceXML::deviceQuarvine;
}

void ZQuarvineDeviceID::ZloadXML(const juce::XmlElement& element)
{
    using namespace ZDeviceXML;
    ZQuarvineFamilyDeviceID::ZloadXML(element);
    const ZScopedLock sl(lock);

    ZIdentityXML::readUInt16(element, ZDeviceXML::bootId, bootID);
    ZIdentityXML::readByte(element, ZDeviceXML::analogId, analogID);
    ZIdentityXML::readByte(element, ZDeviceXML::analogVersion, analogVersion);
    ZIdentityXML::readByte(element, ZDeviceXML::panelId, panelID);
    ZIdentityXML::readByte(element, ZDeviceXML::panelVersion, panelVersion);
    ZIdentityXML::readByte(element, ZDeviceXML::lastRecalledPreset, lastRecalledPreset);
    ZIdentityXML::readByte(element, ZDeviceXML::uninit, uninit);
    ZIdentityXML::readByte(element, ZDeviceXML::consoleApp, consoleApp);

    for (int n = 1; n <= numDanteInterfaces; ++n)
    {
        auto& d = dante[size_t(n - 1)];
        const auto suffix = juce::String(n);
        ZIdentityXML::readAddress(element, danteIPPrefix + suffix, d.ip.data());
        ZIdentityXML::readAddress(element, danteGatewayPrefix + suffix, d.gateway.data());
        ZIdentityXML::readAddress(element, danteSubnetPrefix + suffix, d.subnet.data());
        ZIdentityXML::readBool(element, danteDHCPPrefix + suffix, d.dhcp);
    }

    ZIdentityXML::readBool(element, ZDeviceXML::firmwareUpgrade, firmwareUpgrade);
}

bool ZQuarvineDeviceID::ZwriteXMLAttributes(juce::OutputStream& stream) const
{
    using namespace ZDeviceXML;
    if (! ZQuarvineFamilyDeviceID::ZwriteXMLAttributes(stream))
        return false;

    const ZScopedLock sl(lock);
    juce::String text;
    text << ZxmlAttribute(ZDeviceXML::bootId, int(bootID)) << ZxmlAttribute(ZDeviceXML::analogId, int(analogID))
         << ZxmlAttribute(ZDeviceXML::analogVersion, int(analogVersion))
         << ZxmlAttribute(ZDeviceXML::panelId, int(panelID))
         << ZxmlAttribute(ZDeviceXML::panelVersion, int(panelVersion))
         << ZxmlAttribute(ZDeviceXML::lastRecalledPreset, int(lastRecalledPreset))
         << ZxmlAttribute(ZDeviceXML::uninit, int(uninit)) << ZxmlAttribute(ZDeviceXML::consoleApp, int(consoleApp));

    for (int n = 1; n <= numDanteInterfaces; ++n)
    {
        const auto& d = dante[size_t(n - 1)];
        const auto suffix = juce::String(n);
        text << ZIdentityXML::address(danteIPPrefix + suffix, d.ip.data())
             << ZIdentityXML::address(danteGatewayPrefix + suffix, d.gateway.data())
             << ZIdentityXML::address(danteSubnetPrefix + suffix, d.subnet.data())
             << ZxmlAttribute((danteDHCPPrefix + suffix).toRawUTF8(), d.dhcp);
    }

    text << ZxmlAttribute(ZDeviceXML::firmwareUpgrade, firmwareUpgrade);
    return ZwriteText(text, stream);
}

void ZQuarvineDeviceID::ZcopyFrom(const ZDeviceID& other, bool networkOnly)
{
    ZQuarvineFamilyDeviceID::ZcopyFrom(other, networkOnly);
    if (networkOnly || &other == this)
        return;

    if (const auto* q = dynamic_cast<const ZQuarvineDeviceID*>(&other))
    {
        const ZScopedLock sl(lock);
        const ZScopedLock so(q->lock);
        bootID = q->bootID;
        analogID = q->analogID;
        analogVersion = q->analogVersion;
        panelID = q->panelID;
        panelVersion = q->panelVersion;
        lastRecalledPreset = q->lastRecalledPreset;
        uninit = q->uninit;
        consoleApp = q->consoleApp;
        spare = q->spare;
        dante = q->dante;
        firmwareUpgrade = q->firmwareUpgrade;
    }
}

//==============================================================================
std::uint16_t ZQuarvineDeviceID::ZgetStatusWord() const
{
    return static_cast<std::uint16_t>(ZgetStatusWord1() & 0xFFFFu);
}

void ZQuarvineDeviceID::ZsetStatusWord(std::uint16_t status)
{
    const ZScopedLock sl(lock);
    ZsetStatusWord1((ZgetStatusWord1() & 0xFFFF0000u) | status);
}

std::uint16_t ZQuarvineDeviceID::ZgetBootID() const { return zget(bootID); }
void ZQuarvineDeviceID::ZsetBootID(std::uint16_t id) { zset(bootID, id); }
std::uint8_t ZQuarvineDeviceID::ZgetAnalogID() const { return zget(analogID); }
void ZQuarvineDeviceID::ZsetAnalogID(std::uint8_t id) { zset(analogID, id); }
std::uint8_t ZQuarvineDeviceID::ZgetAnalogVersion() const { return zget(analogVersion); }
void ZQuarvineDeviceID::ZsetAnalogVersion(std::uint8_t v) { zset(analogVersion, v); }
std::uint8_t ZQuarvineDeviceID::ZgetPanelID() const { return zget(panelID); }
void ZQuarvineDeviceID::ZsetPanelID(std::uint8_t id) { zset(panelID, id); }
std::uint8_t ZQuarvineDeviceID::ZgetPanelVersion() const { return zget(panelVersion); }
void ZQuarvineDeviceID::ZsetPanelVersion(std::uint8_t v) { zset(panelVersion, v); }
std::uint8_t ZQuarvineDeviceID::ZgetLastRecalledPreset() const { return zget(lastRecalledPreset); }
void ZQuarvineDeviceID::ZsetLastRecalledPreset(std::uint8_t p) { zset(lastRecalledPreset, p); }
std::uint8_t ZQuarvineDeviceID::ZgetUninit() const { return zget(uninit); }
void ZQuarvineDeviceID::ZsetUninit(std::uint8_t v) { zset(uninit, v); }
std::uint8_t ZQuarvineDeviceID::ZgetConsoleApp() const { return zget(consoleApp); }
void ZQuarvineDeviceID::ZsetConsoleApp(std::uint8_t v) { zset(consoleApp, v); }

std::uint8_t ZQuarvineDeviceID::ZgetSpareByte(int index) const
{
    const ZScopedLock sl(lock);
    return (index == 0 || index == 1) ? spare[size_t(index)] : 0;
}

void ZQuarvineDeviceID::ZsetSpareByte(int index, std::uint8_t value)
{
    const ZScopedLock sl(lock);
    if (index == 0 || index == 1)
        spare[size_t(index)] = value;
}

const ZQuarvineDeviceID::DanteInterface* ZQuarvineDeviceID::danteInterface(int n) const noexcept
{
    return (n >= 1 && n <= numDanteInterfaces) ? &dante[size_t(n - 1)] : nullptr;
}

ZQuarvineDeviceID::DanteInterface* ZQuarvineDeviceID::danteInterface(int n) noexcept
{
    return (n >= 1 && n <= numDanteInterfaces) ? &dante[size_t(n - 1)] : nullptr;
}

const std::uint8_t* ZQuarvineDeviceID::ZgetDanteIP(int n) const noexcept
{
    const auto* d = danteInterface(n);
    return d != nullptr ? d->ip.data() : nullptr;
}

void ZQuarvineDeviceID::ZsetDanteIP(int n, const std::uint8_t* fourBytes)
{
    const ZScopedLock sl(lock);
    if (auto* d = danteInterface(n))
        ZIdentityXML::copyOrClear(d->ip, fourBytes);
}

const std::uint8_t* ZQuarvineDeviceID::ZgetDanteGateway(int n) const noexcept
{
    const auto* d = danteInterface(n);
    return d != nullptr ? d->gateway.data() : nullptr;
}

void ZQuarvineDeviceID::ZsetDanteGateway(int n, const std::uint8_t* fourBytes)
{
    const ZScopedLock sl(lock);
    if (auto* d = danteInterface(n))
        ZIdentityXML::copyOrClear(d->gateway, fourBytes);
}

const std::uint8_t* ZQuarvineDeviceID::ZgetDanteSubnet(int n) const noexcept
{
    const auto* d = danteInterface(n);
    return d != nullptr ? d->subnet.data() : nullptr;
}

void ZQuarvineDeviceID::ZsetDanteSubnet(int n, const std::uint8_t* fourBytes)
{
    const ZScopedLock sl(lock);
    if (auto* d = danteInterface(n))
        ZIdentityXML::copyOrClear(d->subnet, fourBytes);
}

bool ZQuarvineDeviceID::ZgetDanteDHCP(int n) const
{
    const ZScopedLock sl(lock);
    const auto* d = danteInterface(n);
    return d != nullptr && d->dhcp;
}

void ZQuarvineDeviceID::ZsetDanteDHCP(int n, bool dhcp)
{
    const ZScopedLock sl(lock);
    if (auto* d = danteInterface(n))
        d->dhcp = dhcp;
}

bool ZQuarvineDeviceID::ZgetFirmwareUpgrade() const { return zget(firmwareUpgrade); }
void ZQuarvineDeviceID::ZsetFirmwareUpgrade(bool upgrade) { zset(firmwareUpgrade, upgrade); }
