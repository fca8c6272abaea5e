#include "ZSyntheticProject.h"

#include "app/ZClassRegistrations.h"
#include "app/ZXMLReader.h"
#include "definitions/ZObjectFactory.h"
#include "model/ZProjectContainer.h"
#include "platform/ZProcessSetup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cstdio>

/* One step on a project file per process, so that load and save can be compared with outside
   programs (xmllint, cp and sync) as whole processes, peak memory included:

     zanvor_project_tool generate MEGABYTES FILE   writes a synthetic project
     zanvor_project_tool parse FILE                reads the file with the program's XML reader only
     zanvor_project_tool load FILE                 loads the project
     zanvor_project_tool save FILE COPY            loads the project, then saves it as COPY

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

int run(const juce::StringArray& arguments)
{
    const auto step = arguments[0];
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(arguments[1]);

    if (step == "generate" && arguments.size() == 3)
        return ZSyntheticProject::ZwriteSyntheticProject(
                   juce::File::getCurrentWorkingDirectory().getChildFile(arguments[2]), arguments[1].getIntValue())
            ? 0
            : 1;

    if (step == "parse" && arguments.size() == 2)
    {
        const StepClock clock("parse");
        return ZXMLReader::ZparseFile(file).document != nullptr ? 0 : 1;
    }

    if (step == "load" && arguments.size() == 2)
        return loadedProject(file) != nullptr ? 0 : 1;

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
                 "usage: zanvor_project_tool generate MEGABYTES FILE | parse FILE | load FILE | save FILE COPY\n");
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
