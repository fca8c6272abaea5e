#pragma once

#include "net/ZUDPDatagramServer.h"

/** Takes in the Kelbrandor devices' advertisements: one message per datagram to its
    ZServerListener list (the Kelbrandor service), with the sender's address, handed over on the
    receive thread. The service only reads an advertisement and notes when it was seen, while a
    site of a hundred devices advertises in bursts of a hundred datagrams a second: a processor
    thread per datagram cost more in wake-ups (and in the framework's name pool, which every
    parse of an element name locks) than the reading itself. */
class ZUDPKelbrandorServer final : public ZUDPDatagramServer
{
public:
    ZUDPKelbrandorServer(int port, bool& ok);
    ~ZUDPKelbrandorServer() override;
};
