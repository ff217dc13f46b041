// vantix xmldoc -o FILE: the XML documentation of the projects, or of one component with
// --component.
#include <CLI/CLI.hpp>
#include <filesystem>

#include "cli/command.h"
#include "cli/scope_command.h"
#include "cli/session.h"
#include "operations/xml_documentation.h"
#include "platform/system.h"
#include "settings/settings.h"
#include "shell/vantix.h"

namespace vantix::cli {
namespace {

int RunXmlDoc(Session& session, const std::string& sOutput)
{
    if (sOutput.empty())
        throw UsageError("xmldoc: -o FILE is required");
    session.LoadProjects();
    const ScopeTarget target = ResolveScope(session);
    auto objOperation = std::dynamic_pointer_cast<operations::GenerateXMLDocOperation>(
        session.Operation(operations::eOperationXMLDocumentation));
    if (!objOperation)
        throw UsageError("xmldoc: the add-in has no XML documentation");
    const std::string sPath = std::filesystem::absolute(sOutput).string();
    if (!objOperation->bWriteDocument(target.eOperationScope, target.objProject, target.objComponent, sPath))
        throw UsageError(sOutput + ": the XML documentation could not be written");
    return 0;
}

}  // namespace

Command XmlDocCommand()
{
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
