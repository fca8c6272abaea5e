#include "dspdata/ZDSPTolvenPreset.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "app/ZUtility.h"
#include "dspdata/ZDSPZanvorParameterID.h"

#include <algorithm>
#include <limits>

bool ZDSPTolvenPreset::ZobtainParamIDAndDateFromBuffer(int n, juce::uint32& bufferIndex, ZDSPZanvorParameterID& identity,
                                                       int& value)
{
    if (! ZcheckIndex(n, "ZobtainParamIDAndDateFromBuffer", className))
        return false;
    if (bufferIndex > 0xFFFFF || bufferIndex >= slotBufferSize)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZDSPTolvenPreset->ZobtainParamIDAndDateFromBuffer: BufferIndex out of range.")
                                        + " Max size of buffer:" + "1048576" + " pointer:" + juce::String(bufferIndex));
        return false;
    }
    const auto& slot = ZgetSlot(n);
    if (! slot.ZhasBuffer() || slot.dataSize < 1)
        return false;

    const auto end = std::min(slot.dataSize, (int) slot.bytes.size() - headerSize);
    const auto* values = reinterpret_cast<const char*>(slot.bytes.data() + headerSize);
    int position = (int) bufferIndex;
    const char* path = nullptr;
    const char* valueText = nullptr;
    int pathLength = 0, valueLength = 0;
    if (! ZUtility::ZgetNextSegmentFromBuffer(values, end, position, path, pathLength, valueText, valueLength)
        || pathLength <= 0)
        return false;

    // The bytes come from a cache file or a device: a value past 32 bits is clamped and logged
    // under its path, never wrapped.
    const auto pathText = ZtextFromUTF8Bytes(path, pathLength);
    value = valueText == nullptr ? 0
                                 : (int) ZreadInteger(ZtextFromUTF8Bytes(valueText, valueLength), pathText,
                                                      std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    bufferIndex = (juce::uint32) position;

    identity.ZsetDeviceID((juce::int64) deviceId);
    if (! identity.ZsetFromParameterPath(pathText))
        ZwriteLogString(ZLOG_ERROR, "ZDSPTolvenPreset->ZobtainParamIDAndDateFromBuffer: Cannot decode target : " + pathText);
    identity.ZupdateParamKey();
    return true;
}
