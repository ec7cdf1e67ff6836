/*
 * Checks that any tile name turns into a usable file stem, with replaced characters, names of dots
 * alone and long names covered, and that equal results are then told apart by numbers. Clean-up
 * comes first, so names that differ at the start can still clash.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/safe_names.h"

TEST(SafeNames, ATileNameBecomesAFileNameThatStaysInItsFolder) {
    struct Case {
        std::string name;
        std::string stem;
    };
    const Case cases[] = {
        {"door", "door"},
        {"brick-wall_2.old", "brick-wall_2.old"},
        {"../../x", ".._.._x"},
        {"a/b", "a_b"},
        {"/abs", "_abs"},
        {"back\\slash", "back_slash"},
        {"two words", "two_words"},
        {"caf\xc3\xa9", "caf_"},  // one character of two bytes: one '_'
        {"\xff\xfe", "__"},       // bytes that are no UTF-8: one each
        {"C:\\tiles\\t?*", "C__tiles_t__"},
        {".", "_"},
        {"..", "_"},
        {"....", "_"},
        {"", "_"},
        {".hidden", ".hidden"},
    };
    for (const Case& c : cases) EXPECT_EQ(safe_file_stem(c.name), c.stem) << c.name;
    const std::string long_stem = safe_file_stem(std::string(1000, 'w'));
    EXPECT_EQ(long_stem, std::string(200, 'w'));
}

TEST(SafeNames, ClashesGetTheFirstFreeNumber) {
    // "a/b" and "a_b" both become a_b, so the second gets -2. "A_B" clashes when case is ignored
    // and takes -3. "a_b-2" is already taken and becomes a_b-2-2, and "a b" finds 2 and 3 used and
    // gets -4.
    EXPECT_EQ(tile_file_names({"a/b", "a_b", "A_B", "a_b-2", "door", "a b"}, ".png"),
              (std::vector<std::string>{"a_b.png", "a_b-2.png", "A_B-3.png", "a_b-2-2.png",
                                        "door.png", "a_b-4.png"}));
    // Case counts for keys that are not file names.
    EXPECT_EQ(unique_names({"Door", "door", "door", "door-2"}, false),
              (std::vector<std::string>{"Door", "door", "door-2", "door-2-2"}));
    // Many equal names each get their own number.
    const std::vector<std::string> many = unique_names(std::vector<std::string>(1000, "t"), true);
    EXPECT_EQ(many[1], "t-2");
    EXPECT_EQ(many[999], "t-1000");
}
