// The element images of a skin for one resolution: the master bitmap, every element reference cut
// from it or read from its file, scaled piece by piece from the nearest variant and shared.
#include "skin/SkinMasks.h"

#include <algorithm>
#include <array>

#include "base/StrUtils.h"
#include "graphics/AlphaOps.h"
#include "graphics/Resample.h"
#include "graphics/ResamplePieces.h"
#include "skin/ImageDecoders.h"
#include "skin/SkinOptions.h"
#include "skin/SkinLimits.h"
#include "skin/SkinSections.h"

namespace {

constexpr TacPixel kOpaqueMagenta = 0xFFFF00FFu;
constexpr char kMasterBitmapKey[] = "MASTERBITMAP";

// Clamps before narrowing, so an out-of-range value saturates instead of wrapping: 40000 becomes
// 32767 and -40000 becomes -32768.
int16_t Short(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// The alpha byte is ignored, so a pixel matches whatever its alpha as long as its low 24 bits
// equal KeyPixel.
bool IsKeyColor(TacPixel p) { return (p & 0x00FFFFFFu) == KeyPixel; }

// Rewrites each key-coloured pixel to KeyPixel itself, so pixels that differ only in alpha all end
// up with the alpha of KeyPixel.
void MakeKeyPixelsTransparent(TacWorkBitmap& bitmap) {
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    TacPixel* row = bitmap.Row(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x)
      if (IsKeyColor(row[x])) row[x] = KeyPixel;
  }
}

// Margins follow the image to its new resolution and stay inside one frame.
void ScaleMargins(TsMaskData& mask, int32_t mul, int32_t div, int32_t frameWidth, int32_t rowHeight) {
  // Left and top are only scaled and saturated. Right and bottom are then limited so each frame
  // keeps at least one middle column and row: with frameWidth 20 and a scaled WL of 12, WR may be
  // at most 7.
  mask.WL = Short(MulDivRounded(mask.WL, mul, div));
  mask.WT = Short(MulDivRounded(mask.WT, mul, div));
  // The bound uses the already scaled WL, so WL must be assigned first; when WL fills the frame
  // the bound is negative and WR becomes 0.
  mask.WR = Short(std::max(0, std::min(MulDivRounded(mask.WR, mul, div), frameWidth - mask.WL - 1)));
  mask.WB = Short(std::max(0, std::min(MulDivRounded(mask.WB, mul, div), rowHeight - mask.WT - 1)));
}

// These types keep real alpha: ScaleElementImage never keys them and keeps all their rows in the
// reported height.
bool IsAlphaImageType(TacImgType type) {
  return type == itisaTexture || type == itisaGlow || type == itisaPngGlyph;
}

}  // namespace

// Copies a parsed reference into a fresh record, narrowing each number to 16 bits with saturation.
// The image pointer, frame size and PPI pair are left for the caller to fill.
TsMaskData ElementMask(const TacElementRef& Ref, const std::string& Section, const std::string& Key,
                       int32_t SkinIndex) {
  TsMaskData mask;
  mask.ClassName = Section;
  mask.PropertyName = Key;
  mask.SkinIndex = SkinIndex;
  mask.R = {Ref.Left, Ref.Top, Ref.Right, Ref.Bottom};
  mask.WL = Short(Ref.WL);
  mask.WT = Short(Ref.WT);
  mask.WR = Short(Ref.WR);
  mask.WB = Short(Ref.WB);
  mask.ImageCount = Short(Ref.ImageCount);
  mask.MaskType = Short(Ref.MaskType);
  mask.ImgType = static_cast<TacImgType>(Ref.ImgType);
  mask.DrawMode = Short(Ref.DrawMode);
  return mask;
}

// Returns an empty bitmap, never null, when the key is absent or the file can't be read, so
// callers can always dereference the result.
std::unique_ptr<TacWorkBitmap> LoadMasterBitmap(const TMemIniFile& Options, const TacSkinSource& Source) {
  const std::string name = Options.ReadString(s_GlobalInfo, kMasterBitmapKey, "");
  const auto bytes = name.empty() ? std::nullopt : Source.ReadSkinFile(name);
  if (!bytes) return std::make_unique<TacWorkBitmap>();
  // The decoder is chosen by ".PNG" appearing anywhere in the upper-cased name, not only at its
  // end; every other name is read as BMP.
  const bool png = UpperCase(name).find(".PNG") != std::string::npos;
  TacDecodedImage image = png ? DecodePng(*bytes, name) : DecodeBmp(*bytes, name);
  TacWorkBitmap& bitmap = *image.Bitmap;
  // The comparison covers all four bytes, so only a fully matching pixel is replaced; one of the
  // same colour with other alpha is kept.
  if (png) {
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
      TacPixel* row = bitmap.Row(y);
      for (int32_t x = 0; x < bitmap.Width(); ++x)
        if (row[x] == kOpaqueMagenta) row[x] = KeyPixel;
    }
  }
  if (!image.HasAlpha) SetAlphaRect(bitmap, bitmap.BoundsRect(), 255, {}, clFuchsia);
  return std::move(image.Bitmap);
}

// Clamps the scale index, then searches upward from it and afterwards downward. When the own
// index's PPI is below the target, the search starts one index higher: own index 1 with a lower
// PPI tries 2, 3 and on, then 1 and 0.
std::optional<TacElementVariant> FindElementVariant(const TMemIniFile& Ini, const std::string& Section,
                                                     const std::string& Key, int32_t PPI, int32_t ScaleValue) {
  const int32_t own = std::clamp(ScaleValue, 0, acScaleCount - 1);
  const int32_t start = acScalePPI[own] < PPI ? own + 1 : own;
  TacElementVariant variant;
  // Each probe overwrites the one variant, so the value returned belongs to the first index with a
  // non-empty value.
  const auto present = [&](int32_t i) {
    variant.Index = i;
    variant.Value = Ini.ReadString(Section, Key + acScaleSuffixes[i], "");
    return !variant.Value.empty();
  };
  for (int32_t i = start; i < acScaleCount; ++i)
    if (present(i)) return variant;
  for (int32_t i = start - 1; i >= 0; --i)
    if (present(i)) return variant;
  return std::nullopt;
}

// Returns MulPPI on success, -1 when no suffixed value exists or its file can't be read. The
// choice ignores any scale index: the lowest index whose PPI is at least MulPPI and that has a
// value wins, failing that the highest index at or below MulPPI.
int32_t GetScaledMaskData(const TacMaskSource& From, const std::string& SectionName, const std::string& PropName,
                          TsMaskData& MaskData, std::unique_ptr<TacWorkBitmap>& Image, int32_t MulPPI) {
  const auto read = [&](int32_t i) { return From.Options.ReadString(SectionName, PropName + acScaleSuffixes[i], ""); };
  int32_t found = -1;
  std::string value;
  for (int32_t i = 0; i < acScaleCount && found < 0; ++i)
    if (acScalePPI[i] >= MulPPI && !(value = read(i)).empty()) found = i;
  for (int32_t i = acScaleCount - 1; i >= 0 && found < 0; --i)
    if (acScalePPI[i] <= MulPPI && !(value = read(i)).empty()) found = i;
  if (found < 0) return -1;

  const TacElementRef ref = ParseNormalizedReference(NormalizeElementReference(UpperCase(value)));
  MaskData = ElementMask(ref, SectionName, PropName, 0);
  // This mask is never finished with the others, so a count of 0 becomes one frame here.
  MaskData.ImageCount = std::max<int16_t>(1, MaskData.ImageCount);
  MaskData.MulPPi = MulPPI;
  MaskData.DivPPI = acScalePPI[found];
  // The old image is dropped before loading, so a -1 return after this point leaves Image empty
  // and MaskData already overwritten.
  Image.reset();

  // Without a file name the frames are cut from the master bitmap. With one, the decoded file
  // becomes the source and decoded keeps it alive until scaling or copying ends.
  const TacWorkBitmap* source = &From.MasterBitmap;
  std::unique_ptr<TacWorkBitmap> decoded;
  if (!ref.FileName.empty()) {
    std::optional<TacDecodedImage> image = From.Source.ReadSkinImage(ref.FileName);
    if (!image) return -1;
    if (!image->HasAlpha) SetAlphaRect(*image->Bitmap, image->Bitmap->BoundsRect(), 255, {}, clFuchsia);
    decoded = std::move(image->Bitmap);
    source = decoded.get();
    const bool glyph = MaskData.ImgType == itisaGlyph || MaskData.ImgType == itisaPngGlyph;
    // Only a glyph with its own rectangle keeps it; every other type takes the whole file image.
    if (MaskData.R.IsEmpty() || !glyph) MaskData.R = decoded->BoundsRect();
  }
  // Nothing is scaled when the PPIs already match or the draw mode forbids it. A refused scale
  // also falls through to the plain copy.
  const bool asIs = MulPPI == MaskData.DivPPI || (MaskData.DrawMode & dmNeverRescale) != 0;
  if (!asIs && ScaleElementImage(MaskData, *source, IsAlphaImageType(MaskData.ImgType), Image)) {
    MaskData.Bmp = Image.get();
  } else {
    // A rectangle reaching outside the source yields an empty image instead of a copy. The mask
    // then describes that copy, so R starts at 0,0 and the frame height divides by the number of
    // mask rows.
    Image = IsInsideImage(MaskData.R, *source) ? CopyImageArea(*source, MaskData.R)
                                               : std::make_unique<TacWorkBitmap>();
    MaskData.Bmp = Image.get();
    MaskData.R = Image->BoundsRect();
    MaskData.Width = Image->Width() / MaskData.ImageCount;
    MaskData.Height = Image->Height() / std::max(1, MaskData.MaskType + 1);
  }
  if (MaskData.ImgType == itisaBorder && HasTransparentCorners(MaskData, *MaskData.Bmp))
    MaskData.Cfg |= cfgTransparentCorners;
  return MulPPI;
}

// Right and Bottom are exclusive: a rectangle ending exactly at the image width still fits.
bool IsInsideImage(const TRect& Rect, const TacWorkBitmap& Image) {
  return !Rect.IsEmpty() && Rect.Left >= 0 && Rect.Top >= 0 && Rect.Right <= Image.Width() &&
         Rect.Bottom <= Image.Height();
}

// The area must lie inside Source; both callers check it with IsInsideImage first.
void CopyImageAreaInto(const TacWorkBitmap& Source, const TRect& Area, TacWorkBitmap& Dest) {
  Dest.SetSize(Area.Width(), Area.Height());
  for (int32_t y = 0; y < Area.Height(); ++y)
    std::copy_n(Source.Row(Area.Top + y) + Area.Left, Area.Width(), Dest.Row(y));
}

std::unique_ptr<TacWorkBitmap> CopyImageArea(const TacWorkBitmap& Source, const TRect& Area) {
  auto copy = std::make_unique<TacWorkBitmap>();
  CopyImageAreaInto(Source, Area, *copy);
  return copy;
}

// Only the first row of frames is examined: each frame of width w gets four corner rectangles from
// its margins, and the search stops at the first transparent pixel. With dmAlphaChannel a pixel
// counts when its alpha is 0, otherwise when it has the key colour.
bool HasTransparentCorners(const TsMaskData& Mask, const TacWorkBitmap& Image) {
  const int32_t count = std::max<int32_t>(1, Mask.ImageCount);
  const int32_t w = Mask.R.Width() / count;
  const int32_t h = Mask.R.Height() / std::max(1, Mask.MaskType + 1);
  const bool alpha = (Mask.DrawMode & dmAlphaChannel) != 0;
  // The last column and row of the image are never examined.
  const TRect limit{0, 0, Image.Width() - 1, Image.Height() - 1};
  // Each corner is clipped to limit, so oversized margins stay within the image and inverted
  // rectangles simply run no loop.
  const auto transparentIn = [&](TRect area) {
    area = {std::max(area.Left, limit.Left), std::max(area.Top, limit.Top), std::min(area.Right, limit.Right),
            std::min(area.Bottom, limit.Bottom)};
    for (int32_t y = area.Top; y < area.Bottom; ++y)
      for (int32_t x = area.Left; x < area.Right; ++x) {
        const TacPixel p = Image.Pixel(x, y);
        if (alpha ? Alpha(p) == 0 : IsKeyColor(p)) return true;
      }
    return false;
  };
  const int32_t top = Mask.R.Top;
  for (int32_t f = 0; f < count; ++f) {
    const int32_t x0 = Mask.R.Left + f * w;
    const std::array<TRect, 4> corners{TRect{x0, top, x0 + Mask.WL, top + Mask.WT},
                                       TRect{x0 + w - Mask.WR, top, x0 + w, top + Mask.WT},
                                       TRect{x0, top + h - Mask.WB, x0 + Mask.WL, top + h},
                                       TRect{x0 + w - Mask.WR, top + h - Mask.WB, x0 + w, top + h}};
    for (const TRect& corner : corners)
      if (transparentIn(corner)) return true;
  }
  return false;
}

// Rescales the rectangle from DivPPI to MulPPI frame by frame. Every refusal returns false before
// Mask or Scaled is touched.
bool ScaleElementImage(TsMaskData& Mask, const TacWorkBitmap& Source, bool AlphaImage,
                       std::unique_ptr<TacWorkBitmap>& Scaled, size_t MaxBytes) {
  const int32_t mul = Mask.MulPPi, div = Mask.DivPPI;
  if (mul == div || div <= 0 || mul <= 0) return false;
  if (Mask.WL + Mask.WR == 2 || Mask.WT + Mask.WB == 2) return false;
  // Only one or two rows of masks are handled; other MaskType values stay unscaled.
  if (Mask.MaskType != 0 && Mask.MaskType != 1) return false;
  const TRect& r = Mask.R;
  if (!IsInsideImage(r, Source)) return false;
  const int32_t count = std::max<int32_t>(1, Mask.ImageCount);
  const int32_t frameWidth = r.Width() / count;
  const int32_t rowHeight = r.Height() / (Mask.MaskType + 1);
  if (frameWidth <= 2 || rowHeight <= 2) return false;

  // Integer division truncates per frame: a 31-pixel frame from 96 to 144 becomes 31*144/96 = 46.
  // The total width is then the count times that, not the scaled total width.
  const int32_t newFrameWidth = frameWidth * mul / div;
  const int32_t newWidth = newFrameWidth * count;
  const int32_t newRowHeight = rowHeight * mul / div;
  if (newWidth < 1 || newRowHeight < 1) return false;
  const bool keyed = (Mask.DrawMode & dmAlphaChannel) == 0 && !AlphaImage;
  const int32_t rows = Mask.MaskType + 1;
  // Checked before the image is made: at a high resolution it can outgrow memory.
  const uint64_t rowBytes = static_cast<uint64_t>(newWidth) * sizeof(TacPixel);
  // newWidth is at least 1, so rowBytes is non-zero. Comparing the row count against MaxBytes
  // divided by rowBytes keeps the check itself from overflowing.
  if (static_cast<uint64_t>(newRowHeight) * static_cast<uint64_t>(rows) > MaxBytes / rowBytes) return false;
  // newHeight only bounds the scaled bottom margin below; the result bitmap always holds every
  // row.
  const int32_t newHeight = AlphaImage ? newRowHeight * rows : newRowHeight;

  // Each frame is cut at the margins it will have, so that every piece is
  // scaled on its own and lands exactly where the painter cuts it.
  TsMaskData scaledMargins = Mask;
  // scaledMargins is a copy, so Mask keeps the source margins needed for srcX and srcY.
  ScaleMargins(scaledMargins, mul, div, newFrameWidth, newHeight);
  const TacBandCuts srcX = BandCuts(frameWidth, Mask.WL, Mask.WR);
  const TacBandCuts srcY = BandCuts(rowHeight, Mask.WT, Mask.WB);
  const TacBandCuts destX = BandCuts(newFrameWidth, scaledMargins.WL, scaledMargins.WR);
  const TacBandCuts destY = BandCuts(newRowHeight, scaledMargins.WT, scaledMargins.WB);
  auto result = std::make_unique<TacWorkBitmap>();
  result->SetSize(newWidth, newRowHeight * rows);
  // One scratch bitmap is reused for every row; CopyImageAreaInto resizes it each time.
  TacWorkBitmap image(0, 0, TacWorkBitmap::InMemory{});
  for (int32_t row = 0; row < rows; ++row) {
    const int32_t top = r.Top + row * rowHeight;
    CopyImageAreaInto(Source, {r.Left, top, r.Left + frameWidth * count, top + rowHeight}, image);
    if (Mask.MaskType == 0 && keyed) MakeKeyPixelsTransparent(image);
    for (int32_t f = 0; f < count; ++f)
      ResamplePieces(image, {f * frameWidth, 0}, srcX, srcY, *result, {f * newFrameWidth, row * newRowHeight}, destX,
                     destY, rfMitchell);
  }
  // Only the first band (y below newRowHeight) is post-processed. With a second mask row, alpha
  // under 100 becomes KeyPixel. For a keyed single row, alpha above 89 becomes opaque and anything
  // else KeyPixel.
  for (int32_t y = 0; y < newRowHeight; ++y) {
    TacPixel* line = result->Row(y);
    for (int32_t x = 0; x < newWidth; ++x) {
      if (Mask.MaskType != 0)
        line[x] = Alpha(line[x]) < 100 ? KeyPixel : line[x];
      else if (keyed)
        line[x] = Alpha(line[x]) > 89 ? WithAlpha(line[x], 255) : KeyPixel;
    }
  }

  Mask.R = result->BoundsRect();
  Mask.Width = newWidth / count;
  // Alpha images report all rows, others one row. The margins in Mask are still the source values
  // here, so they are scaled once against the final frame size.
  Mask.Height = AlphaImage ? result->Height() : result->Height() / (Mask.MaskType + 1);
  ScaleMargins(Mask, mul, div, Mask.Width, Mask.Height);
  Scaled = std::move(result);
  return true;
}

// Clears the elements, the shared images and the byte budget, then loads each element key. Each
// section's position becomes the SkinIndex of its elements.
void TacSkinMasks::LoadAllMasks(const TacMaskSource& From) {
  ma.clear();
  BmpArray.clear();
  FImageByFile.clear();
  FImageByRect.clear();
  FImageBytes = 0;
  const std::vector<std::string> sections = SkinSectionNames(From.Options);
  const auto loadSection = [&](const TMemIniFile& ini, const std::string& section, int32_t index) {
    for (const std::string& key : ini.ReadSection(section)) {
      // The master bitmap key, keys containing '*' and values that aren't element references are
      // all skipped.
      if (section == s_GlobalInfo && key == kMasterBitmapKey) continue;
      if (key.find('*') != std::string::npos) continue;
      if (!IsElementReference(UpperCase(ini.ReadString(section, key, "")))) continue;
      LoadElement(From, ini, section, index, key);
    }
  };
  for (size_t i = 0; i < sections.size(); ++i) loadSection(From.Options, sections[i], static_cast<int32_t>(i));
  if (!From.CommonSections) return;
  // Only the common sections the skin lacks get records, after its own; one
  // it has keeps its own elements, as it keeps its own values.
  auto index = static_cast<int32_t>(sections.size());
  for (const std::string& section : From.CommonSections->ReadSections())
    if (FindSectionIndex(sections, section) < 0) loadSection(*From.CommonSections, section, index++);
}

void TacSkinMasks::LoadElement(const TacMaskSource& From, const TMemIniFile& Ini, const std::string& Section,
                               int32_t SkinIndex, const std::string& Key) {
  // Unlike GetScaledMaskData, the variant is chosen around the scale index through
  // FindElementVariant.
  const auto variant = FindElementVariant(Ini, Section, Key, PPI, ScaleValue);
  if (!variant) return;
  const int32_t found = variant->Index;
  const TacElementRef ref = ParseNormalizedReference(NormalizeElementReference(UpperCase(variant->Value)));
  TsMaskData mask = ElementMask(ref, Section, Key, SkinIndex);
  mask.MulPPi = PPI;
  mask.DivPPI = acScalePPI[found];

  // An image already stored for the same file, or cut from the same master rectangle, is reused
  // with its PPI pair. Otherwise the file is loaded, or the master area is scaled and stored.
  if (!ShareImage(mask, ref.FileName)) {
    if (!ref.FileName.empty()) {
      if (!LoadFileImage(From, mask, ref.FileName)) return;  // a missing file drops the element
    } else if (mask.MulPPi != mask.DivPPI && (mask.DrawMode & dmNeverRescale) == 0) {
      const TRect source = mask.R;
      std::unique_ptr<TacWorkBitmap> scaled;
      // ScaleElementImage rewrites mask on success, so this copy restores the unscaled record when
      // the scaled image doesn't fit the remaining budget.
      TsMaskData unscaled = mask;
      // Beyond the budget the element keeps its unscaled frames of the master bitmap.
      if (ScaleElementImage(mask, From.MasterBitmap, false, scaled, ImageBytesLeft()) && !TakeImageBytes(*scaled)) {
        mask = unscaled;
        scaled.reset();
      }
      // Without a scaled image nothing is stored, and the mask keeps its rectangle on the master
      // bitmap.
      if (scaled) {
        mask.Bmp = scaled.get();
        AddImage(TacBmpData{mask.MulPPi, mask.DivPPI, mask.MaskType, Section + "-" + Key, {}, std::move(scaled),
                            mask.R, source, false});
      }
    }
  }
  if (mask.R.IsEmpty() && mask.Bmp) mask.R = mask.Bmp->BoundsRect();
  if (mask.ImgType == itisaBorder && HasTransparentCorners(mask, ImageOf(mask, From.MasterBitmap)))
    mask.Cfg |= cfgTransparentCorners;
  ma.push_back(std::move(mask));
}

// Returns the index of the appended element.
int32_t TacSkinMasks::AddMask(TsMaskData Element) {
  ma.push_back(std::move(Element));
  return static_cast<int32_t>(ma.size()) - 1;
}

// FImageBytes never exceeds the budget, since TakeImageBytes only charges what fits, so this
// subtraction can't wrap.
size_t TacSkinMasks::ImageBytesLeft() const { return acMaxSkinImageBytes - FImageBytes; }

bool TacSkinMasks::TakeImageBytes(const TacWorkBitmap& Image) {
  const size_t bytes = static_cast<size_t>(Image.Width()) * static_cast<size_t>(Image.Height()) * sizeof(TacPixel);
  // Compared against the space left rather than adding first, so the sum can't overflow.
  if (bytes > acMaxSkinImageBytes - FImageBytes) return false;
  FImageBytes += bytes;
  return true;
}

// Master cuts are indexed by source rectangle and file images by name. emplace keeps the first
// entry for a duplicate key, so a later duplicate stays in BmpArray but is never shared.
void TacSkinMasks::AddImage(TacBmpData Image) {
  const size_t index = BmpArray.size();
  if (Image.FileName.empty())
    FImageByRect.emplace(std::array<int32_t, 4>{Image.SrcRect.Left, Image.SrcRect.Top, Image.SrcRect.Right,
                                                Image.SrcRect.Bottom},
                         index);
  else
    FImageByFile.emplace(Image.FileName, index);
  BmpArray.push_back(std::move(Image));
}

// On a hit the mask takes the stored image's bounds and PPI pair, and its reference margins are
// scaled to that pair and limited to one frame.
bool TacSkinMasks::ShareImage(TsMaskData& Mask, const std::string& FileName) const {
  size_t found = BmpArray.size();
  if (FileName.empty()) {
    const auto it = FImageByRect.find({Mask.R.Left, Mask.R.Top, Mask.R.Right, Mask.R.Bottom});
    if (it != FImageByRect.end()) found = it->second;
  } else if (const auto it = FImageByFile.find(FileName); it != FImageByFile.end()) {
    found = it->second;
  }
  // found stays at BmpArray.size() when neither index matched.
  if (found >= BmpArray.size()) return false;
  const TacBmpData* entry = &BmpArray[found];
  Mask.Bmp = entry->Bmp.get();
  Mask.R = Mask.Bmp->BoundsRect();
  Mask.Width = Mask.Bmp->Width();
  Mask.Height = Mask.Bmp->Height();
  Mask.MulPPi = entry->MulPPI;
  Mask.DivPPI = entry->DivPPI;
  ScaleMargins(Mask, Mask.MulPPi, Mask.DivPPI, Mask.Width / std::max<int32_t>(1, Mask.ImageCount),
               Mask.Height / std::max(1, Mask.MaskType + 1));
  return true;
}

// Returns false, dropping the element, when the file can't be read or its image, scaled or not,
// exceeds the remaining budget.
bool TacSkinMasks::LoadFileImage(const TacMaskSource& From, TsMaskData& Mask, const std::string& FileName) {
  std::optional<TacDecodedImage> image = From.Source.ReadSkinImage(FileName);
  if (!image) return false;
  std::unique_ptr<TacWorkBitmap> bitmap = std::move(image->Bitmap);
  if (!image->HasAlpha) SetAlphaRect(*bitmap, bitmap->BoundsRect(), 255, {}, clFuchsia);
  // Premultiplying happens before any scaling, so a scaled PNG is resampled from premultiplied
  // pixels.
  if (EndsText(".PNG", FileName) && From.Brightness <= 0 && Mask.ImgType != itisaBorder) PremultiplyAlpha(*bitmap);
  // A glyph may name its rectangle in the file; everything else uses the whole image.
  const bool glyph = Mask.ImgType == itisaGlyph || Mask.ImgType == itisaPngGlyph;
  if (Mask.R.IsEmpty() || !glyph) Mask.R = bitmap->BoundsRect();
  Mask.Width = bitmap->Width();
  Mask.Height = bitmap->Height();
  // If scaling is refused, the unscaled bitmap is stored and charged instead.
  if (Mask.MulPPi != Mask.DivPPI) {
    std::unique_ptr<TacWorkBitmap> scaled;
    if (ScaleElementImage(Mask, *bitmap, IsAlphaImageType(Mask.ImgType), scaled, ImageBytesLeft()))
      bitmap = std::move(scaled);
  }
  if (!TakeImageBytes(*bitmap)) return false;  // left out like a missing file
  Mask.Bmp = bitmap.get();
  AddImage(TacBmpData{Mask.MulPPi, Mask.DivPPI, Mask.MaskType, Mask.ClassName + "-" + Mask.PropertyName, FileName,
                      std::move(bitmap), Mask.R, {}, true});
  return true;
}

// Derives each mask's frame size from R and its frame count, fills missing margins of masks
// without a count, and recomputes the border corner flag.
void TacSkinMasks::FinishMasks(const TacWorkBitmap& MasterBitmap) {
  for (TsMaskData& m : ma) {
    // A frame count of 0 means one frame; its size must come from the whole rectangle.
    const int32_t count = std::max<int32_t>(1, m.ImageCount);
    m.Width = m.R.Width() / count;
    // MaskType -1 gives height 0, 0 the full height, and any other n the height divided by n+1.
    m.Height = m.MaskType == -1 ? 0 : m.MaskType != 0 ? m.R.Height() / (m.MaskType + 1) : m.R.Height();
    if (m.ImageCount == 0) {
      const int32_t rows = std::max(1, m.MaskType + 1);
      // Missing margins leave one middle pixel: a single-row height of 21 gives WT = WB = (21-1)/2
      // = 10, and a width of 15 gives WL = WR = 7.
      if (m.WT <= 0) m.WT = Short((m.Height - 1) / (rows * 2));
      if (m.WB <= 0) m.WB = Short((m.Height - 1) / (rows * 2));
      if (m.WL <= 0) m.WL = Short((m.Width - 1) / 2);
      if (m.WR <= 0) m.WR = Short((m.Width - 1) / 2);
      m.ImageCount = 1;
    }
    if (m.ImgType == itisaBorder) {
      // The flag is cleared first because the frame sizes and margins have just changed, so a flag
      // set by LoadElement may no longer hold.
      m.Cfg &= ~cfgTransparentCorners;
      if (HasTransparentCorners(m, ImageOf(m, MasterBitmap))) m.Cfg |= cfgTransparentCorners;
    }
  }
}
