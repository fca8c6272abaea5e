#include "proxies/ZKelbrandorDSPDeviceProxy.h"

#include "app/ZLog.h"
#include "physical/ZKelbrandorDeviceID.h"
#include "proxies/ZRemoteCommands.h"
#include "services/ZKelbrandorService.h"

#include <cmath>

ZKelbrandorDeviceID* ZKelbrandorDSPDeviceProxy::kelbrandorIdentity() const
{
    return dynamic_cast<ZKelbrandorDeviceID*>(ZgetDeviceIdentity());
}

void ZKelbrandorDSPDeviceProxy::ZsetDeviceStatus(std::uint32_t status)
{
    auto* identity = kelbrandorIdentity();
    if (identity == nullptr)
        return;
    const auto previous = identity->ZgetStatus();
    identity->ZsetStatus(status);
    ZrefreshOnline();
    ZsendActionCode(actionStatusChanged);

    const auto cleared = previous & ~status;
    // The reconnection disconnects first, so one command serves when both bits clear.
    if ((cleared & statusStreamUp) != 0)
        ZprocessRemoteCommand(kProxyCommandQueued, reconnectCommand);
    else if ((cleared & statusConnected) != 0)
        ZprocessRemoteCommand(kProxyCommandQueued, disconnectCommand);
}

bool ZKelbrandorDSPDeviceProxy::reconnect()
{
    auto* service = ZgetKelbrandorService();
    auto* identity = kelbrandorIdentity();
    if (service == nullptr || identity == nullptr)
        return false;
    service->ZdisconnectDevice(identity);
    bool started = false;
    if (! service->zcheckSSEClientConnection(identity->ZgetDeviceID64(), identity->ZgetIPText(), started))
        return false;
    juce::String reply;
    int status = 0;
    if (! service->ZreadDeviceCurrentValue(identity, reply, status))
        return false;
    service->ZapplyCurrentValues(identity->ZgetDeviceID64(), reply);
    return true;
}

bool ZKelbrandorDSPDeviceProxy::ZabortTransfer() noexcept
{
    if (! ZisUploadActive())
        return false;
    transferAborted = true;
    return true;
}

void ZKelbrandorDSPDeviceProxy::ZupdateUploadProgress(double fraction, const juce::String& text)
{
    auto* identity = ZgetDeviceIdentity();
    if (identity == nullptr)
        return;
    identity->ZsetUploadProgress(fraction, text);
    ZsendActionCode(actionUploadProgress, (int) std::lround(juce::jlimit(0.0, 1.0, fraction) * 100.0));
}

void ZKelbrandorDSPDeviceProxy::ZsetLoadFailed(bool failed)
{
    loadFailed = failed;
    ZrefreshStatusWord2();
}

void ZKelbrandorDSPDeviceProxy::ZrefreshStatusWord2()
{
    auto* identity = ZgetDeviceIdentity();
    if (identity == nullptr)
        return;
    const std::uint32_t word = (ZisUploadActive() ? statusUploading : 0u) | (loadFailed.load() ? statusLoadFailed : 0u);
    if (identity->ZgetStatusWord2() == word)
        return;
    identity->ZsetStatusWord2(word);
    ZsendActionCode(actionUploadProgress);
}

bool ZKelbrandorDSPDeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    switch (command)
    {
        case ZRemoteCommand::loadDesign:
            return loadDesign(arguments, false);
        case ZRemoteCommand::loadDesignWithData:
            return loadDesign(arguments, true);
        case ZRemoteCommand::recallPreset:
        {
            auto* service = ZgetKelbrandorService();
            int status = 0;
            return service != nullptr && ! arguments.isEmpty()
                && service->ZsendDevicePresetRecall(ZgetDeviceIdentity(), juce::String((int) arguments[0]), status);
        }
        case reconnectCommand:
            return reconnect();
        case disconnectCommand:
        {
            auto* service = ZgetKelbrandorService();
            return service != nullptr && service->ZdisconnectDevice(ZgetDeviceIdentity());
        }
        default:
            return ZDeviceProxy::ZperformRemoteCommand(command, arguments);
    }
}
