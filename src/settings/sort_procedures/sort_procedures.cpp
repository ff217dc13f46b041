#include "settings/sort_procedures/sort_procedures.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

#include "host/host_error.h"
#include "platform/text_case.h"
#include "settings/reorderable_list/column_sorter.h"

namespace vantix::settings {
namespace {

constexpr const char* kProcedure = "SortProcedures";

struct KindName {
    int iDeclarationType;
    const char* sName;
};

constexpr KindName kKindNames[] = {
    {code::eDeclarationTypeSub, "Sub"},
    {code::eDeclarationTypeFunction, "Function"},
    {code::eDeclarationTypePropertyGet, "Property Get"},
    {code::eDeclarationTypePropertyLet, "Property Let"},
    {code::eDeclarationTypePropertySet, "Property Set"},
};

bool bIsBlankLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

std::vector<std::string_view> colSplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
}

// The block without the blank lines at its two ends; its line count is written to lCount.
std::string sTrimBlock(std::string_view text, long& lCount) {
    const std::vector<std::string_view> lines = colSplitLines(text);
    std::size_t first = 0;
    std::size_t last = lines.size();
    while (first < last && bIsBlankLine(lines[first])) ++first;
    while (last > first && bIsBlankLine(lines[last - 1])) --last;
    std::string trimmed;
    for (std::size_t i = first; i < last; ++i) {
        if (i > first) trimmed += "\r\n";
        trimmed += lines[i];
    }
    lCount = static_cast<long>(last - first);
    return trimmed;
}

// +1 for a line that opens a conditional compilation block, -1 for one that closes it.
int iDirectiveDepthChange(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] != '#') return 0;
    std::string word;
    for (std::size_t i = start + 1; i < line.size() && word.size() < 6; ++i) {
        if (!platform::bIsLetter1252(line[i])) {
            if ((line[i] == ' ' || line[i] == '\t') && word == "END") continue;
            break;
        }
        word += platform::chUpperCase1252(line[i]);
    }
    if (word == "IF") return 1;
    if (word == "ENDIF") return -1;
    return 0;
}

// A line that is not a statement: blank, a comment or a compiler directive.
bool bIsNotAStatement(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return true;
    const char ch = line[start];
    if (ch == '\'' || ch == '#') return true;
    return line.size() - start >= 4 && platform::bEqualsIgnoreCase1252(line.substr(start, 3), "Rem") &&
           (line[start + 3] == ' ' || line[start + 3] == '\t');
}

void Report(const RewriteServices& services, const host::HostError& error, const std::string& sStatement) {
    if (services.errorReport)
        services.errorReport(std::to_string(error.Number()), error.Description(), kProcedure, sStatement);
}

// Puts the module's text from before the rewrite back.
bool bRestoreModule(host::CodeModule& codeModule, const std::string& sOriginal) {
    try {
        const long lCount = codeModule.CountOfLines();
        if (lCount > 0) codeModule.DeleteLines(1, lCount);
        codeModule.InsertLines(1, sOriginal);
        return true;
    } catch (const host::HostError&) {
        return false;
    }
}

// The procedure blocks of the movable lines as they stood before the rewrite, in line order: each
// block's line count (the first without the fixed lines, the last without the trailing ones),
// summed by a binary indexed tree so that the lines of the blocks not yet moved above a block
// are counted in logarithmic time.
class MovableBlocks {
public:
    MovableBlocks(host::CodeModule& codeModule, const BlockLayout& layout) {
        std::vector<code::ProcedureRef> procedures;
        long lLastMovable = 0;
        try {
            procedures = code::colGetProcedures(codeModule);
            lLastMovable = codeModule.CountOfLines() - layout.lTrailingLines;
        } catch (const host::HostError&) {
            procedures.clear();
        }
        m_colTree.assign(procedures.size() + 1, 0);
        m_colMoved.assign(procedures.size(), false);
        for (const code::ProcedureRef& procedure : procedures) {
            const long lStart = std::max(procedure.StartLine, layout.lFixedLines + 1);
            const long lEnd = std::min(procedure.StartLine + procedure.CountLines - 1, lLastMovable);
            m_colLines.push_back(std::max(0L, lEnd - lStart + 1));
            // The editor finds a procedure by name and kind: the first of a duplicate answers.
            m_colKeys.emplace(std::make_pair(platform::sUpperCase1252(procedure.Name), procedure.ProcKind),
                              static_cast<long>(m_colLines.size() - 1));
        }
        for (std::size_t i = 0; i < m_colLines.size(); ++i) Add(i, m_colLines[i]);
    }

    // The block of that procedure if it has not moved yet, else -1.
    long Find(const std::string& sName, host::vbext_ProcKind eKind) const {
        const auto found = m_colKeys.find(std::make_pair(platform::sUpperCase1252(sName), eKind));
        if (found == m_colKeys.end() || m_colMoved[static_cast<std::size_t>(found->second)]) return -1;
        return found->second;
    }
    long FirstUnmoved() {
        while (m_lFirstUnmoved < static_cast<long>(m_colMoved.size()) &&
               m_colMoved[static_cast<std::size_t>(m_lFirstUnmoved)])
            ++m_lFirstUnmoved;
        return m_lFirstUnmoved;
    }
    long Lines(long lBlock) const { return m_colLines[static_cast<std::size_t>(lBlock)]; }
    // The lines of the blocks above it that have not moved.
    long LinesBefore(long lBlock) const {
        long lSum = 0;
        for (std::size_t i = static_cast<std::size_t>(lBlock); i > 0; i -= i & (~i + 1)) lSum += m_colTree[i];
        return lSum;
    }
    void Moved(long lBlock) {
        m_colMoved[static_cast<std::size_t>(lBlock)] = true;
        Add(static_cast<std::size_t>(lBlock), -Lines(lBlock));
    }

private:
    void Add(std::size_t index, long lDelta) {
        for (std::size_t i = index + 1; i < m_colTree.size(); i += i & (~i + 1)) m_colTree[i] += lDelta;
    }

    std::vector<long> m_colLines;
    std::vector<long> m_colTree;
    std::vector<bool> m_colMoved;
    std::map<std::pair<std::string, host::vbext_ProcKind>, long> m_colKeys;
    long m_lFirstUnmoved = 0;
};

}  // namespace

int iGetDeclarationTypeOfName(const std::string& sKindName) {
    for (const KindName& kind : kKindNames)
        if (sKindName == kind.sName) return kind.iDeclarationType;
    return code::eDeclarationTypeUnknown;
}

std::string sGetDeclarationTypeName(int iDeclarationType) {
    for (const KindName& kind : kKindNames)
        if (iDeclarationType == kind.iDeclarationType) return kind.sName;
    return {};
}

std::string sGetScopeName(int iScope) {
    switch (iScope) {
    case code::eDeclarationScopePrivate: return "Private";
    case code::eDeclarationScopeFriend: return "Friend";
    case code::eDeclarationScopePublic: return "Public";
    default: return {};
    }
}

host::vbext_ProcKind eProcKindOfDeclarationType(int iDeclarationType) {
    switch (iDeclarationType) {
    case code::eDeclarationTypePropertyGet: return host::vbext_pk_Get;
    case code::eDeclarationTypePropertyLet: return host::vbext_pk_Let;
    case code::eDeclarationTypePropertySet: return host::vbext_pk_Set;
    default: return host::vbext_pk_Proc;
    }
}

std::string sSortColumnText(const code::DeclarationInfo& procedure, ProcedureSortKey eKey) {
    switch (eKey) {
    case ProcedureSortKey::Scope: return sGetScopeName(procedure.Scope);
    case ProcedureSortKey::Kind: return sGetDeclarationTypeName(procedure.DeclarationType);
    case ProcedureSortKey::Name: return procedure.Name;
    }
    return {};
}

std::vector<SortedProcedure> colSortProcedures(const code::DeclarationCollection& procedures, ProcedureSortKey eKey) {
    struct Row {
        std::string sText;
        SortedProcedure procedure;
    };
    std::vector<Row> rows;
    rows.reserve(procedures.Items().size());
    for (const auto& procedure : procedures)
        rows.push_back({sSortColumnText(*procedure, eKey), {procedure->DeclarationType, procedure->Name}});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return bColumnTextLess(a.sText, b.sText); });
    std::vector<SortedProcedure> order;
    order.reserve(rows.size());
    for (Row& row : rows) order.push_back(std::move(row.procedure));
    return order;
}

std::string sFindUnmovableProcedure(host::CodeModule& codeModule) { return objExamineBlocks(codeModule).sUnmovable; }

BlockLayout objExamineBlocks(host::CodeModule& codeModule) {
    BlockLayout layout;
    try {
        layout.lFixedLines = codeModule.CountOfDeclarationLines();
        const std::vector<code::ProcedureRef> procedures = code::colGetProcedures(codeModule);
        if (procedures.empty()) return layout;
        // The module read once; the blocks are views of its lines.
        const std::string sModule = codeModule.Lines(1, codeModule.CountOfLines());
        const std::vector<std::string_view> moduleLines = colSplitLines(sModule);
        auto linesOf = [&moduleLines](long lStart, long lCount) {
            const std::size_t first = std::min(moduleLines.size(), static_cast<std::size_t>(std::max(1L, lStart) - 1));
            const std::size_t last =
                std::min(moduleLines.size(), first + static_cast<std::size_t>(std::max(0L, lCount)));
            return std::vector<std::string_view>(moduleLines.begin() + static_cast<std::ptrdiff_t>(first),
                                                 moduleLines.begin() + static_cast<std::ptrdiff_t>(last));
        };
        // Conditional blocks open before the line at hand.
        int iDepth = 0;
        for (std::string_view line : linesOf(1, layout.lFixedLines)) iDepth += iDirectiveDepthChange(line);
        for (const code::ProcedureRef& procedure : procedures) {
            const bool bLast = &procedure == &procedures.back();
            // Only the first block can start inside a block the declarations opened; the lines
            // that close it above the first procedure stay with the declarations.
            bool bClosing = iDepth > 0;
            bool bMovable = true;
            std::vector<std::string_view> lines = linesOf(procedure.StartLine, procedure.CountLines);
            if (bLast) {
                std::size_t end = lines.size();
                while (end > 0 && bIsNotAStatement(lines[end - 1])) --end;
                std::size_t trailing = end;
                while (trailing < lines.size() && bIsBlankLine(lines[trailing])) ++trailing;
                layout.lTrailingLines = static_cast<long>(lines.size() - trailing);
                lines.resize(trailing);
            }
            for (std::size_t i = 0; i < lines.size() && bMovable; ++i) {
                const long lLine = procedure.StartLine + static_cast<long>(i);
                if (bClosing && lLine >= procedure.BodyLine) bMovable = false;
                iDepth += iDirectiveDepthChange(lines[i]);
                if (iDepth < 0) bMovable = false;
                if (bClosing && iDepth == 0) {
                    layout.lFixedLines = lLine;
                    bClosing = false;
                }
            }
            if (!bMovable || iDepth != 0) {
                layout.sUnmovable = procedure.Name;
                return layout;
            }
        }
    } catch (const host::HostError&) {}
    return layout;
}

RewriteOutcome RewriteProcedures(host::CodeModule& codeModule, const std::vector<SortedProcedure>& order,
                                 const RewriteServices& services) {
    if (order.empty()) return RewriteOutcome::Done;
    const BlockLayout layout = objExamineBlocks(codeModule);
    if (!layout.sUnmovable.empty()) return RewriteOutcome::Refused;
    std::string sOriginal;
    long lLine = 0;
    try {
        sOriginal = codeModule.Lines(1, codeModule.CountOfLines());
        lLine = layout.lFixedLines + 1;
    } catch (const host::HostError& error) {
        Report(services, error, "sLines = .Lines(1, .CountOfLines)");
        return RewriteOutcome::Failed;
    }
    // A failure part way restores the whole module, so the user never loses a block that was
    // already taken out; only when that fails too does the report carry the block's text.
    auto fail = [&](const host::HostError& error, const std::string& sStatement, const std::string& sBlock) {
        const bool bRestored = bRestoreModule(codeModule, sOriginal);
        Report(services, error, bRestored || sBlock.empty() ? sStatement : sStatement + "\r\n\r\n" + sBlock);
        return RewriteOutcome::Failed;
    };

    // Where each block stands is worked out here rather than asked of the editor after every edit
    // (which would read the whole module again each time). The blocks tile the movable lines; the
    // moved ones go above the rest, and the empty lines each insertion leaves below itself belong
    // to the first block not yet moved, which takes them with it when it moves.
    MovableBlocks blocks(codeModule, layout);
    long lPendingBlanks = 0;
    const long lTotal = static_cast<long>(order.size());
    for (long n = 0; n < lTotal; ++n) {
        const SortedProcedure& procedure = order[static_cast<std::size_t>(n)];
        const bool bGoOn = !services.progress || services.progress((n + 1) * 100 / lTotal);
        const long lBlock = blocks.Find(procedure.Name, eProcKindOfDeclarationType(procedure.DeclarationType));
        if (lBlock < 0) return RewriteOutcome::Stopped;
        const bool bFirst = lBlock == blocks.FirstUnmoved();
        const long lStart = bFirst ? lLine : lLine + lPendingBlanks + blocks.LinesBefore(lBlock);
        const long lCount = blocks.Lines(lBlock) + (bFirst ? lPendingBlanks : 0);
        if (lCount <= 0) return RewriteOutcome::Stopped;

        std::string sBlock;
        try {
            sBlock = codeModule.Lines(lStart, lCount);
        } catch (const host::HostError& error) {
            return fail(error, "sLines = .Lines(lInitialProcLine, lProcedureLinesCount)", {});
        }
        if (!sBlock.empty()) {
            try {
                codeModule.DeleteLines(lStart, lCount);
            } catch (const host::HostError& error) {
                return fail(error, "Call .DeleteLines(lInitialProcLine, lProcedureLinesCount)", sBlock);
            }
            long lKept = 0;
            const std::string sText = "\r\n" + sTrimBlock(sBlock, lKept);
            try {
                codeModule.InsertLines(lLine, "");
                codeModule.InsertLines(lLine, sText);
            } catch (const host::HostError& error) {
                return fail(error, "Call .InsertLines(lLine, sLines)", sBlock);
            }
            lLine += lKept + 1;
            blocks.Moved(lBlock);
            lPendingBlanks = bFirst ? 1 : lPendingBlanks + 1;
        }
        if (!bGoOn) return RewriteOutcome::Stopped;
    }
    return RewriteOutcome::Done;
}

}  // namespace vantix::settings
