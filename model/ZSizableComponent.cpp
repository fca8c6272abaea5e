#include "model/ZSizableComponent.h"

#include "app/ZColourNames.h"
#include "app/ZGridSnapping.h"
#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "app/ZTextUtilities.h"
#include "definitions/ZObjectVocabulary.h"
#include "definitions/ZStaticNameTables.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZBaseContainer.h"
#include "model/ZObjectPropertySet.h"
#include "model/ZUndoableContainer.h"
#include "model/detail/ZModelLimits.h"

#include <map>

namespace
{
constexpr juce::uint16 blockCornerRadius = 5;
constexpr juce::uint32 containerFill = 0xC0C0C0;
constexpr juce::uint32 componentFill = 0x808080;
constexpr int webPageTopOffset = 30;

juce::String colourOrDefault(const juce::String& text, const char* defaultName)
{
    return text == ZDEFAULT_COLOUR_NAME ? juce::String(defaultName) : text;
}
} // namespace

ZSizableComponent::ZSizableComponent() = default;

ZSizableComponent::~ZSizableComponent() = default;

juce::uint32 ZSizableComponent::zrgbOfColourName(const juce::String& name)
{
    return ZgetColourFromName(name) & 0x00FFFFFFu;
}

//==============================================================================
void ZSizableComponent::ZobjectInitialize()
{
    x = 0;
    y = 0;
    width = defaultWidth;
    height = defaultHeight;
    fontSize = defaultFontSize;
    optionFlags = 0;
    componentColour = ZNameTables::defaultComponentColour;
    borderColour = ZNameTables::defaultBorderColour;
    textColour = ZNameTables::defaultTextColour;
    ZComponent::ZobjectInitialize();
}

void ZSizableComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZComponent::ZobjectClone(target, deepCopy);

    auto* sizable = zcloneTargetAs<ZSizableComponent>(target, "ZSizableComponent");
    if (sizable == nullptr)
        return;

    sizable->x = x;
    sizable->y = y;
    sizable->width = width;
    sizable->height = height;
    sizable->componentColour = componentColour;
    sizable->textColour = textColour;
    sizable->borderColour = borderColour;
    sizable->fontSize = fontSize;
}

bool ZSizableComponent::ZloadXML(const juce::XmlElement& element)
{
    // A document being read must not record its own loading as edits; a scope of its own, so an
    // outer suspension is left as it was.
    auto* undoable = dynamic_cast<ZUndoableContainer*>(this);
    if (undoable != nullptr)
        undoable->ZbeginLoadSuppression();

    bool ok = ZloadXMLAttribute(element);
    if (ok)
        if (auto* container = ZasContainer())
            ok = container->ZloadContainerXML(element);

    if (undoable != nullptr)
        undoable->ZendLoadSuppression();

    return ok;
}

bool ZSizableComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::SizableComponent;

    if (! ZComponent::ZloadXMLAttribute(element))
        return false;

    x = ZclampCoordinate(ZreadIntAttribute(element, X, 0));
    y = ZclampCoordinate(ZreadIntAttribute(element, Y, 0));
    width = ZclampCoordinate(ZreadIntAttribute(element, WIDTH, 0));
    height = ZclampCoordinate(ZreadIntAttribute(element, HEIGHT, 0));
    componentColour = element.getStringAttribute(COMP_COLOR, ZNameTables::defaultComponentColour);
    borderColour = element.getStringAttribute(BORDER_COLOR, ZNameTables::defaultBorderColour);
    textColour = element.getStringAttribute(TEXT_COLOR, ZNameTables::defaultTextColour);
    fontSize = ZclampCoordinate(ZreadIntAttribute(element, F_SIZE, defaultFontSize));

    if (auto* container = ZasContainer())
        container->ZloadContainerSizeXML(element);

    return true;
}

bool ZSizableComponent::ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB)
{
    if (! ZwriteXMLAttribute(stream, contextA, contextB) || ! ZwriteText(">", stream))
        return false;

    if (auto* container = ZasContainer())
        return container->ZwriteChildrenXML(stream, mode, contextA, contextB);

    return true;
}

bool ZSizableComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::SizableComponent;

    if (! ZComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    for (const auto& [key, value] : { std::pair { &X, x }, std::pair { &Y, y }, std::pair { &WIDTH, width },
                                      std::pair { &HEIGHT, height } })
        if (value != 0 && ! ZwriteAttribute(stream, *key, value))
            return false;

    for (const auto& [key, value] : { std::pair { &COMP_COLOR, &componentColour },
                                      std::pair { &BORDER_COLOR, &borderColour },
                                      std::pair { &TEXT_COLOR, &textColour } })
        if (value->isNotEmpty() && ! ZwriteAttribute(stream, *key, *value))
            return false;

    if (fontSize != defaultFontSize && ! ZwriteAttribute(stream, F_SIZE, fontSize))
        return false;

    if (const auto* container = ZasContainer())
        return container->ZwriteContainerSizeXML(stream);

    return true;
}

bool ZSizableComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = ! editable || ! secondFlag || ! ZisEditable();
    properties.ZsetProperty(ZPropertyIds::x, readOnly, x);
    properties.ZsetProperty(ZPropertyIds::y, readOnly, y);
    properties.ZsetProperty(ZPropertyIds::width, readOnly, width);
    properties.ZsetProperty(ZPropertyIds::height, readOnly, height);
    properties.ZsetProperty(ZPropertyIds::textColour, readOnly, textColour);
    properties.ZsetProperty(ZPropertyIds::borderColour, readOnly, borderColour);
    properties.ZsetProperty(ZPropertyIds::componentColour, readOnly, componentColour);
    properties.ZsetProperty(ZPropertyIds::fontSize, readOnly, fontSize);
    return true;
}

bool ZSizableComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZComponent::ZsetPropertyValue(propertyId, value))
        return true;

    switch (propertyId)
    {
        case ZPropertyIds::x:
        case ZPropertyIds::y:
        case ZPropertyIds::width:
        case ZPropertyIds::height:
            if (! applyGeometry(propertyId, (int) value))
                return false;
            break;

        case ZPropertyIds::componentColour:
            componentColour = colourOrDefault(value.toString(), ZNameTables::defaultComponentColour);
            break;

        case ZPropertyIds::borderColour:
            borderColour = colourOrDefault(value.toString(), ZNameTables::defaultBorderColour);
            break;

        case ZPropertyIds::textColour:
            textColour = colourOrDefault(value.toString(), ZNameTables::defaultTextColour);
            break;

        case ZPropertyIds::fontSize:
            fontSize = (int) value;
            break;

        default:
            return false;
    }

    ZmarkModified(true);
    return true;
}

bool ZSizableComponent::applyGeometry(int propertyId, int value)
{
    const auto* canvas = ZgetHoldingContainer();
    if (canvas == nullptr)
        return false;

    const int v = ZsnapValueToGrid(value);
    const bool horizontal = propertyId == ZPropertyIds::x || propertyId == ZPropertyIds::width;
    const juce::int64 limit = horizontal ? canvas->ZgetContainerWidth() : canvas->ZgetContainerHeight();

    if (v < 0 || v > limit)
        return false;

    switch (propertyId)
    {
        case ZPropertyIds::x:
            x = (int) (v + (juce::int64) width <= limit ? v : limit - width);
            break;

        case ZPropertyIds::y:
            y = (int) (v + (juce::int64) height <= limit ? v : limit - height);
            break;

        case ZPropertyIds::width:
        case ZPropertyIds::height:
        {
            const juce::int64 position = horizontal ? x : y;
            const juce::int64 size = position + v <= limit ? v : limit - position;
            const int bounded = (int) juce::jlimit<juce::int64>(minimumEditedSize, maximumEditedSize, size);
            (horizontal ? width : height) = bounded;
            break;
        }

        default:
            return false;
    }

    return true;
}

//==============================================================================
bool ZSizableComponent::ZwriteDXF(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                  int& handleCounter)
{
    if (! ZwriteDXFEntity(stream, origin, size, handleCounter, defaultDrawingColour))
        return false;

    const auto* container = ZasContainer();
    if (container == nullptr || ! container->ZshowsChildren())
        return true;

    // Links and system-view objects take the page's origin from the export state.
    origin = zgetDXFContentOrigin(origin);
    auto& state = ZgetDXFExportState();
    state.originX = origin.x;
    state.originY = origin.y;

    // A page draws its children by display order 0, 1, 2 ... and stops at the first gap; of two
    // children with one order the first in list order is drawn.
    std::map<int, ZBaseObject*> byOrder;
    for (auto* child : container->ZgetChildren())
        if (child->ZgetDisplayOrder() >= 0)
            byOrder.emplace(child->ZgetDisplayOrder(), child);

    for (int order = 0;; ++order)
    {
        const auto entry = byOrder.find(order);
        if (entry == byOrder.end())
            break;

        auto* child = entry->second;
        if (const auto* childContainer = dynamic_cast<const ZBaseContainer*>(child))
            if (childContainer->ZshowsChildren())
                continue;

        if (! child->ZwriteDXF(stream, origin, size, handleCounter))
            return false;
    }

    return true;
}

bool ZSizableComponent::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int>,
                                        int& handleCounter, juce::uint32)
{
    if (! ZdrawsDXFBlock())
        return true;

    const int left = origin.x + x;
    const int top = origin.y - y;
    return ZwriteDXFRoundRectHatch(stream, handleCounter, left, top, width, height, blockCornerRadius,
                                   ZgetDXFFillColour())
        && ZwriteDXFRoundedPolyline(stream, handleCounter, left, top, width, height, blockCornerRadius,
                                    zrgbOfColourName(borderColour))
        && ZwriteDXFBlockCaption(stream, origin, handleCounter);
}

juce::uint32 ZSizableComponent::ZgetDXFFillColour() const
{
    return ZasContainer() != nullptr ? containerFill : componentFill;
}

bool ZSizableComponent::ZdrawsDXFBlock() const
{
    const auto* container = ZasContainer();
    return container == nullptr || ! container->ZshowsChildren();
}

bool ZSizableComponent::ZwriteDXFBlockCaption(juce::OutputStream&, juce::Point<int>, int&)
{
    return true;
}

//==============================================================================
void ZSizableComponent::ZnotifyChange()
{
    ZsendChangeMessage();
}

ZComponent* ZSizableComponent::ZgetOwnerComponent()
{
    return ZgetParentComponent();
}

bool ZSizableComponent::ZgenerateWebFiles(juce::OutputStream*, juce::OutputStream*, ZWebPageMap*, int&, int&)
{
    return true;
}

bool ZSizableComponent::zwriteWebFields(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap*,
                                        int&)
{
    if (htmlStream == nullptr || scriptStream == nullptr || ZgetDefinition() == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, "ZSizableComponent::ZgenerateWebFiles: null file stream! Abort!");
        return false;
    }

    const auto quoted = [](const juce::String& text) { return "\"" + ZescapeForJavaScriptString(text) + "\""; };

    const auto geometry = "x:" + juce::String(x) + ", y:" + juce::String((juce::int64) y + webPageTopOffset)
                        + ", width:" + juce::String(width) + ", height:" + juce::String(height) + ",\n";
    const auto style = "fontSize:" + juce::String(fontSize) + ", objColor:" + quoted(componentColour)
                     + ", borderColor:" + quoted(borderColour) + ", textColor:" + quoted(textColour) + ",\n";

    return ZwriteText(geometry, *scriptStream) && ZwriteText(style, *scriptStream);
}

bool ZSizableComponent::ZwriteWebServerDSPEntry(juce::OutputStream&, ZWebPageMap*)
{
    return true;
}

//==============================================================================
void ZSizableComponent::ZgetColours(juce::String& component, juce::String& border, juce::String& text) const
{
    component = componentColour;
    border = borderColour;
    text = textColour;
}

void ZSizableComponent::ZsetBounds(int newX, int newY, int newWidth, int newHeight) noexcept
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

void ZSizableComponent::ZsetPosition(int newX, int newY) noexcept
{
    x = newX;
    y = newY;
}

void ZSizableComponent::ZsetSize(int newWidth, int newHeight) noexcept
{
    width = newWidth;
    height = newHeight;
}

void ZSizableComponent::ZsetColours(const juce::String& component, const juce::String& border,
                                    const juce::String& text)
{
    componentColour = component;
    borderColour = border;
    textColour = text;
}

ZBaseContainer* ZSizableComponent::ZasContainer()
{
    return dynamic_cast<ZBaseContainer*>(this);
}

const ZBaseContainer* ZSizableComponent::ZasContainer() const
{
    return dynamic_cast<const ZBaseContainer*>(this);
}

ZBaseContainer* ZSizableComponent::ZgetHoldingContainer()
{
    return dynamic_cast<ZBaseContainer*>(ZgetOwnerComponent());
}
