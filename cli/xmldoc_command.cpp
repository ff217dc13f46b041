// vantix xmldoc -o FILE: the XML documentation of the projects, or of one component with
// --component. The file is written only when its bytes change, never over a file the projects
// were read from; --diff shows the change instead.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "cli/unified_diff.h"
#include "operations/xml_documentation.h"
#include "platform/file_io.h"
#include "platform/system.h"
#include "platform/text_encoding.h"
#include "settings/settings.h"
#include "shell/vantix.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

struct XmlDocOptions {
    std::string sOutput;
    bool bDiff = false;
};

// Every file the loaded projects were read from: component files, form binaries, manifests.
std::vector<fs::path> InputFiles(Session& session) {
    std::vector<fs::path> colFiles;
    for (const host::files::ProjectFolder& folder : session.Loaded().projects) {
        colFiles.push_back(fs::path(folder.path) / host::files::kManifestFileName);
        for (const host::files::ComponentFile& file : folder.components) {
            colFiles.push_back(file.path);
            if (file.formBlob.empty()) continue;
            const std::size_t lSlash = file.formBlob.find_last_of("/\\");
            colFiles.push_back(fs::path(folder.path) /
                               (lSlash == std::string::npos ? file.formBlob : file.formBlob.substr(lSlash + 1)));
        }
    }
    return colFiles;
}

// The output as a patch names it: relative to the working folder when inside it.
std::string DiffPath(const std::string& sOutput, const fs::path& path) {
    std::error_code error;
    const fs::path relative = path.lexically_relative(fs::current_path(error));
    const std::string sRelative = relative.generic_string();
    if (error || sRelative.empty() || sRelative.rfind("..", 0) == 0) return fs::path(sOutput).generic_string();
    return sRelative;
}

int RunXmlDoc(Session& session, const XmlDocOptions& options) {
    const std::string& sOutput = options.sOutput;
    if (sOutput.empty()) throw UsageError("xmldoc: -o FILE is required");
    session.LoadProjects();
    const fs::path path = fs::absolute(sOutput);
    std::error_code error;
    for (const fs::path& input : InputFiles(session))
        if (fs::equivalent(path, input, error))
            throw UsageError("xmldoc: " + sOutput + " is " + input.string() +
                             ", a file of a project it reads; give another output file");
    const ScopeTarget target = ResolveScope(session);
    auto objOperation = std::dynamic_pointer_cast<operations::GenerateXMLDocOperation>(
        session.Operation(operations::OperationKind::XMLDocumentation));
    if (!objOperation) throw UsageError("xmldoc: the add-in has no XML documentation");
    // The command line opens nothing and asks nothing. The document is made first and written
    // here, only when it differs from the file's bytes.
    objOperation->SetUnattended(true);
    if (!objOperation->bWriteDocument(target.scope, target.project, target.component, "/dev/null"))
        throw UsageError(sOutput + ": the XML documentation could not be made" +
                         (objOperation->WriteError().empty() ? "" : ": " + objOperation->WriteError()));
    const std::string& sDocument = objOperation->Document();
    std::string sBefore;
    // Only a regular file is read back: a device such as /dev/full would never end.
    const bool bExists = fs::is_regular_file(path, error);
    platform::FileError readError;
    if (bExists && !platform::ReadWholeFile(path.string(), sBefore, &readError))
        throw UsageError("cannot read " + sOutput + ": " + readError.description);
    const bool bChanged = !bExists || sBefore != sDocument;
    std::string sDiff;
    if (options.bDiff) {
        if (bChanged) {
            const std::string sName = DiffPath(sOutput, path);
            sDiff = UnifiedDiff(sBefore, sDocument, sName);
            // A new file: the patch creates it.
            if (!bExists && !sDiff.empty())
                sDiff.replace(0, sDiff.find("+++ "),
                              "diff --git a/" + sName + " b/" + sName + "\nnew file mode 100644\n--- /dev/null\n");
        }
        if (!session.Options().json) session.Out() << sDiff;
    } else {
        for (const std::string& leftover :
             platform::LeftoverTemporaryFiles(path.parent_path().string(), path.filename().string(), true))
            session.Err() << "vantix: removed " << leftover << ", left by an interrupted save\n";
    }
    if (!options.bDiff && bChanged) {
        platform::FileError writeError;
        if (!platform::WriteFileAtomically(path.string(), sDocument, &writeError))
            throw UsageError("cannot write " + sOutput + ": " + writeError.description);
    }
    if (session.Options().json) {
        nlohmann::ordered_json report{{"command", "xmldoc"}, {"changed", nlohmann::ordered_json::array()}};
        if (bChanged) report["changed"].push_back(sOutput);
        if (options.bDiff) report["diff"] = platform::IsValidUtf8(sDiff) ? sDiff : platform::ToUtf8(sDiff);
        session.Out() << report.dump(2) << '\n';
    } else if (bChanged) {
        session.Err() << "vantix: " << (options.bDiff ? "would change " : "changed ") << path.string() << '\n';
    }
    return 0;
}

}  // namespace

Command XmlDocCommand() {
    Command command;
    command.name = "xmldoc";
    command.summary = "The XML documentation of the projects, written to -o FILE";
    command.setup = [](CLI::App& sub) {
        auto options = std::make_shared<XmlDocOptions>();
        sub.add_option("-o,--output", options->sOutput, "The XML file to write (never a file of the projects)")
            ->required();
        sub.add_flag("--diff", options->bDiff, "Write nothing; print a unified diff of the change to FILE");
        return std::function<int(Session&)>([options](Session& session) { return RunXmlDoc(session, *options); });
    };
    return command;
}

}  // namespace vantix::cli
