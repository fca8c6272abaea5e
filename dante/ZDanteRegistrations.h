#pragma once

class ZObjectFactory;

/** Registers the factory classes of dante/: the Dante device proxy, made around the Dante identity
    record that the factory's argument carries. */
void ZregisterDanteClasses(ZObjectFactory& factory);
