/*
 * Checks that queued keys are read back whole and in the order pushed, and that key_code gives
 * characters a positive code and scan codes a negative one.
 */
#include <gtest/gtest.h>

#include <string>

#include "machine/keyboard.h"

TEST(Keyboard, KeysComeOutFirstInFirstOutWithExtendedKeysWhole) {
    KeyBuffer keys;
    push_key(keys, 'a');
    push_extended_key(keys, SCAN_UP);
    push_key(keys, KEY_ESCAPE);
    push_extended_key(keys, SCAN_F1);
    EXPECT_EQ(key_code(read_key(keys)), 'a');
    EXPECT_EQ(read_key(keys), std::string("\0\x48", 2));
    EXPECT_EQ(key_code(read_key(keys)), 27);
    EXPECT_EQ(key_code(read_key(keys)), -59);
    EXPECT_EQ(read_key(keys), "");
    EXPECT_EQ(key_code(""), 0);
}

TEST(Keyboard, KeyCodesOfCharactersAndScanCodes) {
    EXPECT_EQ(key_code("P"), 80);
    EXPECT_EQ(key_code("\r"), KEY_ENTER);
    EXPECT_EQ(key_code("\x7e"), 126);
    // 0x50 is 80, the same number as "P" above, so only the sign tells the two keys apart.
    EXPECT_EQ(key_code(std::string("\0\x50", 2)), -80);
    EXPECT_EQ(key_code(std::string("\0\x44", 2)), -68);
    // A lone 0 (its scan code never arrived) is no key.
    EXPECT_EQ(key_code(std::string("\0", 1)), 0);
}
