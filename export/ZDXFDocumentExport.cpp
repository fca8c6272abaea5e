#include "export/ZDXFDocumentExport.h"

#include "app/ZFileUtilities.h"
#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "export/format/ZDXFExportState.h"
#include "export/format/ZDXFWriters.h"
#include "model/ZDocumentContainer.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"

#include <juce_cryptography/juce_cryptography.h>

#include <map>

namespace
{
constexpr const char* creatingFailedLine = "ZProjectContainer::ZsaveDXF: Error creating temp file";
constexpr const char* writingFailedLine = "ZProjectContainer::ZsaveDXF: Error copying temp file";
constexpr const char* handSeedMarker = "\n9\n$HANDSEED\n5\n";

/** The bytes of one embedded section template; empty (with a log line) when it is missing. */
juce::MemoryBlock dxfTemplate(const char* name)
{
    int size = 0;
    const char* bytes = ZgetNamedResource(name, size);
    if (bytes == nullptr || size <= 0)
    {
        ZwriteLogString(ZLOG_ERROR, juce::String("ZDXFDocumentExport: the drawing template ") + name + " is missing");
        return {};
    }
    return { bytes, static_cast<size_t>(size) };
}

/** The header template with its $HANDSEED value replaced; every other byte stays. Empty when the
    template holds no handle seed. */
juce::MemoryBlock headerWithHandSeed(const juce::MemoryBlock& header, const juce::String& seed)
{
    const auto text = header.toString();
    const int marker = text.indexOf(handSeedMarker);
    if (marker < 0)
        return {};
    const int valueStart = marker + (int) strlen(handSeedMarker);
    int valueEnd = text.indexOfChar(valueStart, '\n');
    if (valueEnd < 0)
        valueEnd = text.length();

    juce::MemoryOutputStream out;
    out << text.substring(0, valueStart) << seed << text.substring(valueEnd);
    return out.getMemoryBlock();
}

/** A picture's name as a file name of its own: plain (no separator, "..", drive or control
    character) and ASCII without the characters other systems refuse in names, since the drawing
    can only name files in ASCII and the pictures are meant to travel with it. */
juce::String pictureFileStem(const juce::String& name)
{
    auto plain = ZtoPlainFileName(name);
    juce::String stem;
    for (auto character : plain)
        stem += (character < 32 || character > 126 || juce::String("\\/:*?\"<>|").containsChar(character))
            ? juce::juce_wchar('_')
            : character;
    return ZisPlainFileName(stem) ? stem : ZtoPlainFileName(stem);
}

bool isPNG(const void* bytes, size_t size)
{
    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    return size >= sizeof(signature) && memcmp(bytes, signature, sizeof(signature)) == 0;
}

/** The PNG files of one export run: which file name holds which picture (by content), so a
    second registration of one picture reuses its file and a different picture of the same name
    gets a name of its own. Names are compared without case, as the drawing may be opened where
    file names are. */
class DXFPictureFiles
{
public:
    explicit DXFPictureFiles(juce::File directoryToUse) : directory(std::move(directoryToUse)) {}

    /** The file name (with ".png") that holds these PNG bytes, writing the file when it is new. */
    juce::String fileFor(const juce::String& name, const juce::MemoryBlock& png)
    {
        const auto stem = pictureFileStem(name);
        const auto digest = juce::MD5(png.getData(), png.getSize()).toHexString();
        for (int suffix = 1;; ++suffix)
        {
            const auto fileName = (suffix == 1 ? stem : stem + "_" + juce::String(suffix)) + ".png";
            const auto found = written.find(fileName.toLowerCase());
            if (found == written.end())
            {
                written.emplace(fileName.toLowerCase(), digest);
                ZDXFDocumentExport::ZwriteDXFImageFile(png.getData(), png.getSize(), directory, fileName);
                return fileName;
            }
            if (found->second == digest)
                return fileName;
        }
    }

private:
    juce::File directory;
    std::map<juce::String, juce::String> written;
};

/** A process-wide state that is put back however the run ends: no picture entries left, the next
    document at the first place. */
struct DXFRunReset
{
    ~DXFRunReset()
    {
        auto& state = ZgetDXFExportState();
        state.ZclearImages();
        state.nextX = 50;
    }
};
} // namespace

bool ZDXFDocumentExport::ZsaveDXF(const juce::Array<ZBaseContainer*>& containers, const juce::File& target)
{
    ZASSERT_MESSAGE_THREAD();
    if (containers.isEmpty())
        return false;

    auto& state = ZgetDXFExportState();
    const auto targetFolder = target.getParentDirectory();
    state.folder = juce::File::addTrailingSeparator(targetFolder.getFullPathName());
    state.baseName = ZgetFileBaseName(target.getFullPathName());

    // The target's folder is the user's choice: it is not made up here.
    if (! targetFolder.isDirectory())
    {
        ZwriteLog(ZLOG_ERROR, creatingFailedLine);
        ZwriteLogString(ZLOG_ERROR,
                        "ZDXFDocumentExport: the folder " + targetFolder.getFullPathName() + " does not exist");
        return false;
    }

    ZSafeFileWriter writer(target);
    if (! writer.ZisOpen())
    {
        ZwriteLog(ZLOG_ERROR, creatingFailedLine);
        if (writer.ZisTargetReadOnly())
            ZwriteLogString(ZLOG_ERROR, "ZDXFDocumentExport: " + target.getFullPathName() + " is read-only");
        return false;
    }

    const auto header = dxfTemplate("HEADER_dxf");
    const auto classes = dxfTemplate("CLASSES_dxf");
    const auto tables = dxfTemplate("TABLES_dxf");
    const auto blocks = dxfTemplate("BLOCKS_dxf");
    const auto objects = dxfTemplate("OBJECTS_dxf");
    if (header.isEmpty() || classes.isEmpty() || tables.isEmpty() || blocks.isEmpty() || objects.isEmpty())
        return false;

    DXFRunReset reset;

    // Everything after the header is written first, so the header can carry a handle seed above
    // the last handle used.
    juce::MemoryOutputStream body;
    body << classes << tables << blocks;
    ZwriteDXFEntitiesSectionStart(body);

    int handle = firstHandle;
    for (auto* container : containers)
    {
        auto* document = dynamic_cast<ZDocumentContainer*>(container);
        if (document == nullptr)
            continue;

        const juce::Point<int> origin(state.nextX, documentOriginY);
        const juce::Point<int> size(document->ZgetContainerWidth(), document->ZgetContainerHeight());
        // A document that fails midway keeps what it wrote; the next one goes on (the drawing stays
        // readable, every entity being complete).
        if (! document->ZwriteDXF(body, origin, size, handle))
            ZwriteLogString(ZLOG_WARNING,
                            "ZDXFDocumentExport: the document " + document->ZgetName() + " was not drawn completely");
        state.nextX = origin.x + size.x + documentGap;
    }

    ZwriteDXFEndSection(body);
    body << objects;
    ZwriteDXFImageDefinitions(body);
    ZwriteDXFEndSection(body);
    ZwriteDXFEndOfFile(body);

    // Handles are decimal digit strings read as hexadecimal; the counter's next value, read the
    // same way, lies above every one of them.
    const auto seeded = headerWithHandSeed(header, juce::String(handle));
    if (seeded.isEmpty())
    {
        ZwriteLog(ZLOG_ERROR, "ZDXFDocumentExport: the header template holds no $HANDSEED");
        return false;
    }

    auto& stream = writer.ZgetStream();
    const bool written =
        stream.write(seeded.getData(), seeded.getSize()) && stream.write(body.getData(), body.getDataSize());
    if (! written || ! writer.Zcommit())
    {
        writer.Zabandon();
        ZwriteLog(ZLOG_ERROR, writingFailedLine);
        ZwriteLogString(ZLOG_ERROR, "ZDXFDocumentExport: " + target.getFullPathName() + " could not be written");
        return false;
    }
    return true;
}

bool ZDXFDocumentExport::ZsaveDXFPerDocument(const juce::Array<ZBaseContainer*>& containers,
                                             const juce::StringArray& folders, const juce::StringArray& names)
{
    bool allWritten = true;
    for (int i = 0; i < containers.size(); ++i)
    {
        if (dynamic_cast<ZDocumentContainer*>(containers[i]) == nullptr)
            continue;

        // StringArray answers an empty text past its end.
        const auto path = folders[i] + names[i];
        if (! juce::File::isAbsolutePath(path) || names[i].isEmpty())
        {
            ZwriteLogString(ZLOG_ERROR,
                            "ZDXFDocumentExport: no drawing written to the incomplete path \"" + path + "\"");
            allWritten = false;
            continue;
        }
        allWritten = ZsaveDXF({ containers[i] }, juce::File(path)) && allWritten;
    }
    return allWritten;
}

void ZDXFDocumentExport::ZwriteDXFImageDefinitions(juce::OutputStream& stream)
{
    auto& state = ZgetDXFExportState();
    const auto folderName = state.baseName + "_images";
    DXFPictureFiles files(juce::File::isAbsolutePath(state.folder) ? juce::File(state.folder).getChildFile(folderName)
                                                                   : juce::File());

    for (const auto* image : state.ZgetImages())
    {
        juce::MemoryBlock bytes;
        if (image->data != nullptr)
        {
            bytes = *image->data;
        }
        else
        {
            int size = 0;
            if (const char* resource = ZgetNamedResource(image->resourceName.toRawUTF8(), size))
                bytes.replaceAll(resource, static_cast<size_t>(size));
        }
        if (bytes.isEmpty())
            continue;

        // Undecodable bytes got no IMAGE entity either; pictures in other formats are kept as PNG
        // under the ".png" name the drawing gives them.
        const auto picture = ZImageDecoding::ZdecodeImage(bytes, "drawing picture " + image->resourceName);
        if (! picture.isValid())
            continue;

        if (! isPNG(bytes.getData(), bytes.getSize()))
        {
            juce::MemoryOutputStream png;
            juce::PNGImageFormat().writeImageToStream(picture, png);
            bytes = png.getMemoryBlock();
        }

        const auto fileName = files.fileFor(image->resourceName, bytes);
        ZwriteDXFImageDef(stream, picture.getWidth(), picture.getHeight(), *image,
                          ".\\" + folderName + "\\" + fileName);
    }
}

bool ZDXFDocumentExport::ZwriteDXFImageFile(const void* bytes, size_t size, const juce::File& directory,
                                            const juce::String& fileName)
{
    if (directory == juce::File() || ! ZisPlainFileName(fileName))
    {
        ZwriteLogString(ZLOG_ERROR, "ZDXFDocumentExport: no picture file written for \"" + fileName + "\"");
        return false;
    }

    const auto file = directory.getChildFile(fileName);
    if (! directory.createDirectory() || ! ZwriteFileSafely(file, bytes, size))
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDXFDocumentExport: the picture file " + file.getFullPathName() + " could not be written");
        return false;
    }
    return true;
}
