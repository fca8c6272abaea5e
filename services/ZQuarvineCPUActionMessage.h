#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** One action byte: the on or off state that flash (0x000D) and mute (0x002A) switch. */
class ZQuarvineCPUActionPayload : public ZQuarvineCPUFixedPayload<1>
{
};

class ZQuarvineCPUActionMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUActionMessage();

    void ZloadAction(std::uint8_t action);
    /** Unchanged without the body. */
    void ZreadAction(std::uint8_t& action) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUActionMessage"; }
};
