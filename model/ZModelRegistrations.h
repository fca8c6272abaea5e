#pragma once

class ZObjectFactory;

/** Registers the factory classes of the object model: editing attributes, points, links, option
    cards, the project's containers and the system-view classes, and the container options hook.
    The shell calls it once at start-up, after the folders below the model and before those above. */
void ZregisterModelClasses(ZObjectFactory& factory);
