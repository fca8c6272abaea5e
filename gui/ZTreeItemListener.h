#pragma once

class ZTreeLeafItem;

/** Told what happens to the items of the program's tree views (the component library, the page
    and preset lists). The user data is the item's own opaque pointer, handed back as it was
    given. Calls come on the message thread, last registered listener first; a listener may
    remove itself from inside a call. */
class ZTreeItemListener
{
public:
    virtual ~ZTreeItemListener() = default;

    /** A double click on a leaf that reports them; the row counts the tree's shown items. */
    virtual void ZtreeItemDoubleClicked(ZTreeLeafItem* item, int row, void* userData) = 0;
    /** A leaf became selected (deselection is not reported). */
    virtual void ZtreeItemSelected(int row, void* userData) = 0;
    /** A leaf was dropped on a branch that accepts drops, at the insert index among its items. */
    virtual void ZtreeItemDropped(int insertIndex, void* userData) = 0;
};
