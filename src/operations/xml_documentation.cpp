#include "operations/xml_documentation.h"

#include <array>
#include <sstream>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "platform/file_io.h"
#include "platform/text_case.h"
#include "localization/resources.h"
#include "operations/xml_documentation_text.h"

namespace vantix::operations {

namespace {

using code::GuardedRead;
using code::GuardedCall;

constexpr long kTextProjectGroup = 530;
constexpr long kTextXMLFilter = 205;
constexpr long kTextOpenQuestion = 818;
constexpr long kTextOpenError = 905;

struct TypeName {
    long lType;
    const char* sName;
};

constexpr std::array<TypeName, 5> kComponentTypes{{{host::vbext_ct_StdModule, "StdModule"},
                                                   {host::vbext_ct_ClassModule, "ClassModule"},
                                                   {host::vbext_ct_MSForm, "MSForm"},
                                                   {host::vbext_ct_ActiveXDesigner, "ActiveXDesigner"},
                                                   {host::vbext_ct_Document, "VBADocument"}}};

constexpr std::array<const char*, 4> kScopeNames{"", "Private", "Friend", "Public"};
constexpr std::array<const char*, 6> kProcedureTypes{"", "Subroutine", "Function", "PropertyGet", "PropertyLet",
                                                     "PropertySet"};
constexpr std::array<const char*, 3> kSkippedProperties{"HTMLProject", "MailEnvelope", "VBProject"};

const char* sComponentTypeName(long lType)
{
    for (const TypeName& row : kComponentTypes) {
        if (row.lType == lType)
            return row.sName;
    }
    return nullptr;
}

std::string sFilePart(const std::string& sPath)
{
    const std::size_t lSeparator = sPath.find_last_of("\\/");
    return lSeparator == std::string::npos ? sPath : sPath.substr(lSeparator + 1);
}

std::string sBoolean(bool bValue)
{
    return bValue ? "True" : "False";
}

// Nothing for objects and empty values.
bool bVariantText(const host::Variant& vValue, std::string& r_sText)
{
    if (const auto* p = std::get_if<bool>(&vValue))
        r_sText = sBoolean(*p);
    else if (const auto* p = std::get_if<std::int32_t>(&vValue))
        r_sText = std::to_string(*p);
    else if (const auto* p = std::get_if<double>(&vValue)) {
        std::ostringstream os;
        os << *p;
        r_sText = os.str();
    } else if (const auto* p = std::get_if<std::string>(&vValue))
        r_sText = *p;
    else if (std::holds_alternative<std::monostate>(vValue))
        r_sText.clear();
    else
        return false;
    return true;
}

class XmlBuilder {
public:
    explicit XmlBuilder(std::string& r_sText) : m_sText(r_sText) {}
    void Start(const char* sTag) { m_sText += std::string("<") + sTag + ">\r\n"; }
    void End(const char* sTag) { m_sText += std::string("</") + sTag + ">\r\n"; }
    void Leaf(const char* sTag, const std::string& sValue)
    {
        m_sText += std::string("<") + sTag + ">" + sEscapeXMLValue(sValue) + "</" + sTag + ">\r\n";
    }
    // Writes the element only when reading its value succeeds.
    template <class F>
    void GuardedLeaf(const char* sTag, F&& fnRead)
    {
        std::string sValue;
        if (GuardedCall([&] { sValue = fnRead(); }))
            Leaf(sTag, sValue);
    }
    void CommentLines(const std::vector<std::string>& colLines)
    {
        Start("CommentLines");
        for (const std::string& sLine : colLines)
            Leaf("CommentLine", sLine);
        End("CommentLines");
    }

private:
    std::string& m_sText;
};

void WriteParameters(XmlBuilder& xml, const std::vector<code::ParameterInfo>& colParameters)
{
    xml.Start("Parameters");
    for (const code::ParameterInfo& objParameter : colParameters) {
        xml.Start("Parameter");
        xml.Leaf("Name", objParameter.Name);
        xml.Leaf("Type", objParameter.Type);
        xml.Leaf("IsByVal", sBoolean(objParameter.IsByVal));
        xml.Leaf("IsOptional", sBoolean(objParameter.IsOptional));
        xml.Leaf("IsParamArray", sBoolean(objParameter.IsParamArray));
        xml.Leaf("DefaultValue", objParameter.DefaultValue);
        xml.End("Parameter");
    }
    xml.End("Parameters");
}

std::vector<std::string> ReadLines(host::CodeModule& objModule, long lFirst, long lLast)
{
    std::vector<std::string> colLines;
    for (long lLine = lFirst; lLine <= lLast; ++lLine)
        colLines.push_back(code::sReadLine(objModule, lLine));
    return colLines;
}

// The comment lines directly above lLine, top to bottom.
std::vector<std::string> CommentLinesAbove(host::CodeModule& objModule, long lLine)
{
    std::vector<std::string> colLines;
    for (long lCurrent = lLine - 1; lCurrent >= 1; --lCurrent) {
        const std::string sTrimmed = code::sTrim(code::sReadLine(objModule, lCurrent));
        if (!code::bIsCommentLine(sTrimmed))
            break;
        colLines.insert(colLines.begin(), sTrimmed.substr(1));
    }
    return colLines;
}

void WriteEvents(XmlBuilder& xml, const std::shared_ptr<host::VBComponent>& objComponent, host::CodeModule& objModule)
{
    xml.Start("Events");
    const auto colEvents = code::colGetEventDeclarations(objComponent);
    for (const auto& objEvent : colEvents ? colEvents->Items() : std::vector<std::shared_ptr<code::DeclarationInfo>>{}) {
        xml.Start("Event");
        xml.CommentLines(CommentLinesAbove(objModule, objEvent->Line));
        xml.Leaf("Name", objEvent->Name);
        xml.Leaf("Declaration", objEvent->Declaration);
        WriteParameters(xml, objEvent->Parameters);
        xml.End("Event");
    }
    xml.End("Events");
}

void WriteProcedure(XmlBuilder& xml, host::CodeModule& objModule, const code::DeclarationInfo& objProcedure)
{
    long lStart = 0, lHeaderFirst = 0, lHeaderLast = 0, lEnd = 0;
    if (!code::bGetProcedureLinesOfDeclaration(objModule, objProcedure.Line, lStart, lHeaderFirst, lHeaderLast, lEnd))
        return;
    xml.Start("Procedure");
    xml.Leaf("Name", objProcedure.Name);
    const auto lScope = static_cast<std::size_t>(objProcedure.Scope);
    xml.Leaf("Scope", lScope < kScopeNames.size() ? kScopeNames[lScope] : "");
    const auto lType = static_cast<std::size_t>(objProcedure.DeclarationType);
    xml.Leaf("Type", lType < kProcedureTypes.size() ? kProcedureTypes[lType] : "");
    xml.Leaf("CountOfDeclarationLines", std::to_string(lHeaderLast - lHeaderFirst + 1));
    xml.Leaf("CountOfLines", std::to_string(lEnd - lStart + 1));
    std::vector<std::string> colComments;
    for (const std::string& sLine : ReadLines(objModule, lStart, lHeaderFirst - 1)) {
        const std::string sTrimmed = code::sTrim(sLine);
        if (code::bIsCommentLine(sTrimmed))
            colComments.push_back(sTrimmed.substr(1));
    }
    if (colComments.empty())
        colComments = GetCommentBlock(ReadLines(objModule, lHeaderLast + 1, lEnd));
    xml.CommentLines(colComments);
    xml.Leaf("Declaration", objProcedure.Declaration);
    WriteParameters(xml, objProcedure.Parameters);
    xml.Leaf("ReturnType", objProcedure.ReturnType);
    xml.End("Procedure");
}

void WriteCodeModule(XmlBuilder& xml, const OperationContext& ctx, const std::shared_ptr<host::VBComponent>& objComponent)
{
    const auto objModule = GuardedRead([&] { return objComponent->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    xml.Start("CodeModule");
    if (objModule) {
        const long lDeclarations = GuardedRead([&] { return objModule->CountOfDeclarationLines(); }, 0L);
        xml.Leaf("CountOfDeclarationLines", std::to_string(lDeclarations));
        xml.Leaf("CountOfLines", std::to_string(GuardedRead([&] { return objModule->CountOfLines(); }, 0L)));
        xml.Start("Interfaces");
        for (const std::string& sLine : ReadLines(*objModule, 1, lDeclarations)) {
            const std::string sText = code::sTrim(code::sRemoveComment(sLine));
            if (sText.rfind("Implements", 0) == 0)
                xml.Leaf("Interface", code::sTrim(sText.substr(10)));
        }
        xml.End("Interfaces");
        WriteEvents(xml, objComponent, *objModule);
        xml.Start("Procedures");
        const auto colProcedures = code::colGetProcedureDeclarations(ctx.results.code, *objModule, false);
        if (colProcedures) {
            for (const auto& objProcedure : colProcedures->Items())
                WriteProcedure(xml, *objModule, *objProcedure);
        }
        xml.End("Procedures");
        xml.CommentLines(GetCommentBlock(ReadLines(*objModule, 1, lDeclarations)));
    }
    xml.End("CodeModule");
}

void WriteProperties(XmlBuilder& xml, const std::shared_ptr<host::VBComponent>& objComponent)
{
    xml.Start("Properties");
    const auto colProperties =
        GuardedRead([&] { return objComponent->Properties(); }, std::shared_ptr<host::Properties>());
    const long lCount = colProperties ? GuardedRead([&] { return colProperties->Count(); }, 0L) : 0;
    for (long lIndex = 1; lIndex <= lCount; ++lIndex) {
        std::string sName, sValue;
        bool bText = false;
        if (!GuardedCall([&] {
                const auto objProperty = colProperties->Item(lIndex);
                sName = objProperty->Name();
                bText = bVariantText(objProperty->Value(), sValue);
            }))
            continue;
        const bool bSkipped = std::any_of(kSkippedProperties.begin(), kSkippedProperties.end(),
                                          [&](const char* s) { return platform::bEqualsIgnoreCase1252(sName, s); });
        if (bSkipped || !bText)
            continue;
        xml.Start("Property");
        xml.Leaf("Name", sName);
        xml.Leaf("Value", sValue);
        xml.End("Property");
    }
    xml.End("Properties");
}

void WriteControls(XmlBuilder& xml, const std::shared_ptr<host::VBComponent>& objComponent)
{
    const auto objDesigner = GuardedRead([&] { return objComponent->Designer(); }, std::shared_ptr<host::Designer>());
    if (!objDesigner)
        return;
    xml.Start("Controls");
    const long lCount = GuardedRead([&] { return objDesigner->Count(); }, 0L);
    for (long lIndex = 1; lIndex <= lCount; ++lIndex) {
        const auto objControl =
            GuardedRead([&] { return objDesigner->Item(lIndex); }, std::shared_ptr<host::DesignerControl>());
        if (!objControl)
            continue;
        xml.Start("Control");
        xml.GuardedLeaf("Name", [&] { return objControl->Name(); });
        const std::string sClass = GuardedRead([&] { return objControl->ClassName(); }, std::string());
        xml.Leaf("ProgId", !sClass.empty() && sClass[0] == '{' ? sClass : "Forms." + sClass + ".1");
        xml.Leaf("ClassName", sClass);
        const auto sCaption = GuardedRead([&] { return objControl->Caption(); }, std::optional<std::string>());
        if (sCaption) {
            xml.Start("Properties");
            xml.Start("Property");
            xml.Leaf("Name", "Caption");
            xml.Leaf("Value", *sCaption);
            xml.End("Property");
            xml.End("Properties");
        }
        xml.End("Control");
    }
    xml.End("Controls");
}

void WriteReferences(XmlBuilder& xml, const std::shared_ptr<host::VBProject>& objProject)
{
    xml.Start("References");
    const auto colReferences =
        GuardedRead([&] { return objProject->References(); }, std::shared_ptr<host::References>());
    const long lCount = colReferences ? GuardedRead([&] { return colReferences->Count(); }, 0L) : 0;
    for (long lIndex = 1; lIndex <= lCount; ++lIndex) {
        const auto objReference =
            GuardedRead([&] { return colReferences->Item(lIndex); }, std::shared_ptr<host::Reference>());
        if (!objReference)
            continue;
        // The stored path only: a reference's file is never opened or probed.
        std::string sPath = GuardedRead([&] { return objReference->FullPath(); }, std::string());
        for (char& c : sPath)
            c = platform::chLowerCase1252(c);
        xml.Start("Reference");
        xml.Leaf("Name", GuardedRead([&] { return objReference->Name(); }, std::string()));
        xml.Leaf("FileName", sFilePart(sPath));
        xml.Leaf("PathFileName", sPath);
        xml.GuardedLeaf("Description", [&] { return objReference->Description(); });
        xml.GuardedLeaf("BuiltIn", [&] { return sBoolean(objReference->BuiltIn()); });
        xml.GuardedLeaf("Guid", [&] { return objReference->Guid(); });
        xml.GuardedLeaf("Major", [&] { return std::to_string(objReference->Major()); });
        xml.GuardedLeaf("Minor", [&] { return std::to_string(objReference->Minor()); });
        const auto eKind = GuardedRead([&] { return objReference->Type(); }, host::vbext_rk_TypeLib);
        xml.Leaf("Type", eKind == host::vbext_rk_Project ? "Project" : "TypeLib");
        xml.End("Reference");
    }
    xml.End("References");
}

}  // namespace

GenerateXMLDocOperation::GenerateXMLDocOperation(OperationContext ctx, XMLDocOptions options)
    : m_ctx(std::move(ctx)), m_options(std::move(options)), m_objOperation(m_ctx, *this)
{
}

bool GenerateXMLDocOperation::ExecuteOperation(long, long eOperationScope,
                                               const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                                               const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                                               bool, const std::string&, bool, bool, bool, bool, bool)
{
    platform::UserInterface* ui = m_ctx.results.code.ui;
    if (!ui)
        return true;
    platform::FileDialogRequest request;
    request.filter = localization::sLoadString(kTextXMLFilter) + "|*.xml";
    const auto sFileName = ui->GetSaveFileName(request);
    if (!sFileName || sFileName->empty())
        return true;
    return bWriteDocument(eOperationScope, objSelectedVBProject, objSelectedVBComponent, *sFileName);
}

bool GenerateXMLDocOperation::bWriteDocument(long eOperationScope, const std::shared_ptr<host::VBProject>& objProject,
                                             const std::shared_ptr<host::VBComponent>& objComponent,
                                             const std::string& sFileName)
{
    m_sFileName = sFileName;
    m_sDocument = sGetXMLDeclarationLine(m_options.iAnsiCodePage) + "\r\n";
    const std::string sStyleSheet = sGetStyleSheetLine(m_options.sXSLFileName, m_options.sAddInFolder);
    if (!sStyleSheet.empty())
        m_sDocument += sStyleSheet + "\r\n";
    m_bRootWritten = false;
    m_bWritten = false;
    m_sWriteError.clear();
    m_objOperation.RunOperation(eOperationXMLDocumentation, eOperationScope, eComponentFilterAll, nullptr, nullptr,
                                false, objProject, objComponent, false);
    return m_bWritten;
}

void GenerateXMLDocOperation::BeforeExecuteOperation(long, bool&)
{
    XmlBuilder xml(m_sDocument);
    xml.Start("ProjectGroup");
    xml.Leaf("FileName", localization::sLoadString(kTextProjectGroup));
    xml.Leaf("PathFileName", localization::sLoadString(kTextProjectGroup));
    xml.Start("Projects");
    m_bRootWritten = true;
}

void GenerateXMLDocOperation::BeforeExecuteOperationInProject(long, const std::shared_ptr<host::VBProject>& objVBProject,
                                                              bool&)
{
    XmlBuilder xml(m_sDocument);
    xml.Start("Project");
    m_bRootWritten = true;
    const std::string sFileName = GuardedRead([&] { return objVBProject->FileName(); }, std::string());
    xml.Leaf("Name", code::sGetProjectName(objVBProject));
    xml.Leaf("FileName", sFilePart(sFileName));
    xml.Leaf("PathFileName", sFileName);
    xml.GuardedLeaf("BuildFileName", [&] { return sFilePart(objVBProject->BuildFileName()); });
    xml.GuardedLeaf("BuildPathFileName", [&] { return objVBProject->BuildFileName(); });
    xml.GuardedLeaf("Description", [&] { return objVBProject->Description(); });
    xml.GuardedLeaf("HelpContextID", [&] { return std::to_string(objVBProject->HelpContextID()); });
    xml.GuardedLeaf("HelpFile", [&] { return objVBProject->HelpFile(); });
    const long lType = GuardedRead([&] { return static_cast<long>(objVBProject->Type()); }, 0L);
    xml.Leaf("Type", lType == host::vbext_pt_HostProject ? "Host Project"
                     : lType == host::vbext_pt_StandAlone ? "StandAlone"
                                                          : "");
    WriteReferences(xml, objVBProject);
    xml.Start("Files");
}

void GenerateXMLDocOperation::ExecuteOperationInComponent(long, long, const std::shared_ptr<host::VBProject>&,
                                                          const std::shared_ptr<host::VBComponent>& objVBComponent,
                                                          bool&)
{
    XmlBuilder xml(m_sDocument);
    m_bRootWritten = true;
    xml.Start("File");
    xml.Leaf("Name", code::sGetComponentName(objVBComponent));
    xml.Leaf("FileName", "");
    xml.Leaf("PathFileName", "");
    const long lType = GuardedRead([&] { return static_cast<long>(objVBComponent->Type()); }, 0L);
    const char* sType = sComponentTypeName(lType);
    xml.Leaf("Type", sType ? sType : "");
    if (sType) {
        WriteProperties(xml, objVBComponent);
        WriteCodeModule(xml, m_ctx, objVBComponent);
    }
    if ((lType == host::vbext_ct_MSForm || lType == host::vbext_ct_Document) && m_objOperation.bCommandsEnabled())
        WriteControls(xml, objVBComponent);
    xml.End("File");
}

void GenerateXMLDocOperation::AfterExecuteOperationInProject(long, const std::shared_ptr<host::VBProject>&)
{
    XmlBuilder xml(m_sDocument);
    xml.End("Files");
    xml.End("Project");
}

void GenerateXMLDocOperation::AfterExecuteOperation(long eOperationScope)
{
    if (eOperationScope == eScopeProjectGroup) {
        XmlBuilder xml(m_sDocument);
        xml.End("Projects");
        xml.End("ProjectGroup");
    }
    if (!m_bRootWritten)
        return;
    m_bWritten = bSaveFile();
    if (m_bWritten && !m_bUnattended)
        OpenAfterCreation();
}

void GenerateXMLDocOperation::CancelOperation(long)
{
    m_sDocument.clear();
    m_bWritten = false;
}

bool GenerateXMLDocOperation::bSaveFile()
{
    platform::FileError error;
    if (platform::WriteFileAtomically(m_sFileName, m_sDocument, &error))
        return true;
    m_sWriteError = error.description;
    if (!m_bUnattended)
        results::ReportFailure(m_ctx.results, error.number, error.description, "IOperation_ExecuteOperation",
                               "Open sFileName For Output As #m_iFileHandle");
    return false;
}

void GenerateXMLDocOperation::OpenAfterCreation()
{
    bool bOpen = m_options.lOpenXMLFileAfterCreation == 1;
    platform::UserInterface* ui = m_ctx.results.code.ui;
    if (m_options.lOpenXMLFileAfterCreation == 2 && ui)
        bOpen = ui->MsgBox(localization::sLoadString(kTextOpenQuestion), platform::vbYesNo | platform::vbExclamation,
                           localization::sLoadString(code::text_id::AddInTitle)) == platform::vbYes;
    if (!bOpen || !m_options.OpenFile)
        return;
    std::string sError;
    if (!m_options.OpenFile(m_sFileName, sError) && ui)
        ui->MsgBox(localization::sReplaceStringParameters(localization::sLoadString(kTextOpenError), {m_sFileName}) +
                       " (" + sError + ")",
                   platform::vbCritical, localization::sLoadString(code::text_id::AddInTitle));
}

}  // namespace vantix::operations
