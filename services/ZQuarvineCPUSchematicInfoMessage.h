#pragma once

#include "services/ZQuarvineCPUNetlistInfoMessage.h"

/** Schematic information: 0x001A, reply to 0x0019. */
class ZQuarvineCPUSchematicInfoPayload : public ZQuarvineCPUImageInfoPayload
{
};

class ZQuarvineCPUSchematicInfoMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUSchematicInfoMessage();

    void ZloadSchematicInfo(std::uint32_t size, const juce::String& name);
    void ZreadSchematicInfo(std::uint32_t& size, juce::String& name) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUSchematicInfoMessage"; }
};
