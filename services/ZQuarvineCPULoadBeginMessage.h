#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** The load-type byte that opens a load sequence; the program always sends 0. */
class ZQuarvineCPULoadBeginPayload : public ZQuarvineCPUFixedPayload<1>
{
};

class ZQuarvineCPULoadBeginMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPULoadBeginMessage();

    /** Writes load type 0; logs without the body. */
    void ZloadLoadType();

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPULoadBeginMessage"; }
};
