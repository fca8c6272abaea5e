#pragma once

#include "dspdata/ZUnique32BitID.h"
#include "net/ZConcurrentListenerList.h"
#include "net/ZServerListener.h"
#include "platform/ZCriticalSection.h"
#include "services/ZTolven3rdPartyControlCommandListener.h"

#include <juce_core/juce_core.h>

#include <atomic>

/** The service behind TCP servers of the control-line kind (ZTCPServer::thirdPartyControlKind),
    through which other makers' controllers drive the system: it numbers the connections (ids from
    1, reused after removal), keeps them by id, and hands connection events and commands to its
    command listeners, whose reply goes back on the connection.

    The application starts neither this service nor a server for it, and no component answers
    commands yet: it is ready for a command language to be plugged in as a listener. Its thread
    only idles; the work happens on the server's and processors' threads. The lock guards the id
    allocator and the connection table; listeners are called without it.
*/
class ZTolven3rdPartyControlService final : public juce::Thread, public ZServerListener
{
public:
    static constexpr const char* threadName = "Tolven 3rd Party Control Service";
    /** The reply room every command's listeners share. */
    static constexpr int replyCapacity = 1024;

    static ZTolven3rdPartyControlService* ZgetInstance();
    static void ZshutdownInstance();
    static void ZallowRestart();

    ZTolven3rdPartyControlService();
    ~ZTolven3rdPartyControlService() override;

    /** Asks the thread to end and waits for it (bounded). */
    void ZstopService();

    /** Null and duplicates are ignored; calls go from the last added to the first. Any thread. */
    void ZaddCommandListener(ZTolven3rdPartyControlCommandListener* listener) { commandListeners.Zadd(listener); }
    void ZremoveCommandListener(ZTolven3rdPartyControlCommandListener* listener) { commandListeners.Zremove(listener); }

    /** Gives the processor the next connection id and files it (once: a processor reported again
        keeps its id). The server's thread. */
    void ZtcpConnectionCreatedHandler(ZTCPProcessor* processor, int port) override;
    /** Forgets the connection and frees its id. */
    void ZtcpConnectionRemovedHandler(ZTCPProcessor* processor, int port) override;
    /** Hands the command to the command listeners and copies their reply (at most 1024 bytes) into
        the processor's reply. A processor's thread. */
    void ZtcpMessageHandler(int connectionId, const juce::MemoryBlock& message, int length, juce::MemoryBlock& reply,
                            int& replyLength, bool& flag) override;
    void ZudpMessageHandler(const juce::MemoryBlock&, int, bool&, const juce::String&, int) override {}

    int ZgetNumConnections() const;
    /** The processor filed under the id; null when none. */
    ZTCPProcessor* ZgetConnection(juce::uint32 connectionId) const;

private:
    void run() override;
    /** The id under which the processor is filed; 0 when it is not. Under the lock. */
    juce::uint32 findConnection(const ZTCPProcessor* processor) const;

    std::atomic<bool> stopFlag { false };
    mutable ZCriticalSection lock;
    ZUnique32BitID connectionIds;
    juce::HashMap<juce::uint32, ZTCPProcessor*> connections { 101 };
    ZConcurrentListenerList<ZTolven3rdPartyControlCommandListener> commandListeners;

    JUCE_DECLARE_NON_COPYABLE(ZTolven3rdPartyControlService)
};
