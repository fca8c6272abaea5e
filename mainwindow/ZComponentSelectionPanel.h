#pragma once

#include "mainwindow/ZSidePanel.h"

#include <memory>

class ZComponentSelectionDisplay;
class ZProjectPresetContainer;

/** The main window's left side panel: the component library, from which the user drags devices,
    modules and controls into the editor in use. On line the notice replaces the library's tree.

    One panel serves the program: made on first use, it hands its library to the displays
    (gui/ZSideDisplays.h) and takes it back when it is deleted, once, at shutdown. Message thread
    only.
*/
class ZComponentSelectionPanel final : public ZSidePanel
{
public:
    /** The program's panel, made on first use. */
    static ZComponentSelectionPanel& ZgetInstance() { return ZSidePanelInstance<ZComponentSelectionPanel>::Zget(); }
    /** Deletes the panel, when there is one; called once at shutdown. */
    static void ZdeleteInstance() { ZSidePanelInstance<ZComponentSelectionPanel>::Zdelete(); }
    /** The panel when it exists, without making one. */
    static ZComponentSelectionPanel* ZgetInstanceIfMade() noexcept
    {
        return ZSidePanelInstance<ZComponentSelectionPanel>::ZgetIfMade();
    }

    ~ZComponentSelectionPanel() override;

    /** The library follows the preset container of the project in use (null: none); not owned. */
    void ZsetContainer(ZProjectPresetContainer* container);
    /** The library rebuilds its device trees, keeping the branches the user opened. */
    void ZrebuildLibrary();

    ZComponentSelectionDisplay& ZgetLibrary() noexcept { return *library; }

    void resized() override;
    void paint(juce::Graphics& g) override;

private:
    friend class ZSidePanelInstance<ZComponentSelectionPanel>;
    ZComponentSelectionPanel();

    void zonlineModeChanged() override;

    std::unique_ptr<ZComponentSelectionDisplay> library;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZComponentSelectionPanel)
};
