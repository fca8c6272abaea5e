#pragma once

#include "model/ZNamedContainer.h"

/** The CAN control-panel pages of a device with CAN wall controllers. Pages are made only from a
    template of a chosen panel type (0 .. 15). Owns the pages. Message thread only. */
class ZCANControllerContainer : public ZNamedContainer
{
public:
    static constexpr int definitionId = 130025;
    static constexpr int canPanelDefinitionId = 130024;
    static constexpr int canPanelEditorDefinitionId = 220019;
    static constexpr int highestPanelType = 15;
    /** What `ZgetFreeCANBusID` answers when all sixteen bus ids are used. */
    static constexpr int noFreeCANBusID = 99;

    ZCANControllerContainer();
    ~ZCANControllerContainer() override;

    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& editors) override;
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;
    ZBaseObject* ZcreateDefaultChild() override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;

    /** A new page from the named template, with the given name and panel type; null (logged) for a
        type above 15 or a template that does not load. */
    ZBaseObject* ZcreateSpecificChild(const juce::String& templateResource, const juce::String& pageName, int panelType);

    /** True when no CAN page of the container uses the bus id (true without pages). */
    bool ZisCANBusIDFree(juce::uint8 busId) const;

    /** The lowest bus id 0 .. 15 that no CAN page uses; `noFreeCANBusID` when all are used. */
    int ZgetFreeCANBusID() const;

    /** A page name no other page has (case aside): the name itself when free, else the first free
        one of the unique-name steps ("Hall" gives "Hall-1"). The page being renamed, when given,
        does not count. */
    juce::String ZproposePageName(const juce::String& name, const ZBaseObject* pageBeingRenamed) const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZCANControllerContainer)
};
