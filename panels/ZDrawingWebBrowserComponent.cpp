#include "panels/ZDrawingWebBrowserComponent.h"

#include "app/ZXMLFile.h"
#include "definitions/ZPanelVocabulary.h"
#include "model/ZObjectPropertySet.h"
#include "platform/ZThreadCheck.h"

namespace BrowserKeys = ZXMLKeys::DrawingWebBrowserComponent;

void ZDrawingWebBrowserComponent::ZobjectInitialize()
{
    ZDrawingComponent::ZobjectInitialize();
    showMenu = reloadButton = backButton = forwardButton = false;
    ZsetSize(defaultWidth, defaultHeight);
}

void ZDrawingWebBrowserComponent::ZobjectClone(ZBaseObject& target, bool deepCopy)
{
    ZDrawingComponent::ZobjectClone(target, deepCopy);
    // The whole browser: a pasted copy keeps its menu and buttons.
    if (auto* browser = zcloneTargetAs<ZDrawingWebBrowserComponent>(target, "ZDrawingWebBrowserComponent"))
    {
        browser->url = url;
        browser->showMenu = showMenu;
        browser->reloadButton = reloadButton;
        browser->backButton = backButton;
        browser->forwardButton = forwardButton;
    }
}

bool ZDrawingWebBrowserComponent::ZloadXMLAttribute(const juce::XmlElement& element)
{
    if (! ZDrawingComponent::ZloadXMLAttribute(element))
        return false;

    url = element.getStringAttribute(BrowserKeys::WEB_URL);
    showMenu = ZxmlToBool(element.getStringAttribute(BrowserKeys::WEB_MENU));
    reloadButton = ZxmlToBool(element.getStringAttribute(BrowserKeys::WEB_RELOAD));
    backButton = ZxmlToBool(element.getStringAttribute(BrowserKeys::WEB_BACK));
    forwardButton = ZxmlToBool(element.getStringAttribute(BrowserKeys::WEB_FORWARD));
    return true;
}

bool ZDrawingWebBrowserComponent::ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB)
{
    if (! ZDrawingComponent::ZwriteXMLAttribute(stream, contextA, contextB)
        || (url.isNotEmpty() && ! ZwriteAttribute(stream, BrowserKeys::WEB_URL, url)))
        return false;

    for (const auto& [key, flag] :
         { std::pair { &BrowserKeys::WEB_MENU, showMenu }, std::pair { &BrowserKeys::WEB_RELOAD, reloadButton },
           std::pair { &BrowserKeys::WEB_BACK, backButton }, std::pair { &BrowserKeys::WEB_FORWARD, forwardButton } })
        if (flag && ! ZwriteAttribute(stream, *key, true))
            return false;

    return true;
}

bool ZDrawingWebBrowserComponent::ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag)
{
    if (! ZDrawingComponent::ZfillPropertyList(properties, editable, secondFlag))
        return false;

    const bool readOnly = zrowsAreReadOnly(editable, secondFlag);
    properties.ZsetProperty(urlRow, readOnly, url);
    properties.ZsetProperty(menuRow, readOnly, showMenu);
    properties.ZsetProperty(reloadRow, readOnly || ! showMenu, showMenu && reloadButton);
    properties.ZsetProperty(backRow, readOnly || ! showMenu, showMenu && backButton);
    properties.ZsetProperty(forwardRow, readOnly || ! showMenu, showMenu && forwardButton);
    return true;
}

bool ZDrawingWebBrowserComponent::ZsetPropertyValue(int propertyId, const juce::var& value)
{
    ZASSERT_MESSAGE_THREAD();
    if (ZDrawingComponent::ZsetPropertyValue(propertyId, value))
        return true;

    const auto setSwitch = [this, &value](bool& field)
    {
        if (field == (bool) value)
            return false;
        field = (bool) value;
        return zacceptEdit();
    };

    switch (propertyId)
    {
        case urlRow:
            url = value.toString();
            return zacceptEdit();

        case menuRow:
            if (! setSwitch(showMenu))
                return false;
            if (! showMenu)
                reloadButton = backButton = forwardButton = false;
            return true;

        case backRow:
            return setSwitch(backButton);
        case forwardRow:
            return setSwitch(forwardButton);
        case reloadRow:
            return setSwitch(reloadButton);
        default:
            return false;
    }
}

bool ZDrawingWebBrowserComponent::ZgenerateWebFiles(juce::OutputStream*, juce::OutputStream*, ZWebPageMap*, int&, int&)
{
    return true;
}
