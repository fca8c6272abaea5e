#pragma once

#include "services/ZQuarvineCPUMessage.h"

/** The size (32-bit) and name (32 bytes) of an image a device holds; netlist and schematic
    information share this body. */
class ZQuarvineCPUImageInfoPayload : public ZQuarvineCPUFixedPayload<36>
{
public:
    static constexpr int sizeAt = 0, nameAt = 4, nameWidth = 32;

    void ZloadImageInfo(std::uint32_t size, const juce::String& name) const;
    /** Both unchanged while not laid out. */
    void ZreadImageInfo(std::uint32_t& size, juce::String& name) const;
};

/** Netlist information: 0x0012, reply to 0x0011. */
class ZQuarvineCPUNetlistInfoPayload : public ZQuarvineCPUImageInfoPayload
{
};

class ZQuarvineCPUNetlistInfoMessage : public ZQuarvineCPUMessage
{
public:
    ZQuarvineCPUNetlistInfoMessage();

    void ZloadNetlistInfo(std::uint32_t size, const juce::String& name);
    void ZreadNetlistInfo(std::uint32_t& size, juce::String& name) const;

protected:
    const char* zgetClassName() const override { return "ZQuarvineCPUNetlistInfoMessage"; }
};
