#include "dialogs/panelsetup/detail/ZScreenChoiceGrid.h"

#include "gui/ZGUIComponent.h"
#include "gui/ZGUIThumb.h"

namespace
{
template <typename Part>
Part* entryAt(const std::vector<std::unique_ptr<Part>>& list, int index)
{
    return index >= 0 && index < (int) list.size() ? list[(size_t) index].get() : nullptr;
}

/** A picture that picks its screen as its thumb does: on a touch screen the whole picture is
    the target a finger finds, not the thumb on its corner. */
class PressablePicture final : public juce::ImageComponent
{
public:
    PressablePicture(ZGUIComponent* pictureOwner, int pictureIndex) : owner(pictureOwner), index(pictureIndex) {}

    void mouseDown(const juce::MouseEvent& event) override
    {
        if (owner != nullptr && event.mods.isLeftButtonDown())
            owner->ZperformThumbAction(ZGUIThumb::pointingHand, ZGUIThumb::pressed, 0.0, 0.0, index);
    }

private:
    ZGUIComponent* const owner;
    const int index;
};

/** A display drawn to scale inside a cell: a dark face with its number. */
juce::Image displayPicture(juce::Rectangle<int> area, int number, int cellWidth, int cellHeight)
{
    juce::Image picture(juce::Image::ARGB, cellWidth, cellHeight, true);
    juce::Graphics g(picture);
    const auto cell = juce::Rectangle<float>(0.0f, 0.0f, (float) cellWidth, (float) cellHeight).reduced(8.0f);
    const auto face = area.isEmpty()
        ? cell
        : juce::RectanglePlacement(juce::RectanglePlacement::centred).appliedTo(area.toFloat(), cell);
    g.setColour(juce::Colour(0xFF202020));
    g.fillRect(face);
    g.setColour(juce::Colour(0xFF808080));
    g.drawRect(face, 2.0f);
    g.setColour(juce::Colours::white);
    g.setFont(juce::Font(face.getHeight() * 0.5f, juce::Font::bold));
    g.drawText(juce::String(number), face, juce::Justification::centred, false);
    return picture;
}
} // namespace

ZScreenChoiceGrid::ZScreenChoiceGrid(juce::Component& owner, int cellW, int cellH, Look cellLook)
    : page(owner), cellWidth(cellW), cellHeight(cellH), look(cellLook)
{
}

ZScreenChoiceGrid::~ZScreenChoiceGrid() = default;

void ZScreenChoiceGrid::Zadd(const juce::Image& picture, const juce::String& caption, ZGUIComponent* thumbOwner,
                             int thumbIndex)
{
    auto pictureView = std::make_unique<PressablePicture>(thumbOwner, thumbIndex);
    pictureView->setImage(picture, juce::RectanglePlacement::centred);
    auto captionLabel = std::make_unique<juce::Label>();
    captionLabel->setText(caption, juce::dontSendNotification);
    captionLabel->setFont(juce::Font(look.captionFontHeight));
    captionLabel->setJustificationType(juce::Justification::centred);
    captionLabel->setColour(juce::Label::textColourId, look.captionColour);
    auto thumb = std::make_unique<ZGUIThumb>(ZGUIThumb::pointingHand, look.thumbColour, thumbOwner);
    thumb->ZsetIndex(thumbIndex);

    page.addAndMakeVisible(*pictureView);
    page.addAndMakeVisible(*captionLabel);
    page.addAndMakeVisible(*thumb);
    pictures.push_back(std::move(pictureView));
    captions.push_back(std::move(captionLabel));
    thumbs.push_back(std::move(thumb));
}

void ZScreenChoiceGrid::Zclear()
{
    thumbs.clear();
    pictures.clear();
    captions.clear();
}

std::optional<int> ZScreenChoiceGrid::Zplace(int width)
{
    if (thumbs.empty() || thumbs.size() != pictures.size())
        return std::nullopt;

    int x = gap;
    int y = gap;
    for (size_t i = 0; i < thumbs.size(); ++i)
    {
        auto* thumb = thumbs[i].get();
        auto* picture = entryAt(pictures, (int) i);
        auto* caption = entryAt(captions, (int) i);
        if (thumb == nullptr || picture == nullptr || caption == nullptr)
            continue;
        picture->setBounds(x, y, cellWidth, cellHeight);
        caption->setBounds(x, y + cellHeight, cellWidth, captionHeight);
        thumb->ZsetThumbPosition(x, y);
        if (x + 2 * cellWidth + 2 * gap > width)
        {
            x = gap;
            y += cellHeight + gap;
        }
        else
        {
            x += cellWidth + gap;
        }
    }
    return y + cellHeight + gap;
}

ZGUIThumb* ZScreenChoiceGrid::ZgetThumb(int index) const
{
    return entryAt(thumbs, index);
}

juce::ImageComponent* ZScreenChoiceGrid::ZgetPicture(int index) const
{
    return entryAt(pictures, index);
}

juce::Label* ZScreenChoiceGrid::ZgetCaption(int index) const
{
    return entryAt(captions, index);
}

void ZScreenChoiceGrid::ZdescribeDisplays(int cellW, int cellH, juce::Array<juce::Image>& pictures,
                                          juce::StringArray& captions)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays().displays;
    for (int i = 0; i < displays.size(); ++i)
    {
        const auto area = displays.getReference(i).totalArea;
        pictures.add(displayPicture(area, i + 1, cellW, cellH));
        captions.add(juce::String(i + 1) + ": " + juce::String(area.getWidth()) + " x "
                     + juce::String(area.getHeight()));
    }
}
