#include "editors/ZControlSchematicEditor.h"

#include "app/ZLog.h"
#include "controlblocks/ZCTLIOModuleComponent.h"
#include "controlblocks/ZCTLModuleComponent.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "editors/detail/ZDropPlacement.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/controls/ZGUIControlComponent.h"
#include "model/ZBaseContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
/** The one view a drag of views carries; null for none or several. */
ZGUIComponent* singleDraggedView(const ZDragAndDropData& data)
{
    if (data.ZgetKind() != ZDragAndDropData::draggedViews || data.ZgetData() == nullptr)
        return nullptr;
    const auto views = static_cast<const ZDraggedViews*>(data.ZgetData())->ZgetViews();
    return views.size() == 1 ? views.getFirst() : nullptr;
}

template <typename Definition>
Definition* definitionOf(const ZDragAndDropData& data)
{
    return dynamic_cast<Definition*>(static_cast<ZObjectDefinition*>(data.ZgetData()));
}
} // namespace

ZControlSchematicEditor::ZControlSchematicEditor(ZBaseContainer* container) : ZDocumentEditor(container)
{
    zoomable = true;
}

ZControlSchematicEditor::~ZControlSchematicEditor() = default;

ZControlBaseComponent* ZControlSchematicEditor::ZgetDroppedControl(const ZDragAndDropData& data)
{
    auto* view = dynamic_cast<ZGUIControlComponent*>(singleDraggedView(data));
    auto* control = view != nullptr ? view->ZgetControlModel() : nullptr;
    if (control == nullptr || control->ZgetParameterCount() != 1 || control->ZgetParameter(0) == nullptr)
        return nullptr;
    return control;
}

bool ZControlSchematicEditor::isInterestedInDragSource(const SourceDetails& details)
{
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    if (! zmayEdit() || data == nullptr)
        return false;
    switch (data->ZgetKind())
    {
        case ZDragAndDropData::systemComponentDefinition:
        case ZDragAndDropData::controlBlockDefinition:
        case ZDragAndDropData::draggedPoints:
            return true;
        case ZDragAndDropData::draggedViews:
            return singleDraggedView(*data) != nullptr;
        default:
            return false;
    }
}

void ZControlSchematicEditor::itemDropped(const SourceDetails& details)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    auto* container = ZgetDisplayedContainer();
    if (! zmayEdit() || data == nullptr || container == nullptr)
        return;

    std::unique_ptr<ZBaseObject> made;
    juce::String name;
    const int kind = data->ZgetKind();
    if (kind == ZDragAndDropData::controlBlockDefinition || kind == ZDragAndDropData::systemComponentDefinition)
    {
        ZObjectDefinition* definition = nullptr;
        if (kind == ZDragAndDropData::controlBlockDefinition)
            definition = definitionOf<ZDSPModuleDefinition>(*data);
        else
            definition = definitionOf<ZSystemComponentDefinition>(*data);
        if (definition == nullptr)
            return;
        made = ZBaseObject::ZcreateObject(definition->ZgetID(), container->ZasObject());
        name = definition->ZgetName();
    }
    else if (kind == ZDragAndDropData::draggedViews)
    {
        auto* control = ZgetDroppedControl(*data);
        if (control == nullptr)
            return;
        // The block takes the control's range first and only then its parameter; a block that
        // refuses the range is placed unbound.
        made = ZCTLIOModuleComponent::ZcreateForControl(*control, container->ZasObject());
        name = ZgetUIText(deviceElementTextId);
    }
    if (made == nullptr)
        return;
    ZDropPlacement::ZplaceDroppedObject(*this, std::move(made), name, details.localPosition);
}

bool ZControlSchematicEditor::ZdropOrPasteComponentToContainer(ZBaseObject* object)
{
    ZASSERT_MESSAGE_THREAD();
    auto* container = ZgetDisplayedContainer();
    if (object == nullptr || container == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZControlSchematicEditor::ZdropOrPasteComponentToContainer: Null object or container");
        return false;
    }
    if (auto* block = dynamic_cast<ZCTLModuleComponent*>(object))
        block->ZreConstructIOPointsFromDefinition();
    if (auto* sizable = dynamic_cast<ZSizableComponent*>(object))
        ZDropPlacement::ZpullInside(*sizable, container->ZgetContainerWidth(), container->ZgetContainerHeight());
    container->ZaddChild(object);
    return true;
}
