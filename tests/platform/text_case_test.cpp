#include <gtest/gtest.h>

#include <map>

#include "platform/text_case.h"

namespace vantix::platform {
namespace {

TEST(TextCase, FollowsWindows1252) {
    struct Case {
        std::string lower;
        std::string upper;
    };
    const Case cases[] = {{"abc xyz", "ABC XYZ"},   {"\xF1" "and\xFA", "\xD1" "AND\xDA"},
                          {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"}, {"\xE0\xFE", "\xC0\xDE"},
                          {"1_$", "1_$"}};
    for (const Case& c : cases) {
        EXPECT_EQ(sUpperCase1252(c.lower), c.upper);
        EXPECT_EQ(sLowerCase1252(c.upper), c.lower);
    }
    // Division and multiplication signs and the sharp s have no other case.
    EXPECT_EQ(sUpperCase1252("\xF7\xDF"), "\xF7\xDF");
    EXPECT_EQ(sLowerCase1252("\xD7"), "\xD7");
    EXPECT_EQ(sUpperCase1252("\xB5"), "\xB5");
}

TEST(TextCase, ComparesAndOrdersWithoutRegardToCase) {
    EXPECT_TRUE(bEqualsIgnoreCase1252("Se\xF1or", "SE\xD1OR"));
    EXPECT_FALSE(bEqualsIgnoreCase1252("a", "ab"));
    std::map<std::string, int, CaseInsensitiveLess> map;
    map["Key"] = 1;
    map["KEY"] = 2;
    map["b"] = 3;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map["key"], 2);
    EXPECT_EQ(map.begin()->first, "b");
}

}  // namespace
}  // namespace vantix::platform
