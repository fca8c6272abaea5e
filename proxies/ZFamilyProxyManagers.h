#pragma once

#include "proxies/ZDeviceProxyManager.h"
#include "proxies/ZIP232DeviceProxyManager.h"
#include "proxies/ZKelbrandorDeviceProxyManager.h"
#include "proxies/ZQuarvineDeviceProxyManager.h"
#include "proxies/ZTolvenDeviceProxyManager.h"
