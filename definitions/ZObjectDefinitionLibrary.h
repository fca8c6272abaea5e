#pragma once

#include "definitions/ZObjectDefinition.h"

#include <juce_core/juce_core.h>

#include <memory>

/** A collection of definitions of one kind, keyed by definition id and by name, filled from
    definition library files.

    The id map is a juce::HashMap with 101 slots at the start: its walk order (slot by slot, each
    chain from its newest entry) is the order of ZgetDefinitionIDList, which callers show and write
    as it stands. The name map is keyed by the name text itself, so two names never merge even when
    their hashes do.

    The library owns every definition it stores. A definition taken out by zremoveDefinition moves
    to the removed list and stays alive until ZclearLibrary, so objects that still point at it stay
    valid. A definition that the library refuses (a duplicate id) is deleted at once.

    Each kind derives its library from this class and implements zloadComponentDefinition.
    Libraries take no lock: they are filled at start-up and cleared at shutdown on the message
    thread, and only read in between.
*/
class ZObjectDefinitionLibrary
{
public:
    ZObjectDefinitionLibrary();
    virtual ~ZObjectDefinitionLibrary();

    //==============================================================================
    /** Slot 1. Deletes every definition, the removed ones included, and empties both maps. The
        library can be filled again afterwards. */
    virtual void ZclearLibrary();

    /** Slot 2. Stores the definition under its id and, when its name is new, under its name. The
        library always takes the definition: one whose id is already present is logged, deleted
        and false is returned (as for a null definition). A duplicate name is logged; the definition
        is then stored by id only. */
    virtual bool zaddDefinition(std::unique_ptr<ZObjectDefinition> definition);

    /** Slot 3. Takes a definition of this library out of both maps (its name entry only when that
        entry is this definition) and keeps it alive in the removed list. A definition the library
        does not hold by its id is logged and left alone. */
    virtual void zremoveDefinition(ZObjectDefinition* definition);

    /** Slot 4. Creates a definition of the library's kind from one DEFINITION element, reads it and
        adds it. False when the element cannot be read, which ends the loading of that file. */
    virtual bool zloadComponentDefinition(const juce::XmlElement& element) = 0;

    //==============================================================================
    ZObjectDefinition* ZfindDefinition(int id) const;
    ZObjectDefinition* ZfindDefinitionByName(const juce::String& name) const;
    bool ZhasDefinitionName(const juce::String& name) const;

    /** Moves the definition of the id to the removed list; false when the id is not held. */
    bool ZremoveDefinitionByID(int id);

    /** Replaces the definition of the id by the new one, which is stored under its own id. False,
        with the library unchanged, when the new definition's name belongs to a definition of another
        id; otherwise the result of the add. The library takes the new definition in every case
        (a refused one is deleted). */
    bool ZreplaceDefinition(int id, std::unique_ptr<ZObjectDefinition> definition);

    /** The ids in the id map's walk order (not sorted). */
    juce::Array<int> ZgetDefinitionIDList() const;

    /** The descriptions in the same order. */
    juce::StringArray ZgetDefinitionDescriptionList() const;

    int ZgetNumDefinitions() const noexcept { return idMap.size(); }
    int ZgetNumRemovedDefinitions() const noexcept { return removedDefinitions.size(); }

    //==============================================================================
    /** Fills the library from the embedded resource of that name. False when the resource is
        missing or cannot be parsed, or when a definition cannot be read (the ones before it stay).
        A document whose root is not ZANVOR loads nothing and succeeds. */
    bool ZloadLibraryXML(const char* resourceName);

    /** Fills the library from a file: the name itself when it begins with "/", else the file of
        that name in the "ConfigXML" folder of the application folder. A missing file is skipped
        (logged, true); a file that is not a definition library (XML_TYPE 4) or cannot be parsed
        gives false; otherwise as ZloadLibraryXML. */
    bool ZloadLibraryConfigFile(const juce::String& fileName);

    /** The folder of the user's definition files. */
    static juce::File ZgetConfigFolder();

protected:
    /** Walks LIBRARY / DEFINITION elements of a parsed document into slot 4. */
    bool zloadDefinitionsOf(const juce::XmlElement& root);

    /** The common body of the simple libraries' slot 4: read the new definition, add it when it
        reads, else log "<libraryName>->zloadComponentDefinition: Invalid definition detected!!
        Skipping definition!", delete it and return false. */
    bool zloadAndAdd(std::unique_ptr<ZObjectDefinition> definition, const juce::XmlElement& element,
                     const char* libraryName);

    /** Walks the id map in its order. */
    template <typename Visitor>
    void zforEachDefinition(Visitor&& visit) const
    {
        for (juce::HashMap<int, ZObjectDefinition*>::Iterator entry(idMap); entry.next();)
            visit(entry.getValue());
    }

private:
    juce::HashMap<int, ZObjectDefinition*> idMap { 101 };
    juce::HashMap<juce::String, ZObjectDefinition*> nameMap { 101 };
    juce::OwnedArray<ZObjectDefinition> removedDefinitions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZObjectDefinitionLibrary)
};
