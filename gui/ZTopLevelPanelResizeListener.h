#pragma once

/** Told that one of the main window's side panels changed its width or collapsed state, so that
    the window lays its panels out again. The panel never resizes its parent itself. */
class ZTopLevelPanelResizeListener
{
public:
    /** The kinds of panel that report. */
    enum PanelKind
    {
        componentLibraryPanel = 0,
        objectPropertyPanel = 1,
        pageListPanel = 2
    };

    virtual ~ZTopLevelPanelResizeListener() = default;

    virtual void ZpanelResized(int kind) = 0;
};
