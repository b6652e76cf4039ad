/*
 * Tests the skin provider that a skin manager attaches to forms, driving it through the form's
 * window messages and skin commands and checking what it paints, answers and restores. Most tests
 * make a form with the fixture's NewForm, show and activate it, fetch its provider with
 * ProviderOf, then inspect the provider's frame model, its frame bitmap, the window's style or
 * region, or the replies to SM_SKINCOMMAND. Tests that read the frame bitmap first mark the skin
 * data's cache dirty and call PaintAll, so what they read comes from a paint made after their
 * change. The helpers in the anonymous namespace send skin commands, read the skin's form colour,
 * render client pixels and chain a second window procedure over the provider's, and the Recorder
 * control logs the wheel turns and skin commands it receives.
 */
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "../framework/MenuEntries.h"
#include "FormsFixture.h"
#include "core/ParentBackground.h"
#include "forms/CtrlAdapter.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Label.h"
#include "framework/Menus.h"
#include "framework/MessageParams.h"
#include "graphics/Color.h"
#include "skin/SkinData.h"

namespace {

// Sends synchronously to the form's window, so the reply comes from whatever procedure currently
// owns the window, including any provider hook or later takeover.
LRESULT Ask(TForm& form, TacSkinCommandId command, LPARAM lParam = 0) {
  return SendMessageW(form.Handle(), SM_SKINCOMMAND, MakeSkinCommand(command), lParam);
}

// Takes the first state of the common skin's "FORM" section and resolves it with ColorToRGB, so it
// compares equal to pixels read back as plain RGB. The section is dereferenced unchecked, so the
// loaded skin must have it.
TColor FormSectionColor(TsSkinManager& manager) {
  const TacSkinData& skin = manager.CommonSkinData();
  return ColorToRGB(skin.Section(skin.GetSkinIndex("FORM"))->Props[0].Color);
}

// Renders the whole window into a bitmap the size of the client area, shifted so the client's
// origin lands at bitmap (0,0), then reads one pixel. x and y must lie inside the client area.
TColor ClientPixel(TForm& form, int x, int y) {
  TBitmap bitmap;
  bitmap.SetSize(form.ClientWidth(), form.ClientHeight());
  const RECT window = [&] {
    RECT r{};
    GetWindowRect(form.Handle(), &r);
    return r;
  }();
  POINT client{0, 0};
  ClientToScreen(form.Handle(), &client);
  // The offset is the window's top-left minus the client's screen origin: a window at screen x 100
  // whose client starts at 108 is drawn at -8, so window column 8 becomes bitmap column 0.
  form.PaintTo(bitmap.Canvas().Handle(), window.left - client.x, window.top - client.y);
  const uint8_t* row = bitmap.ScanLine(y);
  // Each pixel is four bytes ordered blue, green, red, with the fourth byte ignored; RGB rebuilds
  // a colour value comparable with the skin's.
  return RGB(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]);
}

// A later takeover of the form's window procedure, as another component makes it.
struct LaterTakeover {
  // Saves the procedure in place, the provider's once it is attached, and wraps it with one that
  // counts and forwards. The lambda captures this, so the object must stay put and must give the
  // procedure back before it is destroyed.
  explicit LaterTakeover(TForm& form) : Form(form), Saved(form.WindowProc) {
    form.WindowProc = [this](TMessage& message) {
      ++Seen;
      Saved(message);
    };
  }
  // Restoring the saved method is only a clean unwind when nothing hooked the form after this
  // object.
  void GiveBack() { Form.WindowProc = Saved; }
  TForm& Form;
  TWndMethod Saved;
  // Counts messages that reached the wrapper; one test uses it to see that messages still flow
  // through the wrapper after the provider is gone.
  int Seen = 0;
};

}  // namespace

using Provider = FormsFixture;

TEST_F(Provider, TheFirstActivationAttachesARuntimeProviderThatStartsOnTheFirstFramePaint) {
  TForm& form = NewForm();
  // Before the first activation the window carries no skin marker: ShowAndActivate is what makes
  // the manager attach a provider.
  EXPECT_FALSE(IsSkinAwareWindow(form.Handle()));
  ShowAndActivate(form);

  TsSkinProvider* provider = ProviderOf(form);
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->Owner(), &form);
  // RTInit is already cleared once the form has been shown, since showing paints the frame and, as
  // the test name says, the first frame paint starts the waiting provider.
  EXPECT_FALSE(provider->RTInit);
  EXPECT_TRUE(provider->Skinned());
  EXPECT_FALSE(provider->UseGlobalColor());
  EXPECT_FALSE(provider->MakeSkinMenu());
  // Exactly one holder is registered for the handle, so activation did not attach twice.
  EXPECT_EQ(HoldersOf(form.Handle()), 1u);
  EXPECT_TRUE(IsSkinAwareWindow(form.Handle()));
  EXPECT_NE(GetPropW(form.Handle(), kAcsDataProperty), nullptr);
  // The skinned form loses WS_SYSMENU; the test on removing the skin shows it coming back.
  EXPECT_EQ(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_SYSMENU, 0);
  EXPECT_EQ(Ask(form, SK_IS_SKINNED), 1);
  EXPECT_EQ(Ask(form, SK_GET_DEFAULT_KIND), 13);
  // Without the border window the frame bitmap is the window: the client starts where the frame ends.
  const RECT client = form.ClientRectInWindow();
  // MAKELONG packs left in the low word and top in the high word: a client at left 8, top 31 is
  // answered as 0x001F0008.
  EXPECT_EQ(Ask(form, SK_GET_CLIENT_OFFSET), MAKELONG(client.left, client.top));
  // The reply is one more than the index GetSkinIndex gives: if "FORM" is at index 5, the form
  // answers 6.
  EXPECT_EQ(Ask(form, SK_GET_DEFAULT_INDEX), manager->GetSkinIndex("FORM") + 1);
  // The main window's kind of form: one close button standing alone.
  EXPECT_TRUE(provider->Frame().Model.BigButtons);
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpGlyphType, tgClose);
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpHitCode, static_cast<uint32_t>(HTCLOSE));
  // The fixture's error sink collects message-box texts; none may appear during a normal attach.
  EXPECT_TRUE(errors.Texts.empty());
}

TEST_F(Provider, AFormWithOnlyTheSystemMenuGetsTheCloseButtonThatStandsAlone) {
  TForm& form = NewForm();
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  form.SetBorderIcons({TBorderIcon::biSystemMenu});
  ShowAndActivate(form);
  ASSERT_NE(ProviderOf(form), nullptr);
  // Compare with the default form in the first test, whose close glyph is tgClose: a single-border
  // form with only the system menu gets tgCloseAlone.
  EXPECT_EQ(ProviderOf(form)->Frame().Model.ButtonClose.cpGlyphType, tgCloseAlone);
}

TEST_F(Provider, TheClientBackgroundIsTheFormSection) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  // Both samples sit inside the client area, near its top-left and its bottom-right corner, so the
  // whole area is the section colour and not just a patch of it.
  EXPECT_EQ(ClientPixel(form, 10, 10), FormSectionColor(*manager));
  EXPECT_EQ(ClientPixel(form, form.ClientWidth() - 3, form.ClientHeight() - 3), FormSectionColor(*manager));
  // A child asking for what lies under it is told the section's colour.
  TacBGQuery query;
  // A non-zero reply means the form filled the query record for a child asking what lies behind
  // it.
  ASSERT_NE(form.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_BG), SkinRecordParam<SK_GET_BG>(query)), 0);
  const TacParentBG background = ParentBGOf(query);
  // The background may be a bitmap or a plain colour. For a bitmap the pixel at the child's offset
  // plus (20,20) is read and masked to 24 bits to drop the alpha byte.
  const TColor under = background.IsBitmap ? static_cast<TColor>(PixelOfColor(background.Bmp->Pixel(background.Offset.X + 20, background.Offset.Y + 20)) & 0xFFFFFF)
                                           : ColorToRGB(background.Color);
  EXPECT_EQ(under, FormSectionColor(*manager));
}

// A form with a custom colour shows it in its client area, the colour a child
// asking what lies under it is told.
TEST_F(Provider, ACustomColourShowsInTheClientAreaAsChildrenAreToldItDoes) {
  TForm& form = NewForm();
  const TColor custom = 0x305A8C;
  // The colour must differ from the section's, or the pixel checks below could pass without the
  // custom colour being used.
  ASSERT_NE(custom, FormSectionColor(*manager));
  form.SetColor(custom);
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  ASSERT_NE(provider, nullptr);
  // The custom-colour flag is set after the provider exists; ShowWithFreshFrame repaints so the
  // client and the background answer reflect it.
  provider->SkinData().SetCustomColor(true);
  ShowWithFreshFrame(form);
  EXPECT_EQ(ClientPixel(form, 10, 10), custom);
  EXPECT_EQ(ClientPixel(form, form.ClientWidth() - 3, form.ClientHeight() - 3), custom);
  TacBGQuery query;
  ASSERT_NE(form.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_BG), SkinRecordParam<SK_GET_BG>(query)), 0);
  const TacParentBG background = ParentBGOf(query);
  // A custom colour is answered as a plain colour, not as a bitmap.
  ASSERT_FALSE(background.IsBitmap);
  EXPECT_EQ(ColorToRGB(background.Color), custom);
}

// The caption's glow is kept for the active and the inactive form; after a
// new caption, an activation change or a new size the frame shows what a
// paint that makes the glow anew shows.
TEST_F(Provider, AKeptCaptionGlowShowsAsAGlowMadeAnewDoes) {
  TForm& form = NewForm();
  form.SetCaption("First caption");
  TsSkinProvider* provider = ShowWithFreshFrame(form);
  ASSERT_NE(provider, nullptr);
  TacSkinData& skin = *provider->Frame().Model.FrameSkin();
  // The title section is edited in place in the frame's skin, so every later paint sees the glow;
  // the saved props are put back at the end of the test.
  TsGeneralData* title = skin.MutableSection(provider->Frame().State.TitleSkinIndex);
  ASSERT_NE(title, nullptr);
  const TsProps saved = title->Props;
  // With anew true the painter's cached caption glows are dropped so they are made again; either
  // way the cache is marked dirty and the whole frame repainted, and all its pixels are returned.
  const auto frame = [&](bool anew) {
    if (anew) provider->Frame().Painter.ForgetCaptionGlows();
    provider->SkinData().MarkCacheDirty();
    EXPECT_TRUE(provider->Frame().Painter.PaintAll());
    return AllPixels(provider->Frame().Painter.FrameBitmap());
  };
  // A baseline painted before any glow is set, used to show that the glow really changes the
  // frame.
  const std::vector<TacPixel> plain = frame(true);
  for (TsGenState& state : title->Props) {
    state.GlowSize = 4;
    state.GlowColor = clRed;
  }
  // Without a visible difference the kept-versus-new comparisons below would pass trivially.
  ASSERT_FALSE(frame(true) == plain) << "the caption glows";
  const struct {
    const char* Name;
    std::function<void()> Change;
  } changes[] = {
      {"caption", [&] { form.SetCaption("Another, longer caption"); }},
      {"deactivated", [&] { SendMessageW(form.Handle(), WM_NCACTIVATE, FALSE, 0); }},
      {"caption while inactive", [&] { form.SetCaption("Short"); }},
      {"activated", [&] { SendMessageW(form.Handle(), WM_NCACTIVATE, TRUE, 0); }},
      {"sized", [&] { SetWindowPos(form.Handle(), nullptr, 0, 0, 420, 260, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); }},
  };
  // The changes run in order on the same form, so each starts from the state the previous one
  // left: the inactive caption change happens while the form is still deactivated.
  for (const auto& c : changes) {
    SCOPED_TRACE(c.Name);
    // Painting once with kept glows before the change fills the glow cache for the old state,
    // which the change must then cause to be replaced.
    frame(false);
    c.Change();
    // Lets the repaint and activation messages the change posted run before the frame is compared.
    Application().ProcessMessages();
    const std::vector<TacPixel> kept = frame(false);
    EXPECT_TRUE(kept == frame(true));
  }
  // Restores the shared title section so later paints and tests see the skin unchanged.
  title->Props = saved;
}

TEST_F(Provider, AFormThatHasItsWindowWhenItsManagerFinishesLoadingIsAttachedAtOnce) {
  // Drops the fixture's manager so the only manager is the one made below, owned by the form.
  manager.reset();
  TForm& form = NewForm();
  auto* own = new TsSkinManager(&form);
  LoadFixtureSkin(*own);
  // Finishing the load is what attaches the form here; no show or activation happens, and the form
  // stays hidden.
  own->Loaded();
  EXPECT_EQ(HoldersOf(form.Handle()), 1u);
  EXPECT_NE(ProviderOf(form), nullptr);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
}

TEST_F(Provider, GivesTheFormItsProcedureBackInEitherOrderOfTakeovers) {
  // Runs both unwinding orders, each on a new form, to show the provider's removal leaves a
  // working procedure chain either way.
  for (const bool laterGoesFirst : {true, false}) {
    SCOPED_TRACE(laterGoesFirst ? "the later takeover ends first" : "the provider ends first");
    TForm& form = NewForm();
    ShowAndActivate(form);
    TsSkinProvider* provider = ProviderOf(form);
    ASSERT_NE(provider, nullptr);
    LaterTakeover later(form);
    if (laterGoesFirst) {
      // With the later hook removed first, the provider's procedure is on top again, so deleting
      // it hands the form its own procedure back.
      later.GiveBack();
      delete provider;
      EXPECT_EQ(Ask(form, SK_IS_SKINNED), 0) << "the form's own procedure is back";
    } else {
      // The later hook still forwards to the procedure it saved from the provider; the provider
      // must leave that link passing messages to the form.
      delete provider;
      // The later takeover keeps the form; the provider's link passes messages on.
      EXPECT_EQ(Ask(form, SK_IS_SKINNED), 0);
      EXPECT_GT(later.Seen, 0);
      // Checks that a message unrelated to skinning still gets an answer through the chain; the
      // test expects 0.
      EXPECT_EQ(form.Perform(WM_GETTEXTLENGTH), 0);
      later.GiveBack();
    }
    // In both orders a caption change and read-back still work, proving the form's own handling is
    // reachable.
    form.SetCaption("still answers");
    EXPECT_EQ(form.Caption(), "still answers");
  }
}

TEST_F(Provider, ASecondRuntimeProviderStaysInertUnlessTheFirstWasStillWaiting) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinProvider* first = ProviderOf(form);
  ASSERT_NE(first, nullptr);
  // The form already has a running provider, so the second one is made inert and does not take
  // over.
  TsSkinProvider* second = TsSkinProvider::CreateRT(&form);
  EXPECT_TRUE(second->RTEmpty);
  EXPECT_FALSE(second->Skinned());
  EXPECT_EQ(ProviderOf(form), first);
  // Deleting the inert provider leaves the first one attached.
  delete second;
  EXPECT_EQ(ProviderOf(form), first);

  TForm& waiting = NewForm();
  // Created before the form is ever activated, this provider is still waiting to start.
  TsSkinProvider* early = TsSkinProvider::CreateRT(&waiting);
  EXPECT_TRUE(early->RTInit);
  // A second runtime provider on a form whose first one is still waiting replaces it instead of
  // staying inert.
  TsSkinProvider* replacement = TsSkinProvider::CreateRT(&waiting);
  EXPECT_FALSE(replacement->RTEmpty);
  EXPECT_EQ(ProviderOf(waiting), replacement);
  size_t providers = 0;
  // Counts providers among the form's owned components; exactly one shows the waiting provider was
  // removed, not left alongside.
  for (size_t i = 0; i < waiting.ComponentCount(); ++i)
    if (dynamic_cast<TsSkinProvider*>(waiting.Components(i))) ++providers;
  EXPECT_EQ(providers, 1u);
}

TEST_F(Provider, PlainLabelsTakeTheTextColourOfTheirParentsSectionAndGetTheirOwnBack) {
  TForm& form = NewForm();
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->SetCaption("link");
  label->Font().SetColor(clHighlight);
  auto* kept = new TLabel(&form);
  kept->SetParent(&form);
  // The tag set here is all that differs from the first label, and the test expects this label to
  // keep its own colour.
  kept->SetTag(0x100);
  kept->Font().SetColor(clHighlight);
  ShowAndActivate(form);
  const TacSkinData& skin = manager->CommonSkinData();
  // The label colour comes from the "FORM" section's first state font colour, resolved to plain
  // RGB.
  const TColor sectionText = ColorToRGB(skin.Section(skin.GetSkinIndex("FORM"))->Props[0].FontColor.Color);
  // Guards that the section's text colour differs from the labels' own, so the checks can tell
  // them apart.
  ASSERT_NE(sectionText, ColorToRGB(clHighlight));
  EXPECT_EQ(ColorToRGB(label->Font().Color()), sectionText);
  EXPECT_TRUE(label->Transparent());
  EXPECT_EQ(kept->Font().Color(), clHighlight);

  // Turning the skin off puts back the colour the label had before; turning it on again applies
  // the section's colour anew.
  manager->SetActive(false);
  EXPECT_EQ(label->Font().Color(), clHighlight);
  manager->SetActive(true);
  EXPECT_EQ(ColorToRGB(label->Font().Color()), sectionText);
  // After the label is destroyed the adapter keeps no saved colour; the tagged label still exists,
  // so it never had an entry either.
  delete label;
  ASSERT_NE(ProviderOf(form), nullptr);
  EXPECT_TRUE(ProviderOf(form)->Adapter()->SavedLabelColors().empty());
}

// OnSkinItemEx sees what OnSkinItem decided and has the last word: it may
// keep a control from being skinned or give it another section.
TEST_F(Provider, OnSkinItemExMayRefuseAControlOrGiveItAnotherSection) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  ASSERT_NE(provider, nullptr);
  // OnSkinItem gives every item the "FORM" section; OnSkinItemEx records the section it is handed,
  // refuses labels and renames the section for everything it sees.
  provider->OnSkinItem = [](TObject*, bool&, std::string& section) { section = "FORM"; };
  std::vector<std::string> seen;
  provider->OnSkinItemEx = [&seen](TObject* item, bool& canBeAdded, TacSkinParams& params) {
    seen.push_back(params.SkinSection);
    if (dynamic_cast<TLabel*>(item)) canBeAdded = false;
    params.SkinSection = kBlackPanel;
  };
  auto* label = new TLabel(&form);
  label->SetParent(&form);
  label->Font().SetColor(clHighlight);
  // An inner form parented into the form is a child item that can get its own provider and
  // section.
  const auto inner = std::make_unique<TForm>(nullptr);
  inner->SetBorderStyle(TFormBorderStyle::bsSingle);
  inner->SetBounds(20, 30, 200, 120);
  inner->SetParent(&form);
  inner->Show();
  Application().ProcessMessages();
  // Asks the provider to adapt its children now, which runs both handlers for the label and the
  // inner form.
  form.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_ADAPT_CHILDREN), 0);

  EXPECT_EQ(label->Font().Color(), clHighlight) << "the label was refused";
  TsSkinProvider* innerProvider = ProviderOf(*inner);
  ASSERT_NE(innerProvider, nullptr);
  // The inner form's section is the one OnSkinItemEx set, not the one OnSkinItem chose.
  EXPECT_EQ(innerProvider->SkinData().SkinSection(), kBlackPanel);
  ASSERT_FALSE(seen.empty());
  // Every section OnSkinItemEx saw is "FORM", so it ran after OnSkinItem and was handed its
  // result.
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const std::string& s) { return s == "FORM"; }))
      << "OnSkinItem's section";
}

TEST_F(Provider, RemovingTheSkinGivesTheFormItsSystemMenuAndFrameBack) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  ASSERT_EQ(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_SYSMENU, 0);
  manager->SetActive(false);
  EXPECT_NE(GetWindowLongPtrW(form.Handle(), GWL_STYLE) & WS_SYSMENU, 0);
  // With the skin off, the class background brush is the system's button-face brush again.
  EXPECT_EQ(GetClassLongPtrW(form.Handle(), GCLP_HBRBACKGROUND), reinterpret_cast<LONG_PTR>(GetSysColorBrush(COLOR_BTNFACE)));
  EXPECT_NE(ProviderOf(form), nullptr) << "a runtime provider stays on its form";
  EXPECT_FALSE(ProviderOf(form)->Skinned());
  // The client is repainted in the system button-face colour, not the section's.
  EXPECT_EQ(ClientPixel(form, 10, 10), ColorToRGB(clBtnFace));
}

TEST_F(Provider, UserTitleButtonsStandLeftOfTheSystemButtonsWithTheirGlyphs) {
  TForm& form = NewForm();
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  ASSERT_NE(provider, nullptr);
  // Adding to the provider's title buttons returns a collection item, cast here to the title
  // button type.
  auto& button = static_cast<TsTitleButton&>(provider->TitleButtons().Add());
  button.Glyph.SetSize(6, 6);
  for (int y = 0; y < 6; ++y) {
    uint8_t* row = button.Glyph.ScanLine(y);
    for (int x = 0; x < 6; ++x) {
      // Opaque red, with the bottom-left key colour at the edges.
      const bool edge = x == 0 || y == 5;
      // Only the red and green bytes of each pixel are written.
      row[x * 4 + 2] = edge ? 0 : 255;
      row[x * 4 + 1] = edge ? 255 : 0;
    }
  }
  provider->SkinData().MarkCacheDirty();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  const TRect r = button.Data.cpRect;
  EXPECT_EQ(button.Data.cpHitCode, 1000u);
  EXPECT_EQ(button.Data.cpGlyphType, tgUser);
  ASSERT_FALSE(r.IsEmpty());
  // The user button's rectangle ends before the close button's rectangle begins.
  EXPECT_LT(r.Right, provider->Frame().Model.ButtonClose.cpRect.Left) << "left of the system buttons, after a gap";
  const TacWorkBitmap& frame = *provider->SkinData().CacheBmp();
  // Centres the 6x6 glyph in the button: a button 20 wide at Left 300 gives x = 300 + 7 = 307.
  const int32_t x = r.Left + (r.Width() - 6) / 2, y = r.Top + (r.Height() - 6) / 2;
  // (x+3, y+2) is not in column 0 or row 5, so it is one of the glyph's red pixels; masking drops
  // the alpha byte.
  EXPECT_EQ(frame.Pixel(x + 3, y + 2) & 0xFFFFFFu, 0xFF0000u) << "the glyph's own pixels";
  // Column 0 holds the key colour, which must not reach the frame.
  EXPECT_NE(frame.Pixel(x, y + 2) & 0xFFFFFFu, 0x00FF00u) << "its key colour is left out";
}

// A title icon of the program's own: its glyph's size unless a size is set,
// its magenta pixels left out, stretched to a size that is set.
TEST_F(Provider, ATitleIconGlyphReplacesTheFormsIcon) {
  TForm& form = NewForm();
  form.SetBorderStyle(TFormBorderStyle::bsSingle);
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  ASSERT_NE(provider, nullptr);
  TsTitleIcon& icon = provider->TitleIcon();
  icon.Glyph.SetSize(10, 10);
  for (int y = 0; y < 10; ++y) {
    uint8_t* row = icon.Glyph.ScanLine(y);
    for (int x = 0; x < 10; ++x) {
      // Blue with a magenta left half.
      row[x * 4] = 255;
      row[x * 4 + 2] = x < 5 ? 255 : 0;
    }
  }
  const struct {
    int32_t Size, Shown;
  } cases[] = {{0, 10}, {20, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Size);
    icon.SetWidth(c.Size);
    icon.SetHeight(c.Size);
    // Recomputes the icon rectangle from the new width and height before the frame is painted.
    provider->Frame().Model.SetUpTitleButtons();
    provider->SkinData().MarkCacheDirty();
    ASSERT_TRUE(provider->Frame().Painter.PaintAll());
    const TRect r = provider->Frame().Model.IconRect;
    ASSERT_EQ(r.Width(), c.Shown);
    ASSERT_EQ(r.Height(), c.Shown);
    const TacWorkBitmap& frame = *provider->SkinData().CacheBmp();
    const int32_t y = r.Top + c.Shown / 2;
    // Pixels read as 0xAARRGGBB: 0xFF0000FF is opaque pure blue, from the glyph's right half.
    EXPECT_EQ(frame.Pixel(r.Right - 1, y), 0xFF0000FFu) << "the glyph's own pixels, opaque";
    // The leftmost column comes from the magenta half, so it must show neither magenta nor the
    // glyph's blue.
    const TacPixel keyed = frame.Pixel(r.Left, y) & 0xFFFFFFu;
    EXPECT_NE(keyed, 0xFF00FFu) << "its key colour is left out";
    EXPECT_NE(keyed, 0x0000FFu);
  }
}

// A header band asked for by the form continues the title in the skin's
// header section; without the request the client starts at once.
TEST_F(Provider, AHeaderBandIsPaintedUnderTheTitle) {
  TForm& form = NewForm();
  TsSkinProvider* provider = ShowWithFreshFrame(form);
  ASSERT_NE(provider, nullptr);
  const TacFrameModel& model = provider->Frame().Model;
  // Two rows below where the client begins, at the middle of the client's width.
  const int32_t below = model.OffsetY() + 2, x = model.OffsetX() + form.ClientWidth() / 2;
  const auto shown = [&] {
    provider->SkinData().MarkCacheDirty();
    EXPECT_TRUE(provider->Frame().Painter.PaintAll());
    return provider->SkinData().CacheBmp()->Pixel(x, below) & 0xFFFFFFu;
  };
  EXPECT_NE(shown(), 0xFF0000u);
  // A band of 12 rows starting at OffsetY covers OffsetY+2 but not OffsetY+14.
  provider->FormHeader().SetAdditionalHeight(12);
  EXPECT_EQ(shown(), 0xFF0000u) << "the header section's colour";
  // OffsetY+14 lies past the 12 requested rows, so the band stops there.
  EXPECT_NE(provider->SkinData().CacheBmp()->Pixel(x, model.OffsetY() + 14) & 0xFFFFFFu, 0xFF0000u)
      << "only as high as asked";
}

TEST_F(Provider, ThePaintedCloseButtonClosesOnlyWhenReleasedOverIt) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  ASSERT_NE(provider, nullptr);
  provider->SkinData().MarkCacheDirty();
  ASSERT_TRUE(provider->Frame().Painter.PaintAll());
  const HWND window = form.Handle();
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const TRect r = provider->Frame().Model.ButtonClose.cpRect;
  // The close button's rectangle is in window coordinates; adding the window's screen origin gives
  // the screen point of its centre.
  const POINT centre{bounds.left + (r.Left + r.Right) / 2, bounds.top + (r.Top + r.Bottom) / 2};
  // Non-client mouse messages carry screen coordinates, while WM_MOUSEMOVE and WM_LBUTTONUP carry
  // client coordinates, hence the two packers.
  const auto screenParam = [](POINT p) { return MAKELPARAM(p.x, p.y); };
  const auto clientParam = [window](POINT p) {
    ScreenToClient(window, &p);
    return MAKELPARAM(p.x, p.y);
  };
  EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, screenParam(centre)), HTCLOSE);
  // A point 60 pixels in from the window's left, at the button's height, is title space, not the
  // close button.
  EXPECT_NE(SendMessageW(window, WM_NCHITTEST, 0, screenParam({bounds.left + 60, centre.y})), HTCLOSE);

  // The pointer over it lights it up; leaving the frame puts it back.
  SendMessageW(window, WM_NCMOUSEMOVE, HTCLOSE, screenParam(centre));
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Hot);
  SendMessageW(window, WM_NCMOUSEMOVE, HTCAPTION, screenParam({bounds.left + 60, centre.y}));
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Normal);
  SendMessageW(window, WM_NCMOUSEMOVE, HTCLOSE, screenParam(centre));
  SendMessageW(window, WM_NCMOUSELEAVE, 0, 0);
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Normal);

  // Pressed, dragged away and released: nothing, and the button looks normal again.
  SendMessageW(window, WM_NCLBUTTONDOWN, HTCLOSE, screenParam(centre));
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Pressed);
  const POINT away{bounds.left + 40, bounds.top + 80};
  // The system follows a released capture with a move where the pointer really is.
  SetCursorPos(away.x, away.y);
  // With the button held and the pointer off it, the button goes back to normal though the press
  // is not over.
  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, clientParam(away));
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Normal);
  // Releasing away from the button must not close the form and must release the capture the press
  // took.
  SendMessageW(window, WM_LBUTTONUP, 0, clientParam(away));
  Application().ProcessMessages();
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(provider->Frame().Model.ButtonClose.cpState, TacTitleButtonState::Normal);
  EXPECT_NE(GetCapture(), window);

  // Pressed and released over it: the window closes.
  SendMessageW(window, WM_NCLBUTTONDOWN, HTCLOSE, screenParam(centre));
  // Press and release both over the button close the form, which hides its window.
  SendMessageW(window, WM_LBUTTONUP, 0, clientParam(centre));
  Application().ProcessMessages();
  EXPECT_FALSE(IsWindowVisible(window));
}

// Without the border window the window is clipped to its frame's corners.
TEST_F(Provider, WithoutTheBorderWindowTheRegionLeavesOutTheSectionsTransparentCorners) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  ASSERT_NE(provider, nullptr);
  // A section with transparent corners gives the frame a non-rectangular shape.
  provider->SkinData().SetSkinSection("ROUNDFORM");
  provider->SkinData().MarkCacheDirty();
  // Makes the painter rebuild the window region on the next frame paint, which is run through the
  // provider's own message handling.
  provider->Frame().Painter.RgnChanged = true;
  provider->ProcessMessage(WM_NCPAINT, 0, 0);
  const TacWorkBitmap& frame = *provider->SkinData().CacheBmp();
  const TacScopedRegion region(CreateRectRgn(0, 0, 0, 0));
  // COMPLEXREGION shows the region is not a plain rectangle.
  ASSERT_EQ(GetWindowRgn(form.Handle(), region.Get()), COMPLEXREGION);
  const int32_t w = frame.Width(), h = frame.Height();
  EXPECT_FALSE(PtInRegion(region.Get(), 0, 0));
  EXPECT_FALSE(PtInRegion(region.Get(), w - 1, h - 1));
  EXPECT_TRUE(PtInRegion(region.Get(), w / 2, 0));
  EXPECT_TRUE(PtInRegion(region.Get(), w / 2, h / 2));
  // Across each 8x8 corner block, a pixel lies in the region exactly when its frame pixel has
  // non-zero alpha.
  for (const POINT corner : {POINT{0, 0}, POINT{w - 8, 0}, POINT{0, h - 8}, POINT{w - 8, h - 8}})
    for (int32_t y = corner.y; y < corner.y + 8; ++y)
      for (int32_t x = corner.x; x < corner.x + 8; ++x)
        EXPECT_EQ(PtInRegion(region.Get(), x, y) != 0, Alpha(frame.Pixel(x, y)) != 0) << x << "," << y;
}

// A form without a frame is its section's background edge to edge: the
// section's border image would draw a frame inside its client area. A
// section with rounded corners keeps its border, which follows them.
TEST_F(Provider, ABorderlessFormIsItsSectionsBackgroundWithoutTheBorderImage) {
  const struct {
    const char* Section;
    bool Plain;
  } cases[] = {{kFramed, true}, {"ROUNDFORM", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Section);
    TForm& form = NewForm();
    form.SetBorderStyle(TFormBorderStyle::bsNone);
    ShowAndActivate(form);
    TsSkinProvider* provider = ProviderOf(form);
    ASSERT_NE(provider, nullptr);
    provider->SkinData().SetSkinSection(c.Section);
    provider->SkinData().MarkCacheDirty();
    ASSERT_TRUE(provider->Frame().Painter.PaintAll());
    const TacWorkBitmap& frame = *provider->SkinData().CacheBmp();
    // With no frame the client starts at the bitmap's left edge.
    ASSERT_EQ(provider->Frame().Model.OffsetX(), 0);
    // The centre pixel is the section's background, the reference each edge pixel is compared
    // with.
    const TacPixel inside = frame.Pixel(frame.Width() / 2, frame.Height() / 2);
    const TRect edges[] = {{0, 0, frame.Width(), 1}, {0, frame.Height() - 1, frame.Width(), frame.Height()},
                           {0, 0, 1, frame.Height()}, {frame.Width() - 1, 0, frame.Width(), frame.Height()}};
    bool plain = true;
    for (const TRect& edge : edges)
      for (int32_t y = edge.Top; y < edge.Bottom; ++y)
        for (int32_t x = edge.Left; x < edge.Right; ++x) plain = plain && frame.Pixel(x, y) == inside;
    EXPECT_EQ(plain, c.Plain);
  }
}

// Maximised, the form's frame lies beyond the screen's edges: without the
// border window its region is the window less the system's frame, not the
// frame's rounded corners, which would cut the screen's corners.
TEST_F(Provider, MaximisedWithoutTheBorderWindowTheRegionIsTheWindowLessTheSystemFrame) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  ASSERT_NE(provider, nullptr);
  // The region rules tested here apply only when the frame has no separate border window.
  ASSERT_EQ(provider->Frame().BorderForm(), nullptr);
  provider->SkinData().SetSkinSection("ROUNDFORM");
  // Rebuilds the region through a frame paint and returns its bounding box; its top-left corner
  // lying in the region shows no corner was cut.
  const auto regionBox = [&] {
    provider->SkinData().MarkCacheDirty();
    provider->Frame().Painter.RgnChanged = true;
    provider->ProcessMessage(WM_NCPAINT, 0, 0);
    const TacScopedRegion region(CreateRectRgn(0, 0, 0, 0));
    RECT box{};
    EXPECT_NE(GetWindowRgn(form.Handle(), region.Get()), ERROR);
    GetRgnBox(region.Get(), &box);
    EXPECT_TRUE(PtInRegion(region.Get(), box.left, box.top)) << "no corner cut out";
    return box;
  };
  ShowWindow(form.Handle(), SW_MAXIMIZE);
  Application().ProcessMessages();
  ASSERT_TRUE(IsZoomed(form.Handle()));
  RECT window{};
  GetWindowRect(form.Handle(), &window);
  // The system frame width is the inset expected on every side: a window 1936 wide with f = 8
  // gives a box from 8 to 1928.
  const int32_t f = provider->Frame().Model.SystemFrameWidth();
  const RECT box = regionBox();
  EXPECT_EQ(box.left, f);
  EXPECT_EQ(box.top, f);
  EXPECT_EQ(box.right, window.right - window.left - f);
  EXPECT_EQ(box.bottom, window.bottom - window.top - f);
}

// The skin editor's preview channel is open to every process: only the exact
// record with the right magic is taken, and its texts end inside it.
// A windowed control that notes the wheel turns and skin commands it is given.
class Recorder : public TCustomControl {
 public:
  Recorder(TWinControl& parent, RECT bounds) : TCustomControl(&parent) {
    SetParent(&parent);
    // The bounds arrive as a RECT and are turned into a width and height for SetBounds.
    SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  }
  // Messages are recorded before the base handling, so the control still behaves normally while
  // being observed.
  void WndProc(TMessage& message) override {
    if (message.Msg == CM_MOUSEWHEEL) wheels.push_back(message.WParam);
    if (message.Msg == SM_SKINCOMMAND) commands.push_back(SkinCommandOf(message.WParam));
    TCustomControl::WndProc(message);
  }
  std::vector<WPARAM> wheels;
  std::vector<int> commands;
};

TEST_F(Provider, TheWheelTurnsTheControlUnderThePointerDeepestFirst) {
  TForm& form = NewForm();
  auto& outer = *new Recorder(form, {10, 10, 150, 150});
  // inner lies inside outer, at outer-relative (10,10) to (60,60), which is (20,20) to (70,70) on
  // the form.
  auto& inner = *new Recorder(outer, {10, 10, 60, 60});
  auto& other = *new Recorder(form, {200, 10, 280, 90});
  ShowAndActivate(form);
  const struct {
    POINT client;  // on the form
    Recorder* turned;
  } cases[] = {{{30, 30}, &inner}, {{120, 120}, &outer}, {{210, 20}, &other}, {{180, 170}, nullptr}};
  // Shift held, one notch of turning with a negative delta in the high word.
  const WPARAM turn = MAKEWPARAM(MK_SHIFT, static_cast<WORD>(-WHEEL_DELTA));
  for (const auto& c : cases) {
    for (Recorder* r : {&outer, &inner, &other}) r->wheels.clear();
    POINT screen = c.client;
    ClientToScreen(form.Handle(), &screen);
    SendMessageW(form.Handle(), CM_MOUSEWHEEL, turn, MousePointParam(screen));
    for (Recorder* r : {&outer, &inner, &other})
      EXPECT_EQ(r->wheels, r == c.turned ? std::vector<WPARAM>{turn} : std::vector<WPARAM>{})
          << c.client.x << "," << c.client.y;
  }
}

TEST_F(Provider, ChildrenWaitingForTheFormsBackgroundAreToldWhenItHasBeenErased) {
  TForm& form = NewForm();
  auto& child = *new Recorder(form, {10, 10, 60, 60});
  ShowAndActivate(form);
  const HDC dc = CreateCompatibleDC(nullptr);
  const auto ended = [&] {
    return std::count(child.commands.begin(), child.commands.end(), SK_END_PARENT_UPDATE);
  };
  child.commands.clear();
  // An erase with lParam 0 tells the child once that the form's background has been redrawn.
  SendMessageW(form.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(ended(), 1);
  child.commands.clear();
  SendMessageW(form.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(dc));
  EXPECT_EQ(ended(), 0) << "the form copying itself into a context of its own";
  DeleteDC(dc);
}

// While the form's painting is deferred its frame bitmap may be half made:
// the client is left as it is. The system's next paint request ends a
// top-level form's deferral, and the client is painted and its children told.
TEST_F(Provider, WhilePaintingIsDeferredTheClientIsLeftUntilTheSystemAsksForIt) {
  TForm& form = NewForm();
  auto& child = *new Recorder(form, {10, 10, 60, 60});
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  ASSERT_NE(provider, nullptr);
  // The command's second argument 1 switches deferred painting on.
  SendMessageW(form.Handle(), SM_SKINCOMMAND, MakeSkinCommand(SK_SET_UPDATING, 1), 0);
  ASSERT_TRUE(provider->SkinData().Updating());
  TBitmap target;
  target.SetSize(8, 8);
  target.Canvas().Brush.Color = clLime;
  target.Canvas().FillRect({0, 0, 8, 8});
  // With painting deferred the erase does nothing and returns 0, so the lime fill stays.
  EXPECT_EQ(SendMessageW(form.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(target.Canvas().Handle()), 0), 0);
  const uint8_t* row = target.ScanLine(4);
  EXPECT_EQ(RGB(row[4 * 4 + 2], row[4 * 4 + 1], row[4 * 4]), RGB(0, 255, 0)) << "nothing painted";

  child.commands.clear();
  // Invalidating with erase and an immediate update makes the system ask for a paint, which ends
  // the deferral.
  RedrawWindow(form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_FALSE(provider->SkinData().Updating());
  EXPECT_GE(std::count(child.commands.begin(), child.commands.end(), SK_END_PARENT_UPDATE), 1);
  EXPECT_EQ(ClientPixel(form, 5, 5), FormSectionColor(*manager));
}

TEST_F(Provider, TheEditorPreviewChannelTakesOnlyTheExactRecord) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  constexpr size_t kRecordSize = 40773;
  // The block is 8 bytes longer than the record and filled with 'x', so no text field in it has a
  // terminating zero.
  std::vector<char> block(kRecordSize + 8, 'x');
  struct Case {
    const char* Name;
    ULONG_PTR Id;
    DWORD Size;
    uint32_t Magic;
    LRESULT Taken;
  };
  const Case cases[] = {
      {"one byte short", acSkinEditorMagic, kRecordSize - 1, acSkinEditorMagic, 0},
      {"longer than the record", acSkinEditorMagic, kRecordSize + 8, acSkinEditorMagic, 0},
      {"another identifier", 1, kRecordSize, acSkinEditorMagic, 0},
      {"another magic", acSkinEditorMagic, kRecordSize, 0x1234, 0},
      {"the record, its texts unterminated", acSkinEditorMagic, kRecordSize, acSkinEditorMagic, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Clearing the buffer's magic before each send shows whether that send was copied in.
    manager->PreviewBuffer.Magic = 0;
    // Puts the case's magic in the block's first bytes.
    std::memcpy(block.data(), &c.Magic, sizeof c.Magic);
    COPYDATASTRUCT data{c.Id, c.Size, block.data()};
    EXPECT_EQ(SendMessageW(form.Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), c.Taken);
    EXPECT_EQ(manager->PreviewBuffer.Magic, c.Taken ? acSkinEditorMagic : 0u);
  }
  MSG pending{};
  // Removes any skin commands left in the application window's queue, so none is handled after
  // this test.
  while (PeekMessageW(&pending, Application().Handle(), SM_SKINCOMMAND, SM_SKINCOMMAND, PM_REMOVE)) {
  }
  const TacSkinEditorData& record = manager->PreviewBuffer;
  // Each text was all 'x' with no zero; its length is one less than its field, so the last byte of
  // the field was made a terminator.
  EXPECT_EQ(std::strlen(record.Name1), sizeof record.Name1 - 1);
  EXPECT_EQ(std::strlen(record.Data2), sizeof record.Data2 - 1);
}

TEST_F(Provider, PointerQuestionsFromAnotherThreadAreNotAnswered) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  const HWND window = form.Handle();
  // -1 marks "not answered yet"; the values are atomic because the asking thread writes them while
  // this thread reads them.
  std::atomic<LRESULT> provider = -1, skinned = -1;
  std::thread asker([&] {
    provider = SendMessageW(window, SM_SKINCOMMAND, MakeSkinCommand(SK_GET_PROVIDER), 0);
    skinned = SendMessageW(window, SM_SKINCOMMAND, MakeSkinCommand(SK_IS_SKINNED), 0);
  });
  // A message sent from another thread is only handled when this thread processes messages, so the
  // loop pumps until both replies are in.
  while (provider == -1 || skinned == -1) {
    Application().ProcessMessages();
    Sleep(1);
  }
  asker.join();
  // The provider is not handed to another thread, while the plain skinned question is still
  // answered.
  EXPECT_EQ(provider, 0);
  EXPECT_EQ(skinned, 1);
}

TEST_F(Provider, KeepsOnlyFrameAdaptersRegisteredByItsOwnThread) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  const HWND window = form.Handle();
  std::atomic<bool> sent = false;
  std::thread stranger([&] {
    // The second argument 1 asks to register the lParam as a frame adapter.
    SendMessageW(window, SM_SKINCOMMAND, MakeSkinCommand(SK_FRAME_ADAPTER, 1), 0x1234);
    sent = true;
  });
  while (!sent) {
    Application().ProcessMessages();
    Sleep(1);
  }
  stranger.join();
  EXPECT_TRUE(ProviderOf(form)->FrameAdapters().empty()) << "a pointer from another thread";
  SendMessageW(window, SM_SKINCOMMAND, MakeSkinCommand(SK_FRAME_ADAPTER, 1), 0x5678);
  // The same request from the form's own thread is kept.
  EXPECT_EQ(ProviderOf(form)->FrameAdapters(), std::vector<LPARAM>{0x5678});
  // The second argument 0 unregisters the adapter just added.
  SendMessageW(window, SM_SKINCOMMAND, MakeSkinCommand(SK_FRAME_ADAPTER, 0), 0x5678);
  EXPECT_TRUE(ProviderOf(form)->FrameAdapters().empty());
}

// A form that does not scale says so to the manager, which then leaves it at its resolution.
TEST_F(Provider, AFormThatDoesNotScaleAnswersItsResolutionAsMinusOne) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  ASSERT_NE(provider, nullptr);
  // A scaling form answers its own pixels per inch.
  EXPECT_EQ(form.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_PPI)), form.PixelsPerInch());
  provider->AllowScale = false;
  EXPECT_EQ(form.Perform(SM_SKINCOMMAND, MakeSkinCommand(SK_GET_PPI)), -1);
}

TEST_F(Provider, IsToldOffOnSomethingThatIsNotAForm) {
  TComponent owner(nullptr);
  // The provider is owned by a plain component, not a form.
  TsSkinProvider provider(&owner);
  EXPECT_EQ(provider.Form, nullptr);
  ASSERT_EQ(errors.Texts.size(), 1u);
  // The single recorded message is this warning; Form stays null.
  EXPECT_EQ(errors.Texts[0], "TsSkinProvider component may be used with forms only!");
  EXPECT_EQ(errors.Kinds[0], TacBoxKind::bkWarning);
}

// The form's own right-click menu is drawn by the skin's menu painter as its
// controls' menus are.
TEST_F(Provider, TheFormsPopupMenuIsTheSkins) {
  TForm& form = NewForm();
  ShowAndActivate(form);
  ASSERT_NE(ProviderOf(form), nullptr);
  TPopupMenu menu{nullptr};
  menu.Items().Add("One");
  menu.Items().Add("Two");
  form.SetPopupMenu(&menu);
  std::vector<bool> ownerDrawn;
  // Replaces menu tracking with a check on the built menu: true only if it has items and every
  // item is owner-drawn. Returning 0 chooses no command.
  TPopupMenu::SetTracker([&ownerDrawn](HMENU built, POINT, HWND) {
    bool all = GetMenuItemCount(built) > 0;
    for (UINT i = 0; i < static_cast<UINT>(GetMenuItemCount(built)); ++i)
      all = all && (Entry(built, i).Type & MFT_OWNERDRAW) != 0;
    ownerDrawn.push_back(all);
    return 0u;
  });
  const POINT at = form.ClientToScreen({20, 20});
  SendMessageW(form.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(form.Handle()), MAKELPARAM(at.x, at.y));
  // Puts normal menu tracking back so later code is not affected.
  TPopupMenu::SetTracker(nullptr);
  // The tracker ran exactly once, so the context message did show the form's menu.
  ASSERT_EQ(ownerDrawn.size(), 1u) << "the menu shows";
  EXPECT_TRUE(ownerDrawn[0]);
}

// The default manager's scale mode is the one forms are made in: a manager
// that becomes the default brings its own.
TEST_F(Provider, ANewDefaultManagerBringsItsScaleModeToTheFormsMadeAfter) {
  manager->Options().SetScaleMode(smVCL);
  auto other = MakeFixtureManager();
  other->Options().SetScaleMode(sm100);
  // Each call makes a new form, so its scaling reflects whichever manager is default at that
  // moment.
  const auto scaledForm = [&] {
    TForm& form = NewForm();
    ShowAndActivate(form);
    EXPECT_NE(ProviderOf(form), nullptr);
    return form.Scaled();
  };
  EXPECT_TRUE(scaledForm()) << "the framework scales in the first manager's mode";
  // Making the second manager default switches new forms to its scale mode.
  other->SetIsDefault(true);
  EXPECT_FALSE(scaledForm()) << "the skin scales in the new default's mode";
  // Making the first manager default again brings its mode back for forms made afterwards.
  manager->SetIsDefault(true);
  EXPECT_TRUE(scaledForm());
}
