#pragma once

#include "controlblocks/ZCTLNetworkComponent.h"
#include "net/ZServerListener.h"

#include <memory>

class ZUDPClient;
class ZUDPControllerServer;

/** The UDP server of the UDP input and input/output blocks, made on a port by a block's start and
    stopped by its end. */
class ZCTLUDPServerHolder
{
public:
    ~ZCTLUDPServerHolder();

    /** A server on the port with the listener added and its thread started; false (nothing held)
        when the port cannot be set up. */
    bool Zstart(int port, ZServerListener& listener);

    /** Takes the listener off (waiting out a delivery in progress), asks the server to stop,
        which closes its socket, then waits for its thread and deletes it. */
    void Zstop(ZServerListener& listener);

    ZUDPControllerServer* Zget() const noexcept { return server.get(); }

private:
    std::unique_ptr<ZUDPControllerServer> server;
};

/** A block that hears datagrams: queues every one the UDP server hands it. */
class ZCTLUDPReceiver : public ZServerListener
{
public:
    void ZtcpConnectionCreatedHandler(ZTCPProcessor*, int) override {}
    void ZtcpConnectionRemovedHandler(ZTCPProcessor*, int) override {}
    void ZtcpMessageHandler(int, const juce::MemoryBlock&, int, juce::MemoryBlock&, int& replyLength,
                            bool& flag) override
    {
        replyLength = 0;
        flag = false;
    }
};

//==============================================================================
/** UDP Server (Binary Input), BUDPIN_C: every datagram that arrives at its port comes out of its
    output, one per run, oldest first. Parameters: 0 the received bytes, 1 the port (1024). */
class ZCTLBUDPIN_CComponent : public ZCTLNetworkComponent, public ZCTLUDPReceiver
{
public:
    ZCTLBUDPIN_CComponent();
    ~ZCTLBUDPIN_CComponent() override;

    /** Ends what runs, then the server on the port (none for port 0); the pending flag only when
        that worked. */
    void ZinitializeProcessControl() override;
    /** The server stopped and deleted, the settings and traffic back to their start. */
    void ZterminateProcessControl() override;
    /** While messages wait. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    void ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool& flag, const juce::String& senderAddress,
                            int senderPort) override;

    int ZgetPort() const noexcept { return port; }
    /** The running server's socket port (the system's choice for a server made on 0); -1 without one. */
    int ZgetServerPort() const;

private:
    ZCTLUDPServerHolder server;
    int port = defaultPort;
    juce::String rxPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLBUDPIN_CComponent)
};

//==============================================================================
/** UDP Client (Binary Output), BUDPOUTC: the bytes at its input go as one datagram to the remote
    address and port, from the local port (0: any). Parameters: 0 the sent bytes, 1 the address,
    2 the remote port (1024), 3 the local port (0). */
class ZCTLBUDPOUTCComponent : public ZCTLNetworkComponent
{
public:
    ZCTLBUDPOUTCComponent();
    ~ZCTLBUDPOUTCComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    bool ZhasClient() const noexcept { return client != nullptr; }

private:
    std::unique_ptr<ZUDPClient> client;
    juce::String address;
    int remotePort = defaultPort, localPort = 0;
    juce::String txPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLBUDPOUTCComponent)
};

//==============================================================================
/** UDP Server + Client (Input/Output), BUDPIO_C: a UDP server on the local port that sends the
    input's bytes from its own socket to the remote address and port, and hands on what arrives.
    Without a local port it sends and receives nothing. Parameters: 0 Tx bytes, 1 Rx bytes, 2 the
    remote address, 3 the remote port (1024), 4 the local (server) port (0). */
class ZCTLBUDPIO_CComponent : public ZCTLNetworkComponent, public ZCTLUDPReceiver
{
public:
    ZCTLBUDPIO_CComponent();
    ~ZCTLBUDPIO_CComponent() override;

    void ZinitializeProcessControl() override;
    void ZterminateProcessControl() override;
    /** While messages wait, else the base rule. */
    bool ZneedsProcessing(const juce::Array<juce::uint8>& changedFlags) override;
    void ZprocessControlModule(juce::Array<juce::var>& values, juce::Array<juce::uint8>& validFlags,
                               juce::Array<juce::uint8>& changedFlags, void* unused, juce::StringArray& reportPaths,
                               juce::StringArray& reportValues) override;

    void ZudpMessageHandler(const juce::MemoryBlock& message, int length, bool& flag, const juce::String& senderAddress,
                            int senderPort) override;

    bool ZhasServer() const noexcept { return server.Zget() != nullptr; }

private:
    ZCTLUDPServerHolder server;
    juce::String address;
    int remotePort = defaultPort, localPort = 0;
    juce::String txPath, rxPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZCTLBUDPIO_CComponent)
};
