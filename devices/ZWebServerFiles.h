#pragma once

#include "model/ZProjectDeviceInterfaces.h"

#include <juce_core/juce_core.h>

#include <vector>

class ZBaseContainer;
class ZControlPanelWebContainer;
class ZProjectContainer;
class ZQuarvineWebFileListConfig;

/** The files a device with a web server compiles from its web pages and the list that uploads
    them: the home page "index.html", the page list "password.conf" and the parameter list
    "webserver.conf", beside the pages and page scripts that each web page writes itself.

    Everything is generated into this process's web-panel folder
    (ZControlPanelWebContainer::ZgetWebPanelFolder): the device's configuration files at its top,
    the web root in its "web" folder, the page scripts in "web/javascript". Two running instances
    therefore never write or upload each other's files, and a push uploads exactly the bytes its
    compile wrote. Each file is written through ZSafeFileWriter, so a compile that fails part-way
    leaves the complete files of the last compile and never a half-written one; "password.conf" is
    private (mode 0600).

    Texts of the project enter each file escaped for its format (a page name in the home page for
    an HTML attribute and a script string, a password for XML); plain texts come out byte-identical.
    Page file names are the plain form of ZWebPageEntry, so no page name can reach outside the web
    root. Message thread only. */
namespace ZWebServerFiles
{
/** How a device's home page opens its pages, and the name its log lines begin with. */
struct Style
{
    /** "ZQuarvineSMDevice::ZgenericCompileWebPanels". */
    const char* operation;
    /** True: every page button opens the login script with the page ("cgi/ZLogin.php?PAGE=...");
        false: the page itself. */
    bool throughLogin;
    /** The core script the pages load (ZControlPanelWebContainer::CoreKind). */
    int coreKind;
};

/** The folder the device's configuration files are generated into (the device's "../conf"). */
juce::File ZgetConfigFolder();
/** The web root: the home page, the page list, the parameter list and the pages. */
juce::File ZgetWebFolder();
/** The page scripts ("ZObjectList_n.js"). */
juce::File ZgetScriptFolder();

/** The web pages of a web server, in child order; other children are not pages. The page index of
    a page is its position here. Empty for null. */
juce::Array<ZControlPanelWebContainer*> ZgetWebPages(const ZBaseContainer* webServer);

/** The home page, line by line: one button per page name, in order; without any child in the web
    server (`serverIsEmpty`) the two message blocks instead. */
juce::String ZgetHomePage(const juce::StringArray& pageNames, bool serverIsEmpty, bool throughLogin);

/** Writes the three files and every page with its script, in the order a device expects them:
    each page's controls re-mapped to the project's devices, its files generated (the parameter
    pages gathered), its button and, when it has a password, its entry; then the parameter lines of
    every page's controls in display order, each parameter once with all its pages.

    A file that cannot be opened logs "<operation>: Cannot create web files. Web Panel NOT saved!";
    a page that cannot be re-mapped or generated gives status 2 and "\nError compiling web control
    page."; a parameter line that cannot be written status 2 and "\nError generating config file.";
    a file that cannot be completed logs "<operation>: Cannot generate web files. Web Panel NOT
    saved!". Each answers false and replaces none of the three files. */
bool ZwriteWebPanelFiles(const Style& style, ZProjectContainer* project, const ZDeviceTables& tables,
                         const ZBaseContainer& webServer, ZPushStatusCode& statusCode, juce::String& errorText);

/** A group of embedded web assets and the device folder they go to ("styles"). */
struct AssetGroup
{
    const char* deviceFolder;
    std::vector<const char*> names;
};

/** A file of the computer and its path on the device. */
struct FileEntry
{
    juce::File source;
    juce::String devicePath;
};

/** Fills the upload list, in this order: the files, each asset group in order ("folder/name",
    taken from the embedded resources), then for each web page its page file (on the device the
    file name alone) and its script ("javascript/ZObjectList_n.js"). Entries name files whether or
    not they exist. */
void ZcollectWebUploadFiles(ZQuarvineWebFileListConfig& list, const std::vector<FileEntry>& files,
                            const std::vector<AssetGroup>& assets, const ZBaseContainer* webServer);
} // namespace ZWebServerFiles
