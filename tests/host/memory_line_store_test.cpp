// The module line store against a plain vector of strings: the same edits must leave the same
// lines, through buffer growth, compaction and lines copied from the store itself.

#include <gtest/gtest.h>

#include <random>

#include "host/memory/line_store.h"

namespace vantix::host::memory {
namespace {

TEST(LineStore, EditsMatchAVectorOfStrings) {
    std::mt19937 random(7);
    LineStore store;
    std::vector<std::string> model;
    auto text = [&](std::size_t length) { return std::string(length, static_cast<char>('a' + random() % 26)); };
    for (int step = 0; step < 20000; ++step) {
        const std::size_t n = model.size();
        switch (n == 0 ? 0 : random() % 5) {
        case 0: {
            std::string line = text(random() % 40);
            store.PushBack(line);
            model.push_back(line);
            break;
        }
        case 1: {  // a line replaced by a long one, which soon makes most of the buffer unused
            std::size_t at = random() % n;
            std::string line = text(random() % 400);
            store.Set(at, line);
            model[at] = line;
            break;
        }
        case 2: {  // a line copied from another line of the store itself
            std::size_t from = random() % n, to = random() % n;
            store.Set(to, store[from]);
            model[to] = model[from];
            break;
        }
        case 3: {
            std::size_t at = random() % (n + 1);
            std::vector<std::string> lines{text(3), text(0), text(25)};
            store.Insert(at, lines);
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), lines.begin(), lines.end());
            break;
        }
        case 4: {
            std::size_t at = random() % n;
            std::size_t count = std::min<std::size_t>(1 + random() % 3, n - at);
            store.Erase(at, count);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at),
                        model.begin() + static_cast<std::ptrdiff_t>(at + count));
            break;
        }
        }
        if (step % 997 == 0) {
            ASSERT_EQ(store, model) << "step " << step;
            // A copy has the same lines and edits apart from the original.
            LineStore copy(store);
            ASSERT_EQ(copy, model) << "step " << step;
            copy.Insert(0, std::vector<std::string>{text(500)});
            ASSERT_EQ(store, model) << "step " << step;
        }
    }
    EXPECT_EQ(store, model);
    EXPECT_EQ(store.ToVector(), model);
    EXPECT_EQ(LineStore(model), store);
}

// Numbering rewrites every line a few bytes longer, one after another: the store must stay close
// to the text it holds instead of keeping the old text beside the new, since a large project's
// memory is mostly this text.
TEST(LineStore, RewritingEveryLineLongerKeepsMemoryNearTheText) {
    std::vector<std::string> lines;
    for (int i = 0; i < 20000; ++i)
        lines.push_back("    x = x + " + std::to_string(i) + " ' a statement of ordinary length");
    LineStore store(lines);
    std::size_t text = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = std::to_string(10 * (i + 1)) + " " + lines[i];
        store.Set(i, lines[i]);
        text += lines[i].size();
    }
    EXPECT_EQ(store, lines);
    EXPECT_LE(store.capacity(), text + 3 * text / 4);
}

TEST(LineStore, PushBackOfItsOwnLine) {
    LineStore store(std::vector<std::string>{"first line"});
    for (int i = 0; i < 2000; ++i) store.PushBack(store[0]);  // the buffer moves as it grows
    for (std::string_view line : store) ASSERT_EQ(line, "first line");
}

}  // namespace
}  // namespace vantix::host::memory

namespace vantix::host::memory {
namespace {

// Lines taken as places in one text (as the loader takes them from a file) edit like any others;
// the text between them (a file's header) is no line.
TEST(LineStore, LinesPlacedInOneText) {
    LineStore store;
    store.AssignText("HEADER\r\nfirst\r\nsecond", 2);
    store.PushBackPlace(8, 5);
    store.PushBackPlace(15, 6);
    EXPECT_EQ(store, (std::vector<std::string>{"first", "second"}));
    store.Set(0, "a much longer first line");
    store.Insert(1, std::vector<std::string>{"middle"});
    store.Set(2, "2nd");
    EXPECT_EQ(store, (std::vector<std::string>{"a much longer first line", "middle", "2nd"}));
}

}  // namespace
}  // namespace vantix::host::memory
