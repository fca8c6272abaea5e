#pragma once

class ZObjectFactory;

/** What dialogs/devicesetup/ installs at start-up: the dialogs of this folder that lower folders
    ask for through their request interfaces. The factory gets no classes from here. */
void ZregisterDeviceSetupDialogs(ZObjectFactory& factory);
