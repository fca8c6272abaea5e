#pragma once

#include "dspdata/ZDSPCardFamilyNetlist.h"

/** The netlist image of a Kelbrandor processor: the Tolven layout plus the JSON list of the
    controls of its DSP and Audio Weaver modules.

    Two hashes: the device hash (ZgenerateHash) is the MD5 of the control list text, which is what
    the device reports back; the local image hash is the MD5 of the image's used bytes, so that a
    design whose routing changed but whose controls did not is uploaded as well. */
class ZDSPKelbrandorNetlist : public ZDSPCardFamilyNetlist
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<ZDSPKelbrandorNetlist>;

    ZDSPKelbrandorNetlist();
    ~ZDSPKelbrandorNetlist() override;

    /** Also empties the control list text and the design path. */
    void ZinitializeNetlistHeader(juce::uint64 deviceId, unsigned int cores) override;

    /** MD5 of the control list text (not of the image); stored as the hash. */
    juce::String ZgenerateHash() override;

    /** "DSP_KelbrandorParam.txt": the control list text followed by "]". */
    bool ZwriteDebugDump() override;
    bool ZwriteDebugDumpText(juce::OutputStream& stream) const override;

    /** Appends one control entry; ",\n" separates entries. Targets 0, 1 and 2 write the target
        "zdsp1", "rovoz" or "zdsp2"; other values write no target line. Texts are JSON-escaped. */
    bool ZwriteControlJSON(const juce::String& resource, const juce::String& alias, const juce::String& dspString,
                           int target, const juce::String& defaultValue, const juce::String& minimum,
                           const juce::String& maximum);
    /** The entries written so far, as UTF-8 text. */
    juce::String ZgetControlListText() const;

    /** MD5 of the first used-size bytes of the image; stored as the local image hash. Never sent to
        the device; it can be recomputed after a cache load. */
    juce::String ZgenerateLocalImageHash();
    const juce::String& ZgetLocalImageHash() const noexcept { return localImageHash; }

    /** The Audio Weaver design the controls belong to; neither in the image nor in a hash. */
    void ZsetAWDesignPath(const juce::String& path) { awDesignPath = path; }
    const juce::String& ZgetAWDesignPath() const noexcept { return awDesignPath; }

    /** The text as a JSON string body: quote, backslash and control characters escaped. */
    static juce::String ZescapeJSON(const juce::String& text);

private:
    /** The UTF-8 bytes of the control list. */
    juce::MemoryOutputStream controlList;
    juce::String awDesignPath;
    juce::String localImageHash;
};
