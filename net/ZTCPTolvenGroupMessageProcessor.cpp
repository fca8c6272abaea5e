#include "net/ZTCPTolvenGroupMessageProcessor.h"

#include "net/ZNetworkTiming.h"
#include "net/ZTCPTolvenClient.h"

ZTCPTolvenGroupMessageProcessor::ZTCPTolvenGroupMessageProcessor(ZTCPTolvenClient* tolvenClient, juce::uint64 device,
                                                                 const juce::String& hostText, int portNumber,
                                                                 juce::MemoryBlock bytes)
    : juce::Thread(threadName), client(tolvenClient), deviceId(device), host(hostText), port(portNumber),
      frame(std::move(bytes))
{
}

ZTCPTolvenGroupMessageProcessor::~ZTCPTolvenGroupMessageProcessor()
{
    stopThread(ZgetNetworkTiming().threadStopLimitMs);
}

void ZTCPTolvenGroupMessageProcessor::run()
{
    if (client != nullptr && ! frame.isEmpty())
        sent = client->ZsendMessage(deviceId, host, port, true, frame.getData(), int(frame.getSize()));
    frame.reset();
}
