#include "editors/ZSchematicEditor.h"

#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "app/ZPickLists.h"
#include "definitions/ZAWSuperModuleDefinition.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZSystemComponentDefinition.h"
#include "definitions/ZTolvenDeviceDefinition.h"
#include "devices/ZQuarvineDSPDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "editors/detail/ZDropPlacement.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZGUISizableComponent.h"
#include "model/ZCardConnectivityComponent.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZDocumentContainer.h"
#include "model/ZProjectContainer.h"
#include "model/ZSizableComponent.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/ZSchematicContainer.h"
#include "text/ZTextLookup.h"

namespace
{
const juce::String quote("\"");

/** "DSP module type "NAME"", the start of every placement message. */
juce::String moduleTypeText(const juce::String& name)
{
    return ZgetMessageText(ZSchematicEditor::moduleTypeMessage) + quote + name + quote;
}

/** The definition a drop of this kind carries, when it is of the kind's class. */
const ZObjectDefinition* droppedDefinition(const ZDragAndDropData& data)
{
    const auto* definition = static_cast<const ZObjectDefinition*>(data.ZgetData());
    if (definition == nullptr)
        return nullptr;
    switch (data.ZgetKind())
    {
        case ZDragAndDropData::dspModuleDefinition:
            return dynamic_cast<const ZDSPModuleDefinition*>(definition);
        case ZDragAndDropData::systemComponentDefinition:
            return dynamic_cast<const ZSystemComponentDefinition*>(definition);
        case ZDragAndDropData::awSuperModuleDefinition:
            return dynamic_cast<const ZAWSuperModuleDefinition*>(definition);
        default:
            return nullptr;
    }
}
} // namespace

ZSchematicEditor::ZSchematicEditor(ZBaseContainer* container) : ZDocumentEditor(container)
{
    zoomable = true;
}

ZSchematicEditor::~ZSchematicEditor() = default;

void ZSchematicEditor::ZsetDefinitionNames(const juce::String& physicalModel, const juce::String& processor)
{
    ZASSERT_MESSAGE_THREAD();
    physicalModelName = physicalModel;
    processorName = processor;
    // The library offers nothing to drop on a design whose modules are fixed.
    const bool fixed = dynamic_cast<ZSchematicContainer*>(ZgetDisplayedContainer()) != nullptr
        && fixedArchitectureDefinition() != nullptr;
    if (fixed != offersNoLibrary)
    {
        offersNoLibrary = fixed;
        ZupdatePropertyAndLibraryPanels(ZisEditable());
    }
}

int ZSchematicEditor::zgetOfferedLibraryKind() const
{
    return offersNoLibrary ? 0 : ZDocumentEditor::zgetOfferedLibraryKind();
}

const ZTolvenDeviceDefinition* ZSchematicEditor::fixedArchitectureDefinition() const
{
    const auto* device =
        dynamic_cast<const ZTolvenDeviceDefinition*>(ZDefinitionAccess::ZfindDefinitionByName(physicalModelName));
    return device != nullptr && device->ZhasFixedModules() ? device : nullptr;
}

//==============================================================================
bool ZSchematicEditor::isInterestedInDragSource(const SourceDetails& details)
{
    if (! zmayEdit())
        return false;
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    if (data == nullptr)
        return false;
    switch (data->ZgetKind())
    {
        case ZDragAndDropData::systemComponentDefinition:
        case ZDragAndDropData::dspModuleDefinition:
        case ZDragAndDropData::draggedPoints:
        case ZDragAndDropData::awSuperModuleDefinition:
            return true;
        default:
            return false;
    }
}

void ZSchematicEditor::itemDropped(const SourceDetails& details)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* data = ZDragAndDropData::ZfromDescription(details.description);
    auto* container = ZgetDisplayedContainer();
    if (! zmayEdit() || data == nullptr || container == nullptr)
        return;
    const auto* definition = droppedDefinition(*data);
    if (definition == nullptr)
        return;

    ZDropPlacement::ZplaceDroppedObject(*this, ZBaseObject::ZcreateObject(definition->ZgetID(), container->ZasObject(), nullptr),
                                        definition->ZgetName(), details.localPosition);
}

//==============================================================================
bool ZSchematicEditor::ZdropOrPasteComponentToContainer(ZBaseObject* object)
{
    ZASSERT_MESSAGE_THREAD();
    auto* container = ZgetDisplayedContainer();
    if (object == nullptr || container == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicEditor::ZdropOrPasteComponentToContainer: Null object or container");
        return false;
    }

    auto* schematic = dynamic_cast<ZSchematicContainer*>(container);
    if (auto* module = dynamic_cast<ZDSPModuleComponent*>(object); module != nullptr && schematic != nullptr)
        if (! acceptModule(*module, *schematic))
            return false;

    // Measured before the object joins: a document grows with what is added to it.
    const int width = container->ZgetContainerWidth(), height = container->ZgetContainerHeight();
    auto* sizable = dynamic_cast<ZSizableComponent*>(object);
    if (sizable != nullptr)
        ZDropPlacement::ZpullInside(*sizable, width, height);

    container->ZaddChild(object);

    // A new object has its real size only once its view measured it (when it joined): one that
    // now sticks out is pulled back once more, and the document fitted to where it ended.
    if (sizable != nullptr && ZDropPlacement::ZpullInside(*sizable, width, height))
    {
        if (auto* view = ZgetChildViewAs<ZGUISizableComponent>(sizable->ZgetCompID()))
            view->ZsetComponentPosition(sizable->ZgetX(), sizable->ZgetY());
        if (auto* document = dynamic_cast<ZDocumentContainer*>(container))
            document->ZupdateDocumentSize();
    }

    if (schematic != nullptr)
        addMissingProjectPresets(*schematic);
    return true;
}

bool ZSchematicEditor::acceptModule(ZDSPModuleComponent& module, ZSchematicContainer& schematic)
{
    if (fixedArchitectureDefinition() != nullptr)
    {
        ZshowInformation(ZgetMessageText(fixedArchitectureMessage));
        return false;
    }

    module.ZreConstructIOPointsFromDefinition();

    const auto* definition = dynamic_cast<const ZDSPModuleDefinition*>(module.ZgetDefinition());
    if (definition == nullptr)
        return true;
    const auto& name = definition->ZgetName();

    // Unsupported is a warning: the module is placed, and the design may not go online.
    if (! definition->ZisProcessorSupported(processorName))
    {
        ZshowInformation(moduleTypeText(name) + ZgetMessageText(notSupportedByModelMessage) + quote + physicalModelName
                         + quote + ZgetMessageText(willStillPlaceMessage));
        module.ZsetSupported(false);
    }
    else if (const int rate = schematic.ZgetSamplingRateCode(); ! definition->ZisSampleRateAllowed(rate))
    {
        ZshowInformation(moduleTypeText(name) + ZgetMessageText(notSupportedForRateMessage)
                         + ZgetDSPSamplingRateName(rate) + ZgetMessageText(willStillPlaceMessage));
        module.ZsetSupported(false);
    }

    const auto siblings = schematic.ZgetChildrenOfType<ZDSPModuleComponent>();
    if (definition->ZisLimited())
    {
        const int perCore = definition->ZgetPerCoreLimit(schematic.ZgetDSPType()) * schematic.ZgetNumberOfCores();
        const int total = definition->ZgetTotalLimit();
        const int limit = total == 0 ? perCore : perCore == 0 ? total : juce::jmin(perCore, total);
        int count = 0;
        for (auto* sibling : siblings)
            if (sibling->ZgetDefinitionID() == module.ZgetDefinitionID())
                ++count;
        if (count >= limit)
        {
            ZshowInformation(moduleTypeText(name) + ZgetMessageText(maximumReachedMessage) + juce::String(limit)
                             + ZgetMessageText(forThisDesignMessage));
            return false;
        }
    }

    // One-sided: only the list of the module being placed counts.
    if (const auto& excluded = definition->ZgetExclusiveModuleIDs(); ! excluded.isEmpty())
        for (auto* sibling : siblings)
        {
            const auto* other = sibling->ZgetDefinition();
            if (other == nullptr || ! excluded.contains(other->ZgetID()))
                continue;
            ZshowInformation(moduleTypeText(name) + " cannot co-exists with module type " + quote + other->ZgetName()
                             + quote + ZgetMessageText(forThisDesignMessage));
            return false;
        }
    return true;
}

void ZSchematicEditor::addMissingProjectPresets(ZSchematicContainer& schematic)
{
    auto* device = dynamic_cast<ZComponent*>(schematic.ZgetParent());
    if (dynamic_cast<ZTolvenDSPDevice*>(device) == nullptr && dynamic_cast<ZQuarvineDSPDevice*>(device) == nullptr)
        return;
    if (auto* project = dynamic_cast<ZProjectContainer*>(device->ZgetProjectContainer()))
        project->ZaddMissingProjectPresets();
}

//==============================================================================
void ZSchematicEditor::ZdeleteSelection()
{
    ZASSERT_MESSAGE_THREAD();
    if (fixedArchitectureDefinition() != nullptr && ZgetNumSelectedComponents() > 0)
    {
        ZshowInformation(ZgetMessageText(fixedArchitectureMessage));
        return;
    }
    ZDocumentEditor::ZdeleteSelection();
}

bool ZSchematicEditor::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    auto* schematic = dynamic_cast<ZSchematicContainer*>(ZgetDisplayedContainer());
    if (schematic != nullptr)
    {
        if (propertyId == samplingRateProperty)
        {
            if (! guardSamplingRate(*schematic, value))
                return false;
        }
        else if (propertyId >= firstCardSlotProperty && propertyId <= lastCardSlotProperty)
        {
            if (auto* cards = dynamic_cast<ZCardConnectivityComponent*>(schematic->ZgetParent()))
            {
                juce::String reason;
                if (! cards->ZcheckSlotCardChoice(propertyId - firstCardSlotProperty, value.toString(), reason))
                {
                    ZwarnOkCancel(reason);
                    return false;
                }
            }
        }
    }

    if (! ZDocumentEditor::ZsetPropertyValue(propertyId, value))
        return false;

    if (schematic != nullptr && propertyId == samplingRateProperty)
    {
        juce::String unsupported;
        if (! schematic->ZlistUnsupportedModules(processorName, unsupported))
            ZwarnOkCancel(unsupported);
    }
    return true;
}

bool ZSchematicEditor::guardSamplingRate(ZSchematicContainer& schematic, const juce::var& value)
{
    const int rate = (int) value - 1;
    if (rate < 0 || rate > ZSchematicContainer::highestSamplingRateCode)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZSchematicEditor::ZsetPropertyValue: Sampling rate choice out of range: " + value.toString());
        return false;
    }
    if (! ZisCardBasedDSPType(schematic.ZgetDSPType()))
        return true;
    auto* cards = dynamic_cast<ZCardConnectivityComponent*>(schematic.ZgetParent());
    if (cards == nullptr)
        return true;
    juce::String question;
    if (cards->ZgetUnsupportedCardsText(rate, question))
        return true;
    if (! ZaskYesCancel(question))
        return false;
    cards->ZswitchCardVariant(rate);
    return true;
}
