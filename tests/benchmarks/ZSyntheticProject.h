#pragma once

#include <juce_core/juce_core.h>

/** Projects of a chosen size made of the test stand-ins, for the load and save benchmarks and for
    the whole-process comparison of scripts/project-speed.sh. Both write and read them with the same
    stand-in classes, so ZprepareSyntheticClasses must run before either. */
namespace ZSyntheticProject
{
/** Installs the module definition and the test classes the projects are made of; runs once. */
void ZprepareSyntheticClasses();

/** Writes a project of about `megabytes` MB: all presets, a scheduler, many small devices (20
    linked modules and 20 named blocks each) and one large device that holds a quarter of the bytes
    as linked modules and short blocks, so the number of children grows with the size both in the
    project and inside one container. False when the save failed. */
bool ZwriteSyntheticProject(const juce::File& file, int megabytes);

/** Writes a project of `devices` devices of `blocks` named blocks each, every name holding a
    character that a file must write as an entity ("&", "<", ">", a double or a single quote), the
    case where every text of a save is escaped. */
bool ZwriteEscapedNameProject(const juce::File& file, int devices, int blocks);

/** Writes a project of one device holding `count` short named blocks, the case where the children
    of one container are many. */
bool ZwriteShortComponentProject(const juce::File& file, int count);
} // namespace ZSyntheticProject
