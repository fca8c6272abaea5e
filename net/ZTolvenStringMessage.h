#pragma once

#include "net/ZTolvenMessage.h"

/** A Tolven frame whose values are texts ended by a zero byte ("path:value", 0x00), so a value may
    hold ";". Carries the text commands and "Ok". The zero byte is written for an empty value too.
    A value holding 0x00, 0x0D or 0x1B is refused (it would end the value or the frame early). */
class ZTolvenStringMessage final : public ZTolvenMessage
{
public:
    static constexpr const char* className = "ZTolvenStringMessage";

    ZTolvenStringMessage() = default;

    bool ZvalidateMessageCommandType(int command) override;

protected:
    /** The value runs to the next zero byte (the read position moves past it); without one it
        reads as empty. */
    bool zreadData(const char*& value, int& valueLength) override;
    bool zwriteValue(const void* value, int valueLength) override;
};
