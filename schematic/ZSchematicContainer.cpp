#include "schematic/ZSchematicContainer.h"

#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZNumberReading.h"
#include "app/ZPickLists.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZSchematicVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "model/ZCardConnectivityComponent.h"
#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"
#include "schematic/ZDSPModuleComponent.h"
#include "schematic/detail/ZSchematicDocumentFile.h"

#include <string_view>

static_assert(std::string_view(ZXMLKeys::SchematicContainer::FILE_HASH.name) == ZFILE_HASH_KEY);

namespace
{
constexpr const char* genericModel = "Generic";

/** FILE_HASH as the document writes it: 32 blanks where a digest may be put later. */
constexpr const char* fileHashPlaceholder = "                                ";
static_assert(std::string_view(fileHashPlaceholder).size() == 32);

/** One system module's wrapper, the component id it answers to and its load failure. */
struct SystemModuleWrapper
{
    const char* element;
    const char* loadError;
};

// In the order the modules are written: CPU, hardware, system, second-core system.
constexpr SystemModuleWrapper wrappers[] = {
    { ZXMLKeys::SchematicContainer::cpuModuleElement, "ZSchematicContainer::ZloadXML: Error loading in cpu module." },
    { ZXMLKeys::SchematicContainer::hardwareModuleElement,
      "ZSchematicContainer::ZloadXML: Error loading in hardward module." },
    { ZXMLKeys::SchematicContainer::systemModuleElement,
      "ZSchematicContainer::ZloadXML: Error loading in system module." },
    { ZXMLKeys::SchematicContainer::secondSystemModuleElement,
      "ZSchematicContainer::ZloadXML: Error loading in system module core2." },
};

/** The first child of the document element with the tag, or null. */
const juce::XmlElement* findChildElement(const juce::XmlElement* document, const juce::String& tag)
{
    return document != nullptr ? document->getChildByName(tag) : nullptr;
}

/** The figures of an attribute split at white space: the first three go to cores 0 to 2, fewer
    leave the remaining cores as they were. */
template <typename Store>
void readCoreFigures(const juce::XmlElement& element, const ZXMLKey& key, Store&& store)
{
    if (! element.hasAttribute(key))
        return;

    juce::StringArray items;
    items.addTokens(element.getStringAttribute(key), " \n\r\t", "");
    items.removeEmptyStrings();
    for (int core = 0; core < juce::jmin(items.size(), ZSchematicContainer::maxAccountedCores); ++core)
        store(core, ZreadReal(items[core], key.name));
}
} // namespace

void ZSchematicContainer::CostBook::Zclear()
{
    paidMIPSGroups.clearQuick();
    paidMemoryGroups.clearQuick();
    perCoreLimits.clear();
}

ZSchematicContainer::ZSchematicContainer() : elementName(ZNameTables::SCHEMATIC)
{
    zsetAcceptedChildTags(ZNameTables::componentChildTags);
    // A page: the drawing export draws its modules, not a box for the schematic.
    zsetShowsChildrenFlag(true);
}

// The system modules are members: they go before the base container deletes the children.
ZSchematicContainer::~ZSchematicContainer() = default;

std::unique_ptr<ZDSPCompilableComponent>& ZSchematicContainer::systemModuleAt(SystemSlot slot) noexcept
{
    switch (slot)
    {
        case cpuSlot: return cpuModule;
        case hardwareSlot: return hardwareModule;
        case systemSlot: return systemModule;
        case secondSystemSlot: break;
    }
    return secondSystemModule;
}

juce::Array<ZDSPCompilableComponent*> ZSchematicContainer::ZgetExistingSystemModules() const
{
    juce::Array<ZDSPCompilableComponent*> modules;
    for (auto* module : { hardwareModule.get(), systemModule.get(), secondSystemModule.get(), cpuModule.get() })
        if (module != nullptr)
            modules.add(module);
    return modules;
}

juce::Array<ZDSPModuleComponent*> ZSchematicContainer::ZgetDSPModules() const
{
    return ZgetChildrenOfType<ZDSPModuleComponent>();
}

//==============================================================================
bool ZSchematicContainer::ZcloneChildrenInto(ZBaseContainer& target)
{
    auto* schematic = dynamic_cast<ZSchematicContainer*>(&target);

    // The copies take the target's DSP type as they are added, so it must be this one already.
    if (schematic != nullptr)
        schematic->dspType = dspType;

    const bool copied = ZDocumentContainer::ZcloneChildrenInto(target);
    if (schematic == nullptr)
        return copied;

    for (const auto slot : { hardwareSlot, systemSlot, secondSystemSlot, cpuSlot })
    {
        auto& source = systemModuleAt(slot);
        auto& copy = schematic->systemModuleAt(slot);
        copy.reset();
        if (source == nullptr)
            continue;

        copy = ZcreateObjectAs<ZDSPCompilableComponent>(source->ZgetDefinitionID(), schematic);
        if (copy != nullptr)
            source->ZobjectClone(*copy, true);
    }
    schematic->zgiveCardsTheSystemModules();
    return copied;
}

bool ZSchematicContainer::loadFromDocument(const juce::XmlElement* document, const juce::String& logPrefix)
{
    const auto* node = findChildElement(document, elementName);
    if (node == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, logPrefix + ": Node NOT found:");
        return false;
    }
    return ZloadXML(*node);
}

bool ZSchematicContainer::ZloadContainerXMLFromResource(const juce::String& resourceName)
{
    int size = 0;
    const char* data = ZgetNamedResource(resourceName.toRawUTF8(), size);
    juce::String error = "resource not found";
    std::unique_ptr<juce::XmlElement> document;
    if (data != nullptr)
        document = ZparseEmbeddedXML(data, size, error);

    if (document == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, "ZSchematicContainer->ZloadContainerXMLFromResource: Cannot Parse XML from resource:"
                                        + resourceName + " *** Error : " + error);
        return false;
    }
    return loadFromDocument(document.get(), "ZSchematicContainer->ZloadContainerXMLFromResource");
}

bool ZSchematicContainer::ZloadContainerXMLFromDataBuffer(const void* data, size_t size)
{
    if (data == nullptr || size == 0)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer->ZloadContainerXMLFromDataBuffer: No data.");
        return false;
    }

    const auto parsed = ZXMLReader::ZparseBytes(data, size, "schematic buffer");
    if (parsed.document == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZSchematicContainer->ZloadContainerXMLFromDataBuffer: Cannot Parse XML from buffer. Buffer size:"
                            + juce::String((juce::uint64) size) + " *** Error : " + parsed.ZdescribeError());
        return false;
    }
    return loadFromDocument(parsed.document.get(), "ZSchematicContainer->ZloadContainerXMLFromDataBuffer");
}

bool ZSchematicContainer::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                              juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = 0;
    auto editor = ZcreateObject(editorDefinitionId, editorParent, ZFactoryArgument { static_cast<ZBaseObject*>(this) });
    if (editor == nullptr)
        return false;

    editors.add(std::move(editor));
    return true;
}

std::unique_ptr<ZBaseObject> ZSchematicContainer::ZcreateObjectEditorForChild(ZBaseObject* editorParent,
                                                                              ZBaseObject* child)
{
    if (! ZisChild(child))
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return ZcreateObject(editorDefinitionId, editorParent, ZFactoryArgument { static_cast<ZBaseObject*>(this) });
}

bool ZSchematicContainer::ZmatchesContainerKind(int kindMask) const
{
    return (kindMask & schematicKindMask) != 0;
}

ZBaseObject* ZSchematicContainer::ZgetChild(juce::uint16 compId) const
{
    if (auto* child = ZDocumentContainer::ZgetChild(compId))
        return child;

    switch (compId)
    {
        case cpuModuleId: return cpuModule.get();
        case hardwareModuleId: return hardwareModule.get();
        case systemModuleId: return systemModule.get();
        case secondSystemModuleId: return secondSystemModule.get();
        default: return nullptr;
    }
}

juce::String ZSchematicContainer::ZgetChildName(juce::uint16 compId) const
{
    if (ZDocumentContainer::ZgetChild(compId) != nullptr)
        return ZDocumentContainer::ZgetChildName(compId);

    if (const auto* module = dynamic_cast<const ZDSPCompilableComponent*>(ZgetChild(compId)))
        return module->ZgetName();
    return {};
}

void ZSchematicContainer::ZaddChild(ZBaseObject* child)
{
    auto* module = dynamic_cast<ZDSPModuleComponent*>(child);
    if (module != nullptr)
        module->ZsetDSPType(dspType);

    const bool accepted = child != nullptr && ! ZisChild(child);
    ZDocumentContainer::ZaddChild(child);
    if (! accepted || ! ZisChild(child))
        return;

    if (module != nullptr)
        module->ZaddDSPModuleListener(this);
    if (auto* compilable = dynamic_cast<ZDSPCompilableComponent*>(child))
        computeModuleCosts(*compilable);
    resourcesDirty = true;
}

void ZSchematicContainer::ZremoveChild(ZBaseObject* child)
{
    if (! ZisChild(child))
    {
        ZDocumentContainer::ZremoveChild(child);
        return;
    }

    // The child may be gone once removed (nothing keeps it when no undo is recorded): everything
    // that needs it happens first.
    if (auto* module = dynamic_cast<ZDSPModuleComponent*>(child))
    {
        module->ZrequestRemove3rdPartyConfig(-1);
        module->ZremoveDSPModuleListener(this);
    }
    ZDocumentContainer::ZremoveChild(child);
    resourcesDirty = true;
}

void ZSchematicContainer::ZmoduleResourceChangedHandler(ZBaseObject* block)
{
    if (auto* compilable = dynamic_cast<ZDSPCompilableComponent*>(block))
        computeModuleCosts(*compilable);
    resourcesDirty = true;
}

//==============================================================================
bool ZSchematicContainer::ZloadXML(const juce::XmlElement& element)
{
    if (! ZDocumentContainer::ZloadXML(element) || ! loadSystemModules(element))
        return false;

    zgiveCardsTheSystemModules();
    zsetReusedIdFloor(reusedIdFloor);
    return true;
}

bool ZSchematicContainer::loadSystemModules(const juce::XmlElement& element)
{
    for (auto* wrapper : element.getChildIterator())
    {
        const auto tag = wrapper->getTagName();
        for (int slot = cpuSlot; slot <= secondSystemSlot; ++slot)
        {
            if (tag != wrappers[slot].element)
                continue;

            auto& module = systemModuleAt((SystemSlot) slot);
            for (auto* moduleElement : wrapper->getChildWithTagNameIterator(ZDSPModuleComponent::elementTag))
            {
                if (module == nullptr)
                {
                    // Whatever the file names is made first; only a compilable DSP module may stay.
                    auto made = ZcreateObject(ZreadDefinitionID(*moduleElement), this);
                    module = ZtakeObjectAs<ZDSPCompilableComponent>(made);
                }
                if (module == nullptr || ! module->ZloadXML(*moduleElement))
                {
                    ZwriteLog(ZLOG_ERROR, wrappers[slot].loadError);
                    return false;
                }
                module->ZsetOwnerComponent(this);
            }
        }
    }
    return true;
}

bool ZSchematicContainer::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::SchematicContainer;

    if (! ZDocumentContainer::ZloadXMLAttribute(element))
        return false;

    dspType = ZreadIntAttribute(element, DSP_TYPE, 0);
    // The core count sizes the figures written back and multiplies the reserve into the estimate,
    // and the rate code becomes a byte of each netlist header: both stay inside what a processor
    // has (a device's own rates replace the code once the schematic is given its resources).
    numCores = ZreadIntAttribute(element, NUM_DSP_CORE, 1, 0, maxAccountedCores);
    samplingRate = ZreadIntAttribute(element, SAMPLING_RATE, 0, 0, highestSamplingRateCode);

    readCoreFigures(element, MIPS, [this](int core, double value) { mipsUsage[(size_t) core] = value; });
    const ZXMLKey* memoryKeys[] = { &Memory1, &Memory2, &Memory3, &Memory4, &Memory5, &Memory6, &Memory7 };
    for (int kind = 0; kind < numMemoryKinds; ++kind)
        readCoreFigures(element, *memoryKeys[kind],
                        [this, kind](int core, double value) { memoryUsage[(size_t) core][(size_t) kind] = value; });

    phantomFigure = ZreadDoubleAttribute(element, Phatom, -1.0);
    audioIOBuffers = ZreadIntAttribute(element, AUDIO_IO_BUFFER, 0);
    logicIOBuffers = ZreadIntAttribute(element, LOGIC_IO_BUFFER, 0);
    return true;
}

bool ZSchematicContainer::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteOpeningTag(elementName, stream) && ZDocumentContainer::ZwriteXML(stream, mode, contextA, contextB)
        && writeSystemModules(stream, mode, contextA, contextB) && ZwriteASCII("\n", stream)
        && ZwriteClosingTag(elementName, stream);
}

bool ZSchematicContainer::writeSystemModules(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    for (int slot = cpuSlot; slot <= secondSystemSlot; ++slot)
    {
        auto& module = systemModuleAt((SystemSlot) slot);
        if (module == nullptr)
            continue;

        if (! ZwriteOpeningTag(wrappers[slot].element, stream) || ! ZwriteASCII(">", stream)
            || ! module->ZwriteXML(stream, mode, contextA, contextB) || ! ZwriteASCII("\n", stream)
            || ! ZwriteClosingTag(wrappers[slot].element, stream))
            return false;
    }
    return true;
}

bool ZSchematicContainer::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::SchematicContainer;

    if (! ZDocumentContainer::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    runEstimate(true);

    if (! ZwriteAttribute(stream, DSP_TYPE, dspType) || ! ZwriteAttribute(stream, NUM_DSP_CORE, numCores)
        || ! ZwriteAttribute(stream, SAMPLING_RATE, samplingRate) || ! writeUsageAttributes(stream)
        || ! ZwriteAttribute(stream, AUDIO_IO_BUFFER, audioIOBuffers)
        || ! ZwriteAttribute(stream, LOGIC_IO_BUFFER, logicIOBuffers))
        return false;

    if (phantomFigure >= 0.0 && ! ZwriteAttribute(stream, Phatom, ZrealToSixDigitText(phantomFigure)))
        return false;

    return ZwriteAttribute(stream, MODEL, genericModel) && ZwriteAttribute(stream, FILE_HASH, fileHashPlaceholder);
}

bool ZSchematicContainer::writeUsageAttributes(juce::OutputStream& stream)
{
    using namespace ZXMLKeys::SchematicContainer;

    const int cores = ZgetAccountedCores();
    const auto joined = [cores](auto&& figureOfCore)
    {
        juce::StringArray figures;
        for (int core = 0; core < cores; ++core)
            figures.add(ZrealToSixDigitText(figureOfCore(core)));
        return figures.joinIntoString(" ");
    };

    if (! ZwriteAttribute(stream, MIPS, joined([this](int core) { return mipsUsage[(size_t) core]; })))
        return false;

    const ZXMLKey* memoryKeys[] = { &Memory1, &Memory2, &Memory3, &Memory4, &Memory5, &Memory6, &Memory7 };
    for (int kind = 0; kind < numMemoryKinds; ++kind)
        if (! ZwriteAttribute(stream, *memoryKeys[kind],
                              joined([this, kind](int core) { return memoryUsage[(size_t) core][(size_t) kind]; })))
            return false;
    return true;
}

//==============================================================================
bool ZSchematicContainer::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZDocumentContainer::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    runEstimate(true);

    const bool readOnly = ! editable || ! secondFlag || ! ZisEditable();
    fillUsageRows(properties, readOnly);
    fillSamplingRateRow(properties, readOnly);

    if (ZisCardBasedDSPType(dspType))
        if (auto* device = dynamic_cast<ZCardConnectivityComponent*>(ZgetParent()))
            device->ZfillPropertyList(properties, editable, secondFlag);
    return true;
}

void ZSchematicContainer::fillUsageRows(ZObjectPropertySet& properties, bool readOnly) const
{
    const int cores = ZgetAccountedCores();
    if (cores > 0)
    {
        const auto last = (size_t) cores - 1;
        properties.ZsetProperty(firstCoreMIPSRow, readOnly, mipsUsage[0]);
        if (cores > 1)
            properties.ZsetProperty(lastCoreMIPSRow, readOnly, mipsUsage[last]);

        for (int kind = 0; kind < numMemoryKinds; ++kind)
        {
            properties.ZsetProperty(firstCoreMemoryRow + 2 * kind, readOnly, memoryUsage[0][(size_t) kind]);
            if (cores > 1)
                properties.ZsetProperty(firstCoreMemoryRow + 2 * kind + 1, readOnly, memoryUsage[last][(size_t) kind]);
        }
    }

    if (phantomFigure >= 0.0)
        properties.ZsetProperty(phantomRow, readOnly, phantomFigure);
}

void ZSchematicContainer::fillSamplingRateRow(ZObjectPropertySet& properties, bool readOnly) const
{
    if (allowedRates.isEmpty())
        return;

    juce::StringArray names;
    juce::Array<int> values;
    for (const int rate : allowedRates)
    {
        // Only the three known codes have a name; any other shows its number.
        const juce::String name = ZgetDSPSamplingRateName(rate);
        names.add(name.isNotEmpty() ? name : juce::String(rate));
        values.add(rate + 1);
    }

    properties.ZsetProperty(samplingRateRow, readOnly, samplingRate + 1);
    if (auto* slot = properties.ZgetSlot(samplingRateRow))
        slot->ZsetChoices(names, values);
}

bool ZSchematicContainer::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZDocumentContainer::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId == samplingRateRow)
    {
        const int chosen = (int) value;
        if (chosen == samplingRate + 1)
            return false;

        samplingRate = chosen - 1;
        resourcesDirty = true;
        runEstimate(true);
        ZmarkModified(true);
        return true;
    }

    if (ZisCardBasedDSPType(dspType))
    {
        if (auto* device = dynamic_cast<ZCardConnectivityComponent*>(ZgetParent()))
        {
            if (device->ZsetPropertyValue(propertyId, value))
            {
                ZmarkModified(true);
                return true;
            }
        }
    }
    return false;
}

bool ZSchematicContainer::ZsetModifiedFlag(bool flag)
{
    ZDocumentContainer::ZsetModifiedFlag(flag);
    for (auto* module : ZgetExistingSystemModules())
        module->ZsetModifiedFlag(flag);
    return true;
}

//==============================================================================
bool ZSchematicContainer::ZloadSchematicXML(const juce::File& file)
{
    if (! file.existsAsFile())
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZloadSchematicXML: Schematic file does not exists!");
        return false;
    }

    const auto parsed = ZXMLReader::ZparseFile(file);
    const auto* node = findChildElement(parsed.document.get(), elementName);
    if (node == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSchematicContainer::ZloadSchematicXML: Schematic Node not found, Invalid XML file!");
        return false;
    }
    return ZloadXML(*node);
}

bool ZSchematicContainer::ZsaveSchematicXML(const juce::File& file, bool withValues)
{
    juce::String written;
    return ZSchematicDocumentFile::Zsave(*this, file, withValues, "ZSchematicContainer::ZsaveSchematicXML",
                                         ZSchematicDocumentFile::ReadOnlyTarget::copyingFails, written);
}

bool ZSchematicContainer::ZwriteSchematicXML(juce::MemoryBlock& bytes, bool withValues)
{
    bytes.reset();
    juce::MemoryOutputStream text(bytes, false);
    if (! ZSchematicDocumentFile::ZwriteText(*this, withValues, "ZSchematicContainer::ZwriteSchematicXML", text))
    {
        bytes.reset();
        return false;
    }
    text.flush();
    bytes.setSize(text.getDataSize());
    ZsetModifiedFlag(false);
    return true;
}

//==============================================================================
bool ZSchematicContainer::ZsetModulePresetValue(int presetNumber, juce::uint16 moduleId, juce::uint8 moduleType,
                                                juce::uint8 channel, juce::uint8 aux, juce::uint8 parameter,
                                                const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (presetNumber < 0 || presetNumber >= ZCompilableComponent::numPresets)
        return false;

    ZCompilableComponent* found = nullptr;
    for (auto* module : ZgetExistingSystemModules())
        if (found == nullptr && module->ZgetCompID() == moduleId)
            found = module;

    if (found == nullptr)
        found = dynamic_cast<ZDSPModuleComponent*>(ZDocumentContainer::ZgetChild(moduleId));
    if (found == nullptr)
        return false;

    return found->ZsetPresetValue(presetNumber, moduleType, channel, aux, parameter, value);
}

bool ZSchematicContainer::ZregenerateCurrentValueLists(juce::uint64 deviceId)
{
    ZASSERT_MESSAGE_THREAD();
    return ZforEachModule([deviceId](ZDSPModuleComponent& module, bool) {
        module.zreGenerateCurrentValueList(false, true, deviceId);
        return true;
    });
}

//==============================================================================
double ZSchematicContainer::ZgetMIPSUsage(int core) const noexcept
{
    return core >= 0 && core < maxAccountedCores ? mipsUsage[(size_t) core] : 0.0;
}

double ZSchematicContainer::ZgetMemoryUsage(int core, int kind) const noexcept
{
    if (core < 0 || core >= maxAccountedCores || kind < 0 || kind >= numMemoryKinds)
        return 0.0;
    return memoryUsage[(size_t) core][(size_t) kind];
}

void ZSchematicContainer::ZsetIOBufferCounts(int audio, int logic) noexcept
{
    if (audio != audioIOBuffers || logic != logicIOBuffers)
        resourcesDirty = true;
    audioIOBuffers = audio;
    logicIOBuffers = logic;
}
