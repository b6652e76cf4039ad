/*
 * Feeds option texts that hold no skin through each way TacOpenedSkin opens a skin, and compares
 * the thrown text word for word. It also checks that an archive with two options files is reported
 * as damaged, and that a flawed but usable skin loads with one warning per flaw. The parameterised
 * suite indexes Cases(), which is rebuilt on every call, so the name generator and each test agree
 * only by position. The fixture's ErrorBoxRecorder shows that refusals arrive as exceptions and
 * raise no error box.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../skin/SkinTestFiles.h"
#include "base/Exception.h"
#include "base/FileUtils.h"
#include "loader/OpenedSkin.h"
#include "skin/PackedSkinWriter.h"

// A file that holds no skin is refused with a text that names it, from a
// skin folder, a packed skin file and a stored skin alike; a skin that only
// has flaws loads and says what they are.
namespace {

// Reads a valid options text so that a case can break it with a single edit.
std::string OrvaleOptions() {
  const std::vector<uint8_t> bytes = ReadFileBytes(std::string(ORVALE_ROOT) + "/Orvale/Options.dat");
  return std::string(bytes.begin(), bytes.end());
}

// Only the first occurrence is replaced; when from is absent, the text comes back as it was.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The byte pattern depends only on i, so the same 1024 bytes are written on every run and a
// failure repeats.
std::string Garbage() {
  std::string bytes;
  for (int i = 0; i < 1024; ++i) bytes += static_cast<char>((i * 97 + 13) & 0xFF);
  return bytes;
}

struct NoSkinCase {
  const char* Name;
  std::string Options;
  std::string Reason;  // after "... holds no skin: "
};

// Shared by every case except the last, whose reason also names the unclosed header.
const std::string kNoGlobalInfo = "it has no [GLOBALINFO] section.";

std::vector<NoSkinCase> Cases() {
  return {
      {"Empty", "", kNoGlobalInfo},
      {"BinaryGarbage", Garbage(), kNoGlobalInfo},
      {"OnlyComments", "; [GLOBALINFO]\n;\n", kNoGlobalInfo},
      {"NoGlobalInfo", "[BUTTON]\nCOLOR=255\n[EDIT]\nSTATES=2\n", kNoGlobalInfo},
      {"GlobalInfoRenamed", Replaced(OrvaleOptions(), "[GLOBALINFO]", "[GLOBAL INFO]"), kNoGlobalInfo},
      {"GlobalInfoHeaderUnclosed", Replaced(OrvaleOptions(), "[GLOBALINFO]", "[GLOBALINFO"),
       "it has no [GLOBALINFO] section, and line 3, \"[GLOBALINFO\", is a section header without its closing "
       "bracket."},
  };
}

class NoSkin : public testing::TestWithParam<size_t> {
 protected:
  TempDir dir;
  ErrorBoxRecorder boxes;
};

TEST_P(NoSkin, IsRefusedNamingTheFileFromEverySource) {
  const NoSkinCase c = Cases()[GetParam()];
  // The same options text is written as a folder skin and packed into an archive beside an image
  // that is never read. The same archive bytes also become a stored skin's data.
  dir.WriteFile("Skin/Options.dat", c.Options);
  const std::vector<uint8_t> packed =
      WritePackedSkin({{"Options.dat", Bytes(c.Options)}, {"MASTER COPY.PNG", Bytes("not read")}});
  dir.WriteFile("Skin.asz", packed);
  TsStoredSkins stored;
  stored.push_back(std::make_unique<TsStoredSkin>());
  stored[0]->Name = "Broken (internal)";
  stored[0]->PackedData = TMemoryStream(packed);

  const struct {
    const char* source;
    std::function<void()> open;
    std::string text;
  } sources[] = {
      {"folder", [&] { TacOpenedSkin::FromPath(dir.Path() + "Skin", 96); },
       "The file \"" + dir.Path() + "Skin/Options.dat\" holds no skin: " + c.Reason},
      {"packed file", [&] { TacOpenedSkin::FromPath(dir.Path() + "Skin.asz", 96); },
       "The options file of \"" + dir.Path() + "Skin.asz\" holds no skin: " + c.Reason},
      {"stored skin", [&] { TacOpenedSkin::FromStored(stored, "Broken (internal)", 96); },
       "The options file of the stored skin \"Broken (internal)\" holds no skin: " + c.Reason},
  };
  // Each source must throw; reaching ADD_FAILURE means the text was taken as a skin.
  for (const auto& s : sources) {
    SCOPED_TRACE(s.source);
    try {
      s.open();
      ADD_FAILURE() << "loaded as a skin";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), s.text);
    }
  }
  EXPECT_TRUE(boxes.Texts.empty());
}

// Both the range's size and the test names come from Cases(), so adding a case adds a test named
// after it.
INSTANTIATE_TEST_SUITE_P(Cases, NoSkin, testing::Range(size_t{0}, Cases().size()),
                         [](const testing::TestParamInfo<size_t>& param) { return Cases()[param.param].Name; });

// Options file names match regardless of case, and the message numbers entries from 1. So the
// third entry written is "entry 3".
TEST(NoSkinArchive, TwoOptionsFilesAreRefusedNamingBoth) {
  TempDir dir;
  dir.WriteFile("Two.asz", WritePackedSkin({{"Options.dat", Bytes("[GLOBALINFO]\nAUTHOR=one\n")},
                                            {"A.PNG", Bytes("a")},
                                            {"OPTIONS.DAT", Bytes("[GLOBALINFO]\nAUTHOR=two\n")}}));
  try {
    TacOpenedSkin::FromPath(dir.Path() + "Two.asz", 96);
    FAIL() << "one of two options files was taken";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "The packed skin \"" + dir.Path() +
                                         "Two.asz\" is damaged: it holds two options files, \"Options.dat\" (entry 1) "
                                         "and \"OPTIONS.DAT\" (entry 3).");
  }
}

TEST(SkinWarnings, FlawsThatLeaveASkinAreSaidOnceEach) {
  TempDir dir;
  std::vector<uint8_t> jpeg = EncodeJpeg(256, 256);
  // Cutting off the last quarter of the JPEG leaves an image that starts decoding but ends early.
  jpeg.resize(jpeg.size() * 3 / 4);
  dir.WriteFile("Skin/BG.JPG", jpeg);
  dir.WriteFile("Skin/Options.dat",
                "[GLOBALINFO]\nVERSION=15\n[PANEL]\nPATTERN=BG.JPG\nBORDERSMASK=!GONE.PNG!1!0!0\n[BUTTON\nCOLOR=255\n");
  const auto skin = TacOpenedSkin::FromPath(dir.Path() + "Skin", 96);
  // Loading a second resolution must not repeat a warning. The list holds each flaw once: the
  // parse flaw, then the image, then the missing file.
  skin->Load(144);
  EXPECT_GE(skin->Data().GetMaskIndex("PANEL", "PATTERN"), 0);
  EXPECT_EQ(skin->Data().GetSkinIndex("BUTTON"), -1);
  const std::vector<std::string> expected{
      "Line 6 of the file \"" + dir.Path() +
          "Skin/Options.dat\", \"[BUTTON\", is a section header without its closing bracket: it starts no section.",
      "The image \"BG.JPG\" is cut short: its missing part is drawn grey.",
      "The skin has no file \"GONE.PNG\": what needs it is left out.",
  };
  EXPECT_EQ(skin->Source().Warnings(), expected);
}

TEST(SkinWarnings, TheStoredSkinHasNone) {
  const auto skin = TacOpenedSkin::FromPath(std::string(ORVALE_ROOT) + "/Orvale.asz", 96);
  // front() is streamed only when the expectation fails, that is, when the list is not empty.
  EXPECT_TRUE(skin->Source().Warnings().empty()) << skin->Source().Warnings().front();
}

}  // namespace
