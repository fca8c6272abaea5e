#pragma once

class ZObjectFactory;

/** Registers the factory classes of physical/devices/: the physical devices, each made around the
    proxy that the factory's argument carries. */
void ZregisterPhysicalDeviceClasses(ZObjectFactory& factory);
