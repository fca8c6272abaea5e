#include "controlblocks/ZCTLUDPBlocks.h"

#include "app/ZLog.h"
#include "controlblocks/ZCTLRunStep.h"
#include "controlblocks/ZCTLRunTime.h"
#include "net/ZUDPClient.h"
#include "net/ZUDPControllerServer.h"

using namespace ZCTLRunTime;

//==============================================================================
ZCTLUDPServerHolder::~ZCTLUDPServerHolder()
{
    // The owning block stops the server first; this only covers a holder left running.
    if (server != nullptr)
    {
        server->ZstopServer();
        ZCTLNetworkComponent::ZendThread(*server);
    }
}

bool ZCTLUDPServerHolder::Zstart(int port, ZServerListener& listener)
{
    bool ok = false;
    auto made = std::make_unique<ZUDPControllerServer>(port, ok);
    if (! ok)
        return false;
    made->ZaddServerListener(&listener);
    made->startThread();
    server = std::move(made);
    return true;
}

void ZCTLUDPServerHolder::Zstop(ZServerListener& listener)
{
    if (server == nullptr)
        return;
    server->ZremoveServerListener(&listener);
    server->ZstopServer();
    ZCTLNetworkComponent::ZendThread(*server);
    server.reset();
}

//==============================================================================
ZCTLBUDPIN_CComponent::ZCTLBUDPIN_CComponent() : ZCTLNetworkComponent("ZCTLBUDPIN_CComponent") {}

ZCTLBUDPIN_CComponent::~ZCTLBUDPIN_CComponent()
{
    ZterminateProcessControl();
}

void ZCTLBUDPIN_CComponent::ZinitializeProcessControl()
{
    ZterminateProcessControl();
    rxPath = ZmakeParameterPath(*this, 0);
    port = zreadPort(1, defaultPort);
    if (port > 0 && ! server.Zstart(port, *this))
    {
        zlogError("ZCTLBUDPIN_CComponent::ZinitializeProcessControl: Error setting up TCP Server Port : "
                  + juce::String(port));
        return;
    }
    ZCTLNetworkComponent::ZinitializeProcessControl();
}

void ZCTLBUDPIN_CComponent::ZterminateProcessControl()
{
    server.Zstop(*this);
    rxPath.clear();
    port = defaultPort;
    zclearTraffic();
}

bool ZCTLBUDPIN_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>&)
{
    return zhasQueued();
}

void ZCTLBUDPIN_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void*,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    zhandOnReceived(step, 0, rxPath);
    zfinishRun();
}

void ZCTLBUDPIN_CComponent::ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool& flag,
                                               const juce::String&, int)
{
    zqueueReceived(message.getData(), juce::jmin(length, (int) message.getSize()));
    flag = false;
}

int ZCTLBUDPIN_CComponent::ZgetServerPort() const
{
    return server.Zget() != nullptr ? server.Zget()->ZgetBoundPort() : -1;
}

//==============================================================================
ZCTLBUDPOUTCComponent::ZCTLBUDPOUTCComponent() : ZCTLNetworkComponent("ZCTLBUDPOUTCComponent") {}

ZCTLBUDPOUTCComponent::~ZCTLBUDPOUTCComponent()
{
    ZterminateProcessControl();
}

void ZCTLBUDPOUTCComponent::ZinitializeProcessControl()
{
    ZterminateProcessControl();
    txPath = ZmakeParameterPath(*this, 0);
    address = zreadText(1);
    remotePort = zreadPort(2, defaultPort);
    localPort = zreadPort(3, 0);
    if (address.isEmpty() || remotePort <= 0)
    {
        zlogError("ZCTLBUDPOUTCComponent::ZinitializeProcessControl: Empty IP address or invalid port. Port : "
                  + juce::String(remotePort));
        return;
    }
    client = std::make_unique<ZUDPClient>();
    client->ZstartClient();
    ZCTLNetworkComponent::ZinitializeProcessControl();
}

void ZCTLBUDPOUTCComponent::ZterminateProcessControl()
{
    if (client != nullptr)
    {
        client->ZstopClient();
        client.reset();
    }
    txPath.clear();
    address.clear();
    remotePort = defaultPort;
    localPort = 0;
    zclearTraffic();
}

void ZCTLBUDPOUTCComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void*,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    juce::MemoryBlock bytes;
    if (ztakeInput(step, 0, txPath, bytes) && client != nullptr
        && ! client->ZsendMessage(address, remotePort, localPort, bytes.getData(), (int) bytes.getSize()))
        zlogError("ZCTLBUDPOUTCComponent::ZprocessControlModule: Error sending UDP message to remote " + address + ":"
                  + juce::String(remotePort));
    zfinishRun();
}

//==============================================================================
ZCTLBUDPIO_CComponent::ZCTLBUDPIO_CComponent() : ZCTLNetworkComponent("ZCTLBUDPIO_CComponent") {}

ZCTLBUDPIO_CComponent::~ZCTLBUDPIO_CComponent()
{
    ZterminateProcessControl();
}

void ZCTLBUDPIO_CComponent::ZinitializeProcessControl()
{
    ZterminateProcessControl();
    txPath = ZmakeParameterPath(*this, 0);
    rxPath = ZmakeParameterPath(*this, 1);
    address = zreadText(2);
    remotePort = zreadPort(3, defaultPort);
    localPort = zreadPort(4, 0);
    if (localPort > 0 && ! server.Zstart(localPort, *this))
    {
        zlogError("ZCTLBUDPIO_CComponent::ZinitializeProcessControl: Error setting up TCP Server Port : "
                  + juce::String(localPort));
        return;
    }
    ZCTLNetworkComponent::ZinitializeProcessControl();
}

void ZCTLBUDPIO_CComponent::ZterminateProcessControl()
{
    server.Zstop(*this);
    txPath.clear();
    rxPath.clear();
    address.clear();
    remotePort = defaultPort;
    localPort = 0;
    zclearTraffic();
}

bool ZCTLBUDPIO_CComponent::ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags)
{
    return zhasQueued() || ZCTLNetworkComponent::ZneedsProcessing(changedFlags);
}

void ZCTLBUDPIO_CComponent::ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                                                  juce::Array<juce::uint8>& changedFlags, void*,
                                                  juce::StringArray& reportPaths, juce::StringArray& reportValues)
{
    const ZCTLRunStep step(*this, values, validFlags, changedFlags, reportPaths, reportValues);
    juce::MemoryBlock bytes;
    if (ztakeInput(step, 0, txPath, bytes) && server.Zget() != nullptr && bytes.getSize() > 0
        && ! server.Zget()->ZsendMessage(address, remotePort, bytes.getData(), (int) bytes.getSize()))
        zlogError("ZCTLBUDPIO_CComponent::ZprocessControlModule: Error sending UDP message to remote " + address + ":"
                  + juce::String(remotePort));
    zhandOnReceived(step, 0, rxPath);
    zfinishRun();
}

void ZCTLBUDPIO_CComponent::ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool& flag,
                                               const juce::String&, int)
{
    zqueueReceived(message.getData(), juce::jmin(length, (int) message.getSize()));
    flag = false;
}
