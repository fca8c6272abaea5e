#include "model/ZComponent.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "model/ZDocumentContainer.h"
#include "app/ZAlerts.h"
#include "app/ZLog.h"
#include "definitions/ZObjectVocabulary.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZDocumentContainer.h"
#include "model/ZObjectPropertySet.h"
#include "model/detail/ZModelLimits.h"
#include "platform/ZThreadCheck.h"

namespace
{
constexpr const char* unknownDefinitionText = "Unknown";
} // namespace

struct ZComponent::Extras
{
    struct Forwarder : juce::ChangeListener, juce::ActionListener
    {
        explicit Forwarder(ZComponent& c) : component(c) {}
        void changeListenerCallback(juce::ChangeBroadcaster* source) override
        {
            component.changeListenerCallback(source);
        }
        void actionListenerCallback(const juce::String& message) override { component.actionListenerCallback(message); }
        ZComponent& component;
    };

    std::unique_ptr<Forwarder> forwarder;
    juce::ChangeBroadcaster broadcaster;
    juce::Array<juce::ChangeListener*> changeListeners; // the broadcaster's, which it does not count
    juce::Array<ZComponentDestroyedListener*> destroyed;
    juce::String modelText, manufacturerText;
};

ZComponent::ZComponent() = default;

ZComponent::~ZComponent()
{
    if (extras == nullptr)
        return;

    // Last to first; a listener may take itself (or others) out of the list while it is told.
    auto& destroyed = extras->destroyed;
    for (int i = destroyed.size() - 1; i >= 0; i = juce::jmin(i - 1, destroyed.size() - 1))
        destroyed.getUnchecked(i)->ZcomponentDestroyed(*this);

    destroyed.clear();
}

ZComponent::Extras& ZComponent::zextras()
{
    if (extras == nullptr)
        extras = std::make_unique<Extras>();
    return *extras;
}

void ZComponent::zsetTexts(const juce::String& model, const juce::String& manufacturer)
{
    if (extras == nullptr && model.isEmpty() && manufacturer.isEmpty())
        return;

    auto& made = zextras();
    made.modelText = model;
    made.manufacturerText = manufacturer;
}

const juce::String& ZComponent::ZgetModelText() const noexcept
{
    static const juce::String none;
    return extras != nullptr ? extras->modelText : none;
}

const juce::String& ZComponent::ZgetManufacturerText() const noexcept
{
    static const juce::String none;
    return extras != nullptr ? extras->manufacturerText : none;
}

//==============================================================================
void ZComponent::ZobjectInitialize()
{
    modified = false;
    withoutDefinition = ZDefinitionAccess::ZfindDefinition(ZgetDefinitionID()) == nullptr;
    zsetTexts({}, {});
    nonEditable = false;
    ZBaseObject::ZobjectInitialize();
}

void ZComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZBaseObject::ZobjectClone(target, deepCopy);

    auto* component = zcloneTargetAs<ZComponent>(target, "ZComponent");
    if (component == nullptr)
        return;

    component->nonEditable = nonEditable;
    component->zsetTexts(ZgetModelText(), ZgetManufacturerText());
}

bool ZComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::Component;

    ZsetCompID(ZreadIntegerAttribute<juce::uint16>(element, COMP_ID, 0));
    ZsetDisplayOrder(ZclampDisplayOrder(ZreadIntAttribute(element, DISPLAY_ORDER, -1)));
    nonEditable = ZxmlToBool(element.getStringAttribute(NON_EDITABLE));
    zsetTexts(element.getStringAttribute(O_MODEL), element.getStringAttribute(O_MANUFACTURER));
    return true;
}

bool ZComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::Component;

    if (! ZBaseObject::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;
    if (ZgetCompID() != 0 && ! ZwriteAttribute(stream, COMP_ID, ZgetCompID()))
        return false;
    if (ZgetDisplayOrder() >= 0 && ! ZwriteAttribute(stream, DISPLAY_ORDER, ZgetDisplayOrder()))
        return false;
    if (nonEditable && ! ZwriteAttribute(stream, NON_EDITABLE, true))
        return false;
    if (const auto& model = ZgetModelText(); model.isNotEmpty() && ! ZwriteAttribute(stream, O_MODEL, model))
        return false;
    if (const auto& maker = ZgetManufacturerText();
        maker.isNotEmpty() && ! ZwriteAttribute(stream, O_MANUFACTURER, maker))
        return false;

    return true;
}

bool ZComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    ZBaseObject::ZfillPropertyList(properties, editable, secondFlag);
    properties.ZsetProperty(ZPropertyIds::definitionDescription, true,
                            ZgetDefinition() != nullptr ? ZgetDefinitionDescription()
                                                        : juce::String(unknownDefinitionText));
    return true;
}

bool ZComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    juce::String* text = nullptr;
    if (propertyId == ZPropertyIds::manufacturer)
        text = &zextras().manufacturerText;
    else if (propertyId == ZPropertyIds::model)
        text = &zextras().modelText;

    if (text == nullptr)
        return false;

    const auto newText = value.toString();
    if (newText == *text)
        return false;

    *text = newText;
    ZmarkModified(true);
    return true;
}

void ZComponent::ZsetDefinitionID(int newDefinitionId)
{
    ZBaseObject::ZsetDefinitionID(newDefinitionId);
    withoutDefinition = ZDefinitionAccess::ZfindDefinition(newDefinitionId) == nullptr;
}

ZObjectDefinition* ZComponent::ZgetDefinition() const noexcept
{
    return withoutDefinition ? nullptr : ZDefinitionAccess::ZfindDefinition(ZgetDefinitionID());
}

//==============================================================================
void ZComponent::ZfillBOMList(ZBOMEntry* entry, bool addEntry, bool& added, juce::OwnedArray<ZBOMEntry>& list,
                              bool topLevel, int& itemCounter, int& subItemCounter)
{
    if (entry == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZComponent::ZfillBOMList: null bomData");
        added = false;
        return;
    }

    if (topLevel)
        ++itemCounter;
    else
        ++subItemCounter;

    entry->itemNumber = itemCounter;
    entry->cableNumber = subItemCounter;

    if (addEntry)
    {
        added = true;
        list.add(entry);
    }
}

bool ZComponent::ZisRemovable() const
{
    return true;
}

bool ZComponent::ZisCopyable() const
{
    return true;
}

void ZComponent::ZmarkModified(bool flag)
{
    if (ZchangeModifiedFlag(flag))
        if (auto* parent = ZgetParentComponent())
            parent->ZmarkModified(flag);
}

bool ZComponent::ZholdsPassword() const
{
    const auto* container = dynamic_cast<const ZBaseContainer*>(this);
    if (container == nullptr)
        return false;

    int iterator = 0;
    while (auto* child = container->ZgetNextChild(iterator))
        if (auto* component = dynamic_cast<const ZComponent*>(child);
            component != nullptr && component->ZholdsPassword())
            return true;
    return false;
}

bool ZComponent::ZisThirdPartyControlNameFree(juce::uint16 deviceCompId, const juce::String& name)
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr && parent->ZisThirdPartyControlNameFree(deviceCompId, name);
}

int ZComponent::ZgetThirdPartyControlCount(juce::uint16 deviceCompId)
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr ? parent->ZgetThirdPartyControlCount(deviceCompId) : 0;
}

bool ZComponent::ZsetThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId, juce::uint16 moduleCompId,
                                       const juce::String& name)
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr && parent->ZsetThirdPartyControl(parameterAddress, deviceCompId, moduleCompId, name);
}

bool ZComponent::ZremoveThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId, juce::uint16 moduleCompId)
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr && parent->ZremoveThirdPartyControl(parameterAddress, deviceCompId, moduleCompId);
}

bool ZComponent::ZqueryDevices(const juce::String& ipAddress, juce::String& message)
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr && parent->ZqueryDevices(ipAddress, message);
}

bool ZComponent::ZsetModifiedFlag(bool flag)
{
    return ZchangeModifiedFlag(flag);
}

void ZComponent::ZnotifyChange()
{
    if (auto* parent = ZgetParentComponent())
        parent->ZnotifyChange();
}

bool ZComponent::ZpropagateLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                                   juce::String& message)
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr && parent->ZpropagateLinkTag(propagate, point, origin, text, message);
}

bool ZComponent::ZpropagatePointLabel(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                                      juce::String& message)
{
    auto* parent = ZgetParentComponent();
    return parent != nullptr && parent->ZpropagatePointLabel(propagate, point, origin, text, message);
}

bool ZComponent::ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text)
{
    auto* parent = ZgetParentComponent();
    return parent == nullptr || parent->ZcheckLinkTag(propagate, point, origin, text);
}

ZComponent* ZComponent::ZgetOwnerComponent()
{
    return nullptr;
}

juce::uint16 ZComponent::ZgetDeviceCompID()
{
    auto* owner = ZgetOwnerComponent();
    return owner != nullptr ? owner->ZgetDeviceCompID() : (juce::uint16) 0;
}

void ZComponent::Zdisconnect()
{
}

void ZComponent::ZsetOwnerComponent(ZComponent*) {}

//==============================================================================
bool ZComponent::ZchangeModifiedFlag(bool flag)
{
    ZASSERT_MESSAGE_THREAD();
    const bool changed = modified != flag;
    modified = flag;

    if (flag)
        sendChangeMessage();

    return changed;
}

juce::String ZComponent::ZgetDefinitionName() const
{
    const auto* access = ZDefinitionAccess::Zget();
    const auto* definition = ZgetDefinition();
    return definition != nullptr && access != nullptr ? access->ZgetName(*definition) : juce::String();
}

juce::String ZComponent::ZgetDefinitionDescription() const
{
    const auto* access = ZDefinitionAccess::Zget();
    const auto* definition = ZgetDefinition();
    return definition != nullptr && access != nullptr ? access->ZgetDescription(*definition) : juce::String();
}

bool ZComponent::ZgetControlDefinitionFlag() const
{
    const auto* access = ZDefinitionAccess::Zget();
    const auto* definition = ZgetDefinition();
    if (definition == nullptr || access == nullptr)
        return true;

    return access->ZgetControlOnlyFlag(*definition).value_or(true);
}

ZComponent* ZComponent::ZgetParentComponent() const
{
    return dynamic_cast<ZComponent*>(ZgetParent());
}

ZDocumentContainer* ZComponent::ZgetProjectContainer()
{
    for (ZComponent* component = this; component != nullptr; component = component->ZgetParentComponent())
        if (auto* document = dynamic_cast<ZDocumentContainer*>(component))
            if (document->ZmatchesContainerKind(ZDocumentContainer::projectKindMask))
                return document;

    return nullptr;
}

//==============================================================================
void ZComponent::ZaddListener(ZComponentDestroyedListener* listener)
{
    if (listener != nullptr)
        zextras().destroyed.addIfNotAlreadyThere(listener);
}

void ZComponent::ZremoveListener(ZComponentDestroyedListener* listener)
{
    if (extras != nullptr)
        extras->destroyed.removeFirstMatchingValue(listener);
}

void ZComponent::addChangeListener(juce::ChangeListener* listener)
{
    if (listener == nullptr)
        return;

    auto& made = zextras();
    made.broadcaster.addChangeListener(listener);
    made.changeListeners.addIfNotAlreadyThere(listener);
}

void ZComponent::removeChangeListener(juce::ChangeListener* listener)
{
    if (extras == nullptr)
        return;

    extras->broadcaster.removeChangeListener(listener);
    extras->changeListeners.removeFirstMatchingValue(listener);
}

void ZComponent::removeAllChangeListeners()
{
    if (extras == nullptr)
        return;

    extras->broadcaster.removeAllChangeListeners();
    extras->changeListeners.clear();
}

bool ZComponent::ZhasChangeListeners() const noexcept
{
    return extras != nullptr && ! extras->changeListeners.isEmpty();
}

void ZComponent::sendSynchronousChangeMessage()
{
    if (ZhasChangeListeners())
        extras->broadcaster.sendSynchronousChangeMessage();
}

void ZComponent::dispatchPendingMessages()
{
    if (extras != nullptr)
        extras->broadcaster.dispatchPendingMessages();
}

bool ZComponent::ZsendChangeMessage()
{
    if (! ZhasChangeListeners())
        return false;

    extras->broadcaster.sendChangeMessage();
    return true;
}

//==============================================================================
bool ZComponent::ZshowInvalidPropertyWarning(const juce::String& text)
{
    return ::ZwarnOkCancel(text);
}

bool ZComponent::ZaskYesNo(const juce::String& text)
{
    return ::ZaskYesNo(text);
}

bool ZComponent::ZaskOkCancel(const juce::String& text)
{
    return ::ZaskOkCancel(text);
}

//==============================================================================
void ZComponent::changeListenerCallback(juce::ChangeBroadcaster*)
{
    modified = true;
    ZsendChangeMessage();
}

juce::ChangeListener& ZComponent::ZasChangeListener()
{
    auto& made = zextras();
    if (made.forwarder == nullptr)
        made.forwarder = std::make_unique<Extras::Forwarder>(*this);
    return *made.forwarder;
}

juce::ActionListener& ZComponent::ZasActionListener()
{
    auto& made = zextras();
    if (made.forwarder == nullptr)
        made.forwarder = std::make_unique<Extras::Forwarder>(*this);
    return *made.forwarder;
}

void ZComponent::actionListenerCallback(const juce::String& message)
{
    ZwriteLogString(ZLOG_ERROR, "ZComponent::actionListenerCallback: Unhandled Action:" + message);
}
