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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProjectThirdPartyControlContainer)
};
