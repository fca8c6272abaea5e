#pragma once

class ZObjectFactory;

/** Registers the factory classes of proxies/: the device proxies, each made around the identity
    record that the factory's argument carries, and the DSP proxies. */
void ZregisterProxyClasses(ZObjectFactory& factory);
