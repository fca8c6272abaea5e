#include "model/ZBaseObject.h"

#include "app/ZLog.h"

#include "app/ZNumberReading.h"
#include "definitions/ZObjectFactory.h"
#include "definitions/ZObjectVocabulary.h"
#include "model/ZObjectPropertySet.h"

#include "platform/ZValueNumbers.h"

namespace
{
using ViewTypeNumbers = ZValueNumbers<int, juce::uint16, struct ViewTypeNumbersTag>;
} // namespace

juce::uint16 ZBaseObject::zviewTypeNumberOf(int guiTypeId)
{
    return guiTypeId == noneId ? 0 : ViewTypeNumbers::ZnumberOf(guiTypeId);
}

int ZBaseObject::ZgetGUITypeID() const noexcept
{
    return viewTypeNumber == 0 ? noneId : ViewTypeNumbers::ZvalueOf(viewTypeNumber);
}

void ZBaseObject::ZobjectInitialize()
{
    displayOrder = -1;
    viewTypeNumber = 0;
    undoHeld = false;
}

void ZBaseObject::ZobjectClone(ZBaseObject& target, bool)
{
    target.viewTypeNumber = viewTypeNumber;
    target.compId = compId;
    target.displayOrder = displayOrder;
}

bool ZBaseObject::ZloadXML(const juce::XmlElement& element)
{
    return ZloadXMLAttribute(element);
}

bool ZBaseObject::ZloadXMLAttribute(const juce::XmlElement&)
{
    return true;
}

bool ZBaseObject::ZwriteXML(juce::OutputStream& stream, int, int contextA, int contextB)
{
    if (! ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    return ZwriteText(">", stream);
}

bool ZBaseObject::ZwriteXMLAttribute(juce::OutputStream& stream, int, int)
{
    return ZwriteAttribute(stream, ZXMLKeys::BaseObject::DEF_ID, definitionId);
}

bool ZBaseObject::ZfillPropertyList(ZObjectPropertySet& properties, bool, bool)
{
    properties.ZsetProperty(ZPropertyIds::componentId, true, (int) compId);
    return true;
}

bool ZBaseObject::ZsetPropertyValue(int, const juce::var&)
{
    return false;
}

bool ZBaseObject::ZwriteDXF(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                            int& handleCounter)
{
    return ZwriteDXFEntity(stream, origin, size, handleCounter, defaultDrawingColour);
}

bool ZBaseObject::ZwriteDXFEntity(juce::OutputStream&, juce::Point<int>, juce::Point<int>, int&, juce::uint32)
{
    return true;
}

void ZBaseObject::ZsetDefinitionID(int newDefinitionId)
{
    definitionId = newDefinitionId;
}

int ZBaseObject::ZreadDefinitionID(const juce::XmlElement& element)
{
    return ZreadIntAttribute(element, ZXMLKeys::BaseObject::DEF_ID, noneId);
}

std::unique_ptr<ZBaseObject> ZBaseObject::ZcreateObject(int definitionId, ZBaseObject* parent,
                                                        const ZFactoryArgument& argument)
{
    // The factory sits below the model and hands out plain pointers; here the result gets its owner.
    return std::unique_ptr<ZBaseObject>(ZObjectFactory::Zget().ZcreateObject(definitionId, parent, argument));
}

ZGUIComponent* ZBaseObject::ZcreateGUIComponent(ZBaseObject* viewParent)
{
    // Without a view type the factory is not asked at all.
    if (viewTypeNumber == 0)
        return nullptr;

    return ZObjectFactory::Zget().ZcreateGUIComponent(*this, viewParent);
}

void ZBaseObject::completeCreation(int newDefinitionId, ZBaseObject* newParent, int newGuiTypeId)
{
    definitionId = newDefinitionId;
    parent = newParent;
    ZobjectInitialize();
    viewTypeNumber = zviewTypeNumberOf(newGuiTypeId);
}

void ZBaseObject::zlogInvalidCloneTarget(const char* className)
{
    ZwriteLogString(ZLOG_ERROR, juce::String(className) + "::ZobjectClone: Invalid object type!");
}
