#pragma once

class ZObjectFactory;

/** Registers the view classes of gui/controls/ with the factory, under the names of its table. */
void ZregisterGUIControlClasses(ZObjectFactory& factory);
