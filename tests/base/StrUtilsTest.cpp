/*
 * Tests the string helpers: strict integer and float conversion, rounded multiply-divide, caption
 * text without access-key markers, trimming and ASCII case-insensitive comparison. The conversion
 * tests start the output at 12345 and compare it only on success, so what a failed conversion
 * leaves there is not fixed.
 */
#include <gtest/gtest.h>

#include <climits>

#include "base/StrUtils.h"

namespace {

// One input for TryStrToInt: whether it must be accepted and, if so, the value it must give.
struct IntCase {
  const char* text;
  bool ok;
  int32_t value;
};

TEST(StrUtils, TryStrToIntAcceptsDecimalAndBothHexForms) {
  // "$FFFFFFFF" fits 32 bits and comes back as -1, while "$100000000" needs 33 bits and fails;
  // decimal 2147483648 is one past INT_MAX and fails too. A leading blank, a trailing letter or a
  // dot makes the whole text fail, since nothing is trimmed or cut off.
  const IntCase cases[] = {
      {"0", true, 0},
      {"16777215", true, 16777215},
      {"-18031", true, -18031},
      {"+7", true, 7},
      {"$FF00FF", true, 0xFF00FF},
      {"0x1fffffff", true, 0x1FFFFFFF},
      {"0XFF", true, 255},
      {"$FFFFFFFF", true, -1},
      {"-$10", true, -16},
      {"2147483647", true, INT_MAX},
      {"-2147483648", true, INT_MIN},
      {"2147483648", false, 0},
      {"$100000000", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"12a", false, 0},
      {" 12", false, 0},
      {"1.5", false, 0},
      {"99999999999999999999999", false, 0},
  };
  for (const IntCase& c : cases) {
    int32_t v = 12345;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// The 64-bit limits, in the same way: sixteen F digits give -1, a seventeenth digit fails, and
// 9223372036854775808 is one past INT64_MAX.
TEST(StrUtils, TryStrToInt64TakesTheSameFormsWithSixtyFourBits) {
  const struct {
    const char* text;
    bool ok;
    int64_t value;
  } cases[] = {
      {"-723724", true, -723724},
      {"4294243572", true, 4294243572},
      {"$FFFFFFFFFFFFFFFF", true, -1},
      {"0x1FFF4F4F4", true, 0x1FFF4F4F4},
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"9223372036854775808", false, 0},
      {"$10000000000000000", false, 0},
      {"12abc", false, 0},
      {"", false, 0},
  };
  for (const auto& c : cases) {
    int64_t v = 12345;
    EXPECT_EQ(TryStrToInt64(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// Only '.' separates the fraction, so "15,0" is rejected, and a trailing "x" rejects "1.5x" as a
// whole.
TEST(StrUtils, TryStrToFloatUsesDotWhateverTheLocale) {
  double v = 0;
  EXPECT_TRUE(TryStrToFloat("15.0", v));
  EXPECT_DOUBLE_EQ(v, 15.0);
  EXPECT_TRUE(TryStrToFloat("-0.25", v));
  EXPECT_DOUBLE_EQ(v, -0.25);
  EXPECT_FALSE(TryStrToFloat("15,0", v));
  EXPECT_FALSE(TryStrToFloat("", v));
  EXPECT_FALSE(TryStrToFloat("1.5x", v));
}

TEST(StrUtils, MulDivRoundedRoundsHalfAwayFromZeroAndReportsOverflow) {
  struct {
    int32_t a, b, c, result;
  } const cases[] = {
      {5, 120, 96, 6},     {3, 144, 96, 5},      {1, 120, 96, 1}, {2, 120, 96, 3},
      {-3, 144, 96, -5},   {7, -1, 2, -4},       {10, 0, 96, 0},  {1, 1, 0, -1},
      {INT_MAX, 2, 1, -1}, {INT_MAX, 2, 2, INT_MAX},
  };
  // Worked cases: 5*120/96 = 6.25 gives 6, 3*144/96 = 4.5 gives 5, 2*120/96 = 2.5 gives 3, and
  // -3*144/96 = -4.5 gives -5. A zero divisor gives -1, and INT_MAX*2/1 overflows the result to
  // -1, while INT_MAX*2/2 gives INT_MAX, so the product may pass 32 bits as long as the quotient
  // fits.
  for (const auto& c : cases) EXPECT_EQ(MulDivRounded(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
}

TEST(StrUtils, WithoutAccessKeysShowsACaptionAsDrawnWithItsMarkersHidden) {
  struct {
    const char* caption;
    const char* shown;
  } const cases[] = {
      {"&Copy", "Copy"}, {"Save && close", "Save & close"}, {"&&&Go", "&Go"}, {"End&", "End"}, {"&", ""},
      {"&Ваш код:", "Ваш код:"}, {"", ""},
  };
  // "&&" stands for one literal '&' and a single '&' is dropped, so "&&&Go" becomes "&" followed
  // by "Go"; a trailing '&' is dropped, and non-ASCII text passes through unchanged.
  for (const auto& c : cases) EXPECT_EQ(WithoutAccessKeys(c.caption), c.shown) << c.caption;
}

TEST(StrUtils, TrimRemovesBlanksAndControlCharacters) {
  // Control characters such as \x01 and \x1f are trimmed like blanks.
  EXPECT_EQ(Trim(" \t\x01 [EDIT]\r\x1f "), "[EDIT]");
  EXPECT_EQ(TrimLeft("  a b "), "a b ");
  EXPECT_EQ(TrimRight("  a b \t"), "  a b");
  EXPECT_EQ(Trim(" \t "), "");
}

TEST(StrUtils, CaseInsensitiveComparisonIsAscii) {
  EXPECT_TRUE(SameText("Options.dat", "OPTIONS.DAT"));
  EXPECT_FALSE(SameText("Options.dat", "OPTIONS.DA"));
  // The affix comes first and the text second, in EndsText and StartsText alike.
  EXPECT_TRUE(EndsText(".asz", "Orvale.ASZ"));
  EXPECT_TRUE(StartsText(".\\", ".\\Skins"));
  EXPECT_EQ(UpperCase("master copy.png"), "MASTER COPY.PNG");
}

}  // namespace
