#pragma once

#include "services/ZQuarvineMessage.h"

/** The DSP branch of the Quarvine frames: DSP reads and writes (payload type 0) and their multi
    forms (type 2), which the subclasses lay out. */
class ZQuarvineDSPMessage : public ZQuarvineMessage
{
public:
    bool ZinitializeMessage(std::uint16_t& offset, std::uint8_t* buffer, int size) override;

protected:
    const char* zgetClassName() const override { return "ZQuarvineDSPMessage"; }
};
