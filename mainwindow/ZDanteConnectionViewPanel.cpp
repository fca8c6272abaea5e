#include "mainwindow/ZDanteConnectionViewPanel.h"

#include "app/ZAlerts.h"
#include "app/ZImageDecoding.h"
#include "app/ZLog.h"
#include "app/ZNamedResources.h"
#include "dante/ZDanteBase.h"
#include "dante/ZDanteConmonProcessor.h"
#include "devices/ZDanteConnectionDetailContainer.h"
#include "devices/ZDanteConnectionDetailDevice.h"
#include "editors/ZDanteOverviewEditor.h"
#include "editors/ZDanteRoutingGridEditors.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZRotatableLabel.h"
#include "model/ZBaseObject.h"
#include "physical/devices/ZPhysicalDevice.h"
#include "physical/devices/ZPhysicalDeviceManager.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
constexpr int noDanteDeviceText = 189;
constexpr int overviewHintText = 177;
constexpr int cornerHintText = 184;
constexpr int overviewBarText = 180;
constexpr int transmittersText = 181;
constexpr int receiversText = 182;
constexpr int interfaceCaptionText = 420;
constexpr int switchQuestionStart = 421;
constexpr int switchQuestionEnd = 422;
constexpr int switchDoneText = 423;

constexpr juce::uint32 overviewBarBackground = 0xff828282, overviewBarTextColour = 0xffd2d2d2;
constexpr juce::uint32 titleBackground = 0xffa2a2a2, titleTextColour = 0xffe2e2e2;
constexpr float guideLineThickness = 2.0f;
constexpr int arrowButtonSize = 20;
constexpr int resizerBorder = 3;
constexpr int unlimitedOnScreen = 0x0FFFFFFF;
constexpr int interfaceBoxWidth = 150, interfaceBoxHeight = 18, interfaceBoxRightGap = 3;
constexpr int interfaceCaptionGap = 160;
constexpr int overviewHintInset = 10, overviewHintTop = 2, overviewHintHeight = 30;
constexpr int overviewTop = 30;

/** Text in the current language, the English text where that one is empty (done by the lookup). */
juce::String uiText(int id)
{
    return ZgetUIText(id);
}

std::unique_ptr<juce::Label> makeHint(const juce::String& text, juce::Justification justification)
{
    auto label = std::make_unique<juce::Label>(juce::String(), text);
    label->setColour(juce::Label::textColourId, juce::Colour(ZDanteConnectionViewPanel::hintColour));
    label->setFont(juce::Font(ZgetStandardFontHeights().h12));
    label->setJustificationType(justification);
    return label;
}

std::unique_ptr<ZRotatableLabel> makeTitle(juce::uint32 background, juce::uint32 textColour, int rotation,
                                           const juce::String& text)
{
    auto label = std::make_unique<ZRotatableLabel>(juce::Colour(background), juce::Colour(textColour));
    label->ZsetRotationAndJustification(rotation, ZRotatableLabel::centred);
    label->ZsetFontHeight(ZgetStandardFontHeights().h12);
    label->ZsetText(text);
    return label;
}

std::unique_ptr<juce::ImageButton> makeArrowButton(const char* name, const char* imageName)
{
    auto button = std::make_unique<juce::ImageButton>(name);
    int size = 0;
    const char* data = ZgetNamedResource(imageName, size);
    const auto image = data != nullptr ? ZImageDecoding::ZdecodeImage(data, (size_t) size, imageName) : juce::Image();
    if (! image.isValid())
        ZwriteLogString(ZLOG_WARNING,
                        "ZDanteConnectionViewPanel::ZDanteConnectionViewPanel: missing picture :"
                            + juce::String(imageName));
    button->setImages(false, true, true, image, 1.0f, juce::Colours::transparentBlack, image, 0.8f,
                      juce::Colours::transparentBlack, image, 0.8f, juce::Colours::transparentBlack);
    button->setSize(arrowButtonSize, arrowButtonSize);
    return button;
}

std::unique_ptr<juce::ComponentBoundsConstrainer> makeConstrainer(int minimumWidth, int minimumHeight, int maximumWidth,
                                                                  int maximumHeight)
{
    auto constrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
    constrainer->setSizeLimits(minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    constrainer->setMinimumOnscreenAmounts(unlimitedOnScreen, unlimitedOnScreen, unlimitedOnScreen, unlimitedOnScreen);
    return constrainer;
}

/** A device known only through Dante, or a maker's device that carries a Dante interface. */
bool carriesDante(const ZPhysicalDevice& device)
{
    return device.ZisDanteOnlyDevice() || device.ZhasDanteProxy();
}
} // namespace

//==============================================================================
std::unique_ptr<ZScrollWindow> ZDanteConnectionViewPanel::showInWindow(juce::Component& editor, bool withScrollBars)
{
    auto window = std::make_unique<ZScrollWindow>();
    window->ZaddScrollWindowListener(this);
    // The panel owns the editors: they go before the document they show, the windows after.
    window->setViewedComponent(&editor, false);
    if (! withScrollBars)
        window->setScrollBarsShown(false, false, false, false);
    addAndMakeVisible(*window);
    return window;
}

ZDanteConnectionViewPanel::ZDanteConnectionViewPanel()
{
    deviceContainer = std::make_unique<ZDanteConnectionDetailContainer>();

    overviewEditor = std::make_unique<ZDanteOverviewEditor>(deviceContainer.get());
    overviewEditor->ZinstantiateContainerGUIComponent();
    overviewEditor->ZaddPanelListener(this);
    overviewWindow = showInWindow(*overviewEditor, true);

    transmittersTitle =
        makeTitle(titleBackground, titleTextColour, ZRotatableLabel::notTurned, uiText(transmittersText));
    addAndMakeVisible(*transmittersTitle);
    transmitterEditor = std::make_unique<ZDanteHorTransmitterEditor>(deviceContainer.get());
    transmitterEditor->ZinstantiateContainerGUIComponent();
    transmitterWindow = showInWindow(*transmitterEditor, false);

    receiversTitle = makeTitle(titleBackground, titleTextColour, ZRotatableLabel::quarterTurn, uiText(receiversText));
    addAndMakeVisible(*receiversTitle);
    receiverEditor = std::make_unique<ZDanteVerReceiverEditor>(deviceContainer.get());
    receiverEditor->ZinstantiateContainerGUIComponent();
    receiverWindow = showInWindow(*receiverEditor, false);

    gridEditor = std::make_unique<ZDanteDetailConnectionEditor>(deviceContainer.get());
    gridEditor->ZinstantiateContainerGUIComponent();
    gridWindow = showInWindow(*gridEditor, true);

    receiverConstrainer = makeConstrainer(smallestStrip, 10, largestStrip, 8192);
    receiverResizer = std::make_unique<juce::ResizableBorderComponent>(receiverWindow.get(), receiverConstrainer.get());
    receiverResizer->setBorderThickness({ 0, 0, 0, resizerBorder });
    addAndMakeVisible(*receiverResizer);

    transmitterConstrainer = makeConstrainer(10, smallestStrip, 8192, largestStrip);
    transmitterResizer =
        std::make_unique<juce::ResizableBorderComponent>(transmitterWindow.get(), transmitterConstrainer.get());
    transmitterResizer->setBorderThickness({ 0, 0, resizerBorder, 0 });
    addAndMakeVisible(*transmitterResizer);

    overviewHint = makeHint(uiText(noDanteDeviceText), juce::Justification::centredLeft);
    cornerHint = makeHint(uiText(noDanteDeviceText), juce::Justification::centredLeft);
    addAndMakeVisible(*overviewHint);
    addAndMakeVisible(*cornerHint);

    if (auto* manager = ZPhysicalDeviceManager::ZgetInstance())
    {
        manager->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, this);
        manager->ZaddPhysicalDeviceListener(ZPhysicalDeviceManager::removedListeners, this);
    }

    minimiseButton = makeArrowButton("Minimize", "LeftArrowIcon_png");
    resumeButton = makeArrowButton("Resume", "RightArrowIcon_png");
    minimiseButton->addListener(this);
    resumeButton->addListener(this);
    addAndMakeVisible(*minimiseButton);
    addChildComponent(*resumeButton);

    overviewBarLabel =
        makeTitle(overviewBarBackground, overviewBarTextColour, ZRotatableLabel::quarterTurn, uiText(overviewBarText));
    addChildComponent(*overviewBarLabel);

    guideLines = std::make_unique<juce::DrawablePath>();
    guideLines->setFill(juce::FillType(juce::Colours::transparentBlack));
    guideLines->setStrokeFill(juce::FillType(juce::Colour(hintColour)));
    guideLines->setStrokeThickness(guideLineThickness);
    // Drawn over the edges of the windows, whose clicks and resizer drags go through it.
    guideLines->setInterceptsMouseClicks(false, false);
    addAndMakeVisible(*guideLines);

    interfaceBox = std::make_unique<juce::ComboBox>();
    interfaceBox->addListener(this);
    addAndMakeVisible(*interfaceBox);

    interfaceCaption = makeHint(ZgetMessageText(interfaceCaptionText), juce::Justification::centredRight);
    addAndMakeVisible(*interfaceCaption);

    selfForDanteReports = this;
    // Without networking the Dante layer is never made; the Console adds the panel when it makes it.
    if (auto* dante = ZDanteBase::ZgetInstanceIfExists())
        dante->ZaddDanteCMMNetworkListener(this);
}

ZDanteConnectionViewPanel::~ZDanteConnectionViewPanel()
{
    // Nothing may reach the panel once it goes: the Dante reports, the manager's and the devices'.
    if (auto* dante = ZDanteBase::ZgetInstanceIfExists())
        dante->ZremoveDanteCMMNetworkListener(this);
    // Without the manager its devices are gone too, and with them the lists the panel was on.
    if (auto* manager = ZPhysicalDeviceManager::ZgetExistingInstance())
    {
        manager->ZremovePhysicalDeviceListener(ZPhysicalDeviceManager::addedListeners, this);
        manager->ZremovePhysicalDeviceListener(ZPhysicalDeviceManager::removedListeners, this);
        for (auto* device : statusDevices)
            device->ZremoveStatusListener(this);
        for (auto* device : danteStatusDevices)
            device->ZremoveDanteStatusListener(this);
    }

    for (auto* window : { overviewWindow.get(), transmitterWindow.get(), receiverWindow.get(), gridWindow.get() })
        window->ZremoveScrollWindowListener(this);
    overviewEditor->ZremovePanelListener(this);

    // The editors show the document and go before it.
    transmitterEditor.reset();
    receiverEditor.reset();
    gridEditor.reset();
    overviewEditor.reset();
    deviceContainer.reset();
}

//==============================================================================
void ZDanteConnectionViewPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    const int o = minimised ? minimisedWidth : overviewWidth;
    const int t = transmitterStripHeight, r = receiverColumnWidth;
    overviewHeight = h - topRowHeight;
    gridWidth = w - o - r - titleHeight;
    gridHeight = h - t - titleHeight;
    const int gridX = o + r + titleHeight, gridY = t + topRowHeight + titleHeight;

    juce::Path path;
    const auto line = [&path](int x1, int y1, int x2, int y2)
    {
        path.startNewSubPath((float) x1, (float) y1);
        path.lineTo((float) x2, (float) y2);
    };
    line(o, 0, o, h);
    line(o, topRowHeight, w, topRowHeight);
    line(o, gridY, gridX, gridY);
    line(gridX, topRowHeight, gridX, gridY);
    guideLines->setPath(path);

    overviewWindow->setBounds(0, overviewTop, o, h - topRowHeight);
    transmittersTitle->setBounds(gridX, topRowHeight, gridWidth, titleHeight);
    transmitterWindow->setBounds(gridX, topRowHeight + titleHeight, gridWidth, t);
    transmitterResizer->setBounds(transmitterWindow->getBounds());
    transmitterEditor->ZsetContainerSize(gridWidth, t);
    receiversTitle->setBounds(-gridY, o, gridHeight, titleHeight);
    receiverWindow->setBounds(o + titleHeight, gridY, r, gridHeight);
    receiverResizer->setBounds(receiverWindow->getBounds());
    receiverEditor->ZsetContainerSize(r, gridHeight);
    gridWindow->setBounds(gridX, gridY, gridWidth, gridHeight);
    cornerHint->setBounds(o, topRowHeight, r + titleHeight, t + titleHeight);
    minimiseButton->setBounds(o - arrowButtonSize, 0, arrowButtonSize, arrowButtonSize);
    resumeButton->setBounds(0, 0, arrowButtonSize, arrowButtonSize);
    overviewHint->setBounds(overviewHintInset, overviewHintTop, overviewWidth - overviewHintInset, overviewHintHeight);
    interfaceBox->setBounds(w - interfaceBoxWidth - interfaceBoxRightGap, 0, interfaceBoxWidth, interfaceBoxHeight);
    interfaceCaption->setBounds(w - gridWidth, 0, gridWidth - interfaceCaptionGap, topRowHeight);
    overviewBarLabel->setBounds(-topRowHeight, 0, h, minimisedWidth);
}

void ZDanteConnectionViewPanel::ZscrollWindowResized(ZScrollWindow* window)
{
    ZASSERT_MESSAGE_THREAD();
    if (window == overviewWindow.get() && ! minimised)
    {
        if (window->getWidth() == overviewWidth)
            return;
        overviewWidth = window->getWidth();
    }
    else if (window == receiverWindow.get())
    {
        if (window->getWidth() == receiverColumnWidth)
            return;
        receiverColumnWidth = window->getWidth();
        receiverEditor->ZsetContainerSize(receiverColumnWidth, window->getHeight());
    }
    else if (window == transmitterWindow.get())
    {
        if (window->getHeight() == transmitterStripHeight)
            return;
        transmitterStripHeight = window->getHeight();
        transmitterEditor->ZsetContainerSize(window->getWidth(), transmitterStripHeight);
    }
    else
    {
        return;
    }
    resized();
}

void ZDanteConnectionViewPanel::ZscrollWindowScrolled(ZScrollWindow* window, int x, int y)
{
    // The strips have no scroll bars of their own: they follow the grid.
    if (window != gridWindow.get())
        return;
    transmitterWindow->setViewPosition(x, 0);
    receiverWindow->setViewPosition(0, y);
}

//==============================================================================
void ZDanteConnectionViewPanel::buttonClicked(juce::Button* button)
{
    if (button == minimiseButton.get())
        ZsetOverviewMinimised(true);
    else if (button == resumeButton.get())
        ZsetOverviewMinimised(false);
}

void ZDanteConnectionViewPanel::ZsetOverviewMinimised(bool shouldBeMinimised)
{
    ZASSERT_MESSAGE_THREAD();
    if (shouldBeMinimised == minimised)
        return;
    minimised = shouldBeMinimised;
    minimiseButton->setVisible(! minimised);
    overviewHint->setVisible(! minimised);
    resumeButton->setVisible(minimised);
    overviewBarLabel->setVisible(minimised);
    resized();
}

//==============================================================================
void ZDanteConnectionViewPanel::ZdanteConmonManagerInterfaceChangedHandler(const juce::String& interfaceName)
{
    // The Dante thread never waits for the message thread: the change is posted, and dropped
    // there when the panel has gone meanwhile.
    juce::MessageManager::callAsync(
        [panel = selfForDanteReports, name = interfaceName.toStdString()]
        {
            if (auto* target = panel.get())
                target->ZselectInterface(juce::String::fromUTF8(name.c_str()));
        });
}

void ZDanteConnectionViewPanel::ZdanteConmonManagerInterfaceListChangedHandler(const juce::StringArray& interfaceNames)
{
    std::vector<std::string> names;
    for (const auto& name : interfaceNames)
        names.push_back(name.toStdString());
    juce::MessageManager::callAsync(
        [panel = selfForDanteReports, names = std::move(names)]
        {
            if (auto* target = panel.get())
            {
                juce::StringArray list;
                for (const auto& name : names)
                    list.add(juce::String::fromUTF8(name.c_str()));
                target->ZsetInterfaceList(list);
            }
        });
}

void ZDanteConnectionViewPanel::ZsetInterfaceList(const juce::StringArray& interfaceNames)
{
    ZASSERT_MESSAGE_THREAD();
    // No notification: the user chose nothing, and the box goes back to the interface in use.
    interfaceBox->clear(juce::dontSendNotification);
    for (int i = 0; i < interfaceNames.size(); ++i)
        if (interfaceNames[i].isNotEmpty())
            interfaceBox->addItem(interfaceNames[i], i + 1);
    ZselectInterface(interfaceInUse());
}

juce::String ZDanteConnectionViewPanel::interfaceInUse()
{
    const auto* dante = ZDanteBase::ZgetInstanceIfExists();
    return dante != nullptr ? dante->ZgetConmonManagerInterfaceName() : juce::String();
}

void ZDanteConnectionViewPanel::ZselectInterface(const juce::String& interfaceName)
{
    ZASSERT_MESSAGE_THREAD();
    for (int i = 0; i < interfaceBox->getNumItems(); ++i)
    {
        if (interfaceBox->getItemText(i) == interfaceName)
        {
            interfaceBox->setSelectedItemIndex(i, juce::dontSendNotification);
            return;
        }
    }
}

void ZDanteConnectionViewPanel::comboBoxChanged(juce::ComboBox* box)
{
    if (box != interfaceBox.get())
        return;
    const auto name = interfaceBox->getText();
    const int id = interfaceBox->getSelectedId();
    if (name.isNotEmpty() && id > 0
        && ZaskYesNo(ZgetMessageText(switchQuestionStart) + name + ZgetMessageText(switchQuestionEnd)))
    {
        // The manager counts the interfaces as it reported them, empty names included.
        juce::String reason = ZDanteConmonProcessor::managerNotReadyText;
        auto* dante = ZDanteBase::ZgetInstanceIfExists();
        if (dante != nullptr && dante->ZsetConmonManagerInterface(id - 1, reason))
        {
            ZshowInformation(ZgetMessageText(switchDoneText));
            return;
        }
        ZwarnOkCancel(reason);
    }
    // The box shows the interface in use, or nothing when none of its items is.
    interfaceBox->setSelectedId(0, juce::dontSendNotification);
    ZselectInterface(interfaceInUse());
}

//==============================================================================
ZDanteConnectionDetailDevice* ZDanteConnectionViewPanel::ZfindViewDevice(const ZPhysicalDevice* device) const
{
    if (device == nullptr)
        return nullptr;
    const auto id = device->ZgetDeviceID64();
    for (auto* shown : deviceContainer->ZgetChildrenOfType<ZDanteConnectionDetailDevice>())
    {
        const auto* mapped = shown->ZgetMappedPhysicalDevice();
        if (mapped == device || (mapped != nullptr && mapped->ZgetDeviceID64() == id))
            return shown;
    }
    return nullptr;
}

bool ZDanteConnectionViewPanel::showDevice(ZPhysicalDevice& device, bool twoLineLabel)
{
    if (ZfindViewDevice(&device) != nullptr)
        return true;
    auto made = ZBaseObject::ZcreateObjectAs<ZDanteConnectionDetailDevice>(ZDanteConnectionDetailDevice::definitionId,
                                                                           deviceContainer.get(), &device);
    if (made == nullptr)
    {
        ZwriteLogString(ZLOG_ERROR,
                        "ZDanteConnectionViewPanel: could not make the view of Dante device "
                            + device.ZgetDanteDeviceName());
        return false;
    }
    int receiveCount = 0, transmitCount = 0;
    made->ZupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
    made->ZsetCustomMasterCardConfig(-1, receiveCount, transmitCount);
    // Again, now that the channels exist: they take the device's channel names.
    made->ZupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
    const auto danteName = device.ZgetDanteDeviceName();
    made->ZsetName(danteName);
    made->ZsetDisplayLabel(twoLineLabel ? danteName + "\n(" + device.ZgetDeviceName() + ")" : danteName);
    deviceContainer->ZadoptChild(std::move(made));
    setHints(true);
    return true;
}

void ZDanteConnectionViewPanel::hideDevice(ZDanteConnectionDetailDevice& shown)
{
    shown.ZremoveDanteConnectionListener(deviceContainer.get());
    deviceContainer->ZremoveChild(&shown);
}

void ZDanteConnectionViewPanel::setHints(bool devicesShown)
{
    overviewHint->setText(uiText(devicesShown ? overviewHintText : noDanteDeviceText), juce::dontSendNotification);
    cornerHint->setText(uiText(devicesShown ? cornerHintText : noDanteDeviceText), juce::dontSendNotification);
}

void ZDanteConnectionViewPanel::ZphysicalDeviceAdded(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr || ! device->ZhasDanteProxy())
        return;
    if (! showDevice(*device, true))
        return;
    device->ZaddStatusListener(this);
    statusDevices.addIfNotAlreadyThere(device);
    ZdanteLayoutChanged();
}

void ZDanteConnectionViewPanel::showIfOnline(ZPhysicalDevice& device)
{
    const bool danteOnly = device.ZisDanteOnlyDevice();
    // A view the factory could not make leaves the device as it was, not listened to.
    if (device.ZisOnline() && ! showDevice(device, ! danteOnly))
        return;
    if (danteOnly)
    {
        device.ZaddDanteStatusListener(this);
        danteStatusDevices.addIfNotAlreadyThere(&device);
    }
    else
    {
        device.ZaddStatusListener(this);
        statusDevices.addIfNotAlreadyThere(&device);
    }
    ZdanteLayoutChanged();
}

void ZDanteConnectionViewPanel::ZphysicalDeviceUpdated(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    if (device != nullptr && carriesDante(*device))
        showIfOnline(*device);
}

void ZDanteConnectionViewPanel::stopListeningTo(ZPhysicalDevice& device)
{
    device.ZremoveStatusListener(this);
    device.ZremoveDanteStatusListener(this);
    statusDevices.removeAllInstancesOf(&device);
    danteStatusDevices.removeAllInstancesOf(&device);
}

void ZDanteConnectionViewPanel::ZphysicalDeviceRemoved(ZPhysicalDevice* device)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr)
        return;
    // The device is about to go: the panel holds no pointer to it afterwards, shown or not.
    stopListeningTo(*device);
    auto* shown = ZfindViewDevice(device);
    if (shown != nullptr)
        hideDevice(*shown);
    // Also after devices that went off line first: with the last device gone from the network
    // the view says that it found none.
    if (deviceContainer->ZgetNumChildren() == 0)
        setHints(false);
    if (shown != nullptr)
        ZdanteLayoutChanged();
}

void ZDanteConnectionViewPanel::onlineStateChanged(ZPhysicalDevice* device, bool online)
{
    ZASSERT_MESSAGE_THREAD();
    if (device == nullptr)
        return;
    auto* shown = ZfindViewDevice(device);
    if (shown != nullptr && ! online)
    {
        hideDevice(*shown);
        ZdanteLayoutChanged();
    }
    else if (shown == nullptr && online && carriesDante(*device))
    {
        showIfOnline(*device);
    }
}

void ZDanteConnectionViewPanel::ZdeviceOnlineStatusChanged(ZPhysicalDevice* device, bool online)
{
    onlineStateChanged(device, online);
}

void ZDanteConnectionViewPanel::ZdanteOnlineStatusChanged(ZPhysicalDevice* device, bool online)
{
    onlineStateChanged(device, online);
}

void ZDanteConnectionViewPanel::ZdeviceDestroyed(ZPhysicalDevice* device)
{
    if (device == nullptr)
        return;
    stopListeningTo(*device);
    if (auto* shown = ZfindViewDevice(device))
    {
        hideDevice(*shown);
        ZdanteLayoutChanged();
    }
}

void ZDanteConnectionViewPanel::ZdanteLayoutChanged()
{
    ZASSERT_MESSAGE_THREAD();
    transmitterEditor->ZlayoutColumns();
    transmitterEditor->repaint();
    receiverEditor->ZlayoutRows();
    receiverEditor->repaint();
    gridEditor->ZlayoutGrid();
    gridEditor->repaint();
}
