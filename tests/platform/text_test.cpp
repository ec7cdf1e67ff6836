/*
 * Runs wrap_words over a table of texts and widths and compares the lines it returns.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(WrapWords, BreaksAtBlanksAndInsideOnlyTooLongWords) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        std::size_t columns;
        Lines lines;
    };
    // In "a abcdefghijkl" the long word starts a line of its own, is cut after 10 letters and
    // leaves "kl". Width 0 gives no lines at all.
    const Case cases[] = {
        {"", 10, {}},
        {"short", 10, {"short"}},
        {"wall.tex: line 3: a number", 10, {"wall.tex:", "line 3: a", "number"}},
        {"exactly 10", 10, {"exactly 10"}},
        {"  blanks   between  ", 10, {"blanks", "between"}},
        {"abcdefghijklmnopqrstuvwxyz", 10, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
        {"a abcdefghijkl", 10, {"a", "abcdefghij", "kl"}},
        {"anything", 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap_words(c.text, c.columns), c.lines) << c.text;
}
