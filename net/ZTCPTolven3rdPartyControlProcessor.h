#pragma once

#include "net/ZTCPProcessor.h"

/** A server-side connection of other makers' controllers: command lines end in CR (0x0D). CRs at
    the start of the buffer are dropped; a line feed after a CR is not, it begins the next line. */
class ZTCPTolven3rdPartyControlProcessor final : public ZTCPProcessor
{
public:
    using ZTCPProcessor::ZTCPProcessor;

protected:
    void run() override;
};
