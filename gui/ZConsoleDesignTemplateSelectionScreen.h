#pragma once

#include "app/ZDSPDesignInfo.h"
#include "gui/ZTreeItemListener.h"
#include "net/ZURLFileLoader.h"
#include "platform/ZCriticalSection.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <utility>
#include <vector>

class ZBaseDevice;
class ZTreeBranchItem;
class ZTreeLeafItem;

/** The page of the design-template dialog: a header naming the device, the "Blank Design" line
    and the templates of the device's model in a tree, a preview picture and a description of the
    selected line, and buttons that download the missing templates and empty the template cache.

    The templates are entries of the process-wide design-template list, held by reference, so a
    reload of the list never frees one the page shows; after a reload the page builds itself again
    from the new list. Downloads run on the page's own loader; a finished download is only recorded
    on the loader's thread and taken in on the message thread, which alone touches the tree items,
    the pictures and the labels. The device is not owned; a requester that deletes it while the page
    shows it first calls `ZclearTemplates`. Message thread only, except `ZfileDownloaded`. */
class ZConsoleDesignTemplateSelectionScreen final : public ZURLFileLoaderListener,
                                                    public ZTreeItemListener,
                                                    public ZDSPDesignListListener,
                                                    public juce::Component,
                                                    public juce::Timer,
                                                    public juce::Button::Listener,
                                                    public juce::DragAndDropContainer,
                                                    private juce::AsyncUpdater
{
public:
    static constexpr const char* blankDesignText = "Blank Design";
    static constexpr const char* blankDesignDescription = "Blank Design - User can design from scratch.";
    static constexpr const char* notDownloadedSuffix = " (Design Not Downloaded Yet)";

    /** Message and text ids of the page. */
    enum TextId
    {
        headerStartMessage = 416,
        headerEndMessage = 417,
        clearCacheQuestion = 426,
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
    static constexpr int builtHeight = 250;

    ZConsoleDesignTemplateSelectionScreen();
    ~ZConsoleDesignTemplateSelectionScreen() override;

    /** Shows the templates of the device's model ("Blank Design" first and selected); only the
        header when the model has none. */
    void ZbuildTemplateList(ZBaseDevice* device);

    /** Takes the tree, the picture, the description and the buttons off the page and forgets the
        templates, the selection and the device. */
    void ZclearTemplates();

    /** Imports the selected template into the device: only a Tolven DSP device, only an existing
        design file; a device that takes only fixed designs needs a design whose FILE_HASH matches
        (message 142 otherwise). Import errors are shown. True only when a design was imported. */
    bool ZapplySelectedTemplate();

    /** The templates shown, index-aligned with `ZgetTemplateItem`. */
    int ZgetNumTemplates() const noexcept { return entries.size(); }
    ZDSPDesignEntry* ZgetTemplate(int index) const noexcept { return entries.getObjectPointer(index); }
    ZTreeLeafItem* ZgetTemplateItem(int index) const noexcept;
    ZTreeLeafItem* ZgetBlankDesignItem() const noexcept { return blankItem; }

    /** The design file of the selected template; empty for "Blank Design". */
    const juce::String& ZgetSelectedDesignPath() const noexcept { return selectedDesignPath; }

    juce::Label& ZgetHeaderLabel() noexcept { return headerLabel; }
    juce::Label& ZgetDescriptionLabel() noexcept { return descriptionLabel; }
    juce::ImageComponent& ZgetPreview() noexcept { return preview; }
    juce::TreeView& ZgetTreeView() noexcept { return treeView; }
    juce::TextButton& ZgetUpdateAllButton() noexcept { return updateAllButton; }
    juce::TextButton& ZgetClearCacheButton() noexcept { return clearCacheButton; }
    ZURLFileLoader& ZgetLoader() noexcept { return loader; }

    // ZTreeItemListener
    void ZtreeItemDoubleClicked(ZTreeLeafItem* item, int row, void* userData) override;
    void ZtreeItemSelected(int row, void* userData) override;
    void ZtreeItemDropped(int insertIndex, void* userData) override;

    /** On the loader's thread: only notes the result for the message thread. */
    void ZfileDownloaded(const juce::String& target, bool success) override;

    void ZdesignListReloaded() override;

    void timerCallback() override;
    void buttonClicked(juce::Button* button) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    void handleAsyncUpdate() override;
    void takeFinishedDownload(const juce::String& target);
    void showTemplateItem(int index);
    void updateAllTemplates();
    void clearTemplateCache();
    void selectBlankDesign();

    ZBaseDevice* device = nullptr;
    juce::Label headerLabel;
    juce::TextButton updateAllButton, clearCacheButton;
    juce::ReferenceCountedArray<ZDSPDesignEntry> entries;
    ZURLFileLoader loader;
    juce::ImageComponent preview;
    juce::Label descriptionLabel;
    juce::TreeView treeView;
    std::unique_ptr<ZTreeBranchItem> root;
    juce::Array<ZTreeLeafItem*> items; // owned by the root, index-aligned with entries
    ZTreeLeafItem* blankItem = nullptr;
    juce::String selectedDesignPath;

    ZCriticalSection finishedLock;
    juce::StringArray finishedTargets; // guarded by finishedLock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDesignTemplateSelectionScreen)
};
