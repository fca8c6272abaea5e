#pragma once

#include "panels/ZDrawingComponent.h"

/** A web page shown inside the panel, with an optional menu of reload, back and forward buttons.
    The buttons exist only with the menu: switching the menu off switches them off. In exported
    drawings it is no more than its place. Message thread only. */
class ZDrawingWebBrowserComponent : public ZDrawingComponent
{
public:
    static constexpr int defaultWidth = 300;
    static constexpr int defaultHeight = 200;
    static constexpr int urlRow = 147;
    static constexpr int menuRow = 148;
    static constexpr int backRow = 149;
    static constexpr int forwardRow = 150;
    static constexpr int reloadRow = 151;

    ZDrawingWebBrowserComponent() = default;

    void ZobjectInitialize() override;

    /** The URL, the menu and its three buttons. */
    void ZobjectClone(ZBaseObject& target, bool deepCopy) override;
    bool ZloadXMLAttribute(const juce::XmlElement& element) override;
    bool ZwriteXMLAttribute(juce::OutputStream& stream, int contextA, int contextB) override;

    /** 147 URL, 148 menu, then 151 reload, 149 back and 150 forward: disabled and false while the
        menu is off. */
    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override;

    /** The switches answer false for an unchanged value. */
    bool ZsetPropertyValue(int propertyId, const juce::var& value) override;

    /** Nothing, and true: a browser page cannot frame what the device does not serve,
        and the sizable lines alone would stand outside any entry and break the page's script. */
    bool ZgenerateWebFiles(juce::OutputStream* htmlStream, juce::OutputStream* scriptStream, ZWebPageMap* pageMap,
                           int& pageNumber, int& objectIndex) override;

    const juce::String& ZgetURL() const noexcept { return url; }
    bool ZshowsMenu() const noexcept { return showMenu; }
    bool ZhasReloadButton() const noexcept { return reloadButton; }
    bool ZhasBackButton() const noexcept { return backButton; }
    bool ZhasForwardButton() const noexcept { return forwardButton; }

private:
    juce::String url;
    bool showMenu = false;
    bool reloadButton = false;
    bool backButton = false;
    bool forwardButton = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingWebBrowserComponent)
};
