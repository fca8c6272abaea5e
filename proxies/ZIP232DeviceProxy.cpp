#include "proxies/ZIP232DeviceProxy.h"

#include "app/ZLog.h"
#include "physical/ZIP232DeviceID.h"
#include "proxies/ZRemoteCommands.h"
#include "services/ZIP232Service.h"

bool ZIP232DeviceProxy::ZperformRemoteCommand(int command, const juce::Array<juce::var>& arguments)
{
    if (command != ZRemoteCommand::setSerialConfig)
        return ZDeviceProxy::ZperformRemoteCommand(command, arguments);

    auto* configuration = arguments.isEmpty() ? nullptr : dynamic_cast<ZIP232DeviceID*>(arguments[0].getObject());
    auto* service = ZgetIP232Service();
    if (configuration == nullptr || service == nullptr || ! service->ZsendIP232Config(configuration))
    {
        const auto* identity = ZgetDeviceIdentity();
        ZwriteLogString(ZLOG_ERROR,
                        "ZIP232DeviceProxy->ZperformRemoteCommand: Error sending the serial configuration"
                        ", device "
                            + (identity != nullptr ? identity->ZgetMacText() : juce::String("-")));
        return false;
    }
    return true;
}
