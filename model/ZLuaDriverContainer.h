#pragma once

#include "definitions/ZLuaDeviceDriverDefinition.h"
#include "model/ZNamedContainer.h"
#include "model/ZPanelPageInterfaces.h"

#include <cstdint>

/** The document behind the Lua driver editor: one driver's definition (identity, texts, point
    counts, parameters, script), embedded and owned here, and its user interface as Lua
    control-panel pages (children, element LUA_PANEL). Both are saved into one driver file
    (XML type 15: LIBRARY holding DRIVER_DEF with the definition and LUA_INTERFACE_DEF with the
    pages) and loaded back.

    Every setter compares, stores and marks the document modified only on a change. Saving goes
    through a temporary file beside the target, so a failed save leaves the target and the
    modified flag as they were. Message thread only.
*/
class ZLuaDriverContainer : public ZNamedContainer
{
public:
    static constexpr int definitionId = 130026;
    static constexpr int luaPanelDefinitionId = 130027;
    static constexpr int scriptEditorDefinitionId = 220020;
    static constexpr int driverEditorDefinitionId = 220021;
    static constexpr int panelEditorDefinitionId = 220008;
    static constexpr int keyListPropertyId = 203;

    ZLuaDriverContainer();
    ~ZLuaDriverContainer() override;

    ZLuaDeviceDriverDefinition& ZgetDriverDefinition() noexcept { return definition; }
    const ZLuaDeviceDriverDefinition& ZgetDriverDefinition() const noexcept { return definition; }

    //==============================================================================
    /** The definition's id and its protocol id (a driver is its own protocol). */
    void ZsetDriverID(int id);
    void ZsetDriverName(const juce::String& text);
    void ZsetDriverDescription(const juce::String& text);
    void ZsetFirstCategory(const juce::String& text);
    void ZsetSecondCategory(const juce::String& text);
    void ZsetManufacturer(const juce::String& text);
    void ZsetDriverVersion(const juce::String& text);
    void ZsetDriverAuthor(const juce::String& text);
    void ZsetScriptText(const juce::String& text);
    void ZsetNumInputs(std::uint16_t count);
    void ZsetNumOutputs(std::uint16_t count);
    /** The network setters also recompute the definition's network flag. */
    void ZsetNumNetInputs(std::uint16_t count);
    void ZsetNumNetOutputs(std::uint16_t count);

    int ZgetDriverID() const noexcept { return definition.ZgetID(); }
    const juce::String& ZgetDriverName() const noexcept { return definition.ZgetName(); }
    const juce::String& ZgetDriverDescription() const noexcept { return definition.ZgetDescription(); }
    const juce::String& ZgetFirstCategory() const noexcept { return definition.ZgetCategory1(); }
    const juce::String& ZgetSecondCategory() const noexcept { return definition.ZgetCategory2(); }
    const juce::String& ZgetManufacturer() const noexcept { return definition.ZgetManufacturer(); }
    const juce::String& ZgetDriverVersion() const noexcept { return definition.ZgetVersion(); }
    const juce::String& ZgetDriverAuthor() const noexcept { return definition.ZgetAuthor(); }
    const juce::String& ZgetScriptText() const noexcept { return definition.ZgetScript(); }
    const juce::String& ZgetCreatedDate() const noexcept { return definition.ZgetCreatedDate(); }
    const juce::String& ZgetModifiedDate() const noexcept { return definition.ZgetModifiedDate(); }
    std::uint16_t ZgetNumInputs() const noexcept { return definition.ZgetNumInputs(); }
    std::uint16_t ZgetNumOutputs() const noexcept { return definition.ZgetNumOutputs(); }
    std::uint16_t ZgetNumNetInputs() const noexcept { return definition.ZgetNumNetInputs(); }
    std::uint16_t ZgetNumNetOutputs() const noexcept { return definition.ZgetNumNetOutputs(); }
    bool ZhasNetwork() const noexcept { return definition.ZneedsConfigurationMap(); }

    //==============================================================================
    int ZgetParameterCount() const noexcept { return definition.ZgetParameterCount(); }
    ZGenericParamIDDefinition* ZgetParameter(int index) const { return definition.ZgetParameter(index); }
    /** Appends "New Parameter" (type 12, default "Default"); does not mark the document modified. */
    ZGenericParamIDDefinition* ZaddParameter(int& index) { return definition.ZaddParameter(index); }
    bool ZremoveParameter(int index);

    /** The user becomes the author, now the creation date. */
    void ZsetAuthorToCurrentUser();
    /** Name and description made unique against the drivers the program knows. */
    void ZresolveRenamedTexts();

    /** Binds every page's controls to the driver id. */
    void ZrebindPanels();
    /** Collects the driver parameter keys the pages use: sorted, each once, one a line. */
    void ZupdateKeyList();
    const juce::String& ZgetKeyListText() const noexcept { return keyListText; }

    //==============================================================================
    /** Signs, dates and saves the driver into the file; true when the file was replaced. */
    bool ZsaveDriverXML(const juce::File& target);
    /** Loads definition and pages from a driver file. */
    bool ZloadDriverXML(const juce::String& path);

    //==============================================================================
    /** The base copy, then this definition into the other container's when it is a driver document. */
    bool ZcloneChildrenInto(ZBaseContainer& target) override;
    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& editors) override;
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;
    /** A Lua page named "Page 1". */
    ZBaseObject* ZcreateDefaultChild() override;

    /** The LIBRARY body: DRIVER_DEF with the definition, then LUA_INTERFACE_DEF with the pages. */
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    /** Reads a LIBRARY element: the first DRIVER_DEF / DEFINITION that loads, then the first
        LUA_INTERFACE_DEF that loads; clears the modified flag. */
    bool ZloadXML(const juce::XmlElement& element) override;
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

private:
    template <typename Value, typename Setter>
    void changeDefinition(const Value& current, const Value& wanted, Setter&& set);

    ZLuaDeviceDriverDefinition definition;
    juce::String keyListText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZLuaDriverContainer)
};
