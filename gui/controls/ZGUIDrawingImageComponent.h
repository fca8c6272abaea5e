#pragma once

#include "gui/controls/ZGUIDrawingComponent.h"

class ZDrawingImageComponent;

/** The view of a picture drawing element: the model's picture stretched over the whole element,
    proportions not kept, on a transparent background.

    The picture comes from the model's stored bytes when they are current or can be read again for
    its name; otherwise from the file of that name in the application data folder, from the embedded
    resource of that name, or else the blank picture. Bytes that do not decode leave an empty
    picture, which is not drawn. The name comes from a panel file and is never taken as a path.
    Message thread only. */
class ZGUIDrawingImageComponent : public ZGUIDrawingInactiveComponent
{
public:
    explicit ZGUIDrawingImageComponent(ZComponent* model);

    /** The framework's initialisation, then the picture for the model's name. */
    void ZobjectInitialize() override;

    /** The framework refresh, then the picture from the model's bytes, or the blank picture. */
    void ZobtainDataFromModel() override;

    void paint(juce::Graphics& g) override;

    /** The picture for a name: the file of that name in the application data folder when the name
        is a plain file name and the file holds at most the picture size limit, else the embedded
        resource of that name, else the blank picture (with a warning in the log when the file was
        too large). */
    static juce::Image ZreadNamedPicture(const juce::String& name);

    const juce::Image& ZgetPicture() const noexcept { return picture; }

private:
    ZDrawingImageComponent* imageModel() const;

    juce::Image picture;
    /** The bytes `picture` was decoded from, so that a refresh with the same bytes decodes nothing. */
    juce::MemoryBlock decodedBytes;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZGUIDrawingImageComponent)
};
