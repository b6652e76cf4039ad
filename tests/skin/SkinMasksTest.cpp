/*
 * Tests how skin elements ("masks") are read from a packed skin's options into a TacSkinMasks. The
 * fixture packs an options text, a master PNG and a glow PNG, resolves them into a skin source,
 * and decodes the master bitmap once for each test. Load sets the resolution fields, then calls
 * LoadAllMasks, then FinishMasks, and each test reads the result through Find. The tests cover
 * which keys become elements, how scale variants and file images are chosen, how master elements
 * are scaled once and shared, and how elements are built on demand. Under AddressSanitizer, a
 * malloc hook records the largest allocation made while loading.
 */
#include <gtest/gtest.h>

#include "SkinTestFiles.h"
#include "base/Exception.h"
#include "skin/PackedSkinWriter.h"
#include "skin/SkinLimits.h"
#include "skin/SkinMasks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <atomic>

// The sanitizer runtime calls the hook with the size of every allocation.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                        void (*free_hook)(const volatile void*));
#endif

namespace {

// A 60 x 20 master bitmap: a 30 x 20 border element with magenta corners at
// (0, 0), three 10 x 10 glyph frames at (30, 0), the rest opaque grey.
std::vector<uint8_t> MasterPng() {
  TacWorkBitmap bitmap(60, 20);
  bitmap.Fill(0xFF808080u);
  // Only the 2 x 2 block at the top left is magenta; the first test expects (0, 0) to load as
  // KeyPixel and (5, 5) to stay grey.
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 2; ++x) bitmap.SetPixel(x, y, 0xFFFF00FFu);
  return EncodePng(bitmap.Row(0), bitmap.Width(), bitmap.Height());
}

// A 24 x 24 image whose alpha is below 255; the glow elements expect their rectangle to cover the
// whole file, Rect(0, 0, 24, 24).
std::vector<uint8_t> GlowPng() {
  TacWorkBitmap bitmap(24, 24);
  bitmap.Fill(0x80FFFFFFu);
  return EncodePng(bitmap.Row(0), bitmap.Width(), bitmap.Height());
}

// Each line is built for one test. BOXCHECKED spans x 30..60 with three 10-pixel frames.
// SICONMIN*125 is a variant picked at scale 1. MISSING names a file that is not packed. The two
// GLOW0 lines spell the file name in different cases but share one bitmap. PLAIN starts just past
// the magenta block. ZERO gives zero margins. OUTSIDE reaches past the 60 x 20 master.
const char* kOptions =
    "[GLOBALINFO]\n"
    "MASTERBITMAP=master.png\n"
    "BOXCHECKED=@0030@0000@0060@0010@3@0\n"
    "SICONMIN=@0030@0000@0040@0010@1@0\n"
    "SICONMIN*125=@0040@0000@0052@0012@1@0\n"
    "MISSING=!NOWHERE.PNG!1!0!3!0002!0002!0002!0002!1\n"
    "[BUTTON]\n"
    "BORDERSMASK=^0000^0000^0030^0020^0004^0004^0004^0004^1^0^1\n"
    "COLOR=16777215\n"
    "GLOW0=!GLOW.PNG!1!0!3!0007!0007!0007!0007!1\n"
    "[EDIT]\n"
    "BORDERSMASK=^0000^0000^0030^0020^0004^0004^0004^0004^1^0^1\n"
    "GLOW0=!glow.png!1!0!3!0007!0007!0007!0007!1\n"
    "PLAIN=^0002^0002^0028^0018^0003^0003^0003^0003^1^0^1\n"
    "ZERO=^0030^0000^0060^0010^0000^0000^0000^0000^0^0^1\n"
    "OUTSIDE=^0050^0010^0090^0030^0004^0004^0004^0004^1^0^1\n";

class SkinMasksTest : public ::testing::Test {
 protected:
  // Owns the packed bytes that source reads, so it must outlive source.
  TsStoredSkins stored;
  TacSkinSource source;
  std::unique_ptr<TacWorkBitmap> master;

  void SetUp() override {
    stored.push_back(std::make_unique<TsStoredSkin>());
    stored[0]->Name = "Fixture";
    stored[0]->PackedData = TMemoryStream(WritePackedSkin(
        {{"Options.dat", Bytes(kOptions)}, {"MASTER.PNG", MasterPng()}, {"GLOW.PNG", GlowPng()}}));
    // No skin directory is given, so "Fixture" matches the stored skin packed above.
    source = LoadSkinSource("Fixture", "", "", stored);
    master = LoadMasterBitmap(source.Options, source);
  }

  // PPI and ScaleValue are set before LoadAllMasks because loading reads them. FinishMasks then
  // runs against the same master bitmap.
  TacSkinMasks Load(int32_t ppi, int32_t scale) {
    TacSkinMasks masks;
    masks.PPI = ppi;
    masks.ScaleValue = scale;
    masks.LoadAllMasks({source.Options, source, *master});
    masks.FinishMasks(*master);
    return masks;
  }

  // Linear search that returns the first element with this section and key. It returns nullptr
  // when no element was made, and the tests use that to check that a key was skipped.
  static const TsMaskData* Find(const TacSkinMasks& masks, const std::string& section, const std::string& key) {
    for (const TsMaskData& m : masks.Masks())
      if (m.ClassName == section && m.PropertyName == key) return &m;
    return nullptr;
  }
};

TEST_F(SkinMasksTest, MasterBitmapTurnsOpaqueMagentaIntoKeyPixels) {
  ASSERT_EQ(master->Width(), 60);
  EXPECT_EQ(master->Pixel(0, 0), KeyPixel);
  EXPECT_EQ(master->Pixel(5, 5), 0xFF808080u);
}

TEST_F(SkinMasksTest, ElementsAt96StayInTheMasterBitmap) {
  const TacSkinMasks masks = Load(96, 0);
  const TsMaskData* box = Find(masks, "GLOBALINFO", "BOXCHECKED");
  ASSERT_TRUE(box);
  // A null Bmp means the element is drawn from the master bitmap through R.
  EXPECT_EQ(box->Bmp, nullptr);
  EXPECT_EQ(box->R, Rect(30, 0, 60, 10));
  // 30 pixels of width over the 3 frames of BOXCHECKED gives 10.
  EXPECT_EQ(box->Width, 10);
  EXPECT_EQ(box->Height, 10);
  EXPECT_EQ(box->ImgType, itisaGlyph);
  EXPECT_EQ(box->SkinIndex, 0);
  // Non-element keys and the "*125" variant key produce no entries of their own.
  EXPECT_EQ(Find(masks, "GLOBALINFO", "MASTERBITMAP"), nullptr);
  EXPECT_EQ(Find(masks, "BUTTON", "COLOR"), nullptr);
  EXPECT_EQ(Find(masks, "GLOBALINFO", "SICONMIN*125"), nullptr);
  EXPECT_EQ(Find(masks, "GLOBALINFO", "SICONMIN")->R, Rect(30, 0, 40, 10));
}

TEST_F(SkinMasksTest, ScaleVariantIsLoadedAtItsOwnResolution) {
  // At scale 1 and 120 PPI, SICONMIN takes the rectangle of its *125 variant (x 40..52, 12
  // pixels). DivPPI and MulPPi are equal, so the element is not scaled.
  const TacSkinMasks masks = Load(120, 1);
  const TsMaskData* icon = Find(masks, "GLOBALINFO", "SICONMIN");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->DivPPI, 120);
  EXPECT_EQ(icon->MulPPi, 120);
  EXPECT_EQ(icon->Bmp, nullptr);
  EXPECT_EQ(icon->R, Rect(40, 0, 52, 12));
  EXPECT_EQ(Find(masks, "GLOBALINFO", "SICONMIN*125"), nullptr);
}

TEST_F(SkinMasksTest, FileElementsAreSharedByNameAndMissingFilesDropTheElement) {
  const TacSkinMasks masks = Load(96, 0);
  const TsMaskData* a = Find(masks, "BUTTON", "GLOW0");
  const TsMaskData* b = Find(masks, "EDIT", "GLOW0");
  ASSERT_TRUE(a && b);
  ASSERT_NE(a->Bmp, nullptr);
  EXPECT_EQ(a->Bmp, b->Bmp);
  EXPECT_EQ(a->R, Rect(0, 0, 24, 24));
  EXPECT_EQ(a->WL, 7);
  EXPECT_EQ(a->ImgType, itisaGlow);
  ASSERT_EQ(masks.BmpArray.size(), 1u);
  EXPECT_EQ(masks.BmpArray[0].FileName, "GLOW.PNG");
  // The bitmap entry is named after the first element that loaded it, BUTTON before EDIT.
  EXPECT_EQ(masks.BmpArray[0].Path, "BUTTON-GLOW0");
  EXPECT_TRUE(masks.BmpArray[0].Ext);
  EXPECT_EQ(Find(masks, "GLOBALINFO", "MISSING"), nullptr);
}

TEST_F(SkinMasksTest, MasterElementsAreScaledOnceAndShared) {
  // 144 / 96 = 1.5, so the 30 x 20 border becomes 45 x 30 and its 4-pixel margins become 6.
  const TacSkinMasks masks = Load(144, 2);
  const TsMaskData* button = Find(masks, "BUTTON", "BORDERSMASK");
  const TsMaskData* edit = Find(masks, "EDIT", "BORDERSMASK");
  ASSERT_TRUE(button && edit);
  ASSERT_NE(button->Bmp, nullptr);
  EXPECT_EQ(button->Bmp, edit->Bmp);
  EXPECT_EQ(button->R, Rect(0, 0, 45, 30));
  EXPECT_EQ(button->Width, 45);
  EXPECT_EQ(button->Height, 30);
  EXPECT_EQ(button->WL, 6);
  EXPECT_EQ(button->WB, 6);
  EXPECT_EQ(button->MulPPi, 144);
  EXPECT_EQ(button->DivPPI, 96);
  // Key pixels survive scaling as key pixels, never as blended magenta.
  EXPECT_EQ(button->Bmp->Pixel(0, 0), KeyPixel);
  EXPECT_EQ(Alpha(button->Bmp->Pixel(20, 15)), 255u);
  // BUTTON and EDIT use the same source rectangle, so exactly one scaled entry must exist.
  const auto scaledEntries = std::count_if(masks.BmpArray.begin(), masks.BmpArray.end(),
                                           [](const TacBmpData& b) { return b.SrcRect == Rect(0, 0, 30, 20); });
  EXPECT_EQ(scaledEntries, 1);
}

TEST_F(SkinMasksTest, CornerTransparencyAndDefaultMargins) {
  const TacSkinMasks masks = Load(96, 0);
  // BORDERSMASK starts on the magenta block, so its corner flag is set. PLAIN starts at (2, 2),
  // past that block, and its flag stays clear.
  EXPECT_EQ(Find(masks, "BUTTON", "BORDERSMASK")->Cfg & cfgTransparentCorners, cfgTransparentCorners);
  EXPECT_EQ(Find(masks, "EDIT", "PLAIN")->Cfg & cfgTransparentCorners, 0u);
  const TsMaskData* zero = Find(masks, "EDIT", "ZERO");
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->ImageCount, 1);
  EXPECT_EQ(zero->Width, 30);
  // ZERO gives no margins in its options, so the loaded values (14 and 4) come from the loader's
  // defaults.
  EXPECT_EQ(zero->WL, 14);
  EXPECT_EQ(zero->WT, 4);
}

TEST_F(SkinMasksTest, RectangleOutsideTheImageIsKeptButNeverScaled) {
  // The rectangle reaches x 90 and y 30 on a 60 x 20 master. Both the unscaled and the scaled
  // resolution must leave it without a bitmap.
  for (const auto& [ppi, scale] : {std::pair{96, 0}, std::pair{192, 3}}) {
    const TacSkinMasks masks = Load(ppi, scale);
    const TsMaskData* outside = Find(masks, "EDIT", "OUTSIDE");
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->Bmp, nullptr);
  }
}

TEST_F(SkinMasksTest, ElementsAreBuiltOnDemandForAnyResolution) {
  const TacMaskSource from{source.Options, source, *master};
  TsMaskData mask;
  std::unique_ptr<TacWorkBitmap> image;
  // 120: its own variant, copied as it is.
  ASSERT_EQ(GetScaledMaskData(from, "GLOBALINFO", "SICONMIN", mask, image, 120), 120);
  EXPECT_EQ(mask.DivPPI, 120);
  EXPECT_EQ(image->Width(), 12);
  EXPECT_EQ(mask.Width, 12);
  EXPECT_EQ(mask.Bmp, image.get());
  // 144: no variant at or above it, so the nearest below (120) is scaled up.
  ASSERT_EQ(GetScaledMaskData(from, "GLOBALINFO", "SICONMIN", mask, image, 144), 144);
  EXPECT_EQ(mask.DivPPI, 120);
  // The 120 variant's 12 pixels times 144 / 120 gives 14.4, which lands on 14.
  EXPECT_EQ(image->Width(), 14);
  // A file element scaled as an image with alpha.
  ASSERT_EQ(GetScaledMaskData(from, "BUTTON", "GLOW0", mask, image, 192), 192);
  // 24 pixels at 192 / 96 gives 48, and margin 7 doubles to 14.
  EXPECT_EQ(image->Width(), 48);
  EXPECT_EQ(mask.WL, 14);
  EXPECT_EQ(GetScaledMaskData(from, "BUTTON", "NOSUCHKEY", mask, image, 96), -1);
  EXPECT_EQ(GetScaledMaskData(from, "GLOBALINFO", "MISSING", mask, image, 96), -1);
}

TEST(SkinMasks, DamagedElementImageFailsTheLoad) {
  TsStoredSkins stored;
  stored.push_back(std::make_unique<TsStoredSkin>());
  stored[0]->Name = "Broken";
  stored[0]->PackedData = TMemoryStream(WritePackedSkin(
      {{"Options.dat", Bytes("[EDIT]\nGLOW0=!BAD.PNG!1!0!3\n")}, {"BAD.PNG", Bytes("\x89PNG but not really")}}));
  const TacSkinSource source = LoadSkinSource("Broken", "", "", stored);
  const auto master = LoadMasterBitmap(source.Options, source);
  // These options name no MASTERBITMAP, so the master is empty and only the glow image is decoded.
  EXPECT_TRUE(master->Empty());
  TacSkinMasks masks;
  EXPECT_THROW(masks.LoadAllMasks({source.Options, source, *master}), Exception);
}

#if defined(__SANITIZE_ADDRESS__)
// Atomics, because the hooks can be called from any thread that allocates.
std::atomic<size_t> largestAllocation{0};
std::atomic<bool> recordingAllocations{false};

// Keeps the largest size seen. On failure, compare_exchange_weak reloads seen, so the loop ends
// once seen is at least size or the store succeeds.
void RecordAllocation(const volatile void*, size_t size) {
  if (!recordingAllocations) return;
  size_t seen = largestAllocation;
  while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
  }
}
void IgnoreFree(const volatile void*) {}

// A 1700 x 1700 element at 480 PPI would take 289 MB scaled, more than a skin
// may hold: it keeps its unscaled frames without the scaled copy ever being made.
TEST(SkinMasks, AnElementBeyondTheImageBudgetIsNeverScaled) {
  // A 1700 x 1700 grey master, so the element covers the whole image.
  TacWorkBitmap plain(1700, 1700);
  plain.Fill(0xFF808080u);
  TsStoredSkins stored;
  stored.push_back(std::make_unique<TsStoredSkin>());
  stored[0]->Name = "Large";
  stored[0]->PackedData = TMemoryStream(WritePackedSkin(
      {{"Options.dat", Bytes("[GLOBALINFO]\nMASTERBITMAP=master.png\n"
                             "[BUTTON]\nBORDERSMASK=^0000^0000^1700^1700^0004^0004^0004^0004^1^0^1\n")},
       {"MASTER.PNG", EncodePng(plain.Row(0), plain.Width(), plain.Height())}}));
  const TacSkinSource source = LoadSkinSource("Large", "", "", stored);
  const auto master = LoadMasterBitmap(source.Options, source);
  // The hooks are installed once per process, even when the test is repeated. A zero result means
  // the runtime refused them.
  static const int installed = __sanitizer_install_malloc_and_free_hooks(RecordAllocation, IgnoreFree);
  ASSERT_NE(installed, 0);
  TacSkinMasks masks;
  masks.PPI = 480;
  masks.ScaleValue = 3;
  // Recording covers only LoadAllMasks, so decoding the master above is not counted.
  largestAllocation = 0;
  recordingAllocations = true;
  masks.LoadAllMasks({source.Options, source, *master});
  recordingAllocations = false;
  EXPECT_LE(largestAllocation.load(), acMaxSkinImageBytes);
  ASSERT_EQ(masks.Masks().size(), 1u);
  EXPECT_EQ(masks.Masks()[0].Bmp, nullptr);
  EXPECT_EQ(masks.Masks()[0].R, Rect(0, 0, 1700, 1700));
}
#endif

}  // namespace
