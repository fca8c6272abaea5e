#include "panels/ZControlPanelKinds.h"

#include "app/ZLog.h"
#include "app/ZSystemSettings.h"
#include "app/ZTableLookups.h"
#include "app/ZTextUtilities.h"
#include "app/ZXMLFile.h"
#include "panels/ZWebPageEntry.h"
#include "platform/ZProcessSetup.h"
#include "platform/ZSafeFileWriter.h"
#include "platform/ZThreadCheck.h"

namespace
{
constexpr const char* webPageFolderName = "web";
constexpr const char* webPanelFolderPrefix = "WebPanel_";

constexpr const char* webPageStyleSheets[] = {
    "styles/ZHome.css",    "styles/ZSlider.css",       "styles/ZLabel.css",     "styles/ZButton.css",
    "styles/ZMeter.css",   "styles/ZImage.css",        "styles/ZOption.css",    "styles/ZTextDial.css",
    "styles/ZTextBox.css", "styles/ZPresetButton.css", "styles/ZRectangle.css", "styles/ZLed.css"
};

constexpr const char* webPageWidgetScripts[] = {
    "javascript/ZSlider.js",       "javascript/ZLabel.js",     "javascript/ZButton.js",   "javascript/ZMeter.js",
    "javascript/ZImage.js",        "javascript/ZOption.js",    "javascript/ZTextDial.js", "javascript/ZTextBox.js",
    "javascript/ZPresetButton.js", "javascript/ZRectangle.js", "javascript/ZLed.js"
};

void logWebPageFailure(const juce::String& message)
{
    ZwriteLogString(ZLOG_ERROR, "ZControlPanelWebContainer::ZgenerateContainerWebFiles: " + message);
}
} // namespace

juce::File ZControlPanelWebContainer::ZgetWebPanelFolder()
{
    return juce::File(ZSystemSettings::Zget().ZgetApplicationDataFolder())
        .getChildFile(webPanelFolderPrefix + juce::String(ZgetProcessID()));
}

void ZControlPanelWebContainer::ZremoveWebPanelFolder()
{
    const auto folder = ZgetWebPanelFolder();
    if (folder.isDirectory())
        folder.deleteRecursively();
}

juce::String ZControlPanelWebContainer::zgetWebPageHead(int pageNumber, int coreKind) const
{
    const auto pageName = ZescapeForHTML(ZgetName());

    juce::String head;
    head << "<!DOCTYPE html>\n<html lang=\"en\">\n"
         << "<head>\n<meta charset=\"utf-8\" name=\"viewport\" content=\"width=device-width; initial-scale=1.0; "
            "maximum-scale=1.0;\">\n"
         << "<title>" << ZescapeForHTML(ZgetBrandOfEdition()) << " Web Control - " << pageName << "</title>\n";
    for (const char* sheet : webPageStyleSheets)
        head << "<link rel=\"stylesheet\" href=\"" << sheet << "\" type=\"text/css\" />\n";
    if (coreKind == standardCore)
        head << "<script src=\"javascript/ZBaseCore.js\"> </script>\n";
    else if (coreKind == kelbrandorCore)
        head << "<script src=\"javascript/ZKelbrandorBaseCore.js\"> </script>\n";
    head << "<script src=\"javascript/ZObjectList_" << pageNumber << ".js\"> </script>\n";
    for (const char* script : webPageWidgetScripts)
        head << "<script src=\"" << script << "\"> </script>\n";
    head << "</head>\n"
         << "<body bgcolor=\"black\" onload=\"ZscreenInit()\">\n"
         << "<div class=\"ZPageHeader\">\nPage - " << pageName << "\n</div>\n"
         << "<input class=\"ZHomeButton\" type=\"button\" value=\"Home\" onClick=\"window.location='index.html'\">\n"
         << "<div>\n";
    return head;
}

bool ZControlPanelWebContainer::ZgenerateContainerWebFiles(ZWebPageMap* pageMap, int& pageNumber, int coreKind)
{
    ZASSERT_MESSAGE_THREAD();

    const auto& pageName = ZgetName();
    if (pageName.isEmpty())
    {
        logWebPageFailure("Web page name is null or empty string. Web Panel NOT saved!");
        return false;
    }

    const auto webFolder = ZgetWebPanelFolder().getChildFile(webPageFolderName);
    ZSafeFileWriter html(webFolder.getChildFile(ZWebPageEntry::ZgetPageFileNameWithExtension(pageName)));
    ZSafeFileWriter script(
        webFolder.getChildFile("javascript").getChildFile("ZObjectList_" + juce::String(pageNumber) + ".js"));
    if (! html.ZisOpen() || ! script.ZisOpen())
    {
        logWebPageFailure("Cannot create web files. Web Panel NOT saved!");
        return false;
    }

    auto& htmlStream = html.ZgetStream();
    auto& scriptStream = script.ZgetStream();
    bool written = ZwriteText(zgetWebPageHead(pageNumber, coreKind), htmlStream)
        && ZwriteText("var G_pageIndex = " + juce::String(pageNumber) + ";\nvar G_objectList = new Array("
                          + juce::String(ZgetNumChildren()) + ");\nfunction ZscreenInit()\n{\n",
                      scriptStream);

    int objectIndex = 0;
    const int highestOrder = ZrenumberDisplayOrder();
    for (int order = 0; written && order <= highestOrder;)
    {
        auto* widget = dynamic_cast<ZSizableComponent*>(ZgetChildByDisplayOrder(order));
        if (widget != nullptr
            && ! widget->ZgenerateWebFiles(&htmlStream, &scriptStream, pageMap, pageNumber, objectIndex))
        {
            // Both files are abandoned below, so the page of the last push stays whole.
            logWebPageFailure("Web page \"" + pageName + "\" NOT saved: widget "
                              + ZWebPageEntry::ZgetElementId(widget->ZgetCompID()) + " (" + widget->ZgetDefinitionName()
                              + ") could not write its entry.");
            return false;
        }
    }

    written = written && ZwriteText("ZobjectListInit();\n}\n", scriptStream);
    if (written && objectIndex == 0)
        written = ZwriteText("<div class=\"ZMessage\">\n<p>No control object defined!</p></div>\n"
                             "<div class=\"ZMessage\">\n<p>Please use \""
                                 + ZescapeForHTML(ZSystemSettings::Zget().ZgetApplicationName())
                                 + "\" to setup web control page</p></div>\n",
                             htmlStream);
    written = written && ZwriteText("</div>\n</body>\n</html>\n", htmlStream);

    // The script first: a page whose script failed is never replaced, and a new script under an old
    // page is only a page that shows what the device holds.
    if (! written || ! script.Zcommit() || ! html.Zcommit())
    {
        logWebPageFailure("Cannot create web files for page \"" + pageName + "\". Web Panel NOT saved!");
        return false;
    }

    ++pageNumber;
    return true;
}
