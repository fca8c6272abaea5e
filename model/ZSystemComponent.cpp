#include "model/ZSystemComponent.h"

#include "app/ZXMLFile.h"
#include "app/ZLog.h"
#include "definitions/ZStaticNameTables.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZBOMEntry.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZDefinitionAccess.h"

ZSystemComponent::ZSystemComponent() = default;
ZSystemComponent::~ZSystemComponent() = default;

void ZSystemComponent::ZobjectInitialize()
{
    ZModuleConnectivityComponent::ZobjectInitialize();
    zsetTagSet(&ZNameTables::systemIOTags);
}

juce::String ZSystemComponent::ZgetElementTag() const
{
    return ZNameTables::COMPONENT;
}

bool ZSystemComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + ZNameTables::COMPONENT, stream)
        && ZModuleConnectivityComponent::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText(juce::String("\n</") + ZNameTables::COMPONENT + ">", stream);
}

bool ZSystemComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZModuleConnectivityComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    properties.ZsetProperty(ZPropertyIds::manufacturer, ! editable, ZgetManufacturerText());
    properties.ZsetProperty(ZPropertyIds::model, ! editable, ZgetModelText());
    return true;
}

void ZSystemComponent::ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                                    bool topLevel, int& itemCounter, int& subItemCounter)
{
    if (entry == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSystemComponent::ZfillBOMList: null bomData");
        return;
    }

    entry->manufacturer = ZgetManufacturerText();
    entry->model = ZgetModelText();
    ZModuleConnectivityComponent::ZfillBOMList(entry, addEntry, added, list, topLevel, itemCounter, subItemCounter);
}

bool ZSystemComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                       int& handleCounter, juce::uint32)
{
    if (! ZModuleConnectivityComponent::ZwriteDXFEntity(stream, origin, size, handleCounter, ZDXF_DEFAULT_COLOUR))
        return false;

    const auto* access = ZDefinitionAccess::Zget();
    const auto* definition = ZgetDefinition();
    const auto imageName = access != nullptr && definition != nullptr ? access->ZgetImageName(*definition) : juce::String();
    if (imageName.isEmpty())
        return true;

    auto& state = ZgetDXFExportState();
    state.hasSystemViewExtras = true;
    const auto& entry = state.ZaddImage(imageName, handleCounter);
    return ZwriteDXFImage(stream, handleCounter, ZgetWidth() - 4, entry, origin.x + ZgetX() + 3, origin.y - ZgetY() - 19);
}
