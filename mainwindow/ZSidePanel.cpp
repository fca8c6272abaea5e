#include "mainwindow/ZSidePanel.h"

#include "app/ZNamedResources.h"
#include "gui/ZGUIColours.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
// The notice's text (UI 274) and the colours of the title row and body.
constexpr int onlineNoticeText = 274;

juce::Image loadPicture(const char* name)
{
    int size = 0;
    const char* data = ZgetNamedResource(name, size);
    // Not through the framework's image cache, whose timer would look at the pictures every two
    // seconds for as long as the panels live.
    return data != nullptr ? juce::ImageFileFormat::loadFrom(data, (size_t) size) : juce::Image();
}

std::unique_ptr<juce::ImageButton> makeArrowButton(const char* imageName)
{
    auto button = std::make_unique<juce::ImageButton>(imageName);
    const auto image = loadPicture(imageName);
    button->setImages(false, true, true, image, 0.8f, {}, image, 1.0f, {}, image, 0.6f, {});
    return button;
}
} // namespace

ZSidePanel::ZSidePanel(int panelKind, const juce::String& titleText, const juce::String& tooltip, bool dragRightEdge,
                       const char* collapseImage, const char* expandImage)
    : kind(panelKind), constrainer(std::make_unique<juce::ComponentBoundsConstrainer>()),
      verticalTitle(juce::Colour(ZGUIColours::Dialogs::designModeTitleBar), juce::Colour(ZGUIColours::white)),
      collapseButton(makeArrowButton(collapseImage)), expandButton(makeArrowButton(expandImage))
{
    ZASSERT_MESSAGE_THREAD();
    constrainer->setMinimumWidth(minimumWidth);
    constrainer->setMaximumWidth(maximumWidth);
    // The main window keeps the panel where it belongs; the edge only ever changes the width.
    constrainer->setMinimumOnscreenAmounts(0x0fffffff, 0x0fffffff, 0x0fffffff, 0x0fffffff);
    edge = std::make_unique<juce::ResizableBorderComponent>(this, constrainer.get());
    edge->setBorderThickness(dragRightEdge ? juce::BorderSize<int>(0, 0, 0, edgeThickness)
                                           : juce::BorderSize<int>(0, edgeThickness, 0, 0));

    title.setText(titleText, juce::dontSendNotification);
    title.setJustificationType(juce::Justification::centred);
    title.setTooltip(tooltip);
    title.setColour(juce::Label::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::designModeTitleBar));
    title.setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::white));

    verticalTitle.ZsetText(titleText);
    verticalTitle.ZsetFontHeight(15.0f);
    verticalTitle.ZsetRotationAndJustification(ZRotatableLabel::quarterTurn, ZRotatableLabel::centred);

    collapsedStrip.setTooltip(tooltip);
    collapsedStrip.ZaddClickableLabelListener(this);
    collapsedStrip.setMouseCursor(juce::MouseCursor::PointingHandCursor);

    onlineNotice.setText(ZgetUIText(onlineNoticeText), juce::dontSendNotification);
    onlineNotice.setJustificationType(juce::Justification::centred);
    onlineNotice.setColour(juce::Label::backgroundColourId, juce::Colour(ZGUIColours::Editors::sidePanelBackground));
    onlineNotice.setColour(juce::Label::textColourId, juce::Colour(ZGUIColours::Dialogs::titleText));

    collapseButton->addListener(this);
    expandButton->addListener(this);
    setOpaque(true);
}

ZSidePanel::~ZSidePanel()
{
    collapseButton->removeListener(this);
    expandButton->removeListener(this);
    collapsedStrip.ZremoveClickableLabelListener(this);
}

void ZSidePanel::zaddParts(juce::Component& body)
{
    addAndMakeVisible(body);
    addAndMakeVisible(title);
    addChildComponent(verticalTitle);
    // Above the vertical title, so that a click anywhere on the strip opens the panel.
    addChildComponent(collapsedStrip);
    addAndMakeVisible(*collapseButton);
    addChildComponent(*expandButton);
    addAndMakeVisible(*edge);
    showPartsOfState();
}

//==============================================================================
void ZSidePanel::ZsetCollapsed(bool shouldCollapse)
{
    ZASSERT_MESSAGE_THREAD();
    if (shouldCollapse == collapsed)
        return;
    collapsed = shouldCollapse;
    showPartsOfState();
    ztellResizeListeners();
}

void ZSidePanel::ZsetOnlineMode(int newMode)
{
    ZASSERT_MESSAGE_THREAD();
    mode = newMode;
    if (mode == designMode)
        removeChildComponent(&onlineNotice);
    else if (mode == onlineMode && onlineNotice.getParentComponent() != this)
        addChildComponent(onlineNotice);
    showPartsOfState();
    zonlineModeChanged();
}

void ZSidePanel::showPartsOfState()
{
    collapseButton->setVisible(! collapsed);
    expandButton->setVisible(collapsed);
    verticalTitle.setVisible(collapsed);
    collapsedStrip.setVisible(collapsed);
    // A collapsed strip keeps the width the main window gives it.
    edge->setVisible(! collapsed);
    onlineNotice.setVisible(! collapsed && mode == onlineMode);
    // The edge stays the topmost part, over the notice too.
    edge->toFront(false);
}

void ZSidePanel::ZaddResizeListener(ZTopLevelPanelResizeListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    resizeListeners.Zadd(listener);
}

void ZSidePanel::ZremoveResizeListener(ZTopLevelPanelResizeListener* listener)
{
    ZASSERT_MESSAGE_THREAD();
    resizeListeners.Zremove(listener);
}

void ZSidePanel::ztellResizeListeners()
{
    // The main window answers a report by giving the panel its width; that resize is its own doing
    // and is not reported back to it.
    if (tellingListeners)
        return;
    const juce::Component::SafePointer<ZSidePanel> self(this);
    tellingListeners = true;
    const int panelKind = kind;
    resizeListeners.ZcallLastToFirst([panelKind](ZTopLevelPanelResizeListener& listener)
                                     { listener.ZpanelResized(panelKind); });
    if (self != nullptr)
        tellingListeners = false;
}

void ZSidePanel::buttonClicked(juce::Button* button)
{
    if (button == collapseButton.get())
        ZsetCollapsed(true);
    else if (button == expandButton.get())
        ZsetCollapsed(false);
}

void ZSidePanel::ZclickableLabelMouseUp(const juce::MouseEvent&)
{
    ZsetCollapsed(false);
}

//==============================================================================
void ZSidePanel::zlayOutTitleRow(juce::Rectangle<int> titleBounds, juce::Rectangle<int> buttonBounds)
{
    title.setBounds(titleBounds);
    collapseButton->setBounds(buttonBounds);
    expandButton->setBounds(buttonBounds);
}

void ZSidePanel::zlayOutCollapsedParts()
{
    const int w = getWidth(), h = getHeight();
    // Laid out lying down; the quarter turn stands it up along the strip below the button.
    verticalTitle.setBounds(-collapsedWidth, 0, juce::jmax(0, h - titleHeight), collapsedWidth);
    collapsedStrip.setBounds(0, titleHeight, w, juce::jmax(0, h - titleHeight));
    edge->setBounds(getLocalBounds());
}
