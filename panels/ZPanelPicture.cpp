#include "panels/ZPanelPicture.h"

#include "app/ZFileUtilities.h"
#include "app/ZMemoryBlockText.h"
#include "app/ZNamedResources.h"
#include "app/ZXMLFile.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZPanelBackgroundImage.h"
#include "text/ZTextLookup.h"

void ZPanelPicture::Zreset()
{
    name = {};
    block = nullptr;
    systemImage = true;
    pending = false;
}

const juce::MemoryBlock& ZPanelPicture::ZgetData() const noexcept
{
    static const juce::MemoryBlock none;
    return block != nullptr ? block->data : none;
}

void ZPanelPicture::ZsetData(juce::MemoryBlock bytes)
{
    ZPanelImageBlock::Ptr fresh(new ZPanelImageBlock());
    fresh->data = std::move(bytes);
    block = fresh;
}

void ZPanelPicture::ZloadXMLAttributes(const juce::XmlElement& element, const Keys& keys, const juce::String& context)
{
    name = element.getStringAttribute(keys.name);
    systemImage = ZxmlToBool(element.getStringAttribute(keys.systemImage));

    block = nullptr;
    if (element.hasAttribute(keys.data))
    {
        juce::MemoryBlock bytes;
        if (ZMemoryBlockText::ZreadMemoryBlockText(element.getStringAttribute(keys.data), bytes,
                                                   context + " " + keys.data.name))
            ZsetData(std::move(bytes));
    }
}

bool ZPanelPicture::ZwriteXMLAttributes(juce::OutputStream& stream, const Keys& keys) const
{
    return ZwriteNameAttribute(stream, keys) && ZwriteDataAttribute(stream, keys)
        && ZwriteSystemImageAttribute(stream, keys);
}

bool ZPanelPicture::ZwriteNameAttribute(juce::OutputStream& stream, const Keys& keys) const
{
    return name.isEmpty() || ZwriteAttribute(stream, keys.name, name);
}

bool ZPanelPicture::ZwriteDataAttribute(juce::OutputStream& stream, const Keys& keys) const
{
    int resourceSize = 0;
    const bool resourceName = ZgetNamedResource(name.toRawUTF8(), resourceSize) != nullptr;
    return resourceName || ! ZhasData() || ZwriteAttribute(stream, keys.data, ZMemoryBlockText::ZtoText(ZgetData()));
}

bool ZPanelPicture::ZwriteSystemImageAttribute(juce::OutputStream& stream, const Keys& keys) const
{
    return ! systemImage || ZwriteAttribute(stream, keys.systemImage, true);
}

bool ZPanelPicture::ZloadImage(juce::String& errorText)
{
    juce::MemoryBlock bytes;
    if (! ZPanelBackgroundImage::ZloadNamedImage(name, bytes, errorText))
        return false;

    ZsetData(std::move(bytes));
    pending = false;
    return true;
}

bool ZPanelPicture::ZreadImageFile(const juce::String& fileName, juce::String& errorText)
{
    juce::MemoryBlock bytes;
    if (! ZPanelBackgroundImage::ZreadImageFile(fileName, bytes, errorText))
        return false;

    ZsetData(std::move(bytes));
    return true;
}

bool ZPanelPicture::ZexportPanelImages(ZQuarvinePanelImageConfig& images, int& warningFlag, juce::String& messages,
                                       bool blankTakesPlace)
{
    if (name.isNotEmpty() && ! ZhasData())
    {
        if (warningFlag == 0)
            warningFlag = 1;
        messages << ZgetMessageText(84) << name << "\n";
        return true;
    }

    // Also a widget without name and bytes takes a place in the set (as an empty image), so the
    // device's image numbers stay those the widgets were given.
    if (! ZhasData() && ! blankTakesPlace)
        return true;
    if (block == nullptr)
        block = new ZPanelImageBlock();

    name = images.ZaddImage(block);
    systemImage = true;
    return true;
}

bool ZPanelPicture::ZwriteDXFImage(juce::OutputStream& stream, int& handleCounter, int width, int x, int y) const
{
    const auto fileName = ZtoPlainFileName(ZgetFileBaseName(name) + ".png");
    auto& state = ZgetDXFExportState();
    auto& entry = state.ZaddImage(fileName, handleCounter);
    if (block != nullptr)
        entry.data = &block->data;

    // The flag by which the export knows that the drawing holds pictures.
    state.hasSystemViewExtras = true;
    return ::ZwriteDXFImage(stream, handleCounter, width, entry, x, y);
}
