#pragma once

#include "dspdata/ZUniqueAudioIOBufferID.h"
#include "dspdata/ZUniqueLogicIOBufferID.h"

/** Makes two allocators the current ones for the life of a compile and clears both again when it
    ends, on every return path, so the blocks never reach an allocator that is gone. The allocators
    stay the caller's. Compiles do not overlap (message thread). */
class ZScopedIOBufferAllocators
{
public:
    ZScopedIOBufferAllocators(ZUniqueAudioIOBufferID& audio, ZUniqueLogicIOBufferID& logic) noexcept
    {
        ZUniqueAudioIOBufferID::ZsetCurrent(&audio);
        ZUniqueLogicIOBufferID::ZsetCurrent(&logic);
    }

    ~ZScopedIOBufferAllocators()
    {
        ZUniqueAudioIOBufferID::ZsetCurrent(nullptr);
        ZUniqueLogicIOBufferID::ZsetCurrent(nullptr);
    }

private:
    JUCE_DECLARE_NON_COPYABLE (ZScopedIOBufferAllocators)
};
