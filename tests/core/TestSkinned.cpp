/*
 * Implements the test control's painting and skin-command handling, and builds the fixture's skin
 * manager. PrepareCache paints the control's section over the background under it into its cache,
 * adds outer effects and marks the cache valid. WndProc runs PrepareCache on SK_PREPARE_CACHE, and
 * on WM_PAINT when the background changed or the cache is empty, counting paints that end with a
 * cache. MakeFixtureManager registers the manager class, adds the fixture's sections and the
 * stored skin, and only then selects that skin by name.
 */
#include "TestSkinned.h"

#include "base/FileUtils.h"
#include "core/ControlPaint.h"
#include "core/OuterEffects.h"
#include "core/ParentBackground.h"

namespace {

// Extra sections in the skin's ini form, one bracketed name each, matching the section constants
// in the header; LoadFixtureSkin passes them to the manager before the stored skin is added and
// selected.
constexpr char kFixtureSections[] =
    "[GRADPANEL]\nSTATES=1\nCOLOR=8421504\nFONTCOLOR=65535\nGRADIENTPERCENT=100\n"
    "GRADIENTDATA=255;0;0;16711680;100;0;B\n"
    "[SEETHRU]\nSTATES=3\nTRANSPARENCY=100\nHOTTRANSPARENCY=100\nTRANSPARENCY2=100\nFONTCOLOR=255\n"
    "BORDERSMASK=^0144^0048^0264^0071^0006^0005^0006^0005^4^0^1\n"
    "[FRAMED]\nSTATES=1\nCOLOR=16777215\n"
    "BORDERSMASK=^0144^0048^0264^0071^0006^0005^0006^0005^4^0^1\n"
    "[HALFWHITE]\nSTATES=1\nCOLOR=16777215\nTRANSPARENCY=50\n"
    "[FOURSTATES]\nSTATES=4\nUSESTATE2=1\nCOLOR=16777215\nHOTCOLOR=65280\nCOLOR2=255\nCOLOR3=16711680\n"
    "[LIT]\nSTATES=3\nCOLOR=0\nHOTCOLOR=0\nLIGHT1=16711680\n"
    "[LITROUND]\nSTATES=3\nCOLOR=0\nHOTCOLOR=0\nLIGHT1=16711680\nBORDERWIDTH=1\nBORDERRADIUS=8\n"
    "BORDERCOLOR0=0\nBORDERCOLOR1=0\n"
    "[LITFRAMED]\nSTATES=3\nTRANSPARENCY=100\nHOTTRANSPARENCY=100\nLIGHT1=16711680\n"
    "BORDERSMASK=^0144^0048^0264^0071^0006^0005^0006^0005^4^0^21\n"
    "[BLACKPANEL]\nSTATES=1\nCOLOR=0\nFONTCOLOR=16777215\n"
    "[SHADOWED]\nSTATES=1\nCOLOR=16777215\nOUTERMODE=3\nOUTOFFSL=6\nOUTOFFST=6\nOUTOFFSR=6\nOUTOFFSB=6\n"
    "OUTBLUR=4\nOUTRADIUS=4\nOUTCOLL=0\nOUTOPACITY=255\n"
    "[ROUNDFORM]\nSTATES=2\nCOLOR=16316149\nHOTCOLOR=16316149\nBORDERWIDTH=1\nBORDERRADIUS=8\n"
    "BORDERCOLOR0=8421504\nBORDERCOLOR1=8421504\n"
    "[FORMHEADER]\nSTATES=1\nCOLOR=255\n";

}  // namespace

TestSkinned::TestSkinned(TWinControl* Parent, uint8_t Kind, const std::string& Section, TRect Bounds, bool OwnImage)
    : TCustomControl(Parent), Data(this, OwnImage, Kind), DefaultSection(Section) {
  // Parent serves both as the owner passed to the base and as the window parent.
  SetParent(Parent);
  SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  // Called last, once parent and bounds are in place.
  Data.Loaded(false);
}

TestSkinned::~TestSkinned() { Destroying(); }

bool TestSkinned::PrepareCache() {
  TacWorkBitmap& cache = *Data.CacheBmp();
  // While Ready is false the background counts as missing, which lets a test hold the cache back.
  const std::optional<TacParentBG> background = Ready ? BackgroundUnder(this) : std::nullopt;
  if (!background) {
    // With no background the control marks itself updating and shrinks its cache to 0 by 0, so
    // WM_PAINT counts no paint until a later call succeeds; the false result becomes 1 in the
    // SK_PREPARE_CACHE reply.
    Data.SetUpdating(true);
    cache.SetSize(0, 0);
    return false;
  }
  // A new DIB section per paint would cost more than the painting.
  cache.EnsureSize(Width(), Height());
  PaintControlSection(&Data, *background, true, &cache, {0, 0}, cache.BoundsRect(), Data.CtrlState());
  // Outer effects are painted after the section, so they land on top of it in the cache.
  PaintOuterEffects(this, {0, 0});
  Data.MarkCacheValid();
  return true;
}

void TestSkinned::WndProc(TMessage& message) {
  if (message.Msg == SM_SKINCOMMAND) {
    switch (SkinCommandOf(message.WParam)) {
      case SK_PREPARE_CACHE:
        // The reply is inverted: 0 means prepared, 1 means deferred.
        message.Result = PrepareCache() ? 0 : 1;
        return;
      case SK_GET_DEFAULT_INDEX: {
        TsSkinManager* skinManager = Data.GetSkinManager();
        // Adding one keeps 0 for the case with no manager.
        message.Result = skinManager ? skinManager->GetSkinIndex(DefaultSection) + 1 : 0;
        return;
      }
      case SK_GET_DEFAULT_KIND:
        message.Result = Data.Kind() == ckButton ? 2 : Data.Kind() == ckPanel ? 12 : 0;
        return;
      case SK_END_UPDATE:
        // Only counted, so tests can see how many end-update commands arrived.
        ++EndUpdates;
        return;
      default:
        break;
    }
  }
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Returning 1 stops the default erase and leaves all painting to WM_PAINT.
      message.Result = 1;
      return;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(Handle(), &paint);
      // Nothing is prepared or counted while the skin data reports updating.
      if (!Data.CheckUpdating()) {
        // The cache is rebuilt only when the background changed or there is no usable cache;
        // otherwise the existing one is kept.
        if (Data.BGChanged() || !Data.CacheBmp() || Data.CacheBmp()->Empty()) PrepareCache();
        // Counts paints that end with a non-empty cache, whether it was rebuilt now or kept from
        // before.
        if (Data.CacheBmp() && !Data.CacheBmp()->Empty()) ++Paints;
      }
      EndPaint(Handle(), &paint);
      message.Result = 0;
      return;
    }
    default:
      break;
  }
  // Other messages go to the skin data first; only those it does not handle reach the base window
  // procedure.
  if (Data.CommonMessage(message)) return;
  TCustomControl::WndProc(message);
}

void LoadFixtureSkin(TsSkinManager& manager) {
  manager.SetCommonSections(kFixtureSections);
  // Add returns a generic item; dynamic_cast to a reference throws std::bad_cast if it is not a
  // stored skin item.
  auto& item = dynamic_cast<TsStoredSkinItem&>(manager.InternalSkins().Add());
  item.Skin().Name = "Orvale (internal)";
  // The skin's bytes are read from Orvale.asz under the ORVALE_ROOT directory.
  item.SetData(ReadFileBytes(std::string(ORVALE_ROOT) + "/Orvale.asz"));
  // The skin is selected by the name given to the item only after the common sections and the data
  // are in place.
  manager.SetSkinName("Orvale (internal)");
}

std::unique_ptr<TsSkinManager> MakeFixtureManager() {
  RegisterClass(TsSkinManager::StaticClassInfo());
  auto manager = std::make_unique<TsSkinManager>(nullptr);
  LoadFixtureSkin(*manager);
  return manager;
}
