#pragma once
// FormAddProcedure: the Add Procedure dialog as a model. One instance lives as long as the add-in,
// so every choice except the name, the arguments and the conversion data lasts between uses. Add
// writes the procedure into the active module and leaves the dialog open; Close hides it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "generate/add_procedure/procedure_text.h"
#include "generate/convert_variable/public_variable.h"
#include "generate/generate_context.h"
#include "platform/form_surface.h"

namespace vantix::generate {

enum class DataTypeOption { VB, Class, Enum, Collection, Control };

struct ProcedureControl {
    std::string Caption;
    bool Value = false;
    bool Enabled = true;
};

struct ProcedureTextBox {
    std::string Caption;
    std::string Text;
    bool Enabled = true;
};

struct ProcedureTypeList {
    std::vector<std::string> List;
    std::string Text;
    bool Enabled = true;
    bool Visible = false;
};

class FormAddProcedure {
public:
    static constexpr long kWidth = 6600;
    static constexpr long kHeight = 10800;

    explicit FormAddProcedure(GenerateContext ctx);

    // Normal mode with lLine 0; otherwise the Public variable on that line is being converted.
    void ShowWindow(long lLineOfMemberVariableToConvertToProperty,
                    const std::string& sCommentOfMemberVariableToConvertToProperty,
                    long lPaddingOfCommentOfMemberVariableToConvertToProperty,
                    long lPaddingOfMemberVariableToConvertToProperty, const std::string& sName,
                    const std::string& sType);
    // The conversion mode of ShowWindow from a read declaration.
    void ShowWindowToConvert(long lLine, const PublicVariable& variable);

    void TextName_Change(const std::string& text);
    void SelectDataType(DataTypeOption option);
    void ComboVB_Click(const std::string& entry);
    void ComboType_Change(DataTypeOption option, const std::string& text);
    void CommandFill_Click(DataTypeOption option);
    void SelectProcedureType(NewProcedureKind kind);
    void TextMemberVariable_LostFocus();
    // Validates, writes the procedure and what goes with it; false when nothing was written.
    bool CommandAdd_Click();
    void CommandClose_Click();

    NewProcedureKind eProcedureKind() const;
    DataTypeOption eDataType() const;
    ProcedureTypeList& TypeList(DataTypeOption option);
    const ProcedureTypeList& TypeList(DataTypeOption option) const;
    // The prefix of the chosen type for the member variable and the Let/Set parameter.
    std::string sTypePrefix() const;
    platform::FormSurface Surface();
    // The services of the next command (the settings may have been replaced).
    void SetContext(GenerateContext context) { ctx = std::move(context); }

    std::string Caption;
    ProcedureTextBox TextName;
    std::string FrameDataType;
    ProcedureControl OptionVB, OptionClass, OptionEnum, OptionCollection, OptionControl;
    ProcedureTypeList ComboVB, ComboClass, ComboEnum, ComboCollection, ComboControl;
    std::string FrameType;
    ProcedureControl OptionProperty, OptionFunction, OptionSub;
    ProcedureControl CheckGet, CheckLetSet;
    ProcedureTextBox TextMemberVariable;
    std::string FrameScope;
    ProcedureControl OptionPublic, OptionFriend, OptionPrivate;
    ProcedureTextBox TextArguments;
    ProcedureControl CheckAddHeader, CheckAddErrorHandler;
    ProcedureControl CommandAdd, CommandClose, CommandHelp;

    bool Visible = false;
    // The control that has the focus, by its script name.
    std::string FocusedControl;
    // Shows the dialog's help topic; unset, Help is disabled.
    std::function<void()> OnHelp;

private:
    struct Conversion {
        long line = 0;
        PublicVariable variable;
    };

    void ApplyEnabling();
    void RecomputeMemberVariable();
    void ApplyMemberPrefix();
    bool bValidate();
    std::string sChosenType() const;
    bool bValueType() const;
    void Fill(DataTypeOption option);
    void InsertMemberDeclaration(host::CodeModule& module, const NewProcedure& procedure, long& declarationLine);
    void AddCleanup(host::CodeModule& module, const std::shared_ptr<host::VBComponent>& component,
                    const std::string& memberVariable);
    void AddHeadersAndHandlers(const NewProcedure& procedure);

    GenerateContext ctx;
    std::optional<Conversion> conversion;
    std::unique_ptr<platform::FormSurface> shownSurface;
};

}  // namespace vantix::generate
