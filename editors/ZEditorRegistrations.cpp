#include "editors/ZEditorRegistrations.h"

#include "definitions/ZObjectFactory.h"

void ZregisterEditorClasses(ZObjectFactory& factory)
{
    // The document editor itself has no id of its own: the factory makes only the editors derived
    // from it.
    (void) factory;
}
