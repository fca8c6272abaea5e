#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>

/** The design a DSP device holds, as read back from it: its bytes and their size. A processor
    thread writes it while the export reads it on the message thread, so it is copied in and out
    under its own lock. */
class ZDesignBuffer
{
public:
    void ZsetSchematicBuffer(const void* data, size_t size);
    /** A copy of the bytes; empty when none were read. */
    juce::MemoryBlock ZgetSchematicBuffer() const;
    size_t ZgetSchematicBufferSize() const;

private:
    mutable ZCriticalSection bufferLock;
    juce::MemoryBlock bytes;
};
