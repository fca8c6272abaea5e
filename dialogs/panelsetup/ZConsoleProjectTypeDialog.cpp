#include "dialogs/panelsetup/ZConsoleProjectTypeDialog.h"

#include "dialogs/detail/ZDialogStyle.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int titleMessage = 362;
constexpr int quarvineDescriptionMessage = 363;
constexpr int tolvenDescriptionMessage = 364;
constexpr int tolvenSeriesText = 804;
constexpr int quarvineSeriesText = 805;
constexpr juce::uint32 titleLineColour = 0xFF000000;
constexpr juce::uint32 separatorColour = 0xFF808080;

void drawPicture(juce::Graphics& g, const juce::Image& picture, int x, int y)
{
    if (picture.isValid())
        g.drawImage(picture, x, y, 150, 70, 0, 0, 150, 70);
}
} // namespace

ZConsoleProjectTypeDialog::ZConsoleProjectTypeDialog()
{
    ZDialogStyle::ZloadResourcePicture(upperPictureName, upperPicture);
    ZDialogStyle::ZloadResourcePicture(lowerPictureName, lowerPicture);
    titleLabel.setText(ZgetMessageText(titleMessage), juce::dontSendNotification);
    upperDescription.setText(ZgetMessageText(tolvenDescriptionMessage), juce::dontSendNotification);
    lowerDescription.setText(ZgetMessageText(quarvineDescriptionMessage), juce::dontSendNotification);
    ZDialogStyle::ZstyleLabel(titleLabel, 18.0f, juce::Justification::centred);
    ZDialogStyle::ZstyleLabel(upperDescription, 15.0f, juce::Justification::centredLeft);
    ZDialogStyle::ZstyleLabel(lowerDescription, 15.0f, juce::Justification::centredLeft);
    upperButton.setButtonText(ZgetUIText(tolvenSeriesText));
    lowerButton.setButtonText(ZgetUIText(quarvineSeriesText));
    for (auto* button : { &lowerButton, &upperButton })
        button->addListener(this);
    for (juce::Component* part : std::initializer_list<juce::Component*> {
             &titleLabel, &lowerDescription, &upperDescription, &lowerButton, &upperButton })
        addAndMakeVisible(part);
    setSize(dialogWidth, dialogHeight);
}

ZConsoleProjectTypeDialog::~ZConsoleProjectTypeDialog() = default;

void ZConsoleProjectTypeDialog::ZsetPictures(const juce::Image& upper, const juce::Image& lower)
{
    upperPicture = upper;
    lowerPicture = lower;
    repaint();
}

void ZConsoleProjectTypeDialog::paint(juce::Graphics& g)
{
    const int w = getWidth();
    drawPicture(g, upperPicture, 50, 65);
    drawPicture(g, lowerPicture, 50, 200);
    g.setColour(juce::Colour(titleLineColour));
    g.drawLine(10.0f, 50.0f, (float) (w - 10), 50.0f);
    g.setColour(juce::Colour(separatorColour));
    g.drawLine(50.0f, 185.0f, (float) (w - 50), 185.0f);
}

void ZConsoleProjectTypeDialog::resized()
{
    const int w = getWidth();
    titleLabel.setBounds(50, 10, w - 100, 40);
    upperDescription.setBounds(220, 65, w - 270, 110);
    upperButton.setBounds(50, 135, 150, 30);
    lowerDescription.setBounds(220, 200, w - 270, 110);
    lowerButton.setBounds(50, 270, 150, 30);
}

void ZConsoleProjectTypeDialog::buttonClicked(juce::Button* button)
{
    if (button == &upperButton)
        ZcloseDialog(tolvenProject);
    else if (button == &lowerButton)
        ZcloseDialog(quarvineProject);
}
