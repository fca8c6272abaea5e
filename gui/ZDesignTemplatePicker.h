#pragma once

#include "app/ZDSPDesignInfo.h"
#include "gui/ZTreeItemListener.h"
#include "net/ZURLFileLoader.h"
#include "platform/ZCriticalSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

class ZBaseDevice;
class ZTreeBranchItem;
class ZTreeLeafItem;

/** The choice of a ready-made design that every screen offering templates shares: "Blank Design"
    and the templates of a device's model in a tree, a preview picture and a description of the
    selected line, the buttons that download the missing templates and empty the template cache,
    and the import of the selected design into the device.

    The picker owns its controls and places them on its host component when it shows templates
    (and takes them off when it clears); the host only gives them their bounds. The templates are
    entries of the process-wide design-template list, held by reference, so a reload of the list
    never frees one the picker shows; the host is told of a reload and builds again.

    Downloads run on the picker's own loader. A finished download is only noted on the loader's
    thread and taken in on the message thread, which alone writes the shared entries (flags and
    preview) and touches the tree items, the picture and the labels. The device is not owned; its
    holder clears the picker before the device goes. Message thread only, except
    `ZfileDownloaded`. */
class ZDesignTemplatePicker final : public ZURLFileLoaderListener,
                                    public ZTreeItemListener,
                                    public ZDSPDesignListListener,
                                    public juce::Button::Listener,
                                    private juce::Timer,
                                    private juce::AsyncUpdater
{
public:
    static constexpr const char* blankDesignText = "Blank Design";
    static constexpr const char* blankDesignDescription = "Blank Design - User can design from scratch.";
    static constexpr const char* notDownloadedSuffix = " (Design Not Downloaded Yet)";

    /** Message and text ids of the picker. */
    enum TextId
    {
        clearCacheQuestion = 426,
        unsignedDesignMessage = 142,
        updateAllText = 855,
        clearCacheText = 864,
        updateAllTooltip = 198,
        templateTooltip = 199,
        notDownloadedTooltip = 200,
        clearCacheTooltip = 205
    };

    static constexpr juce::uint32 treeFrameColour = 0xFF808080;
    static constexpr juce::uint32 itemColour = 0xFF323232;
    static constexpr juce::uint32 blankDisabledColour = 0xFF121212;
    static constexpr juce::uint32 templateDisabledColour = 0xFFFF0000;
    static constexpr int refreshMilliseconds = 10;

    /** What clearing the cache does to a selected template whose files it deleted: the selection
        stays (the import then finds no file), or "Blank Design" is selected instead. */
    enum class ClearedSelection
    {
        keep,
        fallBackToBlank
    };

    ZDesignTemplatePicker(juce::Component& host, ClearedSelection clearedSelection);
    /** Leaves the list's and the loader's listeners first, so no result reaches a picker on its
        way out; the loader then stops within its bound as it goes. */
    ~ZDesignTemplatePicker() override;

    /** Shows the templates of the device's model on the host ("Blank Design" first and selected)
        and sets the two buttons; false, showing nothing, when the device is null or its model has
        no template. */
    bool ZbuildFor(ZBaseDevice* device);

    /** Takes the tree, the picture, the description and the buttons off the host and forgets the
        templates, the items, the selection and the device. */
    void ZclearTemplates();

    /** Imports the selected template into the device: only a Tolven DSP device, only an existing
        design file; a device that takes only fixed designs needs a design whose FILE_HASH matches
        (message 142 otherwise). Import errors are shown. True only when a design was imported. */
    bool ZapplySelectedTemplate();

    /** Queues every template neither downloaded nor downloading on the loader and starts it. */
    void ZupdateAllTemplates();

    /** Asks (message 426), then deletes the cached files of the downloaded templates that are not
        downloading. */
    void ZclearTemplateCache();

    /** Told on the message thread after the list was reloaded while templates were shown. */
    std::function<void()> onListReloaded;

    bool ZisShowingTemplates() const noexcept { return root != nullptr; }
    ZBaseDevice* ZgetDevice() const noexcept { return device; }

    /** The templates shown, index-aligned with `ZgetTemplateItem`. */
    int ZgetNumTemplates() const noexcept { return entries.size(); }
    ZDSPDesignEntry* ZgetTemplate(int index) const noexcept { return entries.getObjectPointer(index); }
    ZTreeLeafItem* ZgetTemplateItem(int index) const noexcept { return items[index]; }
    ZTreeLeafItem* ZgetBlankDesignItem() const noexcept { return blankItem; }

    /** The design file of the selected template; empty for "Blank Design". */
    const juce::String& ZgetSelectedDesignPath() const noexcept { return selectedDesignPath; }

    juce::Label& ZgetDescriptionLabel() noexcept { return descriptionLabel; }
    juce::ImageComponent& ZgetPreview() noexcept { return preview; }
    juce::TreeView& ZgetTreeView() noexcept { return treeView; }
    juce::TextButton& ZgetUpdateAllButton() noexcept { return updateAllButton; }
    juce::TextButton& ZgetClearCacheButton() noexcept { return clearCacheButton; }
    ZURLFileLoader& ZgetLoader() noexcept { return loader; }

    /** The frame around the tree, as the host paints it while the tree is shown. */
    void ZpaintTreeFrame(juce::Graphics& g) const;

    // ZTreeItemListener
    void ZtreeItemDoubleClicked(ZTreeLeafItem* item, int row, void* userData) override;
    void ZtreeItemSelected(int row, void* userData) override;
    void ZtreeItemDropped(int insertIndex, void* userData) override;

    /** On the loader's thread: only notes the target for the message thread. */
    void ZfileDownloaded(const juce::String& target, bool success) override;

    void ZdesignListReloaded() override;

    void buttonClicked(juce::Button* button) override;

private:
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void takeFinishedDownload(const juce::String& target);
    void showTemplateItem(int index);
    void selectBlankDesign();
    void updateButtons();

    juce::Component& host;
    const ClearedSelection clearedSelection;
    ZBaseDevice* device = nullptr;
    juce::TextButton updateAllButton, clearCacheButton;
    juce::ReferenceCountedArray<ZDSPDesignEntry> entries;
    juce::ImageComponent preview;
    juce::Label descriptionLabel;
    juce::TreeView treeView;
    std::unique_ptr<ZTreeBranchItem> root;
    juce::Array<ZTreeLeafItem*> items; // owned by the root, index-aligned with entries
    ZTreeLeafItem* blankItem = nullptr;
    juce::String selectedDesignPath;

    ZCriticalSection finishedLock;
    juce::StringArray finishedTargets; // guarded by finishedLock

    // Last: it goes first, so its thread has stopped before anything it could reach.
    ZURLFileLoader loader;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDesignTemplatePicker)
};
