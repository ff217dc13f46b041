/*
 * Names the sections and keys of the settings file, so that its reader and writer spell them the
 * same way. Two section names take a running number from 1 appended: one section per external
 * utility and one per code template text. PrefixKeys pairs each PREFIX key with the Settings
 * string it fills, so a single loop reads or writes that whole section in a fixed order. Shortcut
 * and toolbar keys are built from a command's action name.
 */
#pragma once
// The sections and keys of the settings file, shared by its reader and its writer.

#include <span>
#include <string>

#include "settings/settings.h"

namespace vantix::settings::file_keys {

inline constexpr const char* kSectionOptions = "OPTIONS";
inline constexpr const char* kSectionToolbar = "TOOLBAR_BUTTONS_VISIBILITY";
inline constexpr const char* kSectionSuffix = "SUFFIX";
inline constexpr const char* kSectionPrefix = "PREFIX";
inline constexpr const char* kSectionShortcuts = "SHORTCUTS";
inline constexpr const char* kSectionExternalUtility = "EXTERNAL_UTILITY";  // + number from 1
inline constexpr const char* kSectionModuleHeader = "MODULE_HEADER";
inline constexpr const char* kSectionProcedureHeader = "PROCEDURE_HEADER";
inline constexpr const char* kSectionErrorHandler = "ERROR_HANDLER";
inline constexpr const char* kSectionCodeTemplates = "CODE_TEMPLATES";
inline constexpr const char* kSectionCodeTemplateText = "CODE_TEMPLATE_TEXT_";  // + number from 1

// Pairs a key name with a pointer to the std::string member of Settings that the key is read into
// or written from.
struct TextKey {
    const char* name;
    std::string Settings::*field;
};

// Section PREFIX, in file order.
inline std::span<const TextKey> PrefixKeys() {
    // A function-local static is built once, on the first call, so the returned span stays valid
    // for the rest of the program.
    static const TextKey kKeys[] = {
        {"MemberVariablePrefix", &Settings::memberVariablePrefix},
        {"StringPrefix", &Settings::stringPrefix},
        {"IntegerPrefix", &Settings::integerPrefix},
        {"LongPrefix", &Settings::longPrefix},
        {"DatePrefix", &Settings::datePrefix},
        {"BooleanPrefix", &Settings::booleanPrefix},
        {"VariantPrefix", &Settings::variantPrefix},
        {"CurrencyPrefix", &Settings::currencyPrefix},
        {"DoublePrefix", &Settings::doublePrefix},
        {"SinglePrefix", &Settings::singlePrefix},
        {"BytePrefix", &Settings::bytePrefix},
        {"CollectionPrefix", &Settings::collectionPrefix},
        {"ControlPrefix", &Settings::controlPrefix},
        {"ObjectPrefix", &Settings::objectPrefix},
        {"EnumPrefix", &Settings::enumPrefix},
    };
    return kKeys;
}

// For an action named Save, the key is ShortcutSave.
inline std::string ShortcutKey(const CommandKey& key) { return std::string("Shortcut") + key.actionName; }
// For an action named Save, the key is ButtonSaveVisible.
inline std::string ToolbarKey(const std::string& actionName) { return "Button" + actionName + "Visible"; }

}  // namespace vantix::settings::file_keys
