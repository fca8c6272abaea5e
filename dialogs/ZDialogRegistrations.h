#pragma once

class ZObjectFactory;

/** What dialogs/ installs at start-up: the dialogs that lower folders ask for through their
    request interfaces. The factory gets no classes from here yet. */
void ZregisterDialogClasses(ZObjectFactory& factory);
