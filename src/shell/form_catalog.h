#pragma once
// The dialogs the add-in shows through the platform's form host, by model name, so that scripts
// can be checked against their fields before anything runs and `exec --fields` can list them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "localization/texts.h"
#include "platform/platform.h"

namespace vantix::shell {

// A surface with the throwaway model it reads.
struct FormDescription {
    std::shared_ptr<void> model;
    platform::FormSurface surface;
    // A dialog that makes further fields only as it shows (one per template variable, one per
    // enumeration member): their kind, so that answers for them are checked before it shows.
    std::optional<platform::FieldKind> fieldsOnShow;
};

// Model names, in the order listings show them.
std::vector<std::string> HostedFormNames();
// The form of that name (any letter case), its captions in the language of texts; nothing for an
// unknown name.
std::optional<FormDescription> DescribeForm(const std::string& name, platform::Platform& platform,
                                            const localization::Texts& texts);

}  // namespace vantix::shell
