/*
 * Reads the active code pane, module, component and project from the host, guarding every call so
 * that a failing read leaves that field empty. It also reads the cursor from the pane's selection
 * and counts line breaks in generated text.
 */
#include "generate/active_place.h"

#include "code/guarded.h"

namespace vantix::generate {

ActivePlace GetActivePlace(const GenerateContext& ctx) {
    using code::GuardedRead;
    ActivePlace place;
    host::VBE* vbe = ctx.code().vbe;
    if (!vbe) return place;
    place.pane = GuardedRead([&] { return vbe->ActiveCodePane(); }, std::shared_ptr<host::CodePane>());
    if (!place.pane) return place;
    place.module = GuardedRead([&] { return place.pane->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (place.module)
        place.component = GuardedRead([&] { return place.module->Parent(); }, std::shared_ptr<host::VBComponent>());
    // The project is read even when the module read failed, so callers can fill type lists without
    // a usable module.
    place.project = GuardedRead([&] { return vbe->ActiveVBProject(); }, std::shared_ptr<host::VBProject>());
    return place;
}

std::optional<Cursor> CursorOf(const ActivePlace& place) {
    if (!place.pane) return std::nullopt;
    Cursor cursor;
    long endLine = 0;
    long endColumn = 0;
    if (!code::GuardedCall([&] { place.pane->GetSelection(cursor.line, cursor.column, endLine, endColumn); }))
        return std::nullopt;
    return cursor;
}

long lCountLineBreaks(const std::string& sText) {
    long count = 0;
    // Counting only LF gives one break for each CR LF pair and one for each lone LF, so
    // "a\r\nb\nc" gives 2.
    for (char c : sText)
        if (c == '\n') ++count;
    return count;
}

}  // namespace vantix::generate
