#pragma once

#include "dante/ZDanteListeners.h"
#include "editors/ZDanteOverviewEditor.h"
#include "gui/ZScrollWindow.h"
#include "model/ZBaseContainer.h"
#include "physical/devices/ZPhysicalDanteDeviceStatusListener.h"
#include "physical/devices/ZPhysicalDeviceListener.h"
#include "physical/devices/ZPhysicalDeviceStatusListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class ZDanteConnectionDetailContainer;
class ZDanteConnectionDetailDevice;
class ZDanteDetailConnectionEditor;
class ZDanteHorTransmitterEditor;
class ZDanteVerReceiverEditor;
class ZPhysicalDevice;
class ZRotatableLabel;

/** The Dante view of the main window: the Dante devices found on the network as overview tiles
    down the left, their transmit channels across the top, their receive channels down the left of
    the routing grid, and the grid where a receive row meets a transmit column. The four editors
    show one connection document, whose devices the panel makes and removes as found devices come,
    go on line and go off line. The panel also lets the user resize the two channel strips, collapse
    the overview to a bar, and choose the local interface the Dante monitoring manager listens on.

    Message thread only, except the two interface reports of the Dante layer, which arrive on its
    processing thread and are handed over to the message thread.
*/
class ZDanteConnectionViewPanel : public ZBaseContainer,
                                  public ZDanteConnectionPanelListener,
                                  public ZPhysicalDeviceListener,
                                  public ZPhysicalDeviceStatusListener,
                                  public ZPhysicalDanteDeviceStatusListener,
                                  public ZScrollWindowListener,
                                  public ZDanteCMMNetworkListener,
                                  public juce::Component,
                                  public juce::Button::Listener,
                                  public juce::ComboBox::Listener
{
public:
    static constexpr int minimisedWidth = 20;
    static constexpr int initialOverviewWidth = 320;
    static constexpr int initialStripSize = 150;
    static constexpr int titleHeight = 15;
    static constexpr int topRowHeight = 20;
    static constexpr int smallestStrip = 50;
    static constexpr int largestStrip = 600;
    static constexpr juce::uint32 hintColour = 0xff808080;

    ZDanteConnectionViewPanel();
    ~ZDanteConnectionViewPanel() override;

    /** Collapses the overview to a 20-pixel bar, or shows it again at the width it had. */
    void ZsetOverviewMinimised(bool minimised);
    bool ZisOverviewMinimised() const noexcept { return minimised; }

    //==============================================================================
    /** Lays the strips and the grid out again after the devices or their order changed. */
    void ZdanteLayoutChanged() override;

    void ZphysicalDeviceUpdated(ZPhysicalDevice* device) override;
    void ZphysicalDeviceRemoved(ZPhysicalDevice* device) override;
    void ZphysicalDeviceAdded(ZPhysicalDevice* device) override;
    void ZdeviceOnlineStatusChanged(ZPhysicalDevice* device, bool online) override;
    void ZdanteOnlineStatusChanged(ZPhysicalDevice* device, bool online) override;
    /** A device deleted with its manager: its view goes and the panel forgets it. */
    void ZdeviceDestroyed(ZPhysicalDevice* device) override;

    void ZscrollWindowResized(ZScrollWindow* window) override;
    void ZscrollWindowScrolled(ZScrollWindow* window, int x, int y) override;

    /** Dante processing thread: the names are copied and the box changes on the message thread. */
    void ZdanteConmonManagerInterfaceChangedHandler(const juce::String& interfaceName) override;
    void ZdanteConmonManagerInterfaceListChangedHandler(const juce::StringArray& interfaceNames) override;

    /** Message thread: what the two reports above do there. */
    void ZselectInterface(const juce::String& interfaceName);
    void ZsetInterfaceList(const juce::StringArray& interfaceNames);

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void comboBoxChanged(juce::ComboBox* box) override;

    //==============================================================================
    // What the view shows, for its owner and tests.
    ZDanteConnectionDetailContainer& ZgetDeviceContainer() const noexcept { return *deviceContainer; }
    /** The shown device of that physical device (same 64-bit device id), or null. */
    ZDanteConnectionDetailDevice* ZfindViewDevice(const ZPhysicalDevice* device) const;

    ZScrollWindow& ZgetOverviewWindow() const noexcept { return *overviewWindow; }
    ZScrollWindow& ZgetTransmitterWindow() const noexcept { return *transmitterWindow; }
    ZScrollWindow& ZgetReceiverWindow() const noexcept { return *receiverWindow; }
    ZScrollWindow& ZgetGridWindow() const noexcept { return *gridWindow; }
    ZDanteOverviewEditor& ZgetOverviewEditor() const noexcept { return *overviewEditor; }
    ZDanteHorTransmitterEditor& ZgetTransmitterEditor() const noexcept { return *transmitterEditor; }
    ZDanteVerReceiverEditor& ZgetReceiverEditor() const noexcept { return *receiverEditor; }
    ZDanteDetailConnectionEditor& ZgetGridEditor() const noexcept { return *gridEditor; }
    juce::ResizableBorderComponent& ZgetTransmitterResizer() const noexcept { return *transmitterResizer; }
    juce::ResizableBorderComponent& ZgetReceiverResizer() const noexcept { return *receiverResizer; }
    juce::Label& ZgetOverviewHint() const noexcept { return *overviewHint; }
    juce::Label& ZgetCornerHint() const noexcept { return *cornerHint; }
    juce::Label& ZgetInterfaceCaption() const noexcept { return *interfaceCaption; }
    juce::ComboBox& ZgetInterfaceBox() const noexcept { return *interfaceBox; }
    ZRotatableLabel& ZgetOverviewBarLabel() const noexcept { return *overviewBarLabel; }
    ZRotatableLabel& ZgetTransmittersTitle() const noexcept { return *transmittersTitle; }
    ZRotatableLabel& ZgetReceiversTitle() const noexcept { return *receiversTitle; }
    juce::Button& ZgetMinimiseButton() const noexcept { return *minimiseButton; }
    juce::Button& ZgetResumeButton() const noexcept { return *resumeButton; }
    const juce::DrawablePath& ZgetGuideLines() const noexcept { return *guideLines; }
    int ZgetOverviewWidth() const noexcept { return overviewWidth; }
    int ZgetTransmitterStripHeight() const noexcept { return transmitterStripHeight; }
    int ZgetReceiverColumnWidth() const noexcept { return receiverColumnWidth; }

private:
    /** A scroll window of the panel showing the editor, which it does not own. */
    std::unique_ptr<ZScrollWindow> showInWindow(juce::Component& editor, bool withScrollBars);
    /** Makes and shows the view device of a physical device; nothing when it has one already or
        the factory makes none. True when the device is shown afterwards. */
    bool showDevice(ZPhysicalDevice& device, bool twoLineLabel);
    /** The show routine: a Dante device on line is shown; the panel listens to it either way. */
    void showIfOnline(ZPhysicalDevice& device);
    /** Takes the view device out of the document (its views go with it). */
    void hideDevice(ZDanteConnectionDetailDevice& shown);
    void onlineStateChanged(ZPhysicalDevice* device, bool online);
    void setHints(bool devicesShown);
    static juce::String interfaceInUse();
    void stopListeningTo(ZPhysicalDevice& device);

    // Declaration order is the order of construction of the Part's members; the owner pointers
    // go in reverse, after the destructor has taken the editors and the document down.
    std::unique_ptr<ZScrollWindow> overviewWindow;
    std::unique_ptr<ZDanteOverviewEditor> overviewEditor;
    std::unique_ptr<juce::Label> overviewHint;
    std::unique_ptr<juce::Label> interfaceCaption;
    std::unique_ptr<juce::Label> cornerHint;
    std::unique_ptr<ZRotatableLabel> overviewBarLabel;
    std::unique_ptr<juce::ComboBox> interfaceBox;
    std::unique_ptr<ZRotatableLabel> transmittersTitle;
    std::unique_ptr<juce::ResizableBorderComponent> transmitterResizer;
    std::unique_ptr<juce::ComponentBoundsConstrainer> transmitterConstrainer;
    std::unique_ptr<ZScrollWindow> transmitterWindow;
    std::unique_ptr<ZRotatableLabel> receiversTitle;
    std::unique_ptr<juce::ResizableBorderComponent> receiverResizer;
    std::unique_ptr<juce::ComponentBoundsConstrainer> receiverConstrainer;
    std::unique_ptr<ZScrollWindow> receiverWindow;
    std::unique_ptr<ZScrollWindow> gridWindow;
    std::unique_ptr<ZDanteHorTransmitterEditor> transmitterEditor;
    std::unique_ptr<ZDanteVerReceiverEditor> receiverEditor;
    std::unique_ptr<ZDanteDetailConnectionEditor> gridEditor;
    std::unique_ptr<ZDanteConnectionDetailContainer> deviceContainer;
    std::unique_ptr<juce::DrawablePath> guideLines;
    std::unique_ptr<juce::ImageButton> minimiseButton;
    std::unique_ptr<juce::ImageButton> resumeButton;

    bool minimised = false;
    int overviewWidth = initialOverviewWidth;
    int overviewHeight = 0;
    int transmitterStripHeight = initialStripSize;
    int receiverColumnWidth = initialStripSize;
    int gridWidth = 0;
    int gridHeight = 0;

    // The physical devices the panel joined the status lists of (status or Dante status).
    juce::Array<ZPhysicalDevice*> statusDevices;
    juce::Array<ZPhysicalDevice*> danteStatusDevices;

    // Made on the message thread before the Dante thread may report: that thread only copies it.
    // A weak reference made there would create the shared holder unguarded, beside the message
    // thread clearing it when the panel goes.
    juce::WeakReference<ZDanteConnectionViewPanel> selfForDanteReports;

    JUCE_DECLARE_WEAK_REFERENCEABLE(ZDanteConnectionViewPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteConnectionViewPanel)
};
