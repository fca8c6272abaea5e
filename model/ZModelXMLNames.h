#pragma once

#include "definitions/ZXMLVocabulary.h"

/** Element names and attribute keys of the object model's part of the project file that the shared
    vocabulary (ZXMLKeys) does not list yet: document texts, the child-type refinement of
    containers, the older point and link elements and the numbered display-name keys.

    Same rules as the vocabulary: letter for letter what the files hold; compile-time constants.
*/
namespace ZModelXML
{
#define ZMODEL_XML_KEY(key) inline constexpr ZXMLKey key { #key, " " #key "=\"" };

/** ZDocumentContainer. */
namespace DocumentContainer { ZMODEL_XML_KEY(DOC_TITLE) ZMODEL_XML_KEY(DOC_NUMBER) ZMODEL_XML_KEY(DOC_DATE) }

/** Read by containers to refine the type of a system Dante point child. */
namespace ContainerChild { ZMODEL_XML_KEY(DEF_NAME) }

#undef ZMODEL_XML_KEY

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
