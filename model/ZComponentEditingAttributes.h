#pragma once

#include "model/ZBaseObject.h"

/** How an object was last shown in its editor: the editor panel's position and size and the zoom
    scale, saved with the object as one EDIT_ATTR element and restored when it is loaded.

    Built by the factory (definition id 231000) while the holder's element is read; the holder owns
    it. Values that are at their default are not written. Message thread only.
*/
class ZComponentEditingAttributes : public ZBaseObject
{
public:
    static constexpr int definitionId = 231000;

    ZComponentEditingAttributes() = default;

    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** Each returns whether it changed anything. */
    bool ZsetPosition(int newX, int newY) noexcept;
    bool ZsetSize(int newWidth, int newHeight) noexcept;

    /** Takes the scale only when it differs from the stored one by at least 0.01, so the small drift
        of repeated zoom steps does not mark the document changed. A scale that is not a positive
        finite number is refused. */
    bool ZsetScale(double newScale) noexcept;

    int ZgetX() const noexcept { return x; }
    int ZgetY() const noexcept { return y; }
    int ZgetWidth() const noexcept { return width; }
    int ZgetHeight() const noexcept { return height; }
    double ZgetScale() const noexcept { return scale; }

    static constexpr double defaultScale = 1.0;

private:
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    double scale = defaultScale;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZComponentEditingAttributes)
};
