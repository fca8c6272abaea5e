#include "net/ZTCPQuarvineProcessor.h"

void ZTCPQuarvineProcessor::run()
{
    static constexpr Rules rules {
        "ZTCPQuarvineProcessor",
        ZTCPFraming::quarvine,
        false, // busy while the listeners work
        false, // traces what it receives
        true, // reply length preset to the reply buffer's size
        true, // an empty reply is logged
        true, // shrinks its buffers after a burst
        true, // logs bytes left after a frame
        2048,
    };
    zrunConnection(rules);
}
