#include "mainwindow/ZDanteConnectionViewGUIComponents.h"

#include "app/ZAddressUtilities.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "dialogs/devicesetup/ZDanteDeviceSetupDialog.h"
#include "gui/ZDragAndDropData.h"
#include "gui/ZDragCanvas.h"
#include "gui/ZGUIComponentListener.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZRotatableLabel.h"
#include "gui/ZRotatableLabelList.h"
#include "gui/ZSharedGUIResources.h"
#include "model/ZBaseContainer.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

#include <algorithm>

namespace
{
constexpr int dvSetupText = 185;
constexpr int dvLinkCaptionText = 171;
constexpr int dvIPCaptionText = 22;
constexpr int dvClockCaptionText = 350;
constexpr int dvPrimaryText = 348;
constexpr int dvSecondaryText = 349;
constexpr int dvPreferredLeaderText = 361;
constexpr int dvLabelViewMinimum = 50;
constexpr int dvLabelViewMaximum = 600;
constexpr int dvUnlimited = 99999999;

/** Whether a label can show the text as words: each word, squeezed as far as a label squeezes
    text, fits the width, and a line fits the height. Below that a label shows stray letters. */
bool roomForWords(const juce::String& text, const juce::Font& font, int width, int height)
{
    if (font.getHeight() > (float) height)
        return false;
    const float squeeze = juce::Font::getDefaultMinimumHorizontalScaleFactor();
    for (const auto& word : juce::StringArray::fromTokens(text, " ", ""))
        if (font.getStringWidthFloat(word) * squeeze > (float) width)
            return false;
    return true;
}
} // namespace

//==============================================================================
void ZDanteConnectionDetailDeviceGUIComponent::ZobjectInitialize()
{
    ZDanteDeviceGUIComponent::ZobjectInitialize();
    // Four editors show one device, each at a place of its own: the editor places the view.
    zsetFollowsModel(false, false);
}

void ZDanteConnectionDetailDeviceGUIComponent::zinitialiseWithMinimum(int minimumSize)
{
    // The block's own minimum is for a block with a picture; the strips and the grid go smaller.
    baseMinimumWidth = minimumSize;
    baseMinimumHeight = minimumSize;
    zsetMinimumSize(minimumSize, minimumSize);
    ZDanteConnectionDetailDeviceGUIComponent::ZobjectInitialize();
}

void ZDanteConnectionDetailDeviceGUIComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    ZDanteDeviceGUIComponent::changeListenerCallback(source);
    zrequestEditorRepaint();
}

void ZDanteConnectionDetailDeviceGUIComponent::zrequestEditorRepaint()
{
    zcallGUIComponentListeners([](ZGUIComponentListener& l) { l.ZrepaintDisplay(); });
}

ZDanteConnectionDetailDevice* ZDanteConnectionDetailDeviceGUIComponent::ZgetDetailDevice() const
{
    return dynamic_cast<ZDanteConnectionDetailDevice*>(ZgetDataModel());
}

ZPhysicalDevice* ZDanteConnectionDetailDeviceGUIComponent::zgetBoundPhysicalDevice() const
{
    auto* device = ZgetDetailDevice();
    return device != nullptr ? device->ZgetMappedPhysicalDevice() : nullptr;
}

juce::String ZDanteConnectionDetailDeviceGUIComponent::ZgetReceiveConnectionName(int channel) const
{
    auto* physical = zgetBoundPhysicalDevice();
    return physical != nullptr ? physical->ZgetDanteReceiveConnectionName(channel) : juce::String();
}

int ZDanteConnectionDetailDeviceGUIComponent::ZgetTransmitChannelCount() const
{
    auto* physical = zgetBoundPhysicalDevice();
    return physical != nullptr ? physical->ZgetDanteTransmitChannelCount() : 0;
}

int ZDanteConnectionDetailDeviceGUIComponent::ZgetReceiveChannelCount() const
{
    auto* physical = zgetBoundPhysicalDevice();
    return physical != nullptr ? physical->ZgetDanteReceiveChannelCount() : 0;
}

juce::String ZDanteConnectionDetailDeviceGUIComponent::ZgetDanteDeviceName() const
{
    auto* physical = zgetBoundPhysicalDevice();
    return physical != nullptr ? physical->ZgetDanteDeviceName() : juce::String();
}

//==============================================================================
ZDVDanteOverviewGUIComponent::ZDVDanteOverviewGUIComponent(ZComponent* model)
    : ZDanteConnectionDetailDeviceGUIComponent(model)
{
    ZsetLayout(noPoints, noPoints, pointInset, pointStartOffset, pointStyle);
    if (auto* device = ZgetDetailDevice())
    {
        device->ZaddDanteDetailListener(this);
        listenedDevice = device;
    }
}

ZDVDanteOverviewGUIComponent::~ZDVDanteOverviewGUIComponent()
{
    // The device may be gone already; the model pointer is cleared then.
    if (listenedDevice != nullptr && ZgetDataModel() != nullptr)
        listenedDevice->ZremoveDanteDetailListener(this);
}

bool ZDVDanteOverviewGUIComponent::ZfillPopupMenu(juce::PopupMenu& menu)
{
    menu.addItem(setupItem, ZgetUIText(dvSetupText), true, false);
    return true;
}

void ZDVDanteOverviewGUIComponent::ZperformPopupAction(int itemId)
{
    ZASSERT_MESSAGE_THREAD();
    if (itemId == setupItem)
        if (auto* device = ZgetDetailDevice())
            ZDanteDeviceSetupDialog::ZopenForDanteDevice(device);
}

void ZDVDanteOverviewGUIComponent::ZdanteDetailChangedHandler()
{
    repaint();
}

ZDVDanteOverviewGUIComponent* ZDVDanteOverviewGUIComponent::sourceTileOf(const SourceDetails& details) const
{
    auto* data = ZDragAndDropData::ZfromDescription(details.description);
    if (data == nullptr || data->ZgetKind() != ZDragAndDropData::danteOverviewDevice || data->ZgetData() == this)
        return nullptr;
    // The pointer is only trusted once it is found among the tiles beside this one.
    auto* parent = getParentComponent();
    if (parent == nullptr)
        return nullptr;
    for (auto* child : parent->getChildren())
        if (auto* tile = dynamic_cast<ZDVDanteOverviewGUIComponent*>(child);
            tile != nullptr && static_cast<void*>(tile) == data->ZgetData())
            return tile;
    return nullptr;
}

void ZDVDanteOverviewGUIComponent::setDropFlags(int y)
{
    const bool above = y < getHeight() / 2;
    if (above == dropAbove && ! above == dropBelow)
        return;
    dropAbove = above;
    dropBelow = ! above;
    repaint();
}

void ZDVDanteOverviewGUIComponent::clearDropFlags()
{
    dropAbove = false;
    dropBelow = false;
    repaint();
}

bool ZDVDanteOverviewGUIComponent::isInterestedInDragSource(const SourceDetails& details)
{
    if (sourceTileOf(details) == nullptr)
        return false;
    setDropFlags(details.localPosition.y);
    return true;
}

void ZDVDanteOverviewGUIComponent::itemDragMove(const SourceDetails& details)
{
    setDropFlags(details.localPosition.y);
}

void ZDVDanteOverviewGUIComponent::itemDragExit(const SourceDetails&)
{
    clearDropFlags();
}

void ZDVDanteOverviewGUIComponent::itemDropped(const SourceDetails& details)
{
    ZASSERT_MESSAGE_THREAD();
    auto* source = sourceTileOf(details);
    auto* model = ZgetDataModel();
    auto* sourceModel = source != nullptr ? source->ZgetDataModel() : nullptr;
    auto* container = model != nullptr ? dynamic_cast<ZBaseContainer*>(model->ZgetParent()) : nullptr;
    clearDropFlags();
    if (sourceModel == nullptr || container == nullptr || ZgetEditor() == nullptr
        || sourceModel->ZgetParent() != model->ZgetParent())
        return;

    const int target = model->ZgetDisplayOrder() + (details.localPosition.y >= getHeight() / 2 ? 1 : 0);
    container->ZsetChildDisplayOrder(sourceModel, target);
    // The orders become 0 .. n - 1 again, so that the editors' walk in display order sees them all.
    container->ZrenumberDisplayOrder();
    zrequestEditorRepaint();
}

void ZDVDanteOverviewGUIComponent::mouseDrag(const juce::MouseEvent& event)
{
    auto* container = juce::DragAndDropContainer::findParentDragContainerFor(this);
    if (! event.mods.isLeftButtonDown() || container == nullptr || container->isDragAndDropActive())
        return;
    ZDragAndDropData::Ptr data(new ZDragAndDropData(ZDragAndDropData::danteOverviewDevice));
    data->ZsetData(this);
    // Started from the overview around the tile: a drag started from the tile itself would find
    // drop targets only inside the tile.
    ZDragCanvas::ZstartDrag(*this, juce::var(data.get()), "ZDVDanteOverviewGUIComponent->mouseDrag");
}

juce::String ZDVDanteOverviewGUIComponent::ZgetClockText() const
{
    auto* device = ZgetDetailDevice();
    if (device == nullptr)
        return {};
    const int interfaces = device->ZgetDanteInterfaceCount();
    for (int i = 0; i < std::min(interfaces, 2); ++i)
        if (device->ZgetDanteDeviceClockState(i) == syncClockState)
            return "SYNC";
    return device->ZgetDanteClockStateText();
}

bool ZDVDanteOverviewGUIComponent::ZisClockGreen() const
{
    auto* device = ZgetDetailDevice();
    return device != nullptr && (ZgetClockText() == "SYNC" || device->ZgetDanteClockStateCode() == lockedClockState);
}

void ZDVDanteOverviewGUIComponent::paint(juce::Graphics& g)
{
    const float w = static_cast<float>(getWidth());
    const float h = static_cast<float>(getHeight());
    const auto& fonts = ZgetStandardFontHeights();

    // The block's own colours come back with every read of the device: the tile keeps its own.
    g.setColour(juce::Colour(tileColour));
    g.fillRoundedRectangle(0.0f, 0.0f, w, h, 5.0f);
    if (! ZgetBorderColourValue().isTransparent())
    {
        g.setColour(ZgetBorderColourValue());
        g.drawRoundedRectangle(0.5f, 0.5f, w - 1.0f, h - 1.0f, 5.0f, 1.0f);
    }

    auto* device = ZgetDetailDevice();
    g.setColour(juce::Colour(headerColour));
    g.fillRoundedRectangle(3.0f, 2.0f, w - 6.0f, 30.0f, 5.0f);
    g.setColour(juce::Colour(headerOutlineColour));
    g.drawRoundedRectangle(3.0f, 2.0f, w - 6.0f, 30.0f, 5.0f, 1.0f);
    g.setColour(juce::Colours::white);
    g.setFont(fonts.h12);
    g.drawFittedText(device != nullptr ? device->ZgetDisplayLabel() : juce::String(), 3, 4, getWidth() - 6, 30,
                     juce::Justification::centred, 2);

    g.setColour(juce::Colour(captionColour));
    g.setFont(fonts.h12);
    g.drawText(ZgetUIText(dvLinkCaptionText), 3, 49, 60, 15, juce::Justification::centredRight, true);
    g.drawText(ZgetUIText(dvIPCaptionText), 3, 64, 60, 15, juce::Justification::centredRight, true);
    g.drawText(ZgetUIText(dvClockCaptionText), 3, 79, 60, 15, juce::Justification::centredRight, true);

    if (device != nullptr)
    {
        device->ZgetLastOnlineState(); // refreshes the on-line flag the device remembers
        const int interfaces = std::min(device->ZgetDanteInterfaceCount(), 2);
        const int columnWidth = (getWidth() - 71) / std::max(interfaces, 1);
        const auto portOn = ZSharedGUIResources::ZgetImage(ZSharedImage::networkPortOn);
        const auto portOff = ZSharedGUIResources::ZgetImage(ZSharedImage::networkPortOff);
        for (int i = 0; i < interfaces; ++i)
        {
            const int x = firstColumnX + i * columnWidth;
            g.setColour(juce::Colour(interfaceNameColour));
            g.drawText(ZgetUIText(i == 0 ? dvPrimaryText : dvSecondaryText), x, 32, columnWidth, 15,
                       juce::Justification::centredLeft, true);
            const bool online = device->ZgetDanteInterfaceOnline(i);
            const auto& port = online ? portOn : portOff;
            if (port.isValid())
                g.drawImageAt(port, x, 49);
            g.setColour(juce::Colours::white);
            if (online)
                g.drawText(juce::String(device->ZgetDanteInterfaceSpeed(i)) + " Mbps", x + 30, 49, columnWidth - 30, 15,
                           juce::Justification::centredLeft, true);
            const auto* ip = device->ZgetDanteDeviceIp(i);
            g.drawText(ip != nullptr ? ZipToText(ip) : juce::String(), x, 64, columnWidth, 15,
                       juce::Justification::centredLeft, true);
            g.drawText(device->ZgetDanteDeviceClockStateName(i), x, 79, columnWidth, 15,
                       juce::Justification::centredLeft, true);
        }

        g.setColour(juce::Colours::white);
        g.drawText(ZgetClockText(), 83, clockLineY, 55, 15, juce::Justification::centredLeft, true);
        if (device->ZgetDanteClockPreferredMaster())
        {
            const auto ready = ZSharedGUIResources::ZgetImage(ZSharedImage::readyIcon);
            if (ready.isValid())
                g.drawImageAt(ready, 138, clockLineY);
            g.drawText(ZgetUIText(dvPreferredLeaderText), 138 + ready.getWidth() + 5, clockLineY, 100, 15,
                       juce::Justification::centredLeft, true);
        }
        g.setColour(juce::Colour(ZisClockGreen() ? syncColour : noSyncColour));
        g.fillRoundedRectangle(static_cast<float>(clockSquareX), static_cast<float>(clockSquareY), 12.0f, 12.0f, 5.0f);
    }

    if (ZisSelected())
    {
        g.setColour(juce::Colour(selectedColour));
        g.drawRoundedRectangle(2.0f, 2.0f, w - 4.0f, h - 4.0f, 5.0f, 4.0f);
    }

    juce::Path pointer;
    pointer.addTriangle(257.0f, 50.0f, 267.0f, 40.0f, 267.0f, 60.0f);
    g.setColour(ZisHighlighted() ? juce::Colour(highlightedPointerColour) : juce::Colours::black);
    g.fillPath(pointer);

    if (dropAbove || dropBelow)
    {
        g.setColour(juce::Colour(dropBarColour));
        g.fillRoundedRectangle(2.0f, dropAbove ? 2.0f : h - 12.0f, w - 4.0f, 10.0f, 5.0f);
    }
    contentHeight = clockLineY;
}

//==============================================================================
ZDVDanteIOLabelGUIComponent::ZDVDanteIOLabelGUIComponent(ZComponent* model)
    : ZDanteConnectionDetailDeviceGUIComponent(model)
{
    setInterceptsMouseClicks(false, true);
    zsetMinimumSize(dvLabelViewMinimum, dvLabelViewMinimum);
    zsetMaximumSize(dvLabelViewMaximum, dvLabelViewMaximum);
}

ZDVDanteIOLabelGUIComponent::~ZDVDanteIOLabelGUIComponent() = default;

void ZDVDanteIOLabelGUIComponent::ZobjectInitialize()
{
    zinitialiseWithMinimum(dvLabelViewMinimum);
    zsetMaximumSize(dvLabelViewMaximum, dvLabelViewMaximum);
}

void ZDVDanteIOLabelGUIComponent::ZdetachGUI()
{
    if (nameLabel != nullptr)
        removeChildComponent(nameLabel.get());
    if (channelList != nullptr)
        removeChildComponent(channelList.get());
    // The list points into the arrays: it goes first.
    channelList.reset();
    nameLabel.reset();
    ZDanteConnectionDetailDeviceGUIComponent::ZdetachGUI();
}

void ZDVDanteIOLabelGUIComponent::mouseDrag(const juce::MouseEvent&)
{
    // Label views stay where the strip puts them.
}

void ZDVDanteIOLabelGUIComponent::paint(juce::Graphics& g)
{
    const auto border = ZgetBorderColourValue();
    if (border.isTransparent())
        return;
    g.setColour(border);
    g.drawRoundedRectangle(1.5f, 1.5f, static_cast<float>(getWidth()) - 3.0f, static_cast<float>(getHeight()) - 3.0f,
                           5.0f, 1.0f);
}

void ZDVDanteIOLabelGUIComponent::zcreateLabels()
{
    if (nameLabel == nullptr)
    {
        nameLabel = std::make_unique<ZRotatableLabel>(juce::Colour(nameBackground), juce::Colours::white);
        nameLabel->ZsetFontHeight(12.0f);
        nameLabel->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*nameLabel);
    }
    if (channelList == nullptr)
    {
        channelList = std::make_unique<ZRotatableLabelList>(juce::Colour(listBackground), juce::Colours::white);
        channelList->ZsetRowHeight(rowHeight);
        channelList->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*channelList);
    }
}

void ZDVDanteIOLabelGUIComponent::zreadLabels(bool transmit)
{
    auto* device = ZgetDetailDevice();
    if (nameLabel != nullptr)
        nameLabel->ZsetText(device != nullptr ? device->ZgetDisplayLabel() : juce::String());
    if (channelList == nullptr)
        return;
    // The list must never point at texts that are replaced under it.
    channelList->ZsetRows(nullptr, 0);
    channelList->ZsetAlternativeRows(nullptr, 0);
    channelNames.clear();
    channelLabels.clear();
    if (device == nullptr)
        return;
    const int count = transmit ? ZgetTransmitChannelCount() : ZgetReceiveChannelCount();
    channelNames = transmit ? device->ZgetDanteTransmitChannelNames() : device->ZgetDanteReceiveChannelNames();
    while (channelNames.size() < count)
        channelNames.add({});
    channelList->ZsetRows(channelNames.begin(), count);
    if (transmit)
    {
        channelLabels = device->ZgetDanteTransmitChannelLabels();
        // Labels read for another count than the names' are not shown against them.
        if (channelLabels.size() == count)
            channelList->ZsetAlternativeRows(channelLabels.begin(), count);
    }
    channelList->repaint();
}

//==============================================================================
ZDVDanteHorTransmitterGUIComponent::ZDVDanteHorTransmitterGUIComponent(ZComponent* model)
    : ZDVDanteIOLabelGUIComponent(model)
{
    ZsetLayout(noPoints, bottomRow, 10, 3, 1);
}

void ZDVDanteHorTransmitterGUIComponent::ZattachGUI()
{
    zcreateLabels();
    nameLabel->ZsetRotationAndJustification(ZRotatableLabel::notTurned, ZRotatableLabel::centred);
    channelList->ZsetRotationAndJustification(ZRotatableLabel::quarterTurn, ZRotatableLabel::left);
    zreadLabels(true);
    ZDVDanteIOLabelGUIComponent::ZattachGUI();
    resized();
}

void ZDVDanteHorTransmitterGUIComponent::ZobtainDataFromModel()
{
    zreadLabels(true);
    ZDVDanteIOLabelGUIComponent::ZobtainDataFromModel();
}

void ZDVDanteHorTransmitterGUIComponent::resized()
{
    ZDVDanteIOLabelGUIComponent::resized();
    const int w = getWidth();
    const int h = getHeight();
    if (nameLabel != nullptr)
        nameLabel->setBounds(1, 1, w - 2, 29);
    // The list's own rectangle before its quarter turn: it then covers x 10 to 10 + 13 x count and
    // y 30 to h - 23, one upward-reading column per channel.
    if (channelList != nullptr)
        channelList->setBounds(-30, 10, std::max(h - 53, 0), rowHeight * channelList->ZgetRowCount());
}

//==============================================================================
ZDVDanteVerReceiverGUIComponent::ZDVDanteVerReceiverGUIComponent(ZComponent* model) : ZDVDanteIOLabelGUIComponent(model)
{
    ZsetLayout(rightColumn, noPoints, 3, 10, 2);
}

void ZDVDanteVerReceiverGUIComponent::ZattachGUI()
{
    zcreateLabels();
    nameLabel->ZsetRotationAndJustification(ZRotatableLabel::quarterTurn, ZRotatableLabel::centred);
    channelList->ZsetRotationAndJustification(ZRotatableLabel::notTurned, ZRotatableLabel::right);
    zreadLabels(false);
    ZDVDanteIOLabelGUIComponent::ZattachGUI();
    resized();
}

void ZDVDanteVerReceiverGUIComponent::ZobtainDataFromModel()
{
    zreadLabels(false);
    ZDVDanteIOLabelGUIComponent::ZobtainDataFromModel();
}

void ZDVDanteVerReceiverGUIComponent::resized()
{
    ZDVDanteIOLabelGUIComponent::resized();
    const int w = getWidth();
    const int h = getHeight();
    if (nameLabel != nullptr)
        nameLabel->setBounds(-1, 1, std::max(h - 2, 0), 29);
    if (channelList != nullptr)
        channelList->setBounds(30, 10, std::max(w - 53, 0), rowHeight * channelList->ZgetRowCount());
}

//==============================================================================
ZDVDanteDetailGUIComponent::ZDVDanteDetailGUIComponent(ZComponent* model)
    : ZDanteConnectionDetailDeviceGUIComponent(model)
{
    setInterceptsMouseClicks(false, true);
    ZsetLayout(matrix, matrix, 10, 10, 3);
    zsetMinimumSize(dvLabelViewMinimum, dvLabelViewMinimum);
    zsetMaximumSize(300, 400);
}

ZDVDanteDetailGUIComponent::~ZDVDanteDetailGUIComponent() = default;

void ZDVDanteDetailGUIComponent::ZobjectInitialize()
{
    zinitialiseWithMinimum(dvLabelViewMinimum);
    // The block spans the whole grid, however many devices it holds.
    zsetMaximumSize(dvUnlimited, dvUnlimited);
}

void ZDVDanteDetailGUIComponent::ZattachGUI()
{
    if (warningLabel == nullptr)
    {
        warningLabel = std::make_unique<juce::Label>(juce::String(), ZgetUIText(sameDeviceText));
        warningLabel->setColour(juce::Label::backgroundColourId, juce::Colour(warningBackground));
        warningLabel->setColour(juce::Label::textColourId, juce::Colour(warningTextColour));
        warningLabel->setFont(juce::Font(10.0f));
        warningLabel->setJustificationType(juce::Justification::centred);
        // It fills its bounds with an opaque colour, so the cross-points under it need no drawing.
        warningLabel->setOpaque(true);
        addAndMakeVisible(*warningLabel);
    }
    ZDanteConnectionDetailDeviceGUIComponent::ZattachGUI();
    // Above the block's own cross-points, which cannot be routed.
    warningLabel->toFront(false);
    resized();
}

void ZDVDanteDetailGUIComponent::ZdetachGUI()
{
    if (warningLabel != nullptr)
        removeChildComponent(warningLabel.get());
    warningLabel.reset();
    ZDanteConnectionDetailDeviceGUIComponent::ZdetachGUI();
}

void ZDVDanteDetailGUIComponent::paint(juce::Graphics&) {}

void ZDVDanteDetailGUIComponent::resized()
{
    ZDanteConnectionDetailDeviceGUIComponent::resized();
    if (warningLabel != nullptr)
    {
        warningLabel->setBounds(pointInset, pointStartOffset, 13 * ZgetTransmitChannelCount(),
                                13 * ZgetReceiveChannelCount());
        // Over a device of one or two channels the warning has no room: the plate alone marks the
        // points, and the text stays readable as its tooltip instead of as a few stray letters.
        const auto text = ZgetUIText(sameDeviceText);
        const auto inside = warningLabel->getBorderSize().subtractedFrom(warningLabel->getLocalBounds());
        const bool fits = roomForWords(text, warningLabel->getFont(), inside.getWidth(), inside.getHeight());
        warningLabel->setText(fits ? text : juce::String(), juce::dontSendNotification);
        warningLabel->setTooltip(text);
    }
}
