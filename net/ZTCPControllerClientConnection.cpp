#include "net/ZTCPControllerClientConnection.h"

ZTCPControllerClientConnection::ZTCPControllerClientConnection(const juce::String& address, int port)
    : ZTCPFramingClientConnection(className, threadName, address, port, nullptr)
{
}

int ZTCPControllerClientConnection::zreadNextIPFramingMessage(char* message)
{
    return zreadNextMessage(message, timing.genericReadBudgetMs);
}
