#include "gui/ZDesignTemplatePicker.h"

#include "app/ZAlerts.h"
#include "app/ZFileUtilities.h"
#include "devices/ZBaseDevice.h"
#include "devices/ZTolvenDSPDevice.h"
#include "gui/ZGUIColours.h"
#include "gui/ZLookAndFeel.h"
#include "gui/ZTreeBranchItem.h"
#include "gui/ZTreeLeafItem.h"
#include "platform/ZThreadCheck.h"
#include "text/ZTextLookup.h"

namespace
{
/** Template lines start no drags: nothing takes a dropped template. */
constexpr int templateLineDragKind = 0;

/** Deletes one cached file of a template. A symbolic link is removed as a link, never followed,
    so a link planted in the cache cannot reach a file outside it. */
void deleteCachedFile(const juce::File& file)
{
    if (file.isSymbolicLink() || file.existsAsFile())
        file.deleteFile();
}
} // namespace

ZDesignTemplatePicker::ZDesignTemplatePicker(juce::Component& hostComponent, ClearedSelection whenCleared)
    : host(hostComponent), clearedSelection(whenCleared)
{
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
}

ZDesignTemplatePicker::~ZDesignTemplatePicker()
{
    ZDSPDesignInfo::ZgetInstance().ZremoveListener(this);
    // Once removed, the loader's thread calls this picker no more (a call in progress is waited for).
    loader.ZremoveListener(this);
    cancelPendingUpdate();
    stopTimer();
    ZclearTemplates();
}

void ZDesignTemplatePicker::ZclearTemplates()
{
    ZASSERT_MESSAGE_THREAD();
    for (juce::Component* control : std::initializer_list<juce::Component*> {
             &preview, &descriptionLabel, &treeView, &updateAllButton, &clearCacheButton })
        host.removeChildComponent(control);
    preview.setImage({});
    treeView.setRootItem(nullptr);
    root.reset();
    items.clear();
    blankItem = nullptr;
    entries.clear();
    selectedDesignPath.clear();
    device = nullptr;
}

bool ZDesignTemplatePicker::ZbuildFor(ZBaseDevice* newDevice)
{
    ZASSERT_MESSAGE_THREAD();
    ZclearTemplates();
    device = newDevice;
    const auto& list = ZDSPDesignInfo::ZgetInstance();
    const juce::String model = device != nullptr ? device->ZgetModelName() : juce::String();
    if (device == nullptr || ! list.ZhasTemplateForModel(model))
        return false;

    list.ZgetTemplatesForModel(model, entries);
    host.addAndMakeVisible(treeView);
    host.addAndMakeVisible(descriptionLabel);
    host.addAndMakeVisible(preview);

    root = std::make_unique<ZTreeBranchItem>();
    root->setOpen(true);
    root->ZaddTreeItemListener(this);
    treeView.setRootItem(root.get());

    auto blank = std::make_unique<ZTreeLeafItem>(templateLineDragKind, templateTooltip);
    blank->ZsetItemText(blankDesignText);
    blank->ZsetTextColour(juce::Colour(itemColour));
    blank->ZsetDisabledTextColour(juce::Colour(blankDisabledColour));
    blank->ZaddTreeItemListener(this);
    blankItem = blank.get();
    root->addSubItem(blank.release());

    for (auto* entry : entries)
    {
        auto item = std::make_unique<ZTreeLeafItem>(templateLineDragKind, templateTooltip);
        item->ZsetTextColour(juce::Colour(itemColour));
        item->ZsetDisabledTextColour(juce::Colour(templateDisabledColour));
        item->ZsetUserData(entry);
        item->ZaddTreeItemListener(this);
        items.add(item.get());
        root->addSubItem(item.release());
        showTemplateItem(items.size() - 1);
    }

    selectBlankDesign();
    updateButtons();
    host.addAndMakeVisible(updateAllButton);
    host.addAndMakeVisible(clearCacheButton);
    return true;
}

void ZDesignTemplatePicker::showTemplateItem(int index)
{
    auto* entry = entries.getObjectPointer(index);
    auto* item = items[index];
    if (entry == nullptr || item == nullptr)
        return;
    // A failed download keeps the suffix: the line says why it cannot be chosen.
    const bool downloaded = entry->downloaded;
    item->ZsetItemText(downloaded ? entry->name : entry->name + notDownloadedSuffix);
    item->ZsetTooltipId(downloaded ? templateTooltip : notDownloadedTooltip);
    item->ZsetEnabled(downloaded);
}

void ZDesignTemplatePicker::updateButtons()
{
    bool someMissing = false, somePresent = false;
    for (const auto* entry : entries)
        (entry->downloaded ? somePresent : someMissing) = true;
    updateAllButton.setEnabled(someMissing);
    clearCacheButton.setEnabled(somePresent);
}

void ZDesignTemplatePicker::selectBlankDesign()
{
    if (blankItem != nullptr)
        blankItem->setSelected(true, true, juce::sendNotificationSync);
}

void ZDesignTemplatePicker::ZtreeItemDoubleClicked(ZTreeLeafItem*, int, void*) {}

void ZDesignTemplatePicker::ZtreeItemDropped(int, void*) {}

void ZDesignTemplatePicker::ZtreeItemSelected(int, void* userData)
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

void ZDesignTemplatePicker::buttonClicked(juce::Button* button)
{
    if (button == &updateAllButton)
        ZupdateAllTemplates();
    else if (button == &clearCacheButton)
        ZclearTemplateCache();
}

void ZDesignTemplatePicker::ZupdateAllTemplates()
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
    // Nothing is left to ask for until a download fails; the refresh after each result sets both again.
    updateAllButton.setEnabled(false);
    clearCacheButton.setEnabled(true);
}

void ZDesignTemplatePicker::ZclearTemplateCache()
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
        deleteCachedFile(entry->designFile);
        deleteCachedFile(entry->imageFile);
        entry->downloaded = entry->ZareFilesPresent();
        entry->ZdropPreviewImage();
        showTemplateItem(i);
        selectionCleared = selectionCleared || entry->designFile.getFullPathName() == selectedDesignPath;
    }
    // A selection whose files are gone imports nothing; where the host wants it, "Blank Design" says so.
    if (selectionCleared && clearedSelection == ClearedSelection::fallBackToBlank)
        selectBlankDesign();
    startTimer(refreshMilliseconds);
}

void ZDesignTemplatePicker::ZfileDownloaded(const juce::String& target, bool)
{
    {
        const ZScopedLock hold(finishedLock);
        finishedTargets.add(target);
    }
    triggerAsyncUpdate();
}

void ZDesignTemplatePicker::handleAsyncUpdate()
{
    juce::StringArray finished;
    {
        const ZScopedLock hold(finishedLock);
        finished.swapWith(finishedTargets);
    }
    for (const auto& target : finished)
        takeFinishedDownload(target);
}

void ZDesignTemplatePicker::takeFinishedDownload(const juce::String& target)
{
    ZASSERT_MESSAGE_THREAD();
    // The entries are the list's: another screen or a reload may hold the same target, so the list
    // itself is updated, not only the entries shown here.
    auto listed = ZDSPDesignInfo::ZgetInstance().ZgetEntries();
    for (auto* entry : entries)
        listed.addIfNotAlreadyThere(entry);
    for (auto* entry : listed)
    {
        if (entry->designFile.getFullPathName() != target)
            continue;
        entry->ZtakeFinishedDownload();
    }
    for (int i = 0; i < entries.size(); ++i)
        if (entries.getObjectPointer(i)->designFile.getFullPathName() == target)
            showTemplateItem(i);
    startTimer(refreshMilliseconds);
}

void ZDesignTemplatePicker::timerCallback()
{
    ZASSERT_MESSAGE_THREAD();
    stopTimer();
    for (auto* entry : entries)
    {
        if (selectedDesignPath.isNotEmpty() && entry->designFile.getFullPathName() == selectedDesignPath
            && ! entry->downloadRequested)
        {
            descriptionLabel.setText(entry->description, juce::dontSendNotification);
            if (! preview.getImage().isValid() || preview.getImage() != entry->previewImage)
                preview.setImage(entry->previewImage);
        }
    }
    treeView.repaint();
    updateButtons();
}

void ZDesignTemplatePicker::ZdesignListReloaded()
{
    ZASSERT_MESSAGE_THREAD();
    // The entries shown are no longer the list's: the host builds again from the new ones.
    if (device != nullptr && onListReloaded)
        onListReloaded();
}

bool ZDesignTemplatePicker::ZapplySelectedTemplate()
{
    ZASSERT_MESSAGE_THREAD();
    auto* dsp = dynamic_cast<ZTolvenDSPDevice*>(device);
    const juce::File design(selectedDesignPath.isNotEmpty() ? juce::File(selectedDesignPath) : juce::File());
    if (dsp == nullptr || ! design.existsAsFile())
        return false;
    if (dsp->ZhasFixedArchitecture() && ! ZverifyFileHash(design))
    {
        ZwarnOkCancel(ZgetMessageText(unsignedDesignMessage));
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

void ZDesignTemplatePicker::ZpaintTreeFrame(juce::Graphics& g) const
{
    if (treeView.getParentComponent() != &host)
        return;
    g.setColour(juce::Colour(treeFrameColour));
    g.drawRect(treeView.getBounds().expanded(1), 1);
}
