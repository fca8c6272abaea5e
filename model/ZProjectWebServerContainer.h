#pragma once

#include "model/ZNamedContainer.h"

/** The web-panel pages of a device with a web server: owns the pages, writes them under one
    element, creates their editors and new pages. Message thread only. */
class ZProjectWebServerContainer : public ZNamedContainer
{
public:
    static constexpr int definitionId = 130014;
    static constexpr int webPanelDefinitionId = 130015;
    static constexpr int webPanelEditorDefinitionId = 220013;

    ZProjectWebServerContainer();
    ~ZProjectWebServerContainer() override;

    bool ZcreateObjectEditor(ZBaseObject* editorParent, int& panelType, juce::OwnedArray<ZBaseObject>& editors) override;
    std::unique_ptr<ZBaseObject> ZcreateObjectEditorForChild(ZBaseObject* editorParent, ZBaseObject* child) override;
    ZBaseObject* ZcreateDefaultChild() override;
    bool ZwriteXML(juce::OutputStream& stream, int mode, int contextA, int contextB) override;

    int ZgetWebPageKind() const noexcept { return pageKind; }
    juce::String ZgetElementTag() const override { return elementTag; }

protected:
    ZProjectWebServerContainer(const char* tag, int kind);

private:
    const char* elementTag;
    int pageKind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZProjectWebServerContainer)
};

/** The web pages of a Kelbrandor device: page kind 1, element KELBRANDOR_WEB_SERVER. */
class ZKelbrandorWebServerContainer : public ZProjectWebServerContainer
{
public:
    static constexpr int definitionId = 130029;

    ZKelbrandorWebServerContainer();
    ~ZKelbrandorWebServerContainer() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZKelbrandorWebServerContainer)
};
