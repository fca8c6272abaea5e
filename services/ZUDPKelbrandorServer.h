#pragma once

#include "net/ZUDPDatagramServer.h"

/** Takes in the Kelbrandor devices' advertisements: one message per datagram to its
    ZServerListener list (the Kelbrandor service), with the sender's address. */
class ZUDPKelbrandorServer final : public ZUDPDatagramServer
{
public:
    ZUDPKelbrandorServer(int port, bool& ok);
    ~ZUDPKelbrandorServer() override;
};
