#include "shell/form_catalog.h"

#include <functional>

#include "generate/add_procedure/form_add_procedure.h"
#include "generate/code_templates/code_templates.h"
#include "generate/code_templates/form_code_template.h"
#include "generate/msgbox/form_msgbox.h"
#include "generate/select_case/select_case_assistant.h"
#include "generate/variables/form_code_template_values.h"
#include "operations/form_find.h"
#include "platform/text_case.h"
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
         [](platform::Platform&) { return Describe(std::make_shared<generate::FormCodeTemplateValues>()); }},
        {"FormMsgBox",
         [](platform::Platform&) {
             return Describe(std::make_shared<generate::FormMsgBox>(generate::GenerateContext{}));
         }},
        // Its fields are the enumeration's members, known only when it is shown.
        {"FormSelectCaseAssistant",
         [](platform::Platform&) { return Describe(std::make_shared<generate::FormSelectCaseAssistant>()); }},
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
