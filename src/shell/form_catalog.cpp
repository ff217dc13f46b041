#include "shell/form_catalog.h"

#include <functional>

#include "operations/form_find.h"
#include "platform/text_case.h"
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
    return {std::move(model), std::move(surface)};
}

const std::vector<HostedForm>& HostedForms() {
    static const std::vector<HostedForm> forms = {
        {"FormFind",
         [](platform::Platform&) {
             return Describe(std::make_shared<operations::FormFind>(code::CodeContext{}, nullptr));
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
