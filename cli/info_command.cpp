// vantix info: projects, components and procedures as the editor reports them.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "code/procedure_walk.h"
#include "localization/resources.h"
#include "platform/text_encoding.h"

namespace vantix::cli {
namespace {

using json = nlohmann::ordered_json;

// Only the three property kinds get their own name; every other kind falls to "Sub/Function".
std::string KindText(host::vbext_ProcKind kind) {
    switch (kind) {
    case host::vbext_pk_Get: return "Property Get";
    case host::vbext_pk_Let: return "Property Let";
    case host::vbext_pk_Set: return "Property Set";
    default: return "Sub/Function";
    }
}

// Component type names come from localized resource strings. A type not listed here yields an
// empty string, which the text listing shows as "[]".
std::string TypeName(const localization::Texts& texts, host::vbext_ComponentType type) {
    switch (type) {
    case host::vbext_ct_StdModule: return texts.sLoadString(523);
    case host::vbext_ct_ClassModule: return texts.sLoadString(524);
    case host::vbext_ct_MSForm: return texts.sLoadString(522);
    case host::vbext_ct_ActiveXDesigner: return texts.sLoadString(527);
    case host::vbext_ct_Document: return texts.sLoadString(531);
    }
    return "";
}

std::string U(const std::string& s) { return platform::ToUtf8(s); }

// The type and each procedure kind are written as their integer enum values. A component without a
// code module reports 0 lines and 0 declaration lines and an empty procedures array.
json ComponentJson(host::memory::MemoryComponent& component) {
    json c;
    c["name"] = U(component.Name());
    c["type"] = static_cast<int>(component.Type());
    auto code = component.Code();
    c["countOfLines"] = code ? code->CountOfLines() : 0;
    c["countOfDeclarationLines"] = code ? code->CountOfDeclarationLines() : 0;
    json procedures = json::array();
    if (code) {
        for (const auto& p : code::WalkProcedures(*code))
            procedures.push_back({{"name", U(p.name)},
                                  {"kind", static_cast<int>(p.kind)},
                                  {"startLine", p.startLine},
                                  {"bodyLine", p.bodyLine},
                                  {"countLines", p.countLines}});
    }
    c["procedures"] = procedures;
    // Only forms get a "controls" key in JSON, whereas the text listing prints designer controls
    // of any component. A control without a caption gets a JSON null rather than an empty string.
    if (component.Type() == host::vbext_ct_MSForm) {
        json controls = json::array();
        for (const auto& control : component.DesignerControls()) {
            json caption = control.caption ? json(U(*control.caption)) : json(nullptr);
            controls.push_back({{"name", U(control.name)},
                                {"class", U(control.className)},
                                {"parent", U(control.parentName)},
                                {"caption", caption}});
        }
        c["controls"] = controls;
    }
    return c;
}

// With --component, only that component (the first of its name) under its project.
bool Listed(const ScopeTarget& target, const host::files::ProjectFolder& folder) {
    // A null project in the target means no --component was given, so every folder is listed.
    return !target.project || target.project == folder.project;
}
bool Listed(const ScopeTarget& target, const std::shared_ptr<host::memory::MemoryComponent>& component) {
    // Components are compared as pointers, so only the exact component object that ResolveScope
    // returned passes the filter.
    return !target.component || target.component == component;
}

// Prints the project header from resource string 529 followed by the name and file name, then each
// component indented by three spaces, and its procedures and controls by six. Names go to
// session.Print without the UTF-8 conversion the JSON path applies.
void PrintText(Session& session, const ScopeTarget& target) {
    for (const auto& folder : session.Loaded().projects) {
        if (!Listed(target, folder)) continue;
        auto& project = *folder.project;
        session.Print(session.Texts().sLoadPlainString(529) + " " + project.Name() + " (" + project.FileName() + ")\n");
        for (const auto& component : folder.memoryComponents) {
            if (!Listed(target, component)) continue;
            auto code = component->Code();
            session.Print("   " + component->Name() + " [" + TypeName(session.Texts(), component->Type()) + "] " +
                          std::to_string(code ? code->CountOfLines() : 0) + " lines, " +
                          std::to_string(code ? code->CountOfDeclarationLines() : 0) + " declaration lines\n");
            if (code) {
                for (const auto& p : code::WalkProcedures(*code))
                    session.Print("      " + p.name + " (" + KindText(p.kind) + ") start " +
                                  std::to_string(p.startLine) + ", body " + std::to_string(p.bodyLine) + ", lines " +
                                  std::to_string(p.countLines) + "\n");
            }
            for (const auto& control : component->DesignerControls()) {
                // " in PARENT" appears only when the control has a parent name, and the caption,
                // quoted, only when it has one.
                session.Print("      " + control.name + ": " + control.className +
                              (control.parentName.empty() ? "" : " in " + control.parentName) +
                              (control.caption ? " \"" + *control.caption + "\"" : "") + "\n");
            }
        }
    }
}

// Loads the projects with the default access, resolves a scope only when --component is given, and
// always returns 0. Without --component the default ScopeTarget leaves both filters open, so
// everything loaded is listed.
int RunInfo(Session& session) {
    session.LoadProjects();
    ScopeTarget target;
    if (!session.Options().component.empty()) target = ResolveScope(session);
    if (!session.Options().json) {
        PrintText(session, target);
        return 0;
    }
    json projects = json::array();
    for (const auto& folder : session.Loaded().projects) {
        if (!Listed(target, folder)) continue;
        json components = json::array();
        for (const auto& component : folder.memoryComponents)
            if (Listed(target, component)) components.push_back(ComponentJson(*component));
        // projectPath is the folder path exactly as given, written without the UTF-8 conversion
        // that the names get.
        projects.push_back({{"name", U(folder.project->Name())},
                            {"fileName", U(folder.project->FileName())},
                            {"projectPath", folder.givenPath},
                            {"components", components}});
    }
    // ordered_json keeps the keys in the order they were inserted, so the output lists name,
    // fileName, projectPath and components in that order.
    session.Out() << json{{"projects", projects}}.dump(2) << '\n';
    return 0;
}

}  // namespace

Command InfoCommand() {
    Command command;
    command.name = "info";
    command.summary =
        "List projects, components (type, lines, declaration lines) and procedures (name, kind, "
        "start, body and count lines)";
    command.needsSettings = false;
    // The command has no options of its own; setup hands RunInfo over directly as the function to
    // run.
    command.setup = [](CLI::App&) { return std::function<int(Session&)>(RunInfo); };
    return command;
}

}  // namespace vantix::cli
