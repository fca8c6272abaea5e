#include "model/ZPanelBackgroundImage.h"

#include "app/ZFileUtilities.h"
#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "app/ZSystemSettings.h"
#include "model/ZComponent.h"
#include "model/ZDefinitionAccess.h"
#include "model/ZProjectWebServerContainer.h"
#include "platform/ZRegularFileReader.h"
#include "text/ZTextLookup.h"

namespace ZPanelBackgroundImage
{
namespace
{
juce::String messageText(int id, const char* english)
{
    const auto& text = ZgetMessageText(id);
    return text.isNotEmpty() ? text : juce::String(english);
}

juce::String notFound(const juce::String& path)
{
    return messageText(80, "Image File Not Found:") + path;
}
} // namespace

bool ZisDecodableImage(const juce::MemoryBlock& bytes, const juce::String& source)
{
    return ZImageDecoding::ZdecodeImage(bytes, source).isValid();
}

bool ZreadImageFile(const juce::String& path, juce::MemoryBlock& data, juce::String& errorText)
{
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(path);
    if (path.isEmpty())
    {
        errorText = notFound(file.getFullPathName());
        return false;
    }

    // A project file names the picture; only an ordinary file whose bytes are a picture is taken
    // in, never any other local file, and a pipe or device named instead is not even opened for
    // reading.
    juce::MemoryBlock bytes;
    const auto read = ZRegularFileReader::ZreadRegularFile(file, sizeLimit, bytes);
    switch (read.status)
    {
        case ZRegularFileReader::Status::missing:
            errorText = notFound(file.getFullPathName());
            return false;

        case ZRegularFileReader::Status::tooLarge:
            errorText = messageText(81, "Image File larger than 2M image size limit, size =") + juce::String(read.size);
            return false;

        case ZRegularFileReader::Status::ok:
            if (ZisDecodableImage(bytes, file.getFullPathName()))
            {
                data = std::move(bytes);
                return true;
            }
            break;

        case ZRegularFileReader::Status::notRegular:
        case ZRegularFileReader::Status::unreadable:
            break;
    }

    errorText = messageText(82, "Error opening image file :") + path;
    return false;
}

bool ZloadNamedImage(const juce::String& imageName, juce::MemoryBlock& data, juce::String& errorText)
{
    if (imageName.isEmpty())
    {
        errorText = messageText(83, "No image name specified. Please retry.");
        return false;
    }

    // The name comes from a panel or project file, which may have been made anywhere: taken as a
    // path it could make the program read any file the user can. Only a plain name is looked up,
    // and only in the data folder.
    if (! ZisPlainFileName(imageName))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZPanelBackgroundImage::ZloadNamedImage: Picture name with a folder part "
                        "refused: \""
                            + imageName.replaceCharacters("\r\n", "  ") + "\"");
        errorText = messageText(82, "Error opening image file :") + imageName;
        return false;
    }

    const auto folderPath = ZSystemSettings::Zget().ZgetApplicationDataFolder() + "/" + imageName;
    if (ZreadImageFile(folderPath, data, errorText))
        return true;

    int size = 0;
    const auto resourceName = ZtoResourceName(imageName);
    if (const char* bytes = ZgetNamedResource(resourceName.toRawUTF8(), size); bytes != nullptr && size > 0)
    {
        data.replaceAll(bytes, (size_t) size);
        return true;
    }

    errorText = notFound(folderPath);
    return false;
}

bool ZloadBackgroundImageFile(const juce::String& imageName, juce::MemoryBlock& data, bool& reloadFlag,
                              juce::String& errorText)
{
    if (! ZloadNamedImage(imageName, data, errorText))
        return false;

    reloadFlag = false;
    return true;
}

bool ZcanDropOnContainer(const ZBaseObject* owner, bool isLuaDriver)
{
    const auto* component = dynamic_cast<const ZComponent*>(owner);
    if (component == nullptr)
        return false;

    if (const auto* definition = component->ZgetDefinition())
        if (const auto controlFlag = ZDefinitionAccess::Zget()->ZgetDeviceControlFlag(*definition))
            return *controlFlag;

    return isLuaDriver || dynamic_cast<const ZProjectWebServerContainer*>(owner) != nullptr;
}
} // namespace ZPanelBackgroundImage
