#include "model/ZObjectDisposal.h"

#include "model/ZIO.h"
#include "model/ZLink.h"
#include "model/ZUndoableContainer.h"
#include "platform/ZThreadCheck.h"

namespace
{
void forgetRecordsIn(ZBaseContainer* container, const ZBaseObject& object)
{
    if (auto* document = dynamic_cast<ZUndoableContainer*>(container))
        document->ZforgetUndoObject(&object);
}

/** A link lets go of whatever still refers to it: its destination, its source point (a link
    whose source end was never resolved is still listed there) and the records of its document. */
void detachLink(ZLink& link)
{
    link.ZdisconnectDestination();
    if (auto* sourcePoint = dynamic_cast<ZIO*>(link.ZgetParent()))
        sourcePoint->ZforgetLink(&link);

    forgetRecordsIn(dynamic_cast<ZBaseContainer*>(link.ZgetOwnerComponent()), link);
}
} // namespace

void ZdisposeObject(ZBaseObject* object, ZBaseContainer* formerContainer)
{
    ZASSERT_MESSAGE_THREAD();
    if (object == nullptr || object->ZisUndoHeld())
        return;

    if (auto* link = dynamic_cast<ZLink*>(object))
        detachLink(*link);
    else if (auto* component = dynamic_cast<ZComponent*>(object))
        component->Zdisconnect();

    forgetRecordsIn(formerContainer, *object);
    delete object;
}

void ZdisposeObject(std::unique_ptr<ZBaseObject> object, ZBaseContainer* formerContainer)
{
    ZdisposeObject(object.release(), formerContainer);
}
