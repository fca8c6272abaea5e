#pragma once

#include "net/ZTolvenMessage.h"

/** A Tolven frame whose values are plain texts (numbers): "path:value" with the value ended by
    ";" or the stop byte. Carries the numeric commands and "Ok". A value holding ";", 0x0D or 0x1B
    is refused (it would end the segment early). */
class ZTolvenNumericMessage final : public ZTolvenMessage
{
public:
    static constexpr const char* className = "ZTolvenNumericMessage";

    ZTolvenNumericMessage() = default;

    bool ZvalidateMessageCommandType(int command) override;

protected:
    /** The value runs to the next ";" or 0x0D (the read position moves past it); a value that
        runs to the end of the frame without one reads as empty. */
    bool zreadData(const char*& value, int& valueLength) override;
    bool zwriteValue(const void* value, int valueLength) override;
};
