#include "controlblocks/ZCTLModuleComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZDSPModuleDefinition.h"
#include "definitions/ZGenericProtocolDefinition.h"
#include "definitions/ZGenericProtocolDefinitionLibrary.h"
#include "definitions/ZParameterIDVocabulary.h"
#include "definitions/ZSchematicVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "dspdata/ZDSP3rdPartyParameterID.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "dspdata/ZDSPKelbrandorParameterID.h"
#include "dspdata/ZDSPZanvorParameterID.h"
#include "dspdata/ZParameterIdentityCopy.h"
#include "model/ZComponentEditingAttributes.h"
#include "model/ZDefinitionAccess.h"
#include "platform/ZThreadCheck.h"

namespace
{
constexpr int editingAttributesDefinitionId = 231000;

/** The binding kinds a block reads, in the order of their tags in the loader. */
struct BindingTag
{
    const char* tag;
    std::unique_ptr<ZDSPParameterID> (*make)();
    const char* failure;
};

template <typename Identity>
std::unique_ptr<ZDSPParameterID> makeIdentity()
{
    return std::make_unique<Identity>();
}

const BindingTag bindingTags[] = {
    { ZXMLKeys::DSPParameterID::element, &makeIdentity<ZDSPZanvorParameterID>,
      "ZCTLModuleComponent->ZloadXML: Error loading parameter ID from XML. XML read aborted!" },
    { ZXMLKeys::ThirdPartyParameterID::element, &makeIdentity<ZDSP3rdPartyParameterID>,
      "ZCTLModuleComponent->ZloadXML: Error loading 3rd party parameter ID from XML. XML read aborted!" },
    { ZXMLKeys::ThirdPartyParameterID::olderElement, &makeIdentity<ZDSP3rdPartyParameterID>,
      "ZCTLModuleComponent->ZloadXML: Error loading 3rd party parameter ID from XML. XML read aborted!" },
    { ZXMLKeys::GenericParameterID::element, &makeIdentity<ZDSPGenericParameterID>,
      "ZCTLModuleComponent->ZloadXML: Error loading generic parameter ID from XML. XML read aborted!" },
};
} // namespace

ZCTLModuleComponent::ZCTLModuleComponent() = default;
ZCTLModuleComponent::~ZCTLModuleComponent() = default;

void ZCTLModuleComponent::ZobjectInitialize()
{
    compiledId = 0;
    takeBinding(nullptr);
    pending = false;
    ZCompilableComponent::ZobjectInitialize();
    zaddComponentKindBits(controlBlockKind);
    zsetTagSet(&ZNameTables::controlBlockIOTags);
}

void ZCTLModuleComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZCompilableComponent::ZobjectClone(target, deepCopy);

    auto* block = zcloneTargetAs<ZCTLModuleComponent>(target, "ZCTLModuleComponent");
    if (block == nullptr)
        return;

    block->compiledId = compiledId;
    // An unbound source leaves the target's binding alone.
    if (binding != nullptr)
        if (auto copy = ZcopyBinding(*binding))
            block->takeBinding(std::move(copy));
}

bool ZCTLModuleComponent::ZloadXML(const juce::XmlElement& element)
{
    return ZCompilableComponent::ZloadXML(element) && loadBindings(element);
}

bool ZCTLModuleComponent::loadBindings(const juce::XmlElement& element)
{
    for (const auto& kind : bindingTags)
    {
        for (const auto* child : element.getChildWithTagNameIterator(kind.tag))
        {
            auto identity = kind.make();
            if (! identity->ZloadXML(*child))
            {
                ZwriteLog(ZLOG_ERROR, kind.failure);
                return false;
            }
            takeBinding(std::move(identity));
        }
    }
    return true;
}

void ZCTLModuleComponent::takeBinding(std::unique_ptr<ZDSPParameterID> newBinding)
{
    binding = std::move(newBinding);
    resolvedRevision = 0;
    // A copied table pointer belongs to whatever the source looked up, maybe long ago.
    if (auto* generic = dynamic_cast<ZDSPGenericParameterID*>(binding.get()))
        generic->ZsetValueTable(nullptr);
}

ZDSPParameterID* ZCTLModuleComponent::ZgetParameterBinding() const
{
    if (auto* generic = dynamic_cast<ZDSPGenericParameterID*>(binding.get()))
        if (resolvedRevision != ZGenericProtocolDefinitionLibrary::ZgetRevision())
            resolveValueTable(*generic);
    return binding.get();
}

void ZCTLModuleComponent::resolveValueTable(ZDSPGenericParameterID& generic) const
{
    resolvedRevision = ZGenericProtocolDefinitionLibrary::ZgetRevision();

    // The value table lives in the protocol definition, not in the file. A protocol or message
    // the libraries no longer hold (a user's protocol removed) leaves the binding without one:
    // it then converts linearly, and the block still loads.
    const auto* protocol = dynamic_cast<const ZGenericProtocolDefinition*>(
        ZDefinitionAccess::ZfindDefinition((int) generic.ZgetProtocol()));
    generic.ZsetValueTable(protocol == nullptr ? nullptr
                                               : protocol->ZfindValueTable((int) generic.ZgetWriteMsgID(),
                                                                           (int) generic.ZgetWriteReplyID(),
                                                                           (int) generic.ZgetReadMsgID(),
                                                                           (int) generic.ZgetReadReplyID()));
}

bool ZCTLModuleComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZCompilableComponent::ZloadXMLAttribute(element))
        return false;

    compiledId = (juce::uint16) ZreadIntAttribute(element, ZXMLKeys::CTLModuleComponent::COMPILED_ID, 0, 0, 0xFFFF);
    return true;
}

bool ZCTLModuleComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteOpeningTag(ZNameTables::COMPONENT, stream)
        && ZCompilableComponent::ZwriteXML(stream, mode, contextA, contextB)
        && (binding == nullptr || binding->ZwriteXML(stream)) && ZwriteASCII("\n", stream)
        && ZwriteClosingTag(ZNameTables::COMPONENT, stream);
}

bool ZCTLModuleComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    return ZCompilableComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteAttribute(stream, ZXMLKeys::CTLModuleComponent::COMPILED_ID, compiledId);
}

juce::String ZCTLModuleComponent::ZgetElementTag() const
{
    return ZNameTables::COMPONENT;
}

juce::String ZCTLModuleComponent::ZgetDefinitionName() const
{
    const auto* definition = ZgetModuleDefinition();
    return definition != nullptr ? definition->ZgetName() : juce::String();
}

int ZCTLModuleComponent::ZgetParamProcessorKind(int) const
{
    return ZDSPZanvorParameterID::controlProcessor;
}

ZComponentEditingAttributes* ZCTLModuleComponent::ZgetEditingAttributes()
{
    if (editingAttributes == nullptr)
        editingAttributes = ZcreateObjectAs<ZComponentEditingAttributes>(editingAttributesDefinitionId, this);
    return editingAttributes.get();
}

//==============================================================================
void ZCTLModuleComponent::ZinitializeProcessControl()
{
    zsetPending(true);
}

void ZCTLModuleComponent::ZterminateProcessControl() {}

bool ZCTLModuleComponent::ZneedsProcessing(const juce::Array<juce::uint8>&)
{
    return false;
}

void ZCTLModuleComponent::ZprocessControlModule(juce::Array<juce::var>&, juce::Array<juce::uint8>&,
                                                juce::Array<juce::uint8>&, void*, juce::StringArray&,
                                                juce::StringArray&)
{
    zsetPending(false);
}

void ZCTLModuleComponent::ZupdateControlParameter(juce::uint8, juce::uint8, juce::uint8, const juce::String&)
{
    zsetPending(true);
}

void ZCTLModuleComponent::zsetPending(bool flag)
{
    const ZScopedLock lock(blockLock);
    pending = flag;
}

//==============================================================================
void ZCTLModuleComponent::ZaddControlModuleListener(ZCTLModuleListener* listener)
{
    const ZScopedLock lock(listenerLock);
    if (listener != nullptr)
        controlListeners.addIfNotAlreadyThere(listener);
}

void ZCTLModuleComponent::ZremoveControlModuleListener(ZCTLModuleListener* listener)
{
    const ZScopedLock lock(listenerLock);
    controlListeners.removeFirstMatchingValue(listener);
}

void ZCTLModuleComponent::znotifyControlModuleListeners()
{
    juce::Array<ZCTLModuleListener*> walk;
    {
        const ZScopedLock lock(listenerLock);
        walk = controlListeners;
    }
    for (int i = walk.size(); --i >= 0;)
    {
        auto* listener = walk.getUnchecked(i);
        bool listed = false;
        {
            const ZScopedLock lock(listenerLock);
            listed = controlListeners.contains(listener);
        }
        if (listed)
            listener->ZcontrolModuleNeedsProcessing();
    }
}

//==============================================================================
juce::String ZCTLModuleComponent::ZgetBindingName() const
{
    return binding != nullptr ? binding->ZgetDescName() : juce::String();
}

std::unique_ptr<ZDSPParameterID> ZCTLModuleComponent::ZcopyBinding(const ZDSPParameterID& identity)
{
    // A block is bound to a DSP, 3rd-party or generic parameter only.
    if (dynamic_cast<const ZDSPKelbrandorParameterID*>(&identity) != nullptr)
        return nullptr;
    return ZcopyParameterIdentity(identity);
}

bool ZCTLModuleComponent::ZsetParameterBinding(const ZDSPParameterID* identity)
{
    ZASSERT_MESSAGE_THREAD();

    if (binding != nullptr || identity == nullptr)
        return false;

    auto copy = ZcopyBinding(*identity);
    if (copy == nullptr)
        return false;

    takeBinding(std::move(copy));
    ZmarkModified(true);
    return true;
}

void ZCTLModuleComponent::ZmapParameterToDevice(const DeviceIDTable& deviceIds, int,
                                                const DeviceValueTable& deviceValues)
{
    if (binding == nullptr)
        return;

    const auto componentId = binding->ZgetDevicePermID();
    if (componentId == 0)
        return;

    auto* generic = dynamic_cast<ZDSPGenericParameterID*>(binding.get());
    const auto device = deviceIds.find(componentId);
    if (device != deviceIds.end())
    {
        binding->ZsetDeviceID((juce::int64) device->second);
    }
    else if (generic != nullptr)
    {
        // The generic binding's device id is its saved address: zeroing it would write
        // "0.0.0.0" into the project at the next save, although the device may come back.
        ZwriteLogString(ZLOG_ERROR,
                        "ZCTLModuleComponent::ZmapParameterToDevice: Device " + juce::String(componentId)
                            + " is not in the compile, keeping the address " + generic->ZgetIPAddress());
    }
    else
    {
        binding->ZsetDeviceID(0);
    }

    if (generic != nullptr)
        if (const auto values = deviceValues.find(componentId);
            values != deviceValues.end() && values->second != nullptr)
            generic->ZgetDeviceAttributes().ZcopyFrom(values->second);
}

void ZCTLModuleComponent::ZupdateGenericProtocol(const ProtocolTable& protocols)
{
    auto* generic = dynamic_cast<ZDSPGenericParameterID*>(binding.get());
    if (generic == nullptr)
        return;

    const auto found = protocols.find(generic->ZgetDevicePermID());
    bool changed = false;
    if (found != protocols.end())
        generic->ZsetProtocol((juce::uint32) found->second, changed);
    // A table of the former protocol would convert with another device's values.
    if (changed)
        resolveValueTable(*generic);
}

void ZCTLModuleComponent::ZcollectGenericProtocolID(juce::Array<int>& protocols)
{
    if (const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(binding.get()))
        protocols.addIfNotAlreadyThere((int) generic->ZgetProtocol());
}
