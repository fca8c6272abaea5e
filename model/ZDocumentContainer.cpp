#include "model/ZDocumentContainer.h"

#include "definitions/ZObjectVocabulary.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZObjectPropertySet.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr juce::uint32 titleBlockColour = 0xFF000000;
constexpr int titleBoxWidth = 300;
constexpr int titleBoxHeight = 200;
constexpr int labelInset = 5;
constexpr int valueInset = 60;
constexpr int rowStep = 20;

// UI texts of the title block labels.
constexpr int titleLabelText = 396;
constexpr int numberLabelText = 397;
constexpr int dateLabelText = 398;
constexpr int authorLabelText = 401;

constexpr int hiddenDocumentRows[] = { ZPropertyIds::componentId, ZPropertyIds::name, ZPropertyIds::x,
                                       ZPropertyIds::y, ZPropertyIds::width, ZPropertyIds::height,
                                       ZPropertyIds::componentColour, ZPropertyIds::borderColour,
                                       ZPropertyIds::textColour, ZPropertyIds::fontSize };
} // namespace

ZDocumentContainer::ZDocumentContainer() = default;

ZDocumentContainer::~ZDocumentContainer() = default;

void ZDocumentContainer::ZaddChild(ZBaseObject* child)
{
    ZUndoableContainer::ZaddChild(child);

    // Adding can only widen the content: measuring every child per addition would make building a
    // large document quadratic.
    const auto* sizable = dynamic_cast<const ZSizableComponent*>(child);
    if (! contentMeasured || sizable == nullptr || ! ZisChild(child))
    {
        ZupdateDocumentSize();
        return;
    }

    contentRight = juce::jmax(contentRight, sizable->ZgetX() + sizable->ZgetWidth());
    contentBottom = juce::jmax(contentBottom, sizable->ZgetY() + sizable->ZgetHeight());
    applyContentExtent();
}

void ZDocumentContainer::ZremoveChild(ZBaseObject* child)
{
    ZUndoableContainer::ZremoveChild(child);
    contentMeasured = false;

    // A bulk removal sizes the document once, at its end.
    if (! ZisRemovingInBulk())
        ZupdateDocumentSize();
}

void ZDocumentContainer::zbulkRemovalEnded()
{
    ZupdateDocumentSize();
}

void ZDocumentContainer::ZupdateDocumentSize()
{
    ZgetContentExtent(contentRight, contentBottom);
    contentMeasured = true;
    applyContentExtent();
}

void ZDocumentContainer::applyContentExtent()
{
    ZsetContainerSize(juce::jmax(contentRight + contentMarginRight, minimumWidth),
                      juce::jmax(contentBottom + contentMarginBottom, minimumHeight));
}

void ZDocumentContainer::ZsetMinimumDocumentSize(int width, int height)
{
    minimumWidth = juce::jmax(minimumWidth, width);
    minimumHeight = juce::jmax(minimumHeight, height);
    ZupdateDocumentSize();
}

void ZDocumentContainer::ZsetDocumentTexts(const juce::String& newTitle, const juce::String& newNumber,
                                           const juce::String& newDate)
{
    title = newTitle;
    number = newNumber;
    date = newDate;
}

//==============================================================================
bool ZDocumentContainer::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZModelXML::DocumentContainer;

    if (! ZNamedComponent::ZloadXMLAttribute(element))
        return false;

    title = element.getStringAttribute(DOC_TITLE);
    number = element.getStringAttribute(DOC_NUMBER);
    date = element.getStringAttribute(DOC_DATE);
    return true;
}

bool ZDocumentContainer::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZModelXML::DocumentContainer;

    if (! ZNamedComponent::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    for (const auto& [key, text] : { std::pair { &DOC_TITLE, &title }, std::pair { &DOC_NUMBER, &number },
                                     std::pair { &DOC_DATE, &date } })
        if (text->isNotEmpty() && ! ZwriteAttribute(stream, *key, *text))
            return false;

    return true;
}

bool ZDocumentContainer::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZNamedComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    for (const int row : hiddenDocumentRows)
        if (auto* slot = properties.ZgetSlot(row))
            slot->Zreset();

    properties.ZsetProperty(ZPropertyIds::documentTitle, ! editable, title);
    properties.ZsetProperty(ZPropertyIds::documentNumber, ! editable, number);
    properties.ZsetProperty(ZPropertyIds::documentDate, ! editable, date);
    return true;
}

bool ZDocumentContainer::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    if (ZNamedComponent::ZsetPropertyValue(propertyId, value))
        return true;

    juce::String* text = nullptr;
    if (propertyId == ZPropertyIds::documentTitle)
        text = &title;
    else if (propertyId == ZPropertyIds::documentNumber)
        text = &number;
    else if (propertyId == ZPropertyIds::documentDate)
        text = &date;

    if (text == nullptr)
        return false;

    *text = value.toString();
    ZmarkModified(true);
    return true;
}

//==============================================================================
bool ZDocumentContainer::ZwriteDXFEntity(juce::OutputStream& stream, juce::Point<int> origin, juce::Point<int> size,
                                         int& handleCounter, juce::uint32)
{
    return ZNamedComponent::ZwriteDXFEntity(stream, origin, size, handleCounter, titleBlockColour)
        && writeTitleBlock(stream, origin, handleCounter);
}

bool ZDocumentContainer::writeTitleBlock(juce::OutputStream& stream, juce::Point<int> origin, int& handleCounter)
{
    // The origin is the document's lower-left corner in the drawing; y grows upwards.
    const int x0 = origin.x;
    const int y0 = origin.y;
    const int w = ZgetContainerWidth();
    const int h = ZgetContainerHeight();
    const int boxLeft = x0 + w - titleBoxWidth;
    const int labelX = boxLeft + labelInset;
    const int valueX = boxLeft + valueInset;

    if (! ZwriteDXFRoundedPolyline(stream, handleCounter, x0, y0 + h, w, h, 0, titleBlockColour)
        || ! ZwriteDXFRoundedPolyline(stream, handleCounter, boxLeft, y0 + titleBoxHeight, titleBoxWidth, titleBoxHeight,
                                      0, titleBlockColour))
        return false;

    for (int row = 4; row >= 1; --row)
        if (! ZwriteDXFLine(stream, handleCounter, boxLeft, y0 + row * rowStep, x0 + w, y0 + row * rowStep,
                            titleBlockColour))
            return false;

    const int labels[] = { titleLabelText, numberLabelText, authorLabelText, dateLabelText };
    for (int i = 0; i < 4; ++i)
        if (! ZwriteDXFMText(stream, handleCounter, ZgetUIText(labels[i]), 50, 20, 7.0f, 4, titleBlockColour, labelX,
                             y0 + (4 - i) * rowStep))
            return false;

    const auto* project = ZgetProjectContainer();
    if (project == nullptr)
        return true;

    const auto company = project->ZgetCompanyName().isNotEmpty() ? project->ZgetCompanyName() : project->ZgetName();
    if (! ZwriteDXFMText(stream, handleCounter, company, 290, 30, 10.0f, 5, titleBlockColour, labelX,
                         y0 + titleBoxHeight)
        || ! ZwriteDXFMText(stream, handleCounter, project->ZgetCompanyAddress(), 290, 90, 8.0f, 5, titleBlockColour,
                            labelX, y0 + titleBoxHeight - 30))
        return false;

    const juce::String values[] = { title, number, project->ZgetAuthor(), date };
    for (int i = 0; i < 4; ++i)
        if (! ZwriteDXFMText(stream, handleCounter, values[i], 235, 20, 8.0f, 4, titleBlockColour, valueX,
                             y0 + (4 - i) * rowStep))
            return false;

    return true;
}
