#include "services/ZQuarvineDSPMessage.h"

bool ZQuarvineDSPMessage::ZinitializeMessage(std::uint16_t& offset, std::uint8_t* buffer, int size)
{
    if (! ZQuarvineMessage::ZinitializeMessage(offset, buffer, size))
        return false;
    zwritePayloadType(dspPayload);
    return true;
}
