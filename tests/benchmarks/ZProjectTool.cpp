#include "ZSyntheticProject.h"
#include "ZTestSupport.h"
#include "model/ZModelTestSupport.h"

#include "app/ZClassRegistrations.h"
#include "app/ZProgramVersion.h"
#include "app/ZProjectFileHeader.h"
#include "app/ZXMLReader.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZProjectContainer.h"
#include "model/ZWebPageMap.h"
#include "panels/ZControlPanelKinds.h"
#include "platform/ZProcessSetup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cstdio>

/* One step on a project file per process, so that load and save can be compared with outside
   programs (xmllint, cp and sync) as whole processes, peak memory included:

     zanvor_project_tool generate MEGABYTES FILE   writes a synthetic project
     zanvor_project_tool escaped DEVICES BLOCKS FILE
                                                   writes a project of that many devices of that
                                                   many blocks, every name with an entity
     zanvor_project_tool parse FILE                reads the file with the program's XML reader only
     zanvor_project_tool load FILE                 loads the project
     zanvor_project_tool open FILE                 checks the header as the open command does, then
                                                   loads the project
     zanvor_project_tool save FILE COPY            loads the project, then saves it as COPY
     zanvor_project_tool webpages PAGES WIDGETS    generates a web panel of that many pages, each
                                                   with that many drawing elements

   Each step prints "<step>_ms <milliseconds>" for the step alone, on the wall clock. */
namespace
{
class StepClock
{
public:
    explicit StepClock(const char* stepName) : name(stepName) {}
    ~StepClock()
    {
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        std::printf("%s_ms %.1f\n", name, elapsed.count());
    }

private:
    const char* name;
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

std::unique_ptr<ZProjectContainer> loadedProject(const juce::File& file)
{
    auto project = ZBaseObject::ZcreateObjectAs<ZProjectContainer>(ZProjectContainer::definitionId, nullptr);
    juce::String error;
    const StepClock clock("load");
    if (project == nullptr || ! project->ZloadProjectXML(file, error))
    {
        std::fprintf(stderr, "the project did not load: %s\n", error.toRawUTF8());
        return nullptr;
    }
    return project;
}

/** Pages of drawing elements of every kind in turn, generated as a device push generates them,
    into the web folder of a passing application folder. */
int generateWebPages(int pages, int widgets)
{
    using namespace ZModelTest;
    const ZTestAppDataFolder appFolder;
    static ScopedDefinitions definitions;
    const int kinds[] = { 112100, 112102, 112104, 112103, 112101, 112016 };
    for (int id : kinds)
        definitions.define(id);

    std::vector<std::unique_ptr<ZControlPanelWebContainer>> panel;
    for (int p = 0; p < pages; ++p)
    {
        auto page = make<ZControlPanelWebContainer>(130015);
        page->ZsetName("Page " + juce::String(p + 1));
        for (int w = 0; w < widgets; ++w)
        {
            const int id = kinds[w % 6];
            auto element =
                parse("<COMPONENT DEF_ID=\"" + std::to_string(id) + "\" COMP_ID=\"" + std::to_string(w + 1) + "\" X=\""
                      + std::to_string(w % 20 * 40) + "\" Y=\"" + std::to_string(w / 20 * 40)
                      + "\" WIDTH=\"40\" HEIGHT=\"30\" COMP_COLOR=\"Red\" LABEL_TEXT=\"Label " + std::to_string(w)
                      + "\" IMAGE=\"PanelImage_1.img\" PAGE_NAME=\"Page 1\" NAME=\"Home\"/>");
            auto made = make<ZSizableComponent>(id);
            if (made == nullptr || ! made->ZloadXML(*element))
                return 1;
            page->ZadoptChild(std::move(made));
        }
        panel.push_back(std::move(page));
    }

    ZWebPageMap pageMap;
    int pageNumber = 0;
    {
        const StepClock clock("webpages");
        for (auto& page : panel)
            if (! page->ZgenerateContainerWebFiles(&pageMap, pageNumber, ZControlPanelWebContainer::standardCore))
                return 1;
    }
    return 0;
}

int run(const juce::StringArray& arguments)
{
    if (arguments[0] == "webpages" && arguments.size() == 3)
        return generateWebPages(arguments[1].getIntValue(), arguments[2].getIntValue());

    const auto step = arguments[0];
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(arguments[1]);

    if (step == "generate" && arguments.size() == 3)
        return ZSyntheticProject::ZwriteSyntheticProject(
                   juce::File::getCurrentWorkingDirectory().getChildFile(arguments[2]), arguments[1].getIntValue())
            ? 0
            : 1;

    if (step == "escaped" && arguments.size() == 4)
        return ZSyntheticProject::ZwriteEscapedNameProject(
                   juce::File::getCurrentWorkingDirectory().getChildFile(arguments[3]), arguments[1].getIntValue(),
                   arguments[2].getIntValue())
            ? 0
            : 1;

    if (step == "parse" && arguments.size() == 2)
    {
        const StepClock clock("parse");
        return ZXMLReader::ZparseFile(file).document != nullptr ? 0 : 1;
    }

    if (step == "load" && arguments.size() == 2)
        return loadedProject(file) != nullptr ? 0 : 1;

    // What the open command reads before it loads: the header, checked as for a user.
    if (step == "open" && arguments.size() == 2)
    {
        {
            const StepClock clock("header");
            const auto verdict = ZcheckProjectFileHeader(ZreadProjectFileHeader(file), false, ZprogramVersion);
            if (verdict.refusal != ZProjectHeaderRefusal::none)
                return 1;
        }
        return loadedProject(file) != nullptr ? 0 : 1;
    }

    if (step == "save" && arguments.size() == 3)
    {
        const auto project = loadedProject(file);
        const auto copy = juce::File::getCurrentWorkingDirectory().getChildFile(arguments[2]);
        if (project == nullptr || ! copy.deleteFile())
            return 1;
        const StepClock clock("save");
        return project->ZsaveProjectXML(copy) ? 0 : 1;
    }

    std::fprintf(stderr,
                 "usage: zanvor_project_tool generate MEGABYTES FILE | escaped DEVICES BLOCKS FILE | parse FILE | load "
                 "FILE | open FILE | save FILE COPY | "
                 "webpages PAGES WIDGETS\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    ZprepareProcess();
    ZregisterProgramClasses(ZObjectFactory::Zget());
    juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase* { return nullptr; };
    const juce::ScopedJuceInitialiser_GUI juce;
    ZSyntheticProject::ZprepareSyntheticClasses();

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add(juce::String::fromUTF8(argv[i]));
    return arguments.size() < 2 ? run({ "usage", "" }) : run(arguments);
}
