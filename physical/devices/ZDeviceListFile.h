#pragma once

#include "physical/ZDeviceID.h"

#include <vector>

/** The device list "Devices.xml": the program's file frame (kind 4) around one element per
    remembered device, named by the identity's own element name and holding its attributes.

    Quarvine, Tolven and Dante identities are read back; other elements are skipped. The bytes come
    from disk and so from outside: they go through the program's checked XML reader. */
struct ZDeviceList
{
    std::vector<ZDeviceID::Ptr> identities;
    /** Some element held a login password in clear (a file of an older version): the caller
        writes the list again so that only its digest stays on disk. */
    bool hadClearPassword = false;
};

/** Reads a list from bytes; false (and the reason in `error`) when the bytes are no device list:
    not well-formed, another root element or another file kind. */
bool ZparseDeviceList(const void* data, std::size_t size, const juce::String& sourceName, ZDeviceList& list,
                      juce::String& error);

/** Writes the list; false at the first refused write. */
bool ZwriteDeviceList(const std::vector<ZDeviceID::Ptr>& identities, juce::OutputStream& stream);
