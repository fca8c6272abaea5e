#include "editors/ZSM3rdPartyControlEditor.h"

#include "app/ZAlerts.h"
#include "definitions/ZObjectDefinition.h"
#include "definitions/ZParameterDefinition.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDraggedViews.h"
#include "gui/ZGUIDragableComponent.h"
#include "model/ZObjectDisposal.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectThirdPartyControlContainer.h"
#include "panels/ZControlBaseComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int unsupportedMessageId = 226;
constexpr int notAddedMessageId = 227;
constexpr int unsupportedParameterMessageId = 270;
constexpr int existingParameterMessageId = 271;
/** The module type the 3rd-party protocol cannot address. */
constexpr int unsupportedModuleType = 1;

ZProjectContainer* projectOf(ZProjectThirdPartyControlContainer* list)
{
    return list != nullptr ? dynamic_cast<ZProjectContainer*>(list->ZgetProjectContainer()) : nullptr;
}
} // namespace

ZSM3rdPartyControlEditor::ZSM3rdPartyControlEditor(ZBaseContainer* container)
    : ZListEditor(container, std::make_unique<ZSM3rdPartyControlTable>(), "ZSM3rdPartyControlEditor")
{
    if (auto* list = displayedList(); auto* project = projectOf(list))
    {
        ZgetTable().ZsetContainers(list, project);
        zshowTable(false);
    }
    zfinishConstruction();
}

ZSM3rdPartyControlEditor::~ZSM3rdPartyControlEditor() = default;

ZProjectThirdPartyControlContainer* ZSM3rdPartyControlEditor::displayedList() const
{
    return dynamic_cast<ZProjectThirdPartyControlContainer*>(ZgetDisplayedContainer());
}

bool ZSM3rdPartyControlEditor::zisListedContainer() const
{
    return displayedList() != nullptr;
}

bool ZSM3rdPartyControlEditor::isInterestedInDragSource(const SourceDetails& details)
{
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    return zmayEdit() && data != nullptr && data->ZgetKind() == ZDragAndDropData::draggedViews;
}

void ZSM3rdPartyControlEditor::itemDropped(const SourceDetails& details)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    auto* list = displayedList();
    auto* project = projectOf(list);
    if (! zmayEdit() || data == nullptr || data->ZgetKind() != ZDragAndDropData::draggedViews || project == nullptr
        || data->ZgetData() == nullptr)
        return;
    const auto views = static_cast<const ZDraggedViews*>(data->ZgetData())->ZgetViews();
    if (views.isEmpty())
        return;

    zbeginDrop();
    Problems problems;
    for (auto* view : views)
    {
        auto* dragable = dynamic_cast<ZGUIDragableComponent*>(view);
        if (dragable == nullptr)
            continue;
        addEntryFor(*dragable, *list, *project, problems);
        view->ZrequestDeSelect();
    }
    // Every kind of refusal is told, each once, in one box after the whole list.
    juce::String text;
    if (problems.unsupportedDefinitions.isNotEmpty())
        text << ZgetMessageText(unsupportedMessageId) << problems.unsupportedDefinitions;
    for (const auto& message : problems.messages)
        text << (text.isEmpty() ? "" : "\n") << message;
    if (text.isNotEmpty())
        ZwarnOkCancel(text + "\n" + ZgetMessageText(notAddedMessageId));
    zendDrop();
}

void ZSM3rdPartyControlEditor::addEntryFor(ZGUIDragableComponent& view, ZProjectThirdPartyControlContainer& list,
                                           ZProjectContainer& project, Problems& problems)
{
    auto* control = dynamic_cast<ZControlBaseComponent*>(view.ZgetDataModel());
    auto* parameter = control != nullptr && control->ZgetParameterCount() > 0
                        ? dynamic_cast<ZDSPZanvorParameterID*>(control->ZgetParameter(0))
                        : nullptr;
    if (parameter == nullptr)
        return; // not a Zanvor parameter: skipped without a word

    if (control->ZgetControlDefinitionFlag())
        problems.unsupportedDefinitions << "\n\n    - " << control->ZgetDefinitionName() << "\n";
    else if (parameter->ZgetModuleType() == unsupportedModuleType)
        problems.messages.addIfNotAlreadyThere(ZgetMessageText(unsupportedParameterMessageId));
    else if (list.ZfindEntry(*parameter) != nullptr)
        problems.messages.addIfNotAlreadyThere(ZgetMessageText(existingParameterMessageId));
    else if (auto made = ZBaseObject::ZcreateObjectAs<ZProjectThirdPartyControlComponent>(entryDefinitionId,
                                                                                         list.ZasObject()))
    {
        made->ZsetCompID(0);
        made->ZsetDisplayOrder(-1);
        made->ZgetParameter().ZcopyFrom(parameter);
        const auto* definition = control->ZgetDefinitionCache();
        made->ZsetPrecision(definition != nullptr ? (int) definition->ZgetPrecision() : 0);
        const auto device = parameter->ZgetDevicePermID();
        const auto module = parameter->ZgetModuleID();
        // Kept whole, however long: only a rename is held to the 32 characters.
        made->ZsetName(project.ZgetModuleName(device, module) + "_"
                       + project.ZgetModuleParameterName(device, module, parameter->ZgetParamID()) + "_"
                       + juce::String((int) parameter->ZgetChannelID() + 1));
        auto* raw = made.release();
        if (! ZdropOrPasteComponentToContainer(raw))
            ZdisposeObject(std::unique_ptr<ZBaseObject>(raw));
    }
}
