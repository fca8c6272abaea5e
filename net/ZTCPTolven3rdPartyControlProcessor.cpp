#include "net/ZTCPTolven3rdPartyControlProcessor.h"

void ZTCPTolven3rdPartyControlProcessor::run()
{
    static constexpr Rules rules {
        "ZTCPTolven3rdPartyControlProcessor",
        ZTCPFraming::thirdPartyControl,
        true, // busy while the listeners work
        true, // traces what it receives
        true, // reply length preset to the reply buffer's size
        false, // an empty reply is logged
        true, // shrinks its buffers after a burst
        false, // logs bytes left after a frame
        1024,
    };
    zrunConnection(rules);
}
