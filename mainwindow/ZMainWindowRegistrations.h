#pragma once

class ZObjectFactory;

/** Registers the factory classes of mainwindow/: the network-view device tiles. */
void ZregisterMainWindowClasses(ZObjectFactory& factory);
