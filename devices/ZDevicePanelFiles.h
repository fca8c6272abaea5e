#pragma once

#include <juce_core/juce_core.h>

#include <memory>

class ZTolvenBaseDevice;
class ZBaseObject;

/** The control panels that devices of other makers take from panel configurations: files in the
    application folder's "ThirdPartyControlScreen" folder, embedded panel documents and the panels
    of Lua driver files. Every panel is a Tolven control panel made through the factory with the
    device as parent and loaded from one element. Message thread only.
*/
namespace ZDevicePanelFiles
{
inline constexpr const char* folderName = "ThirdPartyControlScreen";
inline constexpr int panelDefinitionId = 130020;
/** Panel configuration files share the frame type of the definition libraries. */
inline constexpr int panelFileType = 4;

/** The folder of the panel configuration files. */
juce::File ZgetFolder();

/** The document of the panel configuration file `name` in that folder: null when the name is no
    plain file name (definitions come from user and driver files, and the name must not leave the
    folder: logged with the caller's name), when the file is missing or not framed as XML_TYPE 4,
    or when it does not read. */
std::unique_ptr<juce::XmlElement> ZreadPanelFile(const juce::String& name, const juce::String& caller);

/** Every `tag` element directly under `parent`, in order, becomes a panel child of the device;
    `last` is the last panel added (unchanged when none is). A panel that cannot be made or loaded
    stops the walk: `failureLog` is logged at level 1 and the answer is false (panels added before
    it stay). */
bool ZaddPanels(ZTolvenBaseDevice& device, const juce::XmlElement& parent, const char* tag,
                const juce::String& failureLog, ZBaseObject*& last);

/** The panels of a Lua driver file's document (ZANVOR / LIBRARY / LUA_INTERFACE_DEF / LUA_PANEL),
    as ZaddPanels adds them. A document with another root adds nothing and fails the same way. */
bool ZaddLuaDriverPanels(ZTolvenBaseDevice& device, const juce::XmlElement& document, const juce::String& failureLog,
                         ZBaseObject*& last);
} // namespace ZDevicePanelFiles
