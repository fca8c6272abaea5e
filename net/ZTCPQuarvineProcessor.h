#pragma once

#include "net/ZTCPProcessor.h"

/** A server-side connection of the Quarvine binary protocol: frames start with 0x04, end with 0x05
    and carry their length L (big-endian, 0xFFFF: the extended 32-bit length at bytes 21 to 24);
    the listeners get L as the length. Bytes that do not start a frame, and frames without their end
    byte or shorter than a header, are dropped. */
class ZTCPQuarvineProcessor final : public ZTCPProcessor
{
public:
    using ZTCPProcessor::ZTCPProcessor;

protected:
    void run() override;
};
