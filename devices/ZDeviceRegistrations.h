#pragma once

class ZObjectFactory;

/** Registers the factory classes of devices/: the project devices, each made mapped to the physical
    device that the factory's argument carries (or unmapped). */
void ZregisterDeviceClasses(ZObjectFactory& factory);
