#include "editors/ZProjectEditor.h"

#include "app/ZDSPDesignInfo.h"
#include "app/ZLog.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZTolvenDSPDevice.h"
#include "editors/detail/ZDropPlacement.h"
#include "gui/ZConsoleDesignTemplateSelectionDialog.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZModalDialogResultListener.h"
#include "model/ZProjectContainer.h"
#include "model/ZSystemComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
// The project types and the product family each one bars.
constexpr int quarvineProject = 0;
constexpr int tolvenProject = 1;

bool isBarredFrom(int projectType, const juce::String& excludedTypes)
{
    if (projectType == quarvineProject)
        return excludedTypes.contains("(Quarvine)");
    if (projectType == tolvenProject)
        return excludedTypes.contains("(Tolven)");
    return false;
}
} // namespace

ZProjectEditor::ZProjectEditor(ZBaseContainer* container) : ZDocumentEditor(container)
{
    zoomable = true;
    if (auto* project = displayedProject())
        project->addChangeListener(&ZasChangeListener());
}

ZProjectEditor::~ZProjectEditor()
{
    if (auto* project = displayedProject())
        project->removeChangeListener(&ZasChangeListener());
}

ZProjectContainer* ZProjectEditor::displayedProject() const
{
    return dynamic_cast<ZProjectContainer*>(ZgetDisplayedContainer());
}

bool ZProjectEditor::isInterestedInDragSource(const SourceDetails& details)
{
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    if (! zmayEdit() || data == nullptr)
        return false;
    const int kind = data->ZgetKind();
    return kind == ZDragAndDropData::deviceDefinition || kind == ZDragAndDropData::systemComponentDefinition
        || kind == ZDragAndDropData::draggedPoints;
}

void ZProjectEditor::itemDropped(const SourceDetails& details)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    auto* container = ZgetDisplayedContainer();
    if (! zmayEdit() || data == nullptr || container == nullptr)
        return;

    auto* definition = static_cast<ZObjectDefinition*>(data->ZgetData());
    bool cardsConfigurable = false;
    if (data->ZgetKind() == ZDragAndDropData::deviceDefinition)
    {
        auto* model = dynamic_cast<ZTolvenDeviceDefinition*>(definition);
        if (model == nullptr)
            return;
        cardsConfigurable = model->ZareCardsConfigurable();
    }
    else if (data->ZgetKind() != ZDragAndDropData::systemComponentDefinition
             || dynamic_cast<ZSystemComponentDefinition*>(definition) == nullptr)
        return;

    auto made = ZBaseObject::ZcreateObject(definition->ZgetID(), container->ZasObject());
    if (made == nullptr)
        return;
    if (auto* placed =
            ZDropPlacement::ZplaceDroppedObject(*this, std::move(made), definition->ZgetName(), details.localPosition))
        offerDeviceDialog(*placed, cardsConfigurable);
}

void ZProjectEditor::offerDeviceDialog(ZBaseObject& placed, bool cardsConfigurable)
{
    auto* device = dynamic_cast<ZTolvenDevice*>(&placed);
    if (device == nullptr)
        return;
    if (cardsConfigurable)
    {
        // Without the dialog installed nothing opens, and no result is awaited.
        ZEditorDialogRequests::ZopenOptionCardConfig(*device, *this);
        return;
    }
    if (! ZDSPDesignInfo::ZgetInstance().ZhasTemplateForModel(device->ZgetPhysicalModel()))
        return;
    ZaddModalDialogResultListener(this);
    ZConsoleDesignTemplateSelectionDialog::ZshowForDevice(device, templateDialogId);
}

void ZProjectEditor::ZmodalDialogResultCallback(int dialogId, int result)
{
    ZDocumentEditor::ZmodalDialogResultCallback(dialogId, result);
    if (dialogId == cardConfigDialogId || dialogId == templateDialogId)
        ZupdatePropertyAndLibraryPanels(ZisEditable());
}

bool ZProjectEditor::ZdropOrPasteComponentToContainer(ZBaseObject* object)
{
    ZASSERT_MESSAGE_THREAD();
    auto* container = ZgetDisplayedContainer();
    if (object == nullptr || container == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectEditor::ZdropOrPasteComponentToContainer: Null object or container");
        return false;
    }

    if (auto* device = dynamic_cast<ZTolvenBaseDevice*>(object))
    {
        if (auto* project = displayedProject();
            project != nullptr && isBarredFrom(project->ZgetProjectType(), device->ZgetExcludedProjectType()))
            return false;
        device->ZreConstructIOPointsFromDefinition();
        // A pasted device brings the children it was copied with.
        if (device->ZgetNumChildren() == 0)
            device->ZcreateDefaultChild();
    }
    // No class of the program is a Kelbrandor-based device other than the Kelbrandor DSP device,
    // which is a Tolven DSP device and took the rule above.
    else if (auto* component = dynamic_cast<ZSystemComponent*>(object))
        component->ZreConstructIOPointsFromDefinition();

    if (auto* sizable = dynamic_cast<ZSizableComponent*>(object))
        ZDropPlacement::ZpullInside(*sizable, container->ZgetContainerWidth(), container->ZgetContainerHeight());
    container->ZaddChild(object);
    return true;
}

bool ZProjectEditor::ZcompileControlSchematic(juce::String& textOut, int& outCode, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    auto* project = displayedProject();
    if (project == nullptr)
    {
        errorText << "\n" << ZgetMessageText(projectMissingMessageId);
        outCode = compileFailedCode;
        return false;
    }
    if (project->ZcompileControlSchematic(textOut, outCode, errorText))
        return true;
    outCode = compileFailedCode;
    return false;
}
