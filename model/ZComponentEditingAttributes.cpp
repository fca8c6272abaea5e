#include "model/ZComponentEditingAttributes.h"

#include "app/ZLog.h"
#include "app/ZNumberReading.h"
#include "definitions/ZObjectVocabulary.h"

#include <cmath>

namespace
{
bool isUsableScale(double value) noexcept
{
    return std::isfinite(value) && value > 0.0;
}
} // namespace

bool ZComponentEditingAttributes::ZloadXMLAttribute(const juce::XmlElement& element)
{
    using namespace ZXMLKeys::EditingAttributes;

    x = ZreadIntAttribute(element, X, 0);
    y = ZreadIntAttribute(element, Y, 0);
    width = ZreadIntAttribute(element, WIDTH, 0);
    height = ZreadIntAttribute(element, HEIGHT, 0);
    // NaN and infinities read as 0, so the check below refuses them with its own line.
    scale = defaultScale;
    if (element.hasAttribute(SCALE) && ! ZparseReal(element.getStringAttribute(SCALE).toRawUTF8(), scale))
        scale = 0.0;

    // A zoom of zero, a negative one or garbage would leave the editor unusable.
    if (! isUsableScale(scale))
    {
        ZwriteLogString(ZLOG_ERROR, "ZComponentEditingAttributes::ZloadXMLAttribute: Invalid SCALE \""
                                        + element.getStringAttribute(SCALE) + "\", using 1.0");
        scale = defaultScale;
    }

    return true;
}

bool ZComponentEditingAttributes::ZwriteXML(juce::OutputStream& stream, int, int contextA, int contextB)
{
    return ZwriteText(juce::String("\n<") + ZXMLKeys::EDIT_ATTR, stream)
        && ZwriteXMLAttribute(stream, contextA, contextB)
        && ZwriteText(juce::String(">\n</") + ZXMLKeys::EDIT_ATTR + ">", stream);
}

bool ZComponentEditingAttributes::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    using namespace ZXMLKeys::EditingAttributes;

    if (! ZBaseObject::ZwriteXMLAttribute(stream, contextA, contextB))
        return false;

    if (x > 0 && ! ZwriteAttribute(stream, X, x))
        return false;
    if (y > 0 && ! ZwriteAttribute(stream, Y, y))
        return false;
    if (width > 0 && ! ZwriteAttribute(stream, WIDTH, width))
        return false;
    if (height > 0 && ! ZwriteAttribute(stream, HEIGHT, height))
        return false;

    // Any zoom other than 1.0 is kept, a zoom-in as much as a zoom-out.
    if (scale != defaultScale && ! ZwriteAttribute(stream, SCALE, scale))
        return false;

    return true;
}

bool ZComponentEditingAttributes::ZsetPosition(int newX, int newY) noexcept
{
    if (newX == x && newY == y)
        return false;

    x = newX;
    y = newY;
    return true;
}

bool ZComponentEditingAttributes::ZsetSize(int newWidth, int newHeight) noexcept
{
    if (newWidth == width && newHeight == height)
        return false;

    width = newWidth;
    height = newHeight;
    return true;
}

bool ZComponentEditingAttributes::ZsetScale(double newScale) noexcept
{
    if (! isUsableScale(newScale))
        return false;

    const auto hundredths = (float) ((newScale - scale) * 100.0);
    if (hundredths < 1.0f && hundredths > -1.0f)
        return false;

    scale = newScale;
    return true;
}
