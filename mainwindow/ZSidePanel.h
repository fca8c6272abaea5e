#pragma once

#include "gui/ZClickableLabel.h"
#include "gui/ZOwnerSafeListenerList.h"
#include "gui/ZRotatableLabel.h"
#include "gui/ZTopLevelPanelResizeListener.h"
#include "platform/ZThreadCheck.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>

/** What the main window's two side panels share: a title row with a collapse button, a body that
    collapses to a narrow strip with the title read upwards (a click on the strip or the expand
    button opens it again), one draggable edge facing the editors, and the notice that covers the
    body while a design is on line.

    The panel never sizes itself on a collapse: it tells its resize listeners (last added first,
    each once; one that removes itself or another during the call is safe) and the main window
    gives it its new width (a resize made while it answers is not reported back). Dragging the edge sizes the panel within 100 to 350 pixels. Message
    thread only.
*/
class ZSidePanel : public ZClickableLabelListener, public juce::Component, public juce::Button::Listener
{
public:
    static constexpr int collapsedWidth = 20;
    static constexpr int titleHeight = 20;
    static constexpr int buttonSize = 20;
    static constexpr int minimumWidth = 100;
    static constexpr int maximumWidth = 350;
    static constexpr int edgeThickness = 3;

    enum Mode
    {
        designMode = 0,
        onlineMode = 1
    };

    ~ZSidePanel() override;

    /** Nothing when unchanged; else shows the strip or the body and tells the listeners. */
    void ZsetCollapsed(bool collapsed);
    bool ZisCollapsed() const noexcept { return collapsed; }

    /** 0 design, 1 on line: the notice covers the body on line while the panel is expanded. Other
        values are only stored. */
    void ZsetOnlineMode(int mode);
    int ZgetOnlineMode() const noexcept { return mode; }

    /** Null and a listener already present are ignored; not owned. */
    void ZaddResizeListener(ZTopLevelPanelResizeListener* listener);
    /** A listener calls it before it goes. */
    void ZremoveResizeListener(ZTopLevelPanelResizeListener* listener);

    /** The kind the panel reports to its listeners. */
    int ZgetPanelKind() const noexcept { return kind; }

    void buttonClicked(juce::Button* button) override;
    void ZclickableLabelMouseUp(const juce::MouseEvent& e) override;

    //==============================================================================
    juce::Label& ZgetTitleLabel() noexcept { return title; }
    ZRotatableLabel& ZgetVerticalTitle() noexcept { return verticalTitle; }
    ZClickableLabel& ZgetCollapsedStrip() noexcept { return collapsedStrip; }
    juce::ImageButton& ZgetCollapseButton() noexcept { return *collapseButton; }
    juce::ImageButton& ZgetExpandButton() noexcept { return *expandButton; }
    juce::Label& ZgetOnlineNotice() noexcept { return onlineNotice; }
    juce::ResizableBorderComponent& ZgetResizableEdge() noexcept { return *edge; }
    const juce::ComponentBoundsConstrainer& ZgetConstrainer() const noexcept { return *constrainer; }

protected:
    /** `dragRightEdge` picks the right edge (the left panel) or the left edge (the right panel). */
    ZSidePanel(int panelKind, const juce::String& titleText, const juce::String& tooltip, bool dragRightEdge,
               const char* collapseImage, const char* expandImage);

    /** Adds the panel's own parts in their stacking order; the panel puts its edge, title, strip
        and buttons above them. Called once from the derived constructor. */
    void zaddParts(juce::Component& body);

    /** After the mode changed; the library hides its tree. */
    virtual void zonlineModeChanged() {}

    /** The title row, strip and edge of a panel of this size; the derived panels place the rest. */
    void zlayOutTitleRow(juce::Rectangle<int> titleBounds, juce::Rectangle<int> buttonBounds);
    void zlayOutCollapsedParts();
    void ztellResizeListeners();

private:
    void showPartsOfState();

    const int kind;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> edge;
    juce::Label title;
    ZRotatableLabel verticalTitle;
    ZClickableLabel collapsedStrip;
    std::unique_ptr<juce::ImageButton> collapseButton;
    std::unique_ptr<juce::ImageButton> expandButton;
    juce::Label onlineNotice;
    bool collapsed = false;
    int mode = designMode;
    bool tellingListeners = false;
    ZOwnerSafeListenerList<ZTopLevelPanelResizeListener> resizeListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZSidePanel)
};

/** The one panel of a class for the whole program: made on first use and deleted once, at
    shutdown, after the editors that handed it anything. The panel class befriends it. */
template <typename Panel>
class ZSidePanelInstance
{
public:
    static Panel& Zget()
    {
        ZASSERT_MESSAGE_THREAD();
        if (panel == nullptr)
            panel = new Panel();
        return *panel;
    }

    static void Zdelete()
    {
        ZASSERT_MESSAGE_THREAD();
        // Cleared first: nothing reaches the panel while it goes.
        std::unique_ptr<Panel> gone(std::exchange(panel, nullptr));
    }

    static Panel* ZgetIfMade() noexcept { return panel; }

private:
    static inline Panel* panel = nullptr;
};
