#include "model/ZUndoableContainer.h"

#include "app/ZLog.h"
#include "model/ZIO.h"
#include "model/ZLink.h"
#include "platform/ZThreadCheck.h"

#include <vector>

namespace
{
constexpr const char* emptyObjectText = "ZUndoableContainer::ZpushUndoBuffer: Trying to push in empty object. Ignored!";

void logInvalidAction(int type)
{
    ZwriteLogString(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Invalid Action:" + juce::String(type));
}
} // namespace

ZUndoableContainer::ZUndoableContainer() = default;

ZUndoableContainer::~ZUndoableContainer()
{
    // The buffer goes before the container part deletes the children.
    ZclearUndoBuffer();
}

//==============================================================================
void ZUndoableContainer::ZaddChild(ZBaseObject* child)
{
    const bool alreadyChild = ZisChild(child);
    ZNamedContainer::ZaddChild(child);
    if (alreadyChild)
        return;

    ZpushUndoGroupMarker();
    ZpushUndoBuffer(ZUndoEntry::add, child);
}

void ZUndoableContainer::ZremoveChild(ZBaseObject* child)
{
    if (child != nullptr && ! ZisChild(child))
    {
        ZNamedContainer::ZremoveChild(child); // refused and logged there
        return;
    }

    const bool recording = child != nullptr && ZisRecording();

    // The links that the removal detaches are recorded by their points while the child goes; they
    // belong to the same group as the child, or one undo would bring the child back without them.
    const bool opensGroup = recording && ! groupOpen;
    if (opensGroup)
    {
        ZpushUndoGroupMarker();
        groupOpen = true;
    }

    // The flag tells zreleaseRemovedChild to keep the child in the buffer.
    if (recording)
        child->ZsetUndoHeld();

    ZNamedContainer::ZremoveChild(child);

    if (opensGroup)
        groupOpen = false;
}

void ZUndoableContainer::zreleaseRemovedChild(std::unique_ptr<ZBaseObject> child)
{
    if (child != nullptr && child->ZisUndoHeld())
    {
        ZpushUndoGroupMarker();
        child = ZkeepRemovedObject(std::move(child));
    }

    if (child != nullptr)
        ZNamedContainer::zreleaseRemovedChild(std::move(child));
}

void ZUndoableContainer::ZremoveAllChildren()
{
    ZNamedContainer::ZremoveAllChildren();
    ZclearUndoBuffer();
}

//==============================================================================
ZUndoEntry::Subject ZUndoableContainer::subjectOf(const ZBaseObject& object)
{
    if (dynamic_cast<const ZSizableComponent*>(&object) != nullptr)
        return ZUndoEntry::Subject::component;
    if (dynamic_cast<const ZLink*>(&object) != nullptr)
        return ZUndoEntry::Subject::link;
    return ZUndoEntry::Subject::other;
}

void ZUndoableContainer::pushEntry(ZUndoEntry entry)
{
    ZASSERT_MESSAGE_THREAD();
    if (entry.object != nullptr && entry.held == nullptr)
        ++unownedReferences[entry.object];

    buffer.push_back(std::move(entry));
}

bool ZUndoableContainer::isRepeatedSnapshot(ZUndoEntry::Subject subject, const ZBaseObject& object) const
{
    const auto& last = buffer.back();
    if (last.subject != subject)
        return false;

    switch (subject)
    {
        case ZUndoEntry::Subject::component:
            return last.object->ZgetCompID() == object.ZgetCompID();
        case ZUndoEntry::Subject::link:
            return static_cast<const ZLink*>(last.object)->ZisSameEnds(static_cast<const ZLink&>(object));
        case ZUndoEntry::Subject::none:
        case ZUndoEntry::Subject::other:
            break;
    }

    return false;
}

void ZUndoableContainer::ZpushUndoBuffer(int type, ZBaseObject* object)
{
    if (! ZisRecording())
        return;

    if (object == nullptr)
    {
        ZwriteLog(ZLOG_ERROR, emptyObjectText);
        return;
    }

    const auto subject = subjectOf(*object);
    switch (type)
    {
        case ZUndoEntry::modify:
        {
            if (! buffer.empty() && buffer.back().type == ZUndoEntry::modify && buffer.back().object != nullptr)
            {
                if (subject == ZUndoEntry::Subject::other)
                {
                    ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Unhandled object type! Abort push!");
                    return;
                }

                if (isRepeatedSnapshot(subject, *object))
                    return;
            }

            auto snapshot = ZBaseObject::ZcreateObject(object->ZgetDefinitionID(), object->ZgetParent());
            if (snapshot == nullptr)
            {
                ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Error creating a copy of the object! Abort push!");
                return;
            }

            object->ZobjectClone(*snapshot, false);
            snapshot->ZsetUndoHeld();
            auto* raw = snapshot.get();
            pushEntry({ ZUndoEntry::modify, subject, raw, std::move(snapshot) });
            return;
        }

        case ZUndoEntry::add:
            pushEntry({ ZUndoEntry::add, subject, object, nullptr });
            return;

        default:
            ZwriteLogString(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Invalid Type :" + juce::String(type));
            return;
    }
}

std::unique_ptr<ZBaseObject> ZUndoableContainer::ZkeepRemovedObject(std::unique_ptr<ZBaseObject> object)
{
    if (object == nullptr)
        return nullptr;

    if (! ZisRecording())
    {
        object->ZclearUndoHeld();
        return object;
    }

    object->ZsetUndoHeld();
    auto* raw = object.get();
    pushEntry({ ZUndoEntry::remove, subjectOf(*raw), raw, std::move(object) });
    return nullptr;
}

void ZUndoableContainer::ZpushUndoGroupMarker()
{
    if (! ZisRecording() || groupOpen)
        return;

    if (! buffer.empty() && buffer.back().type == ZUndoEntry::marker)
        return;

    pushEntry({});
}

void ZUndoableContainer::ZbeginUndoGroup()
{
    ZpushUndoGroupMarker();
    groupOpen = true;
}

void ZUndoableContainer::ZendUndoGroup()
{
    groupOpen = false;
}

bool ZUndoableContainer::ZpopUndoBuffer(ZUndoEntry& entry)
{
    if (buffer.empty() || buffer.back().type == ZUndoEntry::marker)
        return false;

    entry = std::move(buffer.back());
    buffer.pop_back();

    if (entry.object != nullptr)
    {
        if (entry.held == nullptr)
        {
            const auto reference = unownedReferences.find(entry.object);
            if (reference != unownedReferences.end() && --reference->second <= 0)
                unownedReferences.erase(reference);
        }

        entry.object->ZclearUndoHeld();
    }

    return true;
}

void ZUndoableContainer::dropMarkersAtBack()
{
    while (! buffer.empty() && buffer.back().type == ZUndoEntry::marker)
        buffer.pop_back();
}

void ZUndoableContainer::ZclearUndoBuffer()
{
    // Newest first, as an undo would meet them.
    while (! buffer.empty())
        buffer.pop_back();

    unownedReferences.clear();
}

void ZUndoableContainer::ZforgetUndoObject(const ZBaseObject* object)
{
    const auto reference = unownedReferences.find(object);
    if (reference == unownedReferences.end())
        return;

    unownedReferences.erase(reference);
    std::erase_if(buffer, [object](const ZUndoEntry& entry) { return entry.held == nullptr && entry.object == object; });
}

//==============================================================================
void ZUndoableContainer::ZperformUndoAction()
{
    ZASSERT_MESSAGE_THREAD();
    inUndo = true;
    znotifyUndoStarted();
    dropMarkersAtBack();

    std::vector<ZUndoEntry> group;
    ZUndoEntry entry;
    while (ZpopUndoBuffer(entry))
    {
        if (entry.subject == ZUndoEntry::Subject::other)
        {
            ZwriteLogString(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Undo Pop operation. Unknown object type :"
                                            + juce::String(entry.object->ZgetDefinitionID()));

            // What the buffer owned and cannot put back goes now, with every record of it.
            if (entry.held != nullptr)
                ZforgetUndoObject(entry.object);
        }
        else if (entry.object != nullptr)
        {
            group.push_back(std::move(entry));
        }

        entry = {};
    }

    restoreComponents(group);
    revertLinks(group);
    removeAddedComponents(group);

    znotifyUndoFinished();
    inUndo = false;
    ZrenumberDisplayOrder();
}

void ZUndoableContainer::restoreComponents(std::vector<ZUndoEntry>& group)
{
    // Snapshots are applied and deleted components come back first, so that the links of the
    // second pass find their ends.
    for (auto& entry : group)
    {
        if (entry.subject != ZUndoEntry::Subject::component)
            continue;

        switch (entry.type)
        {
            case ZUndoEntry::modify:
                if (auto* live = dynamic_cast<ZSizableComponent*>(ZgetChild(entry.object->ZgetCompID())))
                {
                    entry.object->ZobjectClone(*live, false);
                    live->ZsendChangeMessage();
                }
                else
                {
                    ZwriteLogString(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Cannot obtain object to undo. Object ID:"
                                                    + juce::String(entry.object->ZgetCompID()));
                }

                entry.held.reset();
                break;

            case ZUndoEntry::remove:
                ZadoptChild(std::move(entry.held));
                break;

            case ZUndoEntry::add:
                break;

            default:
                logInvalidAction(entry.type);
        }
    }
}

void ZUndoableContainer::revertLinks(std::vector<ZUndoEntry>& group)
{
    for (auto& entry : group)
        if (entry.subject == ZUndoEntry::Subject::link)
            revertLink(entry);
}

void ZUndoableContainer::revertLink(ZUndoEntry& entry)
{
    auto* link = static_cast<ZLink*>(entry.object);

    // Found through this container: the point the link last left may be gone (a rebuilt module).
    auto* sourcePoint = link->ZreObtainSourceDestintaionIOObject(*this);
    const int direction = sourcePoint != nullptr ? sourcePoint->ZgetDirection() : -1;

    switch (entry.type)
    {
        case ZUndoEntry::add:
            if (direction == ZIO::output)
                sourcePoint->ZdeleteOutputLink(link);
            else if (direction == ZIO::inOut)
                sourcePoint->ZdeleteInputAndOutputSourceLink(link);
            else if (sourcePoint != nullptr)
                ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error deleting link object. Inavlid IO type. Abort undo");
            else
                ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error delete"
                                      " link object. Abort undo");
            break;

        case ZUndoEntry::modify:
        {
            ZLink* live = nullptr;
            if (direction == ZIO::output)
                live = ZfindOutputLink(link->ZgetSourceID(), link->ZgetSourceIndex(), link->ZgetDestinationID(),
                                       link->ZgetDestinationIndex());
            else if (direction == ZIO::inOut)
                live = ZfindInOutSourceLink(link->ZgetSourceID(), link->ZgetSourceIndex(), link->ZgetDestinationID(),
                                            link->ZgetDestinationIndex());
            else if (sourcePoint != nullptr)
                ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error modify link object. Inavlid IO type. Abort undo");
            else
                ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error modify link object. Abort undo");

            if (live != nullptr)
            {
                link->ZobjectClone(*live, false);
                live->ZsendChangeMessage();
            }

            entry.held.reset();
            break;
        }

        case ZUndoEntry::remove:
        {
            // The point takes the link over when it attaches it again.
            ZLink* restored = nullptr;
            if (direction == ZIO::output)
                restored = sourcePoint->ZreConnectRemovedOutputLink(link);
            else if (direction == ZIO::inOut)
                restored = sourcePoint->ZreConnectRemovedInputAndOutputLink(link);
            else if (sourcePoint != nullptr)
                ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error add link object. Inavlid IO type. Abort undo");
            else
                ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error add link object. Abort undo");

            if (restored != nullptr)
            {
                entry.held.release();
            }
            else
            {
                // A link that could not be put back belongs to nobody any more; older records of it
                // go with it. Its last points may be gone, so it is not asked to detach.
                ZforgetUndoObject(link);
                entry.held.reset();
            }
            break;
        }

        default:
            logInvalidAction(entry.type);
    }
}

void ZUndoableContainer::removeAddedComponents(const std::vector<ZUndoEntry>& group)
{
    // Added components go last; their flag was cleared by the pop and nothing is recorded, so the
    // removal disposes of them.
    zbeginBulkRemoval();
    for (const auto& entry : group)
    {
        if (entry.subject != ZUndoEntry::Subject::component)
            continue;

        if (entry.type == ZUndoEntry::add)
            ZremoveChild(entry.object);
        else if (entry.type != ZUndoEntry::modify && entry.type != ZUndoEntry::remove)
            logInvalidAction(entry.type);
    }
    zendBulkRemoval();
}
