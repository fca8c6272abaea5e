#pragma once

#include "ZTestSupport.h"
#include "gui/ZGUIEditorTestSupport.h"
#include "gui/ZGUITestSupport.h"
#include "gui/ZWindowTestSupport.h"
#include "gui/controls/ZGUIDrawingComponent.h"
#include "model/ZModelTestSupport.h"
#include "panels/ZDrawingComponent.h"

#include <gtest/gtest.h>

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

/** Whether a pixel shows any trace of the ink over the background. */
inline bool touchedByInk(juce::Colour pixel, juce::Colour background)
{
    return std::abs(pixel.getRed() - background.getRed()) + std::abs(pixel.getGreen() - background.getGreen())
        + std::abs(pixel.getBlue() - background.getBlue())
        > 24;
}
} // namespace ZGUIDrawingTest
