#pragma once

#include "services/ZQuarvineMessage.h"

/** The CPU branch of the Quarvine frames (payload type 1): the command accessors on the three CPU
    words that every CPU payload begins with. Without a CPU payload laid out they log and change
    nothing (reads give 0). The misspelt names are the ones the service and the device manuals use.
*/
class ZQuarvineCPUMessage : public ZQuarvineMessage
{
public:
    /** A reply carries its request's command with this bit set. */
    static constexpr std::uint16_t replyBit = 0x8000;

    bool ZinitializeMessage(std::uint16_t& offset, std::uint8_t* buffer, int size) override;

    void ZloadCommand(std::uint16_t command, std::uint16_t preset, std::uint16_t sequence);
    void ZreadCommand(std::uint16_t& command, std::uint16_t& preset, std::uint16_t& sequence) const;
    void ZloadPayloadNubmer(std::uint16_t sequence);
    std::uint16_t ZreadPayloadNubmer() const;
    void ZloadPresetNumber(std::uint16_t preset);
    std::uint16_t ZreadPresetNumber() const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUMessage"; }
    /** The CPU words of the payload when it is laid out; null otherwise. */
    ZQuarvineCPUPayload* zgetCPUPayload() const;
};

//==============================================================================
/** A CPU frame of the three words alone: every command without a body. */
class ZQuarvineCPUCommandMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUCommandMessage();

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUCommandMessage"; }
};
