#include "proxies/ZQuarvineDeviceProxies.h"

#include "app/ZFirmwareNames.h"
#include "app/ZTimeUtilities.h"
#include "app/ZUtility.h"
#include "definitions/ZQuarvineDeviceDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "physical/ZQuarvineDeviceID.h"
#include "physical/ZTolvenDeviceID.h"
#include "proxies/ZRemoteCommands.h"
#include "proxies/ZTolvenDeviceProxies.h"

#include <algorithm>
#include <cmath>

namespace
{
std::atomic<int>& quarvineOnlineReadMode()
{
    static std::atomic<int> mode { 0 };
    return mode;
}

bool quarvineModelHas(const ZQuarvineDeviceDefinition& model, ZQuarvineDeviceProxy::Capability capability) noexcept
{
    using D = ZQuarvineDeviceDefinition;
    static constexpr D::Flag flags[] = { D::mute,
                                         D::flash,
                                         D::clearData,
                                         D::checkClock,
                                         D::firmwareUpgrade,
                                         D::frontPanelFirmwareUpgrade,
                                         D::ioFirmwareUpgrade,
                                         D::remoteReset,
                                         D::setNetwork,
                                         D::networkTest,
                                         D::setPassword,
                                         D::dante };
    return model.ZhasFlag(flags[capability]);
}

bool tolvenModelHas(const ZTolvenDeviceDefinition& model, ZQuarvineDeviceProxy::Capability capability) noexcept
{
    using D = ZTolvenDeviceDefinition;
    using P = ZQuarvineDeviceProxy;
    switch (capability)
    {
        case P::capabilityMute:
            return model.ZsupportsOperation(D::mute);
        case P::capabilityFlash:
            return model.ZsupportsOperation(D::flash);
        case P::capabilityClearData:
            return model.ZsupportsOperation(D::clearData);
        case P::capabilityCheckClock:
            return model.ZcheckClock();
        case P::capabilityFirmwareUpgrade:
            return model.ZsupportsOperation(D::firmwareUpgrade);
        case P::capabilityFrontPanelFirmwareUpgrade:
            return model.ZsupportsOperation(D::frontPanelFirmwareUpgrade);
        case P::capabilityIOFirmwareUpgrade:
            return model.ZsupportsOperation(D::ioFirmwareUpgrade);
        case P::capabilityRemoteReset:
            return model.ZsupportsOperation(D::remoteReset);
        case P::capabilitySetNetwork:
            return model.ZsupportsOperation(D::setNetwork);
        case P::capabilityNetworkTest:
            return model.ZsupportsOperation(D::networkTest);
        case P::capabilitySetPassword:
            return model.ZsupportsOperation(D::setPassword);
        case P::capabilityDante:
            return model.ZisDanteOptionAvailable();
    }
    return false;
}

int transferPercent(double fraction) noexcept
{
    return (int) std::lround(juce::jlimit(0.0, 1.0, fraction) * 100.0);
}
} // namespace

//==============================================================================
void ZQuarvineDeviceProxy::ZsetDeviceDefinitionCache(const ZObjectDefinition* newDefinition) noexcept
{
    definition = newDefinition;
}

const ZQuarvineDeviceDefinition* ZQuarvineDeviceProxy::ZgetQuarvineDefinition() const noexcept
{
    return dynamic_cast<const ZQuarvineDeviceDefinition*>(definition.load());
}

const ZTolvenDeviceDefinition* ZQuarvineDeviceProxy::ZgetTolvenDefinition() const noexcept
{
    return dynamic_cast<const ZTolvenDeviceDefinition*>(definition.load());
}

bool ZQuarvineDeviceProxy::ZhasCapability(Capability capability) const noexcept
{
    if (capability < capabilityMute || capability > capabilityDante)
        return false;
    if (const auto* quarvine = ZgetQuarvineDefinition())
        return quarvineModelHas(*quarvine, capability);
    if (const auto* tolven = ZgetTolvenDefinition())
        return tolvenModelHas(*tolven, capability);
    return false;
}

//==============================================================================
const ZQuarvineFamilyDeviceID* ZQuarvineDeviceProxy::zgetFamilyIdentity() const
{
    return dynamic_cast<const ZQuarvineDeviceID*>(ZgetDeviceIdentity());
}

bool ZQuarvineDeviceProxy::ZhasDevicePassword() const
{
    const auto* identity = zgetFamilyIdentity();
    return identity != nullptr && identity->ZgetDevicePassword().isNotEmpty();
}

bool ZQuarvineDeviceProxy::ZisAccessGranted() const
{
    const auto* identity = zgetFamilyIdentity();
    return identity != nullptr && identity->ZisAccessGranted();
}

const std::uint8_t* ZQuarvineDeviceProxy::ZgetDNSAddress() const
{
    const auto* identity = zgetFamilyIdentity();
    return identity != nullptr ? identity->ZgetDNSAddress() : nullptr;
}

bool ZQuarvineDeviceProxy::ZgetNTPEnabled() const
{
    const auto* identity = zgetFamilyIdentity();
    return identity != nullptr && identity->ZgetNTP();
}

juce::String ZQuarvineDeviceProxy::ZgetTimeZone() const
{
    const auto* identity = zgetFamilyIdentity();
    return identity != nullptr ? identity->ZgetTimeZone() : juce::String();
}

//==============================================================================
void ZQuarvineDeviceProxy::ZsetDataSynchronised(bool synchronised)
{
    if (dataSynchronised.exchange(synchronised) == synchronised || synchronised)
        return;
    sendChangeMessage();
    ZprocessRemoteCommand(kProxyCommandQueued, ZRemoteCommand::rereadDeviceData);
}

void ZQuarvineDeviceProxy::ZupdateUploadProgress(double fraction, const juce::String& text)
{
    auto* identity = ZgetDeviceIdentity();
    if (identity == nullptr)
        return;
    identity->ZsetUploadProgress(fraction, text);
    ZsendActionCode(actionUploadProgress, transferPercent(fraction));
}

//==============================================================================
juce::String ZQuarvineDeviceProxy::ZgetTransferStatusText() const
{
    const ZScopedLock sl(transferLock);
    return transferStatusText;
}

void ZQuarvineDeviceProxy::sendTransferAction(int code)
{
    ZsendActionCode(code, transferPercent(transferProgress.load()));
}

bool ZQuarvineDeviceProxy::ZabortTransfer() noexcept
{
    if (! ZisUploadActive() && ! ZisTransferRunning())
        return false;
    transferAborted = true;
    return true;
}

void ZQuarvineDeviceProxy::ZstartTransfer(const juce::String& statusText)
{
    {
        const ZScopedLock sl(transferLock);
        transferStatusText = statusText;
    }
    transferProgress = 0.0;
    transferRunning = true;
    sendTransferAction(actionTransferChanged);
}

void ZQuarvineDeviceProxy::ZsetTransferProgress(double fraction)
{
    fraction = juce::jlimit(0.0, 1.0, fraction);
    // One message per percent: a transfer of thousands of segments must not flood the message
    // thread with a message for each.
    if (transferPercent(transferProgress.exchange(fraction)) != transferPercent(fraction))
        sendTransferAction(actionTransferChanged);
}

void ZQuarvineDeviceProxy::ZsetTransferStatusText(const juce::String& statusText)
{
    {
        const ZScopedLock sl(transferLock);
        if (transferStatusText == statusText)
            return;
        transferStatusText = statusText;
    }
    sendTransferAction(actionTransferChanged);
}

void ZQuarvineDeviceProxy::ZfinishTransfer(bool succeeded, const juce::String& statusText)
{
    {
        const ZScopedLock sl(transferLock);
        transferStatusText = statusText;
    }
    if (succeeded)
        transferProgress = 1.0;
    transferRunning = false;
    transferAborted = false;
    sendTransferAction(succeeded ? actionTransferFinished : actionTransferFailed);
}

//==============================================================================
void ZQuarvineDeviceProxy::ZcountUDPMessage(bool failed) noexcept
{
    ++udpSent;
    if (failed)
        ++udpFailed;
}

int ZQuarvineDeviceProxy::ZgetResponseTimeCount(int counter) const noexcept
{
    return counter >= 0 && counter < numResponseTimeCounters ? responseTimes[(size_t) counter].load() : 0;
}

void ZQuarvineDeviceProxy::ZcountResponseTime(int milliseconds) noexcept
{
    const auto bound = std::lower_bound(responseTimeBoundsMs.begin(), responseTimeBoundsMs.end(), milliseconds);
    ++responseTimes[(size_t) (bound - responseTimeBoundsMs.begin())];
}

void ZQuarvineDeviceProxy::ZresetUDPStatistics() noexcept
{
    udpSent = 0;
    udpFailed = 0;
    udpAnswers = 0;
    for (auto& counter : responseTimes)
        counter = 0;
}

//==============================================================================
void ZQuarvineDeviceProxy::ZsetDeviceModelFacts(const ZDeviceModelFacts& facts)
{
    const ZScopedLock sl(modelLock);
    modelFacts = facts;
}

ZDeviceModelFacts ZQuarvineDeviceProxy::ZgetDeviceModelFacts() const
{
    const ZScopedLock sl(modelLock);
    return modelFacts;
}

void ZQuarvineDeviceProxy::ZsetLoadFailed(bool failed)
{
    loadFailed = failed;
    ZupdateStatusWord2();
}

std::uint32_t ZQuarvineDeviceProxy::ZcompareFirmware(const ZDeviceModelFacts& model, const juce::String& cpuVersion,
                                                     const juce::String& analogVersion, bool tolvenDSP)
{
    const auto below = [](const juce::String& required, const juce::String& actual)
    { return required.isNotEmpty() && actual.isNotEmpty() && ! ZUtility::ZisVersionAtLeast(required, actual); };
    const auto majorBelow = [](const juce::String& required, const juce::String& actual)
    { return required.isNotEmpty() && actual.isNotEmpty() && ! ZUtility::ZisMajorVersionAtLeast(required, actual); };

    if (majorBelow(model.cpuFirmwareVersion, cpuVersion) || majorBelow(model.analogFirmwareVersion, analogVersion)
        || (tolvenDSP && below(ZFirmwareNames::tolvenDeviceVersionThreshold, cpuVersion)))
        return statusFirmwareIncompatible;
    if (below(model.cpuFirmwareVersion, cpuVersion) || below(model.analogFirmwareVersion, analogVersion))
        return statusFirmwareOutdated;
    return 0;
}

std::uint32_t ZQuarvineDeviceProxy::ZupdateStatusWord2()
{
    auto* identity = ZgetDeviceIdentity();
    if (identity == nullptr)
        return 0;

    std::uint32_t word = 0;
    if (ZisUploadActive())
        word |= statusUploading;

    juce::String analogVersion;
    bool tolvenDSP = false;
    if (const auto* tolven = dynamic_cast<const ZTolvenDeviceID*>(identity))
    {
        bool ahead = false;
        const auto clock = tolven->ZgetClockText();
        if (clock.isNotEmpty() && ! ZisClockWithinRange(clock, ahead))
            word |= statusClockNotSynchronised;
        tolvenDSP = dynamic_cast<const ZTolvenDSPDeviceProxy*>(this) != nullptr;
    }
    else if (const auto* quarvine = dynamic_cast<const ZQuarvineDeviceID*>(identity))
    {
        bool ahead = false;
        const auto clock = ZgetDeviceClockText();
        if (clock.isNotEmpty() && ! ZisClockWithinRange(clock, ahead))
            word |= statusClockNotSynchronised;
        // The analog board reports one byte: its high and low nibble are the two version numbers.
        const auto analog = quarvine->ZgetAnalogVersion();
        if (analog != 0)
            analogVersion = juce::String(analog >> 4) + "." + juce::String(analog & 0x0F);
    }
    word |= ZcompareFirmware(ZgetDeviceModelFacts(), identity->ZgetVersion(), analogVersion, tolvenDSP);
    if (loadFailed.load())
        word |= statusLoadFailed;

    if (identity->ZgetStatusWord2() != word)
    {
        identity->ZsetStatusWord2(word);
        ZsendActionCode(actionUploadProgress, 0);
    }
    return word;
}

int ZQuarvineDeviceProxy::ZgetOnlineReadMode() noexcept
{
    return quarvineOnlineReadMode().load();
}

void ZQuarvineDeviceProxy::ZsetOnlineReadMode(int mode) noexcept
{
    quarvineOnlineReadMode() = mode;
}

//==============================================================================
void ZDesignBuffer::ZsetSchematicBuffer(const void* data, size_t size)
{
    juce::MemoryBlock copy;
    if (data != nullptr && size > 0)
        copy.append(data, size);
    const ZScopedLock sl(bufferLock);
    bytes.swapWith(copy);
}

juce::MemoryBlock ZDesignBuffer::ZgetSchematicBuffer() const
{
    const ZScopedLock sl(bufferLock);
    return bytes;
}

size_t ZDesignBuffer::ZgetSchematicBufferSize() const
{
    const ZScopedLock sl(bufferLock);
    return bytes.getSize();
}
