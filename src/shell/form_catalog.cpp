#include "shell/form_catalog.h"

#include <functional>

#include "operations/form_find.h"
#include "platform/text_case.h"
#include "settings/external_utilities/form_external_utility.h"
#include "settings/favorites/form_favorite_procedures.h"
#include "settings/options/form_options.h"
#include "settings/sort_procedures/form_sort_procedures.h"
#include "shell/error_report.h"

namespace vantix::shell {
namespace {

struct HostedForm {
    const char* name;
    std::function<FormDescription(platform::Platform&)> describe;
};

template <class Model>
FormDescription Describe(std::shared_ptr<Model> model) {
    platform::FormSurface surface = model->Surface();
    return {std::move(model), std::move(surface)};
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
             return FormDescription{model, model->form.Surface()};
         }},
        {"FormOptions",
         [](platform::Platform& platform) {
             settings::OptionsServices services;
             services.environment = {platform.ui, platform.system, "", {}};
             auto model = std::make_shared<settings::FormOptions>(
                 std::make_shared<settings::Settings>(services.environment, ""), std::move(services));
             model->Load();
             return Describe(model);
         }},
        {"FormSortProcedures",
         [](platform::Platform& platform) {
             return Describe(std::make_shared<settings::FormSortProcedures>(platform.ui.get(), ""));
         }},
        {FormError::kFormName,
         [](platform::Platform& platform) { return Describe(std::make_shared<FormError>(platform, "", "")); }},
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
