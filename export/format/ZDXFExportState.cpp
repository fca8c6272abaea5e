#include "export/format/ZDXFExportState.h"

ZDXFImageEntry& ZDXFExportState::ZaddImage(const juce::String& name, int& handle)
{
    auto* entry = images.add(new ZDXFImageEntry());
    entry->resourceName = name;
    entry->imageDefHandle = handle++;
    return *entry;
}

void ZDXFExportState::ZclearImages()
{
    images.clear();
}

ZDXFExportState& ZgetDXFExportState()
{
    static ZDXFExportState state;
    return state;
}
