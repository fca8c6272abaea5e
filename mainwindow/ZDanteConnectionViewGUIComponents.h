#pragma once

#include "devices/ZDanteDetailListener.h"
#include "mainwindow/ZDanteDeviceGUIComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZDanteConnectionDetailDevice;
class ZPhysicalDevice;
class ZRotatableLabel;
class ZRotatableLabelList;

/** The base of the four views of a Dante device in the Dante connection view: the Dante block
    (its menu and dialogs), placed and sized by its editor instead of by the device it shows, and
    reading its Dante data from the device on the network that the shown device is bound to. When
    the device announces a change the view reads it again and asks its editor to repaint (and so
    to lay the views out again). Message thread only. */
class ZDanteConnectionDetailDeviceGUIComponent : public ZDanteDeviceGUIComponent
{
public:
    using ZDanteDeviceGUIComponent::ZDanteDeviceGUIComponent;

    void ZobjectInitialize() override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** The device shown, or null. */
    ZDanteConnectionDetailDevice* ZgetDetailDevice() const;

    /** What the Dante layer keeps as the receive channel's subscription ("channel@device"); empty
        without a bound device. */
    juce::String ZgetReceiveConnectionName(int channel) const;
    int ZgetTransmitChannelCount() const;
    int ZgetReceiveChannelCount() const;
    juce::String ZgetDanteDeviceName() const;

protected:
    /** The device on the network the shown device is bound to, or null. */
    ZPhysicalDevice* zgetBoundPhysicalDevice() const;
    void zrequestEditorRepaint();
    /** The initialisation of a view that may be as small as `minimumSize` a side. */
    void zinitialiseWithMinimum(int minimumSize);
};

/** A device's tile in the Dante overview: its name, per interface the link with its speed, the IP
    address and the clock state, the device's clock state and whether it is the preferred clock
    leader. Its menu opens the Dante set-up of the device; dragging a tile onto another puts it
    before that tile (upper half) or after it (lower half), which renumbers the devices' order
    without gaps. Message thread only. */
class ZDVDanteOverviewGUIComponent : public ZDanteConnectionDetailDeviceGUIComponent,
                                     public ZDanteDetailListener,
                                     public juce::DragAndDropTarget
{
public:
    static constexpr juce::uint32 tileColour = 0xFF57578E;
    static constexpr juce::uint32 headerColour = 0xFF404040;
    static constexpr juce::uint32 headerOutlineColour = 0xFF808080;
    static constexpr juce::uint32 captionColour = 0xFFD3D3D3;
    static constexpr juce::uint32 interfaceNameColour = 0xFF808080;
    static constexpr juce::uint32 syncColour = 0xFF00FF00;
    static constexpr juce::uint32 noSyncColour = 0xFFFFFF00;
    static constexpr juce::uint32 selectedColour = 0xFFFF0000;
    static constexpr juce::uint32 highlightedPointerColour = 0xFF008000;
    static constexpr juce::uint32 dropBarColour = 0xFFFF0000;
    static constexpr int setupItem = 30;
    static constexpr int firstColumnX = 68;
    static constexpr int clockLineY = 94;
    static constexpr int clockSquareX = 68;
    static constexpr int clockSquareY = 96;
    /** The clock state code of an interface in step with the leader. */
    static constexpr int syncClockState = 6;
    static constexpr int lockedClockState = 3;

    explicit ZDVDanteOverviewGUIComponent(ZComponent* model);
    ~ZDVDanteOverviewGUIComponent() override;

    bool ZfillPopupMenu(juce::PopupMenu& menu) override;
    void ZperformPopupAction(int itemId) override;
    void ZdanteDetailChangedHandler() override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    bool ZisDropAbove() const noexcept { return dropAbove; }
    bool ZisDropBelow() const noexcept { return dropBelow; }
    /** The clock line's text: "SYNC" when an interface is in step, else the device's clock state. */
    juce::String ZgetClockText() const;
    bool ZisClockGreen() const;
    int ZgetContentHeight() const noexcept { return contentHeight; }

private:
    /** The tile a drag comes from: a kind-9 drag of another tile beside this one; else null. */
    ZDVDanteOverviewGUIComponent* sourceTileOf(const SourceDetails& details) const;
    void setDropFlags(int y);
    void clearDropFlags();

    ZDanteConnectionDetailDevice* listenedDevice = nullptr;
    bool dropAbove = false;
    bool dropBelow = false;
    int contentHeight = 0;
};

/** The base of the two label views: the device's name and its channel names on grey bands, over
    points that the routing grid's rows or columns line up with. The view cannot be dragged and
    passes clicks to its children. Message thread only. */
class ZDVDanteIOLabelGUIComponent : public ZDanteConnectionDetailDeviceGUIComponent
{
public:
    static constexpr juce::uint32 nameBackground = 0xFF606060;
    static constexpr juce::uint32 listBackground = 0xFF999999;
    static constexpr int rowHeight = 13;

    explicit ZDVDanteIOLabelGUIComponent(ZComponent* model);
    ~ZDVDanteIOLabelGUIComponent() override;

    void ZobjectInitialize() override;
    void ZdetachGUI() override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    ZRotatableLabel* ZgetNameLabel() const noexcept { return nameLabel.get(); }
    ZRotatableLabelList* ZgetChannelList() const noexcept { return channelList.get(); }

protected:
    /** Makes the name label and the channel list once and adds them. */
    void zcreateLabels();
    /** Reads the name and the channels of one direction into the label and the list. */
    void zreadLabels(bool transmit);

    // The list shows these texts without copying them: they are declared first so that they go last.
    juce::StringArray channelNames;
    juce::StringArray channelLabels;
    std::unique_ptr<ZRotatableLabel> nameLabel;
    std::unique_ptr<ZRotatableLabelList> channelList;
};

/** A device's column in the transmitter strip above the routing grid: the name across the top and
    one upward-reading column per transmit channel, its label where it has one, else its name. */
class ZDVDanteHorTransmitterGUIComponent : public ZDVDanteIOLabelGUIComponent
{
public:
    explicit ZDVDanteHorTransmitterGUIComponent(ZComponent* model);

    void ZattachGUI() override;
    void ZobtainDataFromModel() override;
    void resized() override;
};

/** A device's rows in the receiver column left of the routing grid: the name upwards along the left
    edge and one row per receive channel. */
class ZDVDanteVerReceiverGUIComponent : public ZDVDanteIOLabelGUIComponent
{
public:
    explicit ZDVDanteVerReceiverGUIComponent(ZComponent* model);

    void ZattachGUI() override;
    void ZobtainDataFromModel() override;
    void resized() override;
};

/** A device's part of the routing grid: its receive rows and transmit columns as cross-points. A
    device cannot be routed to itself, so the place where its own rows and columns meet is covered
    by a label that says so, above the points. */
class ZDVDanteDetailGUIComponent : public ZDanteConnectionDetailDeviceGUIComponent
{
public:
    static constexpr juce::uint32 warningBackground = 0xFF555555;
    static constexpr juce::uint32 warningTextColour = 0xFF808080;
    static constexpr int sameDeviceText = 183;

    explicit ZDVDanteDetailGUIComponent(ZComponent* model);
    ~ZDVDanteDetailGUIComponent() override;

    void ZobjectInitialize() override;
    void ZattachGUI() override;
    void ZdetachGUI() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label* ZgetWarningLabel() const noexcept { return warningLabel.get(); }

private:
    std::unique_ptr<juce::Label> warningLabel;
};
