/*
 * Checks the text form of numbers and names from both sides: number_text and append_number turn
 * floats into text, and a TextReader gives numbers and names back. Tables pair a float with its
 * text, and on the reading side each text goes through numbers_of, which calls read_number until
 * it refuses. The reader keeps its place between calls, so numbers and names can be taken from it
 * in turn. The sweep over radii joins both directions by writing, reading and writing again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/text_form.h"

namespace {

// Used in both directions: the text is the expected output when writing and the input when
// reading.
struct NumberCase {
    float value;
    const char* text;
};

// Reads every number of the text; stops at the first item that is no number.
std::vector<float> numbers_of(std::string_view text) {
    TextReader reader = make_text_reader(text);
    std::vector<float> numbers;
    float value = 0.0f;
    while (read_number(reader, value)) numbers.push_back(value);
    // The vector looks the same whether the text ended or an item was refused, so callers check
    // the count as well as the values.
    return numbers;
}

}  // namespace

TEST(NumberText, WritesTheOneNumberForm) {
    // The first character is a blank or the minus sign, and a blank closes the number. At most
    // seven digits are kept, so 14.142136 becomes 14.14214. The plain form reaches seven decimals:
    // .0000001 fits, while 0.00000015 would need eight and becomes 1.5E-07.
    const NumberCase cases[] = {
        {0.2f, " .2 "},
        {15.0f, " 15 "},
        {0.0f, " 0 "},
        {-3.0f, "-3 "},
        {14.142136f, " 14.14214 "},
        {std::sqrt(2.0f), " 1.414214 "},
        {0.1f, " .1 "},
        {0.7f, " .7 "},
        {-0.0f, " 0 "},
        {0.5f, " .5 "},
        {-0.25f, "-.25 "},
        {2.5f, " 2.5 "},
        {100.0f, " 100 "},
        {32767.0f, " 32767 "},
        {-32768.0f, "-32768 "},
        {399.99f, " 399.99 "},
        {123.4567f, " 123.4567 "},
        {1234567.0f, " 1234567 "},
        {9999999.0f, " 9999999 "},
        {0.0000001f, " .0000001 "},
        {0.1234567f, " .1234567 "},
        // Only values no texture file holds take the exponent form.
        {12345678.0f, " 1.234568E+07 "},
        {10000000.0f, " 1E+07 "},
        {-2.5e9f, "-2.5E+09 "},
        {0.00000015f, " 1.5E-07 "},
        {0.012345678f, " 1.234568E-02 "},
        {3.0e38f, " 3E+38 "},
        // Exact halves at the eighth digit round to even, as printf does.
        {12345675.0f, " 1.234568E+07 "},
        {12345665.0f, " 1.234566E+07 "},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.value;
    std::string line;
    // Each number brings its own blanks, so numbers are appended with no separator: two blanks
    // stand before a positive number, and a minus takes the place of the second.
    for (float v : {0.0f, 5.0f, -10.0f, 0.0f, 15.0f, 0.0f}) append_number(line, v);
    EXPECT_EQ(line, " 0  5 -10  0  15  0 ");
}

TEST(NumberText, ValuesThatNoReaderTakesBackBecomeNumbers) {
    EXPECT_EQ(number_text(NAN), " 0 ");
    // The largest float cut to seven digits is 3.402823E+38, which lies below the true maximum and
    // so stays finite when read back.
    EXPECT_EQ(number_text(INFINITY), " 3.402823E+38 ");
    EXPECT_EQ(number_text(-INFINITY), "-3.402823E+38 ");
}

TEST(ReadNumber, TakesEveryWrittenFormAndTheExponentForm) {
    // Reading accepts more than is written: a plus sign, a bare trailing point, and D as an
    // exponent letter, so 2D3 is 2000. 16777217 lies halfway between two floats and goes to the
    // even one, 16777216.
    const NumberCase cases[] = {
        {0.2f, " .2 "},
        {15.0f, " 15 "},
        {0.0f, " 0 "},
        {-3.0f, "-3 "},
        {14.14214f, "14.14214"},
        {1.414214f, " 1.414214 "},
        {-0.5f, "-.5"},
        {5.0f, "5."},
        {4.0f, "+4"},
        {0.0f, "-0"},
        {1.5e7f, "1.5E+07"},
        {1.5e7f, "1.5e7"},
        {2000.0f, "2D3"},
        {2e-3f, "2d-3"},
        {0.0f, "1e-50"},
        {1e-45f, "1e-45"},
        {12345678.0f, "12345678"},
        {16777216.0f, "16777217"},
        {0.0f, "0000000000000000000000000000000"},
    };
    for (const NumberCase& c : cases) {
        const std::vector<float> numbers = numbers_of(c.text);
        // The assertion has to come first, since a refused text leaves the vector empty and
        // numbers[0] would read past its end.
        ASSERT_EQ(numbers.size(), 1u) << c.text;
        EXPECT_EQ(numbers[0], c.value) << c.text;
    }
}

// Long forms round once, to the nearest float (ties to even), at the top of the
// range too; one too small for a float is zero of its sign. The browser build's
// library reads these with the same function as the desktop's.
TEST(ReadNumber, LongFormsRoundToTheNearestFloat) {
    // 1.000000059604644775390625 is 1 + 2^-24, exactly between 1 and the next float. One more in
    // the last digit must tip it upwards; rounding to double first would lose that digit and give
    // 1.
    const std::vector<NumberCase> cases{
        {1.0f, "1.000000059604644775390625"},         // halfway: to even
        {1.00000012f, "1.000000059604644775390626"},  // just above halfway
        {0.1f, "0.1000000000000000055511151231257827"},
        {3.40282347e38f, "3.4028235E+38"},
        {3.40282347e38f, "3.40282356e38"},    // below halfway to the next power
        {1.17549435e-38f, "1.17549435e-38"},  // the smallest normal float
        {-1e-45f, "-1.4e-45"},                // the smallest subnormal, negative
    };
    for (const NumberCase& c : cases) {
        const std::vector<float> numbers = numbers_of(c.text);
        ASSERT_EQ(numbers.size(), 1u) << c.text;
        EXPECT_EQ(numbers[0], c.value) << c.text;
    }
    const std::vector<float> tiny = numbers_of("-1e-50");
    ASSERT_EQ(tiny.size(), 1u);
    EXPECT_EQ(tiny[0], 0.0f);
    // -0.0f compares equal to 0.0f, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(tiny[0]));
    EXPECT_TRUE(numbers_of("3.40282357e38").empty());  // rounds past the largest float
}

TEST(ReadNumber, RefusesItemsThatAreNoNumberAndStandsAtThem) {
    // The leading 7 shows that the reader works up to the bad item.
    for (const char* item : {"abc", "1.2.3", "--1", "1e", "1e+", "inf", "nan", "0x10", "1e39", "-",
                             ".", "+", "12a", "1,5x", "E5", "1 -", "\x01"}) {
        const std::string text = std::string("  7 ") + item;
        TextReader reader = make_text_reader(text);
        float value = 0.0f;
        ASSERT_TRUE(read_number(reader, value)) << item;
        const std::size_t before = reader.position;
        // Two reads are needed because "1 -" starts with a good number; the refusal comes at the
        // second item.
        const bool read = read_number(reader, value) && read_number(reader, value);
        EXPECT_FALSE(read) << item;
        // This is how a caller tells a refused item from the end of the text.
        EXPECT_FALSE(at_end(reader)) << item;
        EXPECT_GE(reader.position, before) << item;
    }
}

TEST(ReadNumber, SeparatorsAreBlanksCommasAndLineEnds) {
    const std::vector<float> expected{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(numbers_of(" 1  2  3  4 \r\n 5  6 \r\n 7  8 \r\n"), expected);
    EXPECT_EQ(numbers_of("1 2 3 4\n5 6\n7 8\n"), expected);
    EXPECT_EQ(numbers_of("1,2,3,4\r\n5 , 6\r7,8"), expected);
    // The \x1a ends the text, so 9 and 10 are not returned.
    EXPECT_EQ(numbers_of("1 2 3 4 5 6 7 8\x1a 9 10"), expected);
    // An empty item between two commas is no number.
    EXPECT_EQ(numbers_of("1,,2"), std::vector<float>{1});
}

TEST(ReadNumber, CountsLines) {
    // CR LF, LF alone and CR alone each count as one line end.
    TextReader reader = make_text_reader(" 1 \r\n 2 \n 3 \r 4 ");
    float value = 0.0f;
    std::vector<int> lines;
    while (read_number(reader, value)) lines.push_back(item_line(reader));
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(at_end(reader));
    EXPECT_EQ(end_line(reader), 4);
    // A line end at the very end opens no further line: the result is 2, not 3.
    EXPECT_EQ(end_line(make_text_reader(" 1 \r\n 2 \r\n")), 2);
}

TEST(ReadName, TakesTheWholeLineWithoutItsLeadingBlanks) {
    TextReader reader = make_text_reader(" .2 \r\n  lead  \r\n0,5\n.7\r\n\r\nlast");
    float value = 0.0f;
    std::string name;
    ASSERT_TRUE(read_number(reader, value));
    // The blank and line end left behind .2 give no empty name, but the empty line further down
    // does. Trailing blanks are kept, and ".7" is a name here although it would read as a number.
    const std::vector<std::string> expected{"lead  ", "0,5", ".7", "", "last"};
    for (const std::string& want : expected) {
        ASSERT_TRUE(read_name(reader, name));
        EXPECT_EQ(name, want);
    }
    EXPECT_FALSE(read_name(reader, name));
}

TEST(ReadName, EndsAtTheEndOfFileMark) {
    TextReader reader = make_text_reader("door\x1arest\r\n");
    std::string name;
    ASSERT_TRUE(read_name(reader, name));
    EXPECT_EQ(name, "door");
    EXPECT_FALSE(read_name(reader, name));
    EXPECT_TRUE(at_end(make_text_reader("\x1a 1 2 3")));
}

TEST(ItemText, ShowsTheItemSafelyForAMessage) {
    // The literal is split because a hex escape takes every hex digit that follows: "\x02b" would
    // be a single character.
    TextReader reader = make_text_reader(
        "  a\x02"
        "b,c");
    float value = 0.0f;
    EXPECT_FALSE(read_number(reader, value));
    EXPECT_EQ(item_text(reader), "a\\x02b");
    EXPECT_EQ(item_text(make_text_reader("\x1b[2J\xff")), "\\x1b[2J\\xff")
        << "no escape reaches a terminal";
    // Long items are cut to 24 characters before the dots.
    EXPECT_EQ(item_text(make_text_reader(std::string(100, 'x'))), std::string(24, 'x') + "...");
}

TEST(NumberText, RadiiReadBackToTheSameCircle) {
    // Every radius the editor can make: the square root of a whole number below 400 squared.
    for (int n = 0; n < 160000; ++n) {
        const float radius = std::sqrt(static_cast<float>(n));
        const std::string text = number_text(radius);
        const std::vector<float> back = numbers_of(text);
        ASSERT_EQ(back.size(), 1u) << text;
        // Seven digits are off by at most 5e-7 of the value, and the nearest float adds about
        // 6e-8, which stays under 6e-7. For n = 0 the tolerance is zero, so the match must be
        // exact.
        ASSERT_NEAR(back[0], radius, 6e-7f * radius) << text;
        // A root of a whole number is never a half, as (k + .5)² ends in .25. Near 400 it stays
        // about .0003 away from one, while writing moves it by at most .00005.
        ASSERT_EQ(std::nearbyint(back[0]), std::nearbyint(radius)) << text;
        ASSERT_EQ(number_text(back[0]), text);  // a second save writes the same digits
    }
}

TEST(RoundToInteger, RoundsHalvesToEvenAndKeepsLargeValues) {
    EXPECT_EQ(round_to_integer(2.5f), 2.0f);
    EXPECT_EQ(round_to_integer(3.5f), 4.0f);
    EXPECT_EQ(round_to_integer(-2.5f), -2.0f);
    EXPECT_EQ(round_to_integer(12.4f), 12.0f);
    EXPECT_EQ(round_to_integer(40000.5f), 40000.0f);
    EXPECT_EQ(round_to_integer(-1e9f), -1e9f);
}
