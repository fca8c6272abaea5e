#include "gui/ZConsoleDesignTemplateSelectionScreen.h"

#include "app/ZAlerts.h"
#include "app/ZFileUtilities.h"
#include "devices/ZTolvenDSPDevice.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZTreeBranchItem.h"
#include "gui/ZTreeLeafItem.h"
#include "model/ZNamedComponent.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
/** Template lines start no drags: nothing takes a dropped template. */
constexpr int noDragKind = 0;
} // namespace

ZConsoleDesignTemplateSelectionScreen::ZConsoleDesignTemplateSelectionScreen()
{
    headerLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    headerLabel.setJustificationType(juce::Justification::centred);
    headerLabel.setFont(juce::Font(ZgetStandardFontHeights().h15));
    addAndMakeVisible(headerLabel);

    updateAllButton.setButtonText(ZgetUIText(updateAllText));
    updateAllButton.setTooltip(ZgetStatusText(updateAllTooltip));
    updateAllButton.addListener(this);
    clearCacheButton.setButtonText(ZgetUIText(clearCacheText));
    clearCacheButton.setTooltip(ZgetStatusText(clearCacheTooltip));
    clearCacheButton.addListener(this);

    descriptionLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    descriptionLabel.setJustificationType(juce::Justification::topLeft);
    descriptionLabel.setFont(juce::Font(ZgetStandardFontHeights().h12));

    treeView.setRootItemVisible(false);
    // Every line is a leaf under the hidden root: no room is kept for open and close buttons.
    treeView.setOpenCloseButtonsVisible(false);
    treeView.setColour(juce::TreeView::backgroundColourId, juce::Colour(ZGUIColours::Dialogs::background));
    preview.setImagePlacement(juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);

    loader.ZaddListener(this);
    ZDSPDesignInfo::ZgetInstance().ZaddListener(this);
    setSize(460, builtHeight);
}

ZConsoleDesignTemplateSelectionScreen::~ZConsoleDesignTemplateSelectionScreen()
{
    ZDSPDesignInfo::ZgetInstance().ZremoveListener(this);
    // Once removed, the loader's thread calls this page no more; the loader itself goes with the page.
    loader.ZremoveListener(this);
    cancelPendingUpdate();
    stopTimer();
    ZclearTemplates();
}

ZTreeLeafItem* ZConsoleDesignTemplateSelectionScreen::ZgetTemplateItem(int index) const noexcept
{
    return items[index];
}

void ZConsoleDesignTemplateSelectionScreen::ZclearTemplates()
{
    ZASSERT_MESSAGE_THREAD();
    removeChildComponent(&preview);
    removeChildComponent(&descriptionLabel);
    removeChildComponent(&treeView);
    removeChildComponent(&updateAllButton);
    removeChildComponent(&clearCacheButton);
    preview.setImage({});
    treeView.setRootItem(nullptr);
    root.reset();
    items.clear();
    blankItem = nullptr;
    entries.clear();
    selectedDesignPath.clear();
    device = nullptr;
}

void ZConsoleDesignTemplateSelectionScreen::ZbuildTemplateList(ZBaseDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    const auto* named = dynamic_cast<const ZNamedComponent*>(newDevice);
    const juce::String name = named != nullptr ? named->ZgetName() : juce::String();
    headerLabel.setText(ZgetMessageText(headerStartMessage) + name + ZgetMessageText(headerEndMessage),
                        juce::dontSendNotification);
    ZclearTemplates();
    device = newDevice;

    const auto& list = ZDSPDesignInfo::ZgetInstance();
    const juce::String model = device != nullptr ? device->ZgetModelName() : juce::String();
    if (device != nullptr && list.ZhasTemplateForModel(model))
    {
        list.ZgetTemplatesForModel(model, entries);
        addAndMakeVisible(treeView);
        addAndMakeVisible(descriptionLabel);
        addAndMakeVisible(preview);

        root = std::make_unique<ZTreeBranchItem>();
        root->setOpen(true);
        root->ZaddTreeItemListener(this);
        treeView.setRootItem(root.get());

        auto blank = std::make_unique<ZTreeLeafItem>(noDragKind, templateTooltip);
        blank->ZsetItemText(blankDesignText);
        blank->ZsetTextColour(juce::Colour(itemColour));
        blank->ZsetDisabledTextColour(juce::Colour(blankDisabledColour));
        blank->ZaddTreeItemListener(this);
        blankItem = blank.get();
        root->addSubItem(blank.release());

        for (auto* entry : entries)
        {
            auto item = std::make_unique<ZTreeLeafItem>(noDragKind, templateTooltip);
            item->ZsetTextColour(juce::Colour(itemColour));
            item->ZsetDisabledTextColour(juce::Colour(templateDisabledColour));
            item->ZsetUserData(entry);
            item->ZaddTreeItemListener(this);
            items.add(item.get());
            root->addSubItem(item.release());
            showTemplateItem(items.size() - 1);
        }

        selectBlankDesign();

        bool someMissing = false, somePresent = false;
        for (const auto* entry : entries)
            (entry->downloaded ? somePresent : someMissing) = true;
        updateAllButton.setEnabled(someMissing);
        clearCacheButton.setEnabled(somePresent);
        addAndMakeVisible(updateAllButton);
        addAndMakeVisible(clearCacheButton);
    }
    setSize(getWidth(), builtHeight);
    resized();
}

void ZConsoleDesignTemplateSelectionScreen::showTemplateItem(int index)
{
    auto* entry = entries.getObjectPointer(index);
    auto* item = items[index];
    if (entry == nullptr || item == nullptr)
        return;
    const bool downloaded = entry->downloaded;
    item->ZsetItemText(downloaded ? entry->name : entry->name + notDownloadedSuffix);
    item->ZsetTooltipId(downloaded ? templateTooltip : notDownloadedTooltip);
    item->ZsetEnabled(downloaded);
}

void ZConsoleDesignTemplateSelectionScreen::selectBlankDesign()
{
    if (blankItem != nullptr)
        blankItem->setSelected(true, true, juce::sendNotificationSync);
}

void ZConsoleDesignTemplateSelectionScreen::ZtreeItemDoubleClicked(ZTreeLeafItem*, int, void*) {}

void ZConsoleDesignTemplateSelectionScreen::ZtreeItemDropped(int, void*) {}

void ZConsoleDesignTemplateSelectionScreen::ZtreeItemSelected(int, void* userData)
{
    ZASSERT_MESSAGE_THREAD();
    auto* entry = static_cast<ZDSPDesignEntry*>(userData);
    if (entry == nullptr)
    {
        selectedDesignPath.clear();
        descriptionLabel.setText(blankDesignDescription, juce::dontSendNotification);
        preview.setImage({});
        return;
    }
    if (! entry->downloaded)
    {
        selectBlankDesign();
        return;
    }
    selectedDesignPath = entry->designFile.getFullPathName();
    descriptionLabel.setText(entry->description, juce::dontSendNotification);
    preview.setImage(entry->previewImage);
}

void ZConsoleDesignTemplateSelectionScreen::buttonClicked(juce::Button* button)
{
    if (button == &updateAllButton)
        updateAllTemplates();
    else if (button == &clearCacheButton)
        clearTemplateCache();
}

void ZConsoleDesignTemplateSelectionScreen::updateAllTemplates()
{
    ZASSERT_MESSAGE_THREAD();
    for (auto* entry : entries)
    {
        if (entry->downloaded || entry->downloadRequested)
            continue;
        entry->downloadRequested = true;
        // The archive holds the design file and its picture; both land in the template folder.
        const auto folder = entry->designFile.getParentDirectory().getFullPathName() + "/";
        loader.ZaddRequest(entry->designFile.getFullPathName(), folder, entry->downloadURL, true);
    }
    loader.ZstartLoading();
    updateAllButton.setEnabled(false);
    clearCacheButton.setEnabled(true);
}

void ZConsoleDesignTemplateSelectionScreen::clearTemplateCache()
{
    ZASSERT_MESSAGE_THREAD();
    if (! ZaskYesNo(ZgetMessageText(clearCacheQuestion)))
        return;
    bool selectionCleared = false;
    for (int i = 0; i < entries.size(); ++i)
    {
        auto* entry = entries.getObjectPointer(i);
        if (! entry->downloaded || items[i] == nullptr || entry->downloadRequested)
            continue;
        for (const auto* file : { &entry->designFile, &entry->imageFile })
            if (file->existsAsFile())
                file->deleteFile();
        entry->downloaded = entry->ZareFilesPresent();
        entry->ZdropPreviewImage();
        showTemplateItem(i);
        selectionCleared = selectionCleared || entry->designFile.getFullPathName() == selectedDesignPath;
    }
    // A selection whose files are gone would import nothing; "Blank Design" says so.
    if (selectionCleared)
        selectBlankDesign();
    startTimer(refreshMilliseconds);
}

void ZConsoleDesignTemplateSelectionScreen::ZfileDownloaded(const juce::String& target, bool)
{
    {
        const ZScopedLock hold(finishedLock);
        finishedTargets.add(target);
    }
    triggerAsyncUpdate();
}

void ZConsoleDesignTemplateSelectionScreen::handleAsyncUpdate()
{
    juce::StringArray finished;
    {
        const ZScopedLock hold(finishedLock);
        finished.swapWith(finishedTargets);
    }
    for (const auto& target : finished)
        takeFinishedDownload(target);
}

void ZConsoleDesignTemplateSelectionScreen::takeFinishedDownload(const juce::String& target)
{
    ZASSERT_MESSAGE_THREAD();
    // The entries are the list's: another page or a reload may hold the same target, so the list
    // itself is updated, not only the entries shown here.
    for (auto* entry : ZDSPDesignInfo::ZgetInstance().ZgetEntries())
        if (entry->designFile.getFullPathName() == target && ! entries.contains(entry))
        {
            entry->downloadRequested = false;
            entry->downloaded = entry->ZareFilesPresent();
            entry->ZdropPreviewImage();
            entry->ZloadPreviewImage();
        }

    for (int i = 0; i < entries.size(); ++i)
    {
        auto* entry = entries.getObjectPointer(i);
        if (entry->designFile.getFullPathName() != target)
            continue;
        entry->ZtakeFinishedDownload();
        showTemplateItem(i);
        break;
    }
    startTimer(refreshMilliseconds);
}

void ZConsoleDesignTemplateSelectionScreen::timerCallback()
{
    ZASSERT_MESSAGE_THREAD();
    stopTimer();
    bool someMissing = false, somePresent = false;
    for (auto* entry : entries)
    {
        (entry->downloaded ? somePresent : someMissing) = true;
        if (selectedDesignPath.isNotEmpty() && entry->designFile.getFullPathName() == selectedDesignPath
            && ! entry->downloadRequested)
        {
            descriptionLabel.setText(entry->description, juce::dontSendNotification);
            if (! preview.getImage().isValid() || preview.getImage() != entry->previewImage)
                preview.setImage(entry->previewImage);
        }
    }
    treeView.repaint();
    updateAllButton.setEnabled(someMissing);
    clearCacheButton.setEnabled(somePresent);
}

void ZConsoleDesignTemplateSelectionScreen::ZdesignListReloaded()
{
    ZASSERT_MESSAGE_THREAD();
    // The entries shown are no longer the list's: show the new ones of the same device.
    if (device != nullptr)
        ZbuildTemplateList(device);
}

bool ZConsoleDesignTemplateSelectionScreen::ZapplySelectedTemplate()
{
    ZASSERT_MESSAGE_THREAD();
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(device);
    const juce::File design(selectedDesignPath.isNotEmpty() ? juce::File(selectedDesignPath) : juce::File());
    if (dsp == nullptr || ! design.existsAsFile())
        return false;
    if (dsp->ZhasFixedArchitecture() && ! ZverifyFileHash(design))
    {
        ZwarnOkCancel(ZgetMessageText(142));
        return false;
    }
    juce::String error;
    if (! dsp->ZimportSchematic(design, error))
    {
        ZwarnOkCancel(error);
        return false;
    }
    return true;
}

void ZConsoleDesignTemplateSelectionScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(ZGUIColours::Dialogs::background));
    if (treeView.isShowing() || treeView.getParentComponent() == this)
    {
        g.setColour(juce::Colour(treeFrameColour));
        g.drawRect(treeView.getBounds().expanded(1), 1);
    }
}

void ZConsoleDesignTemplateSelectionScreen::resized()
{
    const int w = getWidth();
    headerLabel.setBounds(20, 10, w - 190, 40);
    updateAllButton.setBounds(w - 160, 5, 150, 25);
    clearCacheButton.setBounds(w - 160, 35, 150, 25);
    treeView.setBounds(60, 65, 300, 115);
    preview.setBounds(370, 65, w - 440, 115);
    descriptionLabel.setBounds(60, 180, w - 120, 80);
}
