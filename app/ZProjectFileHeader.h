#pragma once

#include <juce_core/juce_core.h>

/** What the header element of a project file says about it. */
struct ZProjectFileHeader
{
    /** XML_TYPE: 4 for a project; 99 when another application wrote the file; 0 when the file
        has no readable header. */
    int xmlType = 0;
    juce::String applicationTag;
    juce::String versionText;
    int editionId = 0;
};

/** Reads the header of the file through the hardened reader: from the file's first bytes when the
    header stands there as writers put it, else from the whole file, checked for well-formedness
    without building the project's elements. The body itself is the load's to check. */
ZProjectFileHeader ZreadProjectFileHeader(const juce::File& file);

enum class ZProjectHeaderRefusal
{
    none,
    otherApplication, ///< the file names another application
    notAProject, ///< no project header
    otherEdition ///< written by an edition this program does not open
};

/** What opening a file with this header needs before its project is loaded. */
struct ZProjectHeaderVerdict
{
    ZProjectHeaderRefusal refusal = ZProjectHeaderRefusal::none;
    /** An empty or older application tag: the user is asked before the file is converted. */
    bool asksConversion = false;
    /** The file is copied aside to its path + "_" + versionCopySuffix before it is loaded. */
    bool needsVersionCopy = false;
    juce::String versionCopySuffix;
};

/** The checks of a project file's header: type, edition (any, for a super user), conversion
    and the version copy against the program's version. */
ZProjectHeaderVerdict ZcheckProjectFileHeader(const ZProjectFileHeader& header, bool superUser,
                                              const juce::String& programVersion);
