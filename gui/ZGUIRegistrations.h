#pragma once

class ZObjectFactory;

/** Registers the view classes of gui/ and installs the factory's view cast, so that a model's
    ZcreateGUIComponent answers only with views. A program or test that does not call it gets no
    views at all. */
void ZregisterGUIClasses(ZObjectFactory& factory);
