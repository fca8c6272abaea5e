#include "physical/ZTolvenDeviceID.h"

#include "app/ZXMLFile.h"
#include "physical/ZDeviceIDAttributes.h"
#include "physical/detail/ZIdentityXML.h"

#include <cstring>

namespace X = ZDeviceXML;

ZTolvenDeviceID::ZTolvenDeviceID()
{
    for (int i = 0; i < numCardSlots; ++i)
        cardVersions.add({});
}

ZTolvenDeviceID::~ZTolvenDeviceID() = default;

const char* ZTolvenDeviceID::ZgetXMLElementName() const
{
    return X::deviceTolven;
}

void ZTolvenDeviceID::ZloadXML(const juce::XmlElement& element)
{
    ZQuarvineFamilyDeviceID::ZloadXML(element);
    const ZScopedLock sl(lock);

    ZIdentityXML::readText(element, X::ztHash, ztHash);
    ZIdentityXML::readText(element, X::projectHash, projectHash);
    ZIdentityXML::readBool(element, X::scheduler, scheduler);
    ZIdentityXML::readText(element, X::schedulerHash, schedulerHash);
    ZIdentityXML::readBool(element, X::controller, controller);
    ZIdentityXML::readText(element, X::controllerHash, controllerHash);
    ZIdentityXML::readText(element, X::xtHash, xtHash);
    ZIdentityXML::readInt(element, X::samplingRate, samplingRate);
    ZIdentityXML::readInt(element, X::cardDante, danteCardID);
}

bool ZTolvenDeviceID::ZwriteXMLAttributes(juce::OutputStream& stream) const
{
    if (! ZQuarvineFamilyDeviceID::ZwriteXMLAttributes(stream))
        return false;

    const ZScopedLock sl(lock);
    juce::String text;
    text << ZxmlAttribute(X::ztHash, ztHash) << ZxmlAttribute(X::projectHash, projectHash)
         << ZxmlAttribute(X::scheduler, scheduler) << ZxmlAttribute(X::schedulerHash, schedulerHash)
         << ZxmlAttribute(X::controller, controller) << ZxmlAttribute(X::controllerHash, controllerHash)
         << ZxmlAttribute(X::xtHash, xtHash) << ZxmlAttribute(X::samplingRate, samplingRate)
         << ZxmlAttribute(X::cardDante, danteCardID);
    return ZwriteText(text, stream);
}

void ZTolvenDeviceID::ZcopyFrom(const ZDeviceID& other, bool networkOnly)
{
    ZQuarvineFamilyDeviceID::ZcopyFrom(other, networkOnly);
    if (networkOnly || &other == this)
        return;

    if (const auto* t = dynamic_cast<const ZTolvenDeviceID*>(&other))
    {
        const ZScopedLock sl(lock);
        const ZScopedLock so(t->lock);
        ztHash = t->ztHash;
        projectHash = t->projectHash;
        schedulerHash = t->schedulerHash;
        controllerHash = t->controllerHash;
        xtHash = t->xtHash;
        scheduler = t->scheduler;
        controller = t->controller;
        samplingRate = t->samplingRate;
        danteCardID = t->danteCardID;
        controlTCPPort = t->controlTCPPort;
        updateTCPPort = t->updateTCPPort;
        danteMacs = t->danteMacs;
        installedOptions = t->installedOptions;
        cardIDs = t->cardIDs;
        cardVersions = t->cardVersions;
        serialNumber = t->serialNumber;
        mainBoardVersion = t->mainBoardVersion;
        recoveryRunning = t->recoveryRunning;
        thirdPartyControl = t->thirdPartyControl;
        remoteDevice = t->remoteDevice;
        resourceFigures = t->resourceFigures;
        clockText = t->clockText;
        usb = t->usb;
        bluetooth = t->bluetooth;
        amplifier = t->amplifier;
    }
}

//==============================================================================
juce::String ZTolvenDeviceID::ZgetZTHash() const { return zget(ztHash); }
void ZTolvenDeviceID::ZsetZTHash(const juce::String& h) { zset(ztHash, h); }
juce::String ZTolvenDeviceID::ZgetProjectHash() const { return zget(projectHash); }
void ZTolvenDeviceID::ZsetProjectHash(const juce::String& h) { zset(projectHash, h); }
bool ZTolvenDeviceID::ZhasScheduler() const { return zget(scheduler); }
void ZTolvenDeviceID::ZsetScheduler(bool present) { zset(scheduler, present); }
juce::String ZTolvenDeviceID::ZgetSchedulerHash() const { return zget(schedulerHash); }
void ZTolvenDeviceID::ZsetSchedulerHash(const juce::String& h) { zset(schedulerHash, h); }
bool ZTolvenDeviceID::ZhasController() const { return zget(controller); }
void ZTolvenDeviceID::ZsetController(bool present) { zset(controller, present); }
juce::String ZTolvenDeviceID::ZgetControllerHash() const { return zget(controllerHash); }
void ZTolvenDeviceID::ZsetControllerHash(const juce::String& h) { zset(controllerHash, h); }
juce::String ZTolvenDeviceID::ZgetXTHash() const { return zget(xtHash); }
void ZTolvenDeviceID::ZsetXTHash(const juce::String& h) { zset(xtHash, h); }
int ZTolvenDeviceID::ZgetSamplingRate() const { return zget(samplingRate); }
void ZTolvenDeviceID::ZsetSamplingRate(int rateIndex) { zset(samplingRate, rateIndex); }
int ZTolvenDeviceID::ZgetDanteCardID() const { return zget(danteCardID); }
void ZTolvenDeviceID::ZsetDanteCardID(int cardID) { zset(danteCardID, cardID); }

int ZTolvenDeviceID::ZgetControlTCPPort() const { return zget(controlTCPPort); }
void ZTolvenDeviceID::ZsetControlTCPPort(int port) { zset(controlTCPPort, port); }
int ZTolvenDeviceID::ZgetUpdateTCPPort() const { return zget(updateTCPPort); }
void ZTolvenDeviceID::ZsetUpdateTCPPort(int port) { zset(updateTCPPort, port); }

const std::uint8_t* ZTolvenDeviceID::ZgetDanteMac(int n) const noexcept
{
    return (n >= 1 && n <= numDanteInterfaces) ? danteMacs[size_t(n - 1)].data() : nullptr;
}

void ZTolvenDeviceID::ZsetDanteMac(int n, const std::uint8_t* sixBytes)
{
    const ZScopedLock sl(lock);
    if (n < 1 || n > numDanteInterfaces)
        return;
    ZIdentityXML::copyOrClear(danteMacs[size_t(n - 1)], sixBytes);
}

juce::String ZTolvenDeviceID::ZgetInstalledOptions() const { return zget(installedOptions); }
void ZTolvenDeviceID::ZsetInstalledOptions(const juce::String& o) { zset(installedOptions, o); }

int ZTolvenDeviceID::ZgetCardID(int slot) const
{
    const ZScopedLock sl(lock);
    return (slot >= 0 && slot < numCardSlots) ? cardIDs[size_t(slot)] : 0;
}

void ZTolvenDeviceID::ZsetCardID(int slot, int cardID)
{
    const ZScopedLock sl(lock);
    if (slot >= 0 && slot < numCardSlots)
        cardIDs[size_t(slot)] = cardID;
}

juce::String ZTolvenDeviceID::ZgetCardVersion(int slot) const
{
    const ZScopedLock sl(lock);
    return cardVersions[slot];
}

void ZTolvenDeviceID::ZsetCardVersion(int slot, const juce::String& cardVersion)
{
    const ZScopedLock sl(lock);
    if (slot >= 0 && slot < numCardSlots)
        cardVersions.set(slot, cardVersion);
}

juce::String ZTolvenDeviceID::ZgetSerialNumber() const { return zget(serialNumber); }
void ZTolvenDeviceID::ZsetSerialNumber(const juce::String& s) { zset(serialNumber, s); }
juce::String ZTolvenDeviceID::ZgetMainBoardVersion() const { return zget(mainBoardVersion); }
void ZTolvenDeviceID::ZsetMainBoardVersion(const juce::String& v) { zset(mainBoardVersion, v); }
bool ZTolvenDeviceID::ZisRecoveryRunning() const { return zget(recoveryRunning); }
void ZTolvenDeviceID::ZsetRecoveryRunning(bool r) { zset(recoveryRunning, r); }
bool ZTolvenDeviceID::ZhasThirdPartyControl() const { return zget(thirdPartyControl); }
void ZTolvenDeviceID::ZsetThirdPartyControl(bool t) { zset(thirdPartyControl, t); }
bool ZTolvenDeviceID::ZisRemoteDevice() const { return zget(remoteDevice); }
void ZTolvenDeviceID::ZsetRemoteDevice(bool r) { zset(remoteDevice, r); }

int ZTolvenDeviceID::ZgetResourceFigure(int index) const
{
    const ZScopedLock sl(lock);
    return (index >= 0 && index < numResourceFigures) ? resourceFigures[size_t(index)] : 0;
}

void ZTolvenDeviceID::ZsetResourceFigure(int index, int value)
{
    const ZScopedLock sl(lock);
    if (index >= 0 && index < numResourceFigures)
        resourceFigures[size_t(index)] = value;
}

juce::String ZTolvenDeviceID::ZgetClockText() const { return zget(clockText); }
void ZTolvenDeviceID::ZsetClockText(const juce::String& c) { zset(clockText, c); }

ZTolvenUSBSettings ZTolvenDeviceID::ZgetUSBSettings() const
{
    const ZScopedLock sl(lock);
    return usb;
}

void ZTolvenDeviceID::ZsetUSBSettings(const ZTolvenUSBSettings& settings)
{
    const ZScopedLock sl(lock);
    usb = settings;
}

ZTolvenBluetoothSettings ZTolvenDeviceID::ZgetBluetoothSettings() const
{
    const ZScopedLock sl(lock);
    return bluetooth;
}

void ZTolvenDeviceID::ZsetBluetoothSettings(const ZTolvenBluetoothSettings& settings)
{
    const ZScopedLock sl(lock);
    bluetooth = settings;
}

ZTolvenAmplifierSettings ZTolvenDeviceID::ZgetAmplifierSettings() const
{
    const ZScopedLock sl(lock);
    return amplifier;
}

void ZTolvenDeviceID::ZsetAmplifierSettings(const ZTolvenAmplifierSettings& settings)
{
    const ZScopedLock sl(lock);
    amplifier = settings;
}
