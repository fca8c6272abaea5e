#include "panels/ZControlPanelContainer.h"

#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZNumberReading.h"
#include "app/ZXMLFile.h"
#include "app/ZXMLReader.h"
#include "definitions/ZPanelVocabulary.h"
#include "dspdata/ZDSPGenericParameterID.h"
#include "model/ZLuaDriverContainer.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZPanelBackgroundImage.h"
#include "panels/ZControlBaseComponent.h"
#include "panels/ZControlPresetButtonComponent.h"
#include "panels/ZPanelImageSource.h"
#include "platform/ZThreadCheck.h"

namespace
{
namespace PanelKeys = ZXMLKeys::ControlPanelContainer;

const ZPanelPicture::Keys panelBackgroundKeys { PanelKeys::BG_IMAGE, PanelKeys::BG_IMAGE_DATA, PanelKeys::SYS };
} // namespace

ZControlPanelContainer::ZControlPanelContainer(const char* tag, int bit) : elementTag(tag), kindBit(bit)
{
    zsetAcceptedChildTags(ZNameTables::componentChildTags);
    zsetPanelSizes(ZNameTables::controlPanelPageSizes);
}

ZControlPanelContainer::~ZControlPanelContainer() = default;

void ZControlPanelContainer::zsetPanelSizes(const ZNameTables::ZPageSizeChoices& choices)
{
    zsetSizeChoices(choices);
    zsetContainerSizeSilently(choices.initialWidth, choices.initialHeight);
}

//==============================================================================
void ZControlPanelContainer::ZobjectInitialize()
{
    backgroundColour = defaultBackgroundColour;
    background.Zreset();
    ZUndoableContainer::ZobjectInitialize();
}

void ZControlPanelContainer::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZUndoableContainer::ZobjectClone(target, deepCopy);
    auto* panel = zcloneTargetAs<ZControlPanelContainer>(target, "ZControlPanelContainer");
    if (panel == nullptr || panel == this)
        return;

    panel->password = password;
    panel->autoLogout = autoLogout;
    panel->timeoutLogout = timeoutLogout;
    panel->timeoutHome = timeoutHome;
    panel->timeoutTime = timeoutTime;
    panel->backgroundColour = backgroundColour;
    // The picture's bytes are shared and never changed in place, so the copy holds the same bytes.
    panel->background = background;
}

bool ZControlPanelContainer::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZUndoableContainer::ZloadXMLAttribute(element))
        return false;

    password = element.getStringAttribute(PanelKeys::PASSWORD);
    autoLogout = ZxmlToBool(element.getStringAttribute(PanelKeys::AUTO_LOGOUT));
    timeoutLogout = ZxmlToBool(element.getStringAttribute(PanelKeys::TIMEOUT_LOGOUT));
    timeoutHome = ZxmlToBool(element.getStringAttribute(PanelKeys::TIMEOUT_HOME));
    timeoutTime = ZreadIntAttribute(element, PanelKeys::TIMEOUT_TIME, defaultTimeoutTime);
    backgroundColour = element.getStringAttribute(PanelKeys::BG_COLOR, defaultBackgroundColour);
    background.ZloadXMLAttributes(element, panelBackgroundKeys, "ZControlPanelContainer::ZloadXMLAttribute");
    background.ZsetPending(false);

    // The logout flags mean nothing without a password; a file that sets them alone is not obeyed.
    if (password.isEmpty())
        autoLogout = timeoutLogout = false;
    return true;
}

bool ZControlPanelContainer::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZUndoableContainer::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    const bool hasPassword = password.isNotEmpty();
    return (! hasPassword || ZwriteAttribute(stream, PanelKeys::PASSWORD, password))
        && (! (hasPassword && autoLogout) || ZwriteAttribute(stream, PanelKeys::AUTO_LOGOUT, true))
        && (! (hasPassword && timeoutLogout) || ZwriteAttribute(stream, PanelKeys::TIMEOUT_LOGOUT, true))
        && (! timeoutHome || ZwriteAttribute(stream, PanelKeys::TIMEOUT_HOME, true))
        && (timeoutTime == defaultTimeoutTime || ZwriteAttribute(stream, PanelKeys::TIMEOUT_TIME, timeoutTime))
        && (backgroundColour.isEmpty() || ZwriteAttribute(stream, PanelKeys::BG_COLOR, backgroundColour))
        && background.ZwriteXMLAttributes(stream, panelBackgroundKeys);
}

bool ZControlPanelContainer::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    return ZwriteOpeningTag(elementTag, stream) && ZUndoableContainer::ZwriteXML(stream, mode, contextA, contextB)
        && ZwriteASCII("\n", stream) && ZwriteClosingTag(elementTag, stream);
}

//==============================================================================
void ZControlPanelContainer::zremoveRows(ZObjectPropertySet& properties, std::initializer_list<int> rows)
{
    for (const int row : rows)
        if (auto* slot = properties.ZgetSlot(row))
            slot->Zreset();
}

bool ZControlPanelContainer::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZUndoableContainer::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    // A page is placed and sized by its owner; the sheet offers only what the page itself decides.
    zremoveRows(properties,
                { ZPropertyIds::componentId, ZPropertyIds::name, ZPropertyIds::x, ZPropertyIds::y, ZPropertyIds::width,
                  ZPropertyIds::height, ZPropertyIds::componentColour, ZPropertyIds::borderColour,
                  ZPropertyIds::textColour, ZPropertyIds::fontSize });

    const bool readOnly = zrowsAreReadOnly(editable, secondFlag);
    properties.ZsetProperty(passwordRow, readOnly, password);
    const bool hasPassword = password.isNotEmpty();
    if (hasPassword)
    {
        properties.ZsetProperty(autoLogoutRow, readOnly, autoLogout);
        properties.ZsetProperty(timeoutLogoutRow, readOnly, timeoutLogout);
    }

    if ((hasPassword && timeoutLogout) || timeoutHome)
        properties.ZsetProperty(timeoutTimeRow, readOnly, timeoutTime);
    properties.ZsetProperty(timeoutHomeRow, readOnly, timeoutHome);
    return true;
}

bool ZControlPanelContainer::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZUndoableContainer::ZsetPropertyValue(propertyId, value))
        return true;

    switch (propertyId)
    {
        case passwordRow:
            password = value.toString();
            if (password.isEmpty())
                autoLogout = timeoutLogout = false;
            return zacceptEdit();
        case autoLogoutRow:
            autoLogout = (bool) value;
            return zacceptEdit();
        case timeoutLogoutRow:
            timeoutLogout = (bool) value;
            return zacceptEdit();
        case timeoutHomeRow:
            timeoutHome = (bool) value;
            return zacceptEdit();
        case timeoutTimeRow:
        {
            const int time = (int) value;
            timeoutTime = time < 1 ? defaultTimeoutTime : time;
            return zacceptEdit();
        }
        default:
            return false;
    }
}

void ZControlPanelContainer::zfillBackgroundRows(ZObjectPropertySet& properties, bool readOnly) const
{
    properties.ZsetProperty(backgroundColourRow, readOnly, backgroundColour);
    properties.ZsetProperty(backgroundImageRow, readOnly, background.ZgetName());
}

bool ZControlPanelContainer::zsetBackgroundRow(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (propertyId == backgroundColourRow)
    {
        const auto colour = value.toString();
        backgroundColour = colour == "DEFAULT" ? juce::String() : colour;
    }
    else if (propertyId == backgroundImageRow)
    {
        background.ZsetName(value.toString());
        if (background.ZgetName().isNotEmpty())
        {
            background.ZsetPending(true);
        }
        else
        {
            background.ZclearData();
            background.ZsetPending(false);
        }
    }
    else
    {
        return false;
    }

    znotifyBackgroundChanged(backgroundColour, background.ZgetName());
    return zacceptEdit();
}

bool ZControlPanelContainer::zacceptEdit()
{
    ZmarkModified(true);
    return true;
}

//==============================================================================
bool ZControlPanelContainer::ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                                                 juce::OwnedArray<ZBaseObject>& editors)
{
    panelType = 0;
    auto editor = ZBaseObject::ZcreateObject(editorDefinitionId, editorParent, ZFactoryArgument { this });
    if (editor == nullptr)
        return false;

    editors.add(editor.release());
    return true;
}

std::unique_ptr<ZBaseObject> ZControlPanelContainer::ZcreateObjectEditorForChild(ZBaseObject* editorParent,
                                                                                 ZBaseObject* child)
{
    if (! ZisChild(child))
    {
        ZwriteLog(ZLOG_ERROR, "ZControlPanelContainer->ZcreateObjectEditorForChild: Child not found!");
        return nullptr;
    }
    return ZBaseObject::ZcreateObject(editorDefinitionId, editorParent, ZFactoryArgument { this });
}

bool ZControlPanelContainer::ZmatchesContainerKind(int kindMask) const
{
    return kindBit >= 0 && (kindMask & (1 << kindBit)) != 0;
}

std::unique_ptr<ZBaseObject> ZControlPanelContainer::ZcreateControlDisplay(ZBaseObject* parent)
{
    return ZBaseObject::ZcreateObject(controlDisplayDefinitionId, parent, ZFactoryArgument { this });
}

void ZControlPanelContainer::ZaddChild(ZBaseObject* child)
{
    ZUndoableContainer::ZaddChild(child);
    if (auto* presetButton = dynamic_cast<ZControlPresetButtonComponent*>(child);
        presetButton != nullptr && ZisChild(child))
        presetButton->ZfollowProjectPresets();
}

bool ZControlPanelContainer::ZremapControlParameters(ZProjectContainer* project, const ZDeviceTables& tables)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* control : ZgetChildrenOfType<ZControlBaseComponent>())
        control->ZremapControlParameters(project, tables);
    return true;
}

//==============================================================================
bool ZControlPanelContainer::ZloadBackgroundImageFile(juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    juce::MemoryBlock bytes;
    bool pending = background.ZisPending();
    if (! ZPanelBackgroundImage::ZloadBackgroundImageFile(background.ZgetName(), bytes, pending, errorText))
        return false;

    background.ZsetData(std::move(bytes));
    background.ZsetPending(pending);
    return true;
}

bool ZControlPanelContainer::ZcanDropOnContainer() const
{
    const auto* owner = ZgetParent();
    return ZPanelBackgroundImage::ZcanDropOnContainer(owner,
                                                      dynamic_cast<const ZLuaDriverContainer*>(owner) != nullptr);
}

bool ZControlPanelContainer::ZcollectImageFiles(ZQuarvinePanelImageConfig& images, int& warningFlag,
                                                juce::String& messages)
{
    ZASSERT_MESSAGE_THREAD();
    // A page without a picture of its own takes no place in the device's set.
    if (background.ZgetName().isNotEmpty() && ! background.ZexportPanelImages(images, warningFlag, messages))
        return false;

    for (auto* source : ZgetChildrenOfType<ZPanelImageSource>())
        if (! source->ZexportPanelImages(images, warningFlag, messages))
            return false;
    return true;
}

void ZControlPanelContainer::ZbindGenericControlsToDefinition(int driverId)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* control : ZgetChildrenOfType<ZControlBaseComponent>())
        control->ZsetGenericDriverID(driverId);
}

void ZControlPanelContainer::ZrebindGenericControls(const std::map<juce::uint16, int>& driversByDevice)
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* control : ZgetChildrenOfType<ZControlBaseComponent>())
        if (const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(control->ZgetParameter(0)))
            if (const auto found = driversByDevice.find(generic->ZgetDevicePermID()); found != driversByDevice.end())
                control->ZsetGenericDriverID(found->second);
}

void ZControlPanelContainer::ZreadBackControlValues()
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* control : ZgetChildrenOfType<ZControlBaseComponent>())
        if (control->ZisThirdParty() || control->ZisGeneric())
            control->ZreadValueFromNetwork();
}

void ZControlPanelContainer::ZcollectLuaParameterTexts(juce::StringArray& texts) const
{
    for (const auto* control : ZgetChildrenOfType<ZControlBaseComponent>())
    {
        if (! control->ZisLuaDriver() || control->ZgetParameterCount() == 0)
            continue;

        const auto* generic = dynamic_cast<const ZDSPGenericParameterID*>(control->ZgetParameter(0));
        juce::String key;
        if (generic == nullptr || ! generic->ZgetKeyStringValue(0, key))
            continue;

        // Kept sorted as it grows, so the owner can join pages' lists without sorting again.
        if (! texts.contains(key))
        {
            int at = 0;
            while (at < texts.size() && texts[at].compare(key) < 0)
                ++at;
            texts.insert(at, key);
        }
    }
}

//==============================================================================
bool ZControlPanelContainer::zloadFromResource(const juce::String& resourceName, const char* className)
{
    ZASSERT_MESSAGE_THREAD();
    int size = 0;
    const char* bytes = ZgetNamedResource(resourceName.toRawUTF8(), size);
    auto parsed =
        bytes != nullptr ? ZXMLReader::ZparseBytes(bytes, (size_t) size, resourceName) : ZXMLReader::Result {};
    if (parsed.document == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        juce::String(className)
                            + "->ZloadContainerXMLFromResource: Cannot Parse XML from resource:" + resourceName
                            + " *** Error : " + (bytes == nullptr ? juce::String("no such resource") : parsed.error));
        return false;
    }

    const auto* element = parsed.document->getChildByName(elementTag);
    if (element == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String(className) + "->ZloadContainerXMLFromResource: Node NOT found:");
        return false;
    }
    return ZloadXML(*element);
}
