#pragma once

#include "dante/layer/ZDanteLayer.h"

/** The layer of a platform without Dante networking: the environment is "not available" and no
    handle is ever handed out, so the program's Dante processing does not start. It is the layer
    the program uses unless the test-only switch installs another.
*/
class ZDanteUnavailableLayer final : public ZDanteLayer
{
public:
    ZDanteUnavailableLayer() = default;

    ZDanteResult ZcreateEnvironment(ZDanteEnvironment*& environment) override;
    juce::String ZgetErrorText(ZDanteResult result) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZDanteUnavailableLayer)
};
