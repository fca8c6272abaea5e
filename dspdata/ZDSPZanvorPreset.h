#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

/** The stored presets of one DSP device as the device receives them: up to 200 slots, each the
    bytes of one preset in its family's layout (name, flag, hash and values).

    Memory follows what a slot holds: a slot that is neither enabled nor loaded has no buffer, and
    a family may start a slot small and grow it (0xFF-filled) as values are written, up to the slot
    buffer size in force. The bytes handed out keep the family's layout either way.

    Preset indexes are taken as unsigned 16-bit values and must lie below the slot count. The image
    has no lock: the compile fills it on the message thread, a proxy reads it afterwards. */
class ZDSPZanvorPreset : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPZanvorPreset>;

    static constexpr int maxSlotCount = 200;
    static constexpr juce::uint32 constructedSlotBufferSize = 0x5200;

    ZDSPZanvorPreset();
    ~ZDSPZanvorPreset() override;

    /** Stores the device id and empties every slot below the slot count, keeping its buffer. */
    virtual void ZinitializePresets(juce::uint64 deviceId);
    /** Opens slot n for writing: a 0xFF-filled buffer when it has none, hash empty, data size 0. */
    virtual bool ZenablePreset(int n, const juce::String& name, bool flag);
    virtual bool ZhasPreset(int n) const;
    virtual juce::String ZgenerateHash(int n);
    virtual juce::String ZgetPresetName(int n) const;
    /** The cache file "<device id>_Preset.dat" in the application data folder. */
    virtual bool ZloadFromCacheFile();
    virtual bool ZwriteToCacheFile();
    virtual bool ZwriteNextPresetValue(int n, const juce::String& path, int value);
    virtual bool ZwriteNextPresetValue(int n, int value);
    virtual bool ZwriteNextDisabledPresetValue(int n);
    /** The bytes of slot n that a device receives. */
    virtual int ZgetPresetLength(int n) const;

    /** The cache file's bytes, and reading them back; the file operations wrap these. */
    virtual bool ZwriteCacheData(juce::OutputStream& stream) const;
    virtual bool ZloadCacheData(const void* data, size_t size);

    void ZsetDeviceID(juce::uint64 deviceId) noexcept { this->deviceId = deviceId; }
    juce::uint64 ZgetDeviceID() const noexcept { return deviceId; }
    juce::uint32 ZgetSlotCount() const noexcept { return slotCount; }
    juce::uint32 ZgetSlotBufferSize() const noexcept { return slotBufferSize; }

    juce::String ZgetHash(int n) const;
    void ZgenerateAllHashes();
    void ZclearPreset(int n);
    void ZclearAllPresets();

    /** Slot n grown to the whole slot buffer size (created 0xFF-filled with data size 0 when it
        has no buffer), for a proxy to read a preset from a device into. */
    juce::uint8* ZgetEntirePresetBuffer(int n, juce::uint32& size);
    /** Slot n's bytes and ZgetPresetLength (n); none for a slot without buffer. */
    const juce::uint8* ZgetFilledPresetBuffer(int n, juce::uint32& size);
    /** Sets the data size that a device reported; a size beyond the slot's room is refused. */
    bool ZupdatePresetDataSize(int n, int size);

    /** The bytes the slot buffers hold together. */
    size_t ZgetHeldBytes() const noexcept;

protected:
    explicit ZDSPZanvorPreset(const char* className);

    struct Slot
    {
        std::vector<juce::uint8> bytes; // empty when the slot has no buffer
        juce::String hash;
        int dataSize = 0;

        bool ZhasBuffer() const noexcept { return ! bytes.empty(); }
    };

    /** The bytes a new buffer starts with; a family whose values grow starts smaller. */
    virtual size_t ZgetInitialSlotBytes() const { return slotBufferSize; }
    /** The largest data size the family can hold in one slot. */
    virtual int ZgetMaximumDataSize() const { return (int) slotBufferSize; }

    /** Logs "<class>-><operation>: Invalid preset ID:<n>" and answers false for a bad index. */
    bool ZcheckIndex(int n, const char* operation, const char* className = "ZDSPZanvorPreset") const;
    static int ZtoIndex(int n) noexcept { return n & 0xFFFF; }
    bool ZisValidIndex(int n) const noexcept { return (juce::uint32) ZtoIndex(n) < slotCount; }

    Slot& ZgetSlot(int n) noexcept { return slots[(size_t) ZtoIndex(n)]; }
    const Slot& ZgetSlot(int n) const noexcept { return slots[(size_t) ZtoIndex(n)]; }
    /** Grows the slot's buffer (0xFF-filled) to at least the given bytes; never past the larger of
        the slot buffer size and what the slot holds already. */
    bool ZgrowSlot(Slot& slot, size_t bytes) const;
    /** Seals a slot: the hash field set to 0xFF, the MD5 of the first hashedBytes written into it. */
    juce::String ZsealSlot(Slot& slot, size_t hashOffset, size_t hashedBytes) const;

    const char* className;
    juce::uint64 deviceId = 0;
    juce::uint32 slotCount;
    juce::uint32 slotBufferSize;

private:
    std::array<Slot, maxSlotCount> slots;

    JUCE_DECLARE_NON_COPYABLE (ZDSPZanvorPreset)
};
