#pragma once

#include "net/ZTCPProcessor.h"

/** A server-side connection of raw data: every read (up to 1024 bytes) is one message. The
    processor of every server the program opens (the control logic's TCP input, the Lua drivers). */
class ZTCPControllerProcessor final : public ZTCPProcessor
{
public:
    using ZTCPProcessor::ZTCPProcessor;

protected:
    void run() override;
};
