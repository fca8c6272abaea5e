#pragma once

class ZObjectFactory;

/** Registers the control-logic block classes under their table names. */
void ZregisterControlBlockClasses(ZObjectFactory& factory);
