#include "model/ZSystemComponent.h"

#include "app/ZXMLFile.h"
#include "app/ZLog.h"
#include "definitions/ZStaticNameTables.h"
#include "model/ZBOMEntry.h"
#include "model/ZObjectPropertySet.h"

ZSystemComponent::ZSystemComponent() = default;
ZSystemComponent::~ZSystemComponent() = default;

void ZSystemComponent::ZobjectInitialize()
{
    ZModuleConnectivityComponent::ZobjectInitialize();
    zsetTagSet(&ZNameTables::systemIOTags);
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
