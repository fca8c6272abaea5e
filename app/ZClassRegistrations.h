#pragma once

class ZObjectFactory;

/** Runs every folder's registration function, lowest layer first, so that a folder may build on
    what the folders below it registered. Called once at start-up by the shell, and by the test
    main. */
void ZregisterProgramClasses(ZObjectFactory& factory);
