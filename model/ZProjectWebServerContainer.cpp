#include "model/ZProjectWebServerContainer.h"

#include "app/ZLog.h"
#include "app/ZXMLFile.h"
#include "model/ZPanelPageInterfaces.h"
#include "model/ZProjectXMLNames.h"

namespace
{
constexpr int editorPanelType = 1;

int containerTypeNumberFor(int pageKind)
{
    return pageKind == 0 ? 4 : 8;
}
} // namespace

ZProjectWebServerContainer::ZProjectWebServerContainer() : ZProjectWebServerContainer(ZNameTables::WEB_SERVER, 0) {}

ZProjectWebServerContainer::ZProjectWebServerContainer(const char* tag, int kind) : elementTag(tag), pageKind(kind)
{
    zsetAcceptedChildTags(ZNameTables::webServerChildTags);
}

ZProjectWebServerContainer::~ZProjectWebServerContainer() = default;

bool ZProjectWebServerContainer::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                                     juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = editorPanelType;
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (dynamic_cast<ZWebPanelPageInterface*>(child) != nullptr)
            if (auto editor = ZBaseObject::ZcreateObject(webPanelEditorDefinitionId, editorParent, ZFactoryArgument { child }))
                editors.add(std::move(editor));

    return true;
}

std::unique_ptr<ZBaseObject> ZProjectWebServerContainer::ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child)
{
    if (! ZisChild(child) || dynamic_cast<ZWebPanelPageInterface*>(child) == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectWebServerContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    return ZBaseObject::ZcreateObject(webPanelEditorDefinitionId, editorParent, ZFactoryArgument { child });
}

ZBaseObject* ZProjectWebServerContainer::ZcreateDefaultChild()
{
    auto made = ZBaseObject::ZcreateObject(webPanelDefinitionId, this);
    auto* page = dynamic_cast<ZWebPanelPageInterface*>(made.get());
    if (page == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectWebServerContainer::ZcreateDefaultChild: Error creating child web panel");
        return nullptr;
    }

    page->ZsetWebPageKind(pageKind);
    page->ZsetContainerTypeNumber(containerTypeNumberFor(pageKind));
    return ZadoptChild(std::move(made));
}

bool ZProjectWebServerContainer::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + elementTag, stream) && ZNamedContainer::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteText(juce::String("\n</") + elementTag + ">", stream);
}

ZKelbrandorWebServerContainer::ZKelbrandorWebServerContainer()
    : ZProjectWebServerContainer(ZNameTables::KELBRANDOR_WEB_SERVER, 1)
{
}

ZKelbrandorWebServerContainer::~ZKelbrandorWebServerContainer() = default;
