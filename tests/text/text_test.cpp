/*
 * Checks two text functions against tables of inputs and exact results: wrapping words into lines
 * of limited width, and making bytes fit to show by escaping what is not printable UTF-8. Each
 * table row is independent, and a failed row prints its text or description.
 */
#include "text/text.h"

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
    // With 10 columns, "wall.tex:" takes 9, so "line" starts a new line. In "a abcdefghijkl" the
    // 12-letter word does not fill up the line of "a": it starts its own and is cut into 10 and 2.
    // No words, or no columns, give no lines.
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

TEST(SafeText, PrintableUtf8AsItIsEveryOtherByteEscaped) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string shown;
    };
    // The explicit length 9 keeps the bytes after the embedded NUL, where a plain literal would
    // end. Literals are split after \x9b and \x82 because a hex escape takes in every hex digit
    // that follows, such as the 3 of "31m" or the A.
    const Case cases[] = {
        {"plain text", "house 1.tex", "house 1.tex"},
        {"characters of two, three and four bytes", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"terminal escapes", "\x1b[2J\x1b]0;x\x07", "\\x1b[2J\\x1b]0;x\\x07"},
        {"line ends, tabs, NUL and DEL", std::string("a\nb\r\tc\0d\x7f", 9),
         "a\\x0ab\\x0d\\x09c\\x00d\\x7f"},
        {"a C1 control (CSI) as UTF-8",
         "\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},
        {"the first character after the C1 controls", "\xc2\xa0", "\xc2\xa0"},
        {"a lone continuation byte and a byte never in UTF-8", "\x80\xff", "\\x80\\xff"},
        {"overlong forms", "\xc0\xaf\xe0\x80\xaf", "\\xc0\\xaf\\xe0\\x80\\xaf"},
        {"a surrogate and a code past U+10FFFF", "\xed\xa0\x80\xf4\x90\x80\x80",
         "\\xed\\xa0\\x80\\xf4\\x90\\x80\\x80"},
        {"a character cut at the end", "caf\xc3", "caf\\xc3"},
        {"a character cut by another",
         "\xe2\x82"
         "A",
         "\\xe2\\x82A"},
        {"a backslash is printable", "a\\x1b", "a\\x1b"},
    };
    for (const Case& c : cases) EXPECT_EQ(safe_text(c.bytes), c.shown) << c.what;
}
