/*
 * Tests the in-memory INI parser: text goes in through SetText, then ReadSections, ReadSection,
 * the typed readers and ValueExists query what was kept, and the writers change it in place. Each
 * test builds its own TMemIniFile through Parse, so only an object that is explicitly reparsed
 * carries anything from one text to the next. The cases pin down how repeated sections and keys
 * merge, which lines are trimmed or skipped, which unclosed header is recorded, how names fold
 * case, and when a typed read falls back to its default.
 */
#include <gtest/gtest.h>

#include "base/IniFile.h"

namespace {

// Returns the parsed object by value, so TMemIniFile has to be movable or copyable; the default
// makes section and key names case-sensitive.
TMemIniFile Parse(const char* text, bool caseSensitive = true) {
  TMemIniFile ini(caseSensitive);
  ini.SetText(text);
  return ini;
}

TEST(IniFile, RepeatedSectionHeadersMergeAtTheFirstPosition) {
  const TMemIniFile ini = Parse(
      "[GLOBALINFO]\nVERSION=15\n[EDIT]\nCOLOR=1\n[BUTTON]\nCOLOR=2\n[EDIT]\nSTATES=2\n");
  // The second [EDIT] opens no new section: its keys join the first one, so EDIT stays second in
  // the order and holds COLOR and then STATES.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"GLOBALINFO", "EDIT", "BUTTON"}));
  EXPECT_EQ(ini.ReadSection("EDIT"), (std::vector<std::string>{"COLOR", "STATES"}));
  EXPECT_EQ(ini.ReadInteger("EDIT", "STATES", 0), 2);
}

TEST(IniFile, RepeatedKeyAnswersWithItsLastValueAndIsListedOnce) {
  const TMemIniFile ini = Parse("[PANEL]\nCOLOR=16777215\nSTATES=1\nCOLOR=255\n");
  // COLOR appears twice; the read gives 255 from the later line, while ReadSection lists COLOR
  // once, at its first place before STATES.
  EXPECT_EQ(ini.ReadInteger("PANEL", "COLOR", 0), 255);
  EXPECT_EQ(ini.ReadSection("PANEL"), (std::vector<std::string>{"COLOR", "STATES"}));
}

TEST(IniFile, LinesAreTrimmedCommentsAndStrayLinesIgnored) {
  const TMemIniFile ini = Parse(
      "\xEF\xBB\xBF"
      "ORPHAN=1\r\n"
      "  [ GLOBALINFO ]  \r\n"
      "; a comment\r"
      "\t MASTERBITMAP  =  MASTER COPY.PNG \t\r\n"
      "NOVALUE\n"
      "EMPTY=\n"
      "A=B=C\n");
  // ORPHAN comes before any header and so belongs to no section, which leaves GLOBALINFO as the
  // only one listed.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"GLOBALINFO"}));
  // Blanks around both the key and the value are trimmed, but the space inside "MASTER COPY.PNG"
  // stays.
  EXPECT_EQ(ini.ReadString("GLOBALINFO", "MASTERBITMAP", "?"), "MASTER COPY.PNG");
  // A line without '=' still makes a key, with an empty value, so the default "?" is not returned.
  EXPECT_EQ(ini.ReadString("GLOBALINFO", "NOVALUE", "?"), "");
  EXPECT_TRUE(ini.ValueExists("GLOBALINFO", "NOVALUE"));
  EXPECT_EQ(ini.ReadString("GLOBALINFO", "EMPTY", "?"), "");
  // Only the first '=' splits the line; everything after it, including the second '=', is the
  // value.
  EXPECT_EQ(ini.ReadString("GLOBALINFO", "A", "?"), "B=C");
  EXPECT_FALSE(ini.ValueExists("GLOBALINFO", "ORPHAN"));
  EXPECT_FALSE(ini.ValueExists("GLOBALINFO", "; a comment"));
}

TEST(IniFile, TheFirstHeaderWithoutItsClosingBracketIsKept) {
  const struct {
    const char* text;
    size_t line;  // 0: none
    const char* header;
  } cases[] = {
      {"[GLOBALINFO]\nA=1\n\n", 0, ""},
      {"[GLOBALINFO\r\nA=1\r\n", 1, "[GLOBALINFO"},
      {"[GLOBALINFO]\rA=1\r\r  [EDIT \r[BUTTON\r", 4, "[EDIT"},
      {"; [NOTE\n[\n", 2, "["},
  };
  for (const auto& c : cases) {
    const TMemIniFile ini = Parse(c.text);
    ASSERT_EQ(ini.FirstUnclosedHeader().has_value(), c.line != 0) << c.text;
    if (c.line == 0) continue;
    EXPECT_EQ(ini.FirstUnclosedHeader()->Number, c.line) << c.text;
    EXPECT_EQ(ini.FirstUnclosedHeader()->Text, c.header) << c.text;
  }
  // It starts no section: what follows stays in the section before it.
  const TMemIniFile ini = Parse("[GLOBALINFO]\nA=1\n[EDIT\nB=2\n");
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"GLOBALINFO"});
  EXPECT_EQ(ini.ReadString("GLOBALINFO", "B", ""), "2");
  // SetText on a used object drops the unclosed header found in the earlier text.
  TMemIniFile reused = Parse("[A\n");
  reused.SetText("[A]\n");
  EXPECT_FALSE(reused.FirstUnclosedHeader());
}

TEST(IniFile, CaseSensitiveModeKeepsKeysThatDifferOnlyInCase) {
  const char* text = "[GLOBALINFO]\nMainFont=Tahoma\nmainfont=Arial\n";
  const TMemIniFile exact = Parse(text, true);
  EXPECT_EQ(exact.ReadString("GLOBALINFO", "MainFont", ""), "Tahoma");
  EXPECT_EQ(exact.ReadString("GLOBALINFO", "mainfont", ""), "Arial");
  // In exact mode section names are case-sensitive too, so "globalinfo" finds nothing and the
  // default comes back.
  EXPECT_EQ(exact.ReadString("globalinfo", "MainFont", "none"), "none");

  const TMemIniFile folded = Parse(text, false);
  // When folded, both spellings are one key: the later value Arial wins, and the key is listed
  // under its first spelling.
  EXPECT_EQ(folded.ReadString("globalinfo", "MAINFONT", ""), "Arial");
  EXPECT_EQ(folded.ReadSection("GLOBALINFO"), (std::vector<std::string>{"MainFont"}));
}

TEST(IniFile, TypedReadersFallBackToTheDefaultOnBadValues) {
  const TMemIniFile ini = Parse("[S]\nI=0x10\nBAD=12px\nF=15.5\nFBAD=15,5\nB=0\n");
  // "0x10" is read as hex, giving 16; "12px" is rejected as a whole rather than read as 12.
  EXPECT_EQ(ini.ReadInteger("S", "I", -1), 16);
  EXPECT_EQ(ini.ReadInteger("S", "BAD", -7), -7);
  EXPECT_EQ(ini.ReadInteger("S", "MISSING", -7), -7);
  EXPECT_EQ(ini.ReadInteger("MISSING", "I", -7), -7);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "F", 0), 15.5);
  // A comma is not a decimal separator, so "15,5" fails and the default 0 is returned.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "FBAD", 0), 0);
  EXPECT_FALSE(ini.ReadBool("S", "B", true));
  EXPECT_TRUE(ini.ReadBool("S", "MISSING", true));
}

TEST(IniFile, WritesAddSectionsAndReplaceValues) {
  // Case-insensitive, so the second write's "form"/"caption" reaches the same entry: one section
  // keeps the first spelling "Form", and the integer 2 reads back as the text "2".
  TMemIniFile ini(false);
  ini.WriteString("Form", "Caption", "One");
  ini.WriteInteger("form", "caption", 2);
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Form"}));
  EXPECT_EQ(ini.ReadString("FORM", "CAPTION", ""), "2");
}

}  // namespace
