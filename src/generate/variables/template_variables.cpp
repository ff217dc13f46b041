/*
 * Expands the "{NAME}" placeholders of headers and code templates in three stages that
 * sExpandTemplate runs in order. First, predefined names are replaced with values read from the
 * editor, settings and store. Then the remaining brace names are gathered, asked through
 * FormCodeTemplateValues and put in. Last, "\{" escapes turn into "{". The predefined table also
 * feeds the editors' variable lists, which show localized labels, and sGetVariableOfLabel maps a
 * chosen label back to its placeholder.
 */
#include "generate/variables/template_variables.h"

#include <algorithm>

#include "code/code_location.h"
#include "code/declarations.h"
#include "generate/variables/date_format.h"
#include "generate/variables/form_code_template_values.h"
#include "localization/resources.h"
#include "platform/short_date.h"
#include "platform/text_case.h"

namespace vantix::generate {
namespace {

bool Contains(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

}  // namespace

const std::vector<PredefinedVariable>& PredefinedVariables() {
    // The table is built once on the first call. An id of 0 marks a variable left out of every
    // list, and that id is never loaded as a text.
    static const std::vector<PredefinedVariable> variables = {
        {"{PROJECT_NAME}", 166},
        {"{MODULE_NAME}", 151},
        {"{MODULE_TYPE}", 152},
        {"{AUTHOR}", 157},
        {"{DATE}", 158},
        {"{TIME}", 159},
        {"{PROCEDURE_NAME}", 155},
        {"{PROCEDURE_TYPE}", 156},
        {"{FUNCTION_RETURN_TYPE_NAME}", 160},
        {"{FUNCTION_RETURN_TYPE_PREFIX}", 161},
        {"{PROCEDURE_NAME_CONTROL_NAME}", 0},
        {kProcedureBody, 154},
        {kCursorMarker, 354},
    };
    return variables;
}

std::vector<std::string> colGetVariableList(const localization::Texts& texts, VariableList list) {
    static const std::vector<const char*> moduleHeader = {"{MODULE_NAME}", "{MODULE_TYPE}", "{PROJECT_NAME}",
                                                          "{AUTHOR}",      "{DATE}",        "{TIME}"};
    static const std::vector<const char*> procedureHeader = {"{PROCEDURE_NAME}",
                                                             "{AUTHOR}",
                                                             "{DATE}",
                                                             "{TIME}",
                                                             "{PROCEDURE_TYPE}",
                                                             "{FUNCTION_RETURN_TYPE_NAME}",
                                                             "{FUNCTION_RETURN_TYPE_PREFIX}",
                                                             "{MODULE_NAME}",
                                                             "{MODULE_TYPE}",
                                                             "{PROJECT_NAME}"};
    static const std::vector<const char*> errorHandler = {kProcedureBody,
                                                          "{PROCEDURE_NAME}",
                                                          "{PROCEDURE_TYPE}",
                                                          "{FUNCTION_RETURN_TYPE_NAME}",
                                                          "{FUNCTION_RETURN_TYPE_PREFIX}",
                                                          "{MODULE_NAME}",
                                                          "{MODULE_TYPE}",
                                                          "{PROJECT_NAME}"};
    static const std::vector<const char*> codeTemplate = {kCursorMarker,
                                                          "{PROCEDURE_NAME}",
                                                          "{PROCEDURE_TYPE}",
                                                          "{FUNCTION_RETURN_TYPE_NAME}",
                                                          "{FUNCTION_RETURN_TYPE_PREFIX}",
                                                          "{MODULE_NAME}",
                                                          "{MODULE_TYPE}",
                                                          "{PROJECT_NAME}",
                                                          "{AUTHOR}",
                                                          "{DATE}",
                                                          "{TIME}"};
    // CodeTemplate is the fallback, taken when no other list matches.
    const std::vector<const char*>* names = &codeTemplate;
    if (list == VariableList::ModuleHeader) names = &moduleHeader;
    if (list == VariableList::ProcedureHeader) names = &procedureHeader;
    if (list == VariableList::ErrorHandler) names = &errorHandler;
    // "{Tab}" goes in before sorting, so the case-insensitive order places it among the labels
    // rather than keeping it first; the module header list gives seven entries.
    std::vector<std::string> labels = {"{Tab}"};
    // A name missing from PredefinedVariables adds no label.
    for (const char* name : *names)
        for (const PredefinedVariable& variable : PredefinedVariables())
            if (std::string(variable.name) == name) labels.push_back(texts.sLoadString(variable.labelId));
    std::sort(labels.begin(), labels.end(),
              [](const std::string& a, const std::string& b) { return platform::CaseInsensitiveLess{}(a, b); });
    return labels;
}

std::string sGetVariableOfLabel(const localization::Texts& texts, const std::string& sLabel) {
    if (sLabel == "{Tab}") return "\t";
    for (const PredefinedVariable& variable : PredefinedVariables())
        if (variable.labelId != 0 && texts.sLoadString(variable.labelId) == sLabel) return variable.name;
    return {};
}

std::string sReplaceAll(const std::string& sText, const std::string& sFind, const std::string& sWith) {
    // An empty sFind would match at the same position forever, so the text is returned unchanged.
    if (sFind.empty()) return sText;
    std::string out;
    out.reserve(sText.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t hit = sText.find(sFind, pos);
        if (hit == std::string::npos) break;
        out.append(sText, pos, hit - pos);
        out += sWith;
        // Searching resumes after the match, never inside the inserted value: replacing "aa" with
        // "a" in "aaa" gives "aa".
        pos = hit + sFind.size();
    }
    out.append(sText, pos, std::string::npos);
    return out;
}

std::string sGetAuthor(const GenerateContext& ctx) {
    // The stored name is looked up only when there is both a store and a key; an empty stored
    // value falls through to the next source.
    if (ctx.code().store && !ctx.sAddInRegistryKey.empty()) {
        if (auto value = ctx.code().store->GetString(ctx.sAddInRegistryKey, "Username"); value && !value->empty())
            return *value;
    }
    if (ctx.settings && !ctx.settings->userName.empty()) return ctx.settings->userName;
    if (!ctx.system) return {};
    std::string name = ctx.system->UserName();
    // The system's name is cut to 255 characters.
    if (name.size() > 255) name.resize(255);
    return name;
}

std::string sGetCurrentDate(const GenerateContext& ctx) {
    const std::string pattern = ctx.settings ? ctx.settings->dateFormat : std::string();
    // A date-format option that cannot be read gives "" and does not fall back to the short date.
    if (!pattern.empty()) return sFormatDateTime(ctx.Now(), pattern).value_or("");
    // A short date format held in the context takes the place of the platform's.
    const std::string shortDate = ctx.sShortDateFormat ? *ctx.sShortDateFormat : platform::sShortDateFormat();
    return sFormatDateTime(ctx.Now(), shortDate).value_or("");
}

std::string sGetCurrentTime(const GenerateContext& ctx) {
    return sFormatDateTime(ctx.Now(), platform::kShortTimeFormat).value_or("");
}

std::string sReplacePredefinedVariables(const GenerateContext& ctx, const std::string& sText,
                                        const std::shared_ptr<host::VBProject>& objProject,
                                        const std::shared_ptr<host::VBComponent>& objComponent,
                                        const std::string& sProcedureName, int iProcedureType) {
    std::string text = sText;
    // Each value is read only when its variable is there: reading the author or the return type
    // asks the editor and the store.
    auto replace = [&text](const char* name, auto&& value) {
        // Each replacement works on the text as already changed, so a value inserted by an earlier
        // step is searched again by the later steps.
        if (Contains(text, name)) text = sReplaceAll(text, name, value());
    };
    replace("{PROJECT_NAME}", [&] { return code::sGetProjectName(objProject); });
    replace("{MODULE_NAME}", [&] { return code::sGetComponentName(objComponent); });
    replace("{MODULE_TYPE}", [&] { return code::sGetModuleTypeName(ctx.code(), objComponent); });
    replace("{AUTHOR}", [&] { return sGetAuthor(ctx); });
    replace("{DATE}", [&] { return sGetCurrentDate(ctx); });
    replace("{TIME}", [&] { return sGetCurrentTime(ctx); });
    const bool named = !sProcedureName.empty();
    std::string returnType;
    // The return type is looked up once, and only when there is a procedure name and one of the
    // two return-type placeholders is present; both placeholders then share it.
    if (named && (Contains(text, "{FUNCTION_RETURN_TYPE_NAME}") || Contains(text, "{FUNCTION_RETURN_TYPE_PREFIX}")))
        returnType = code::sGetReturnTypeName(objComponent, sProcedureName);
    // With an empty sProcedureName, this and the following procedure placeholders are replaced by
    // empty text rather than left in place.
    replace("{PROCEDURE_NAME}", [&] { return sProcedureName; });
    replace("{PROCEDURE_TYPE}", [&] { return named ? code::sGetProcedureTypeName(iProcedureType) : std::string(); });
    replace("{FUNCTION_RETURN_TYPE_NAME}", [&] { return returnType; });
    replace("{FUNCTION_RETURN_TYPE_PREFIX}", [&] {
        if (returnType.empty() || !ctx.settings) return std::string();
        return code::sGetTypePrefix(ctx.types, objProject, objComponent, returnType, TypePrefixesOf(*ctx.settings));
    });
    // The value is the part before the first underscore: "Command1_Click" gives "Command1", and a
    // name without an underscore gives "".
    replace("{PROCEDURE_NAME_CONTROL_NAME}", [&] {
        const std::size_t underscore = sProcedureName.find('_');
        return underscore == std::string::npos ? std::string() : sProcedureName.substr(0, underscore);
    });
    return text;
}

namespace {

bool IsPredefined(const std::string& candidate) {
    // The comparison is exact and case-sensitive and includes the braces, so "{date}" counts as
    // user-defined.
    for (const PredefinedVariable& variable : PredefinedVariables())
        if (candidate == variable.name) return true;
    return false;
}

// Calls visit(open, close) for every "{name}" that is not escaped and not predefined, left to
// right, continuing after each closing brace.
template <class Visit>
void ForEachUserVariable(const std::string& text, Visit&& visit) {
    std::size_t pos = 0;
    while ((pos = text.find('{', pos)) != std::string::npos) {
        // An escaped brace is stepped over by one character, and its closing brace is then plain
        // text.
        if (pos > 0 && text[pos - 1] == '\\') {
            ++pos;
            continue;
        }
        const std::size_t close = text.find('}', pos + 1);
        // A brace with no closing brace after it ends the scan, and nothing after it is visited.
        if (close == std::string::npos) return;
        // The name runs to the first closing brace: "{a{b}" is visited with the name "a{b".
        if (!IsPredefined(text.substr(pos, close - pos + 1))) visit(pos, close);
        pos = close + 1;
    }
}

}  // namespace

std::vector<std::string> colGetUserDefinedVariables(const std::string& sText) {
    std::vector<std::string> names;
    ForEachUserVariable(sText, [&](std::size_t open, std::size_t close) {
        std::string name = sText.substr(open + 1, close - open - 1);
        // Duplicates are dropped ignoring case, keeping the first spelling: "{Name} {NAME}" gives
        // just "Name".
        const bool listed = std::any_of(names.begin(), names.end(), [&](const std::string& known) {
            return platform::bEqualsIgnoreCase1252(known, name);
        });
        if (!listed) names.push_back(std::move(name));
    });
    return names;
}

std::string sReplaceUserDefinedVariables(const std::string& sText, const std::vector<std::string>& colNames,
                                         const std::vector<std::string>& colValues) {
    // One pass over the text: a value is never searched again, so a value holding braces stays as
    // typed.
    std::string out;
    // copied marks the first character of sText not yet written to out.
    std::size_t copied = 0;
    ForEachUserVariable(sText, [&](std::size_t open, std::size_t close) {
        const std::string name = sText.substr(open + 1, close - open - 1);
        for (std::size_t i = 0; i < colNames.size() && i < colValues.size(); ++i) {
            // Names match exactly, and only pairs present in both vectors count; an unmatched
            // placeholder is copied as written with the surrounding text.
            if (colNames[i] != name) continue;
            out.append(sText, copied, open - copied);
            out += colValues[i];
            copied = close + 1;
            break;
        }
    });
    // Copies the rest after the last replaced placeholder, or the whole text when none was
    // replaced.
    out.append(sText, copied, std::string::npos);
    return out;
}

std::string sAskUserDefinedVariables(const GenerateContext& ctx, const std::string& sTitle, const std::string& sText) {
    const std::vector<std::string> names = colGetUserDefinedVariables(sText);
    if (names.empty()) return sText;
    FormCodeTemplateValues form(ctx.code().Texts());
    bool cancel = true;
    std::vector<std::string> values;
    // ctx.forms may be null; the form then reports a cancel and the function returns "".
    form.ShowWindow(ctx.forms, sTitle, names, cancel, values);
    if (cancel) return {};
    return sReplaceUserDefinedVariables(sText, names, values);
}

std::string sExpandTemplate(const GenerateContext& ctx, const std::string& sTitle, const std::string& sText,
                            const std::shared_ptr<host::VBProject>& objProject,
                            const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sProcedureName,
                            int iProcedureType) {
    std::string text =
        sReplacePredefinedVariables(ctx, sText, objProject, objComponent, sProcedureName, iProcedureType);
    // An empty result from the predefined step skips the dialog.
    if (!text.empty()) text = sAskUserDefinedVariables(ctx, sTitle, text);
    // Unescaping last keeps "\{" from starting a user-defined variable during the scan.
    return sReplaceAll(text, "\\{", "{");
}

}  // namespace vantix::generate
