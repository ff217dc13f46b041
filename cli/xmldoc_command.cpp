// vantix xmldoc -o FILE: the XML documentation of the projects, or of one component with
// --component.
#include <CLI/CLI.hpp>
#include <filesystem>

#include "cli/command.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/xml_documentation.h"
#include "platform/file_io.h"
#include "platform/system.h"
#include "settings/settings.h"
#include "shell/vantix.h"

namespace vantix::cli {
namespace {

int RunXmlDoc(Session& session, const std::string& sOutput) {
    if (sOutput.empty()) throw UsageError("xmldoc: -o FILE is required");
    session.LoadProjects();
    const ScopeTarget target = ResolveScope(session);
    auto objOperation = std::dynamic_pointer_cast<operations::GenerateXMLDocOperation>(
        session.Operation(operations::OperationKind::XMLDocumentation));
    if (!objOperation) throw UsageError("xmldoc: the add-in has no XML documentation");
    const std::filesystem::path path = std::filesystem::absolute(sOutput);
    for (const std::string& leftover :
         platform::LeftoverTemporaryFiles(path.parent_path().string(), path.filename().string(), true))
        session.Err() << "vantix: removed " << leftover << ", left by an interrupted save\n";
    // The command line opens nothing and asks nothing; a failed write is its own message.
    objOperation->SetUnattended(true);
    if (!objOperation->bWriteDocument(target.scope, target.project, target.component, path.string())) {
        if (!objOperation->WriteError().empty())
            throw UsageError("cannot write " + sOutput + ": " + objOperation->WriteError());
        throw UsageError(sOutput + ": the XML documentation could not be written");
    }
    return 0;
}

}  // namespace

Command XmlDocCommand() {
    Command command;
    command.name = "xmldoc";
    command.summary = "The XML documentation of the projects, written to -o FILE";
    command.setup = [](CLI::App& sub) {
        auto sOutput = std::make_shared<std::string>();
        sub.add_option("-o,--output", *sOutput, "The XML file to write")->required();
        return std::function<int(Session&)>([sOutput](Session& session) { return RunXmlDoc(session, *sOutput); });
    };
    return command;
}

}  // namespace vantix::cli
