#pragma once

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
};
