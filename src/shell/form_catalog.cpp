#include "shell/form_catalog.h"

#include <functional>

#include "generate/add_procedure/form_add_procedure.h"
#include "generate/code_templates/code_templates.h"
#include "generate/code_templates/form_code_template.h"
#include "generate/msgbox/form_msgbox.h"
#include "generate/select_case/select_case_assistant.h"
#include "generate/variables/form_code_template_values.h"
#include "operations/find/form_find.h"
#include "platform/text_case.h"
#include "settings/external_utilities/form_external_utility.h"
#include "settings/favorites/form_favorite_procedures.h"
#include "settings/options/form_options.h"
#include "settings/sort_procedures/form_sort_procedures.h"
#include "shell/editor_commands/form_about.h"
#include "shell/editor_commands/form_data_link.h"
#include "shell/error_report.h"
#include "shell/private_clipboards/form_private_clipboards.h"

namespace vantix::shell {
namespace {

struct HostedForm {
    const char* name;
    std::function<FormDescription(platform::Platform&)> describe;
};

template <class Model>
FormDescription Describe(std::shared_ptr<Model> model) {
    platform::FormSurface surface = model->Surface();
    return {std::move(model), std::move(surface), std::nullopt};
}

const std::vector<HostedForm>& HostedForms() {
    static const std::vector<HostedForm> forms = {
        {"FormFind",
         [](platform::Platform&) {
             return Describe(std::make_shared<operations::FormFind>(code::CodeContext{}, nullptr));
         }},
        {"FormExternalUtility",
         [](platform::Platform& platform) {
             return Describe(std::make_shared<settings::FormExternalUtility>(platform.ui.get(), "", nullptr, nullptr));
         }},
        {"FormFavoriteProcedures",
         [](platform::Platform& platform) {
             // The form borrows its list, so the two live together.
             struct Model {
                 explicit Model(platform::UserInterface* ui) : form({nullptr, ui, nullptr, {}}, "", favorites, {}) {}
                 settings::FavoriteProcedures favorites;
                 settings::FormFavoriteProcedures form;
             };
             auto model = std::make_shared<Model>(platform.ui.get());
             return FormDescription{model, model->form.Surface(), std::nullopt};
         }},
        {"FormOptions",
         [](platform::Platform& platform) {
             settings::OptionsServices services;
             services.ui = platform.ui;
             services.store = std::make_shared<settings::SettingsStore>(
                 settings::SettingsEnvironment{platform.ui, platform.system, "", {}, {}}, "");
             auto model =
                 std::make_shared<settings::FormOptions>(std::make_shared<settings::Settings>(), std::move(services));
             model->Load();
             return Describe(model);
         }},
        {"FormSortProcedures",
         [](platform::Platform& platform) {
             return Describe(std::make_shared<settings::FormSortProcedures>(platform.ui.get(), ""));
         }},
        {"FormAddProcedure",
         [](platform::Platform&) {
             return Describe(std::make_shared<generate::FormAddProcedure>(generate::GenerateContext{}));
         }},
        {"FormCodeTemplate",
         [](platform::Platform&) {
             return Describe(
                 std::make_shared<generate::FormCodeTemplate>(code::CodeContext{}, std::vector<std::string>{}));
         }},
        {"FormCodeTemplateSelection",
         [](platform::Platform&) { return Describe(std::make_shared<generate::FormCodeTemplateSelection>()); }},
        // Its fields are the template's variables, known only when it is shown.
        {"FormCodeTemplateValues",
         [](platform::Platform&) {
             FormDescription description = Describe(std::make_shared<generate::FormCodeTemplateValues>());
             description.fieldsOnShow = platform::FieldKind::TextBox;
             return description;
         }},
        {"FormMsgBox",
         [](platform::Platform&) {
             return Describe(std::make_shared<generate::FormMsgBox>(generate::GenerateContext{}));
         }},
        // Its fields are the enumeration's members, known only when it is shown.
        {"FormSelectCaseAssistant",
         [](platform::Platform&) {
             FormDescription description = Describe(std::make_shared<generate::FormSelectCaseAssistant>());
             description.fieldsOnShow = platform::FieldKind::CheckBox;
             return description;
         }},
        {FormError::kFormName,
         [](platform::Platform& platform) { return Describe(std::make_shared<FormError>(platform, "", "")); }},
        {FormPrivateClipboards::kFormName,
         [](platform::Platform& platform) {
             return Describe(std::make_shared<FormPrivateClipboards>(platform, true, std::array<std::string, 9>{}, ""));
         }},
        {FormDataLink::kFormName,
         [](platform::Platform& platform) { return Describe(std::make_shared<FormDataLink>(platform)); }},
        {FormAbout::kFormName,
         [](platform::Platform& platform) { return Describe(std::make_shared<FormAbout>(platform, "")); }},
    };
    return forms;
}

}  // namespace

std::vector<std::string> HostedFormNames() {
    std::vector<std::string> names;
    for (const HostedForm& form : HostedForms()) names.push_back(form.name);
    return names;
}

std::optional<FormDescription> DescribeForm(const std::string& name, platform::Platform& platform) {
    for (const HostedForm& form : HostedForms())
        if (platform::bEqualsIgnoreCase1252(name, form.name)) return form.describe(platform);
    return std::nullopt;
}

}  // namespace vantix::shell
