/*
 * Builds a throwaway model for each dialog the add-in hosts, on request, and returns its form
 * surface, so a caller can inspect a dialog's fields without showing it. HostedForms holds one
 * name-and-factory entry per dialog in a function-local static table built on the first call.
 * HostedFormNames copies the names in table order. DescribeForm runs the factory of the first
 * entry whose name matches, ignoring letter case. The factories give their models empty strings,
 * null pointers and empty lists where a shown dialog would get working data, plus the texts, so
 * captions come out in the requested language.
 */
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

// One catalog entry: the model name DescribeForm matches against, and the factory that builds that
// dialog's description from the platform and the texts.
struct HostedForm {
    const char* name;
    std::function<FormDescription(platform::Platform&, const localization::Texts&)> describe;
};

// Contexts for throwaway models: nothing but the texts their captions are read in.
code::CodeContext CodeContextWith(const localization::Texts& texts) {
    // Only the texts pointer is set and every other field keeps its default, so the context must
    // not be used after texts is gone.
    code::CodeContext context;
    context.texts = &texts;
    return context;
}

generate::GenerateContext ContextWith(const localization::Texts& texts) {
    // The generators' context nests a code context under types; only that part is filled, again
    // carrying nothing but the texts.
    generate::GenerateContext context;
    context.types.code = CodeContextWith(texts);
    return context;
}

// Pairs a shared model with the surface it reports and leaves fieldsOnShow empty; the description
// keeps the model alive through its type-erased pointer.
template <class Model>
FormDescription Describe(std::shared_ptr<Model> model) {
    // The surface is read here because model is moved into the result on the next line, which
    // leaves the local pointer empty.
    platform::FormSurface surface = model->Surface();
    return {std::move(model), std::move(surface), std::nullopt};
}

const std::vector<HostedForm>& HostedForms() {
    // Initialised once, on the first call; the order of the entries is the order HostedFormNames
    // reports.
    static const std::vector<HostedForm> forms = {
        {"FormFind",
         [](platform::Platform&, const localization::Texts& texts) {
             // The second argument is the Find view: null here, whereas ShowFind in
             // operation_commands.cpp passes a hosted view.
             return Describe(std::make_shared<operations::FormFind>(CodeContextWith(texts), nullptr));
         }},
        {"FormExternalUtility",
         [](platform::Platform& platform, const localization::Texts& texts) {
             return Describe(
                 std::make_shared<settings::FormExternalUtility>(platform.ui.get(), texts, "", nullptr, nullptr));
         }},
        {"FormFavoriteProcedures",
         [](platform::Platform& platform, const localization::Texts& texts) {
             // The form borrows its list, so the two live together.
             struct Model {
                 // The form receives a reference to favorites, which is declared first, so it is
                 // constructed before the form and destroyed after it, and the reference stays
                 // valid for the form's whole life.
                 Model(platform::UserInterface* ui, const localization::Texts& texts)
                     : form({nullptr, ui, nullptr, {}, &texts}, "", favorites, {}) {}
                 settings::FavoriteProcedures favorites;
                 settings::FormFavoriteProcedures form;
             };
             auto model = std::make_shared<Model>(platform.ui.get(), texts);
             // The description holds the whole Model rather than the form alone, so the list lives
             // as long as the surface's reader keeps the model.
             return FormDescription{model, model->form.Surface(), std::nullopt};
         }},
        {"FormOptions",
         [](platform::Platform& platform, const localization::Texts& texts) {
             settings::OptionsServices services;
             services.ui = platform.ui;
             services.texts = &texts;
             // The options model gets a settings store built over empty names and a fresh default
             // Settings object, so nothing of the user's configuration is used.
             services.store = std::make_shared<settings::SettingsStore>(
                 settings::SettingsEnvironment{platform.ui, platform.system, "", {}, {}, &texts}, "");
             auto model =
                 std::make_shared<settings::FormOptions>(std::make_shared<settings::Settings>(), std::move(services));
             // Load runs before Describe reads the surface.
             model->Load();
             return Describe(model);
         }},
        {"FormSortProcedures",
         [](platform::Platform& platform, const localization::Texts& texts) {
             return Describe(std::make_shared<settings::FormSortProcedures>(platform.ui.get(), texts, ""));
         }},
        {"FormAddProcedure",
         [](platform::Platform&, const localization::Texts& texts) {
             return Describe(std::make_shared<generate::FormAddProcedure>(ContextWith(texts)));
         }},
        {"FormCodeTemplate",
         [](platform::Platform&, const localization::Texts& texts) {
             return Describe(
                 std::make_shared<generate::FormCodeTemplate>(CodeContextWith(texts), std::vector<std::string>{}));
         }},
        {"FormCodeTemplateSelection",
         [](platform::Platform&, const localization::Texts& texts) {
             return Describe(std::make_shared<generate::FormCodeTemplateSelection>(texts));
         }},
        // Its fields are the template's variables, known only when it is shown.
        {"FormCodeTemplateValues",
         [](platform::Platform&, const localization::Texts& texts) {
             FormDescription description = Describe(std::make_shared<generate::FormCodeTemplateValues>(texts));
             // TextBox tells script checking what kind of answer the fields this dialog adds on
             // showing will take.
             description.fieldsOnShow = platform::FieldKind::TextBox;
             return description;
         }},
        {"FormMsgBox",
         [](platform::Platform&, const localization::Texts& texts) {
             return Describe(std::make_shared<generate::FormMsgBox>(ContextWith(texts)));
         }},
        // Its fields are the enumeration's members, known only when it is shown.
        {"FormSelectCaseAssistant",
         [](platform::Platform&, const localization::Texts& texts) {
             FormDescription description = Describe(std::make_shared<generate::FormSelectCaseAssistant>(texts));
             // Same scheme as the code template values form, but the added fields are check boxes.
             description.fieldsOnShow = platform::FieldKind::CheckBox;
             return description;
         }},
        {FormError::kFormName,
         [](platform::Platform& platform, const localization::Texts& texts) {
             return Describe(std::make_shared<FormError>(platform, texts, "", ""));
         }},
        {FormPrivateClipboards::kFormName,
         [](platform::Platform& platform, const localization::Texts& texts) {
             return Describe(
                 std::make_shared<FormPrivateClipboards>(platform, texts, true, std::array<std::string, 9>{}, ""));
         }},
        {FormDataLink::kFormName,
         [](platform::Platform& platform, const localization::Texts& texts) {
             return Describe(std::make_shared<FormDataLink>(platform, texts));
         }},
        {FormAbout::kFormName,
         [](platform::Platform& platform, const localization::Texts& texts) {
             return Describe(std::make_shared<FormAbout>(platform, texts, ""));
         }},
    };
    return forms;
}

}  // namespace

// Copies the names in table order; the first call also builds the table.
std::vector<std::string> HostedFormNames() {
    std::vector<std::string> names;
    for (const HostedForm& form : HostedForms()) names.push_back(form.name);
    return names;
}

std::optional<FormDescription> DescribeForm(const std::string& name, platform::Platform& platform,
                                            const localization::Texts& texts) {
    // A linear scan that compares names with bEqualsIgnoreCase1252, so "formfind" reaches the same
    // factory as "FormFind"; every call builds a new model.
    for (const HostedForm& form : HostedForms())
        if (platform::bEqualsIgnoreCase1252(name, form.name)) return form.describe(platform, texts);
    // An unknown name gives an empty optional, not an error.
    return std::nullopt;
}

}  // namespace vantix::shell
