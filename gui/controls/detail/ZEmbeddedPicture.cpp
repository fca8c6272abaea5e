#include "gui/controls/detail/ZEmbeddedPicture.h"

#include "app/ZImageDecoding.h"
#include "app/ZNamedResources.h"

juce::Image ZEmbeddedPicture::Zget(const char* name)
{
    // Views repaint and reload often; a resource is decoded once and then shared.
    const auto key = juce::String("ZEmbeddedPicture:") + name;
    const auto hash = key.hashCode64();
    auto image = juce::ImageCache::getFromHashCode(hash);
    if (image.isValid())
        return image;

    int size = 0;
    const char* bytes = ZgetNamedResource(name, size);
    if (bytes == nullptr || size <= 0)
        return {};
    image = ZImageDecoding::ZdecodeImage(bytes, static_cast<std::size_t>(size), name);
    if (image.isValid())
        juce::ImageCache::addImageToCache(image, hash);
    return image;
}
