#pragma once

class ZObjectFactory;

/** Registers the editor classes of editors/ with the factory, under the names of its table. */
void ZregisterEditorClasses(ZObjectFactory& factory);
