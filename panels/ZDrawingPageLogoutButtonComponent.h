#pragma once

#include "panels/ZDrawingPageButtonComponent.h"

/** A page button that logs out of the page instead of opening a page: it has no target page
    row. Message thread only. */
class ZDrawingPageLogoutButtonComponent : public ZDrawingPageButtonComponent
{
public:
    ZDrawingPageLogoutButtonComponent() = default;

    bool ZfillPropertyList(ZObjectPropertySet& properties, bool editable, bool secondFlag) override
    {
        return zfillButtonRows(properties, editable, secondFlag, false);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDrawingPageLogoutButtonComponent)
};
