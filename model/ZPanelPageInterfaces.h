#pragma once

#include <juce_core/juce_core.h>

/** What the page containers ask of the pages they hold, for the control-panel classes to
    implement: a web page's kind and container type number, a CAN page's panel type. A child that
    implements neither is not a page of that kind. Message thread only. */
class ZWebPanelPageInterface
{
public:
    virtual ~ZWebPanelPageInterface() = default;

    /** 0 for the maker's own web server, 1 for a Kelbrandor device. */
    virtual void ZsetWebPageKind(int kind) = 0;
    virtual void ZsetContainerTypeNumber(int number) = 0;
};

class ZCANPanelPageInterface
{
public:
    virtual ~ZCANPanelPageInterface() = default;

    /** 0 .. 15. */
    virtual void ZsetCANPanelType(int type) = 0;

    /** The embedded layout the page was made from, kept in its file. */
    virtual void ZsetCANPanelResource(const juce::String& resourceName) = 0;
};

/** What the Lua driver document asks of its pages: bind their controls to the driver and name the
    driver parameters they use. A child that implements it is a Lua page. */
class ZLuaPanelPageInterface
{
public:
    virtual ~ZLuaPanelPageInterface() = default;

    /** Every control whose first parameter is a generic parameter identity becomes a driver
        control (kind 4) and that parameter takes the driver id. */
    virtual void ZrebindToDriver(int driverId) = 0;

    /** Adds the keys of the generic parameters bound to the page's controls. */
    virtual void ZaddDriverParameterKeys(juce::StringArray& keys) const = 0;
};
