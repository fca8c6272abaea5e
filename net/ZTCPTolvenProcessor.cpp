#include "net/ZTCPTolvenProcessor.h"

void ZTCPTolvenProcessor::run()
{
    static constexpr Rules rules {
        "ZTCPTolvenProcessor",
        ZTCPFraming::tolven,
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
