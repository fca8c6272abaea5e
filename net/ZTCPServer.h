#pragma once

#include "net/ZNetworkTimerListener.h"
#include "net/ZNetworkTiming.h"
#include "net/ZServerListener.h"
#include "net/ZServerProcessListener.h"
#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

class ZTCPProcessor;
class ZTCPServerLink;

/** Listens on one TCP port of every local address and gives each accepted connection a processor
    thread of its own (ZTCPProcessor) of the server's kind: 1 Tolven frames, 4 raw controller data
    (every server the program opens), 5 other makers' control lines, any other kind Quarvine frames.
    The accept loop is the server's thread ("TCP Server Thread :" and the port).

    The listeners (ZServerListener) hear of every connection made and removed and get every message;
    what they leave in the reply goes back on the connection. The network tick retires processors
    whose connection ended at once, and idle ones once their idle time passes the idle time-out
    (10000 ms; 0 or less keeps idle connections, but ended ones still go).

    Calling order for an owner: construct, check ok, set the idle time-out, add the listeners, start
    the thread; later ZstopServer, then delete (the destructor stops what is left). The listener
    list changes only while the thread does not run.

    Locks: the server's lock guards the processor table and is taken before a processor's; it is
    never held across a write to a peer or a wait for a thread. The listeners are called without it
    (a listener may send through the server), and processors reach the server through a link that
    ZstopServer cuts, so none calls into a stopped server. A send holds the processors it writes to
    (shared ownership), so one removed meanwhile is deleted only after that write.
*/
class ZTCPServer : public juce::Thread, public ZServerProcessListener, public ZNetworkTimerListener
{
public:
    static constexpr const char* threadNamePrefix = "TCP Server Thread :";
    static constexpr int tolvenKind = 1;
    static constexpr int controllerKind = 4;
    static constexpr int thirdPartyControlKind = 5;
    static constexpr int defaultIdleTimeoutMs = 10000;

    /** Tries to listen on the port (three attempts a second apart; port 0: a free port, which the
        server then reports); ok tells whether it listens. The thread is not started. */
    ZTCPServer(int port, int kind, bool& ok);
    /** Stops what ZstopServer has not, and closes the listening socket. */
    ~ZTCPServer() override;

    /** Null and listeners already present are ignored. Only while the thread does not run. */
    void ZaddListener(ZServerListener* listener);
    void ZremoveListener(ZServerListener* listener);

    /** Milliseconds a connection may stay without a message; 0 or less: kept however long. */
    void ZsetIdleTimeout(int milliseconds) noexcept { idleTimeoutMs = milliseconds; }
    int ZgetIdleTimeout() const noexcept { return idleTimeoutMs.load(); }

    /** Writes the bytes on the connection with that id (the first processor holding it): false
        without a listening socket, without such a connection, or when the write failed. Any
        thread. The write happens outside the server's lock (it may wait for a peer that does not
        read), so the tick, the accept and other sends go on meanwhile. */
    bool ZsendMessageToProcessor(int connectionId, const void* data, int size);
    /** Writes the bytes on every connection, one after the other, trying all: true when every
        write worked (also when there is none); false, logged, without a listening socket. Any
        thread. The connections are those of the moment of the call; one removed before its turn
        is skipped. Like the send to one, it writes outside the server's lock. */
    bool ZsendMessageToAllConnections(const void* data, int size);

    /** Stops and deletes every processor (each given the stop limit, 120000 ms), cuts the
        processors' road to the server, and wakes the accept loop by connecting to it from
        127.0.0.1, so that it ends. The owner then stops the thread and deletes the server. */
    void ZstopServer();

    /** From the processors: every listener gets the message, last added first. */
    void ZincomingTCPMessageHandler(int connectionId, const juce::MemoryBlock& message, int length,
                                    juce::MemoryBlock& reply, int& replyLength, bool& flag) override;
    /** A TCP server takes no datagrams: logged and ignored. */
    void ZincomingUDPMessageHandler(const juce::MemoryBlock& message, int length, bool& flag,
                                    const juce::String& senderAddress, int senderPort) override;

    /** Retires ended processors and those idle past the time-out. Message thread. */
    void ZnetworkTimerCallback() override;

    int ZgetPort() const noexcept { return port.load(); }
    int ZgetProcessorKind() const noexcept { return kind; }
    bool ZisListening() const noexcept { return listening; }
    int ZgetNumProcessors() const;
    /** The connection ids of the processors, in table order. */
    std::vector<int> ZgetConnectionIDs() const;

protected:
    /** The accept loop. */
    void run() override;

    /** Makes the processor of the server's kind for an accepted socket and tells the listeners;
        does not start it. Null (the socket closed) when none could be made. The accept thread. */
    virtual ZTCPProcessor* zcreateProcessor(std::unique_ptr<juce::StreamingSocket> socket);
    /** Takes the processor out of the table (nothing when it is not there), tells the listeners
        (zprocessorRemoved) and hands it to the thread clean-up. */
    virtual void zremoveProcessor(ZTCPProcessor* processor);

    /** For zcreateProcessor: makes the processor with the connection id, enters it in the table
        and tells the ServerListeners. */
    ZTCPProcessor* zaddProcessor(std::unique_ptr<juce::StreamingSocket> socket, int connectionId);
    /** Tells the ServerListeners that the processor goes (it is out of the table already). */
    virtual void zprocessorRemoved(ZTCPProcessor& processor);

    /** What the destructor does: stops what ZstopServer has not, ends the accept loop and cuts the
        processors' road to the server. Subclass destructors call it first, so no processor calls
        into a half-destroyed server. Idempotent. */
    void zendServer();

    juce::String zportText() const { return juce::String(port.load()); }

    const ZNetworkTiming timing;

private:
    std::shared_ptr<ZTCPProcessor> makeProcessor(std::unique_ptr<juce::StreamingSocket> socket);
    void startCreated(ZTCPProcessor* processor);
    /** Whether the processor is still in the table. Under the lock. */
    bool holdsLocked(const ZTCPProcessor* processor) const;
    void wakeAccept();

    std::atomic<int> port;
    const int kind;
    std::unique_ptr<juce::StreamingSocket> listenSocket; // made by the constructor, closed by the destructor
    bool listening = false; // fixed by the constructor
    std::shared_ptr<ZTCPServerLink> link; // the processors' road to this server

    mutable ZCriticalSection lock; // the processor table and creating
    std::vector<std::shared_ptr<ZTCPProcessor>> processors; // shared with the sends in progress
    ZTCPProcessor* creating = nullptr; // made by the accept thread and not started yet
    std::atomic<bool> stopping { true };
    std::atomic<int> idleTimeoutMs { defaultIdleTimeoutMs };
    std::vector<ZServerListener*> listeners; // changed only while the thread does not run

    JUCE_DECLARE_NON_COPYABLE(ZTCPServer)
};
