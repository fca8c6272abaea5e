#include "dialogs/ZDialogRegistrations.h"

#include "dialogs/ZConsole3rdPartyControlConfigDialog.h"
#include "dialogs/ZConsole3rdPartyDialog.h"
#include "dialogs/ZConsoleDocumentDataDialog.h"
#include "dialogs/ZConsoleGenericControlDialog.h"
#include "dialogs/ZConsoleNativeControlStringDialog.h"
#include "editors/ZEditorDialogRequests.h"
#include "gui/controls/ZControlDialogRequests.h"

namespace
{
/** The 3rd-party control config dialog for the widget views' create and change name items. */
class ThirdPartyControlConfigRequest final : public ZControlDialogRequests
{
public:
    void ZshowThirdPartyControlConfig(ZControlBaseComponent& control, bool change) override
    {
        ZConsole3rdPartyControlConfigDialog::ZshowForControl(&control, change);
    }
};

/** The 3rd-party control element dialog for the widget views' Detail Config row. */
class ThirdPartyControlElementRequest final : public ZControlDialogRequests
{
public:
    void ZshowThirdPartyControlElement(ZControlBaseComponent& control, ZDSP3rdPartyParameterID& parameter, bool reading,
                                       bool writing) override
    {
        ZConsole3rdPartyDialog::ZshowForControl(&control, &parameter, reading, writing);
    }
};

/** The generic control dialog for the widget views' Detail Config row. */
class GenericControlRequest final : public ZControlDialogRequests
{
public:
    void ZshowGenericControl(ZControlBaseComponent& control, ZDSPGenericParameterID& parameter) override
    {
        ZConsoleGenericControlDialog::ZshowForControl(&control, &parameter);
    }
};

/** The native control string dialog for the widget views' popup. */
class NativeControlStringRequest final : public ZControlDialogRequests
{
public:
    void ZshowNativeControlString(ZControlBaseComponent& control) override
    {
        ZConsoleNativeControlStringDialog::ZshowForControl(&control);
    }
};

/** The document data dialog for the document editors' project information item. */
class ProjectInformationRequest final : public ZEditorDialogRequests
{
public:
    juce::Component* ZprepareProjectInformation(ZProjectContainer* project, ZDocumentContainer* document) override
    {
        auto* dialog = ZConsoleDocumentDataDialog::ZgetInstance();
        dialog->setSize(ZConsoleDocumentDataDialog::dialogWidth, ZConsoleDocumentDataDialog::dialogHeight);
        dialog->ZsetDocument(project, document);
        return dialog;
    }
};
} // namespace

void ZregisterDialogClasses(ZObjectFactory&)
{
    ZControlDialogRequests::Zinstall(ZControlDialogRequests::thirdPartyControlConfig,
                                     std::make_unique<ThirdPartyControlConfigRequest>());
    ZControlDialogRequests::Zinstall(ZControlDialogRequests::thirdPartyControlElement,
                                     std::make_unique<ThirdPartyControlElementRequest>());
    ZControlDialogRequests::Zinstall(ZControlDialogRequests::genericControl, std::make_unique<GenericControlRequest>());
    ZControlDialogRequests::Zinstall(ZControlDialogRequests::nativeControlString,
                                     std::make_unique<NativeControlStringRequest>());
    ZEditorDialogRequests::Zinstall(ZEditorDialogRequests::projectInformation,
                                    std::make_unique<ProjectInformationRequest>());
}
