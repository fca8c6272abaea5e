#pragma once

#include "devices/ZFamilyDevices.h"

class ZControlPanelContainer;
class ZDeviceProxy;
class ZQuarvineMiniPanelConfig;
class ZQuarvinePanelImageConfig;

/** The control panels of the Quarvine family, one device class per kind: a touch panel, a panel
    that runs as a program on a PC, and a small hardware panel with fixed keys and knobs (the mini
    panel). Their children are their panel pages; none holds a schematic.

    Their design reaches the device as one upload: the compile makes the images that do not depend
    on the saved design (the touch pages' pictures, the mini panel's control records), the push
    writes the device's own element into a side file, reads it back byte for byte into an image and
    hands both images to the mapped panel's proxy (command 17, or 18 for the mini panel).

    The three kinds differ only in what one table of members says (element, pages, editors, the
    physical device and proxy they take, which image carries the side file, its name and type, the
    command and the messages), so one class tells the steps once. Side files are written private
    (mode 0600: pages can hold passwords) under a name of this push and this process and are gone
    when the push returns. Both image fields are null between pushes: the push releases them on
    every path, and the proxy keeps its own references while it uploads on a pooled thread.
    Message thread only.
*/
class ZQuarvinePanelDevice : public ZQuarvineDevice
{
public:
    enum class Kind
    {
        touch,
        pc,
        mini
    };

    /** Everything in which the kinds differ. */
    struct Member
    {
        const char* className;
        const char* elementTag;
        ZNameTables::ZTextList childTags;
        int panelDefinitionId;
        /** How the default child's failure names the page ("touch panel"). */
        const char* panelText;
        int editorDefinitionId;
        /** What ZcreateObjectEditor reports: 1 multi-page editor panel, 0 plain. */
        int editorPanelType;
        /** The side file as the device knows it, and the file type in its header. */
        const char* sideFileName;
        int sideFileType;
        const char* saveOperation;
        int uploadCommand;
        int saveFailedMessage;
        int refusedMessage;
        bool (*isPanel)(const ZBaseObject*);
        bool (*isPhysicalDevice)(const ZPhysicalDevice*);
        bool (*isProxy)(const ZDeviceProxy*);
    };

    static const Member& ZgetMember(Kind kind);

    ~ZQuarvinePanelDevice() override;

    Kind ZgetKind() const noexcept { return kind; }
    const Member& ZgetMember() const { return ZgetMember(kind); }

    //==============================================================================
    juce::String ZgetElementTag() const override;
    /** "\n<" and the element tag, the attributes and the pages, "\n</" and the tag. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;

    /** Touch and PC: one editor per page of the kind, visited by order number (0, 1, ... up to the
        first number no child has), editor-panel type 1; true. Mini: the editor of the first child,
        which must be a mini panel (logged otherwise), editor-panel type 0; false when none is
        made. */
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType,
                             juce::OwnedArray<ZBaseObject>& editors) override;
    /** The kind's editor for a page of the kind that is a child of this device; null, logged,
        otherwise. */
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;
    /** Touch and PC: a page "Page 1". Mini: the panel of the model's template (its CHILD
        resource). Null, logged, when it cannot be made. */
    ZBaseObject* ZcreateDefaultChild() override;

    /** Touch and PC: every page re-maps its controls; status and text are not kept (the save asks
        this before it writes). Mini: nothing. */
    void ZforwardToPanels(const ZDeviceTables& tables) override;
    /** Skipped (status 1, true) unless mapped to a physical device of the kind. Otherwise the
        target name, new compile-made images, the pages re-mapped (touch: and their pictures
        collected; mini: compiled into the record image) and the on-line flag. A failing step
        answers false with its lines and drops both images. */
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;
    /** There is no schematic to check: 0 and true. */
    bool ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText) override;
    /** Builds the images of the push and hands them over (see the class comment); then the common
        Dante step. False with a line in the error text at the first refused step. */
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;

    //==============================================================================
    // The steps the QuarConsole device also runs on its own pages: each walks the pages of `owner`.

    /** Every control-panel page of the owner re-maps its controls, in child order; false at the
        first refusal. */
    static bool ZremapPanels(const ZDeviceTables& tables, ZBaseContainer& owner, ZPushStatusCode& statusCode,
                             juce::String& errorText);
    /** Every control-panel page of the owner adds its pictures to the image list, in child order;
        false at the first refusal, with its status and line. */
    static bool ZcollectPanelImages(ZBaseContainer& owner, ZQuarvinePanelImageConfig& images,
                                    ZPushStatusCode& statusCode, juce::String& errorText);
    /** The same for the pages given (a web server's pages, say), in their order. */
    static bool ZcollectPageImages(const juce::Array<ZControlPanelContainer*>& pages, ZQuarvinePanelImageConfig& images,
                                   ZPushStatusCode& statusCode, juce::String& errorText);
    /** The physical device must be a mini panel (the not-mapped line otherwise); then every mini
        page of the owner writes its controls' records into the image, in child order, false at the
        first refusal. No page leaves the image as it was made. */
    static bool ZcompileMiniPanels(const ZDeviceTables& tables, ZBaseContainer& owner, const juce::String& deviceName,
                                   ZPhysicalDevice* physicalDevice, ZQuarvineMiniPanelConfig* image,
                                   ZPushStatusCode& statusCode, juce::String& errorText);
    /** Hands the images to the physical device's proxy as the kind's upload command (queued on a
        proxy thread) and marks the device uploading. The device must be of the kind (the
        not-mapped line otherwise) and both images of the kind's types (message 68 otherwise); the
        device joins the pushed list, the data image's hash is computed again, and a proxy of
        another kind or one that refuses gives the kind's refusal message. */
    static bool ZloadPanelConfigToDevice(Kind kind, const juce::String& deviceName, ZPhysicalDevice* physicalDevice,
                                         juce::ReferenceCountedObject* dataImage,
                                         juce::ReferenceCountedObject* secondImage,
                                         juce::Array<ZPhysicalDevice*>& pushedDevices, juce::String& errorText);

    //==============================================================================
    /** The image that carries the design (touch, PC: the panel configuration; mini: the record
        image) and its companion (touch, PC: the picture list; mini: the schematic image that the
        side file fills). Null between pushes. */
    juce::ReferenceCountedObject* ZgetDataImage() const noexcept { return dataImage.get(); }
    juce::ReferenceCountedObject* ZgetSecondImage() const noexcept { return secondImage.get(); }

protected:
    ZQuarvinePanelDevice(Kind kind, ZPhysicalDevice* physicalDevice);

    /** Writes the side file to the target: the frame of the kind's file type around the device's
        element with all its attributes and pages; private, replaced by rename. Each failure logs
        one line after the kind's save operation's name. Clears the modified flags. */
    bool zsaveSideFile(const juce::File& target);

private:
    void releaseImages() noexcept;
    /** Fills the kind's read-back image with the side file's bytes and their hash. */
    void takeSideFileBytes(const juce::MemoryBlock& bytes);

    Kind kind;
    juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> dataImage;
    juce::ReferenceCountedObjectPtr<juce::ReferenceCountedObject> secondImage;

    JUCE_DECLARE_NON_COPYABLE(ZQuarvinePanelDevice)
};

/** A Quarvine touch panel: pages of 800 x 430, their pictures uploaded with the side file
    "PanelDevice.xml". */
class ZQuarvineTouchDevice : public ZQuarvinePanelDevice
{
public:
    explicit ZQuarvineTouchDevice(ZPhysicalDevice* physicalDevice = nullptr);

    bool ZsaveTouchDeviceXML(const juce::File& target) { return zsaveSideFile(target); }
};

/** A Quarvine control panel that runs on a PC: its pages go with the side file
    "PCPanelDevice.xml" and an empty picture list. */
class ZQuarvinePCDevice : public ZQuarvinePanelDevice
{
public:
    explicit ZQuarvinePCDevice(ZPhysicalDevice* physicalDevice = nullptr);

    bool ZsavePCDeviceXML(const juce::File& target) { return zsaveSideFile(target); }
};

/** A Quarvine mini panel: one page whose controls are the panel's keys and knobs, compiled into
    the record image; the side file "PanelSchematic.xml" goes as the schematic image beside it. */
class ZQuarvineMiniDevice : public ZQuarvinePanelDevice
{
public:
    explicit ZQuarvineMiniDevice(ZPhysicalDevice* physicalDevice = nullptr);

    bool ZsaveMiniPanelDeviceXML(const juce::File& target) { return zsaveSideFile(target); }
};
