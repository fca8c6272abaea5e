#include "model/ZCANControllerContainer.h"

#include "app/ZLog.h"
#include "app/ZUniqueName.h"
#include "app/ZXMLFile.h"
#include "model/ZPanelPageInterfaces.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "model/ZProjectXMLNames.h"

ZCANControllerContainer::ZCANControllerContainer()
{
    zsetAcceptedChildTags(ZNameTables::canControllerChildTags);
}

ZCANControllerContainer::~ZCANControllerContainer() = default;

bool ZCANControllerContainer::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                                  juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = 1;
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (dynamic_cast<ZCANPanelPageInterface*>(child) != nullptr)
            if (auto editor = ZBaseObject::ZcreateObject(canPanelEditorDefinitionId, editorParent, ZFactoryArgument { child }))
                editors.add(std::move(editor));

    return true;
}

std::unique_ptr<ZBaseObject> ZCANControllerContainer::ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child)
{
    if (! ZisChild(child) || dynamic_cast<ZCANPanelPageInterface*>(child) == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZCANControllerContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    return ZBaseObject::ZcreateObject(canPanelEditorDefinitionId, editorParent, ZFactoryArgument { child });
}

ZBaseObject* ZCANControllerContainer::ZcreateDefaultChild()
{
    ZwriteLog(ZLOG_ERROR, "ZCANControllerContainer::ZcreateDefaultChild: CAN Controller does not support create default child");
    return nullptr;
}

ZBaseObject* ZCANControllerContainer::ZcreateSpecificChild(const juce::String& templateResource, const juce::String& pageName,
                                                           int panelType)
{
    auto fail = [&]() -> ZBaseObject*
    {
        ZwriteLogString(ZLOG_ERROR, "ZCANControllerContainer::ZcreateSpecificChild: Error creating child web panel :"
                                        + templateResource + " ID :" + juce::String(panelType));
        return nullptr;
    };

    if (panelType < 0 || panelType > highestPanelType)
        return fail();

    auto made = ZBaseObject::ZcreateObject(canPanelDefinitionId, this);
    auto* page = dynamic_cast<ZCANPanelPageInterface*>(made.get());
    auto* pageContainer = dynamic_cast<ZBaseContainer*>(made.get());
    auto* named = dynamic_cast<ZNamedComponent*>(made.get());
    if (page == nullptr || pageContainer == nullptr || named == nullptr
        || ! pageContainer->ZloadContainerXMLFromResource(templateResource))
        return fail();

    named->ZsetName(pageName);
    page->ZsetCANPanelType(panelType);
    page->ZsetCANPanelResource(templateResource);
    return ZadoptChild(std::move(made));
}

bool ZCANControllerContainer::ZisCANBusIDFree(juce::uint8 busId) const
{
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* page = dynamic_cast<const ZCANPanelNumberSource*>(child))
            if (page->ZgetCANBusNumber() == busId)
                return false;

    return true;
}

int ZCANControllerContainer::ZgetFreeCANBusID() const
{
    for (int busId = 0; busId <= highestPanelType; ++busId)
        if (ZisCANBusIDFree(static_cast<juce::uint8>(busId)))
            return busId;

    return noFreeCANBusID;
}

juce::String ZCANControllerContainer::ZproposePageName(const juce::String& name,
                                                       const ZBaseObject* pageBeingRenamed) const
{
    // The container keeps no name registry of its own: the pages' names are gathered here.
    ZUniqueName taken;
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* page = dynamic_cast<const ZNamedComponent*>(child); page != nullptr && child != pageBeingRenamed)
            if (! taken.ZhasName(page->ZgetName()))
                taken.ZaddName(page->ZgetName());

    return taken.ZmakeUniqueName(name);
}

juce::String ZCANControllerContainer::ZgetElementTag() const
{
    return ZProjectXML::CAN_CONTROLLER;
}

bool ZCANControllerContainer::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + ZProjectXML::CAN_CONTROLLER, stream)
        && ZNamedContainer::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText(juce::String("\n</") + ZProjectXML::CAN_CONTROLLER + ">", stream);
}
