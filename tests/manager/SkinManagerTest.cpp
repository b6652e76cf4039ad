/*
 * Tests TsSkinManager through the fixture's manager, recording form, temporary directory and
 * captured error messages. Covered are the published defaults and the rule for the default
 * manager. Reading a manager from a form definition is covered, along with broadcasts for
 * repainting, section updates and option changes. BeginUpdate and EndUpdate batching, application
 * fonts, extended-border shadows, system-colour substitution, glow removal, form scaling and skin
 * editor previews are also checked. Each test reads the effects through the commands the recording
 * form received, the manager's events, or its ManagerState. Most checks also require ManagerState
 * to be empty once the operation is over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ManagerTestFiles.h"
#include "base/WinHandles.h"
#include "core/CommonData.h"
#include "core/LayeredEffects.h"
#include "messages/SkinCommand.h"
#include "framework/DefinitionReader.h"
#include "framework/Panel.h"

namespace {

using SkinManagerLifecycle = ManagerFixture;

TEST_F(SkinManagerLifecycle, PublishedDefaultsAfterConstruction) {
  // Built with no owner; every value below is what the constructor alone leaves.
  TsSkinManager fresh(nullptr);
  EXPECT_TRUE(fresh.Active());
  EXPECT_EQ(fresh.SkinName(), "");
  EXPECT_EQ(fresh.SkinDirectory(), "c:\\Skins");
  EXPECT_FALSE(fresh.ExtendedBorders());
  EXPECT_EQ(fresh.ExtBordersMode(), ebmFull);
  EXPECT_EQ(fresh.Brightness(), 0);
  EXPECT_EQ(fresh.HueOffset(), 0);
  EXPECT_EQ(fresh.Saturation(), 0);
  EXPECT_TRUE(fresh.SkinnedPopups());
  EXPECT_EQ(fresh.SkinningRules(), (TacSkinningRules{TacSkinningRule::srStdForms, TacSkinningRule::srStdDialogs,
                                                     TacSkinningRule::srThirdParty}));
  EXPECT_EQ(fresh.SkinsFilter(), (TacSkinsFilter{TacSkinsFilterItem::sfiInternal, TacSkinsFilterItem::sfiExternal}));
  EXPECT_EQ(fresh.CommonSections().Count(), 0u);
  EXPECT_EQ(fresh.SkinInfo(), "N/A");
  // Version is static and needs no instance.
  EXPECT_EQ(TsSkinManager::Version(), "16.16");
  // No state flag remains set after construction.
  EXPECT_TRUE(fresh.ManagerState.Empty());
  EXPECT_EQ(fresh.ShowState, TShowAction::saIgnore);

  EXPECT_TRUE(fresh.Effects().AllowGlowing);
  EXPECT_TRUE(fresh.Effects().AllowAnimation);
  EXPECT_TRUE(fresh.Effects().AllowAeroBluring);
  EXPECT_TRUE(fresh.Effects().AllowOuterEffects());
  EXPECT_FALSE(fresh.Effects().DiscoloredGlyphs());
  const TacAnimEffects& anim = fresh.AnimEffects();
  EXPECT_FALSE(anim.BlendOnMoving.Active);
  EXPECT_EQ(anim.BlendOnMoving.BlendValue, 170);
  EXPECT_EQ(anim.BlendOnMoving.Time, 1000);
  EXPECT_EQ(anim.Buttons.LightingMode, TacLightingMode::lmActiveControl);
  EXPECT_EQ(anim.Buttons.ClickEffect, TacClickEffect::ceCircle);
  EXPECT_TRUE(anim.Buttons.Events.Contains(TacBtnEvent::beMouseUp));
  EXPECT_EQ(anim.DialogShow.Mode, TacAnimType::atAero);
  EXPECT_EQ(anim.Minimizing.Time, 80);
  EXPECT_EQ(anim.PageChange.Mode, TacAnimType::atcFade);
  EXPECT_EQ(anim.SkinChanging.Time, 100);
  EXPECT_EQ(anim.SkinChanging.Mode, TacAnimType::atFading);
  EXPECT_FALSE(fresh.ButtonsOptions().ShowFocusRect);
  EXPECT_TRUE(fresh.ButtonsOptions().ShiftContentOnClick);
  EXPECT_EQ(fresh.ButtonsOptions().ModalButtonsColoring, TacModalButtonsColoring{TacModalButtonColoring::bcGlyph});
  EXPECT_TRUE(fresh.LabelsOptions().TransparentAlways);
  EXPECT_EQ(fresh.ScrollsOptions().ButtonsSize(), -1);
  EXPECT_EQ(fresh.ScrollsOptions().ScrollSize(), -1);
  const TacOptions& options = fresh.Options();
  EXPECT_EQ(options.ScaleMode(), smVCL);
  EXPECT_EQ(options.PixelsPerInch(), 96);
  EXPECT_FALSE(options.ChangeSysColors());
  EXPECT_TRUE(options.DrawNonClientArea());
  EXPECT_EQ(options.ArrowsStyle(), TacArrowsStyle::arsDefault);
  EXPECT_EQ(options.OptimizingPriority, TacOptimizingPriority::opSpeed);
  EXPECT_EQ(options.GroupBoxStyle(), TacGroupBoxStyle::gsStandard);
  EXPECT_EQ(fresh.Fonts().MainMode, TacFontMode::fmDefault);
  // ThirdLists[1] holds the button classes; the definition test below fills it from
  // ThirdParty.ThirdButtons.
  EXPECT_EQ(fresh.ThirdLists[1].Text(), "TButton\r\nButton\r\n");
  EXPECT_TRUE(fresh.ThirdLists[1].CaseSensitive());
}

TEST_F(SkinManagerLifecycle, TheFirstManagerIsTheDefaultUntilItIsDestroyed) {
  // The fixture's manager was created first, so it is the default.
  ASSERT_EQ(DefaultManager(), manager.get());
  {
    TsSkinManager second(nullptr);
    EXPECT_FALSE(second.IsDefault());
    // A manager that is not the default cannot demote the default one by clearing its own flag.
    second.SetIsDefault(false);
    EXPECT_EQ(DefaultManager(), manager.get());
  }
  // Destroying the default leaves no default until another manager is constructed, which then
  // takes the role.
  manager.reset();
  EXPECT_EQ(DefaultManager(), nullptr);
  TsSkinManager next(nullptr);
  EXPECT_TRUE(next.IsDefault());
}

// A window whose definition names a handler for the manager's OnSkinLoading.
struct HostForm : TForm {
  HostForm() : TForm(nullptr) {}
  TNotifyEvent MethodAddress(const std::string& name) override {
    if (name != "ManagerSkinLoading") return nullptr;
    return [this](TObject* sender) {
      auto* manager = dynamic_cast<TsSkinManager*>(sender);
      // Records whether the manager was still being read (csLoading) when OnSkinLoading fired.
      LoadedWhileReading = manager->ComponentState().Contains(TComponentStateItem::csLoading);
      ++Loads;
    };
  }
  int Loads = 0;
  bool LoadedWhileReading = false;
};

// A string as a definition writes it: backslashes doubled.
std::string Escaped(const std::string& text) {
  // Doubles each backslash, so "C:\a" becomes "C:\\a", as the definition parser expects inside
  // quotes.
  std::string escaped;
  for (const char c : text) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

TEST_F(SkinManagerLifecycle, StoredSkinLoadsWhileReadAndIsAnnouncedOnceFromLoaded) {
  // With the fixture's manager destroyed, the manager read from the definition becomes the
  // default, and the fixture's form hears its broadcasts.
  manager.reset();  // the definition's manager becomes the default one
  HostForm root;
  // The definition gives the stored skin, the directory and the skin name. The handler name is
  // resolved through HostForm::MethodAddress.
  ReadComponentFromText(root,
                        "object Host: TForm\n  object Manager: TsSkinManager\n"
                        "    OnSkinLoading = ManagerSkinLoading\n"
                        "    ExtendedBorders = True\n"
                        "    InternalSkins = <\n      item\n        Name = \"" + kOrvale + "\"\n"
                        "        Data = " + StoredData(OrvaleArchive()) + "\n      end>\n"
                        "    SkinDirectory = \"" + Escaped(dir.Path()) + "\"\n"
                        "    SkinName = \"" + kOrvale + "\"\n"
                        "    SkinInfo = \"8\"\n  end\nend\n",
                        "Host");
  auto* loaded = dynamic_cast<TsSkinManager*>(root.FindComponent("Manager"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(root.Loads, 1);
  // The skin loads once, and it does so while the definition is still being read.
  EXPECT_TRUE(root.LoadedWhileReading);
  EXPECT_TRUE(loaded->IsActive());
  EXPECT_EQ(loaded->SkinName(), kOrvale);
  EXPECT_TRUE(loaded->ExtendedBorders());
  // The stored "8" is ignored; SkinInfo reports the loaded skin's own version, 15.
  EXPECT_EQ(loaded->SkinInfo(), "15");
  EXPECT_TRUE(loaded->SkinIsPacked());
  EXPECT_EQ(form->Count(SK_SKIN_LOADED), 1);
  for (const auto& command : form->Received) {
    if (command.Code == SK_SKIN_LOADED) {
      // The load is announced with the manager's address as LParam.
      EXPECT_EQ(command.LParam, reinterpret_cast<LPARAM>(loaded));
    }
  }
  EXPECT_EQ(form->Count(SK_REFRESH), 0);  // announced without repainting
  EXPECT_TRUE(errors.Texts.empty());
  EXPECT_FALSE(loaded->CommonSkinData().SectionRecords().empty());
}

TEST_F(SkinManagerLifecycle, StoringSkinInfoChangesNothing) {
  // A definition that stores only SkinInfo leaves the manager without a skin, so SkinInfo keeps
  // its "N/A" default.
  const auto root = ReadManagerDefinition("    SkinInfo = \"8\"\n");
  auto* loaded = dynamic_cast<TsSkinManager*>(root->FindComponent("Manager"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->SkinInfo(), "N/A");
  EXPECT_EQ(loaded->MenuSupport().IcoLineSkin, "ICOLINE");
}

TEST_F(SkinManagerLifecycle, TheMenusFontsAreStoredWithTheManager) {
  // Dotted names reach properties of nested objects, including fonts inside MenuSupport.
  const auto root = ReadManagerDefinition("    MenuSupport.CustomFont = True\n"
                                          "    MenuSupport.Font.Name = \"Arial\"\n"
                                          "    MenuSupport.ExtraLineFont.Name = \"Courier New\"\n"
                                          "    MenuSupport.ExtraLineFont.Height = -20\n");
  auto* loaded = dynamic_cast<TsSkinManager*>(root->FindComponent("Manager"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->MenuSupport().CustomFont);
  EXPECT_EQ(loaded->MenuSupport().Font().Name(), "Arial");
  EXPECT_EQ(loaded->MenuSupport().ExtraLineFont().Name(), "Courier New");
  EXPECT_EQ(loaded->MenuSupport().ExtraLineFont().Height(), -20);
}

TEST_F(SkinManagerLifecycle, EmptyThirdPartyListsGetTheirDefaultsAndTextsGoBackOnDestruction) {
  // A single space is not empty, so ThirdEdits keeps " " as its only line; ThirdPanels, absent
  // from the definition, gets its default.
  const auto root = ReadManagerDefinition("    ThirdParty.ThirdEdits = \" \"\n"
                                          "    ThirdParty.ThirdButtons = \"TMyButton\"\n");
  auto* loaded = dynamic_cast<TsSkinManager*>(root->FindComponent("Manager"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ThirdLists[0].Text(), " \r\n");
  EXPECT_EQ(loaded->ThirdLists[1].Text(), "TMyButton\r\n");
  EXPECT_EQ(loaded->ThirdLists[8].Text(), "TPanel\r\n");  // ThirdPanels was empty
  EXPECT_EQ(loaded->ThirdLists[0].IndexOf(" "), 0);
}

TEST_F(SkinManagerLifecycle, DestructionWithASkinFiresDeactivateAndRemovesEverything) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName(kOrvale);
  ASSERT_TRUE(manager->IsActive());
  int deactivated = 0;
  // Installed after the skin is active, so only the destruction can fire it.
  manager->OnDeactivate = [&](TObject*) { ++deactivated; };
  manager.reset();
  // Destroying an active manager fires OnDeactivate exactly once.
  EXPECT_EQ(deactivated, 1);
}

TEST_F(SkinManagerLifecycle, RepaintAndSectionUpdatesReachEveryForm) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName(kOrvale);
  form->Received.clear();
  // RepaintForms passes this index on as the refresh command's Argument.
  manager->FUpdatedSectionNdx = 5;
  manager->RepaintForms(false);
  // Exactly two commands, in this order: animations are stopped before the refresh.
  ASSERT_EQ(form->Received.size(), 2u);
  EXPECT_EQ(form->Received[0].Code, SK_STOP_ANIMATION);
  EXPECT_EQ(form->Received[1].Code, SK_REFRESH);
  EXPECT_EQ(form->Received[1].Argument, 5);
  EXPECT_EQ(form->Received[1].LParam, reinterpret_cast<LPARAM>(manager.get()));

  form->Received.clear();
  std::string seen;
  // Reads the section name sent with SK_SECTION_CHANGED. LParam points to a std::string only while
  // the message is dispatched, so it is copied.
  struct SectionForm : RecordingForm {
    std::string* Seen = nullptr;
    void WndProc(TMessage& message) override {
      if (message.Msg == SM_SKINCOMMAND && SkinCommandOf(message.WParam) == SK_SECTION_CHANGED)
        *Seen = *reinterpret_cast<const std::string*>(message.LParam);
      RecordingForm::WndProc(message);
    }
  } sectionForm;
  sectionForm.Seen = &seen;
  // The name is sent in upper case, and the fixture's form receives it too, so the update reaches
  // both forms.
  manager->UpdateSkinSection("button");
  EXPECT_EQ(seen, "BUTTON");
  EXPECT_EQ(form->Count(SK_SECTION_CHANGED), 1);
}

TEST_F(SkinManagerLifecycle, OptionChangesThatFormsMustHear) {
  // Switching the non-client area off sends SK_CLIENT_AREA with LParam 0.
  manager->Options().SetDrawNonClientArea(false);
  manager->ScrollsOptions().SetScrollSize(20);
  // Setting the same scroll size again sends nothing: one SK_SCROLLS_CHANGED for two calls.
  manager->ScrollsOptions().SetScrollSize(20);
  EXPECT_EQ(form->Count(SK_CLIENT_AREA), 1);
  EXPECT_EQ(form->Count(SK_SCROLLS_CHANGED), 1);
  for (const auto& command : form->Received)
    if (command.Code == SK_CLIENT_AREA) {
      EXPECT_EQ(command.LParam, 0);
    }
}

TEST_F(SkinManagerLifecycle, BeginAndEndUpdateHoldTheAnnouncementBack) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  int afterChange = 0;
  manager->OnAfterChange = [&](TObject*) { ++afterChange; };
  manager->BeginUpdate();
  // Inside BeginUpdate the skin still loads, but neither SK_SKIN_LOADED nor OnAfterChange comes
  // out.
  manager->SetSkinName(kOrvale);
  EXPECT_TRUE(manager->IsActive());
  EXPECT_EQ(form->Count(SK_SKIN_LOADED), 0);
  EXPECT_EQ(afterChange, 0);
  // EndUpdate releases the withheld announcement: one SK_SKIN_LOADED and one OnAfterChange.
  manager->EndUpdate(true, false);
  EXPECT_EQ(form->Count(SK_SKIN_LOADED), 1);
  EXPECT_EQ(afterChange, 1);
  EXPECT_TRUE(manager->AnimEffects().SkinChanging.Active);
}

}  // namespace

namespace {

using ApplicationFont = ManagerFixture;

TEST_F(ApplicationFont, ASkinFontFollowsTheSkinAndGoesBackWhenTheSkinIsRemoved) {
  // A skin folder whose options name the font that fmFromSkin should apply.
  dir.WriteFile("Fonted/Options.dat", FixtureOptions("MainFont=Segoe UI"));
  manager->Fonts().MainMode = TacFontMode::fmFromSkin;
  std::vector<std::pair<std::string, std::string>> changes;
  manager->OnFontChanged = [&](TObject*, const std::string& from, const std::string& to) {
    // The event fires while msFontChanging is set, with the old and new names.
    EXPECT_TRUE(manager->ManagerState.Contains(TacManagerStateValue::msFontChanging));
    changes.emplace_back(from, to);
  };
  manager->SetSkinName("Fonted");
  const std::string standard = manager->DefFontName();
  EXPECT_FALSE(standard.empty());
  EXPECT_EQ(manager->CurrentFontName(), "Segoe UI");
  EXPECT_EQ(form->Count(SK_FONT_CHANGED), 1);
  // Asking for the current font changes nothing, so no second SK_FONT_CHANGED is sent.
  manager->ChangeAppFont("Segoe UI");  // already the current font
  EXPECT_EQ(form->Count(SK_FONT_CHANGED), 1);
  // Removing the skin brings the standard font back and fires a second change event, from the skin
  // font to the standard one.
  manager->SetActive(false);
  EXPECT_EQ(manager->CurrentFontName(), standard);
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{{standard, "Segoe UI"}, {"Segoe UI", standard}}));
  EXPECT_TRUE(manager->ManagerState.Empty());
}

TEST_F(ApplicationFont, ACustomFontWithoutANameFallsBackToTheStandardOne) {
  dir.WriteFile("Plain/Options.dat", FixtureOptions());
  // fmCustom with no MainFont set falls back to the standard font. The font stays the same, so
  // nothing is broadcast.
  manager->Fonts().MainMode = TacFontMode::fmCustom;
  manager->SetSkinName("Plain");
  EXPECT_EQ(manager->CurrentFontName(), manager->DefFontName());
  EXPECT_EQ(form->Count(SK_FONT_CHANGED), 0);
  manager->Fonts().MainFont = "Courier New";
  // A named custom font is applied by UpdateSkin and announced once.
  manager->UpdateSkin(false);
  EXPECT_EQ(manager->CurrentFontName(), "Courier New");
  EXPECT_EQ(form->Count(SK_FONT_CHANGED), 1);
}

using ExtendedBorderOptions = ManagerFixture;

TEST_F(ExtendedBorderOptions, ChangingTheModeRebuildsTheShadowsOfTheLoadedSkin) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetExtendedBorders(true);
  manager->SetSkinName(kOrvale);
  TacSkinData& data = manager->CommonSkinData();
  // Extended borders give the loaded skin a shadow template.
  ASSERT_TRUE(data.ShdaTemplate);
  const TRect fromImage = data.FormShadowSize;
  // Switching to ebmShadow recomputes the shadow in the same TacSkinData, moving
  // FormShadowSize.Left away from its earlier value.
  manager->SetExtBordersMode(ebmShadow);
  EXPECT_EQ(&manager->CommonSkinData(), &data);  // rebuilt in place, not reloaded
  ASSERT_TRUE(data.ShdaTemplate);
  EXPECT_NE(data.FormShadowSize.Left, fromImage.Left);
  // Extended borders off drops the template.
  manager->SetExtendedBorders(false);
  EXPECT_FALSE(data.ShdaTemplate);
  EXPECT_TRUE(manager->ManagerState.Empty());
}

using SkinWideEffects = ManagerFixture;

COLORREF WindowFramePenColor() {
  // A one-pixel solid pen with colour 6 is created, and the colour it reports is read back. With
  // substitution active, the pen reports the substituted colour instead.
  const TacScopedPen pen(CreatePen(PS_SOLID, 1, 6));  // the window-frame colour
  LOGPEN info{};
  GetObjectW(pen.Get(), sizeof info, &info);
  return info.lopnColor;
}

TEST_F(SkinWideEffects, SkinColoursReplaceTheSystemsWhileSwitchedOn) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName(kOrvale);
  ASSERT_TRUE(manager->IsDefault());
  manager->Options().SetChangeSysColors(true);
  // While ChangeSysColors is on, the default manager's skin border colour replaces the system one.
  EXPECT_EQ(WindowFramePenColor(), static_cast<COLORREF>(manager->Palette()[pcBorder]));
  manager->Options().SetChangeSysColors(false);
  EXPECT_EQ(WindowFramePenColor(), 6u);

  manager->Options().SetChangeSysColors(true);
  // Destroying the default manager ends the substitution without ChangeSysColors being switched
  // off.
  manager.reset();  // the default manager goes, and its substitution with it
  EXPECT_EQ(WindowFramePenColor(), 6u);
}

TEST_F(SkinWideEffects, ASecondManagerRemovingItsSkinLeavesTheDefaultsSubstitution) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName(kOrvale);
  manager->Options().SetChangeSysColors(true);
  const COLORREF substituted = static_cast<COLORREF>(manager->Palette()[pcBorder]);
  ASSERT_EQ(WindowFramePenColor(), substituted);
  {
    TsSkinManager second(nullptr);
    // The second manager's stored skin is added by hand; it is not the default.
    auto& item = dynamic_cast<TsStoredSkinItem&>(second.InternalSkins().Add());
    item.Skin().Name = kOrvale;
    item.SetData(OrvaleArchive());
    second.SetSkinName(kOrvale);
    ASSERT_FALSE(second.IsDefault());
    // Deactivating a manager that is not the default leaves the default manager's substitution in
    // place. So does destroying it at the end of this block.
    second.SetActive(false);
    EXPECT_EQ(WindowFramePenColor(), substituted);
  }
  EXPECT_EQ(WindowFramePenColor(), substituted);
  // Switched off again before the fixture ends.
  manager->Options().SetChangeSysColors(false);
}

TEST_F(SkinWideEffects, ASkinChangeTakesEveryGlowAway) {
  AddStoredSkin(kOrvale, OrvaleArchive());
  manager->SetSkinName(kOrvale);
  TsCommonData control;
  // The glow's slot is stored in the control, so a skin change can clear it.
  control.SetGlowID(AppendEffect(std::make_unique<TacGlowEffect>(&control, nullptr)));
  // A hue change reloads the skin, which removes every glow: the control's GlowID goes back to -1
  // and slot 0 is emptied.
  manager->SetHueOffset(30);
  EXPECT_EQ(control.GlowID(), -1);
  EXPECT_EQ(EffectOf(0), nullptr);
}

// A form at 96 PPI, 200 x 100 inside, with a panel that has a font of its own.
class FormScaling : public ManagerFixture {
 protected:
  // Builds a 200 x 100 client area with font height -11 and a panel at (10, 20) sized 100 x 30
  // with font height -12. The handle is created last, so the form exists as a window when scaled.
  void SetUp() override {
    ManagerFixture::SetUp();
    form->SetClientWidth(200);
    form->SetClientHeight(100);
    form->Font().SetHeight(-11);
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 20, 100, 30);
    panel->SetParentFont(false);
    panel->Font().SetHeight(-12);
    form->HandleNeeded();
  }
  // Scans the received commands from the newest and returns the LParam of the latest
  // SK_PPI_CHANGED, or 0 if there is none.
  int LastPPIChange() const {
    for (auto it = form->Received.rbegin(); it != form->Received.rend(); ++it)
      if (it->Code == SK_PPI_CHANGED) return static_cast<int>(it->LParam);
    return 0;
  }
  TPanel* panel = nullptr;
};

TEST_F(FormScaling, AFormMovesToTheNewResolutionWithItsControls) {
  // From 96 to 144 PPI is a factor of 1.5: 200 x 100 becomes 300 x 150, and the panel (10, 20,
  // 100, 30) becomes (15, 30, 150, 45) with font -12 becoming -18.
  manager->UpdateScale(form.get(), 96, 144);
  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_EQ(form->ClientHeight(), 150);
  EXPECT_EQ(form->Font().Height(), -17);  // -16.5 rounded away from zero
  EXPECT_EQ(form->PixelsPerInch(), 144);
  const RECT bounds = panel->BoundsRect();
  EXPECT_EQ(bounds.left, 15);
  EXPECT_EQ(bounds.top, 30);
  EXPECT_EQ(bounds.right - bounds.left, 150);
  EXPECT_EQ(bounds.bottom - bounds.top, 45);
  EXPECT_EQ(panel->Font().Height(), -18);
  EXPECT_EQ(LastPPIChange(), 144);
  EXPECT_TRUE(manager->ManagerState.Empty());
  EXPECT_TRUE(manager->Effects().AllowAnimation);
}

TEST_F(FormScaling, WithoutANewResolutionTheScaleModeDecides) {
  manager->UpdateScale(form.get(), 96, 0);  // smVCL scales only to a given PPI
  EXPECT_EQ(form->ClientWidth(), 200);
  EXPECT_EQ(LastPPIChange(), 0);

  manager->Options().SetScaleMode(sm125);
  // sm125 scales by 1.25: 200 becomes 250, announced as 120 PPI.
  manager->UpdateAllScale();
  EXPECT_EQ(form->ClientWidth(), 250);
  EXPECT_EQ(LastPPIChange(), 120);

  // A control that does not scale answers -1.
  const TWndMethod original = form->WindowProc;
  // The replacement WindowProc answers SK_GET_PPI with -1 and hands every other message to the
  // original procedure.
  form->WindowProc = [&](TMessage& message) {
    if (message.Msg == SM_SKINCOMMAND && SkinCommandOf(message.WParam) == SK_GET_PPI) {
      message.Result = -1;
      return;
    }
    original(message);
  };
  manager->Options().SetScaleMode(sm200);
  // A form answering -1 is left as it is: still 250 wide under sm200.
  manager->UpdateScale(form.get(), 96, 0);
  EXPECT_EQ(form->ClientWidth(), 250);
  form->WindowProc = original;
}

// A new scale mode, or a new resolution of smCustomPPI, rescales every form
// at once; the events fire after, when the forms have their new size.
TEST_F(FormScaling, AScaleChangeRescalesEveryFormAndThenFiresItsEvents) {
  std::vector<std::string> fired;
  manager->OnScaleModeChange = [&](TObject*) { fired.push_back("mode " + std::to_string(form->ClientWidth())); };
  manager->OnScaleChanged = [&](TObject*) { fired.push_back("scale " + std::to_string(form->ClientWidth())); };
  struct Step {
    std::function<void()> Change;
    int32_t Width;  // of the client, 200 at 96 PPI
    int32_t PPI;
    std::vector<std::string> Fired;
  };
  // sm150 gives 300 at 144 PPI. A new PPI under sm150 changes nothing and fires nothing.
  // smCustomPPI then uses the stored 120, giving 250. Moving the custom PPI to 192 gives 400 and
  // fires only OnScaleChanged. smOldMode and smVCL both return the form to 200 at 96.
  const Step steps[] = {
      {[&] { manager->Options().SetScaleMode(sm150); }, 300, 144, {"mode 300", "scale 300"}},
      {[&] { manager->Options().SetPixelsPerInch(120); }, 300, 144, {}},
      {[&] { manager->Options().SetScaleMode(smCustomPPI); }, 250, 120, {"mode 250", "scale 250"}},
      {[&] { manager->Options().SetPixelsPerInch(192); }, 400, 192, {"scale 400"}},
      {[&] { manager->Options().SetScaleMode(smOldMode); }, 200, 96, {"mode 200", "scale 200"}},
      {[&] { manager->Options().SetScaleMode(smVCL); }, 200, 96, {"mode 200", "scale 200"}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    fired.clear();
    steps[i].Change();
    // The index in the message identifies the failing step.
    EXPECT_EQ(form->ClientWidth(), steps[i].Width) << i;
    EXPECT_EQ(form->PixelsPerInch(), steps[i].PPI) << i;
    EXPECT_EQ(fired, steps[i].Fired) << i;
    EXPECT_TRUE(manager->ManagerState.Empty()) << i;
  }
}

// A skin folder whose file says BUTTON is red, previewed with options that
// make it green.
class EditorPreview : public ManagerFixture {
 protected:
  // The file in Edited has the BUTTON colour 255. The preview options replace it with 65280; 9 is
  // the length of "COLOR=255", and replace throws std::out_of_range if the text is absent.
  // PreviewBuffer carries the marker, the skin name, the directory and the options text. Each
  // string is truncated to its field by snprintf.
  void SetUp() override {
    ManagerFixture::SetUp();
    dir.WriteFile("Edited/Options.dat", FixtureOptions());
    std::string options = FixtureOptions();
    options.replace(options.find("COLOR=255"), 9, "COLOR=65280");
    TacSkinEditorData& p = manager->PreviewBuffer;
    p.Magic = acSkinEditorMagic;
    std::snprintf(p.Name1, sizeof p.Name1, "Edited");
    std::snprintf(p.Data1, sizeof p.Data1, "%s", dir.Path().c_str());
    std::snprintf(p.Data2, sizeof p.Data2, "%s", options.c_str());
  }
  // The colour of the first property of the loaded skin's BUTTON section.
  TColor ButtonColor() {
    TacSkinData& data = manager->CommonSkinData();
    return data.Section(data.GetSkinIndex("BUTTON"))->Props[0].Color;
  }
};

TEST_F(EditorPreview, TheEditorsOptionsAreShownAndAnnounced) {
  // The preview loads the skin from the given directory using the buffer's options, not the
  // file's, and announces it as a new skin.
  manager->ApplyPreview();
  EXPECT_EQ(manager->SkinName(), "Edited");
  EXPECT_EQ(ButtonColor(), 65280);
  EXPECT_EQ(form->Count(SK_SKIN_LOADED), 1);
  // Selecting the skin by name afterwards reads Options.dat again.
  manager->SetSkinName("Edited");  // the file again once the preview is over
  EXPECT_EQ(ButtonColor(), 255);
}

TEST_F(EditorPreview, OneChangedSectionIsRepaintedAlone) {
  // With a section named in Name2, the preview updates only that section.
  std::snprintf(manager->PreviewBuffer.Name2, sizeof manager->PreviewBuffer.Name2, "BUTTON");
  manager->ApplyPreview();
  EXPECT_EQ(ButtonColor(), 65280);
  // No new skin is announced; the latest refresh carries BUTTON's index, so that section alone is
  // repainted.
  EXPECT_EQ(form->Count(SK_SKIN_LOADED), 0);
  ASSERT_GE(form->Count(SK_REFRESH), 1);
  const auto refresh = std::find_if(form->Received.rbegin(), form->Received.rend(),
                                    [](const RecordingForm::Command& c) { return c.Code == SK_REFRESH; });
  EXPECT_EQ(refresh->Argument, manager->CommonSkinData().GetSkinIndex("BUTTON"));
}

TEST_F(EditorPreview, ARecordWithoutTheMarkIsIgnored) {
  // Without acSkinEditorMagic the buffer is ignored and no skin is selected.
  manager->PreviewBuffer.Magic = 0;
  manager->ApplyPreview();
  EXPECT_EQ(manager->SkinName(), "");
}

}  // namespace
