#pragma once
// What the code-reading functions need from one connection: the editor's root object, the
// platform services that show messages and hold per-user values, and the localized texts. The
// context borrows everything; it owns nothing and may be copied freely.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/vbe.h"
#include "localization/message_ids.h"
#include "localization/texts.h"
#include "platform/user_interface.h"
#include "platform/user_store.h"

namespace vantix::code {

struct CodeContext {
    // g_objVBE of the connection. Borrowed: the results window's document keeps a context, and the
    // editor keeps that window, so owning the editor here would keep both alive for ever.
    host::VBE* vbe = nullptr;
    platform::UserInterface* ui = nullptr;
    platform::UserStore* store = nullptr;
    // Localized text lID with each "%s" taking the next parameter; the connection binds it to its
    // texts. Unset, messages are not shown.
    std::function<std::string(long lID, const std::vector<std::string>& vString)> sLoadText;
    // The connection's texts, for captions and labels; unset, English.
    const localization::Texts* texts = nullptr;

    const localization::Texts& Texts() const { return texts ? *texts : localization::Texts::English(); }
};

// The localized texts the code-reading functions show.
namespace text_id = localization::message;

// Shows text lID (with its parameters) with the icon and the add-in's title; nothing when the
// context has no user interface or no texts.
void ShowMessage(const CodeContext& ctx, long lID, const std::vector<std::string>& vString, int iIcon);

}  // namespace vantix::code
