#include "devices/ZWebServerFiles.h"

#include "app/ZEditionTables.h"
#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "dspdata/ZQuarvinePanelConfig.h"
#include "model/ZProjectContainer.h"
#include "model/ZProjectXMLNames.h"
#include "model/ZWebPageMap.h"
#include "panels/ZControlPanelKinds.h"
#include "panels/ZWebPageEntry.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"

namespace ZWebServerFiles
{
namespace
{
constexpr const char* webRootName = "web";
constexpr const char* scriptFolderName = "javascript";
constexpr const char* loginScript = "cgi/ZLogin.php?PAGE=";

juce::String pageScriptName(int pageIndex)
{
    return "ZObjectList_" + juce::String(pageIndex) + ".js";
}

/** A target a writer may replace: named, and not a folder. */
bool usable(const ZSafeFileWriter& writer)
{
    return writer.ZgetTarget() != juce::File() && ! writer.ZgetTarget().isDirectory() && writer.ZisOpen();
}

juce::String buttonLine(const juce::String& pageName, bool throughLogin)
{
    // The page file passes the log-in's name rule; it is percent-encoded for the address all the
    // same, and the address escaped as a script string inside an HTML attribute.
    const auto fileName =
        juce::URL::addEscapeChars(ZWebPageEntry::ZgetPageFileNameWithExtension(pageName), true, false);
    const auto target = throughLogin ? loginScript + fileName : fileName;
    return "<div><input class=\"ZPageButton\" type=\"button\" value=\"" + ZescapeForHTML(pageName)
        + "\" onClick=\"window.location='" + ZescapeForHTML(ZescapeForJavaScriptString(target)) + "'\"></div>\n";
}

juce::String passwordEntry(const ZControlPanelWebContainer& page)
{
    using namespace ZProjectXML::ConfigFile;
    return juce::String(passwordPageOpen) + ZescapeXML(ZWebPageEntry::ZgetPageFileNameWithExtension(page.ZgetName()))
        + passwordPageMiddle + ZescapeXML(page.ZgetPassword()) + passwordPageClose + "\n";
}
} // namespace

juce::File ZgetConfigFolder()
{
    return ZControlPanelWebContainer::ZgetWebPanelFolder();
}

juce::File ZgetWebFolder()
{
    return ZgetConfigFolder().getChildFile(webRootName);
}

juce::File ZgetScriptFolder()
{
    return ZgetWebFolder().getChildFile(scriptFolderName);
}

juce::Array<ZControlPanelWebContainer*> ZgetWebPages(const ZBaseContainer* webServer)
{
    return webServer != nullptr ? webServer->ZgetChildrenOfType<ZControlPanelWebContainer>()
                                : juce::Array<ZControlPanelWebContainer*>();
}

juce::String ZgetHomePage(const juce::StringArray& pageNames, bool serverIsEmpty, bool throughLogin)
{
    const juce::String mark(ZgetEditionBrandMark(ZgetEditionIndex()));
    juce::String page;
    page << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
         << "<meta charset=\"utf-8\" name=\"viewport\" content=\"width=device-width; initial-scale=1.0; "
            "maximum-scale=1.0;\">\n"
         << "<title>" << ZescapeForHTML(mark) << " Web Control Home</title>\n"
         << "<link rel=\"stylesheet\" href=\"styles/ZHome.css\" />\n</head>\n<body bgcolor=\"black\">\n"
         << "<div class=\"ZHeader\">\n<p>" << ZescapeForHTML(mark) << " Web Control Home</p></div>\n"
         << "<div class=\"ZButtonList\" align=\"center\">\n";
    if (serverIsEmpty)
        page << "<div class=\"ZMessage\">\n<p>No control page defined!</p></div>\n<div class=\"ZMessage\">\n"
             << "<p>Please use \"" << ZescapeForHTML(ZSystemSettings::Zget().ZgetApplicationName())
             << "\" to setup web control page</p></div>\n";
    else
        for (const auto& name : pageNames)
            page << buttonLine(name, throughLogin);
    page << "</div>\n</body>\n</html>\n";
    return page;
}

bool ZwriteWebPanelFiles(const Style& style, ZProjectContainer* project, const ZDeviceTables& tables,
                         const ZBaseContainer& webServer, ZPushStatusCode& statusCode, juce::String& errorText)
{
    ZASSERT_MESSAGE_THREAD();
    using namespace ZProjectXML::ConfigFile;
    const auto logError = [&style](const char* text)
    { ZwriteLogString(ZLOG_ERROR, juce::String(style.operation) + ": " + text); };
    const auto fail = [&statusCode, &errorText](const char* line)
    {
        statusCode = ZpushStatusFailed;
        errorText << line;
        return false;
    };

    const auto webFolder = ZgetWebFolder();
    ZSafeFileWriter index(webFolder.getChildFile(indexFileName));
    ZSafeFileWriter server(webFolder.getChildFile(webServerFileName));
    ZSafeFileWriter passwords(webFolder.getChildFile(passwordFileName), ZSafeFileWriter::privateFile);
    if (! usable(index) || ! usable(server) || ! usable(passwords))
    {
        logError("Cannot create web files. Web Panel NOT saved!");
        return false;
    }

    // Which pages show each parameter; filled by the pages, emptied by the parameter lines.
    ZWebPageMap pageMap;
    juce::StringArray pageNames;
    juce::String passwordText = juce::String(rootOpen) + "\n";
    const auto pages = ZgetWebPages(&webServer);
    int pageNumber = 0;
    for (auto* page : pages)
    {
        if (! page->ZremapControlParameters(project, tables)
            || ! page->ZgenerateContainerWebFiles(&pageMap, pageNumber, style.coreKind))
            return fail("\nError compiling web control page.");
        pageNames.add(page->ZgetName());
        if (page->ZholdsPassword())
            passwordText << passwordEntry(*page);
    }
    passwordText << rootClose;

    auto& lines = server.ZgetStream();
    if (! ZwriteText(juce::String(declaration) + "\n" + rootOpen + "\n" + dspDataOpen + "\n", lines))
        return fail("\nError generating config file.");
    for (auto* page : pages)
        if (! page->ZwriteChildrenControlConfig(lines, &pageMap))
            return fail("\nError generating config file.");

    // The home page last: a device never lists pages whose files did not all arrive.
    if (! ZwriteText(juce::String(dspDataClose) + "\n" + rootClose, lines)
        || ! ZwriteText(passwordText, passwords.ZgetStream())
        || ! ZwriteText(ZgetHomePage(pageNames, webServer.ZgetNumChildren() == 0, style.throughLogin),
                        index.ZgetStream())
        || ! server.Zcommit() || ! passwords.Zcommit() || ! index.Zcommit())
    {
        logError("Cannot generate web files. Web Panel NOT saved!");
        return false;
    }
    return true;
}

void ZcollectWebUploadFiles(ZQuarvineWebFileListConfig& list, const std::vector<FileEntry>& files,
                            const std::vector<AssetGroup>& assets, const ZBaseContainer* webServer)
{
    for (const auto& file : files)
        list.ZaddFileEntry(file.source.getFullPathName(), file.devicePath);
    for (const auto& group : assets)
        for (const char* name : group.names)
            list.ZaddFolderEntry(name, juce::String(group.deviceFolder) + "/" + name);

    const auto webFolder = ZgetWebFolder();
    const auto scriptFolder = ZgetScriptFolder();
    int pageIndex = 0;
    for (auto* page : ZgetWebPages(webServer))
    {
        const auto fileName = ZWebPageEntry::ZgetPageFileNameWithExtension(page->ZgetName());
        list.ZaddFileEntry(webFolder.getChildFile(fileName).getFullPathName(), fileName);
        const auto script = pageScriptName(pageIndex++);
        list.ZaddFileEntry(scriptFolder.getChildFile(script).getFullPathName(),
                           juce::String(scriptFolderName) + "/" + script);
    }
}
} // namespace ZWebServerFiles
