#pragma once

#include "mainwindow/ZBaseTitleBarPanel.h"

#include <memory>

class ZControlDisplay;

/** A title-bar panel that shows one control display: the run-time view of a control-panel
    document, as the parameter panels of modules, control blocks and devices show it. On line its
    controls are bound to a found device and take live values while the panel can be seen; in
    design mode they stay with their own modules. Message thread only.
*/
class ZControlPanel : public ZBaseTitleBarPanel
{
public:
    explicit ZControlPanel(ZBaseTitleBarPanel* parent);
    ~ZControlPanel() override;

    /** Shows the display (null for none) and owns it; the previous display goes. */
    void ZsetControlDisplay(std::unique_ptr<ZControlDisplay> display);
    /** Shows a display that its caller keeps owning. */
    void ZsetLentControlDisplay(ZControlDisplay* display);
    ZControlDisplay* ZgetControlDisplay() const noexcept { return display; }

    /** Live values flow while the panel and every panel it lies in are shown, and it is on line. */
    void ZrefreshLiveUpdates();

    //==============================================================================
    void ZshowPanel() override;
    void ZhidePanel() override;
    void ZactivateIfSame(ZBaseTitleBarPanel* panel) override;
    /** Marks the controls whose module holds a value in preset n; 200 clears every mark. */
    void ZhighlightPreset(int presetNumber) override;
    /** Marks the controls whose parameter belongs to their module's parameter set. */
    void ZhighlightPresetMembers() override;
    /** Live only for on-line 1 and a found device; otherwise the controls go back to their
        modules. */
    void ZsetOnlineMode(int onLine, juce::int64 deviceId, ZAttributeValueList* driverAttributes) override;
    /** An expandable panel's elements are marked changed, so the new geometry is saved. */
    void ZgeometryChanged() override;
    void ZsetZoom(double zoom) override;

    static constexpr int clearingPreset = 200;

private:
    void install(ZControlDisplay* newDisplay, bool owned);
    void release();

    ZControlDisplay* display = nullptr;
    std::unique_ptr<ZControlDisplay> ownedDisplay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZControlPanel)
};
