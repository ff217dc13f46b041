/*
 * Backs the Add Procedure dialog, which builds a Property, Function or Sub from the user's choices
 * and inserts it into the active module. The constructor loads captions and defaults. The option
 * handlers keep enabled and visible state consistent through ApplyEnabling, which also recomputes
 * the suggested member variable. ShowWindow can preload the form from a Public variable that is to
 * become a property. CommandAdd_Click validates the input, inserts the procedure text and then
 * adds class cleanup, headers, error handlers and the member declaration. Surface exposes each
 * control as closures bound to this form's members.
 */
#include "generate/add_procedure/form_add_procedure.h"

#include <algorithm>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "generate/active_place.h"
#include "generate/error_handler/error_handler.h"
#include "generate/headers/headers.h"
#include "host/host_error.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace vantix::generate {
namespace {

using localization::sControlNameOf;

// A name shown in the VB type list and its variant type number, the same numbers as the vt
// constants, for example Long is 3.
struct VBType {
    const char* name;
    int varType;
};

// Sorted, as the list shows them.
constexpr VBType kVBTypes[] = {{"Boolean", 11}, {"Byte", 17}, {"Currency", 6}, {"Date", 7},   {"Double", 5},
                               {"Integer", 2},  {"Long", 3},  {"Single", 4},   {"String", 8}, {"Variant", 12}};

// Message number for a required field; the field's caption is passed as the message argument.
constexpr long kFieldRequired = 900;

// One row per data-type option. captionId is both the option's caption text and, through
// sControlNameOf, its control name. The two member pointers reach the option control and its list.
// listKind 0 marks the fixed VB list, which has no fill button and no project lookup.
struct DataTypeEntry {
    DataTypeOption option;
    long captionId;
    ProcedureControl FormAddProcedure::*control;
    ProcedureTypeList FormAddProcedure::*list;
    const char* listName;
    const char* fillName;
    int listKind;
};

// Row order matters: eDataType returns the first checked option, Surface adds fields in this
// order, and EntryOf falls back to the first row, VB.
constexpr DataTypeEntry kDataTypes[] = {
    {DataTypeOption::VB, 303, &FormAddProcedure::OptionVB, &FormAddProcedure::ComboVB, "ComboVB", "", 0},
    {DataTypeOption::Class, 304, &FormAddProcedure::OptionClass, &FormAddProcedure::ComboClass, "ComboClass",
     "CommandFillClass", code::eTypeListClasses},
    {DataTypeOption::Enum, 305, &FormAddProcedure::OptionEnum, &FormAddProcedure::ComboEnum, "ComboEnum",
     "CommandFillEnum", code::eTypeListEnums},
    {DataTypeOption::Collection, 306, &FormAddProcedure::OptionCollection, &FormAddProcedure::ComboCollection,
     "ComboCollection", "CommandFillCollection", code::eTypeListCollections},
    {DataTypeOption::Control, 307, &FormAddProcedure::OptionControl, &FormAddProcedure::ComboControl, "ComboControl",
     "CommandFillControl", code::eTypeListControls},
};

// An option with no row gets the VB row, whose listKind 0 makes Fill a no-op.
const DataTypeEntry& EntryOf(DataTypeOption option) {
    for (const DataTypeEntry& entry : kDataTypes)
        if (entry.option == option) return entry;
    return kDataTypes[0];
}

// Exact, case-sensitive match against the list: "Long" gives 3, "long" gives 0. A result of 0
// tells ShowWindow that the type is not a VB type.
int VarTypeOf(const std::string& name) {
    for (const VBType& type : kVBTypes)
        if (name == type.name) return type.varType;
    return 0;
}

// "Items()" gives true. A bare "()" also counts, and WithoutArrayMark then gives an empty name.
bool EndsWithArrayMark(const std::string& name) {
    return name.size() >= 2 && name.compare(name.size() - 2, 2, "()") == 0;
}

std::string WithoutArrayMark(const std::string& name) {
    return EndsWithArrayMark(name) ? name.substr(0, name.size() - 2) : name;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// Captions come from message numbers 300 to 324. ComboVB starts on the first sorted entry,
// Boolean. The defaults are a Public Property with Get and Let/Set checked and a VB type. The two
// Select calls run last so that list visibility and the member variable match these defaults.
FormAddProcedure::FormAddProcedure(GenerateContext context) : ctx(std::move(context)) {
    const localization::Texts& texts = ctx.code().Texts();
    Caption = texts.sLoadPlainString(300);
    TextName.Caption = texts.sLoadString(301);
    FrameDataType = texts.sLoadString(302);
    for (const DataTypeEntry& entry : kDataTypes) (this->*entry.control).Caption = texts.sLoadString(entry.captionId);
    for (const VBType& type : kVBTypes) ComboVB.List.push_back(type.name);
    ComboVB.Text = ComboVB.List.front();
    FrameType = texts.sLoadString(308);
    OptionProperty.Caption = texts.sLoadString(309);
    CheckGet.Caption = texts.sLoadString(310);
    CheckLetSet.Caption = texts.sLoadString(311);
    TextMemberVariable.Caption = texts.sLoadString(312);
    OptionFunction.Caption = texts.sLoadString(313);
    OptionSub.Caption = texts.sLoadString(314);
    FrameScope = texts.sLoadString(315);
    OptionPublic.Caption = texts.sLoadString(316);
    OptionFriend.Caption = texts.sLoadString(317);
    OptionPrivate.Caption = texts.sLoadString(318);
    TextArguments.Caption = texts.sLoadString(319);
    CheckAddHeader.Caption = texts.sLoadString(320);
    CheckAddErrorHandler.Caption = texts.sLoadString(321);
    CommandAdd.Caption = texts.sLoadString(322);
    CommandClose.Caption = texts.sLoadString(323);
    CommandHelp.Caption = texts.sLoadString(284);
    OptionVB.Value = true;
    OptionProperty.Value = true;
    CheckGet.Value = true;
    CheckLetSet.Value = true;
    OptionPublic.Value = true;
    SelectDataType(DataTypeOption::VB);
    SelectProcedureType(NewProcedureKind::Property);
}

// Property is the fallback when neither Function nor Sub is chosen.
NewProcedureKind FormAddProcedure::eProcedureKind() const {
    if (OptionFunction.Value) return NewProcedureKind::Function;
    if (OptionSub.Value) return NewProcedureKind::Sub;
    return NewProcedureKind::Property;
}

// VB is returned when no option control is set.
DataTypeOption FormAddProcedure::eDataType() const {
    for (const DataTypeEntry& entry : kDataTypes)
        if ((this->*entry.control).Value) return entry.option;
    return DataTypeOption::VB;
}

ProcedureTypeList& FormAddProcedure::TypeList(DataTypeOption option) { return this->*EntryOf(option).list; }
const ProcedureTypeList& FormAddProcedure::TypeList(DataTypeOption option) const { return this->*EntryOf(option).list; }

// Empty without settings. For a VB type the prefix is looked up by variant number, so "Long" asks
// settings for the prefix of 3; the other kinds use one fixed prefix each.
std::string FormAddProcedure::sTypePrefix() const {
    if (!ctx.settings) return {};
    const settings::Settings& options = *ctx.settings;
    switch (eDataType()) {
    case DataTypeOption::VB: return options.TypePrefix(VarTypeOf(ComboVB.Text));
    case DataTypeOption::Class: return options.objectPrefix;
    case DataTypeOption::Enum: return options.enumPrefix;
    case DataTypeOption::Collection: return options.collectionPrefix;
    case DataTypeOption::Control: return options.controlPrefix;
    }
    return {};
}

// Runs only while the box is enabled, that is for a Property. With member prefix "m_", type prefix
// "l" and name "Count", the box becomes "m_lCount"; any earlier hand edit is overwritten.
void FormAddProcedure::RecomputeMemberVariable() {
    if (!TextMemberVariable.Enabled || !ctx.settings) return;
    TextMemberVariable.Text = ctx.settings->memberVariablePrefix + sTypePrefix() + TextName.Text;
}

// Leaves an empty box or one that already starts with the prefix unchanged. With prefix "m_",
// "Count" becomes "m_Count". An empty prefix never changes the text, since every string starts
// with it.
void FormAddProcedure::ApplyMemberPrefix() {
    if (!ctx.settings) return;
    const std::string& prefix = ctx.settings->memberVariablePrefix;
    if (!TextMemberVariable.Text.empty() && !StartsWith(TextMemberVariable.Text, prefix))
        TextMemberVariable.Text = prefix + TextMemberVariable.Text;
}

// A Sub has no return type, so all data-type options and lists are disabled for it. Each list
// stays visible only while its option is chosen, even when disabled, so exactly the chosen list
// shows. Leaving Property clears the member variable, which only a Property uses.
void FormAddProcedure::ApplyEnabling() {
    const NewProcedureKind kind = eProcedureKind();
    const bool dataTypes = kind != NewProcedureKind::Sub;
    for (const DataTypeEntry& entry : kDataTypes) {
        (this->*entry.control).Enabled = dataTypes;
        ProcedureTypeList& list = this->*entry.list;
        list.Visible = (this->*entry.control).Value;
        list.Enabled = dataTypes && list.Visible;
    }
    const bool property = kind == NewProcedureKind::Property;
    CheckGet.Enabled = property;
    CheckLetSet.Enabled = property;
    TextMemberVariable.Enabled = property;
    if (property)
        RecomputeMemberVariable();
    else
        TextMemberVariable.Text.clear();
}

// Keeps the three kind options mutually exclusive, then refreshes dependent state.
void FormAddProcedure::SelectProcedureType(NewProcedureKind kind) {
    OptionProperty.Value = kind == NewProcedureKind::Property;
    OptionFunction.Value = kind == NewProcedureKind::Function;
    OptionSub.Value = kind == NewProcedureKind::Sub;
    ApplyEnabling();
}

// Choosing VB resets the combo to its first entry, so a caller that wants another VB type must set
// ComboVB.Text after this call, as ShowWindow does.
void FormAddProcedure::SelectDataType(DataTypeOption option) {
    for (const DataTypeEntry& entry : kDataTypes) (this->*entry.control).Value = entry.option == option;
    if (option == DataTypeOption::VB) ComboVB.Text = ComboVB.List.front();
    ApplyEnabling();
}

void FormAddProcedure::TextName_Change(const std::string& text) {
    TextName.Text = text;
    RecomputeMemberVariable();
}

void FormAddProcedure::ComboVB_Click(const std::string& entry) {
    // The VB list is not editable: only its entries can be chosen.
    if (std::find(ComboVB.List.begin(), ComboVB.List.end(), entry) == ComboVB.List.end()) return;
    ComboVB.Text = entry;
    RecomputeMemberVariable();
}

// Only the VB list is checked against its entries; the other lists are editable and accept any
// text.
void FormAddProcedure::ComboType_Change(DataTypeOption option, const std::string& text) {
    if (option == DataTypeOption::VB) {
        ComboVB_Click(text);
        return;
    }
    TypeList(option).Text = text;
}

// The VB list is fixed and left as it is. When GetActivePlace gives no project, for example
// without a code pane, the VBE's active project is read directly. With no project at all the list
// stays empty. The result is sorted case-insensitively.
void FormAddProcedure::Fill(DataTypeOption option) {
    const DataTypeEntry& entry = EntryOf(option);
    if (entry.listKind == 0) return;
    ProcedureTypeList& list = this->*entry.list;
    list.List.clear();
    const ActivePlace place = GetActivePlace(ctx);
    std::shared_ptr<host::VBProject> project = place.project;
    if (!project && ctx.code().vbe)
        project =
            code::GuardedRead([&] { return ctx.code().vbe->ActiveVBProject(); }, std::shared_ptr<host::VBProject>());
    if (project) code::FillTypeNames(ctx.types, project, list.List, entry.listKind, true);
    std::sort(list.List.begin(), list.List.end(), platform::CaseInsensitiveLess{});
}

// The typed text is cleared after the list is refilled, so nothing stale stays selected.
void FormAddProcedure::CommandFill_Click(DataTypeOption option) {
    Fill(option);
    TypeList(option).Text.clear();
}

void FormAddProcedure::TextMemberVariable_LostFocus() { ApplyMemberPrefix(); }

// A line above 0 means a Public variable is being converted into a property. Its data is kept in
// conversion for CommandAdd_Click, and the form is forced to a Public Property. Any other call
// clears that state, so the next add inserts a new declaration instead of replacing a line.
void FormAddProcedure::ShowWindow(long lLineOfMemberVariableToConvertToProperty,
                                  const std::string& sCommentOfMemberVariableToConvertToProperty,
                                  long lPaddingOfCommentOfMemberVariableToConvertToProperty,
                                  long lPaddingOfMemberVariableToConvertToProperty, const std::string& sName,
                                  const std::string& sType) {
    conversion.reset();
    TextArguments.Text.clear();
    if (lLineOfMemberVariableToConvertToProperty > 0) {
        Conversion data;
        data.line = lLineOfMemberVariableToConvertToProperty;
        data.variable.name = sName;
        data.variable.comment = sCommentOfMemberVariableToConvertToProperty;
        data.variable.commentSpaces = lPaddingOfCommentOfMemberVariableToConvertToProperty;
        data.variable.memberSpaces = lPaddingOfMemberVariableToConvertToProperty;
        // The type splits at its first dot: "Class1.Widget" gives qualifier "Class1" and type
        // "Widget", and "Long" gives an empty qualifier.
        const std::size_t dot = sType.find('.');
        data.variable.qualifier = dot == std::string::npos ? "" : sType.substr(0, dot);
        data.variable.type = dot == std::string::npos ? sType : sType.substr(dot + 1);
        conversion = data;
        OptionPublic.Value = true;
        OptionFriend.Value = OptionPrivate.Value = false;
        SelectProcedureType(NewProcedureKind::Property);
        const std::string& type = data.variable.type;
        // A VB type name selects VB directly; any other name is looked up in the project's Class,
        // Control, Collection and Enum lists in that order.
        if (VarTypeOf(type) != 0) {
            SelectDataType(DataTypeOption::VB);
            ComboVB.Text = type;
        } else {
            DataTypeOption chosen = DataTypeOption::Class;
            bool found = false;
            for (DataTypeOption option :
                 {DataTypeOption::Class, DataTypeOption::Control, DataTypeOption::Collection, DataTypeOption::Enum}) {
                // Every list is filled and cleared even after a hit, and only the first
                // case-insensitive hit sets its list's text. With no hit, Class is chosen and its
                // text left empty, which bValidate then reports.
                Fill(option);
                ProcedureTypeList& list = TypeList(option);
                list.Text.clear();
                const auto hit = std::find_if(list.List.begin(), list.List.end(), [&](const std::string& entry) {
                    return platform::bEqualsIgnoreCase1252(entry, type);
                });
                if (!found && hit != list.List.end()) {
                    found = true;
                    chosen = option;
                    list.Text = *hit;
                }
            }
            SelectDataType(chosen);
        }
    }
    TextName.Text = sName;
    RecomputeMemberVariable();
    FocusedControl = sControlNameOf(301);
    Visible = true;
    if (ctx.forms) {
        // The form owns the shown surface, so the object passed to Show lives until the next
        // ShowWindow replaces it.
        shownSurface = std::make_unique<platform::FormSurface>(Surface());
        ctx.forms->Show(*shownSurface, platform::Modality::Modeless);
    }
}

// Rejoins the qualifier and type; ShowWindow then splits them again at the first dot.
void FormAddProcedure::ShowWindowToConvert(long lLine, const PublicVariable& variable) {
    ShowWindow(lLine, variable.comment, variable.commentSpaces, variable.memberSpaces, variable.name,
               variable.qualifier.empty() ? variable.type : variable.qualifier + "." + variable.type);
}

// The VB combo text is used as is; other lists are trimmed. During a conversion the original
// qualifier is put back, so "Widget" with qualifier "Lib" gives "Lib.Widget". An empty type stays
// empty.
std::string FormAddProcedure::sChosenType() const {
    std::string type =
        eDataType() == DataTypeOption::VB ? ComboVB.Text : std::string(platform::Trim(TypeList(eDataType()).Text));
    if (conversion && !conversion->variable.qualifier.empty() && !type.empty())
        type = conversion->variable.qualifier + "." + type;
    return type;
}

// VB and Enum types are values; the others are objects, and only objects get the Set-to-Nothing
// cleanup in CommandAdd_Click.
bool FormAddProcedure::bValueType() const {
    const DataTypeOption option = eDataType();
    return option == DataTypeOption::VB || option == DataTypeOption::Enum;
}

// Trims the three text boxes in place, then checks in order: a name; a list entry for a non-VB
// type unless the kind is Sub; and at least one accessor for a Property. Each failure names the
// missing field's caption and moves focus to it. The last check, for an active code pane, runs
// only when all the others pass.
bool FormAddProcedure::bValidate() {
    auto fail = [this](long captionId) {
        code::ShowMessage(ctx.code(), kFieldRequired, {ctx.code().Texts().sLoadPlainString(captionId)},
                          platform::vbOKOnly | platform::vbExclamation);
        FocusedControl = sControlNameOf(captionId);
        return false;
    };
    TextName.Text = std::string(platform::Trim(TextName.Text));
    TextMemberVariable.Text = std::string(platform::Trim(TextMemberVariable.Text));
    TextArguments.Text = std::string(platform::Trim(TextArguments.Text));
    if (TextName.Text.empty()) return fail(301);
    const NewProcedureKind kind = eProcedureKind();
    if (kind != NewProcedureKind::Sub && eDataType() != DataTypeOption::VB &&
        platform::Trim(TypeList(eDataType()).Text).empty()) {
        const long captionId = EntryOf(eDataType()).captionId;
        code::ShowMessage(ctx.code(), kFieldRequired, {ctx.code().Texts().sLoadPlainString(captionId)},
                          platform::vbOKOnly | platform::vbExclamation);
        // Focus goes to the list itself, named by listName, not to the option control named by the
        // caption.
        FocusedControl = EntryOf(eDataType()).listName;
        return false;
    }
    if (kind == NewProcedureKind::Property) {
        if (!CheckGet.Value && !CheckLetSet.Value) {
            code::ShowMessage(ctx.code(), kFieldRequired, {ctx.code().Texts().sLoadPlainString(309)},
                              platform::vbOKOnly | platform::vbExclamation);
            // The message names the Property option, while focus goes to the Get box, which the
            // user must tick.
            FocusedControl = sControlNameOf(310);
            return false;
        }
        // Adds the member prefix before the add, in case the box lost focus without applying it.
        ApplyMemberPrefix();
    }
    return code::bCheckActiveCodePane(ctx.code());
}

bool FormAddProcedure::CommandAdd_Click() {
    if (!bValidate()) return false;
    const ActivePlace place = GetActivePlace(ctx);
    if (!place) return false;
    host::CodeModule& module = *place.module;

    NewProcedure procedure;
    procedure.kind = eProcedureKind();
    procedure.scope = OptionPrivate.Value ? "Private" : OptionFriend.Value ? "Friend" : "Public";
    // Only a Property can be an array: "Items()" gives isArray true and the name "Items". For a
    // Function, the name has its "()" removed and isArray stays false.
    procedure.isArray = procedure.kind == NewProcedureKind::Property && EndsWithArrayMark(TextName.Text);
    procedure.name = WithoutArrayMark(TextName.Text);
    procedure.type = sChosenType();
    procedure.typePrefix = sTypePrefix();
    procedure.valueType = bValueType();
    procedure.get = CheckGet.Value;
    procedure.letSet = CheckLetSet.Value;
    procedure.memberVariable = procedure.kind == NewProcedureKind::Property ? TextMemberVariable.Text : "";
    procedure.arguments = sIndentArguments(TextArguments.Text, code::lGetTabWidth(ctx.code().store));
    procedure.resultSuffix = ctx.settings ? ctx.settings->resultVariableSuffix : "";
    const std::string text = sBuildProcedureText(procedure);

    const std::optional<Cursor> cursor = CursorOf(place);
    const long cursorLine = cursor ? cursor->line : 0;
    long line = code::GuardedRead([&] { return module.CountOfLines(); }, 0L) + 1;
    // The cursor line is used instead only when it is blank and lies between the procedure's start
    // line and its declaration line. ProcOfLine also reports the procedure's kind through kind.
    if (cursorLine > 0) {
        host::vbext_ProcKind kind = host::vbext_pk_Proc;
        const std::string name = code::GuardedRead([&] { return module.ProcOfLine(cursorLine, kind); }, std::string());
        if (!name.empty()) {
            long first = 0;
            long last = 0;
            code::GetProcedureDeclarationLines(module, name, kind, first, last);
            const long start = code::lGetProcStartLine(module, name, kind);
            if (cursorLine >= start && cursorLine < first &&
                platform::Trim(code::sReadLine(module, cursorLine)).empty())
                line = cursorLine;
        }
    }
    // If the insert fails nothing more is added and the dialog reports failure by returning false.
    if (!code::GuardedCall([&] { module.InsertLines(line, text + "\r\n"); })) return false;

    // Only an object property with a member variable needs the Set-to-Nothing cleanup in
    // Class_Terminate.
    if (procedure.kind == NewProcedureKind::Property && !procedure.valueType && !procedure.memberVariable.empty())
        AddCleanup(module, place.component, procedure.memberVariable);
    AddHeadersAndHandlers(procedure);

    long declarationLine = 0;
    if (procedure.kind == NewProcedureKind::Property && !procedure.memberVariable.empty())
        InsertMemberDeclaration(module, procedure, declarationLine);
    if (declarationLine > 0)
        code::GoToLine(ctx.code(), declarationLine);
    else if (!CheckAddHeader.Value && !CheckAddErrorHandler.Value)
        code::GoToLine(ctx.code(), line + 2 + lCountLineBreaks(procedure.arguments));

    FocusedControl = sControlNameOf(301);
    // Clearing the conversion stops a second add from replacing the same declaration line again.
    conversion.reset();
    return true;
}

// Only class modules get cleanup. An array member loses its "()", so "m_colItems()" gives "Set
// m_colItems = Nothing". An existing Class_Terminate gets the line inserted at its end line, which
// pushes that line down; otherwise a new Private Sub is appended. Failures are ignored.
void FormAddProcedure::AddCleanup(host::CodeModule& module, const std::shared_ptr<host::VBComponent>& component,
                                  const std::string& memberVariable) {
    if (!code::bIsClassModule(component)) return;
    const std::string cleanup = "\tSet " + WithoutArrayMark(memberVariable) + " = Nothing";
    long start = 0, first = 0, last = 0, end = 0;
    if (code::bGetProcedureLines(module, "Class_Terminate", host::vbext_pk_Proc, start, first, last, end)) {
        code::GuardedCall([&] { module.InsertLines(end, cleanup); });
        return;
    }
    code::GuardedCall(
        [&] { module.AddFromString("\r\nPrivate Sub Class_Terminate\r\n\r\n" + cleanup + "\r\n\r\nEnd Sub"); });
}

// Outside properties the handler is added before the header. For the Let/Set side, Let is tried
// first and Set only when adding to Let returns false.
void FormAddProcedure::AddHeadersAndHandlers(const NewProcedure& procedure) {
    const bool header = CheckAddHeader.Value;
    const bool handler = CheckAddErrorHandler.Value;
    if (!header && !handler) return;
    if (procedure.kind != NewProcedureKind::Property) {
        if (handler) bAddErrorHandlerTo(ctx, procedure.name, host::vbext_pk_Proc);
        if (header) bAddProcedureHeaderTo(ctx, procedure.name, host::vbext_pk_Proc);
        return;
    }
    if (procedure.get) {
        if (header) bAddProcedureHeaderTo(ctx, procedure.name, host::vbext_pk_Get);
        if (handler) bAddErrorHandlerTo(ctx, procedure.name, host::vbext_pk_Get);
    }
    if (procedure.letSet) {
        if (header && !bAddProcedureHeaderTo(ctx, procedure.name, host::vbext_pk_Let))
            bAddProcedureHeaderTo(ctx, procedure.name, host::vbext_pk_Set);
        if (handler && !bAddErrorHandlerTo(ctx, procedure.name, host::vbext_pk_Let))
            bAddErrorHandlerTo(ctx, procedure.name, host::vbext_pk_Set);
    }
}

void FormAddProcedure::InsertMemberDeclaration(host::CodeModule& module, const NewProcedure& procedure,
                                               long& declarationLine) {
    if (conversion) {
        const long line = conversion->line;
        const std::string declaration = sBuildConvertedDeclaration(conversion->variable, procedure.memberVariable);
        try {
            module.ReplaceLine(line, declaration);
            declarationLine = line;
        } catch (const host::HostError& error) {
            // The property went in; the user must know that the Public declaration stayed.
            if (ctx.ShowErrorReport)
                ctx.ShowErrorReport(std::to_string(error.Number()), error.Description(),
                                    "ConvertPublicVariableToProperty", "Call .ReplaceLine(lLine, sDeclaration)");
        }
        return;
    }
    const std::string declaration = sBuildMemberDeclaration(procedure);
    const long declarations = code::GuardedRead([&] { return module.CountOfDeclarationLines(); }, 0L);
    long declareLine = 0;
    for (long l = 1; l <= declarations && declareLine == 0; ++l) {
        const std::string upper = platform::sUpperCase1252(code::sReadLine(module, l));
        if (upper.find("DECLARE ") != std::string::npos && upper.find("LIB ") != std::string::npos) declareLine = l;
    }
    if (declareLine > 1) {
        // The line above the first Declare is taken only when nothing would be split there.
        const long above = declareLine - 1;
        const std::string aboveText = code::sReadLine(module, above);
        const std::string_view trimmed = platform::Trim(aboveText);
        // A line is free when it is blank, a comment or a directive starting with '#'.
        const bool free = trimmed.empty() || code::bIsCommentLine(aboveText) || trimmed.front() == '#';
        // A line continuation at the end of the line before means the line above is part of a
        // continued statement, and inserting there would split it.
        const bool continues = above > 1 && code::bEndsWithContinuation(code::sReadLine(module, above - 1));
        const long target = free && !continues ? above : declareLine;
        if (code::GuardedCall([&] { module.InsertLines(target, declaration); })) declarationLine = target;
        return;
    }
    if (code::GuardedCall([&] { module.AddFromString(declaration); }))
        declarationLine = code::GuardedRead([&] { return module.CountOfDeclarationLines(); }, 0L);
}

// The form is only hidden, so its fields keep their values for the next ShowWindow.
void FormAddProcedure::CommandClose_Click() {
    Visible = false;
    if (ctx.forms) ctx.forms->Hide("FormAddProcedure");
}

// Each field and button holds closures that capture this form and references to its members, so a
// surface is valid only while this form lives.
platform::FormSurface FormAddProcedure::Surface() {
    const localization::Texts& texts = ctx.code().Texts();
    using platform::FieldKind;
    platform::FormSurface surface;
    surface.form = "FormAddProcedure";
    surface.caption = Caption;
    surface.width = kWidth;
    surface.height = kHeight;
    auto text = [](std::string name, ProcedureTextBox& box, std::function<void(const std::string&)> set) {
        platform::FormField field{std::move(name), box.Caption, FieldKind::TextBox};
        field.text = [&box] { return box.Text; };
        field.setText = std::move(set);
        field.enabled = [&box] { return box.Enabled; };
        return field;
    };
    // Only turning an option on calls its choose action; turning it off is ignored, since choosing
    // another option clears it.
    auto option = [](std::string name, ProcedureControl& control, const std::string& frame,
                     std::function<void()> choose) {
        platform::FormField field{std::move(name), control.Caption, FieldKind::OptionButton, frame};
        field.value = [&control] { return control.Value; };
        field.setValue = [&control, choose = std::move(choose)](bool value) {
            if (value) choose();
        };
        field.enabled = [&control] { return control.Enabled; };
        return field;
    };
    // A check box stores the new value first and then runs its optional follow-up action.
    auto check = [](std::string name, ProcedureControl& control, const std::string& frame,
                    std::function<void()> after) {
        platform::FormField field{std::move(name), control.Caption, FieldKind::CheckBox, frame};
        field.value = [&control] { return control.Value; };
        field.setValue = [&control, after = std::move(after)](bool value) {
            control.Value = value;
            if (after) after();
        };
        field.enabled = [&control] { return control.Enabled; };
        return field;
    };

    surface.fields.push_back(
        text(sControlNameOf(301), TextName, [this](const std::string& value) { TextName_Change(value); }));
    for (const DataTypeEntry& entry : kDataTypes) {
        const DataTypeOption chosen = entry.option;
        surface.fields.push_back(option(sControlNameOf(entry.captionId), this->*entry.control, FrameDataType,
                                        [this, chosen] { SelectDataType(chosen); }));
    }
    // Only the chosen option's list shows, so the lists share one place below the options.
    for (const DataTypeEntry& entry : kDataTypes) {
        const DataTypeOption chosen = entry.option;
        ProcedureTypeList& list = this->*entry.list;
        platform::FormField combo{entry.listName, "", FieldKind::ComboBox, FrameDataType};
        combo.text = [&list] { return list.Text; };
        combo.setText = [this, chosen](const std::string& value) { ComboType_Change(chosen, value); };
        combo.entries = [&list] { return list.List; };
        combo.enabled = [&list] { return list.Enabled; };
        combo.visible = [&list] { return list.Visible; };
        // The VB list is locked, so it can only be chosen from.
        combo.locked = entry.listKind == 0;
        surface.fields.push_back(std::move(combo));
    }
    surface.fields.push_back(option(sControlNameOf(309), OptionProperty, FrameType,
                                    [this] { SelectProcedureType(NewProcedureKind::Property); }));
    surface.fields.push_back(option(sControlNameOf(313), OptionFunction, FrameType,
                                    [this] { SelectProcedureType(NewProcedureKind::Function); }));
    surface.fields.push_back(
        option(sControlNameOf(314), OptionSub, FrameType, [this] { SelectProcedureType(NewProcedureKind::Sub); }));
    surface.fields.push_back(check(sControlNameOf(310), CheckGet, FrameType, {}));
    surface.fields.push_back(check(sControlNameOf(311), CheckLetSet, FrameType, {}));
    surface.fields.push_back(text(sControlNameOf(312), TextMemberVariable, [this](const std::string& value) {
        TextMemberVariable.Text = value;
        TextMemberVariable_LostFocus();
    }));
    // Builds the choose action for one scope option; it sets exactly that option and clears the
    // other two.
    auto scope = [this](ProcedureControl& chosen) {
        return [this, &chosen] {
            OptionPublic.Value = &chosen == &OptionPublic;
            OptionFriend.Value = &chosen == &OptionFriend;
            OptionPrivate.Value = &chosen == &OptionPrivate;
        };
    };
    surface.fields.push_back(option(sControlNameOf(316), OptionPublic, FrameScope, scope(OptionPublic)));
    surface.fields.push_back(option(sControlNameOf(317), OptionFriend, FrameScope, scope(OptionFriend)));
    surface.fields.push_back(option(sControlNameOf(318), OptionPrivate, FrameScope, scope(OptionPrivate)));
    platform::FormField arguments =
        text(sControlNameOf(319), TextArguments, [this](const std::string& value) { TextArguments.Text = value; });
    arguments.multiLine = true;
    surface.fields.push_back(std::move(arguments));
    surface.fields.push_back(check(sControlNameOf(320), CheckAddHeader, "", {}));
    surface.fields.push_back(check(sControlNameOf(321), CheckAddErrorHandler, "", {}));

    platform::FormButton add{sControlNameOf(322), CommandAdd.Caption, true, false};
    add.click = [this] { CommandAdd_Click(); };
    add.enabled = [] { return true; };
    surface.buttons.push_back(std::move(add));
    // Fill buttons exist only for project-backed lists; each sits beside its list and follows its
    // enabled and visible state.
    for (const DataTypeEntry& entry : kDataTypes) {
        if (entry.listKind == 0) continue;
        const DataTypeOption chosen = entry.option;
        ProcedureTypeList& list = this->*entry.list;
        platform::FormButton fill{entry.fillName, texts.sLoadString(324), false, false};
        fill.beside = entry.listName;
        fill.click = [this, chosen] { CommandFill_Click(chosen); };
        fill.enabled = [&list] { return list.Enabled; };
        fill.visible = [&list] { return list.Visible; };
        surface.buttons.push_back(std::move(fill));
    }
    platform::FormButton close{sControlNameOf(323), CommandClose.Caption, false, true};
    close.click = [this] { CommandClose_Click(); };
    close.enabled = [] { return true; };
    surface.buttons.push_back(std::move(close));
    platform::FormButton help{sControlNameOf(284), CommandHelp.Caption, false, false};
    help.click = [this] {
        if (OnHelp) OnHelp();
    };
    // Help is enabled only when a help handler is set.
    help.enabled = [this] { return static_cast<bool>(OnHelp); };
    surface.buttons.push_back(std::move(help));
    // The host reads Visible to know whether the form is still open.
    surface.open = [this] { return Visible; };
    return surface;
}

}  // namespace vantix::generate
