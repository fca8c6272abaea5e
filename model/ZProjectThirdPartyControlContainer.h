#pragma once

#include "model/ZNamedContainer.h"
#include "model/ZProjectThirdPartyControlComponent.h"

/** The 3rd-party control list of a site-master device: control names bound to DSP parameters of
    the project, compiled into the translation table "translator.conf". Owns its entries. Message
    thread only. */
class ZProjectThirdPartyControlContainer : public ZNamedContainer
{
public:
    static constexpr int definitionId = 130016;
    static constexpr int editorDefinitionId = 220014;
    static constexpr int nameTakenMessageId = 275;

    ZProjectThirdPartyControlContainer();
    ~ZProjectThirdPartyControlContainer() override;

    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& editors) override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;
    juce::String ZgetElementTag() const override;

    /** The translation table: every entry must resolve its device and write its line; false at
        the first that does not. */
    bool ZwriteTranslatorConfig(juce::OutputStream& stream, const ZProjectThirdPartyControlComponent::DeviceMap& devices);

    /** Writes "translator.conf" in the given folder through a temporary file. */
    bool ZcompileTranslator(const juce::File& folder, const ZProjectThirdPartyControlComponent::DeviceMap& devices);

    /** Appends every entry to the rows in sorted place: by name (case-sensitive, code point by
        code point) or by device component id; an entry equal to one already placed goes after it. */
    void ZfillThirdPartyControlTable(juce::Array<ZProjectThirdPartyControlComponent*>& rows, bool byName) const;

    /** The first entry of that parameter, or null. */
    ZProjectThirdPartyControlComponent* ZfindEntry(const ZDSPParameterID& parameter) const;

    /** Renames the first entry of the parameter. False with the message to show when there is none
        (message 273), the name is empty (274) or another entry holds it (275); true, changing
        nothing, for its own name. */
    bool ZrenameThirdPartyControl(const ZDSPParameterID& parameter, const juce::String& newName, juce::String& message);
    /** The same for the entry itself, which must be a child: two entries of one parameter (as an
        older file may hold) are then told apart, and so are entries whose parameter names no
        module and so equals nothing. */
    bool ZrenameThirdPartyControl(ZProjectThirdPartyControlComponent* entry, const juce::String& newName,
                                  juce::String& message);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProjectThirdPartyControlContainer)
};
