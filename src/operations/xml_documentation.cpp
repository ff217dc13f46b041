/*
 * Builds the XML documentation of a component, a project or a project group as one string in
 * memory, then writes it to a file. ExecuteOperation asks for a save path and hands over to
 * bWriteDocument, which resets the per-run state, writes the declaration and style-sheet lines,
 * and runs the walker. The walker then calls the Before, Execute and After callbacks, which append
 * nested elements through short-lived XmlBuilder objects that all share the document string.
 * AfterExecuteOperation closes the root, saves atomically and may open the result. The
 * rootWritten, written and writeError members carry each run's outcome back to bWriteDocument and
 * the caller.
 */
#include "operations/xml_documentation.h"

#include <array>
#include <sstream>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "localization/message_ids.h"
#include "operations/xml_documentation_text.h"
#include "platform/file_io.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::operations {

namespace {

using code::GuardedCall;
using code::GuardedRead;

// Ids of localized texts: 530 fills both file-name leaves of ProjectGroup, and 205 is the label
// placed before the save dialog's "|*.xml" filter.
constexpr long kTextProjectGroup = 530;
constexpr long kTextXMLFilter = 205;

struct TypeName {
    long type;
    const char* name;
};

// A type missing from this table makes ComponentTypeName return nullptr, so its File gets an empty
// Type and no Properties or CodeModule.
constexpr std::array<TypeName, 5> kComponentTypes{{{host::vbext_ct_StdModule, "StdModule"},
                                                   {host::vbext_ct_ClassModule, "ClassModule"},
                                                   {host::vbext_ct_MSForm, "MSForm"},
                                                   {host::vbext_ct_ActiveXDesigner, "ActiveXDesigner"},
                                                   {host::vbext_ct_Document, "VBADocument"}}};

// Indexed by DeclarationInfo's Scope and DeclarationType values; index 0 and any index past the
// end give "" (checked in WriteProcedure).
constexpr std::array<const char*, 4> kScopeNames{"", "Private", "Friend", "Public"};
constexpr std::array<const char*, 6> kProcedureTypes{
    "", "Subroutine", "Function", "PropertyGet", "PropertyLet", "PropertySet"};
// Properties whose names match one of these, compared without case under Windows-1252 rules, are
// left out of the Properties element.
constexpr std::array<const char*, 3> kSkippedProperties{"HTMLProject", "MailEnvelope", "VBProject"};

const char* ComponentTypeName(long type) {
    for (const TypeName& row : kComponentTypes) {
        if (row.type == type) return row.name;
    }
    return nullptr;
}

// Text after the last backslash or slash, or the whole path when there is none: "C:\a\b.xls" gives
// "b.xls", and "dir/" gives "".
std::string FilePart(const std::string& path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string sBoolean(bool value) { return value ? "True" : "False"; }

// Nothing for objects and empty values.
bool VariantText(const host::Variant& value, std::string& text) {
    // Returns true and sets text for bool, 32-bit integer, double, string, and monostate (text
    // cleared); any other alternative returns false with text unchanged, and WriteProperties then
    // drops that property.
    if (const auto* p = std::get_if<bool>(&value))
        text = sBoolean(*p);
    else if (const auto* p = std::get_if<std::int32_t>(&value))
        text = std::to_string(*p);
    else if (const auto* p = std::get_if<double>(&value)) {
        // Default stream formatting keeps six significant digits, so 3.14159265 becomes "3.14159".
        std::ostringstream os;
        os << *p;
        text = os.str();
    } else if (const auto* p = std::get_if<std::string>(&value))
        text = *p;
    else if (std::holds_alternative<std::monostate>(value))
        text.clear();
    else
        return false;
    return true;
}

// Appends to the referenced string, so it must not outlive it; each tag goes on its own CR LF line
// without indentation, and only Leaf values are escaped.
class XmlBuilder {
public:
    explicit XmlBuilder(std::string& text) : out(text) {}
    void Start(const char* tag) { out += std::string("<") + tag + ">\r\n"; }
    void End(const char* tag) { out += std::string("</") + tag + ">\r\n"; }
    void Leaf(const char* tag, const std::string& value) {
        out += std::string("<") + tag + ">" + sEscapeXMLValue(value) + "</" + tag + ">\r\n";
    }
    // Writes the element only when reading its value succeeds.
    template <class F>
    void GuardedLeaf(const char* tag, F&& read) {
        std::string value;
        // When GuardedCall reports a failure, nothing is appended, so the element is missing
        // rather than empty.
        if (GuardedCall([&] { value = read(); })) Leaf(tag, value);
    }
    // The CommentLines element is written even for an empty list.
    void CommentLines(const std::vector<std::string>& lines) {
        Start("CommentLines");
        for (const std::string& line : lines) Leaf("CommentLine", line);
        End("CommentLines");
    }

private:
    std::string& out;
};

// Each parameter becomes one Parameter with six leaves in fixed order; an empty list still writes
// an empty Parameters element.
void WriteParameters(XmlBuilder& xml, const std::vector<code::ParameterInfo>& parameters) {
    xml.Start("Parameters");
    for (const code::ParameterInfo& parameter : parameters) {
        xml.Start("Parameter");
        xml.Leaf("Name", parameter.Name);
        xml.Leaf("Type", parameter.Type);
        xml.Leaf("IsByVal", sBoolean(parameter.IsByVal));
        xml.Leaf("IsOptional", sBoolean(parameter.IsOptional));
        xml.Leaf("IsParamArray", sBoolean(parameter.IsParamArray));
        xml.Leaf("DefaultValue", parameter.DefaultValue);
        xml.End("Parameter");
    }
    xml.End("Parameters");
}

// Both bounds are inclusive; when last is below first, for example 1 and 0 for a module without
// declaration lines, nothing is read.
std::vector<std::string> ReadLines(host::CodeModule& module, long first, long last) {
    std::vector<std::string> lines;
    for (long line = first; line <= last; ++line) lines.push_back(code::sReadLine(module, line));
    return lines;
}

// The comment lines directly above line, top to bottom.
std::vector<std::string> CommentLinesAbove(host::CodeModule& module, long line) {
    std::vector<std::string> lines;
    // Walks upward and stops at the first line that is not a comment; inserting at the front keeps
    // the order top to bottom. With comments on 3 and 4 and the event on 5, the result is those
    // two lines, each without its first character.
    for (long current = line - 1; current >= 1; --current) {
        const std::string trimmed(platform::Trim(code::sReadLine(module, current)));
        if (!code::bIsCommentLine(trimmed)) break;
        lines.insert(lines.begin(), trimmed.substr(1));
    }
    return lines;
}

void WriteEvents(XmlBuilder& xml, const std::shared_ptr<host::VBComponent>& component, host::CodeModule& module) {
    xml.Start("Events");
    const auto events = code::colGetEventDeclarations(component);
    // A null collection is iterated as an empty vector, leaving an empty Events element.
    for (const auto& event : events ? events->Items() : std::vector<std::shared_ptr<code::DeclarationInfo>>{}) {
        xml.Start("Event");
        xml.CommentLines(CommentLinesAbove(module, event->Line));
        xml.Leaf("Name", event->Name);
        xml.Leaf("Declaration", event->Declaration);
        WriteParameters(xml, event->Parameters);
        xml.End("Event");
    }
    xml.End("Events");
}

void WriteProcedure(XmlBuilder& xml, host::CodeModule& module, const code::DeclarationInfo& procedure) {
    long start = 0, headerFirst = 0, headerLast = 0, end = 0;
    // When the procedure's lines cannot be found, no Procedure element is written at all.
    if (!code::bGetProcedureLinesOfDeclaration(module, procedure.Line, start, headerFirst, headerLast, end)) return;
    xml.Start("Procedure");
    xml.Leaf("Name", procedure.Name);
    // The value is cast to size_t, so a negative value becomes huge and falls to "".
    const auto scope = static_cast<std::size_t>(procedure.Scope);
    xml.Leaf("Scope", scope < kScopeNames.size() ? kScopeNames[scope] : "");
    const auto type = static_cast<std::size_t>(procedure.DeclarationType);
    xml.Leaf("Type", type < kProcedureTypes.size() ? kProcedureTypes[type] : "");
    xml.Leaf("CountOfDeclarationLines", std::to_string(headerLast - headerFirst + 1));
    xml.Leaf("CountOfLines", std::to_string(end - start + 1));
    std::vector<std::string> comments;
    // Comment lines above the header but inside the procedure's range come first; other lines
    // there are skipped, not treated as the end. When none are found, the comment block at the top
    // of the body is used, and it stops at the first code line.
    for (const std::string& line : ReadLines(module, start, headerFirst - 1)) {
        const std::string trimmed(platform::Trim(line));
        if (code::bIsCommentLine(trimmed)) comments.push_back(trimmed.substr(1));
    }
    if (comments.empty()) comments = GetCommentBlock(ReadLines(module, headerLast + 1, end));
    xml.CommentLines(comments);
    xml.Leaf("Declaration", procedure.Declaration);
    WriteParameters(xml, procedure.Parameters);
    xml.Leaf("ReturnType", procedure.ReturnType);
    xml.End("Procedure");
}

void WriteCodeModule(XmlBuilder& xml, const OperationContext& context,
                     const std::shared_ptr<host::VBComponent>& component) {
    // GuardedRead returns the fallback when the read fails; without a module, the CodeModule
    // element is left empty.
    const auto module = GuardedRead([&] { return component->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    xml.Start("CodeModule");
    if (module) {
        // This count is also the last line read for Interfaces and for the module's comment block,
        // and the fallback 0 reads no lines.
        const long declarations = GuardedRead([&] { return module->CountOfDeclarationLines(); }, 0L);
        xml.Leaf("CountOfDeclarationLines", std::to_string(declarations));
        xml.Leaf("CountOfLines", std::to_string(GuardedRead([&] { return module->CountOfLines(); }, 0L)));
        xml.Start("Interfaces");
        for (const std::string& line : ReadLines(*module, 1, declarations)) {
            const std::string text(platform::Trim(code::sRemoveComment(line)));
            // rfind at 0 is a case-sensitive prefix test; substr(10) drops the word "Implements",
            // so "Implements IShape" gives "IShape".
            if (text.rfind("Implements", 0) == 0) xml.Leaf("Interface", std::string(platform::Trim(text.substr(10))));
        }
        xml.End("Interfaces");
        WriteEvents(xml, component, *module);
        xml.Start("Procedures");
        const auto procedures = code::colGetProcedureDeclarations(context.results.code, *module, false);
        if (procedures) {
            for (const auto& procedure : procedures->Items()) WriteProcedure(xml, *module, *procedure);
        }
        xml.End("Procedures");
        // The module's comment block is read from the top of the declarations section and written
        // after Procedures.
        xml.CommentLines(GetCommentBlock(ReadLines(*module, 1, declarations)));
    }
    xml.End("CodeModule");
}

void WriteProperties(XmlBuilder& xml, const std::shared_ptr<host::VBComponent>& component) {
    xml.Start("Properties");
    const auto properties = GuardedRead([&] { return component->Properties(); }, std::shared_ptr<host::Properties>());
    const long count = properties ? GuardedRead([&] { return properties->Count(); }, 0L) : 0;
    // The collection is indexed from 1 through count; count 0 or a failed read writes an empty
    // Properties element.
    for (long index = 1; index <= count; ++index) {
        std::string name, value;
        bool hasText = false;
        // A failure while reading a property's item, name or value skips it without writing an
        // element.
        if (!GuardedCall([&] {
                const auto property = properties->Item(index);
                name = property->Name();
                hasText = VariantText(property->Value(), value);
            }))
            continue;
        const bool skipped = std::any_of(kSkippedProperties.begin(), kSkippedProperties.end(),
                                         [&](const char* s) { return platform::bEqualsIgnoreCase1252(name, s); });
        if (skipped || !hasText) continue;
        xml.Start("Property");
        xml.Leaf("Name", name);
        xml.Leaf("Value", value);
        xml.End("Property");
    }
    xml.End("Properties");
}

void WriteControls(XmlBuilder& xml, const std::shared_ptr<host::VBComponent>& component) {
    const auto designer = GuardedRead([&] { return component->Designer(); }, std::shared_ptr<host::Designer>());
    // Unlike Properties, no Controls element is written when there is no designer.
    if (!designer) return;
    xml.Start("Controls");
    const long count = GuardedRead([&] { return designer->Count(); }, 0L);
    for (long index = 1; index <= count; ++index) {
        const auto control =
            GuardedRead([&] { return designer->Item(index); }, std::shared_ptr<host::DesignerControl>());
        if (!control) continue;
        xml.Start("Control");
        xml.GuardedLeaf("Name", [&] { return control->Name(); });
        const std::string className = GuardedRead([&] { return control->ClassName(); }, std::string());
        // A class name starting with "{" is taken as it is; otherwise "CommandButton" gives
        // "Forms.CommandButton.1", and an empty name gives "Forms..1".
        xml.Leaf("ProgId", !className.empty() && className[0] == '{' ? className : "Forms." + className + ".1");
        xml.Leaf("ClassName", className);
        // Without a caption, the Control gets no Properties element.
        const auto caption = GuardedRead([&] { return control->Caption(); }, std::optional<std::string>());
        if (caption) {
            xml.Start("Properties");
            xml.Start("Property");
            xml.Leaf("Name", "Caption");
            xml.Leaf("Value", *caption);
            xml.End("Property");
            xml.End("Properties");
        }
        xml.End("Control");
    }
    xml.End("Controls");
}

void WriteReferences(XmlBuilder& xml, const std::shared_ptr<host::VBProject>& project) {
    xml.Start("References");
    const auto references = GuardedRead([&] { return project->References(); }, std::shared_ptr<host::References>());
    const long count = references ? GuardedRead([&] { return references->Count(); }, 0L) : 0;
    for (long index = 1; index <= count; ++index) {
        const auto reference = GuardedRead([&] { return references->Item(index); }, std::shared_ptr<host::Reference>());
        if (!reference) continue;
        // The stored path only: a reference's file is never opened or probed.
        std::string path = GuardedRead([&] { return reference->FullPath(); }, std::string());
        // The path is lowercased byte by byte before FileName and PathFileName are both taken from
        // it.
        for (char& c : path) c = platform::chLowerCase1252(c);
        xml.Start("Reference");
        xml.Leaf("Name", GuardedRead([&] { return reference->Name(); }, std::string()));
        xml.Leaf("FileName", FilePart(path));
        xml.Leaf("PathFileName", path);
        xml.GuardedLeaf("Description", [&] { return reference->Description(); });
        xml.GuardedLeaf("BuiltIn", [&] { return sBoolean(reference->BuiltIn()); });
        xml.GuardedLeaf("Guid", [&] { return reference->Guid(); });
        xml.GuardedLeaf("Major", [&] { return std::to_string(reference->Major()); });
        xml.GuardedLeaf("Minor", [&] { return std::to_string(reference->Minor()); });
        // A failed read falls back to the type-library kind, so the leaf then says "TypeLib".
        const auto kind = GuardedRead([&] { return reference->Type(); }, host::vbext_rk_TypeLib);
        xml.Leaf("Type", kind == host::vbext_rk_Project ? "Project" : "TypeLib");
        xml.End("Reference");
    }
    xml.End("References");
}

}  // namespace

// The walker is given the member context, not the moved-from parameter; the members' declaration
// order initializes context before walker.
GenerateXMLDocOperation::GenerateXMLDocOperation(OperationContext context, XMLDocOptions options)
    : context(std::move(context)), options(std::move(options)), walker(this->context, *this) {}

// Without a user interface, or when the dialog is cancelled or gives an empty name, the result is
// true and nothing is written; only bWriteDocument can return false.
bool GenerateXMLDocOperation::ExecuteOperation(const OperationRequest& request) {
    platform::UserInterface* ui = context.results.code.ui;
    if (!ui) return true;
    platform::FileDialogRequest dialog;
    dialog.filter = context.results.code.Texts().sLoadString(kTextXMLFilter) + "|*.xml";
    const auto chosen = ui->GetSaveFileName(dialog);
    if (!chosen || chosen->empty()) return true;
    return bWriteDocument(request.scope, request.project, request.component, *chosen);
}

// Resets every per-run field, so one object can write several documents in turn. The walker's
// callbacks append to document, and only AfterExecuteOperation sets written, which is what is
// returned.
bool GenerateXMLDocOperation::bWriteDocument(OperationScope scope, const std::shared_ptr<host::VBProject>& project,
                                             const std::shared_ptr<host::VBComponent>& component,
                                             const std::string& path) {
    fileName = path;
    document = sGetXMLDeclarationLine(options.ansiCodePage) + "\r\n";
    const std::string styleSheet = sGetStyleSheetLine(options.xslFileName, options.addInFolder);
    if (!styleSheet.empty()) document += styleSheet + "\r\n";
    rootWritten = false;
    written = false;
    writeError.clear();
    OperationRequest request;
    request.kind = OperationKind::XMLDocumentation;
    request.scope = scope;
    request.project = project;
    request.component = component;
    walker.RunOperation(request, ComponentFilter::All);
    return written;
}

// The matching end tags are written by AfterExecuteOperation, and only when the scope is
// ProjectGroup.
void GenerateXMLDocOperation::BeforeExecuteOperation(OperationScope, bool&) {
    XmlBuilder xml(document);
    xml.Start("ProjectGroup");
    xml.Leaf("FileName", context.results.code.Texts().sLoadString(kTextProjectGroup));
    xml.Leaf("PathFileName", context.results.code.Texts().sLoadString(kTextProjectGroup));
    xml.Start("Projects");
    rootWritten = true;
}

// Opens Project and Files; AfterExecuteOperationInProject closes them in reverse order.
void GenerateXMLDocOperation::BeforeExecuteOperationInProject(OperationScope,
                                                              const std::shared_ptr<host::VBProject>& project, bool&) {
    XmlBuilder xml(document);
    xml.Start("Project");
    rootWritten = true;
    const std::string projectFile = GuardedRead([&] { return project->FileName(); }, std::string());
    xml.Leaf("Name", code::sGetProjectName(project));
    xml.Leaf("FileName", FilePart(projectFile));
    xml.Leaf("PathFileName", projectFile);
    xml.GuardedLeaf("BuildFileName", [&] { return FilePart(project->BuildFileName()); });
    xml.GuardedLeaf("BuildPathFileName", [&] { return project->BuildFileName(); });
    xml.GuardedLeaf("Description", [&] { return project->Description(); });
    xml.GuardedLeaf("HelpContextID", [&] { return std::to_string(project->HelpContextID()); });
    xml.GuardedLeaf("HelpFile", [&] { return project->HelpFile(); });
    // A failed read gives 0, and the Type leaf is then "".
    const long type = GuardedRead([&] { return static_cast<long>(project->Type()); }, 0L);
    xml.Leaf("Type", type == host::vbext_pt_HostProject  ? "Host Project"
                     : type == host::vbext_pt_StandAlone ? "StandAlone"
                                                         : "");
    WriteReferences(xml, project);
    xml.Start("Files");
}

void GenerateXMLDocOperation::ExecuteOperationInComponent(const WalkStep& step, bool&) {
    XmlBuilder xml(document);
    rootWritten = true;
    xml.Start("File");
    xml.Leaf("Name", code::sGetComponentName(step.component));
    // Components get empty file-name leaves.
    xml.Leaf("FileName", "");
    xml.Leaf("PathFileName", "");
    const long type = GuardedRead([&] { return static_cast<long>(step.component->Type()); }, 0L);
    const char* typeName = ComponentTypeName(type);
    xml.Leaf("Type", typeName ? typeName : "");
    // An unlisted component type gets neither Properties nor CodeModule.
    if (typeName) {
        WriteProperties(xml, step.component);
        WriteCodeModule(xml, context, step.component);
    }
    // Controls are written only for MSForm and Document components, and only while the walker
    // reports commands enabled.
    if ((type == host::vbext_ct_MSForm || type == host::vbext_ct_Document) && walker.bCommandsEnabled())
        WriteControls(xml, step.component);
    xml.End("File");
}

void GenerateXMLDocOperation::AfterExecuteOperationInProject(OperationScope, const std::shared_ptr<host::VBProject>&) {
    XmlBuilder xml(document);
    xml.End("Files");
    xml.End("Project");
}

void GenerateXMLDocOperation::AfterExecuteOperation(OperationScope scope) {
    if (scope == OperationScope::ProjectGroup) {
        XmlBuilder xml(document);
        xml.End("Projects");
        xml.End("ProjectGroup");
    }
    // When no callback opened a root element, nothing is saved, written stays false, and any
    // existing file is left as it was.
    if (!rootWritten) return;
    written = SaveFile();
    if (written && !unattended) OpenAfterCreation();
}

// Drops the text built so far and marks the run as not written.
void GenerateXMLDocOperation::CancelOperation(OperationScope) {
    document.clear();
    written = false;
}

bool GenerateXMLDocOperation::SaveFile() {
    platform::FileError error;
    // A failed write keeps its description in writeError and is reported to the user only when not
    // unattended; the last two texts name the place of the failure in the report.
    if (platform::WriteFileAtomically(fileName, document, &error)) return true;
    writeError = error.description;
    if (!unattended)
        results::ReportFailure(context.results, error.number, error.description, "IOperation_ExecuteOperation",
                               "Open sFileName For Output As #m_iFileHandle");
    return false;
}

void GenerateXMLDocOperation::OpenAfterCreation() {
    // kOpenAlways opens without asking, kOpenAfterAsking asks only when there is a user interface
    // (without one, nothing is opened), and any other value never opens.
    bool open = options.openFileAfterCreation == kOpenAlways;
    platform::UserInterface* ui = context.results.code.ui;
    const localization::Texts& texts = context.results.code.Texts();
    if (options.openFileAfterCreation == kOpenAfterAsking && ui)
        open = ui->MsgBox(texts.sLoadString(localization::message::OpenXMLFileQuestion),
                          platform::vbYesNo | platform::vbExclamation,
                          texts.sLoadString(code::text_id::AddInTitle)) == platform::vbYes;
    // Without an OpenFile callback there is nothing to open with; a failed open shows the file
    // name and the error text when a user interface exists.
    if (!open || !options.OpenFile) return;
    std::string error;
    if (!options.OpenFile(fileName, error) && ui)
        ui->MsgBox(texts.sLoadString(localization::message::ErrorOpeningFile, {fileName}) + " (" + error + ")",
                   platform::vbCritical, texts.sLoadString(code::text_id::AddInTitle));
}

}  // namespace vantix::operations
