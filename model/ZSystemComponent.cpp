#include "model/ZSystemComponent.h"

#include "app/ZXMLFile.h"
#include "definitions/ZStaticNameTables.h"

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
