#include "dialogs/panelsetup/ZTouchNetworkSelectionScreen.h"

#include "app/ZSystemSettings.h"
#include "dialogs/detail/ZDialogStyle.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int titleText = 206;
constexpr int multipleInterfacesText = 949;
} // namespace

ZTouchNetworkSelectionScreen::ZTouchNetworkSelectionScreen()
{
    firstLabel.setText(ZgetUIText(titleText), juce::dontSendNotification);
    secondLabel.setText(ZgetUIText(multipleInterfacesText), juce::dontSendNotification);
    for (auto* label : { &firstLabel, &secondLabel })
    {
        label->setFont(juce::Font(20.0f));
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        label->setJustificationType(juce::Justification::centred);
        addAndMakeVisible(*label);
    }
    juce::Image arrow;
    ZDialogStyle::ZloadResourcePicture("RightArrowIcon_png", arrow);
    nextButton.setImages(false, true, true, arrow, 1.0f, {}, arrow, 0.7f, {}, arrow, 0.5f, {});
    nextButton.addListener(this);
    addAndMakeVisible(interfaceList);
    addAndMakeVisible(nextButton);
    ZsetInterfaces(ZSystemSettings::Zget().ZgetNetworkInterfaceAddresses());
}

ZTouchNetworkSelectionScreen::~ZTouchNetworkSelectionScreen() = default;

void ZTouchNetworkSelectionScreen::ZsetInterfaces(const juce::StringArray& addresses)
{
    auto offered = addresses;
    offered.removeEmptyStrings();
    interfaceList.clear(juce::dontSendNotification);
    for (int i = 0; i < offered.size(); ++i)
        interfaceList.addItem(offered[i], i + 1);
}

void ZTouchNetworkSelectionScreen::ZsetScreenWidth(int width)
{
    screenWidth = width;
    zupdateLayout();
    setBounds(0, 0, screenWidth, screenHeight);
}

void ZTouchNetworkSelectionScreen::zupdateLayout()
{
    const int w = getWidth();
    const int h = getHeight();
    const bool landscape = ZisLandscape();
    const int base = landscape ? ZgetContentColumnWidth() : w;
    const int lw = static_cast<int>((landscape ? 0.26 : 0.234) * base);
    const int contentWidth = static_cast<int>(0.9 * base);
    const int contentX = (base - contentWidth) / 2;
    const int d = h - 160;
    int gap = 0;
    int t = 0;
    if (landscape)
    {
        gap = d >= 24 ? 5 : d / 4;
        t = (d - 2 * gap) / 2;
        nextBounds = { base + (ZgetButtonColumnWidth() - 70) / 2, (h - 70) / 2, 70, 70 };
    }
    else
    {
        gap = d >= 44 ? 10 : d / 4;
        t = (d - 2 * gap) / 3;
        nextBounds = { (w - 70) / 2, h - (t + 35), 70, 70 };
    }
    logoBounds = { (base - lw) / 2, static_cast<int>(0.11 * h), lw, lw * 123 / 527 };
    firstBounds = { contentX, t, contentWidth, 60 };
    secondBounds = { contentX, t + 60 + gap, contentWidth, 60 };
    listBounds = { contentX, t + 120 + 2 * gap, contentWidth, 40 };

    screenHeight = zgetOfferedHeight();
}

void ZTouchNetworkSelectionScreen::resized()
{
    zupdateLayout();
    firstLabel.setBounds(firstBounds);
    secondLabel.setBounds(secondBounds);
    interfaceList.setBounds(listBounds);
    nextButton.setBounds(nextBounds);
}

void ZTouchNetworkSelectionScreen::paint(juce::Graphics& g)
{
    const auto& logo = ZgetImage(logoImage);
    if (logo.isValid())
        g.drawImage(logo, logoBounds.toFloat());
}

void ZTouchNetworkSelectionScreen::buttonClicked(juce::Button* button)
{
    if (button == &nextButton)
        ZnotifyScreenResult(select);
}
