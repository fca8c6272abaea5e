#pragma once

#include "model/ZNamedContainer.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

/** One record of an undo buffer. */
struct ZUndoEntry
{
    enum Type
    {
        add = 1,     // the object was added; it lives in the document (not owned)
        modify = 2,  // a snapshot of the object before a change (owned)
        remove = 3,  // the object was removed; the buffer keeps it alive (owned)
        marker = 4   // begins a group; no object
    };

    /** What the object is, settled once when the entry is pushed. Each pass of an undo takes the
        subjects it reverts; a new kind of undoable object adds a subject and its cases. */
    enum class Subject
    {
        none,      // a marker
        component, // a sizable component of the document
        link,      // a link between two points
        other      // nothing an undo can put back; logged and dropped by the undo
    };

    int type = marker;
    Subject subject = Subject::none;
    ZBaseObject* object = nullptr;

    /** The object, when the buffer owns it (snapshots and removed objects). */
    std::unique_ptr<ZBaseObject> held;
};

/** A named container with an undo buffer: a stack of entries recording, group by group, which
    components and links were added, modified or deleted, so that the last group of edits can be
    reverted.

    The container records its own additions and removals, points record the links they gain and
    lose, editors record modifications (a snapshot before the change) and open and close groups.
    Without an open group every recorded edit begins a group of its own; a removal and the removals
    of the links it causes always form one group. Undo reverts in three passes: deleted components
    come back first, then links are deleted, restored or reset, then added components are removed.

    The buffer owns deleted objects and snapshots through its entries (their undo-held flag set
    while it does); records of objects that are disposed of elsewhere are forgotten
    (ZdisposeObject). Nothing is recorded while undo runs, while recording is suspended or while the
    document loads. Message thread only.
*/
class ZUndoableContainer : public ZNamedContainer
{
public:
    ZUndoableContainer();
    ~ZUndoableContainer() override;

    /** Adds and records an add entry (own group unless a group is open). */
    void ZaddChild(ZBaseObject* child) override;

    /** Removes and records a removal entry that keeps the child alive; the link removals it causes
        join the same group. While recording is off the child is disposed of as in a plain
        container. */
    void ZremoveChild(ZBaseObject* child) override;

    /** Removes every child, then forgets all history (with what the buffer held). */
    void ZremoveAllChildren() override;

    //==============================================================================
    /** Records one entry (add or modify); never a marker. A modify of the object whose snapshot is
        the last entry records nothing, so the first snapshot of a series stands. A removal entry
        needs the object itself: ZkeepRemovedObject. */
    void ZpushUndoBuffer(int type, ZBaseObject* object);

    /** Records a removal entry that takes the removed object over. While nothing is recorded the
        object comes back to the caller, who disposes of it. */
    std::unique_ptr<ZBaseObject> ZkeepRemovedObject(std::unique_ptr<ZBaseObject> object);

    /** Begins a group, unless one is open, recording is off or the last entry is a marker. */
    void ZpushUndoGroupMarker();

    /** Everything recorded between the two forms one group. */
    void ZbeginUndoGroup();
    void ZendUndoGroup();

    void ZsuspendUndo() noexcept { suspended = true; }
    void ZresumeUndo() noexcept { suspended = false; }

    /** The suppression of a load, separate from ZsuspendUndo so that neither ends the other. */
    void ZbeginLoadSuppression() noexcept { ++loadSuppression; }
    void ZendLoadSuppression() noexcept { loadSuppression = juce::jmax(0, loadSuppression - 1); }

    /** True when an edit now would be recorded. */
    bool ZisRecording() const noexcept { return ! suspended && loadSuppression == 0 && ! inUndo; }
    bool ZisInUndo() const noexcept { return inUndo; }
    bool ZisGroupOpen() const noexcept { return groupOpen; }

    /** Takes the last entry unless the buffer is empty or ends with a marker; the object's
        undo-held flag is cleared and what the buffer held is the caller's now. */
    bool ZpopUndoBuffer(ZUndoEntry& entry);

    /** Forgets every entry; the objects the buffer holds go with their entries. */
    void ZclearUndoBuffer();

    /** Reverts the last group. */
    void ZperformUndoAction();

    /** Drops the records that refer to an object the buffer does not own, before that object goes
        elsewhere (ZdisposeObject). */
    void ZforgetUndoObject(const ZBaseObject* object);

    int ZgetUndoBufferSize() const noexcept { return (int) buffer.size(); }
    const ZUndoEntry& ZgetUndoEntry(int index) const { return buffer[(size_t) index]; }

protected:
    void zreleaseRemovedChild(std::unique_ptr<ZBaseObject> child) override;

private:
    static ZUndoEntry::Subject subjectOf(const ZBaseObject& object);
    bool isRepeatedSnapshot(ZUndoEntry::Subject subject, const ZBaseObject& object) const;
    void pushEntry(ZUndoEntry entry);
    void dropMarkersAtBack();

    // The three passes of an undo, over the entries of the group taken off the buffer.
    void restoreComponents(std::vector<ZUndoEntry>& group);
    void revertLinks(std::vector<ZUndoEntry>& group);
    void removeAddedComponents(const std::vector<ZUndoEntry>& group);
    void revertLink(ZUndoEntry& entry);

    std::deque<ZUndoEntry> buffer;
    bool inUndo = false;
    bool groupOpen = false;
    bool suspended = false;
    int loadSuppression = 0;

    // How many entries refer to an object the buffer does not own, by object.
    std::unordered_map<const ZBaseObject*, int> unownedReferences;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZUndoableContainer)
};
