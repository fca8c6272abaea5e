#pragma once

class ZComponentSelectionDisplay;
class ZObjectPropertyDisplay;

/** The one property sheet and the one component library that serve every display, reached from
    below the panels that own them. The side panels hand them in when they are made and take them
    back (null) before they go; with nothing handed in, a display's hand-over does nothing. Neither
    is owned here, and one deleted without being taken back reads as null. Message thread only.
*/
void ZsetSharedPropertySheet(ZObjectPropertyDisplay* sheet);
ZObjectPropertyDisplay* ZgetSharedPropertySheet();

void ZsetSharedComponentLibrary(ZComponentSelectionDisplay* library);
ZComponentSelectionDisplay* ZgetSharedComponentLibrary();
