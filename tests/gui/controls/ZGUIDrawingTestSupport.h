#pragma once

#include "ZTestSupport.h"
#include "gui/ZGUIEditorTestSupport.h"
#include "gui/ZGUITestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "gui/controls/ZGUIDrawingComponent.h"
#include "model/ZModelTestSupport.h"
#include "panels/ZDrawingComponent.h"

#include <gtest/gtest.h>

#include <cstring>

#include <memory>
#include <string>
#include <vector>

namespace ZGUIDrawingTest
{
/** Definition ids of the drawing models. */
inline constexpr int labelId = 112100;
inline constexpr int imageId = 112101;
inline constexpr int rectangleId = 112102;
inline constexpr int lineId = 112103;
inline constexpr int ellipseId = 112104;

/** An editor canvas in a window, drawing models read from their elements and their views made by
    the factory from each model's view type. */
class DrawingScene
{
public:
    ~DrawingScene()
    {
        for (auto& view : views)
            if (auto* component = dynamic_cast<juce::Component*>(view.get());
                component != nullptr && component->getParentComponent() != nullptr)
                editor.ZremoveChild(view.get());
        views.clear();
        models.clear();
    }

    /** A model read from its element at (x, y), `width` by `height`, with the attributes. */
    ZDrawingComponent* addModel(int definitionId, juce::Rectangle<int> bounds, const std::string& attributes)
    {
        auto made = ZModelTest::make<ZDrawingComponent>(definitionId);
        const auto element =
            ZModelTest::parse("<COMPONENT DEF_ID=\"" + std::to_string(definitionId) + "\" COMP_ID=\""
                              + std::to_string(nextId++) + "\" X=\"" + std::to_string(bounds.getX()) + "\" Y=\""
                              + std::to_string(bounds.getY()) + "\" WIDTH=\"" + std::to_string(bounds.getWidth())
                              + "\" HEIGHT=\"" + std::to_string(bounds.getHeight()) + "\"" + attributes + "/>");
        EXPECT_NE(made, nullptr);
        EXPECT_NE(element, nullptr);
        if (made == nullptr || element == nullptr || ! made->ZloadXML(*element))
        {
            ADD_FAILURE() << attributes;
            return nullptr;
        }
        models.push_back(std::move(made));
        return models.back().get();
    }

    /** The model's own view on the canvas, in the mode. */
    template <typename View>
    View* show(ZDrawingComponent* model, int mode)
    {
        if (model == nullptr)
            return nullptr;
        auto view = ZBaseObject::ZcreateObjectAs<View>(model->ZgetGUITypeID(), &editor, model);
        EXPECT_NE(view, nullptr);
        if (view == nullptr)
            return nullptr;
        view->ZobjectInitialize();
        view->ZsetDisplayMode(mode, true);
        editor.ZaddLentChild(view.get());
        view->ZattachGUI();
        auto* raw = view.get();
        views.push_back(std::move(view));
        return raw;
    }

    /** A model and its view in one step. */
    template <typename View>
    View* add(int definitionId, juce::Rectangle<int> bounds, const std::string& attributes, int mode)
    {
        return show<View>(addModel(definitionId, bounds, attributes), mode);
    }

    /** A window showing the canvas, made on first use. */
    ZWindowTest::Window& window()
    {
        if (windowHolder == nullptr)
        {
            windowHolder = std::make_unique<ZWindowTest::Window>();
            windowHolder->place(editor.ZgetCanvas(), { 0, 0, 600, 380 });
        }
        return *windowHolder;
    }

    /** The colour at a point of a view, as the window shows it. */
    juce::Colour pixel(const juce::Component& view, juce::Point<int> local)
    {
        auto& shown = window();
        const auto at = shown.getLocalPoint(&view, local);
        return shown.snapshot().getPixelAt(at.x, at.y);
    }

    ZGUITest::RecordingEditor editor;
    std::vector<std::unique_ptr<ZDrawingComponent>> models;
    std::vector<std::unique_ptr<ZGUIComponent>> views;
    std::unique_ptr<ZWindowTest::Window> windowHolder;

private:
    int nextId = 1;
};

/** A PNG of the size whose four quadrants are red, green, blue and yellow, padded with a text
    chunk to exactly `totalBytes` bytes when that is more than the picture needs. */
/** The CRC-32 of PNG chunks (polynomial 0xEDB88320), bit by bit: test pictures are small. */
inline juce::uint32 pngCrc(const unsigned char* bytes, size_t size)
{
    juce::uint32 crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

inline juce::MemoryBlock quadrantPng(int width, int height, size_t totalBytes = 0)
{
    juce::Image image(juce::Image::ARGB, width, height, true);
    {
        juce::Graphics g(image);
        g.setColour(juce::Colours::red);
        g.fillRect(0, 0, width / 2, height / 2);
        g.setColour(juce::Colours::lime);
        g.fillRect(width / 2, 0, width - width / 2, height / 2);
        g.setColour(juce::Colours::blue);
        g.fillRect(0, height / 2, width / 2, height - height / 2);
        g.setColour(juce::Colours::yellow);
        g.fillRect(width / 2, height / 2, width - width / 2, height - height / 2);
    }
    juce::MemoryOutputStream stream;
    juce::PNGImageFormat().writeImageToStream(image, stream);
    auto png = stream.getMemoryBlock();
    constexpr size_t chunkOverhead = 12, iendSize = 12;
    if (totalBytes <= png.getSize() + chunkOverhead + 9)
        return png;

    // A tEXt chunk before IEND: length, type, "Comment\0" and filler, CRC over type and data.
    const size_t dataSize = totalBytes - png.getSize() - chunkOverhead;
    juce::MemoryBlock chunk;
    chunk.setSize(chunkOverhead + dataSize, true);
    auto* bytes = static_cast<unsigned char*>(chunk.getData());
    bytes[0] = (unsigned char) (dataSize >> 24);
    bytes[1] = (unsigned char) (dataSize >> 16);
    bytes[2] = (unsigned char) (dataSize >> 8);
    bytes[3] = (unsigned char) dataSize;
    std::memcpy(bytes + 4, "tEXtComment", 11);
    std::memset(bytes + 16, 'x', dataSize - 8);
    const auto crc = pngCrc(bytes + 4, 4 + dataSize);
    bytes[8 + dataSize] = (unsigned char) (crc >> 24);
    bytes[9 + dataSize] = (unsigned char) (crc >> 16);
    bytes[10 + dataSize] = (unsigned char) (crc >> 8);
    bytes[11 + dataSize] = (unsigned char) crc;

    juce::MemoryBlock padded(png.getData(), png.getSize() - iendSize);
    padded.append(chunk.getData(), chunk.getSize());
    padded.append(static_cast<const char*>(png.getData()) + png.getSize() - iendSize, iendSize);
    return padded;
}

/** Whether a pixel shows any trace of the ink over the background. */
inline bool touchedByInk(juce::Colour pixel, juce::Colour background)
{
    return std::abs(pixel.getRed() - background.getRed()) + std::abs(pixel.getGreen() - background.getGreen())
        + std::abs(pixel.getBlue() - background.getBlue())
        > 24;
}
} // namespace ZGUIDrawingTest
