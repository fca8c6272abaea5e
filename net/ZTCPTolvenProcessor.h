#pragma once

#include "net/ZTCPProcessor.h"

/** A server-side connection of the Tolven text protocol: frames run from ESC (0x1B) to CR (0x0D);
    bytes before an ESC are dropped, and the receive buffer doubles while a frame has no CR yet, up
    to the frame cap. */
class ZTCPTolvenProcessor final : public ZTCPProcessor
{
public:
    using ZTCPProcessor::ZTCPProcessor;

protected:
    void run() override;
};
