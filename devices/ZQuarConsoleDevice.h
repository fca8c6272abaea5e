#pragma once

#include "devices/ZQuarvineBaseDevice.h"
#include "devices/ZQuarvineDSPDevice.h"
#include "devices/ZSchematicDSPDevice.h"
#include "dspdata/ZQuarvinePanelConfig.h"

class ZQuarvineDSPPhysicalDevice;

/** One project device of the console line whose role its definition's compile type chooses: a
    DSP processor with one schematic, a touch, mini, PC or Tolven control panel, or a site manager
    (web server, 3rd-party control list and scheduler). The role decides the default children,
    whether the device answers the DSP interface and which panel pages it re-maps.

    As a DSP processor (role 1) it answers the DSP operations the way the Quarvine DSP device does,
    with the limits of its own definition (one core, no processor definition) and a design import
    that takes only designs of DSP type 0. In every other role it is no DSP device: a preset recall
    answers true and every other DSP operation its neutral answer without touching anything. A
    site manager (role 5) is the project's site master.

    The project's compile and push take the role's branch. A processor compiles and loads like a
    Quarvine DSP device (an on-line processor is compared by its netlist and schematic hashes only);
    the panel, site-manager and Tolven control roles run the compile steps of those devices on the
    console's own pages and containers. The push of a panel or Tolven control role writes the
    console itself as that device's side file (private, under a name of this push and this process,
    gone when the push returns), reads it back into the configuration and hands it to that device's
    load; a site manager uploads its web files as a site master does. The images live from the
    compile to the push, which releases them on every path; the destructor releases what is left.
    Message thread only. */
class ZQuarConsoleDevice : public ZQuarvineBaseDevice, public ZSchematicDSPDevice, public ZSiteMasterInterface
{
public:
    static constexpr int blockWidth = 250;
    static constexpr int blockHeight = 120;
    static constexpr int networkViewTile = 410001;

    explicit ZQuarConsoleDevice(ZPhysicalDevice* physicalDevice = nullptr);
    ~ZQuarConsoleDevice() override;

    /** The role: the definition's compile type, 1 to 6; none (0) without a Quarvine definition
        and for the Tolven DSP compile type, which has no role in this class. */
    ZCompileType ZgetRole() const;

    //==============================================================================
    juce::String ZgetElementTag() const override;
    /** "\n<QUARCONSOLE_DEVICE", the connectivity body (attributes, children, points),
        "\n</QUARCONSOLE_DEVICE>". */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    /** The base load (mapping); then the definition reaches the schematics and, for a DSP console,
        the 3rd-party count and names are rebuilt from its modules. */
    bool ZloadXML(const juce::XmlElement& element) override;

    /** The role's default child (see the class comment); null, logged, when it cannot be made, and
        null without a role. A site manager gets its three containers or none. */
    ZBaseObject* ZcreateDefaultChild() override;

    //==============================================================================
    juce::String ZgetManufacturerName() override;
    juce::String ZgetDeviceImageName() override;
    int ZgetNetworkViewGUIObjectID() override { return networkViewTile; }
    bool ZisDSPDevice() override { return zhasDSPRole(); }
    /** Touch, PC and Tolven control roles re-map their pages; the answer is dropped. */
    void ZforwardToPanels(const ZDeviceTables& tables) override;
    /** DSP role: an on-line Quarvine DSP device it is mapped to gets every schematic's current
        values again; false at the first failure. True otherwise. */
    bool ZregenerateCurrentValues(int request, int argument) override;

    bool ZisSiteMaster() const override { return ZgetRole() == ZCOMPILE_QUARVINE_SITE_MANAGER; }

    //==============================================================================
    // The component-level DSP operations: the Quarvine DSP device's for a DSP console, false (0)
    // and nothing for any other role.
    bool ZisThirdPartyControlNameFree(juce::uint16 deviceCompId, const juce::String& name) override;
    int ZgetThirdPartyControlCount(juce::uint16 deviceCompId) override;
    bool ZsetThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId, juce::uint16 moduleCompId,
                               const juce::String& name) override;
    bool ZremoveThirdPartyControl(int parameterAddress, juce::uint16 deviceCompId, juce::uint16 moduleCompId) override;
    bool ZpropagatePointLabel(bool propagate, ZIO* point, ZIO* origin, const juce::String& text,
                              juce::String& message) override;
    bool ZcheckLinkTag(bool propagate, ZIO* point, ZIO* origin, const juce::String& text) override;

    //==============================================================================
    // The DSP-device interface: a DSP console's schematics (ZSchematicDSPDevice); neutral for any
    // other role.
    bool ZexportSchematic(const juce::File& target) override;
    /** Only a design of DSP type 0 replaces the schematic (message 261 otherwise); a console of
        another role answers message 140 and false. */
    bool ZimportSchematic(const juce::File& source, juce::String& errorText) override;
    /** True without touching anything in a role without schematics. */
    bool ZrecallPreset(bool onDevice, int presetNumber, const juce::String& presetName) override;

    //==============================================================================
    /** A DSP console's definition into every schematic child: hardware-panel name, the three
        channel limits (no preamplifier or logic-output limits), DSP type with one core, the IO
        modules' point counts (DSP type 0); then the device resources (MIPS, the memory list,
        audio and network IO, no sampling rates) into the last schematic. Nothing otherwise. */
    void ZapplyDefinitionToSchematics();

    //==============================================================================
    // The project's save check, compile and push, by role.

    /** No Quarvine definition: message 71 "VAL0001", status 2, false. A processor: the IO buffer
        check of every schematic. The panel, site-manager and Tolven control roles: status 0. */
    bool ZprecheckSchematics(ZPushStatusCode& statusCode, juce::String& errorText) override;
    /** Skipped (not ready, status 1) when not mapped. Otherwise ready with the mapped device's name;
        without a Quarvine definition or project: message 71 "COM0001", status 2, false. Then the
        role's images (see the class comment); a failed step releases them and answers false (a
        site manager with COM0001 as well). The panel roles tell an on-line Quarvine device, and
        set no target kind. */
    bool ZcompileDevice(const ZDeviceTables& tables, bool& ready, juce::String& targetName, bool& online,
                        ZPushTargetKind& targetKind, juce::String& errorText, ZPushStatusCode& statusCode) override;
    /** Not mapped: the not-mapped line. No Quarvine definition: message 71 "PSH0001". Otherwise the
        role's load (none for a console without a role), then, when it succeeded, the common Dante
        step. Every path releases the images. */
    bool ZprepareProjectPush(juce::Array<ZPhysicalDevice*>& pushedDevices, bool loadFlag, bool skipDante,
                             juce::String& errorText) override;

    /** Any image of the roles' compile and push held; none until a compile makes them. */
    bool ZholdsImages() const noexcept;

    /** The images of the last compile; null before it and after a push. */
    const ZQuarvineDSPDevice::Images& ZgetProcessorImages() const noexcept { return dspImages; }
    ZQuarvinePanelConfig* ZgetPanelConfig() const noexcept { return panelConfig.get(); }
    ZQuarvineMiniPanelConfig* ZgetMiniPanelConfig() const noexcept { return miniPanelConfig.get(); }
    ZQuarvineWebFileListConfig* ZgetWebFileList() const noexcept { return webFileList.get(); }
    ZQuarvinePanelImageConfig* ZgetPanelImages() const noexcept { return panelImages.get(); }

protected:
    bool zhasDSPRole() const override;
    ZBaseDevice& zgetSchematicHolder() override { return *this; }
    ZConnectivityComponent& zgetSchematicHolderComponent() override { return *this; }
    void zsetLabelledModulePointLabel(ZSchematicContainer& schematic, int pointType, int direction, int ordinal,
                                      const juce::String& text) override;

    /** Makes a child of the definition id for the default children (null when the factory gives
        none or an object of another class). */
    virtual std::unique_ptr<ZBaseObject> zcreateChildObject(int definitionId);

private:
    ZQuarvineDSPPhysicalDevice* mappedProcessor() const;
    void releaseImages() noexcept;

    /** The role's compile steps after the common opening; false at the first failing step. */
    bool compileProcessor(ZPhysicalDevice* physical, ZProjectContainer& project, bool& online,
                          ZPushTargetKind& targetKind, ZPushStatusCode& statusCode, juce::String& errorText);
    bool compilePages(ZCompileType role, const ZDeviceTables& tables, ZProjectContainer& project,
                      ZPhysicalDevice* physical, ZPushStatusCode& statusCode, juce::String& errorText);
    /** The side file of a panel or Tolven control role written, read back into the role's image
        and handed to that device's load. */
    bool pushSideFile(ZCompileType role, ZPhysicalDevice* physical, juce::Array<ZPhysicalDevice*>& pushedDevices,
                      juce::String& errorText);

    /** The processor role's images; a mini panel's read-back schematic image is the schematic. */
    ZQuarvineDSPDevice::Images dspImages;
    ZQuarvinePanelConfig::Ptr panelConfig;
    ZQuarvineMiniPanelConfig::Ptr miniPanelConfig;
    juce::ReferenceCountedObjectPtr<ZQuarvineWebFileListConfig> webFileList;
    ZQuarvinePanelImageConfig::Ptr panelImages;

    JUCE_DECLARE_NON_COPYABLE(ZQuarConsoleDevice)
};
