#include "gui/controls/ZGUIDrawingImageComponent.h"

#include "app/ZFileUtilities.h"
#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "gui/controls/detail/ZEmbeddedPicture.h"
#include "model/ZPanelBackgroundImage.h"
#include "panels/ZDrawingImageComponent.h"

ZGUIDrawingImageComponent::ZGUIDrawingImageComponent(ZComponent* model) : ZGUIDrawingInactiveComponent(model) {}

ZDrawingImageComponent* ZGUIDrawingImageComponent::imageModel() const
{
    return dynamic_cast<ZDrawingImageComponent*>(ZgetDataModel());
}

juce::Image ZGUIDrawingImageComponent::ZreadNamedPicture(const juce::String& name)
{
    bool tooLarge = false;
    // A name from a panel file is looked up only as a plain name inside the data folder, so that a
    // panel made elsewhere cannot have any other file read.
    if (name.isNotEmpty() && ZisPlainFileName(name))
    {
        const juce::File file(ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/" + name);
        if (file.existsAsFile())
        {
            tooLarge = file.getSize() > ZPanelBackgroundImage::sizeLimit;
            juce::MemoryBlock bytes;
            juce::String errorText;
            if (! tooLarge && ZPanelBackgroundImage::ZreadImageFile(file.getFullPathName(), bytes, errorText))
                return ZImageDecoding::ZdecodeImage(bytes, "ZGUIDrawingImageComponent file \"" + name + "\"");
        }
    }

    if (name.isNotEmpty())
    {
        int size = 0;
        if (const char* bytes = ZgetNamedResource(name.toRawUTF8(), size); bytes != nullptr && size > 0)
            return ZEmbeddedPicture::Zget(name.toRawUTF8());
    }

    if (tooLarge)
        ZwriteLog(ZLOG_WARNING, "ZGUIDrawingImageComponent::ZobjectInitialize: Image file too large.");
    return ZEmbeddedPicture::Zget(ZEmbeddedPicture::blankPictureName);
}

void ZGUIDrawingImageComponent::ZobjectInitialize()
{
    ZGUIDrawingInactiveComponent::ZobjectInitialize();
    decodedBytes.reset();
    if (auto* model = imageModel())
        picture = ZreadNamedPicture(model->ZgetPicture().ZgetName());
    else
        picture = {};
}

void ZGUIDrawingImageComponent::ZobtainDataFromModel()
{
    ZGUIDrawingInactiveComponent::ZobtainDataFromModel();
    auto* model = imageModel();
    if (model == nullptr)
        return;

    const auto& stored = model->ZgetPicture();
    juce::String errorText;
    if ((stored.ZhasData() && ! stored.ZisPending()) || model->ZloadImage(errorText))
    {
        const auto& bytes = model->ZgetPicture().ZgetData();
        if (bytes == decodedBytes && decodedBytes.getSize() > 0)
            return;
        decodedBytes = bytes;
        // Undecodable bytes leave an empty picture, which is not drawn; the decoder logs why.
        picture =
            ZImageDecoding::ZdecodeImage(bytes, "ZGUIDrawingImageComponent picture \"" + stored.ZgetName() + "\"");
        return;
    }
    decodedBytes.reset();
    picture = ZEmbeddedPicture::Zget(ZEmbeddedPicture::blankPictureName);
}

void ZGUIDrawingImageComponent::paint(juce::Graphics& g)
{
    ZGUIDrawingInactiveComponent::paint(g);
    if (picture.isValid())
        g.drawImage(picture, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
}
