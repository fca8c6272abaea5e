#pragma once

class ZGUIIO;
class ZGUILink;
class ZGUIComponent;

/** How a point view reports to the block view that lays it out: the block passes each request on
    to the displays that show it, so that a point never needs to know its editor. Message thread
    only.
*/
class ZGUIIOListener
{
public:
    virtual ~ZGUIIOListener() = default;

    virtual void ZioGUIChanged() = 0;
    virtual void ZioRequestPropertyRefresh() = 0;
    virtual void ZioRequestDeSelect(ZGUIIO* point) = 0;
    virtual void ZioRequestSelect(ZGUIIO* point) = 0;
    virtual void ZioRequestMultipleSelect(ZGUIIO* point) = 0;
    virtual void ZioRequestToggleSelect(ZGUIIO* point) = 0;

    /** The link view is about to leave its point: the displays drop it from their selections. */
    virtual void ZioForgetLink(ZGUILink* link) = 0;

    /** Only the Dante connection-detail points send these two. */
    virtual void ZioRequestDanteConnection(ZGUIComponent* view, int x, int y) = 0;
    virtual void ZioRequestDanteLocate(ZGUIComponent* view, int x, int y, ZGUIIO*& found) = 0;
};
