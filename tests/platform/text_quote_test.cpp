#include <gtest/gtest.h>

#include <string_view>

#include "platform/text_quote.h"

namespace vantix::platform {
namespace {

// Review's run-by-name literals, form property values and Access definitions read their strings
// through this one reader.
TEST(TextQuote, ReadsALiteralWithDoubledQuotes) {
    struct Case {
        std::string_view text;
        std::size_t open;
        const char* expected;
        std::size_t end;
    };
    const Case cases[] = {
        {R"("Main")", 0, "Main", 6},
        {R"(Run "Module1.Main", 1)", 4, "Module1.Main", 18},
        {R"("say ""hi""" & x)", 0, R"(say "hi")", 12},
        {R"("")", 0, "", 2},
        {R"("""")", 0, R"(")", 4},
        // Unclosed: the rest of the line, and the end stands one past it.
        {R"("open)", 0, "open", 6},
        {R"("ends with a doubled "")", 0, R"(ends with a doubled ")", 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QuotedText quoted = ReadQuoted(c.text, c.open);
        EXPECT_EQ(quoted.text, c.expected);
        EXPECT_EQ(quoted.end, c.end);
    }
}

TEST(TextQuote, WrittenLiteralsReadBackWhole) {
    for (std::string_view text : {"", "plain", R"(")", R"("")", R"("/usr/bin/git" difftool)", R"(ends in ")"}) {
        SCOPED_TRACE(text);
        const std::string literal = WriteQuoted(text);
        const QuotedText quoted = ReadQuoted(literal);
        EXPECT_EQ(quoted.text, text);
        EXPECT_EQ(quoted.end, literal.size());
    }
    EXPECT_EQ(WriteQuoted(R"(say "hi")"), R"("say ""hi""")");
}

}  // namespace
}  // namespace vantix::platform
