#include "model/ZProjectContainer.h"

#include "app/ZAlerts.h"
#include "app/ZFileUtilities.h"
#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZSystemSettings.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZDSPType.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZObjectVocabulary.h"
#include "definitions/ZProjectVocabulary.h"
#include "model/ZBOMEntry.h"
#include "model/ZControlSchematicInterface.h"
#include "model/ZDSPBaseDevice.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZProjectDeviceInterfaces.h"
#include "model/ZProjectFileWork.h"
#include "model/ZProjectPresetContainer.h"
#include "model/ZProjectScheduleContainer.h"
#include "model/ZProjectXMLNames.h"
#include "platform/ZProcessSetup.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"

namespace
{
constexpr int projectFileKind = 4;
constexpr int deviceEditorDefinitionId = 220000;
constexpr int canPanelNumbers = 16;
} // namespace

ZProjectContainer::ZProjectContainer()
{
    zsetAcceptedChildTags(ZProjectXML::projectDeviceTags);
    zsetContainerKindCode(1);

    presetContainer = ZcreateObjectAs<ZProjectPresetContainer>(presetContainerDefinitionId, this);
    if (presetContainer != nullptr)
        presetContainer->ZaddPresetListener(this);
    else
        ZwriteLog(ZLOG_ERROR, "ZProjectContainer: Cannot create the preset container");

    scheduleContainer = ZcreateObjectAs<ZProjectScheduleContainer>(scheduleContainerDefinitionId, this);

    // Without a registered control schematic class the element is kept as read (see ZloadXML), so
    // saving gives it back unchanged.
    if (ZObjectFactory::Zget().ZisClassRegistered("ZControlSchematicContainer"))
        controlSchematic = ZBaseObject::ZcreateObject(controlSchematicDefinitionId, this);

    zsetAutoGrowFlag(true);
    zsetShowsChildrenFlag(true);
}

ZProjectContainer::~ZProjectContainer()
{
    if (presetContainer != nullptr)
        presetContainer->ZremovePresetListener(this);

    presetContainer.reset();
    scheduleContainer.reset();
    controlSchematic.reset();
}

//==============================================================================
bool ZProjectContainer::ZmatchesContainerKind(int kindMask) const
{
    return (kindMask & projectKindMask) != 0;
}

void ZProjectContainer::ZaddChild(ZBaseObject* child)
{
    // The document container adds the child and applies its size rule.
    ZDocumentContainer::ZaddChild(child);

    using Option = ZProjectOptionDeviceInterface;
    if (auto* device = dynamic_cast<ZProjectOptionDeviceInterface*>(child); device != nullptr && device->ZisJustCreated())
    {
        auto othersHave = [&](int option)
        {
            int iterator = 0;
            while (auto* other = ZgetNextChild(iterator))
                if (auto* optionDevice = dynamic_cast<ZProjectOptionDeviceInterface*>(other); optionDevice != nullptr
                    && optionDevice != device && optionDevice->ZhasProjectOption(option))
                    return true;
            return false;
        };

        device->ZsetProjectOption(Option::scheduleOption, device->ZallowsProjectOption(Option::scheduleOption)
                                                              && ! othersHave(Option::scheduleOption)
                                                              && ! ZhasSiteMasterDevice());
        device->ZsetProjectOption(Option::controllerOption, device->ZallowsProjectOption(Option::controllerOption)
                                                                && ! othersHave(Option::controllerOption));
    }

    if (auto* master = dynamic_cast<ZSiteMasterInterface*>(child); master != nullptr && master->ZisSiteMaster())
        ZclearOptionOnAllDevices(Option::scheduleOption);
}

void ZProjectContainer::ZremoveChild(ZBaseObject* child)
{
    // A leaving control device is forgotten by every DSP device first.
    if (ZisChild(child))
    {
        int iterator = 0;
        while (auto* other = ZgetNextChild(iterator))
            if (auto* optionDevice = dynamic_cast<ZProjectOptionDeviceInterface*>(other); optionDevice != nullptr && other != child)
                optionDevice->ZunlinkControlDevice(child);
    }

    ZDocumentContainer::ZremoveChild(child);
}

bool ZProjectContainer::ZhasOptionDevice(int option) const
{
    return ZgetOptionDeviceCompID(option) != 0;
}

juce::uint16 ZProjectContainer::ZgetOptionDeviceCompID(int option) const
{
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* device = dynamic_cast<ZProjectOptionDeviceInterface*>(child); device != nullptr && device->ZhasProjectOption(option))
            return child->ZgetCompID();
    return 0;
}

void ZProjectContainer::ZclearOptionOnAllDevices(int option)
{
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* device = dynamic_cast<ZProjectOptionDeviceInterface*>(child); device != nullptr && device->ZhasProjectOption(option))
            device->ZsetProjectOption(option, false);
}

bool ZProjectContainer::ZhasSiteMasterDevice() const
{
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* master = dynamic_cast<ZSiteMasterInterface*>(child); master != nullptr && master->ZisSiteMaster())
            return true;
    return false;
}

std::unique_ptr<ZBaseObject> ZProjectContainer::ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child)
{
    if (! ZisChild(child))
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }

    return ZBaseObject::ZcreateObject(deviceEditorDefinitionId, editorParent, ZFactoryArgument { static_cast<ZBaseObject*>(this) });
}

bool ZProjectContainer::ZsetModifiedFlag(bool flag)
{
    ZDocumentContainer::ZsetModifiedFlag(flag);

    if (presetContainer != nullptr)
        presetContainer->ZsetModifiedFlag(flag);
    if (scheduleContainer != nullptr)
        scheduleContainer->ZsetModifiedFlag(flag);
    if (auto* schematic = dynamic_cast<ZComponent*>(controlSchematic.get()))
        schematic->ZsetModifiedFlag(flag);

    return true;
}

bool ZProjectContainer::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZDocumentContainer::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    if (projectType == 1 && presetContainer != nullptr)
    {
        const bool enabled = editable && secondFlag && ZisEditable();
        properties.ZsetProperty(powerOnPresetRow, ! enabled, presetContainer->ZgetPresetName(powerOnPreset));
        if (auto* slot = properties.ZgetSlot(powerOnPresetRow))
            slot->ZsetChoices(presetContainer->ZgetPresetChoiceNames(), presetContainer->ZgetPresetChoiceIDs());
    }

    return true;
}

bool ZProjectContainer::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZDocumentContainer::ZsetPropertyValue(propertyId, value))
        return true;

    if (propertyId != powerOnPresetRow || presetContainer == nullptr)
        return false;

    // The preset is chosen by name; "Last Power Off Value" or an unknown name means none.
    ZsetPowerOnPreset(presetContainer->ZfindPresetIDByName(value.toString()));
    return true;
}

void ZProjectContainer::ZprojectPresetsChanged(ZComponent*)
{
    if (powerOnPreset != noPowerOnPreset && presetContainer != nullptr
        && presetContainer->ZgetProjectPreset(powerOnPreset) == nullptr)
        powerOnPreset = noPowerOnPreset;
}

void ZProjectContainer::ZsetPowerOnPreset(juce::uint16 presetId)
{
    if (presetId == powerOnPreset)
        return;

    powerOnPreset = presetId;
    ZmarkModified(true);
}

void ZProjectContainer::ZsetProjectPassword(const juce::String& hashText)
{
    passwordHash = hashText;
    ZmarkModified(true);
}

juce::String ZProjectContainer::ZhashProjectPassword(const juce::String& password)
{
    juce::uint64 hash = 0;
    for (auto p = password.getCharPointer(); ! p.isEmpty();)
        hash = hash * 101u + (juce::uint64) p.getAndAdvance();

    return juce::String((juce::int64) hash);
}

juce::String ZProjectContainer::ZupdateTimeStamp()
{
    projectId = juce::String(juce::Time::currentTimeMillis());
    return projectId;
}

void ZProjectContainer::ZaddThirdPartyConfigListener(ZProject3rdPartyConfigListener* listener)
{
    if (listener != nullptr)
        thirdPartyListeners.addIfNotAlreadyThere(listener);
}

void ZProjectContainer::ZremoveThirdPartyConfigListener(ZProject3rdPartyConfigListener* listener)
{
    thirdPartyListeners.removeFirstMatchingValue(listener);
}

void ZProjectContainer::ZnotifyThirdPartyConfigListeners()
{
    for (int i = thirdPartyListeners.size(); --i >= 0;)
        if (i < thirdPartyListeners.size())
            thirdPartyListeners.getUnchecked(i)->ZthirdPartyConfigChanged();
}

//==============================================================================
bool ZProjectContainer::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::ProjectContainer;

    if (! ZDocumentContainer::ZloadXMLAttribute(element))
        return false;

    projectType = ZreadIntAttribute(element, PROJECT_TYPE, 0);
    projectId = element.getStringAttribute(PROJECT_ID);
    companyName = element.getStringAttribute(COMPANY_NAME);
    companyAddress = element.getStringAttribute(COMPANY_ADDRESS);
    author = element.getStringAttribute(AUTHOR);
    description = element.getStringAttribute(DESC);
    note = element.getStringAttribute(NOTE);
    passwordHash = element.getStringAttribute(KEY);
    powerOnPreset = (juce::uint16) ZreadIntAttribute(element, POWERON_PRESET, noPowerOnPreset, 0, 65535);
    return true;
}

bool ZProjectContainer::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::ProjectContainer;

    if (! ZDocumentContainer::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    if (companyName.isNotEmpty() && ! ZwriteAttribute(stream, COMPANY_NAME, companyName))
        return false;
    if (! ZwriteAttribute(stream, PROJECT_TYPE, projectType))
        return false;

    for (const auto& [key, text] : { std::pair { &PROJECT_ID, &projectId }, std::pair { &COMPANY_ADDRESS, &companyAddress },
                                     std::pair { &AUTHOR, &author }, std::pair { &DESC, &description },
                                     std::pair { &NOTE, &note }, std::pair { &KEY, &passwordHash } })
        if (text->isNotEmpty() && ! ZwriteAttribute(stream, *key, *text))
            return false;

    return powerOnPreset == noPowerOnPreset || ZwriteAttribute(stream, POWERON_PRESET, (int) powerOnPreset);
}

juce::String ZProjectContainer::ZgetElementTag() const
{
    return ZProjectXML::PROJECT;
}

bool ZProjectContainer::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    if (! ZwriteText(juce::String("\n<") + ZProjectXML::PROJECT, stream)
        || ! ZDocumentContainer::ZwriteXML(stream, mode, contextA, contextB))
        return false;

    if (presetContainer != nullptr && ! presetContainer->ZwriteXML(stream, mode, contextA, contextB))
        return false;
    if (scheduleContainer != nullptr && ! scheduleContainer->ZwriteXML(stream, mode, contextA, contextB))
        return false;

    if (controlSchematic != nullptr)
    {
        if (! controlSchematic->ZwriteXML(stream, mode, contextA, contextB))
            return false;
    }
    else if (keptControlSchematic != nullptr)
    {
        juce::MemoryOutputStream kept;
        keptControlSchematic->writeTo(kept, juce::XmlElement::TextFormat().withoutHeader().singleLine());
        if (! ZwriteText("\n", stream) || ! stream.write(kept.getData(), kept.getDataSize()))
            return false;
    }

    return ZwriteText(juce::String("\n</") + ZProjectXML::PROJECT + ">", stream);
}

juce::String ZProjectContainer::unreadableEntry(const juce::XmlElement& child)
{
    return child.getTagName() + " " + child.getStringAttribute(ZXMLKeys::BaseObject::DEF_ID);
}

void ZProjectContainer::zchildElementLeftOut(const juce::XmlElement& child)
{
    unreadableElements.add(unreadableEntry(child));
}

void ZProjectContainer::leaveOutAllButOne(const juce::XmlElement& element, const char* tag, bool keepFirst)
{
    juce::Array<const juce::XmlElement*> found;
    for (auto* child : element.getChildWithTagNameIterator(tag))
        found.add(child);
    if (found.size() < 2)
        return;

    found.remove(keepFirst ? 0 : found.size() - 1);
    for (auto* child : found)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String("ZProjectContainer::ZloadXML: A project holds one ") + tag
                            + " element, another one is left out");
        zchildElementLeftOut(*child);
    }
}

bool ZProjectContainer::isCreatable(const juce::XmlElement& child) const
{
    if (! child.hasAttribute(ZXMLKeys::BaseObject::DEF_ID))
        return false;

    return ZObjectFactory::Zget().ZcanCreate(ZBaseObject::ZreadDefinitionID(child));
}

bool ZProjectContainer::ZloadXML(const juce::XmlElement& element)
{
    unreadableElements.clearQuick();
    keptControlSchematic.reset();

    // Device elements this build cannot make would vanish on the next save; they are named in
    // the log and remembered so that saving over the file asks first. The container reads only
    // the ones it can make.
    std::unique_ptr<juce::XmlElement> readable;
    for (auto* child : element.getChildIterator())
    {
        if (! ZNameTables::ZlistContains(ZProjectXML::projectDeviceTags, child->getTagName()) || isCreatable(*child))
            continue;

        const auto entry = unreadableEntry(*child);
        ZwriteLogString(ZLOG_ERROR, "ZProjectContainer::ZloadXML: Cannot read project element, it is left out: " + entry);
        unreadableElements.add(entry);
    }

    if (! unreadableElements.isEmpty())
    {
        // The copy must hold whole devices.
        if (loadingDocument != nullptr && ! loadingDocument->ZfillAllParts())
            return false;
        readable = std::make_unique<juce::XmlElement>(element);
        for (auto* child = readable->getFirstChildElement(); child != nullptr;)
        {
            auto* next = child->getNextElement();
            if (ZNameTables::ZlistContains(ZProjectXML::projectDeviceTags, child->getTagName()) && ! isCreatable(*child))
                readable->removeChildElement(child, true);
            child = next;
        }
    }

    const auto& source = readable != nullptr ? *readable : element;
    if (! ZDocumentContainer::ZloadXML(source))
        return false;

    if (presetContainer != nullptr)
    {
        if (auto* list = element.getChildByName(ZProjectXML::PROJECT_PRESET_LIST))
        {
            if (! presetContainer->ZloadXML(*list))
                return false;
            // Presets of the older form are read only from files without a list.
            for (auto* presetElement : element.getChildWithTagNameIterator(ZProjectXML::PROJECT_PRESET))
            {
                ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZloadXML: A preset outside the preset list is left out");
                zchildElementLeftOut(*presetElement);
            }
        }
        else
        {
            // Older files hold the presets directly in the project element.
            for (auto* presetElement : element.getChildWithTagNameIterator(ZProjectXML::PROJECT_PRESET))
            {
                auto made = ZBaseObject::ZcreateObject(ZProjectPreset::definitionId, presetContainer.get());
                if (made == nullptr || ! made->ZloadXML(*presetElement))
                    return false;
                presetContainer->ZadoptChild(std::move(made));
            }
            presetContainer->ZrebuildChoiceList();
            presetContainer->ZnotifyPresetListeners();
        }
    }

    // The first preset list counts, and the last scheduler and control schematic (each replaces
    // what an earlier one loaded); the others would vanish on the next save.
    leaveOutAllButOne(element, ZProjectXML::PROJECT_PRESET_LIST, true);
    leaveOutAllButOne(element, ZProjectXML::SCHEDULER, false);
    leaveOutAllButOne(element, ZProjectXML::CTL_SCHEMATIC, false);

    for (auto* schedulerElement : element.getChildWithTagNameIterator(ZProjectXML::SCHEDULER))
    {
        if (scheduleContainer == nullptr)
            break;
        scheduleContainer->ZremoveAllChildren();
        if (! scheduleContainer->ZloadXML(*schedulerElement))
            return false;
    }

    for (auto* schematicElement : element.getChildWithTagNameIterator(ZProjectXML::CTL_SCHEMATIC))
    {
        if (auto* container = dynamic_cast<ZBaseContainer*>(controlSchematic.get()))
        {
            container->ZremoveAllChildren();
            if (! controlSchematic->ZloadXML(*schematicElement))
                return false;
        }
        else
        {
            keptControlSchematic = std::make_unique<juce::XmlElement>(*schematicElement);
        }
    }

    // The devices' lists name devices by component id; now every device of the file exists.
    ZrefreshTolvenDSPDevices();

    ZsetModifiedFlag(false);
    return true;
}

//==============================================================================
juce::Array<ZProjectDeviceInterface*> ZProjectContainer::deviceInterfaces() const
{
    juce::Array<ZProjectDeviceInterface*> devices;
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* device = dynamic_cast<ZProjectDeviceInterface*>(child))
            devices.add(device);
    return devices;
}

namespace
{
/** A project device that implements the DSP operations and says it is a DSP device; else null. */
ZDSPBaseDevice* asDSPDevice(ZBaseObject* child)
{
    auto* device = dynamic_cast<ZProjectDeviceInterface*>(child);
    auto* dspDevice = dynamic_cast<ZDSPBaseDevice*>(child);
    return device != nullptr && dspDevice != nullptr && device->ZisDSPDevice() ? dspDevice : nullptr;
}
} // namespace

juce::Array<ZDSPBaseDevice*> ZProjectContainer::dspDevices() const
{
    juce::Array<ZDSPBaseDevice*> devices;
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* dspDevice = asDSPDevice(child))
            devices.add(dspDevice);
    return devices;
}

bool ZProjectContainer::allDSPDevices(const std::function<bool(ZDSPBaseDevice&)>& operation) const
{
    bool allSucceeded = true;
    for (auto* device : dspDevices())
        allSucceeded = operation(*device) && allSucceeded;
    return allSucceeded;
}

ZDSPBaseDevice* ZProjectContainer::ZgetDSPDevice(juce::uint16 deviceCompId) const
{
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* dspDevice = child->ZgetCompID() == deviceCompId ? asDSPDevice(child) : nullptr)
            return dspDevice;
    return nullptr;
}

//==============================================================================
bool ZProjectContainer::ZisThirdPartyControlNameFree(juce::uint16 deviceCompId, const juce::String& name)
{
    auto* device = ZgetDSPDevice(deviceCompId);
    return device != nullptr && device->ZisThirdPartyConfigNameFree(name);
}

int ZProjectContainer::ZgetThirdPartyControlCount(juce::uint16 deviceCompId)
{
    auto* device = ZgetDSPDevice(deviceCompId);
    return device != nullptr ? device->ZgetThirdPartyConfigCount() : 0;
}

bool ZProjectContainer::ZsetThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId,
                                              juce::uint16 moduleCompId, const juce::String& name)
{
    ZASSERT_MESSAGE_THREAD();
    auto* device = ZgetDSPDevice(deviceCompId);
    if (device == nullptr || ! device->ZaddThirdPartyConfig(parameterAddress, moduleCompId, name))
        return false;
    ZnotifyThirdPartyConfigListeners();
    return true;
}

bool ZProjectContainer::ZremoveThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId,
                                                 juce::uint16 moduleCompId)
{
    ZASSERT_MESSAGE_THREAD();
    auto* device = ZgetDSPDevice(deviceCompId);
    if (device == nullptr || ! device->ZremoveThirdPartyConfig(parameterAddress, moduleCompId))
        return false;
    ZnotifyThirdPartyConfigListeners();
    return true;
}

//==============================================================================
bool ZProjectContainer::ZapplyToDSPDevices(bool online, int presetId, const juce::String& presetName)
{
    ZASSERT_MESSAGE_THREAD();
    return allDSPDevices([&](ZDSPBaseDevice& device) { return device.ZrecallPreset(online, presetId, presetName); });
}

bool ZProjectContainer::ZremovePresetFromAllDevices(int presetNumber)
{
    ZASSERT_MESSAGE_THREAD();
    if (! allDSPDevices([&](ZDSPBaseDevice& device) { return device.ZremovePreset(presetNumber); }))
        return false;
    ZmarkModified(true);
    return true;
}

bool ZProjectContainer::ZcopyPresetInAllDevices(int fromPreset, int toPreset)
{
    ZASSERT_MESSAGE_THREAD();
    if (! allDSPDevices([&](ZDSPBaseDevice& device) { return device.ZcopyPreset(fromPreset, toPreset); }))
        return false;
    ZmarkModified(true);
    return true;
}

void ZProjectContainer::ZcollectDSPDeviceData(ZDSP3rdPartyControlListing& listing)
{
    for (auto* device : dspDevices())
        device->ZwriteThirdPartyConfigData(listing);
}

juce::String ZProjectContainer::ZgetModuleName(juce::uint16 deviceCompId, juce::uint16 moduleCompId) const
{
    auto* device = ZgetDSPDevice(deviceCompId);
    return device != nullptr ? device->ZgetModuleName(moduleCompId) : juce::String();
}

juce::String ZProjectContainer::ZgetModuleParameterName(juce::uint16 deviceCompId, juce::uint16 moduleCompId,
                                                        int parameter) const
{
    auto* device = ZgetDSPDevice(deviceCompId);
    return device != nullptr ? device->ZgetParameterName(moduleCompId, parameter) : juce::String();
}

void ZProjectContainer::ZgetModuleParameterRange(juce::uint16 deviceCompId, juce::uint16 moduleCompId, int parameter,
                                                 double& minimum, double& maximum, double& rawMinimum,
                                                 double& rawMaximum, juce::String& unit) const
{
    if (auto* device = ZgetDSPDevice(deviceCompId))
        device->ZgetParameterRange(moduleCompId, parameter, minimum, maximum, rawMinimum, rawMaximum, unit);
}

//==============================================================================
int ZProjectContainer::zprecheckForSave(juce::String& message)
{
    int severity = ZpushStatusNone;
    if (auto* schematic = dynamic_cast<ZControlSchematicInterface*>(controlSchematic.get()))
    {
        int level = ZpushStatusNone;
        schematic->ZcheckControlSchematic(level, message);
        severity = juce::jmax(severity, level);
    }

    for (auto* device : deviceInterfaces())
    {
        auto status = ZpushStatusNone;
        device->ZprecheckSchematics(status, message);
        severity = juce::jmax(severity, (int) status);
    }
    return severity;
}

bool ZProjectContainer::ZqueryDevices(const juce::String& ipAddress, juce::String& message)
{
    for (auto* device : deviceInterfaces())
        if (device->ZhasControlMap() && device->ZcheckControlIPInUse(ipAddress, message))
            return true;
    return false;
}

void ZProjectContainer::ZfillProjectBOMList(juce::OwnedArray<ZBOMEntry>& list)
{
    int itemCounter = 0;
    int subItemCounter = 0;
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
    {
        auto* component = dynamic_cast<ZComponent*>(child);
        if (component == nullptr)
            continue;
        auto entry = std::make_unique<ZBOMEntry>();
        bool added = false;
        component->ZfillBOMList(entry.get(), true, added, list, true, itemCounter, subItemCounter);
        if (added)
            entry.release(); // the list owns it now
    }
}

void ZProjectContainer::ZbuildDeviceTables(ZDeviceTables& tables) const
{
    tables.targetIds.clear();
    tables.dspTargetIds.clear();
    tables.controlDriverAttributes.clear();
    tables.dspTypes.clear();

    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
    {
        auto* device = dynamic_cast<ZProjectDeviceInterface*>(child);
        if (device == nullptr)
            continue;

        const int compId = child->ZgetCompID();
        const auto targetId = device->ZhasControlMap() ? device->ZgetControlIPRecord().ZgetTargetID()
                                                       : device->ZgetMappedDeviceID64();
        tables.targetIds.set(compId, targetId);
        tables.controlDriverAttributes.set(compId, device->ZgetControlDriverAttributes());
        if (device->ZisDSPDevice())
        {
            tables.dspTargetIds.set(compId, targetId);
            tables.dspTypes.set(compId, device->ZgetDSPType());
        }
    }
}

bool ZProjectContainer::ZregenerateOnlineDevices(bool enabled, int request, int argument)
{
    if (! enabled)
        return true;

    bool allSucceeded = true;
    bool anyOnline = false;
    for (auto* device : deviceInterfaces())
    {
        if (! device->ZisMappedDeviceOnline())
            continue;
        anyOnline = true;
        if (! device->ZregenerateCurrentValues(request, argument))
            allSucceeded = false;
    }

    if (anyOnline)
        ZmarkModified(true);
    return allSucceeded;
}

bool ZProjectContainer::zconfirmDroppingUnreadable(const juce::File& target)
{
    juce::String text("This project holds parts this program cannot read:\n");
    text << unreadableElements.joinIntoString("\n") << "\n\nSaving to " << target.getFullPathName()
         << " would remove them from the file. Save anyway?";
    return ZwarnOkCancel(text);
}

bool ZProjectContainer::ZsaveProjectXML(const juce::File& target)
{
    juce::String message;
    const int severity = zprecheckForSave(message);
    if (severity >= 2)
    {
        ZwarnOkCancel(message);
        return false;
    }
    if (severity == 1 && ! ZaskOkCancel(message))
        return false;

    if (! unreadableElements.isEmpty() && target.existsAsFile() && ! zconfirmDroppingUnreadable(target))
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Save refused, the file holds parts that cannot be read");
        return false;
    }

    if (target.getFullPathName().isEmpty() || target.isDirectory())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Error creating temp file");
        return false;
    }

    // The caller's failure message covers this; the log says why the save did not happen.
    if (ZSafeFileWriter::ZisReadOnlyFile(target))
    {
        ZwriteLogString(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: The project file is read-only and is not replaced: "
                                        + target.getFullPathName());
        return false;
    }

    if (target.existsAsFile())
        ZbackupProjectFile(target.getFullPathName());

    // The panels bind their controls to devices through these tables before they are written.
    {
        ZDeviceTables tables;
        ZbuildDeviceTables(tables);
        for (auto* device : deviceInterfaces())
            device->ZforwardToPanels(tables);
    }

    // Only reads the project: the program's window runs it on a thread of its own and takes no
    // input meanwhile, so that a large file never holds the window.
    bool written = false;
    ZrunProjectFileWork(target,
                        [this, &target, &written](ZProjectLoadControl&) { written = writeProjectFile(target); });
    if (! written)
        return false;

    ZsetModifiedFlag(false);
    return true;
}

bool ZProjectContainer::writeProjectFile(const juce::File& target)
{
    // Panel and device passwords are stored as the devices expect them, so the file itself is
    // the only protection they have: it is readable by its owner alone.
    ZSafeFileWriter writer(target, ZholdsPassword() ? ZSafeFileWriter::privateFile : ZSafeFileWriter::normalFile);
    if (! writer.ZisOpen())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Error creating temp file");
        return false;
    }

    {
        auto& stream = writer.ZgetStream();

        if (! ZwriteXMLFileHeader(stream, projectFileKind))
        {
            ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Error writing header");
            writer.Zabandon();
            return false;
        }
        // The project file is the user's own copy: blocks write their current values and presets
        // too (only the documents sent to devices leave them out).
        constexpr int withValues = 1;
        if (! ZwriteXML(stream, withValues, 0, 0))
        {
            ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Error writing project XML");
            writer.Zabandon();
            return false;
        }
        if (! ZwriteXMLFileFooter(stream))
        {
            ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Error writing footer");
            writer.Zabandon();
            return false;
        }
        stream.flush();
    }

    if (! writer.Zcommit())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZsaveProjectXML: Error copying temp file");
        return false;
    }

    return true;
}

bool ZProjectContainer::ZsaveProject()
{
    return ZsaveProjectXML(juce::File(projectFilePath));
}

bool ZProjectContainer::ZloadProjectXML(const juce::File& source, juce::String& errorText)
{
    errorText = {};
    if (source.getFullPathName().isEmpty() || ! source.existsAsFile())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZloadProjectXML: Project file does not exists!");
        return false;
    }

    // Devices hold nearly all of a large file: each is read into elements only when it is loaded
    // and freed after, so the whole file never exists as elements next to the whole model.
    ZXMLReader::PartedDocument document(source, { projectDeviceDepth, deviceTags() });
    const auto& parsed = document.ZgetResult();
    auto* projectElement = parsed.document != nullptr ? parsed.document->getChildByName(ZProjectXML::PROJECT) : nullptr;
    if (projectElement == nullptr)
    {
        if (parsed.document == nullptr)
            errorText = parsed.ZdescribeError();
        ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZloadProjectXML: Project Node not found, Invalid XML file!");
        return false;
    }

    const juce::ScopedValueSetter<ZXMLReader::PartedDocument*> reading(loadingDocument, &document);
    auto* control = ZScopedProjectLoadControl::ZgetCurrent();
    if (control != nullptr)
    {
        control->elementsRead = 0;
        control->elementsInAll = projectElement->getNumChildElements();
    }
    const bool loaded = ZloadXML(*projectElement);
    if (control != nullptr && control->abort.load())
    {
        ZwriteLogString(ZLOG_WARNING, "ZProjectContainer::ZloadProjectXML: Load stopped: " + source.getFullPathName());
        return false;
    }
    if (loaded && control != nullptr)
        control->progress = 1.0f;
    return loaded;
}

bool ZProjectContainer::ZupdateLuaDeviceDefinitions(bool& changed, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    changed = false;
    bool passed = true;
    std::map<juce::uint16, int> driversByDevice;
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
    {
        auto* device = dynamic_cast<ZLuaDriverDeviceInterface*>(child);
        if (device == nullptr)
            continue;
        int driverId = 0;
        bool moved = false;
        juce::String message;
        if (! device->ZcheckLuaDriver(driverId, moved, message))
        {
            // Every missing driver is named, so the user can install them all in one go.
            if (errorText.isNotEmpty())
                errorText << "\n\n";
            errorText << message;
            passed = false;
            continue;
        }
        if (moved)
        {
            device->ZtakeLuaDriver(driverId);
            driversByDevice[child->ZgetCompID()] = driverId;
            changed = true;
        }
    }
    if (driversByDevice.empty())
        return passed;

    iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* holder = dynamic_cast<ZGenericControlPanelsInterface*>(child))
            holder->ZrebindGenericControls(driversByDevice);
    if (auto* schematic = dynamic_cast<ZControlSchematicInterface*>(ZgetControlSchematic()))
        schematic->ZbindGenericProtocolNumbers(driversByDevice);
    return passed;
}

const juce::StringArray& ZProjectContainer::deviceTags()
{
    static const juce::StringArray tags = []
    {
        juce::StringArray list;
        for (const auto* tag : ZProjectXML::projectDeviceTags)
            list.add(tag);
        return list;
    }();
    return tags;
}

bool ZProjectContainer::zprepareChildElement(const juce::XmlElement& child)
{
    if (const auto* control = ZScopedProjectLoadControl::ZgetCurrent(); control != nullptr && control->abort.load())
        return false;
    return loadingDocument == nullptr || loadingDocument->ZfillPart(child);
}

void ZProjectContainer::zchildElementRead(const juce::XmlElement& child)
{
    if (loadingDocument != nullptr)
        loadingDocument->ZreleasePart(child);
    // Children of this project only: a container inside reads its own children through its own.
    if (auto* control = ZScopedProjectLoadControl::ZgetCurrent(); control != nullptr && control->elementsInAll > 0)
        control->progress = juce::jmin(1.0f, (float) ++control->elementsRead / (float) control->elementsInAll);
}

//==============================================================================
int ZProjectContainer::ZgetFreeCANPanelNumber() const
{
    for (int number = 0; number < canPanelNumbers; ++number)
        if (ZisCANPanelNumberFree(number))
            return number;

    return noFreeCANPanelNumber;
}

bool ZProjectContainer::ZisCANPanelNumberFree(int number) const
{
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* panel = dynamic_cast<ZCANPanelNumberSource*>(child))
            if (panel->ZgetCANBusNumber() == number)
                return false;

    return true;
}

//==============================================================================
void ZProjectContainer::ZrefreshTolvenDSPDevices()
{
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (auto* device = dynamic_cast<ZTolvenDSPDeviceInterface*>(child))
            device->ZrefreshDeviceList();
}

bool ZProjectContainer::ZcollectTolvenDSPDevices(juce::Array<ZBaseObject*>& devices) const
{
    bool appended = false;
    int iterator = 0;
    while (auto* child = ZgetNextChild(iterator))
        if (dynamic_cast<ZTolvenDSPDeviceInterface*>(child) != nullptr)
        {
            devices.add(child);
            appended = true;
        }
    return appended;
}

void ZProjectContainer::ZaddMissingProjectPresets()
{
    if (presetContainer == nullptr)
        return;

    // The devices whose schematics bring presets along: the DSP devices of the Quarvine family
    // (consoles included) and of the Tolven family; Kelbrandor devices keep theirs.
    juce::Array<ZDSPBaseDevice*> holders;
    for (auto* dspDevice : dspDevices())
        if (auto* device = dynamic_cast<ZProjectDeviceInterface*>(dspDevice);
            device->ZgetDSPType() == ZDSPType::quarvine || device->ZgetDSPType() == ZDSPType::tolven)
            holders.add(dspDevice);

    for (int number = 0; number < ZProjectPreset::presetCount; ++number)
    {
        if (presetContainer->ZgetProjectPreset((juce::uint16) number) != nullptr)
            continue;
        for (auto* holder : holders)
            if (holder->ZhasPreset(number))
            {
                presetContainer->ZaddProjectPresetData((juce::uint16) number, "Preset " + juce::String(number + 1),
                                                       true);
                break;
            }
    }
}

juce::File ZProjectContainer::ZgetControlSchematicCompileFile()
{
    using namespace ZProjectXML::ConfigFile;
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/" + controlSchematicFilePrefix
                      + juce::String(ZgetProcessID()) + controlSchematicFileSuffix);
}

bool ZProjectContainer::ZcompileControlSchematic(juce::String& textOut, int& errorLevel, juce::String& errorText)
{
    textOut = {};
    auto* schematic = dynamic_cast<ZControlSchematicInterface*>(controlSchematic.get());
    if (schematic == nullptr)
        return true;

    ZDeviceTables tables;
    ZbuildDeviceTables(tables);
    ZControlSchematicInterface::DeviceIDTable deviceIds;
    for (juce::HashMap<int, juce::int64>::Iterator entry(tables.targetIds); entry.next();)
        deviceIds[(juce::uint16) entry.getKey()] = (juce::uint64) entry.getValue();
    ZControlSchematicInterface::DeviceValueTable keyLists;
    for (juce::HashMap<int, ZAttributeValueList*>::Iterator entry(tables.controlDriverAttributes); entry.next();)
        if (entry.getValue() != nullptr)
            keyLists[(juce::uint16) entry.getKey()] = entry.getValue();

    return schematic->ZcompileProjectControlSchematic(ZgetControlSchematicCompileFile(), deviceIds, keyLists, textOut,
                                                      errorLevel, errorText);
}

void ZProjectContainer::ZremoveControlSchematicCompileFile()
{
    const auto file = ZgetControlSchematicCompileFile();
    if (file.existsAsFile())
        file.deleteFile();
}

bool ZProjectContainer::ZgenerateProjectWebConfigFile(const juce::File& folder)
{
    using namespace ZProjectXML::ConfigFile;

    const auto file = folder.getChildFile(projectFileName);
    ZSafeFileWriter writer(file);
    if (file.isDirectory() || ! writer.ZisOpen())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZgenerateProjectWebConfigFile: Cannot create web config file!");
        return false;
    }

    juce::String text;
    text << declaration << "\n" << rootOpen << "\n" << projectOpen << "\"" << ZescapeXML(ZgetName()) << "\">\n";
    for (auto* device : deviceInterfaces())
        if (device->ZisDSPDevice())
            text << deviceOpen << "\"0x" << juce::String::formatted("%012llX", (unsigned long long) (juce::uint64) device->ZgetMappedDeviceID64())
                 << "\"" << deviceClose << "\n";
    text << projectClose << "\n" << rootClose << "\n";

    if (! ZwriteText(text, writer.ZgetStream()) || ! writer.Zcommit())
    {
        ZwriteLog(ZLOG_ERROR, "ZProjectContainer::ZgenerateProjectWebConfigFile: Cannot create web config file!");
        return false;
    }

    return true;
}
