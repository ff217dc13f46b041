#pragma once
// What the code generators need from one connection. The context borrows everything and may be
// copied freely; settings must be set, every other service may be missing (a missing form host
// cancels every dialog, a missing clock reads the system's).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "code/type_names.h"
#include "platform/clipboard.h"
#include "platform/form_surface.h"
#include "platform/system.h"
#include "settings/settings.h"

namespace vantix::generate {

// A local date and time as the template variables read it.
struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The system clock in local time.
LocalDateTime CurrentLocalDateTime();

// Routes an unexpected failure to the add-in's error report: number, description, procedure and
// the text of the failing statement.
using ErrorReporter = std::function<void(const std::string& sNumber, const std::string& sDescription,
                                         const std::string& sProcedure, const std::string& sLine)>;

struct GenerateContext {
    // Editor, messages, localized texts, library descriptions.
    code::TypeContext types;
    std::shared_ptr<const settings::Settings> settings;
    platform::System* system = nullptr;
    platform::Clipboard* clipboard = nullptr;
    platform::FormHost* forms = nullptr;
    // The add-in's per-user key, which may hold the "Username" override.
    std::string sAddInRegistryKey;
    // Unset: CurrentLocalDateTime.
    std::function<LocalDateTime()> now;
    // The system's short date in the Format notation; unset: the locale's.
    std::optional<std::string> sShortDateFormat;
    ErrorReporter ShowErrorReport;

    const code::CodeContext& code() const { return types.code; }
    LocalDateTime Now() const { return now ? now() : CurrentLocalDateTime(); }
};

// The naming prefixes of the settings as the type lookups take them.
code::TypePrefixOptions TypePrefixesOf(const settings::Settings& objSettings);

}  // namespace vantix::generate
