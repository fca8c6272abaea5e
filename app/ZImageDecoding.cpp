#include "app/ZImageDecoding.h"

#include "app/ZLog.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

// jpeglib.h leaves its callers to declare FILE and size_t first.
#include <jpeglib.h>

namespace ZImageDecoding
{
namespace
{
// The library functions below leave through longjmp on every error, so each function that calls
// setjmp holds no object with a destructor: the jump would skip it. Buffers live in the callers.

constexpr std::uint8_t pngSignature[8] { 137, 80, 78, 71, 13, 10, 26, 10 };

/** Ancillary chunks larger than this are dropped by the PNG library instead of being allocated. */
constexpr png_alloc_size_t pngChunkLimit = 8 * 1024 * 1024;

std::uint32_t bigEndian32(const std::uint8_t* bytes)
{
    return ((std::uint32_t) bytes[0] << 24) | ((std::uint32_t) bytes[1] << 16) | ((std::uint32_t) bytes[2] << 8)
        | (std::uint32_t) bytes[3];
}

std::optional<juce::String> sizeFault(juce::int64 width, juce::int64 height)
{
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide || width * height > maxPixels)
        return "a picture of " + juce::String(width) + " x " + juce::String(height) + " pixels is outside the limits ("
            + juce::String(maxSide) + " pixels a side, " + juce::String(maxPixels) + " pixels)";
    return std::nullopt;
}

bool isChunkLetter(std::uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/** Walks the chunks from the signature to IEND: every length inside the data, every type made of
    letters, every CRC right, IHDR first with a size inside the limits. */
std::optional<juce::String> pngStructureFault(const std::uint8_t* bytes, std::size_t size)
{
    std::size_t at = sizeof(pngSignature);
    for (bool first = true;; first = false)
    {
        const auto where = " at byte offset " + juce::String((juce::int64) at);
        if (size - at < 12)
            return "the data ends inside the chunk" + where + " (no IEND chunk)";

        const auto length = bigEndian32(bytes + at);
        const auto* type = bytes + at + 4;
        if (length > 0x7fffffffu || length > size - at - 12)
            return "the chunk" + where + " claims " + juce::String((juce::int64) length)
                + " bytes, more than the data holds";
        if (! (isChunkLetter(type[0]) && isChunkLetter(type[1]) && isChunkLetter(type[2]) && isChunkLetter(type[3])))
            return "the chunk" + where + " has no valid type";

        const juce::String name(reinterpret_cast<const char*>(type), 4);
        const auto crc = crc32(crc32(0L, Z_NULL, 0), type, (uInt) length + 4);
        if (crc != bigEndian32(type + 4 + length))
            return "the " + name + " chunk" + where + " fails its CRC";

        if (first)
        {
            if (name != "IHDR" || length != 13)
                return juce::String("the first chunk is not a 13-byte IHDR chunk");
            if (auto fault = sizeFault(bigEndian32(type + 4), bigEndian32(type + 8)))
                return fault;
        }
        if (name == "IEND")
            return std::nullopt;
        at += 12 + (std::size_t) length;
    }
}

struct PngSource
{
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    bool hasAlpha = false;
    std::jmp_buf jump;
    char message[256] {};
};

void leavePng(png_structp png, png_const_charp message)
{
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof(source->message), "%s", message != nullptr ? message : "");
    std::longjmp(source->jump, 1);
}

void ignorePngWarning(png_structp, png_const_charp) {}

void readPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->at)
        png_error(png, "the data ends inside a chunk");
    std::memcpy(out, source->data + source->at, count);
    source->at += count;
}

bool readPngInfo(png_structp png, png_infop info, PngSource& source)
{
    if (setjmp(source.jump) != 0)
        return false;

    png_set_read_fn(png, &source, readPngBytes);
    png_set_user_limits(png, (png_uint_32) maxSide, (png_uint_32) maxSide);
    png_set_chunk_malloc_max(png, pngChunkLimit);
    png_read_info(png, info);

    source.hasAlpha =
        (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Every picture arrives as 8-bit RGBA rows.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool readPngRows(png_structp png, PngSource& source, png_bytepp rows)
{
    if (setjmp(source.jump) != 0)
        return false;

    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

struct PngReadGuard
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReadGuard()
    {
        if (png != nullptr)
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    }
};

juce::Image decodePng(const std::uint8_t* bytes, std::size_t size, juce::String& fault)
{
    if (auto structureFault = pngStructureFault(bytes, size))
    {
        fault = *structureFault;
        return {};
    }

    PngReadGuard guard;
    guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (guard.png != nullptr)
        guard.info = png_create_info_struct(guard.png);
    if (guard.info == nullptr)
    {
        fault = "the PNG reader cannot be set up";
        return {};
    }

    PngSource source;
    source.data = bytes;
    source.size = size;
    png_set_error_fn(guard.png, &source, leavePng, ignorePngWarning);
    if (! readPngInfo(guard.png, guard.info, source))
    {
        fault = "damaged PNG: " + juce::String(source.message);
        return {};
    }

    const auto width = png_get_image_width(guard.png, guard.info);
    const auto height = png_get_image_height(guard.png, guard.info);
    if (auto limits = sizeFault(width, height))
    {
        fault = *limits;
        return {};
    }
    const std::size_t stride = (std::size_t) width * 4;
    if (png_get_rowbytes(guard.png, guard.info) != stride)
    {
        fault = "the PNG rows do not come out as 8-bit RGBA";
        return {};
    }

    std::vector<std::uint8_t> pixels(stride * height);
    std::vector<png_bytep> rows(height);
    for (std::size_t y = 0; y < height; ++y)
        rows[y] = pixels.data() + stride * y;
    if (! readPngRows(guard.png, source, rows.data()))
    {
        fault = "damaged PNG: " + juce::String(source.message);
        return {};
    }

    juce::Image image(source.hasAlpha ? juce::Image::ARGB : juce::Image::RGB, (int) width, (int) height,
                      source.hasAlpha);
    const juce::Image::BitmapData out(image, juce::Image::BitmapData::writeOnly);
    const bool withAlpha = image.hasAlphaChannel();
    for (int y = 0; y < (int) height; ++y)
    {
        const auto* in = rows[(std::size_t) y];
        auto* line = out.getLinePointer(y);
        for (int x = 0; x < (int) width; ++x, in += 4, line += out.pixelStride)
        {
            if (withAlpha)
            {
                auto* pixel = reinterpret_cast<juce::PixelARGB*>(line);
                pixel->setARGB(in[3], in[0], in[1], in[2]);
                pixel->premultiply();
            }
            else
                reinterpret_cast<juce::PixelRGB*>(line)->setARGB(0xff, in[0], in[1], in[2]);
        }
    }
    return image;
}

struct JpegErrors
{
    // First, so that the library's pointer to its error manager is also a pointer to this.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void leaveJpeg(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

/** A progressive JPEG may hold any number of scans, each one a pass over the whole picture; real
    pictures hold about ten. */
constexpr int jpegScanLimit = 500;

void limitJpegScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= jpegScanLimit)
        return;
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    std::snprintf(errors->message, sizeof(errors->message), "more than %d scans", jpegScanLimit);
    std::longjmp(errors->jump, 1);
}

void ignoreJpegMessage(j_common_ptr, int) {}
void ignoreJpegOutput(j_common_ptr) {}

bool createJpeg(jpeg_decompress_struct& jpeg, JpegErrors& errors)
{
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_create_decompress(&jpeg);
    return true;
}

bool readJpegHeader(jpeg_decompress_struct& jpeg, JpegErrors& errors, const std::uint8_t* bytes, std::size_t size)
{
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_mem_src(&jpeg, bytes, (unsigned long) size);
    jpeg_read_header(&jpeg, TRUE);
    return true;
}

bool startJpeg(jpeg_decompress_struct& jpeg, JpegErrors& errors)
{
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg.out_color_space = JCS_RGB;
    jpeg_start_decompress(&jpeg);
    return true;
}

bool readJpegLine(jpeg_decompress_struct& jpeg, JpegErrors& errors, JSAMPROW line)
{
    if (setjmp(errors.jump) != 0)
        return false;
    return jpeg_read_scanlines(&jpeg, &line, 1) == 1;
}

struct JpegGuard
{
    jpeg_decompress_struct& jpeg;
    ~JpegGuard() { jpeg_destroy_decompress(&jpeg); }
};

juce::Image decodeJpeg(const std::uint8_t* bytes, std::size_t size, juce::String& fault)
{
    JpegErrors errors {};
    jpeg_decompress_struct jpeg {};
    jpeg.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveJpeg;
    errors.manager.emit_message = ignoreJpegMessage;
    errors.manager.output_message = ignoreJpegOutput;
    if (! createJpeg(jpeg, errors))
    {
        fault = "the JPEG reader cannot be set up";
        return {};
    }
    const JpegGuard guard { jpeg };
    jpeg_progress_mgr progress {};
    progress.progress_monitor = limitJpegScans;
    jpeg.progress = &progress;

    if (! readJpegHeader(jpeg, errors, bytes, size))
    {
        fault = "damaged JPEG: " + juce::String(errors.message);
        return {};
    }
    if (auto limits = sizeFault(jpeg.image_width, jpeg.image_height))
    {
        fault = *limits;
        return {};
    }
    if (! startJpeg(jpeg, errors))
    {
        fault = "damaged JPEG: " + juce::String(errors.message);
        return {};
    }
    const auto width = (int) jpeg.output_width;
    const auto height = (int) jpeg.output_height;
    if (jpeg.output_components != 3 || sizeFault(width, height))
    {
        fault = "the JPEG rows do not come out as RGB";
        return {};
    }

    std::vector<JSAMPLE> row((std::size_t) width * 3);
    juce::Image image(juce::Image::RGB, width, height, false);
    {
        const juce::Image::BitmapData out(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < height; ++y)
        {
            if (! readJpegLine(jpeg, errors, row.data()))
            {
                fault = "damaged JPEG: " + juce::String(errors.message);
                return {};
            }
            auto* line = out.getLinePointer(y);
            for (int x = 0; x < width; ++x, line += out.pixelStride)
                reinterpret_cast<juce::PixelRGB*>(line)->setARGB(
                    0xff, row[(std::size_t) x * 3], row[(std::size_t) x * 3 + 1], row[(std::size_t) x * 3 + 2]);
        }
    }
    // The rows are all read; a fault in what trails them does not take the picture back.
    jpeg_abort_decompress(&jpeg);
    return image;
}

/** Reads the blocks of a GIF: byte counts inside the data, sub-blocks joined. */
struct GifBytes
{
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    bool has(std::size_t count) const { return count <= size - at; }
    std::uint8_t next() { return data[at++]; }
    int little16(std::size_t offset) const { return data[at + offset] | (data[at + offset + 1] << 8); }

    /** The sub-blocks up to their terminator; a chain cut short by the end of the data gives what
        is there. */
    void readSubBlocks(std::vector<std::uint8_t>* into)
    {
        while (has(1))
        {
            const std::size_t length = next();
            if (length == 0)
                return;
            const auto taken = std::min(length, size - at);
            if (into != nullptr)
                into->insert(into->end(), data + at, data + at + taken);
            at += taken;
        }
    }
};

/** Expands the LZW codes of one GIF picture into colour indices, at most `count` of them. Codes
    that refer past the table end the picture there, as a cut stream does. */
std::vector<std::uint8_t> expandGifCodes(const std::vector<std::uint8_t>& codes, int minimumCodeSize, std::size_t count)
{
    constexpr int tableSize = 4096;
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    std::vector<std::uint16_t> prefix(tableSize), stack;
    std::vector<std::uint8_t> suffix(tableSize), indices;
    for (int i = 0; i < clear; ++i)
        suffix[(std::size_t) i] = (std::uint8_t) i;
    indices.reserve(count);
    stack.reserve(tableSize + 1);

    int codeSize = minimumCodeSize + 1;
    int nextCode = clear + 2;
    int previous = -1;
    std::uint8_t first = 0;
    std::size_t bit = 0;
    const std::size_t bits = codes.size() * 8;
    while (indices.size() < count && bit + (std::size_t) codeSize <= bits)
    {
        int code = 0;
        for (int i = 0; i < codeSize; ++i, ++bit)
            code |= ((codes[bit >> 3] >> (bit & 7)) & 1) << i;

        if (code == clear)
        {
            codeSize = minimumCodeSize + 1;
            nextCode = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end || code > nextCode || (previous < 0 && code >= clear))
            break;
        if (previous < 0)
        {
            first = (std::uint8_t) code;
            indices.push_back(first);
            previous = code;
            continue;
        }

        // Every table entry's prefix is a smaller code, so the walk ends within the table's size.
        const int incoming = code;
        if (code == nextCode)
        {
            stack.push_back(first);
            code = previous;
        }
        while (code >= clear)
        {
            stack.push_back(suffix[(std::size_t) code]);
            code = prefix[(std::size_t) code];
        }
        first = (std::uint8_t) code;
        stack.push_back(first);

        if (nextCode < tableSize)
        {
            prefix[(std::size_t) nextCode] = (std::uint16_t) previous;
            suffix[(std::size_t) nextCode] = first;
            if (++nextCode == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = incoming;

        while (! stack.empty() && indices.size() < count)
        {
            indices.push_back((std::uint8_t) stack.back());
            stack.pop_back();
        }
        stack.clear();
    }
    return indices;
}

/** The rows of an interlaced picture in the order its data holds them. */
std::vector<int> gifRowOrder(int height, bool interlaced)
{
    std::vector<int> order;
    order.reserve((std::size_t) height);
    if (! interlaced)
    {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    for (const auto& [start, step] : { std::pair { 0, 8 }, std::pair { 4, 8 }, std::pair { 2, 4 }, std::pair { 1, 2 } })
        for (int y = start; y < height; y += step)
            order.push_back(y);
    return order;
}

/** The first picture of a GIF, transparent where its graphic control block says so; pixels the
    data does not reach stay transparent (or black). */
juce::Image decodeGif(const std::uint8_t* bytes, std::size_t size, juce::String& fault)
{
    GifBytes in { bytes, size };
    if (! in.has(13))
    {
        fault = "the GIF header is cut short";
        return {};
    }
    if (auto limits = sizeFault(in.little16(6), in.little16(8)))
    {
        fault = *limits;
        return {};
    }

    std::array<juce::PixelARGB, 256> palette {};
    const auto readPalette = [&](std::uint8_t flags)
    {
        if ((flags & 0x80) == 0)
            return true;
        const std::size_t colours = (std::size_t) 2 << (flags & 7);
        if (! in.has(colours * 3))
            return false;
        for (std::size_t i = 0; i < colours; ++i, in.at += 3)
            palette[i].setARGB(0xff, bytes[in.at], bytes[in.at + 1], bytes[in.at + 2]);
        return true;
    };

    const auto screenFlags = bytes[10];
    in.at = 13;
    if (! readPalette(screenFlags))
    {
        fault = "the GIF colour table is cut short";
        return {};
    }

    int transparent = -1;
    while (in.has(1))
    {
        const auto block = in.next();
        if (block == ';')
            break;
        if (block == '!')
        {
            if (! in.has(1))
                break;
            const auto label = in.next();
            std::vector<std::uint8_t> extension;
            in.readSubBlocks(&extension);
            if (label == 0xf9 && extension.size() >= 4 && (extension[0] & 1) != 0)
                transparent = extension[3];
            continue;
        }
        if (block != ',')
            continue;

        if (! in.has(9))
            break;
        const int width = in.little16(4);
        const int height = in.little16(6);
        const auto flags = bytes[in.at + 8];
        in.at += 9;
        if (auto limits = sizeFault(width, height))
        {
            fault = *limits;
            return {};
        }
        if (! readPalette(flags) || ! in.has(1))
        {
            fault = "the GIF picture is cut short";
            return {};
        }
        const int minimumCodeSize = in.next();
        if (minimumCodeSize < 1 || minimumCodeSize > 8)
        {
            fault = "the GIF picture has a code size of " + juce::String(minimumCodeSize) + " bits";
            return {};
        }
        std::vector<std::uint8_t> codes;
        in.readSubBlocks(&codes);
        const auto indices = expandGifCodes(codes, minimumCodeSize, (std::size_t) width * (std::size_t) height);

        if (transparent >= 0)
            palette[(std::size_t) transparent].setARGB(0, 0, 0, 0);
        for (auto& colour : palette)
            colour.premultiply();

        juce::Image image(transparent >= 0 ? juce::Image::ARGB : juce::Image::RGB, width, height, true);
        const juce::Image::BitmapData out(image, juce::Image::BitmapData::writeOnly);
        const auto rows = gifRowOrder(height, (flags & 0x40) != 0);
        const bool withAlpha = image.hasAlphaChannel();
        for (std::size_t i = 0; i < indices.size(); ++i)
        {
            const auto x = (int) (i % (std::size_t) width);
            const auto y = rows[i / (std::size_t) width];
            auto* pixel = out.getPixelPointer(x, y);
            if (withAlpha)
                reinterpret_cast<juce::PixelARGB*>(pixel)->set(palette[indices[i]]);
            else
                reinterpret_cast<juce::PixelRGB*>(pixel)->set(palette[indices[i]]);
        }
        return image;
    }

    fault = "the GIF holds no picture";
    return {};
}
} // namespace

juce::Image ZdecodeImage(const void* data, std::size_t size, const juce::String& source)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    juce::String fault;
    juce::Image image;
    if (bytes == nullptr || size == 0)
        fault = "no picture bytes";
    else if (size >= sizeof(pngSignature) && std::memcmp(bytes, pngSignature, sizeof(pngSignature)) == 0)
        image = decodePng(bytes, size, fault);
    else if (size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff)
        image = decodeJpeg(bytes, size, fault);
    else if (size >= 6 && (std::memcmp(bytes, "GIF87a", 6) == 0 || std::memcmp(bytes, "GIF89a", 6) == 0))
        image = decodeGif(bytes, size, fault);
    else
        fault = "not a PNG, JPEG or GIF picture";

    if (fault.isNotEmpty())
    {
        ZwriteLogString(ZLOG_ERROR, "ZImageDecoding::ZdecodeImage: " + source + ": " + fault);
        return {};
    }
    return image;
}

juce::Image ZdecodeImage(const juce::MemoryBlock& bytes, const juce::String& source)
{
    return ZdecodeImage(bytes.getData(), bytes.getSize(), source);
}
} // namespace ZImageDecoding
