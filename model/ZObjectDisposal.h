#pragma once

#include <memory>

class ZBaseContainer;
class ZBaseObject;

/** Ends the life of a model object that nothing holds any more: the one place where model objects
    are deleted.

    A link first lets go of its destination point and of the lists of its source point; a component
    detaches its links (the points record nothing while the object is being disposed of unless its
    document records). The undo records that name the object without owning it are dropped from the
    container it left (`formerContainer`) and, for a link, from its owner document, so no record
    outlives its object. An object that an undo buffer holds is left alone: the buffer owns it.

    Objects owned through std::unique_ptr or juce::OwnedArray simply go with their owner; this is
    for objects taken out of a document. Message thread only.
*/
void ZdisposeObject(ZBaseObject* object, ZBaseContainer* formerContainer = nullptr);

/** The same for an object already held by a std::unique_ptr. */
void ZdisposeObject(std::unique_ptr<ZBaseObject> object, ZBaseContainer* formerContainer = nullptr);
