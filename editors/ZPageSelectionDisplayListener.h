#pragma once

class ZBaseObject;

/** The host of a page list: told what the user picked or asked for. The page list changes no data
    itself; the host adds, renames, deletes, resizes or moves the pages of its container and then
    refreshes the list (`ZPageSelectionDisplay::ZsetContainer`, `ZPageSelectionDisplay::ZselectPage`).
    Calls come on the message thread, last registered listener first.
*/
class ZPageSelectionDisplayListener
{
public:
    virtual ~ZPageSelectionDisplayListener() = default;

    /** An entry became selected, by the user or by `ZPageSelectionDisplay::ZselectPage`; the row
        counts the list's entries from 0. */
    virtual void ZpageSelected(int row, ZBaseObject* page) = 0;
    virtual void ZaddPageRequest() = 0;
    virtual void ZrenamePageRequest() = 0;
    virtual void ZdeletePageRequest() = 0;
    virtual void ZresizePanelRequest() = 0;
    /** A page entry was dropped on the list at the insert index; the list itself moved nothing. */
    virtual void ZpageMoved(int insertIndex, ZBaseObject* page) = 0;
};
