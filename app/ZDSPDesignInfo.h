#pragma once

#include "platform/ZCriticalSection.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <atomic>

/** One ready-made DSP design (or project template) of the design-template list.

    Entries are shared by reference: a screen that shows one keeps it alive through a reload of
    the list. The texts and paths are fixed when the entry is read; the two download flags may
    change on any thread; the preview image is touched on the message thread only. */
class ZDSPDesignEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPDesignEntry>;

    /** Fills the entry from one DESIGN element; the two files are looked for in `templateFolder`
        (the application folder's "DSPDesignTemplate"). False, with one log line and the entry
        left unusable, when DESIGN_CACHE_LOCATION or IMAGE_CACHE_LOCATION is not a plain file
        name. Message thread only (it loads the preview image). */
    bool ZreadFromXML(const juce::XmlElement& element, const juce::File& templateFolder);

    /** Loads the preview picture from its file once that exists and decodes; until then the
        embedded placeholder "TemplateNotLoaded_png" stands in and the next call tries again.
        Message thread only. */
    void ZloadPreviewImage();

    /** Forgets the loaded picture, so the next ZloadPreviewImage reads the file again (after the
        cache was cleared or a new download arrived). Message thread only. */
    void ZdropPreviewImage();

    /** A download of the template ended: whether its files are there now, not what the loader
        reported, decides; the preview is read again. Message thread only. */
    void ZtakeFinishedDownload();

    /** Whether both files exist as files now (not folders). */
    bool ZareFilesPresent() const;

    /** Whether the entry lists the model: "(" + model + ")" occurs in its supported models; an
        empty model matches every entry. */
    bool ZsupportsModel(const juce::String& model) const;

    juce::String name; ///< NAME
    juce::String description; ///< DESC
    juce::File designFile; ///< DESIGN_CACHE_LOCATION in the template folder
    juce::File imageFile; ///< IMAGE_CACHE_LOCATION in the template folder
    juce::String downloadURL; ///< DESIGN_DOWNLOAD_URL: a zip archive holding both files
    juce::String supportedModels; ///< SUPPORTED_MODEL: model names, each in parentheses
    int id = -1; ///< position in the load, 0, 1, 2 ... over the whole file

    /** Both files existed when last looked at (the load, a finished download, a clear). */
    std::atomic<bool> downloaded { false };
    /** A download of the template is queued or running. */
    std::atomic<bool> downloadRequested { false };

    bool previewLoaded = false; ///< message thread only
    juce::Image previewImage; ///< the picture, or the placeholder; message thread only
};

/** Told on the message thread after the design-template list has been loaded again or cleared:
    entries a listener holds are no longer the list's, and it rebuilds from the new ones. */
class ZDSPDesignListListener
{
public:
    virtual ~ZDSPDesignListListener() = default;
    virtual void ZdesignListReloaded() = 0;
};

/** The process-wide design-template list, read from the cached "DSPTemplateList.xml" of the
    application folder: the ready-made DSP designs and project templates with the device models
    they fit (the model "PROJECT" lists the project templates).

    Loads and clears run on the message thread only (the version checker stores a new file on its
    own thread and hands the reload over with `ZrequestReload`). Lookups take the list's lock and
    hand out shared references, so what they hand out stays valid after a reload. */
class ZDSPDesignInfo
{
public:
    static ZDSPDesignInfo& ZgetInstance();

    /** Replaces the list with the content of "DSPTemplateList.xml" in the application folder (the
        templates' files lie in its "DSPDesignTemplate" folder). A missing or unreadable file
        leaves an empty list with one log line. Always true. Tells the listeners afterwards.
        Message thread only. */
    bool ZloadDesignListFromFile(const juce::File& applicationFolder);

    /** Hands a load of the file to the message thread; any thread. */
    void ZrequestReload(const juce::File& applicationFolder);

    /** Empties the list (not its version text) and tells the listeners. Message thread only. */
    void ZclearDesignList();

    bool ZhasTemplateForModel(const juce::String& model) const;

    /** Empties `entries` and fills it with the entries that fit the model, in list order. */
    void ZgetTemplatesForModel(const juce::String& model, juce::ReferenceCountedArray<ZDSPDesignEntry>& entries) const;

    /** Every entry, in list order. */
    juce::ReferenceCountedArray<ZDSPDesignEntry> ZgetEntries() const;

    /** DESIGN_TEMPLATE_VERSION of the last DESIGN_LIST of the last file that parsed; empty
        before. Any thread. */
    juce::String ZgetTemplateListVersion() const;

    /** The folder the templates' files are unpacked into, of the last load (empty before). */
    juce::File ZgetTemplateFolder() const;

    /** Listeners are not owned; message thread only. */
    void ZaddListener(ZDSPDesignListListener* listener);
    void ZremoveListener(ZDSPDesignListListener* listener);

private:
    ZDSPDesignInfo() = default;

    mutable ZCriticalSection lock;
    juce::ReferenceCountedArray<ZDSPDesignEntry> entries;
    juce::String listVersion;
    juce::File templateFolder;
    juce::ListenerList<ZDSPDesignListListener> listeners;

    JUCE_DECLARE_NON_COPYABLE(ZDSPDesignInfo)
};
