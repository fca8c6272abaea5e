#pragma once

#include "gui/ZDesignTemplatePicker.h"

#include <juce_gui_basics/juce_gui_basics.h>

class ZBaseDevice;
class ZTreeLeafItem;

/** The page of the design-template dialog: a header naming the device, the "Blank Design" line
    and the templates of the device's model in a tree, a preview picture and a description of the
    selected line, and buttons that download the missing templates and empty the template cache.

    The template part is the shared picker (gui/ZDesignTemplatePicker.h): it holds the templates by
    reference, downloads on its own loader and takes finished downloads in on the message thread.
    After a reload of the list the page builds itself again for the same device. The device is not
    owned; a requester that deletes it while the page shows it first calls `ZclearTemplates`.
    Message thread only, except `ZfileDownloaded`. */
class ZConsoleDesignTemplateSelectionScreen final : public juce::Component, public juce::DragAndDropContainer
{
public:
    static constexpr const char* blankDesignText = ZDesignTemplatePicker::blankDesignText;
    static constexpr const char* blankDesignDescription = ZDesignTemplatePicker::blankDesignDescription;
    static constexpr const char* notDownloadedSuffix = ZDesignTemplatePicker::notDownloadedSuffix;

    /** Message ids of the header. */
    enum TextId
    {
        headerStartMessage = 416,
        headerEndMessage = 417
    };

    static constexpr int builtHeight = 250;

    ZConsoleDesignTemplateSelectionScreen();
    ~ZConsoleDesignTemplateSelectionScreen() override;

    /** Shows the templates of the device's model ("Blank Design" first and selected); only the
        header when the model has none. */
    void ZbuildTemplateList(ZBaseDevice* device);

    /** Takes the tree, the picture, the description and the buttons off the page and forgets the
        templates, the selection and the device. */
    void ZclearTemplates() { picker.ZclearTemplates(); }

    /** Imports the selected template into the device (the picker's rules). True only when a
        design was imported. */
    bool ZapplySelectedTemplate() { return picker.ZapplySelectedTemplate(); }

    ZDesignTemplatePicker& ZgetPicker() noexcept { return picker; }

    /** The templates shown, index-aligned with `ZgetTemplateItem`. */
    int ZgetNumTemplates() const noexcept { return picker.ZgetNumTemplates(); }
    ZDSPDesignEntry* ZgetTemplate(int index) const noexcept { return picker.ZgetTemplate(index); }
    ZTreeLeafItem* ZgetTemplateItem(int index) const noexcept { return picker.ZgetTemplateItem(index); }
    ZTreeLeafItem* ZgetBlankDesignItem() const noexcept { return picker.ZgetBlankDesignItem(); }
    const juce::String& ZgetSelectedDesignPath() const noexcept { return picker.ZgetSelectedDesignPath(); }

    juce::Label& ZgetHeaderLabel() noexcept { return headerLabel; }
    juce::Label& ZgetDescriptionLabel() noexcept { return picker.ZgetDescriptionLabel(); }
    juce::ImageComponent& ZgetPreview() noexcept { return picker.ZgetPreview(); }
    juce::TreeView& ZgetTreeView() noexcept { return picker.ZgetTreeView(); }
    juce::TextButton& ZgetUpdateAllButton() noexcept { return picker.ZgetUpdateAllButton(); }
    juce::TextButton& ZgetClearCacheButton() noexcept { return picker.ZgetClearCacheButton(); }
    ZURLFileLoader& ZgetLoader() noexcept { return picker.ZgetLoader(); }

    /** As the page's loader reports it, on the loader's thread. */
    void ZfileDownloaded(const juce::String& target, bool success) { picker.ZfileDownloaded(target, success); }
    void buttonClicked(juce::Button* button) { picker.buttonClicked(button); }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    juce::Label headerLabel;
    ZDesignTemplatePicker picker { *this, ZDesignTemplatePicker::ClearedSelection::fallBackToBlank };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZConsoleDesignTemplateSelectionScreen)
};
