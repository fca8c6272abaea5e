#include "panels/ZExpandableControlPanelContainer.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDefinitionLibraryVocabulary.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "model/detail/ZModelLimits.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlGraphComponent.h"
#include "panels/ZDrawingLabelComponent.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZCompilableComponent.h"

#include <limits>

namespace
{
constexpr const char* loadPrefix = "ZExpandableControlPanelContainer->ZloadContainerXMLFromResource: ";
constexpr const char* expandPrefix = "ZExpandableControlPanelContainer->ZexpandMultiChannelControlElements: ";

/** Layout files from the store may hold any offsets and sizes: sums are made wide and kept in range. */
int clampedInt(juce::int64 value)
{
    return (int) juce::jlimit<juce::int64>(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
}

/** Absent and empty lists are the same list; entries compare as texts. */
bool sameLabels(const juce::StringArray* given, const juce::StringArray& stored)
{
    if (given == nullptr || given->isEmpty())
        return stored.isEmpty();
    return *given == stored;
}
} // namespace

struct ZExpandableControlPanelContainer::Expansion
{
    int inputs, outputs, bands, channelBase;
    const juce::StringArray* inputLabels;
    const juce::StringArray* outputLabels;
    int inputLimit, outputLimit;
};

ZExpandableControlPanelContainer::ZExpandableControlPanelContainer()
    : ZControlPanelContainer(ZNameTables::EXPANABLE_PANEL, -1)
{
}

ZExpandableControlPanelContainer::~ZExpandableControlPanelContainer() = default;

//==============================================================================
bool ZExpandableControlPanelContainer::ZloadContainerXMLFromResource(const juce::String& resourceName)
{
    ZASSERT_MESSAGE_THREAD();
    std::unique_ptr<juce::XmlElement> document;
    if (! zloadLayoutText(resourceName, document))
        return false;

    const auto* element = document->getChildByName(ZNameTables::EXPANABLE_PANEL);
    if (element == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(loadPrefix) + "Node NOT found:");
        return false;
    }
    if (ZloadXML(*element))
        return true;

    // Half a layout would expand into a panel that shows some channels' controls and not others.
    ZremoveAllChildren();
    return false;
}

juce::String ZExpandableControlPanelContainer::ZembeddedLayoutName(const juce::String& requested)
{
    juce::String name;
    name.preallocateBytes(requested.getNumBytesAsUTF8());
    for (const auto character : requested)
    {
        const bool plain = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')
            || (character >= '0' && character <= '9') || character == '_';
        name << (plain ? juce::String::charToString(character) : juce::String("_"));
    }
    return name;
}

bool ZExpandableControlPanelContainer::zloadLayoutText(const juce::String& resourceName,
                                                       std::unique_ptr<juce::XmlElement>& document)
{
    juce::String error;
    int size = 0;
    const char* bytes = ZgetNamedResource(resourceName.toRawUTF8(), size);
    if (bytes == nullptr)
        bytes = ZgetNamedResource(ZembeddedLayoutName(resourceName).toRawUTF8(), size);
    if (bytes != nullptr)
    {
        // The shipped layouts are read as leniently as every embedded document.
        document = ZparseEmbeddedXML(bytes, size, error);
    }
    else
    {
        // The name becomes part of a path: only a plain name stays inside the store.
        const auto folder = ZSystemSettings::Zget().ZgetApplicationDataFolder();
        const auto file = folder.isNotEmpty() && ZisPlainFileName(resourceName)
            ? juce::File(folder).getChildFile(ZDefinitionKeys::AWSchematicStore::folderName).getChildFile(resourceName)
            : juce::File();
        if (file == juce::File() || ! file.existsAsFile())
        {
            ZwriteLogString(
                ZLOG_WARNING,
                "ZExpandableControlPanelContainer::zcheckAWSuperModulePanelResource: Panel file not found : "
                    + resourceName);
            return false;
        }
        auto parsed = ZXMLReader::ZparseFile(file);
        document = std::move(parsed.document);
        error = parsed.ZdescribeError();
    }

    if (document == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String(loadPrefix) + "Cannot Parse XML from resource:" + resourceName
                            + " *** Error : " + error);
        return false;
    }
    return true;
}

//==============================================================================
bool ZExpandableControlPanelContainer::ZexpandMultiChannelControlElements(
    int inputs, int outputs, int bands, int channelBase, const juce::StringArray* newInputLabels,
    const juce::StringArray* newOutputLabels, int inputLimit, int outputLimit,
    const juce::Array<ZCompilableComponent*>& newModules)
{
    ZASSERT_MESSAGE_THREAD();
    if (&newModules != &modules)
        modules = newModules;

    if (inputs == inputCount && outputs == outputCount && bands == bandCount && sameLabels(newInputLabels, inputLabels)
        && sameLabels(newOutputLabels, outputLabels))
        return true;

    zremoveGeneratedCopies();

    const Expansion expansion { inputs,         outputs,         bands,      channelBase,
                                newInputLabels, newOutputLabels, inputLimit, outputLimit };
    for (auto* child : ZgetChildren())
        if (auto* widget = dynamic_cast<ZExpandableComponent*>(child))
            zexpandWidget(*widget, expansion);

    inputCount = inputs;
    outputCount = outputs;
    bandCount = bands;
    inputLabels = newInputLabels != nullptr ? *newInputLabels : juce::StringArray();
    outputLabels = newOutputLabels != nullptr ? *newOutputLabels : juce::StringArray();

    int right = 0, bottom = 0;
    ZgetContentExtent(right, bottom);
    ZsetContainerSize(right + 10, bottom + 10);
    return true;
}

void ZExpandableControlPanelContainer::zremoveGeneratedCopies()
{
    for (auto* child : ZgetChildren())
        if (auto* widget = dynamic_cast<ZExpandableComponent*>(child); widget != nullptr && widget->ZisGenerated())
            ZremoveChild(child);
    ZrenumberDisplayOrder();
}

void ZExpandableControlPanelContainer::zexpandWidget(ZExpandableComponent& widget, const Expansion& x)
{
    auto* control = dynamic_cast<ZControlBaseComponent*>(&widget);

    // The module whose parameters the widget shows.
    ZCompilableComponent* module = nullptr;
    juce::uint16 deviceCompId = 0, moduleCompId = 0;
    int dspType = 0;
    if (control != nullptr)
    {
        if (modules.size() == 1)
        {
            module = modules.getFirst();
        }
        else
        {
            const auto* first = control->ZgetParameter(0);
            const auto moduleName = first != nullptr ? first->ZgetModuleName() : juce::String();
            for (auto* candidate : modules)
                if (candidate != nullptr && candidate->ZgetDefinitionName() == moduleName)
                {
                    module = candidate;
                    break;
                }
        }
        if (module != nullptr)
        {
            deviceCompId = module->ZgetDeviceCompID();
            moduleCompId = module->ZgetCompID();
            dspType = module->ZgetDSPType();
        }
        control->ZsetDSPType(dspType);
    }

    const bool perInput = widget.ZisPerInput() && x.inputs >= 1;
    const bool perOutput = widget.ZisPerOutput() && ! (x.inputs < 1 && x.outputs < 1);
    const bool perFrequency = widget.ZisPerFrequency() && x.bands >= 1;
    const bool perCard = widget.ZisPerCard();
    const bool split = control != nullptr && control->ZgetUseAux() && ! (x.inputs < 1 && x.outputs < 1 && x.bands < 1);
    const bool anyMode = perInput || perOutput || perFrequency || perCard;

    // The range and value names follow the module's size (the definition's maximum still bounds it).
    const auto followCount = [&](int count, bool useLabels, const juce::StringArray* labels)
    {
        if (control != nullptr)
            control->ZsetMaximum(clampedInt((juce::int64) count - 1 + widget.ZgetMaximumOffset()));
        if (useLabels)
            widget.ZsetDynamicDisplayNames(labels);
    };
    if (widget.ZhasInputMaximum() && x.inputs >= 1)
        followCount(x.inputs, widget.ZusesInputLabels(), x.inputLabels);
    else if (widget.ZhasOutputMaximum() && x.outputs >= 1)
        followCount(x.outputs, widget.ZusesOutputLabels(), x.outputLabels);
    else if (widget.ZhasFrequencyMaximum() && x.bands > 0 && control != nullptr)
        followCount(x.bands, false, nullptr);

    int outer = 1, inner = 1;
    bool vertical = widget.ZisVertical();
    if (perInput)
    {
        outer = x.inputs;
        inner = perOutput ? x.outputs : perFrequency ? x.bands : 1;
    }
    else if (perOutput || perFrequency)
    {
        inner = perOutput ? (x.outputs != 0 ? x.outputs : x.inputs) : x.bands;
        vertical = ! vertical;
    }
    else if (perCard)
    {
        vertical = ! vertical;
    }

    // The widget itself always stands at the first position, also when a count of 0 leaves the grid
    // empty: it stays on the panel and must show its module's value like every copy.
    const int rows = juce::jmax(1, outer), columns = juce::jmax(1, inner);
    const bool multiParameter = control != nullptr && control->ZgetParameterCount() > 1;

    for (int i = 0; i < rows; ++i)
    {
        for (int j = 0; j < columns; ++j)
        {
            const bool first = i == 0 && j == 0;
            if (! first && (i >= outer || j >= inner))
                continue;

            if (! first && anyMode && multiParameter)
            {
                // A copy could not take its channel: none is made, so none is left behind.
                ZwriteLogString(ZLOG_ERROR,
                                juce::String(expandPrefix) + "Cannot expand object with more than 1 DSP parameters");
                continue;
            }

            std::unique_ptr<ZExpandableComponent> copy;
            if (! first)
            {
                copy =
                    ZBaseObject::ZcreateObjectAs<ZExpandableComponent>(widget.ZgetDefinitionID(), widget.ZgetParent());
                if (copy == nullptr)
                {
                    ZwriteLogString(ZLOG_ERROR,
                                    juce::String(expandPrefix) + "Error creating object, skipping this object");
                    continue;
                }
                widget.ZobjectClone(*copy, true);
                copy->ZsetDisplayOrder(-1);
                copy->ZsetCompID(0);
                copy->ZsetGenerated();
            }

            auto& object = first ? widget : *copy;
            auto* target = first ? control : dynamic_cast<ZControlBaseComponent*>(copy.get());

            if (auto* label = dynamic_cast<ZDrawingLabelComponent*>(&object))
                label->ZapplyChannelText(inner, i, j, x.inputLabels, x.outputLabels);
            else if (auto* graph = dynamic_cast<ZControlGraphComponent*>(&object))
                graph->ZsetBandCount(x.bands);

            if (target != nullptr)
            {
                target->ZsetModuleID(moduleCompId);
                target->ZsetDevicePermID(deviceCompId);
            }

            if (anyMode)
            {
                if (target != nullptr && dspType == 0)
                    target->ZsetOnlineDisabled(
                        (x.inputLimit > 0 && x.inputs != x.inputLimit && i >= x.inputLimit)
                        || (x.outputLimit > 0 && x.outputs != x.outputLimit && j >= x.outputLimit));

                if (multiParameter)
                {
                    ZwriteLogString(ZLOG_ERROR,
                                    juce::String(expandPrefix)
                                        + "Cannot expand object with more than 1 DSP parameters");
                }
                else
                {
                    const juce::int64 across = vertical ? j : i, down = vertical ? i : j;
                    object.ZsetPosition(
                        ZclampCoordinate(clampedInt(
                            widget.ZgetX() + ((juce::int64) widget.ZgetWidth() + widget.ZgetXStep()) * across)),
                        ZclampCoordinate(clampedInt(
                            widget.ZgetY() + ((juce::int64) widget.ZgetHeight() + widget.ZgetYStep()) * down)));

                    if (target != nullptr)
                    {
                        const auto byte = [](juce::int64 value) { return (juce::uint8)(value & 0xFF); };
                        if (target->ZgetParameterCount() == 1)
                        {
                            if (! split)
                            {
                                target->ZsetDSPParameterChannelID(byte((juce::int64) i * inner + x.channelBase + j));
                                target->ZsetKelbrandorResourceNumber(byte((juce::int64) i * inner + j + x.channelBase));
                            }
                            else if (! perInput && perOutput && ! perFrequency)
                            {
                                target->ZsetDSPParameterAuxID(byte(j));
                            }
                            else if (! perInput && perFrequency && ! perOutput)
                            {
                                target->ZsetDSPParameterAuxID(byte(j));
                                target->ZsetKelbrandorResourceNumber(byte(j));
                            }
                            else
                            {
                                target->ZsetDSPParameterChannelID(byte(i));
                                target->ZsetKelbrandorResourceNumber(byte(i));
                                target->ZsetDSPParameterAuxID(byte(j));
                            }
                        }
                        target->ZrebuildAddressSet();
                    }

                    if (copy != nullptr)
                    {
                        // ZaddChild gives the copy its component id and records the group marker
                        // and the add entry (unless undo is suspended).
                        ZadoptChild(std::move(copy));
                        ZmarkModified(true);
                    }
                }
            }
            else if (target != nullptr && x.outputLimit > 0
                     && (target->ZgetKind() == ZControlBaseComponent::zanvorKind
                         || target->ZgetKind() == ZControlBaseComponent::kelbrandorKind))
            {
                const auto* zanvor = dynamic_cast<const ZDSPZanvorParameterID*>(target->ZgetParameter(0));
                if (zanvor != nullptr && zanvor->ZgetDSPType() == 0)
                {
                    const int channel = zanvor->ZgetChannelID();
                    target->ZsetOnlineDisabled(x.outputs == x.outputLimit || channel == 255 ? false
                                                                                            : channel >= x.outputLimit);
                }
            }

            if (target != nullptr && copy == nullptr) // a copy still held here was never added
                target->ZrebindToModule(module);
        }
    }
}
