#pragma once

#include "definitions/ZXMLKey.h"

/** The names of the simulated Dante network's description file (dante/layer/ZDanteSimulatedNetwork).
    Only tests write such files; the reader takes them as outside bytes all the same. */
namespace ZXMLKeys
{
namespace DanteSimulation
{
inline constexpr const char* networkElement = "DANTE_NETWORK";
inline constexpr const char* localInterfaceElement = "LOCAL_INTERFACE";
inline constexpr const char* deviceElement = "DEVICE";
inline constexpr const char* interfaceElement = "INTERFACE";
inline constexpr const char* transmitElement = "TX";
inline constexpr const char* receiveElement = "RX";

ZXML_KEY(NAME)
ZXML_KEY(INDEX)
ZXML_KEY(NUMBER) ZXML_KEY(MAC) ZXML_KEY(ADDRESS) ZXML_KEY(MASK) ZXML_KEY(GATEWAY) ZXML_KEY(DNS) ZXML_KEY(DHCP)
    ZXML_KEY(LINK) ZXML_KEY(SPEED) ZXML_KEY(ROUTABLE) ZXML_KEY(INTERFACE_COUNT) ZXML_KEY(MODEL_NAME)
        ZXML_KEY(MANUFACTURER) ZXML_KEY(PRODUCT_TYPE) ZXML_KEY(PRODUCT_VERSION) ZXML_KEY(MANUFACTURER_ID)
            ZXML_KEY(MODEL_ID) ZXML_KEY(SOFTWARE_VERSION) ZXML_KEY(FIRMWARE_VERSION) ZXML_KEY(CAPABILITIES)
                ZXML_KEY(SAMPLING_RATE) ZXML_KEY(SAMPLING_RATES) ZXML_KEY(ENCODING) ZXML_KEY(ENCODINGS)
                    ZXML_KEY(CLOCK_STATE) ZXML_KEY(PREFERRED_LEADER) ZXML_KEY(PORT_STATES) ZXML_KEY(LABELS)
                        ZXML_KEY(ENABLED) ZXML_KEY(MUTED) ZXML_KEY(RATE) ZXML_KEY(SUBSCRIPTION) ZXML_KEY(TX_UTILISATION)
                            ZXML_KEY(RX_UTILISATION) ZXML_KEY(TX_ERRORS) ZXML_KEY(RX_ERRORS)
} // namespace DanteSimulation
} // namespace ZXMLKeys
