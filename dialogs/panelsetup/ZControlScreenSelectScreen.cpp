#include "dialogs/panelsetup/ZControlScreenSelectScreen.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "gui/ZGUIThumb.h"

namespace
{
constexpr juce::uint32 cellThumbColour = 0xFF2060C0;
constexpr float cellCaptionFontHeight = 15.0f;

template <typename Part>
Part* entryAt(const std::vector<std::unique_ptr<Part>>& list, int index)
{
    return index >= 0 && index < (int) list.size() ? list[(size_t) index].get() : nullptr;
}
} // namespace

ZControlScreenSelectScreen::ZControlScreenSelectScreen(int cellW, int cellH) : cellWidth(cellW), cellHeight(cellH) {}

ZControlScreenSelectScreen::~ZControlScreenSelectScreen() = default;

void ZControlScreenSelectScreen::ZaddScreen(const juce::Image& picture, const juce::String& caption,
                                            ZGUIComponent* thumbOwner, int thumbIndex)
{
    auto pictureView = std::make_unique<juce::ImageComponent>();
    pictureView->setImage(picture, juce::RectanglePlacement::centred);
    auto captionLabel = std::make_unique<juce::Label>();
    captionLabel->setText(caption, juce::dontSendNotification);
    ZDialogStyle::ZstyleLabel(*captionLabel, cellCaptionFontHeight, juce::Justification::centred);
    auto thumb = std::make_unique<ZGUIThumb>(ZGUIThumb::pointingHand, juce::Colour(cellThumbColour), thumbOwner);
    thumb->ZsetIndex(thumbIndex);

    addAndMakeVisible(*pictureView);
    addAndMakeVisible(*captionLabel);
    addAndMakeVisible(*thumb);
    pictures.push_back(std::move(pictureView));
    captions.push_back(std::move(captionLabel));
    thumbs.push_back(std::move(thumb));
    zupdateLayout();
}

void ZControlScreenSelectScreen::ZclearScreens()
{
    thumbs.clear();
    pictures.clear();
    captions.clear();
}

void ZControlScreenSelectScreen::ZsetScreenWidth(int newWidth)
{
    width = newWidth;
    zupdateLayout();
}

ZGUIThumb* ZControlScreenSelectScreen::ZgetThumb(int index) const
{
    return entryAt(thumbs, index);
}

juce::ImageComponent* ZControlScreenSelectScreen::ZgetPicture(int index) const
{
    return entryAt(pictures, index);
}

juce::Label* ZControlScreenSelectScreen::ZgetCaption(int index) const
{
    return entryAt(captions, index);
}

void ZControlScreenSelectScreen::zupdateLayout()
{
    if (thumbs.empty() || thumbs.size() != pictures.size())
        return;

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
        x += cellWidth + gap;
        if (x + cellWidth + gap > width)
        {
            x = gap;
            y += cellHeight + gap;
        }
    }
    setBounds(0, 0, width, y + cellHeight + gap);
}
