#pragma once

class ZBaseObject;

/** Maps every device under the object (the object itself, and the children of containers, all the
    way down) that holds a saved physical-device id but no mapping to the found device of that id:
    the Quarvine-family devices, and the Tolven devices that map their saved id when a project
    opens. A device whose found device is missing keeps its saved id, to be mapped when it is
    found. Message thread. */
void ZmapDevicesToSavedIds(ZBaseObject& object);
