#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** A 128-byte short form of the device information (one byte, texts of 32 and 81, a MAC and two
    addresses). Laid out so that the frame has its size; the program reads none of it. */
class ZQuarvineCPUShortDeviceInfoPayload : public ZQuarvineCPUFixedPayload<128>
{
};

class ZQuarvineCPUShortDeviceInfoMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUShortDeviceInfoMessage();

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUShortDeviceInfoMessage"; }
};
