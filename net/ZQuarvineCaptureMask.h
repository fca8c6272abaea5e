#pragma once

#include "app/ZMessageCapture.h"

/** The Quarvine frames that carry a device password, and where: the body of a password change
    (command 0x0003 and its answer, body bytes 0 to 7) and of device information (0x000E answers
    and 0x800E, body bytes 50 to 57). The Quarvine transports hand this to the capture, so a capture
    file never holds a device password in clear. Ranges stop at the bytes given. */
std::vector<ZTraceMaskedRange> ZfindQuarvineSecrets(const void* data, int length);
