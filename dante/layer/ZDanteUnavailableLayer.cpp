#include "dante/layer/ZDanteUnavailableLayer.h"

ZDanteResult ZDanteUnavailableLayer::ZcreateEnvironment(ZDanteEnvironment*& environment)
{
    environment = nullptr;
    return ZDANTE_ERR_NOT_AVAILABLE;
}

juce::String ZDanteUnavailableLayer::ZgetErrorText(ZDanteResult result)
{
    if (result == ZDANTE_ERR_NOT_AVAILABLE)
        return "Dante networking is not available on this platform";
    return ZDanteLayer::ZgetErrorText(result);
}
