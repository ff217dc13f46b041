#pragma once
// Every user option and user list of the add-in, as plain values. SettingsReader fills them from
// the per-user settings file, SettingsWriter writes them back, and SettingsStore knows where the
// file is and replaces the current settings on save.

#include <cstdint>
#include <string>
#include <vector>

#include "settings/code_template.h"
#include "settings/command_slot_values.h"
#include "settings/external_utility.h"

namespace vantix::settings {

inline constexpr std::int16_t kDefaultMaxNumberOfCharactersPerLine = 70;
inline constexpr std::int16_t kDefaultLineNumberIncrement = 10;

struct Settings {
    std::string userName;  // "" for the system's user name
    std::string dateFormat;
    bool procedureHeaderBelowDeclaration = true;
    std::int32_t language = 0;
    // As entered; the OrDefault functions give the values the commands use.
    std::int32_t maxCharactersPerLine = kDefaultMaxNumberOfCharactersPerLine;
    std::int32_t openXmlFileAfterCreation = 0;  // 0 never, 1 always, 2 ask
    std::int32_t lineNumberIncrement = kDefaultLineNumberIncrement;
    bool subclassIde = true;
    bool projectExplorerContextMenus = true;
    bool lineNumberingVersion2 = false;
    std::string xslFileName;
    bool useUniqueLineNumbersInProject = true;
    bool keepActiveWindowOpenWhenClosingWindows = true;

    std::string resultVariableSuffix;
    std::string memberVariablePrefix;
    std::string stringPrefix;
    std::string integerPrefix;
    std::string longPrefix;
    std::string datePrefix;
    std::string booleanPrefix;
    std::string variantPrefix;
    std::string currencyPrefix;
    std::string doublePrefix;
    std::string singlePrefix;
    std::string bytePrefix;
    std::string collectionPrefix;
    std::string controlPrefix;
    std::string objectPrefix;
    std::string enumPrefix;

    std::string moduleHeaderText;
    std::string procedureHeaderText;
    std::string errorHandlerText;

    CodeTemplateList codeTemplates;
    std::vector<ExternalUtility> externalUtilities;
    CommandShortcuts commandShortcuts;
    ToolbarButtonVisibility toolbarButtons;

    // Values outside 1..32767 give the default 70.
    std::int16_t MaxCharactersPerLineOrDefault() const;
    // Values outside 1..32767 give the default 10.
    std::int16_t LineNumberIncrementOrDefault() const;
    // By VarType code: 2 Integer, 3 Long, 4 Single, 5 Double, 6 Currency, 7 Date, 8 String,
    // 11 Boolean, 12 Variant, 17 Byte. Other codes read "" and keep nothing.
    std::string TypePrefix(int varType) const;
    void SetTypePrefix(int varType, std::string prefix);
};

}  // namespace vantix::settings
