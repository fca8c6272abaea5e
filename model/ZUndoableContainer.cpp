#include "model/ZUndoableContainer.h"

#include "app/ZLog.h"
#include "model/ZIO.h"
#include "model/ZLink.h"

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

    if (recording)
        child->ZsetUndoHeld();

    ZNamedContainer::ZremoveChild(child);
    ZpushUndoGroupMarker();
    ZpushUndoBuffer(ZUndoEntry::remove, child);

    if (opensGroup)
        groupOpen = false;
}

void ZUndoableContainer::ZremoveAllChildren()
{
    ZNamedContainer::ZremoveAllChildren();
    ZclearUndoBuffer();
}

//==============================================================================
void ZUndoableContainer::pushEntry(const ZUndoEntry& entry)
{
    buffer.push_back(entry);
    if (entry.object != nullptr && ! entry.owned)
        ++unownedReferences[entry.object];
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

    switch (type)
    {
        case ZUndoEntry::modify:
        {
            if (! buffer.empty() && buffer.back().type == ZUndoEntry::modify && buffer.back().object != nullptr)
            {
                const auto* last = buffer.back().object;
                if (dynamic_cast<ZSizableComponent*>(object) != nullptr)
                {
                    if (dynamic_cast<const ZSizableComponent*>(last) != nullptr && last->ZgetCompID() == object->ZgetCompID())
                        return;
                }
                else if (const auto* link = dynamic_cast<ZLink*>(object))
                {
                    const auto* lastLink = dynamic_cast<const ZLink*>(last);
                    if (lastLink != nullptr && lastLink->ZisSameEnds(*link))
                        return;
                }
                else
                {
                    ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Unhandled object type! Abort push!");
                    return;
                }
            }

            auto* snapshot = ZBaseObject::ZcreateObject(object->ZgetDefinitionID(), object->ZgetParent());
            if (snapshot == nullptr)
            {
                ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Error creating a copy of the object! Abort push!");
                return;
            }

            object->ZobjectClone(*snapshot, false);
            snapshot->ZsetUndoHeld();
            pushEntry({ ZUndoEntry::modify, snapshot, true });
            return;
        }

        case ZUndoEntry::add:
            pushEntry({ ZUndoEntry::add, object, false });
            return;

        case ZUndoEntry::remove:
            object->ZsetUndoHeld();
            pushEntry({ ZUndoEntry::remove, object, true });
            return;

        default:
            ZwriteLogString(ZLOG_ERROR, "ZUndoableContainer::ZpushUndoBuffer: Invalid Type :" + juce::String(type));
            return;
    }
}

void ZUndoableContainer::ZpushUndoGroupMarker()
{
    if (! ZisRecording() || groupOpen)
        return;

    if (! buffer.empty() && buffer.back().type == ZUndoEntry::marker)
        return;

    pushEntry({ ZUndoEntry::marker, nullptr, false });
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

bool ZUndoableContainer::popEntry(ZUndoEntry& entry)
{
    if (buffer.empty() || buffer.back().type == ZUndoEntry::marker)
        return false;

    entry = buffer.back();
    buffer.pop_back();

    if (entry.object != nullptr)
    {
        if (! entry.owned)
        {
            const auto reference = unownedReferences.find(entry.object);
            if (reference != unownedReferences.end() && --reference->second <= 0)
                unownedReferences.erase(reference);
        }

        entry.object->ZclearUndoHeld();
    }

    return true;
}

bool ZUndoableContainer::ZpopUndoBuffer(int& type, ZBaseObject*& object)
{
    ZUndoEntry entry;
    if (! popEntry(entry))
        return false;

    type = entry.type;
    object = entry.object;
    return true;
}

void ZUndoableContainer::dropMarkersAtBack()
{
    while (! buffer.empty() && buffer.back().type == ZUndoEntry::marker)
        buffer.pop_back();
}

void ZUndoableContainer::ZclearUndoBuffer()
{
    while (! buffer.empty())
    {
        const auto entry = buffer.back();
        buffer.pop_back();

        if (entry.owned && entry.object != nullptr && entry.object->ZisUndoHeld())
            delete entry.object;
    }

    unownedReferences.clear();
}

void ZUndoableContainer::ZforgetUndoObject(const ZBaseObject* object)
{
    const auto reference = unownedReferences.find(object);
    if (reference == unownedReferences.end())
        return;

    unownedReferences.erase(reference);
    std::erase_if(buffer, [object](const ZUndoEntry& entry) { return ! entry.owned && entry.object == object; });
}

void ZUndoableContainer::zchildWillBeDeleted(ZBaseObject* child)
{
    ZforgetUndoObject(child);
}

//==============================================================================
void ZUndoableContainer::ZperformUndoAction()
{
    inUndo = true;
    znotifyUndoStarted();
    dropMarkersAtBack();

    struct Reverted
    {
        int type;
        ZBaseObject* object;
    };

    std::vector<Reverted> components, links;
    ZUndoEntry entry;
    while (popEntry(entry))
    {
        if (entry.object == nullptr)
            continue;

        if (dynamic_cast<ZSizableComponent*>(entry.object) != nullptr)
        {
            components.push_back({ entry.type, entry.object });
        }
        else if (dynamic_cast<ZLink*>(entry.object) != nullptr)
        {
            links.push_back({ entry.type, entry.object });
        }
        else
        {
            ZwriteLogString(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Undo Pop operation. Unknown object type :"
                                            + juce::String(entry.object->ZgetDefinitionID()));

            // What the buffer owned and cannot put back would otherwise be lost for good.
            if (entry.owned)
            {
                ZforgetUndoObject(entry.object);
                delete entry.object;
            }
        }
    }

    // First pass: snapshots are applied and deleted components come back, so that the links of the
    // second pass find their ends.
    for (const auto& [type, object] : components)
    {
        switch (type)
        {
            case ZUndoEntry::modify:
            {
                auto* live = dynamic_cast<ZSizableComponent*>(ZgetChild(object->ZgetCompID()));
                if (live != nullptr)
                {
                    object->ZobjectClone(*live, false);
                    live->ZsendChangeMessage();
                }
                else
                {
                    ZwriteLogString(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Cannot obtain object to undo. Object ID:"
                                                    + juce::String(object->ZgetCompID()));
                }

                delete object;
                break;
            }

            case ZUndoEntry::remove:
                ZaddChild(object);
                break;

            case ZUndoEntry::add:
                break;

            default:
                logInvalidAction(type);
        }
    }

    // Second pass: links, each found again by its own ends.
    for (const auto& [type, object] : links)
    {
        auto* link = static_cast<ZLink*>(object);
        // Found through this container: the point the link last left may be gone (a rebuilt module).
        auto* sourcePoint = link->ZreObtainSourceDestintaionIOObject(*this);
        const int direction = sourcePoint != nullptr ? sourcePoint->ZgetDirection() : -1;

        switch (type)
        {
            case ZUndoEntry::add:
                if (direction == ZIO::output)
                    sourcePoint->ZdeleteOutputLink(link);
                else if (direction == ZIO::inOut)
                    sourcePoint->ZdeleteInputAndOutputSourceLink(link);
                else if (sourcePoint != nullptr)
                    ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error deleting link object. Inavlid IO type. Abort undo");
                else
                    ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error delete link object. Abort undo");
                break;

            case ZUndoEntry::modify:
            {
                ZLink* live = nullptr;
                if (direction == ZIO::output)
                    live = ZfindOutputLink(link->ZgetSourceID(), link->ZgetSourceIndex(), link->ZgetDestinationID(),
                                           link->ZgetDestinationIndex());
                else if (direction == ZIO::inOut)
                    live = ZfindInOutSourceLink(link->ZgetSourceID(), link->ZgetSourceIndex(),
                                                link->ZgetDestinationID(), link->ZgetDestinationIndex());
                else if (sourcePoint != nullptr)
                    ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error modify link object. Inavlid IO type. Abort undo");
                else
                    ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error modify link object. Abort undo");

                if (live != nullptr)
                {
                    link->ZobjectClone(*live, false);
                    live->ZsendChangeMessage();
                }

                delete link;
                break;
            }

            case ZUndoEntry::remove:
            {
                ZLink* restored = nullptr;
                if (direction == ZIO::output)
                    restored = sourcePoint->ZreConnectRemovedOutputLink(link);
                else if (direction == ZIO::inOut)
                    restored = sourcePoint->ZreConnectRemovedInputAndOutputLink(link);
                else if (sourcePoint != nullptr)
                    ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error add link object. Inavlid IO type. Abort undo");
                else
                    ZwriteLog(ZLOG_ERROR, "ZUndoableContainer::ZperformUndoAction: Error add link object. Abort undo");

                // A link that could not be put back belongs to nobody any more; older records of it
                // go with it.
                if (restored == nullptr)
                {
                    ZforgetUndoObject(link);
                    delete link;
                }
                break;
            }

            default:
                logInvalidAction(type);
        }
    }

    // Third pass: added components go; their flag was cleared by the pop and nothing is recorded, so
    // the removal deletes them.
    zbeginBulkRemoval();
    for (const auto& [type, object] : components)
    {
        if (type == ZUndoEntry::add)
            ZremoveChild(object);
        else if (type != ZUndoEntry::modify && type != ZUndoEntry::remove)
            logInvalidAction(type);
    }
    zendBulkRemoval();

    znotifyUndoFinished();
    inUndo = false;
    ZrenumberDisplayOrder();
}
