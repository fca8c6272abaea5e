#include "text/ZTextLookup.h"
#include "ZTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
constexpr const char* cjkFontName = "Noto Sans CJK SC";

uint32_t readBigEndian32(const juce::MemoryBlock& data, size_t offset)
{
    auto* bytes = static_cast<const uint8_t*>(data.getData()) + offset;
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | uint32_t(bytes[3]);
}

/** The face of an installed font collection (.ttc) whose family is the given name, or null.

    The framework's font list on Linux takes .ttf and .otf files only, and the CJK fonts come as
    collections, so the face is loaded from the file's bytes. The framework opens face 0 of such
    data; pointing the collection's first entry at the wanted face's table directory selects it.
*/
juce::Typeface::Ptr findCollectionFace(const juce::String& family)
{
    for (const auto* folder : { "/usr/share/fonts", "/usr/local/share/fonts" })
        for (const auto& file : juce::File(folder).findChildFiles(juce::File::findFiles, true, "*.ttc"))
        {
            juce::MemoryBlock data;
            if (! file.loadFileAsData(data) || data.getSize() < 12 || readBigEndian32(data, 0) != 0x74746366) // "ttcf"
                continue;

            const auto numFaces = readBigEndian32(data, 8);
            if (data.getSize() < 12 + (size_t) numFaces * 4)
                continue;

            for (uint32_t face = 0; face < numFaces; ++face)
            {
                const auto offset = juce::ByteOrder::swapIfLittleEndian(readBigEndian32(data, 12 + face * 4));
                data.copyFrom(&offset, 12, 4);
                auto typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
                if (typeface != nullptr && typeface->getName() == family)
                    return typeface;
            }
        }
    return nullptr;
}

class ZTextRenderingTest : public ::testing::Test
{
protected:
    // Loading the face reads a large file; the suite shares it and lets it go before the
    // framework's leak check at exit.
    static void SetUpTestSuite()
    {
        if (ZhasDisplay())
            cjkTypeface = findCollectionFace(cjkFontName);
    }

    static void TearDownTestSuite() { cjkTypeface = nullptr; }

    void SetUp() override
    {
        if (! ZhasDisplay())
        {
            GTEST_SKIP() << "needs a display (the test command starts Xvfb)";
        }
        ASSERT_NE(cjkTypeface, nullptr) << "no " << cjkFontName << " face: fonts-noto-cjk is missing";
        ZsetTextLanguage(ZTEXT_SIMPLIFIED_CHINESE);
    }

    void TearDown() override { ZsetTextLanguage(ZTEXT_ENGLISH); }

    static inline juce::Typeface::Ptr cjkTypeface;
};

int countPixelsUnlike(const juce::Image& image, juce::Colour background)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y) != background)
                ++count;
    return count;
}
} // namespace

TEST_F(ZTextRenderingTest, cjkFontIsInstalledAndHasOutlinesForTableTexts)
{
    auto typeface = cjkTypeface;

    // Every character of a message, a UI and a status text, line feeds aside, has a glyph of its own.
    for (const auto* text : { &ZgetMessageText(20), &ZgetUIText(0), &ZgetStatusText(220) })
    {
        const auto line = text->removeCharacters("\n");
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface->getGlyphPositions(line, glyphs, offsets);
        ASSERT_EQ(glyphs.size(), line.length()) << *text;
        for (int i = 0; i < line.length(); ++i)
        {
            if (juce::CharacterFunctions::isWhitespace(line[i]))
                continue;
            juce::Path outline;
            EXPECT_TRUE(typeface->getOutlineForGlyph(glyphs[i], outline)) << "character " << i << " of " << *text;
            EXPECT_FALSE(outline.isEmpty()) << "character " << i << " of " << *text;
        }
    }
}

TEST_F(ZTextRenderingTest, labelWithChineseTableTextDrawsItsGlyphs)
{
    const auto background = juce::Colours::white;
    juce::Label label("Startup", ZgetMessageText(20));
    auto typeface = cjkTypeface;
    label.setFont(juce::Font(typeface).withHeight(30.0f));
    ASSERT_EQ(label.getFont().getTypefacePtr(), typeface);
    label.setJustificationType(juce::Justification::centred);
    label.setColour(juce::Label::backgroundColourId, background);
    label.setColour(juce::Label::textColourId, juce::Colours::black);
    label.setBounds(0, 0, 400, 200);
    ASSERT_TRUE(label.getText().containsChar(0x542f)); // the first character of the Chinese text

    juce::Image image(juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
    {
        juce::Graphics g(image);
        label.paintEntireComponent(g, false);
    }

    // The text lines take a good share of the label; a font without these glyphs draws nothing
    // or a few boxes.
    const int drawn = countPixelsUnlike(image, background);
    EXPECT_GT(drawn, 1500);
    EXPECT_LT(drawn, image.getWidth() * image.getHeight() / 2);

    if (const auto shot = juce::SystemStats::getEnvironmentVariable("ZANVOR_TEXT_SCREENSHOT", {}); shot.isNotEmpty())
    {
        juce::File file(shot);
        file.deleteFile();
        juce::FileOutputStream out(file);
        juce::PNGImageFormat().writeImageToStream(image, out);
    }
}
