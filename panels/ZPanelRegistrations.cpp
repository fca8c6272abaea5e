#include "panels/ZPanelRegistrations.h"

#include "definitions/ZObjectFactory.h"

void ZregisterPanelClasses(ZObjectFactory&) {}
