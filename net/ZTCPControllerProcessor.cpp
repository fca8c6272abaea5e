#include "net/ZTCPControllerProcessor.h"

void ZTCPControllerProcessor::run()
{
    static constexpr Rules rules {
        "ZTCPControllerProcessor",
        ZTCPFraming::controller,
        true, // busy while the listeners work
        true, // traces what it receives
        false, // reply length preset to the reply buffer's size
        false, // an empty reply is logged
        false, // shrinks its buffers after a burst
        false, // logs bytes left after a frame
        1024,
    };
    zrunConnection(rules);
}
