#pragma once

class ZObjectFactory;

/** Registers the factory classes of panels/: the controls and drawing elements of control panels. */
void ZregisterPanelClasses(ZObjectFactory& factory);
