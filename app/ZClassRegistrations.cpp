#include "app/ZClassRegistrations.h"

#include "model/ZModelRegistrations.h"

void ZregisterProgramClasses(ZObjectFactory& factory)
{
    // In the order of cmake/layers.txt; each folder that gets factory classes adds its line here.
    ZregisterModelClasses(factory);
}
