// The menu painter: item sizes from the skin's menu metrics at two
// resolutions, and hooking that never takes an item's own handlers away.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FormsFixture.h"
#include "base/WinHandles.h"
#include "forms/SkinableMenus.h"
#include "forms/SystemMenu.h"
#include "forms/WindowAdapters.h"
#include "framework/ImageList.h"
#include "graphics/BlockCopy.h"
#include "graphics/WorkBitmapDib.h"
#include "skin/SkinData.h"

namespace {

using SkinableMenus = FormsFixture;

// The text block of an item as the system measures it with the item's font.
SIZE TextBlock(TsSkinableMenus& painter, const TMenuItem& item, int32_t ppi) {
  // Measures the way the painter would write the item, in the font UseItemFont picks for this
  // resolution. The canvas borrows the screen DC only for the measurement and lets go of it before
  // the DC wrapper ends.
  const TacWindowDC screen(nullptr);
  TCanvas canvas;
  canvas.SetHandle(screen.Get());
  painter.UseItemFont(item, canvas, ppi);
  // With DT_CALCRECT nothing is drawn: the 800-pixel width only bounds the word wrap, and right
  // and bottom come back as the extent of the text block.
  RECT r{0, 0, 800, 0};
  // An item with a shortcut is measured as caption, tab and shortcut in one string, so
  // DT_EXPANDTABS counts the gap between them; an item without one is measured by its caption
  // alone.
  const std::string text = item.ShortCutText().empty() ? item.Caption() : item.Caption() + "\t" + item.ShortCutText();
  canvas.DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
  canvas.SetHandle(nullptr);
  return {r.right - r.left, r.bottom - r.top};
}

// The expected sizes are rebuilt from the scaled metrics and compared with Measure, so a change to
// either the metrics or the layout shows here.
TEST_F(SkinableMenus, ItemsAreAsLargeAsTheirTextGlyphColumnAndMarginsAt96And144PPI) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  const TacSkinData& skin = manager->CommonSkinData();
  const TsGeneralData& menu = *skin.Section(skin.GetSkinIndex("MAINMENU"));
  // A section with neither a border image nor rounded corners is unframed, and its items are then
  // expected to be 2 * border narrower.
  const bool framed = skin.IsValidImgIndex(menu.BorderIndex) || menu.BorderRadius > 0;
  TMenuItem close;
  close.SetCaption("&Close");
  close.SetShortCutText("Alt+F4");
  TMenuItem divider;
  divider.SetCaption("-");
  TMenuItem title;
  title.SetCaption("-Skins-");
  for (const int32_t ppi : {96, 144}) {
    // Each metric is its 96 PPI value scaled with MulDiv: margin 2, spacing 8 and glyph 16 at 96
    // PPI become 3, 12 and 24 at 144 PPI.
    const int32_t margin = MulDiv(2, ppi, 96), spacing = MulDiv(8, ppi, 96), border = MulDiv(3, ppi, 96);
    const int32_t glyph = MulDiv(16, ppi, 96);
    const TacWindowDC screen(nullptr);
    TCanvas canvas;
    canvas.SetHandle(screen.Get());
    int32_t width = 0, height = 0;
    painter.Measure(close, canvas, ppi, width, height);
    const SIZE text = TextBlock(painter, close, ppi);
    // The height is the taller of text and glyph plus two margins and 2: a text block 13 high at
    // 96 PPI gives max(13, 16) + 4 + 2 = 22.
    EXPECT_EQ(height, std::max<int32_t>(text.cy, glyph) + 2 * margin + 2) << ppi;
    // Two glyph widths, the text, three margins and the spacing: at 96 PPI an unframed item is
    // text.cx + 32 + 6 + 8 - 6 = text.cx + 40 wide.
    EXPECT_EQ(width, 2 * glyph + text.cx + 3 * margin + spacing - (framed ? 0 : 2 * border)) << ppi;
    painter.Measure(divider, canvas, ppi, width, height);
    // A caption of "-" is a divider, measured at a fixed 1 by 2 whatever the resolution.
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 2) << "a divider is two pixels high";
    painter.Measure(title, canvas, ppi, width, height);
    // A caption wrapped in dashes is a caption item: no glyph enters its height, and it takes 3
    // instead of the 2 of an ordinary item.
    EXPECT_EQ(height, TextBlock(painter, title, ppi).cy + 2 * margin + 3) << ppi;
    canvas.SetHandle(nullptr);
  }
}

// The height of one line of text in a font made here, Height pixels at 96 PPI, scaled to ppi.
int32_t LineHeight(const std::string& face, int32_t height, int32_t ppi) {
  // The reference line height, measured from a font built here rather than through the painter, so
  // the test does not check the painter against itself.
  const TacWindowDC screen(nullptr);
  TCanvas canvas;
  canvas.SetHandle(screen.Get());
  canvas.Font().SetName(face);
  // A negative height asks for the character height, and MulDiv keeps the sign: -40 at 144 PPI
  // becomes -60.
  canvas.Font().SetHeight(MulDiv(height, ppi, 96));
  RECT r{0, 0, 800, 0};
  canvas.DrawText("Item", r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
  canvas.SetHandle(nullptr);
  return r.bottom - r.top;
}

// Items take the manager's menu font while it asks for its own, caption
// items the painter's caption font, each scaled to the menu's resolution.
TEST_F(SkinableMenus, ItemsAreMeasuredInTheCustomMenuFontAndCaptionItemsInTheCaptionFont) {
  // Both fonts are Courier New at heights far from the system's menu font, so a wrong font choice
  // shows as a different height.
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TMenuItem item, title;
  item.SetCaption("Item");
  title.SetCaption("-Item-");
  TFont& custom = manager->MenuSupport().Font();
  custom.SetName("Courier New");
  custom.SetHeight(-40);
  painter.CaptionFont.SetName("Courier New");
  painter.CaptionFont.SetHeight(-30);
  // Measures one item at the given resolution with a screen DC taken for this call alone.
  const auto heightOf = [&](const TMenuItem& measured, int32_t ppi) {
    const TacWindowDC screen(nullptr);
    TCanvas canvas;
    canvas.SetHandle(screen.Get());
    int32_t width = 0, height = 0;
    painter.Measure(measured, canvas, ppi, width, height);
    canvas.SetHandle(nullptr);
    return height;
  };
  for (const int32_t ppi : {96, 144}) {
    const int32_t margin = MulDiv(2, ppi, 96);
    // Measured while CustomFont is still off, as the height to come back to at the end of each
    // pass.
    const int32_t system = heightOf(item, ppi);
    EXPECT_LT(system, LineHeight("Courier New", -40, ppi)) << "the system's menu font until asked, " << ppi;
    manager->MenuSupport().CustomFont = true;
    // Once CustomFont is on the item's height follows the -40 font: its line height plus two
    // margins and 2.
    EXPECT_EQ(heightOf(item, ppi), LineHeight("Courier New", -40, ppi) + 2 * margin + 2) << ppi;
    // A caption item takes the painter's CaptionFont (-30) rather than the menu font, plus two
    // margins and 3.
    EXPECT_EQ(heightOf(title, ppi), LineHeight("Courier New", -30, ppi) + 2 * margin + 3) << ppi;
    manager->MenuSupport().CustomFont = false;
    // Switching CustomFont back must restore the system's height, so the flag is read at each
    // measurement and not remembered from the last one.
    EXPECT_EQ(heightOf(item, ppi), system) << ppi;
  }
}

// An image list of one solid image.
std::unique_ptr<TCustomImageList> SolidImages(int32_t side, TColor color) {
  // The caller owns the list; the tests reset it to see the menus let go of it.
  auto images = std::make_unique<TCustomImageList>(nullptr);
  images->SetSize(side, side);
  TacWorkBitmap image(side, side);
  // Filled fully opaque, so the colour the item draws can be told from its background.
  image.Fill(WithAlpha(PixelOfColor(color), 255));
  images->Add(image);
  return images;
}

// An item is at least as high as its glyph and the icon column as wide: its
// own bitmap, else its parent's SubMenuImages, else the menu's Images, each
// list scaled to the resolution.
// Items are written in the charset of the form that owns their menu (the
// system menu's is its form), whichever font they take; a menu without a
// form has the default charset.
TEST_F(SkinableMenus, ItemsAreWrittenInTheCharsetOfTheFormThatOwnsTheirMenu) {
  // The item's owner is found from its menu, not from the font it ends up using, which the cases
  // below vary.
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TForm& form = NewForm();
  // Greek is set on the form so that its charset can be told apart from the menu font's ANSI and
  // from DEFAULT_CHARSET.
  form.Font().SetCharset(GREEK_CHARSET);
  TPopupMenu owned(&form);
  // An item two levels down, so the owning form must be reached through the item's parents.
  TMenuItem& nested = owned.Items().Add("Sub").Add("Nested");
  TPopupMenu alone(nullptr);
  TMenuItem& loose = alone.Items().Add("Item");
  // The system menu is built on the form and reaches the manager through the lambda.
  TsSystemMenu system(&form, [this] { return manager.get(); });
  TMenuItem& command = system.Items().Add("Move");
  const struct {
    const char* Name;
    const TMenuItem& Item;
    bool CustomFont;
    uint8_t Charset;
  } cases[] = {{"owned", nested, false, GREEK_CHARSET},
               {"owned, custom font", nested, true, GREEK_CHARSET},
               {"system menu", command, false, GREEK_CHARSET},
               {"no form", loose, false, DEFAULT_CHARSET}};
  // The custom menu font carries ANSI, so the "owned, custom font" case shows that the form's
  // charset replaces the font's own.
  manager->MenuSupport().Font().SetCharset(ANSI_CHARSET);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    manager->MenuSupport().CustomFont = c.CustomFont;
    // The canvas needs no DC here: only the font UseItemFont sets on it is read.
    TCanvas canvas;
    painter.UseItemFont(c.Item, canvas, 96);
    EXPECT_EQ(canvas.Font().Charset(), c.Charset);
  }
}

TEST_F(SkinableMenus, AnItemsGlyphSetsItsHeightAndTheIconColumnsWidth) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  const TacSkinData& skin = manager->CommonSkinData();
  const TsGeneralData& section = *skin.Section(skin.GetSkinIndex("MAINMENU"));
  const bool framed = skin.IsValidImgIndex(section.BorderIndex) || section.BorderRadius > 0;
  TPopupMenu menu(nullptr);
  // 32 and 40 pixels, so each source of a glyph has its own size and the case tells which one was
  // taken.
  std::unique_ptr<TCustomImageList> images = SolidImages(32, clRed), subImages = SolidImages(40, clBlue);
  menu.SetImages(images.get());
  TMenuItem& own = menu.Items().Add("Own");
  // The item's own bitmap is 36 x 30 and stays that size at 144 PPI, as the cases expect.
  const TacWorkBitmap bitmap(36, 30);
  own.SetBitmap(&bitmap);
  TMenuItem& listed = menu.Items().Add("Listed");
  // Index 0 of the menu's Images: 32 at 96 PPI, scaled to 48 at 144 PPI.
  listed.SetImageIndex(0);
  TMenuItem& parent = menu.Items().Add("Parent");
  parent.SetSubMenuImages(subImages.get());
  // The nested item has no image of its own and takes the 40-pixel SubMenuImages of its parent.
  TMenuItem& nested = parent.Add("Nested");
  TMenuItem loose;
  loose.SetCaption("Loose");
  const struct {
    const TMenuItem* Item;
    int32_t PPI;
    TSize Glyph;
  } cases[] = {{&own, 96, {36, 30}},    {&own, 144, {36, 30}},    {&listed, 96, {32, 32}}, {&listed, 144, {48, 48}},
               {&nested, 96, {40, 40}}, {&loose, 96, {16, 16}},   {&loose, 144, {24, 24}}};
  for (const auto& c : cases) {
    // The same scaled metrics as in the first measuring test, computed for each case's resolution.
    const int32_t margin = MulDiv(2, c.PPI, 96), spacing = MulDiv(8, c.PPI, 96), border = MulDiv(3, c.PPI, 96);
    const TacWindowDC screen(nullptr);
    TCanvas canvas;
    canvas.SetHandle(screen.Get());
    int32_t width = 0, height = 0;
    painter.Measure(*c.Item, canvas, c.PPI, width, height);
    canvas.SetHandle(nullptr);
    const SIZE text = TextBlock(painter, *c.Item, c.PPI);
    EXPECT_EQ(height, std::max<int32_t>(text.cy, c.Glyph.cy) + 2 * margin + 2) << c.Item->Caption() << c.PPI;
    // For "Listed" at 144 PPI the width is 2 * 48 + text.cx + 9 + 12, less 2 * border when the
    // section is unframed.
    EXPECT_EQ(width, 2 * c.Glyph.cx + text.cx + 3 * margin + spacing - (framed ? 0 : 2 * border))
        << c.Item->Caption() << c.PPI;
  }
  // Destroying the lists while the menu still names them; the menu and the parent item must let go
  // of them.
  images.reset();
  subImages.reset();
  EXPECT_EQ(menu.Images(), nullptr) << "a list that goes is forgotten";
  EXPECT_EQ(parent.SubMenuImages(), nullptr);
}

TEST_F(SkinableMenus, HookingKeepsAnItemsOwnHandlersAndUnhookingRemovesOnlyThePainters) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TPopupMenu menu(nullptr);
  TMenuItem& plain = menu.Items().Add("Plain");
  TMenuItem& own = menu.Items().Add("Own");
  int ownDraws = 0;
  // The program's own draw handler, counting its calls, must outlive both hooking and unhooking.
  own.OnDrawItem = [&](TObject*, TCanvas&, const RECT&, UINT) { ++ownDraws; };
  TMenuItem& nested = menu.Items().Add("Sub").Add("Nested");
  // The second argument hooks when true and unhooks when false; the third is the resolution to
  // measure at.
  painter.HookPopupMenu(menu, true, 96);
  EXPECT_TRUE(menu.OwnerDraw());
  EXPECT_TRUE(plain.OnDrawItem && plain.OnMeasureItem);
  // Hooking walks the whole tree, so an item under "Sub" gets the painter's handlers as well.
  EXPECT_TRUE(nested.OnDrawItem) << "sub-items are hooked too";
  painter.HookPopupMenu(menu, false, 96);
  // Unhooking removes the painter's handlers from items that had none before.
  EXPECT_FALSE(plain.OnDrawItem || plain.OnMeasureItem);
  ASSERT_TRUE(own.OnDrawItem);
  TCanvas canvas;
  // Calling the remaining handler must reach the program's lambda, as the count shows.
  own.OnDrawItem(&own, canvas, RECT{}, 0);
  EXPECT_EQ(ownDraws, 1);
}

// A hooked item that is destroyed is forgotten: the painter keeps no list of
// dead items, and an item made later at the same address is the program's.
TEST_F(SkinableMenus, ADestroyedItemIsNoLongerThePaintersOwn) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TPopupMenu menu(nullptr);
  // The addresses are kept only to ask the painter about them after the items are gone; they are
  // never dereferenced.
  const TMenuItem* gone = &menu.Items().Add("Gone");
  const TMenuItem* nested = &menu.Items().Add("Sub").Add("Nested");
  painter.HookPopupMenu(menu, true, 96);
  ASSERT_TRUE(painter.DrawsItem(gone) && painter.DrawsItem(nested));
  // Clearing destroys the top items, and with "Sub" its nested item.
  menu.Items().Clear();
  // DrawsItem is asked about addresses whose items are destroyed; it must answer false, so an item
  // made later at the same address is not taken for a hooked one.
  EXPECT_FALSE(painter.DrawsItem(gone));
  EXPECT_FALSE(painter.DrawsItem(nested)) << "sub-items go with their parent";
}

// The system menu is hooked again each time it drops, at the form's
// resolution then: a menu hooked before a resolution change measures and
// draws at the new one.
TEST_F(SkinableMenus, HookingAgainAtAnotherResolutionMeasuresAtIt) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TPopupMenu menu(nullptr);
  TMenuItem& close = menu.Items().Add("Close");
  const TacWindowDC screen(nullptr);
  TCanvas canvas;
  canvas.SetHandle(screen.Get());
  int32_t width = 0, height = 0;
  int32_t expectedWidth = 0, expectedHeight = 0;
  // Going 96, 144 and back to 96 shows that each hook replaces the resolution of the last one
  // instead of keeping the first.
  for (const int32_t ppi : {96, 144, 96}) {
    painter.HookPopupMenu(menu, true, ppi);
    ASSERT_TRUE(close.OnMeasureItem);
    // The hooked measuring handler gets no resolution argument, so it must use the one given to
    // the last HookPopupMenu.
    close.OnMeasureItem(&close, canvas, width, height);
    // The direct measurement at the same resolution is the reference the handler's result must
    // match.
    painter.Measure(close, canvas, ppi, expectedWidth, expectedHeight);
    EXPECT_EQ(width, expectedWidth) << ppi;
    EXPECT_EQ(height, expectedHeight) << ppi;
  }
  canvas.SetHandle(nullptr);
}

// Switching the manager's SkinnedPopups off gives the hooked menus and the
// open menu windows back to the system; switching it on skins them again.
TEST_F(SkinableMenus, SkinnedPopupsSwitchesHookedMenusAndOpenMenuWindows) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TPopupMenu menu(nullptr);
  TMenuItem& item = menu.Items().Add("Close");
  painter.HookPopupMenu(menu, true, 96);
  // A window of the system's popup menu class, made by hand to stand for a menu window open while
  // the setting changes.
  const HWND open = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MAKEINTATOM(32768), L"", WS_POPUP | WS_VISIBLE,
                                    0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(open, nullptr);
  // Precondition: a menu window made while SkinnedPopups is on is adapted at its creation.
  ASSERT_TRUE(IsSkinAwareWindow(open));
  // Off, on and off again, so switching back on is checked on the same menu and window that were
  // just released.
  for (const bool on : {false, true, false}) {
    manager->SetSkinnedPopups(on);
    EXPECT_EQ(menu.OwnerDraw(), on) << on;
    EXPECT_EQ(static_cast<bool>(item.OnDrawItem), on) << on;
    EXPECT_EQ(static_cast<bool>(item.OnMeasureItem), on) << on;
    EXPECT_EQ(IsSkinAwareWindow(open), on) << "the open menu window, " << on;
    // While on, the one open menu window holds the only menu adapter; while off, none is left.
    EXPECT_EQ(TacAttachment::Instance().MenuAdapters().size(), on ? 1u : 0u) << on;
  }
  // Made while the setting is off and never shown: it must not be adapted when created.
  const HWND later = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, MAKEINTATOM(32768), L"", WS_POPUP, 0, 0, 50,
                                     50, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(IsSkinAwareWindow(later)) << "a menu window opened while off";
  DestroyWindow(later);
  DestroyWindow(open);
  // The loop ended with popups off; they are switched back on.
  manager->SetSkinnedPopups(true);
}

// The icon column of an item drawn at 96 PPI, 80 x 22.
std::vector<TacPixel> IconColumn(TsSkinableMenus& painter, const TMenuItem& item) {
  // 80 x 22 is one item at 96 PPI; only its icon column is read back.
  TacWorkBitmap target(80, 22);
  TCanvas canvas;
  canvas.SetHandle(WorkBitmapDC(target));
  painter.Draw(item, canvas, {0, 0, 80, 22}, 0, 96);
  canvas.SetHandle(nullptr);
  // GDI may batch drawing, so it is flushed before the bitmap's pixels are read directly.
  GdiFlush();
  std::vector<TacPixel> column;
  // The first 20 columns hold the icon column; the alpha byte is masked off so that only colours
  // are compared.
  for (int32_t y = 0; y < 22; ++y)
    for (int32_t x = 0; x < 20; ++x) column.push_back(target.Pixel(x, y) & 0xFFFFFFu);
  return column;
}

TEST_F(SkinableMenus, SystemCommandsAndCheckedItemsShowAMarkInTheIconColumn) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TMenuItem plain, close, checked;
  plain.SetCaption("Plain");
  close.SetCaption("Close");
  // The tag SC_CLOSE marks the item as the system's close command, which draws a built-in glyph
  // without any image.
  close.SetTag(SC_CLOSE);
  checked.SetCaption("Checked");
  checked.SetChecked(true);
  // An item with neither command nor check leaves the icon column as the background alone, the
  // picture the other two must differ from.
  const std::vector<TacPixel> empty = IconColumn(painter, plain);
  EXPECT_NE(IconColumn(painter, close), empty) << "the built-in close glyph";
  EXPECT_NE(IconColumn(painter, checked), empty) << "the check mark";
}

// The whole item at 96 PPI, 120 x 22 with alpha masked off, read row by row so pixel (x, y) is at
// y * 120 + x.
std::vector<TacPixel> ItemPixels(TsSkinableMenus& painter, const TMenuItem& item, UINT state) {
  TacWorkBitmap target(120, 22);
  TCanvas canvas;
  canvas.SetHandle(WorkBitmapDC(target));
  painter.Draw(item, canvas, {0, 0, 120, 22}, state, 96);
  canvas.SetHandle(nullptr);
  GdiFlush();
  std::vector<TacPixel> pixels;
  for (int32_t y = 0; y < 22; ++y)
    for (int32_t x = 0; x < 120; ++x) pixels.push_back(target.Pixel(x, y) & 0xFFFFFFu);
  return pixels;
}

// The glyph stands centred in the icon column instead of a check mark; a
// checked item's glyph lies on the highlighted item's look.
TEST_F(SkinableMenus, AnItemsGlyphStandsCentredInTheIconColumnAndCheckedOnAHighlight) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TPopupMenu menu(nullptr);
  std::unique_ptr<TCustomImageList> images = SolidImages(16, clRed);
  menu.SetImages(images.get());
  TMenuItem& item = menu.Items().Add("Item");
  const std::vector<TacPixel> plain = ItemPixels(painter, item, 0);
  // The same item, now with index 0 of the 16-pixel red list.
  item.SetImageIndex(0);
  const std::vector<TacPixel> glyph = ItemPixels(painter, item, 0);
  // The image is blended in: within a step of pure red.
  const auto isRed = [](TacPixel p) { return ((p >> 16) & 0xFF) >= 0xFD && (p & 0xFFFF) <= 0x0202; };
  // The column is 16 + 2 + 8 wide at 96 PPI, the item 22 high: the glyph from (5, 3) to (21, 19).
  const auto at = [](const std::vector<TacPixel>& pixels, size_t x, size_t y) { return pixels[y * 120 + x]; };
  // Without an image the centre of the column is not red, so the red found below comes from the
  // glyph.
  EXPECT_FALSE(isRed(at(plain, 12, 11)));
  // The glyph's four corner pixels and its centre; columns 5 to 20 and rows 3 to 18 are its 16 by
  // 16 pixels.
  for (const auto& [x, y] : {std::pair<size_t, size_t>{5, 3}, {20, 3}, {5, 18}, {20, 18}, {12, 11}})
    EXPECT_TRUE(isRed(at(glyph, x, y))) << x << "," << y;
  // Columns 4 and 21 are just outside the glyph on either side and must stay clear of red.
  EXPECT_FALSE(isRed(at(glyph, 4, 11)));
  EXPECT_FALSE(isRed(at(glyph, 21, 11)));
  item.SetChecked(true);
  const std::vector<TacPixel> checked = ItemPixels(painter, item, 0);
  // Checked, the item keeps its glyph, which stands where a check mark would be drawn.
  EXPECT_TRUE(isRed(at(checked, 12, 11))) << "the glyph, not the check mark";
  // The highlighted look lies one pixel round the glyph: column 4 differs from the unchecked item.
  EXPECT_NE(at(checked, 4, 11), at(glyph, 4, 11)) << "the highlight one pixel round the glyph";
  // Column 2, two pixels further out, matches the unchecked item.
  EXPECT_EQ(at(checked, 2, 11), at(glyph, 2, 11)) << "and no further";
}

TEST_F(SkinableMenus, AccessKeysAreUnderlinedOnlyWhenTheSystemShowsThemOrTheManagerAlwaysDoes) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TMenuItem move, plain;
  move.SetCaption("&Move");
  plain.SetCaption("Move");
  const std::vector<TacPixel> underlined = ItemPixels(painter, move, 0);
  // ODS_NOACCEL is the state the system gives when access keys are to be hidden.
  const std::vector<TacPixel> hidden = ItemPixels(painter, move, ODS_NOACCEL);
  EXPECT_NE(hidden, underlined);
  // Hiding the underline must leave nothing else of the access key: the picture equals that of a
  // caption without "&".
  EXPECT_EQ(hidden, ItemPixels(painter, plain, 0)) << "without its underline the item looks like one without an access key";
  // ShowAccelCharAlways outweighs the system's ODS_NOACCEL.
  manager->MenuSupport().ShowAccelCharAlways = true;
  EXPECT_EQ(ItemPixels(painter, move, ODS_NOACCEL), underlined);
}

TEST_F(SkinableMenus, ThePaintersOnDrawItemDrawsOverTheItemBeforeADisabledOneIsBlended) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TMenuItem item;
  item.SetCaption("Item");
  // Fills a 4 x 4 red square at the top left of the item, so pixel 0 of the item shows whether
  // this drawing was kept.
  painter.OnDrawItem = [](const TMenuItem&, TCanvas& canvas, const RECT&, UINT) {
    const TacScopedBrush red(CreateSolidBrush(RGB(255, 0, 0)));
    const RECT corner{0, 0, 4, 4};
    FillRect(canvas.Handle(), &corner, red.Get());
  };
  // An enabled item keeps the painter's red untouched, so the handler draws after the item's own
  // picture.
  EXPECT_EQ(ItemPixels(painter, item, 0)[0], 0xFF0000u);
  item.SetEnabled(false);
  // Disabled, the whole item including the red is blended half into the background: no longer pure
  // red, but still more red than green.
  const TacPixel blended = ItemPixels(painter, item, 0)[0];
  EXPECT_NE(blended, 0xFF0000u) << "the disabled item, the painter's drawing included, lies half into the background";
  EXPECT_GT((blended >> 16) & 0xFF, (blended >> 8) & 0xFF);
  // The handler is removed so that later drawing in this test run is the painter's own.
  painter.OnDrawItem = nullptr;
}

// Matches the colour exactly, alpha masked off on both sides.
bool HasPixel(const std::vector<TacPixel>& pixels, TColor color) {
  return std::find(pixels.begin(), pixels.end(), PixelOfColor(color) & 0xFFFFFFu) != pixels.end();
}

TEST_F(SkinableMenus, CaptionsTakeTheItemSectionsFontColourForTheirStateUnlessOnGetPopupItemDataGivesOne) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  const TacSkinData& skin = manager->CommonSkinData();
  const TsGeneralData& section = *skin.Section(skin.GetSkinIndex("MENUITEM"));
  TMenuItem item;
  item.SetCaption("Move");
  // State 0 is read from the section's normal props (0), ODS_SELECTED from props 1, through
  // PropsState.
  for (const auto& [state, props] : {std::pair<UINT, int32_t>{0, 0}, {ODS_SELECTED, 1}}) {
    // The skin's font colour for this state, which the caption must show while no event sets one.
    const TColor skinColor = section.Props[static_cast<size_t>(PropsState(section, props))].FontColor.Color;
    EXPECT_TRUE(HasPixel(ItemPixels(painter, item, state), skinColor)) << state;
    const TMenuItem* asked = nullptr;
    UINT askedState = 0;
    // The event receives the drawn item, its state and the font, and here paints the caption red.
    manager->OnGetPopupItemData = [&](const TMenuItem& drawn, UINT drawnState, TFont& font) {
      asked = &drawn;
      askedState = drawnState;
      font.SetColor(clRed);
    };
    const std::vector<TacPixel> red = ItemPixels(painter, item, state);
    EXPECT_EQ(asked, &item);
    EXPECT_EQ(askedState, state);
    EXPECT_TRUE(HasPixel(red, clRed)) << state;
    // The event's colour replaces the skin's, so none of the skin colour is left in the picture.
    EXPECT_FALSE(HasPixel(red, skinColor)) << "the event's colour replaces the skin's, " << state;
    manager->OnGetPopupItemData = nullptr;
  }
  // A font made bold keeps the skin's colour.
  const std::vector<TacPixel> plain = ItemPixels(painter, item, 0);
  // The event changes only the style; the colour it leaves is the skin's.
  manager->OnGetPopupItemData = [](const TMenuItem&, UINT, TFont& font) { font.SetStyle({TFontStyle::fsBold}); };
  const std::vector<TacPixel> bold = ItemPixels(painter, item, 0);
  manager->OnGetPopupItemData = nullptr;
  EXPECT_NE(bold, plain);
  EXPECT_TRUE(HasPixel(bold, section.Props[0].FontColor.Color));
}

// The leftmost and rightmost columns of an item drawn at 96 PPI, 120 x 22,
// that hold a pixel of the given colour.
std::pair<int32_t, int32_t> ColumnsWith(const std::vector<TacPixel>& pixels, TColor color) {
  // 120 and -1 mark "not found": with no matching pixel first stays above last, which the
  // assertion below rejects.
  int32_t first = 120, last = -1;
  for (size_t i = 0; i < pixels.size(); ++i)
    if (pixels[i] == (PixelOfColor(color) & 0xFFFFFFu)) {
      // i % 120 turns the flat index into the pixel's column in a 120-wide item.
      first = std::min(first, static_cast<int32_t>(i % 120));
      last = std::max(last, static_cast<int32_t>(i % 120));
    }
  return {first, last};
}

TEST_F(SkinableMenus, CaptionsStandWhereThePaintersAlignmentPutsThem) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TMenuItem item;
  item.SetCaption("Move");
  // A red caption lets its columns be found among the item's other colours.
  manager->OnGetPopupItemData = [](const TMenuItem&, UINT, TFont& font) { font.SetColor(clRed); };
  const auto [leftFirst, leftLast] = ColumnsWith(ItemPixels(painter, item, 0), clRed);
  painter.Alignment = TAlignment::taRightJustify;
  const auto [rightFirst, rightLast] = ColumnsWith(ItemPixels(painter, item, 0), clRed);
  painter.Alignment = TAlignment::taCenter;
  const auto [centreFirst, centreLast] = ColumnsWith(ItemPixels(painter, item, 0), clRed);
  // The painter's alignment is put back to left, and the event removed, for the tests that follow.
  painter.Alignment = TAlignment::taLeftJustify;
  manager->OnGetPopupItemData = nullptr;
  ASSERT_LE(leftFirst, leftLast);
  // Left aligned, the caption begins within 40 pixels, just after the 26-pixel icon column.
  EXPECT_LT(leftFirst, 40) << "next to the icon column";
  // Right aligned, the caption's last column lies between 109 and 112, that is within 3 of the
  // point 8 pixels from the right edge.
  EXPECT_GE(rightLast, 120 - 8 - 3) << "ending 8 pixels from the right";
  EXPECT_LT(rightLast, 120 - 8 + 1);
  // Centred, the caption lies between the left and right aligned ones.
  EXPECT_GT(centreFirst, leftFirst);
  EXPECT_LT(centreLast, rightLast);
}

// A right-to-left menu's item is the left-to-right one mirrored, but for its
// text, which reads right to left and ends at the icon column, now at the right.
TEST_F(SkinableMenus, ARightToLeftMenusItemsAreMirroredAndTheirTextEndsAtTheIconColumn) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TPopupMenu menu(nullptr);
  TMenuItem& close = menu.Items().Add("Close");
  // A system command with a shortcut, so the icon column holds a glyph and the text has a caption
  // and a shortcut.
  close.SetTag(SC_CLOSE);
  close.SetShortCutText("Alt+F4");
  manager->OnGetPopupItemData = [](const TMenuItem&, UINT, TFont& font) { font.SetColor(clRed); };
  const std::vector<TacPixel> ltr = ItemPixels(painter, close, 0);
  menu.SetBiDiMode(TBiDiMode::bdRightToLeft);
  const std::vector<TacPixel> rtl = ItemPixels(painter, close, 0);
  manager->OnGetPopupItemData = nullptr;
  // 16 + 2 + 8 = 26 pixels at 96 PPI.
  const int32_t column = 16 + 2 + 8;  // glyph, margin and spacing at 96 PPI
  for (int32_t y = 0; y < 22; ++y)
    for (int32_t x = 0; x < column; ++x)
      ASSERT_EQ(rtl[static_cast<size_t>(y * 120 + 119 - x)], ltr[static_cast<size_t>(y * 120 + x)]) << x << "," << y;
  const auto [ltrFirst, ltrLast] = ColumnsWith(ltr, clRed);
  const auto [rtlFirst, rtlLast] = ColumnsWith(rtl, clRed);
  // Text ink may start up to 6 pixels in from where its cell starts, so the text bounds below
  // allow that much.
  const int32_t bearing = 6;  // how far a glyph's ink may stand in from its cell
  // Left to right, the caption starts within 2 + 6 pixels after the 26-pixel column.
  EXPECT_GE(ltrFirst, column) << "the caption starts after the column";
  EXPECT_LE(ltrFirst, column + 2 + bearing);
  EXPECT_GE(ltrLast, 120 - 8 - bearing) << "the shortcut ends 8 pixels from the right";
  // Right to left, the caption ends just before the column, now at pixels 94 to 119.
  EXPECT_LE(rtlLast, 120 - column) << "the caption ends before the column";
  EXPECT_GE(rtlLast, 120 - column - 2 - bearing);
  // The shortcut moves to the left, starting 8 pixels in, give or take the bearing.
  EXPECT_LE(rtlFirst, 8 + bearing) << "the shortcut starts 8 pixels from the left";
  EXPECT_GE(rtlFirst, 8);
}

// The item that starts a column with a bar draws the line down its left
// edge, where the column begins, in the colour of the menu's border.
TEST_F(SkinableMenus, AnItemStartingAColumnWithABarDrawsTheLineDownItsLeftEdge) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  const TacSkinData& skin = manager->CommonSkinData();
  // The bar takes the main menu section's border colour.
  const TacPixel line = PixelOfColor(skin.Section(skin.GetSkinIndex("MAINMENU"))->Props[0].BorderColor) & 0xFFFFFFu;
  TPopupMenu menu(nullptr);
  TMenuItem& item = menu.Items().Add("Two");
  const auto edgeIsLine = [&] {
    // Drawn selected; the left edge is column 0 of every row, that is y * 120.
    const std::vector<TacPixel> pixels = ItemPixels(painter, item, ODS_SELECTED);
    for (size_t y = 0; y < 22; ++y)
      if (pixels[y * 120] != line) return false;
    return true;
  };
  // Only mbBarBreak draws the line; a plain mbBreak starts a column without one, and a
  // right-to-left menu still has the line at its left edge.
  const struct {
    TMenuBreak Break;
    TBiDiMode Mode;
    bool Line;
  } cases[] = {{TMenuBreak::mbNone, TBiDiMode::bdLeftToRight, false},
               {TMenuBreak::mbBreak, TBiDiMode::bdLeftToRight, false},
               {TMenuBreak::mbBarBreak, TBiDiMode::bdLeftToRight, true},
               {TMenuBreak::mbBarBreak, TBiDiMode::bdRightToLeft, true}};
  for (const auto& c : cases) {
    item.SetBreak(c.Break);
    menu.SetBiDiMode(c.Mode);
    EXPECT_EQ(edgeIsLine(), c.Line) << static_cast<int>(c.Break) << " " << static_cast<int>(c.Mode);
  }
}

TEST_F(SkinableMenus, AMenusOwnPopupHasTheExtraLineAtItsLeftWhileAskedForAndItsSubMenusNone) {
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  const TacSkinData& skin = manager->CommonSkinData();
  // The extra line takes the colour of the EXTRALINE section.
  const TColor lineColor = skin.Section(skin.GetSkinIndex("EXTRALINE"))->Props[0].Color;
  TPopupMenu menu(nullptr);
  TMenuItem& first = menu.Items().Add("Move");
  TMenuItem& nested = menu.Items().Add("Sub").Add("Nested");
  const TacWindowDC screen(nullptr);
  TCanvas canvas;
  canvas.SetHandle(screen.Get());
  const auto widthOf = [&](const TMenuItem& item, int32_t ppi) {
    int32_t width = 0, height = 0;
    painter.Measure(item, canvas, ppi, width, height);
    return width;
  };
  // Widths without the line: the item at both resolutions, and the nested item for the sub-menu
  // check.
  const int32_t plain96 = widthOf(first, 96), plain144 = widthOf(first, 144), nestedWidth = widthOf(nested, 96);
  const std::vector<TacPixel> plainPixels = ItemPixels(painter, first, 0);
  EXPECT_FALSE(HasPixel(plainPixels, lineColor));

  manager->MenuSupport().UseExtraLine = true;
  // The line widens the item by 32 pixels at 96 PPI and by 48 at 144 PPI.
  EXPECT_EQ(widthOf(first, 96), plain96 + 32);
  EXPECT_EQ(widthOf(first, 144), plain144 + 48);
  EXPECT_EQ(widthOf(nested, 96), nestedWidth) << "a sub-menu has no extra line";
  const std::vector<TacPixel> lined = ItemPixels(painter, first, ODS_SELECTED);
  // Columns 0 and 31 of the middle row are the line's colour, so it is 32 pixels wide.
  for (const int32_t x : {0, 31}) EXPECT_EQ(lined[11 * 120 + static_cast<size_t>(x)], PixelOfColor(lineColor) & 0xFFFFFFu) << x;
  // Column 32 is the item's own.
  EXPECT_NE(lined[11 * 120 + 32], PixelOfColor(lineColor) & 0xFFFFFFu) << "the item starts after the line";

  // The event names the popup by its first item and may leave the line out.
  const TMenuItem* asked = nullptr;
  // The event is asked with the popup's first item; setting show false leaves the line out of both
  // width and picture.
  manager->OnGetMenuExtraLineData = [&](const TMenuItem& firstItem, std::string&, std::string&, bool& show) {
    asked = &firstItem;
    show = false;
  };
  EXPECT_EQ(widthOf(first, 96), plain96);
  EXPECT_EQ(ItemPixels(painter, first, 0), plainPixels);
  EXPECT_EQ(asked, &first);
  manager->OnGetMenuExtraLineData = nullptr;

  // A stored width is bounded.
  manager->MenuSupport().ExtraLineWidth = 0x7FFFFFFF;
  EXPECT_EQ(widthOf(first, 96), plain96 + 200);
  canvas.SetHandle(nullptr);
}

// What a shown popup menu window held while its menu loop ran.
struct ShownPopup {
  // The popup menu window, null when none was found while the menu ran.
  HWND Window = nullptr;
  RECT WindowRect{};
  POINT ClientOrigin{};  // on the screen
  HWND ActiveWindow = nullptr;
  bool Adapted = false;
  // A copy of the painter's picture of the whole menu window, since the picture goes when the
  // window does.
  std::unique_ptr<TacWorkBitmap> Background;
  std::unique_ptr<TacWorkBitmap> Margins;  // the client, magenta where the margins were not painted
};

// A TIMERPROC has no context argument, so the action a timer is to run is kept in this one static
// slot.
std::function<void()>& TimerAction() {
  static std::function<void()> action;
  return action;
}

void CALLBACK RunTimerAction(HWND, UINT, UINT_PTR id, DWORD) {
  // The timer is killed first, so each SetTimer runs the action once.
  KillTimer(nullptr, id);
  if (TimerAction()) TimerAction()();
}

struct TacWindowSearch {
  std::wstring_view ClassName;
  HWND Found = nullptr;
};

// Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK FindShownWindowOfClass(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<TacWindowSearch*>(search);
  wchar_t name[64] = {};
  // GetClassNameW returns 0 when it fails, and the name is then not compared.
  if (IsWindowVisible(window) && GetClassNameW(window, name, 64) && wanted.ClassName == name) {
    wanted.Found = window;
    return FALSE;
  }
  return TRUE;
}

// This thread's first visible window of the class, or null.
HWND ShownWindowOfClass(std::wstring_view ClassName) {
  TacWindowSearch search{ClassName};
  EnumThreadWindows(GetCurrentThreadId(), FindShownWindowOfClass, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// The system's class name for popup menu windows.
constexpr wchar_t kPopupMenuClass[] = L"#32768";

// Shows the menu at the point and, once its window is up and painted, lets
// Look see the window (null when none was shown) before the menu ends.
void LookWhileShown(TPopupMenu& menu, POINT at, const std::function<void(HWND)>& look) {
  // The action captures by reference; this holds because Popup blocks until the menu ends.
  TimerAction() = [&] {
    const HWND popup = ShownWindowOfClass(kPopupMenuClass);
    // Forces a synchronous paint, so the painter's picture exists when Look runs.
    if (popup) RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    look(popup);
    // Ending the menu lets Popup return.
    EndMenu();
  };
  SetTimer(nullptr, 0, 10, RunTimerAction);
  menu.Popup(at.x, at.y);
  // Cleared so a later timer cannot run an action whose captures are gone.
  TimerAction() = nullptr;
}

TEST_F(SkinableMenus, AShownPopupIsPaintedFromOnePictureOfTheWholeMenu) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TPopupMenu menu(nullptr);
  menu.Items().Add("Move").SetTag(SC_MOVE);
  menu.Items().Add("-");
  menu.Items().Add("Close").SetShortCutText("Alt+F4");
  painter.HookPopupMenu(menu, true, 96);
  ShownPopup shown;
  TimerAction() = [&] {
    // Read while the menu is open, to see that showing the menu took activation from no one.
    shown.ActiveWindow = GetActiveWindow();
    shown.Window = ShownWindowOfClass(kPopupMenuClass);
    if (shown.Window) {
      RedrawWindow(shown.Window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
      GetWindowRect(shown.Window, &shown.WindowRect);
      ClientToScreen(shown.Window, &shown.ClientOrigin);
      for (const auto& adapter : TacAttachment::Instance().MenuAdapters())
        shown.Adapted |= adapter->Window() == shown.Window;
      // Null until the painter has drawn the window's picture.
      if (const TacWorkBitmap* background = painter.PopupBackground(shown.Window)) {
        shown.Background = std::make_unique<TacWorkBitmap>(background->Width(), background->Height());
        CopyPixels(*shown.Background, {0, 0}, *background, {0, 0, background->Width(), background->Height()});
        RECT client{};
        GetClientRect(shown.Window, &client);
        // Client-sized and filled with magenta: only the pixels PaintPopupMargins paints lose that
        // colour.
        shown.Margins = std::make_unique<TacWorkBitmap>(client.right, client.bottom);
        shown.Margins->Fill(PixelOfColor(clFuchsia));
        painter.PaintPopupMargins(shown.Window, WorkBitmapDC(*shown.Margins));
        GdiFlush();
      }
    }
    EndMenu();
  };
  // The system's own tracking runs the menu loop, which runs the timer.
  SetTimer(nullptr, 0, 10, RunTimerAction);
  menu.Popup(40, 40);
  TimerAction() = nullptr;

  ASSERT_NE(shown.Window, nullptr) << "the menu window was shown";
  EXPECT_TRUE(shown.Adapted) << "the menu window has its adapter";
  EXPECT_EQ(shown.ActiveWindow, form.Handle()) << "the form stays active while its menu is open";
  ASSERT_TRUE(shown.Background) << "the first drawn item made the menu's picture";
  const TacWorkBitmap& background = *shown.Background;
  // The picture covers the whole window, frame included.
  EXPECT_EQ(background.Width(), shown.WindowRect.right - shown.WindowRect.left);
  EXPECT_EQ(background.Height(), shown.WindowRect.bottom - shown.WindowRect.top);
  const TacSkinData& skin = manager->CommonSkinData();
  const TsGeneralData& section = *skin.Section(skin.GetSkinIndex("MAINMENU"));
  const TsGeneralData& icoLine = *skin.Section(skin.GetSkinIndex("ICOLINE"));
  const int32_t h = background.Height(), w = background.Width();
  // Row h / 2: column 0 and w - 1 are the border, column 3 is the icon column, w - 4 the menu's
  // body.
  EXPECT_EQ(background.Pixel(0, h / 2), WithAlpha(PixelOfColor(section.Props[0].BorderColor), 255)) << "the border, left";
  EXPECT_EQ(background.Pixel(w - 1, h / 2), WithAlpha(PixelOfColor(section.Props[0].BorderColor), 255)) << "the border, right";
  EXPECT_EQ(background.Pixel(3, h / 2), WithAlpha(PixelOfColor(icoLine.Props[0].Color), 255)) << "the icon column";
  EXPECT_EQ(background.Pixel(w - 4, h / 2), WithAlpha(PixelOfColor(section.Props[0].Color), 255)) << "the body";

  // The margins come from the picture; the items' own pixels are left to the items.
  ASSERT_TRUE(shown.Margins);
  // Where the client area starts within the window, to map margin pixels into the picture.
  const POINT origin{shown.ClientOrigin.x - shown.WindowRect.left, shown.ClientOrigin.y - shown.WindowRect.top};
  int32_t margins = 0;
  for (int32_t y = 0; y < shown.Margins->Height(); ++y)
    for (int32_t x = 0; x < shown.Margins->Width(); ++x)
      if (shown.Margins->Pixel(x, y) != PixelOfColor(clFuchsia)) {
        ++margins;
        // Each painted margin pixel must equal the picture's pixel at the same place on the
        // screen.
        EXPECT_EQ(shown.Margins->Pixel(x, y) & 0xFFFFFFu, background.Pixel(x + origin.x, y + origin.y) & 0xFFFFFFu);
      }
  // Some pixels stay magenta: the items are left to paint themselves.
  EXPECT_LT(margins, shown.Margins->Width() * shown.Margins->Height()) << "the items were left out";
  // Popup has returned, so the window, its adapter and its picture must all be gone.
  EXPECT_FALSE(IsWindow(shown.Window));
  EXPECT_TRUE(TacAttachment::Instance().MenuAdapters().empty());
  EXPECT_EQ(painter.PopupBackground(shown.Window), nullptr) << "the picture went with the window";
}

TEST_F(SkinableMenus, AShownRightToLeftPopupHasItsPictureMirroredWithTheIconColumnAtTheRight) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TPopupMenu menu(nullptr);
  menu.Items().Add("Move").SetTag(SC_MOVE);
  menu.Items().Add("Close").SetTag(SC_CLOSE);
  menu.SetBiDiMode(TBiDiMode::bdRightToLeft);
  painter.HookPopupMenu(menu, true, 96);
  std::unique_ptr<TacWorkBitmap> picture;
  RECT shown{};
  // Opened at x = 200; a right-to-left menu is expected to end its window there.
  LookWhileShown(menu, {200, 40}, [&](HWND popup) {
    GetWindowRect(popup, &shown);
    if (const TacWorkBitmap* background = painter.PopupBackground(popup)) {
      picture = std::make_unique<TacWorkBitmap>(background->Width(), background->Height());
      CopyPixels(*picture, {0, 0}, *background, {0, 0, background->Width(), background->Height()});
    }
  });
  EXPECT_EQ(shown.right, 200) << "it opens leftwards from its point";
  ASSERT_TRUE(picture);
  const TacSkinData& skin = manager->CommonSkinData();
  const TsGeneralData& section = *skin.Section(skin.GetSkinIndex("MAINMENU"));
  const TsGeneralData& icoLine = *skin.Section(skin.GetSkinIndex("ICOLINE"));
  const int32_t h = picture->Height(), w = picture->Width();
  // Mirrored from left to right: the icon column is now 4 pixels in from the right and the body 3
  // pixels in from the left.
  EXPECT_EQ(picture->Pixel(w - 4, h / 2), WithAlpha(PixelOfColor(icoLine.Props[0].Color), 255)) << "the icon column";
  EXPECT_EQ(picture->Pixel(3, h / 2), WithAlpha(PixelOfColor(section.Props[0].Color), 255)) << "the body";
}

// While the menus take the custom font, the extra line's caption is written
// in ExtraLineFont: a taller one reaches across more of the line.
TEST_F(SkinableMenus, TheExtraLinesCaptionTakesExtraLineFontWithTheCustomFont) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TacMenuSupport& support = manager->MenuSupport();
  support.UseExtraLine = true;
  // A 48-pixel line; its columns 3 to 50 are scanned for the caption's letters.
  support.ExtraLineWidth = 48;
  support.ExtraLineFont().SetName("Arial");
  const TacSkinData& skin = manager->CommonSkinData();
  // The alpha is set to 255 so the picture's pixels compare whole.
  const TacPixel line = WithAlpha(PixelOfColor(skin.Section(skin.GetSkinIndex("EXTRALINE"))->Props[0].Color), 255);
  // How many columns of the line the caption's letters reach.
  const auto captionColumns = [&](bool customFont, int32_t height) {
    support.CustomFont = customFont;
    support.ExtraLineFont().SetHeight(height);
    TPopupMenu menu(nullptr);
    for (const char* caption : {"Move", "Size", "Minimize", "Close"}) menu.Items().Add(caption);
    painter.HookPopupMenu(menu, true, 96);
    int32_t columns = 0;
    LookWhileShown(menu, {200, 40}, [&](HWND popup) {
      const TacWorkBitmap* background = popup ? painter.PopupBackground(popup) : nullptr;
      if (!background) return;
      for (int32_t x = 3; x < 3 + 48; ++x) {
        bool letter = false;
        // A column counts once any pixel between the borders, 3 pixels in from top and bottom,
        // differs from the line's colour.
        for (int32_t y = 3; y < background->Height() - 3; ++y) letter = letter || background->Pixel(x, y) != line;
        columns += letter ? 1 : 0;
      }
    });
    return columns;
  };
  // The same caption at -10 and -30; the taller font must reach at least 11 more columns.
  const int32_t small = captionColumns(true, -10), tall = captionColumns(true, -30);
  EXPECT_GT(small, 0);
  EXPECT_GT(tall, small + 10);
  // Without CustomFont, ExtraLineFont's height changes nothing.
  EXPECT_EQ(captionColumns(false, -10), captionColumns(false, -30)) << "the system's caption font without it";
}

// The items of a later column have their icon column and caption at their
// own edge, not at the first column's, read either way.
TEST_F(SkinableMenus, AShownPopupsLaterColumnShowsItsItemsCaptions) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  // Only the item in the second column is red, so red pixels place its caption.
  manager->OnGetPopupItemData = [](const TMenuItem& item, UINT, TFont& font) {
    if (item.Caption() == "Second") font.SetColor(clRed);
  };
  for (const TBiDiMode mode : {TBiDiMode::bdLeftToRight, TBiDiMode::bdRightToLeft}) {
    TPopupMenu menu(nullptr);
    menu.Items().Add("Move");
    // A bar break puts "Second" at the top of a new column.
    menu.Items().Add("Second").SetBreak(TMenuBreak::mbBarBreak);
    menu.SetBiDiMode(mode);
    painter.HookPopupMenu(menu, true, 96);
    RECT window{};
    // INT32_MAX stays when no red pixel is found, which fails the second expectation below.
    int32_t redLeft = INT32_MAX;  // the leftmost red pixel, in the window
    LookWhileShown(menu, {200, 40}, [&](HWND popup) {
      if (!GetWindowRect(popup, &window)) return;
      TacWorkBitmap shot(window.right - window.left, window.bottom - window.top);
      const HDC dc = GetWindowDC(popup);
      // Copies what the window shows on the screen, frame included, rather than the painter's
      // picture.
      BitBlt(WorkBitmapDC(shot), 0, 0, shot.Width(), shot.Height(), dc, 0, 0, SRCCOPY);
      ReleaseDC(popup, dc);
      GdiFlush();
      for (int32_t y = 0; y < shot.Height(); ++y)
        for (int32_t x = 0; x < shot.Width(); ++x)
          if ((shot.Pixel(x, y) & 0xFFFFFFu) == (PixelOfColor(clRed) & 0xFFFFFFu)) redLeft = std::min(redLeft, x);
    });
    const int32_t width = window.right - window.left;
    // In either reading order the red caption starts right of the window's middle.
    EXPECT_GT(redLeft, width / 2) << "the caption stands in the second column, " << static_cast<int>(mode);
    EXPECT_LT(redLeft, width) << static_cast<int>(mode);
  }
  manager->OnGetPopupItemData = nullptr;
}

TEST_F(SkinableMenus, AShownPopupCastsTheSkinsShadowRightBelowItWhichThePointerPassesThrough) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinableMenus& painter = SkinableMenusOf(*manager);
  TPopupMenu menu(nullptr);
  menu.Items().Add("Move");
  menu.Items().Add("Close");
  painter.HookPopupMenu(menu, true, 96);
  // The skin's shadow width, which the shadow window adds on each side of the menu.
  const int32_t size = manager->CommonSkinData().WndShadowSize;
  ASSERT_GT(size, 0);
  for (const bool skinned : {true, false}) {
    manager->MenuSupport().SkinnedShadows = skinned;
    HWND popup = nullptr, shadow = nullptr, below = nullptr;
    RECT popupRect{}, shadowRect{};
    LONG_PTR exStyle = 0;
    int32_t underTheMenu = -1, beside = -1;
    TimerAction() = [&] {
      popup = ShownWindowOfClass(kPopupMenuClass);
      if (popup) {
        RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        GetWindowRect(popup, &popupRect);
        // The window next below the menu in the z-order, which must be the shadow.
        below = GetWindow(popup, GW_HWNDNEXT);
      }
      shadow = ShownWindowOfClass(L"TacMenuShadow");
      if (shadow) {
        GetWindowRect(shadow, &shadowRect);
        exStyle = GetWindowLongPtrW(shadow, GWL_EXSTYLE);
        // The shadow window holds its TacMenuShadow under kAcsAdapterProperty; its image is read
        // for alpha.
        const TacWorkBitmap& image = static_cast<TacMenuShadow*>(GetPropW(shadow, kAcsAdapterProperty))->Image();
        // A point just inside the menu's area, size + 2 in from the shadow's corner, must be fully
        // transparent.
        underTheMenu = image.Pixel(size + 2, size + 2) >> 24;
        // A point in the middle of the right-hand strip must have some opacity.
        beside = image.Pixel(image.Width() - size / 2, image.Height() / 2) >> 24;
      }
      EndMenu();
    };
    SetTimer(nullptr, 0, 10, RunTimerAction);
    menu.Popup(40, 40);
    TimerAction() = nullptr;
    ASSERT_NE(popup, nullptr) << skinned;
    if (!skinned) {
      EXPECT_EQ(shadow, nullptr) << "the system's shadow only";
      continue;
    }
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(below, shadow) << "right below the menu";
    // The shadow extends size pixels past the menu on every side.
    EXPECT_EQ(shadowRect.left, popupRect.left - size);
    EXPECT_EQ(shadowRect.top, popupRect.top - size);
    EXPECT_EQ(shadowRect.right, popupRect.right + size);
    EXPECT_EQ(shadowRect.bottom, popupRect.bottom + size);
    EXPECT_TRUE(exStyle & WS_EX_TRANSPARENT) << "clicks on the shadow reach the window under it";
    EXPECT_EQ(underTheMenu, 0) << "stacked above the menu it would grey it";
    EXPECT_GT(beside, 0) << "the shadow shows beside the menu";
    // Popup has returned, so the shadow window must already be destroyed.
    EXPECT_FALSE(IsWindow(shadow)) << "the shadow went with the menu";
  }
}

// The opacity of the painter's popup windows; a stored value is kept within 0 to 255.
TEST_F(SkinableMenus, AShownPopupIsAsOpaqueAsTheMenuSupportAsks) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TPopupMenu menu(nullptr);
  menu.Items().Add("Move");
  SkinableMenusOf(*manager).HookPopupMenu(menu, true, 96);
  const struct {
    int32_t Asked;
    bool Layered;
    BYTE Alpha;
  } cases[] = {{254, true, 254}, {128, true, 128}, {255, false, 0}, {0x7FFFFFFF, false, 0}, {-5, true, 0}};
  for (const auto& c : cases) {
    manager->MenuSupport().AlphaBlend = c.Asked;
    bool layered = false;
    BYTE alpha = 0;
    LookWhileShown(menu, {40, 40}, [&](HWND popup) {
      layered = (GetWindowLongPtrW(popup, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
      DWORD flags = 0;
      // Only a layered window is asked for its alpha, so a window that is not layered leaves 0.
      if (layered) GetLayeredWindowAttributes(popup, nullptr, &alpha, &flags);
    });
    EXPECT_EQ(layered, c.Layered) << c.Asked;
    EXPECT_EQ(alpha, c.Alpha) << c.Asked;
  }
}

// A menu still open this late is ended here.
bool menuStayedOpen = false;
// The fallback timer fires only while the menu is still open and records that it had to end it.
void CALLBACK EndMenuLate(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  menuStayedOpen = true;
  EndMenu();
}

// Another program coming forward, and a new resolution, which the open menu
// was not measured for.
TEST_F(SkinableMenus, AnOpenSkinnedMenuClosesWhenAnotherProgramComesForwardOrTheResolutionChanges) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  ASSERT_NE(ProviderOf(form), nullptr);
  TPopupMenu menu(nullptr);
  menu.Items().Add("Move");
  RECT bounds{};
  GetWindowRect(form.Handle(), &bounds);
  // WM_ACTIVATEAPP with FALSE says the program lost activation; WM_DPICHANGED gives 144 PPI with
  // the form's own bounds as the suggested place.
  const std::pair<const char*, std::function<void()>> closers[] = {
      {"another program", [&] { SendMessageW(form.Handle(), WM_ACTIVATEAPP, FALSE, 0); }},
      {"a new resolution",
       [&] { SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&bounds)); }},
  };
  for (const auto& [name, close] : closers) {
    // Hooked again at the form's current resolution, since the second pass follows a pass that may
    // have left it elsewhere.
    SkinableMenusOf(*manager).HookPopupMenu(menu, true, form.PixelsPerInch());
    menuStayedOpen = false;
    TimerAction() = [&] {
      close();
      // If the closer did not end the menu, the 500 ms fallback ends it and sets the flag.
      SetTimer(nullptr, 0, 500, EndMenuLate);
    };
    SetTimer(nullptr, 0, 10, RunTimerAction);
    menu.Popup(40, 40);
    TimerAction() = nullptr;
    // The flag stays false only when the closer itself ended the menu before the fallback could
    // run.
    EXPECT_FALSE(menuStayedOpen) << name;
  }
}

}  // namespace
