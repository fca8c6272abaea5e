#pragma once

#include "definitions/ZCardBasedDeviceDefinition.h"
#include "thirdparty/protocol/ZGenericParamIDDefinition.h"

#include <cstdint>
#include <memory>
#include <vector>

class ZAttributeValueList;

/** A Lua device driver: a device type whose behaviour is a Lua script, with its texts, point
    counts, device parameters (what the user fills in per device) and the script itself.

    Ids 4000000 to 4499999 are official drivers (the maker's list and cache files), ids from
    4500000 on custom drivers made or imported by the user; a definition of any other id is refused
    on loading, so a driver file never replaces another kind's definition. Only custom drivers have
    a signature in the library's index: the MD5 of description, manufacturer, author and creation
    date, which identifies a driver across ids and files.

    A new definition carries the new-driver template (ZmarkAsCustom) until ZloadXML overwrites it.
    Owned by the Lua driver library or embedded in the driver editor's container; used on the
    message thread.
*/
class ZLuaDeviceDriverDefinition : public ZCardBasedDeviceDefinition
{
public:
    static constexpr int firstCustomID = 4500000;

    ZLuaDeviceDriverDefinition();
    ~ZLuaDeviceDriverDefinition() override;

    //==============================================================================
    /** The card-based part, then the driver's keys and DEVICE_PARAM_ID children (those with an ID
        below 0 are dropped), then the cache check. 0 for an element without an id or with an id
        outside the driver range. DL_URL is taken only when present and not empty. */
    int ZloadXML(const juce::XmlElement* element) override;

    /** Writes the whole DEFINITION element: the card-based attributes, SIGN (always), the counts
        that are not 0, the texts that are not empty, CUSTOM when set, LUA_SCRIPT on a line of its
        own when there is a script, then the parameters and the closing tag. False at the first
        refused write. */
    bool ZwriteXMLAttribute(juce::OutputStream& stream) const override;

    /** The card-based copy, then script, custom flag and every parameter (the target's list is
        replaced). Signature, version, author, dates, download URL and counts stay the target's. */
    void ZcopyDefinition(ZObjectDefinition* target) const override;

    /** The new-driver template: custom texts and maps, unique "NewDriver" and "Custom Lua Driver",
        the script template, version "1.0.0", the user as author, now as both dates, custom, no
        parameters. Only reads the library's name tables. */
    void ZmarkAsCustom() override;

    //==============================================================================
    void ZclearParameters();
    /** Appends "New Parameter" (text type 12, default "Default") with ID = its index. */
    ZGenericParamIDDefinition* ZaddParameter(int& index);
    /** False outside the list; otherwise later entries move down and take their new index as ID. */
    bool ZremoveParameter(int index);
    ZGenericParamIDDefinition* ZgetParameter(int index) const;
    const std::vector<std::unique_ptr<ZGenericParamIDDefinition>>& ZgetParameters() const noexcept
    {
        return parameters;
    }
    int ZgetParameterCount() const noexcept { return (int) parameters.size(); }
    juce::String ZgetParameterName(int index) const;

    /** Empties the list and appends the default value of every parameter, in order, typed by its
        PARAM_ID_D_TYPE: the values a running driver starts with. Every parameter with a type keeps
        its position; a type without values appends nothing. */
    void ZapplyParametersTo(ZAttributeValueList& list) const;

    //==============================================================================
    /** The author becomes the user's login name (empty when it is longer than 254 characters or
        cannot be read); both dates become now. */
    void ZsetAuthorFromUserName();

    /** Name and description made unique against the library's driver-name and description tables. */
    void ZresolveRenamedTexts();

    /** Sets the signature from description, manufacturer, author and creation date and returns it. */
    const juce::String& ZcomputeSignature();

    /** The signature of those four texts: 32 lower-case hex digits of the MD5 of their UTF-8. */
    static juce::String ZmakeSignature(const juce::String& description, const juce::String& manufacturer,
                                       const juce::String& author, const juce::String& created);

    //==============================================================================
    // The cache file (folder "LuaDriverCache" of the application folder, "Lua_<id>.xml").
    static juce::String ZgetCacheFolder();
    static juce::String ZgetCacheFileName(int id);
    static juce::String ZgetCacheFilePath(int id);

    /** Sets the three cache flags from this definition's cache file: valid when it is a driver file
        (XML type 15), its version differing from VERSION; download pending is cleared. */
    void ZcheckCacheFile();

    //==============================================================================
    const juce::String& ZgetSignature() const noexcept { return signature; }
    void ZsetSignature(const juce::String& text) { signature = text; }
    const juce::String& ZgetVersion() const noexcept { return version; }
    void ZsetVersion(const juce::String& text) { version = text; }
    const juce::String& ZgetScript() const noexcept { return script; }
    void ZsetScript(const juce::String& text) { script = text; }
    bool ZisCustom() const noexcept { return custom; }
    void ZsetCustom(bool isCustom) noexcept { custom = isCustom; }
    const juce::String& ZgetDownloadURL() const noexcept { return downloadURL; }
    void ZsetDownloadURL(const juce::String& text) { downloadURL = text; }
    const juce::String& ZgetAuthor() const noexcept { return author; }
    void ZsetAuthor(const juce::String& text) { author = text; }
    const juce::String& ZgetCreatedDate() const noexcept { return createdDate; }
    void ZsetCreatedDate(const juce::String& text) { createdDate = text; }
    const juce::String& ZgetModifiedDate() const noexcept { return modifiedDate; }
    void ZsetModifiedDate(const juce::String& text) { modifiedDate = text; }

    bool ZisCacheFileValid() const noexcept { return cacheFileValid; }
    bool ZisDownloadPending() const noexcept { return downloadPending; }
    void ZsetDownloadPending(bool pending) noexcept { downloadPending = pending; }
    bool ZdoesCacheVersionDiffer() const noexcept { return cacheVersionDiffers; }

    std::uint16_t ZgetNumInputs() const noexcept { return numInputs; }
    std::uint16_t ZgetNumOutputs() const noexcept { return numOutputs; }
    std::uint16_t ZgetNumNetInputs() const noexcept { return numNetInputs; }
    std::uint16_t ZgetNumNetOutputs() const noexcept { return numNetOutputs; }
    void ZsetNumInputs(std::uint16_t count) noexcept { numInputs = count; }
    void ZsetNumOutputs(std::uint16_t count) noexcept { numOutputs = count; }
    /** The network setters also set the configuration map: needed while either count is above 0. */
    void ZsetNumNetInputs(std::uint16_t count) noexcept;
    void ZsetNumNetOutputs(std::uint16_t count) noexcept;

    /** The script a new driver starts with. */
    static const char* ZgetScriptTemplate() noexcept;

private:
    juce::String signature;
    juce::String version;
    juce::String script;
    bool custom = false;
    juce::String downloadURL;
    juce::String author;
    juce::String createdDate;
    juce::String modifiedDate;
    bool cacheFileValid = false;
    bool downloadPending = false;
    bool cacheVersionDiffers = false;
    std::uint16_t numInputs = 0;
    std::uint16_t numOutputs = 0;
    std::uint16_t numNetInputs = 0;
    std::uint16_t numNetOutputs = 0;
    std::vector<std::unique_ptr<ZGenericParamIDDefinition>> parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ZLuaDeviceDriverDefinition)
};

//==============================================================================
/** True for the ids of custom drivers: 4500000 and more (compared unsigned). */
bool ZisCustomLuaDriverID(int id) noexcept;

/** The decimal number between the first "Lua_" and the first ".xml" of a cache file name. */
int ZgetDriverIDFromCacheFileName(const juce::String& name);

/** The highest custom driver id seen in this process: 4500000 at start, raised by drivers as they
    load, never lowered. A new driver takes the next id. Message thread. */
void ZraiseHighestCustomLuaDriverID(int id) noexcept;
std::uint32_t ZgetNextCustomLuaDriverID() noexcept;
