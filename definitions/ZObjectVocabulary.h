#pragma once

#include "definitions/ZXMLKey.h"

/** The keys of the object tree that every document file shares (project, schematic and panel
    files, and the device parts of the project): base objects, components, points, links and editing
    attributes, with the older element forms that loading still reads. */
namespace ZXMLKeys
{
/** Pieces of keys that carry a number: link waypoints (" P" n "X=\"") and the custom point counts of
    module components (" U_IN_" kind "=\""). */
inline constexpr const char* waypointPiece = " P";
inline constexpr const char* waypointXPiece = "X=\"";
inline constexpr const char* waypointYPiece = "Y=\"";
inline constexpr const char* customInputCountPiece = " U_IN_";
inline constexpr const char* customOutputCountPiece = " U_OUT_";

/** The editing attributes element of a container or module. */
inline constexpr const char* EDIT_ATTR = "EDIT_ATTR";

namespace BaseObject { ZXML_KEY(DEF_ID) }

namespace Component
{
ZXML_KEY(COMP_ID) ZXML_KEY(DISPLAY_ORDER) ZXML_KEY(NON_EDITABLE) ZXML_KEY(O_MODEL) ZXML_KEY(O_MANUFACTURER)
}

namespace NamedComponent { ZXML_KEY(NAME) }

namespace SizableComponent
{
ZXML_KEY(X) ZXML_KEY(Y) ZXML_KEY(WIDTH) ZXML_KEY(HEIGHT) ZXML_KEY(COMP_COLOR) ZXML_KEY(BORDER_COLOR)
ZXML_KEY(TEXT_COLOR) ZXML_KEY(F_SIZE) ZXML_KEY(CONTAINER_WIDTH) ZXML_KEY(CONTAINER_HEIGHT)
}

namespace ExpandableComponent
{
ZXML_KEY(DYN_MAX_OFFSET) ZXML_KEY(DYN_INPUT_MAX) ZXML_KEY(DYN_OUTPUT_MAX) ZXML_KEY(DYN_FREQ_MAX)
ZXML_KEY(DYN_INPUT_LABEL) ZXML_KEY(DYN_OUTPUT_LABEL) ZXML_KEY(HAS_DYN_NAME) ZXML_KEY(PER_INPUT)
ZXML_KEY(PER_OUTPUT) ZXML_KEY(PER_FREQUENCY) ZXML_KEY(PER_CARD) ZXML_KEY(CHANNEL_DIRECTION)
ZXML_KEY(MULTI_X_OFFSET) ZXML_KEY(MULTI_Y_OFFSET)
}

/** ZComponentEditingAttributes and ZContainerEditingAttributes. */
namespace EditingAttributes
{
ZXML_KEY(X) ZXML_KEY(Y) ZXML_KEY(WIDTH) ZXML_KEY(HEIGHT) ZXML_KEY(SCALE)
}

namespace ConnectivityComponent
{
ZXML_KEY(NUM_IN_IO) ZXML_KEY(NUM_OUT_IO) ZXML_KEY(CH_OFFSET_DONE) ZXML_KEY(IN_OFFSET) ZXML_KEY(OUT_OFFSET)
}

namespace ModuleConnectivityComponent { ZXML_KEY(NUM_IN) ZXML_KEY(NUM_OUT) }

/** Every input and output point. */
namespace IO
{
ZXML_KEY(LBL) ZXML_KEY(BLBL) ZXML_KEY(GT) ZXML_KEY(GI) ZXML_KEY(PT) ZXML_KEY(IO) ZXML_KEY(NU)
}

namespace SystemNetworkAudioIO { ZXML_KEY(DANTE_IDX) }

/** Every link kind; the waypoint keys P0X ... P5Y are built from the pieces above. */
namespace Link
{
ZXML_KEY(B) ZXML_KEY(SRCID) ZXML_KEY(DSTID) ZXML_KEY(SRCIDX) ZXML_KEY(DSTIDX) ZXML_KEY(SX) ZXML_KEY(SY)
ZXML_KEY(EX) ZXML_KEY(EY) ZXML_KEY(T) ZXML_KEY(TAG) ZXML_KEY(TAG_N)
}

namespace SystemLink
{
ZXML_KEY(CABLE) ZXML_KEY(CABLE_TYPE) ZXML_KEY(CABLE_LENGTH) ZXML_KEY(CABLE_DESC) ZXML_KEY(CABLE_COLOR)
}
} // namespace ZXMLKeys

/** The prefix of a link waypoint key: " P" n "X=\"" (or Y), n from 0 to 5. */
juce::String ZwaypointKeyPrefix(int waypoint, bool xCoordinate);

/** The plain waypoint key that readers look up: "P" n "X" (or Y). */
juce::String ZwaypointKeyName(int waypoint, bool xCoordinate);

/** The prefix of a custom point-count key of a module component: " U_IN_" k "=\"" (or U_OUT_). */
juce::String ZcustomPointCountKeyPrefix(bool input, int pointKind);

/** The plain custom point-count key: "U_IN_" k (or U_OUT_). */
juce::String ZcustomPointCountKeyName(bool input, int pointKind);

//==============================================================================
/** Element names and attribute keys of the object model's part of the project file: document
    texts, the child-type refinement of containers, the older point and link elements and the
    numbered display-name keys. */
namespace ZModelXML
{

/** ZDocumentContainer. */
namespace DocumentContainer { ZXML_KEY(DOC_TITLE) ZXML_KEY(DOC_NUMBER) ZXML_KEY(DOC_DATE) }

/** Read by containers to refine the type of a system Dante point child. */
namespace ContainerChild { ZXML_KEY(DEF_NAME) }

/** ZExpandableComponent: DYN_NAME_ followed by the name's index, 0 to 256. */
inline constexpr const char* dynamicNamePiece = "DYN_NAME_";

/** Channel direction texts of expandable components. */
inline constexpr const char* verticalDirection = "Vertical";
inline constexpr const char* horizontalDirection = "Horizontal";

/** Elements of the older file form: the points of a connectivity component as IN and OUT children,
    and links as LNK children of their source point. */
inline constexpr const char* oldInputPoint = "IN";
inline constexpr const char* oldOutputPoint = "OUT";
inline constexpr const char* oldLink = "LNK";

/** The element suffix of a link kind: prefix + "_LNK" (LA_LNK). */
inline constexpr const char* linkSuffix = "_LNK";

/** The Dante point refinements of container loading. */
inline constexpr int systemDantePointTypeA = 70015;
inline constexpr int systemDantePointTypeB = 70016;
inline constexpr int systemDanteTransmitterType = 70019;
inline constexpr int systemDanteReceiverType = 70020;
inline constexpr const char* danteTransmitterName = "SYSTEM_DANTE_IO_TRANSMITTER";
inline constexpr const char* danteReceiverName = "SYSTEM_DANTE_IO_RECEIVER";
} // namespace ZModelXML
