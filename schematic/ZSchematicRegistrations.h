#pragma once

class ZObjectFactory;

/** Registers the factory classes of the schematic folder under their table names. */
void ZregisterSchematicClasses(ZObjectFactory& factory);
