#pragma once

/** Told, on the message thread, that the Dante details (names, clocking, interfaces, statistics)
    of a Dante connection-detail device's physical device changed. */
class ZDanteDetailListener
{
public:
    virtual ~ZDanteDetailListener() = default;

    virtual void ZdanteDetailChangedHandler() = 0;
};
