// Sorting the procedures of every module of real and generated projects, by every key: nothing is
// lost or changed but the order and the blank lines between procedures, and sorting is
// idempotent.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "corpus_generator.h"
#include "settings/sort_procedures/sort_procedures.h"
#include "sort_procedures_test_support.h"

namespace vantix::settings {
namespace {

using testing::LoadedEditor;

// Only direct subfolders are listed. They are sorted because directory_iterator's order is
// unspecified, and the folders should be checked in a fixed order. A missing parent makes
// directory_iterator throw.
std::vector<std::string> ProjectFolders(const std::filesystem::path& parent) {
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(parent))
        if (entry.is_directory()) folders.push_back(entry.path().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// Only spaces count as blank: "" and "   " are blank, a line holding a tab is not.
bool bIsBlank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

// Splits on LF and drops one CR from each line's end, so "a\r\nb\r\n" gives {"a", "b", ""}. A
// trailing newline yields a final empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

// The text's non-blank lines, sorted.
std::vector<std::string> NonBlankLines(const std::string& text) {
    // Sorting removes order from the comparison and dropping blanks removes spacing. Those are
    // exactly the two things a sort may change.
    std::vector<std::string> lines;
    for (std::string& line : SplitLines(text))
        if (!bIsBlank(line)) lines.push_back(std::move(line));
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A procedure's range as reported can reach into the module's fixed header or its trailing lines.
// The range is first clamped to the part the sort may move, then blank lines are trimmed from both
// ends. The result compares equal however many empty lines surround the block.
std::string sTrimmedBlock(host::CodeModule& code, const code::ProcedureRef& procedure, const BlockLayout& layout) {
    const long start = std::max(procedure.StartLine, layout.lFixedLines + 1);
    // The last line is clamped the same way, so it never reaches the module's last lTrailingLines
    // lines.
    const long end =
        std::min(procedure.StartLine + procedure.CountLines - 1, code.CountOfLines() - layout.lTrailingLines);
    std::vector<std::string> lines = SplitLines(code.Lines(start, end - start + 1));
    while (!lines.empty() && bIsBlank(lines.back())) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && bIsBlank(lines[first])) ++first;
    std::string text;
    for (std::size_t i = first; i < lines.size(); ++i) text += lines[i] + "\n";
    return text;
}

// Each procedure's block without its blank ends, by name and kind.
std::map<std::string, std::string> Blocks(host::CodeModule& code) {
    // The layout is taken once, before any blocks are extracted, and used for all of them.
    std::map<std::string, std::string> blocks;
    const BlockLayout layout = objExamineBlocks(code);
    for (const code::ProcedureRef& procedure : code::colGetProcedures(code))
        blocks[procedure.Name + "_" + std::to_string(procedure.ProcKind)] = sTrimmedBlock(code, procedure, layout);
    return blocks;
}

std::string sText(host::CodeModule& code) { return code.Lines(1, code.CountOfLines()); }

// Totals across all folders. procedures feeds the final guard against a run that checked nothing.
struct Checked {
    int modules = 0;
    int procedures = 0;
    int refused = 0;
};

void CheckFolder(const std::string& folder, Checked& checked) {
    LoadedEditor editor({folder});
    for (auto& project : editor.loaded.projects) {
        for (std::size_t i = 0; i < project.components.size(); ++i) {
            auto code = project.memoryComponents[i]->Code();
            // Components without a code module are skipped.
            if (!code) continue;
            const auto procedures = code::colGetProcedureDeclarations(editor.Context(), *code, true);
            // Modules with no procedure declarations have nothing to sort and are not counted.
            if (!procedures || procedures->Count() == 0) continue;
            const std::string where = project.components[i].path;
            // A module with a procedure that must stay in place has to be refused untouched: the
            // text is compared before and after. Such modules are counted as refused, not as
            // sorted.
            if (!sFindUnmovableProcedure(*code).empty()) {
                const std::string before = sText(*code);
                const auto order = colSortProcedures(*procedures, ProcedureSortKey::Name);
                EXPECT_EQ(RewriteProcedures(*code, order, {}), RewriteOutcome::Refused) << where;
                EXPECT_EQ(sText(*code), before) << where;
                ++checked.refused;
                continue;
            }
            // Snapshots taken before any sort: the non-blank lines of both the module and its
            // rendered file, every block, and the fixed header and trailing text. Every key's
            // result is compared with these same snapshots.
            const std::vector<std::string> lines = NonBlankLines(sText(*code));
            const std::vector<std::string> fileLines =
                NonBlankLines(host::files::RenderComponent(project.components[i], *code));
            const std::map<std::string, std::string> blocks = Blocks(*code);
            const std::string fixed = code->Lines(1, objExamineBlocks(*code).lFixedLines);
            // trailingLines can be 0. Lines is then not called, and the empty string stands for no
            // trailing text.
            const long trailingLines = objExamineBlocks(*code).lTrailingLines;
            const std::string trailing =
                trailingLines > 0 ? code->Lines(code->CountOfLines() - trailingLines + 1, trailingLines) : "";
            ++checked.modules;
            checked.procedures += static_cast<int>(procedures->Count());
            // The three keys run one after another on the same module, so each sort starts from
            // the order the previous key left.
            for (ProcedureSortKey key : {ProcedureSortKey::Name, ProcedureSortKey::Kind, ProcedureSortKey::Scope}) {
                // Declarations are read again because the previous rewrite moved lines.
                const auto current = code::colGetProcedureDeclarations(editor.Context(), *code, true);
                ASSERT_TRUE(current) << where;
                const std::vector<SortedProcedure> order = colSortProcedures(*current, key);
                ASSERT_EQ(RewriteProcedures(*code, order, {}), RewriteOutcome::Done) << where;
                const std::string once = sText(*code);

                // The order actually placed is rebuilt from the rewritten module, and must equal
                // the order that was asked for.
                std::vector<SortedProcedure> placed;
                for (const code::ProcedureRef& procedure : code::colGetProcedures(*code)) {
                    const auto declaration =
                        code::objGetProcedureDeclarationInfo(*code, procedure.Name, procedure.ProcKind);
                    ASSERT_TRUE(declaration) << where << " " << procedure.Name;
                    placed.push_back({declaration->DeclarationType, procedure.Name});
                }
                EXPECT_EQ(placed, order) << where;
                EXPECT_EQ(NonBlankLines(once), lines) << where;
                EXPECT_EQ(code->Lines(1, objExamineBlocks(*code).lFixedLines), fixed) << where;
                EXPECT_EQ(trailingLines > 0 ? code->Lines(code->CountOfLines() - trailingLines + 1, trailingLines) : "",
                          trailing)
                    << where;
                const std::map<std::string, std::string> moved = Blocks(*code);
                // Every block from before must still exist with the same trimmed text, wherever it
                // now sits.
                for (const auto& [key, block] : blocks) {
                    auto found = moved.find(key);
                    ASSERT_NE(found, moved.end()) << where << " lost " << key;
                    EXPECT_EQ(found->second, block) << where << " " << key;
                }
                // The rendered file, attributes included, must keep the same non-blank lines, so
                // nothing is lost outside the module text either.
                EXPECT_EQ(NonBlankLines(host::files::RenderComponent(project.components[i], *code)), fileLines)
                    << where;

                // Idempotence: sorting the sorted module again by the same key must leave its text
                // unchanged, byte for byte.
                const auto again = code::colGetProcedureDeclarations(editor.Context(), *code, true);
                ASSERT_TRUE(again) << where;
                ASSERT_EQ(RewriteProcedures(*code, colSortProcedures(*again, key), {}), RewriteOutcome::Done);
                EXPECT_EQ(sText(*code), once) << where << " sorted twice";
            }
        }
    }
}

TEST(SortProceduresProperty, KeepsEveryLineAndBlockAndIsIdempotent) {
    // Example projects, real projects from the fixtures, and one generated corpus are all checked.
    std::vector<std::string> folders = ProjectFolders(VANTIX_EXAMPLES);
    for (const std::string& folder : ProjectFolders(std::string(VANTIX_TEST_FIXTURES) + "/real"))
        folders.push_back(folder);
    const std::filesystem::path generated =
        std::filesystem::path(VANTIX_TEST_OUTPUT) / ("sort_corpus_" + std::to_string(getpid()));
    bench::CorpusOptions options;
    options.targetLines = 30'000;
    options.modules = 15;
    bench::GenerateCorpus(generated.string(), options);
    folders.push_back(generated.string());

    Checked checked;
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        CheckFolder(folder, checked);
    }
    // The error_code overload of remove_all does not throw, so a failed cleanup does not fail the
    // test. A fatal assertion inside CheckFolder returns only from that call, so this cleanup
    // still runs.
    std::error_code error;
    std::filesystem::remove_all(generated, error);
    // The corpus alone holds hundreds of procedures; a loader that found none would pass vacuously.
    EXPECT_GT(checked.procedures, 500);
}

}  // namespace
}  // namespace vantix::settings
