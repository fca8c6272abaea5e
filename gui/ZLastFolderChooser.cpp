#include "gui/ZLastFolderChooser.h"

#include "app/ZSystemSettings.h"

bool ZchooseFileInLastFolder(ZAlertHandler::FileRequest::Mode mode, const juce::String& title,
                             const juce::String& patterns, juce::File& chosen)
{
    auto& settings = ZSystemSettings::Zget();
    ZAlertHandler::FileRequest request;
    request.mode = mode;
    request.title = title;
    const auto lastFolder = settings.ZgetLastFolder();
    if (juce::File::isAbsolutePath(lastFolder))
        request.start = juce::File(lastFolder);
    request.patterns = patterns;

    if (! ZchooseFile(request, chosen))
        return false;
    settings.ZsetLastFolder(chosen.getParentDirectory().getFullPathName());
    return true;
}
