/*
 * Sets the fixture up and tears it down, and makes, shows and queries skinned forms for the tests.
 * SetUp registers the form skinning and builds the manager, then asserts that the manager is
 * active and the attachment hook is installed. TearDown frees the forms before the manager and
 * then expects no holder to be left. The show and fade helpers each end by processing pending
 * messages, so the provider's painting has run before a test looks.
 */
#include "FormsFixture.h"

#include <algorithm>

#include "forms/SkinnedForms.h"
#include "framework/Application.h"

void FormsFixture::SetUp() {
  RegisterSkinnedForms();
  manager = MakeFixtureManager();
  ASSERT_TRUE(manager->IsActive());
  ASSERT_TRUE(TacAttachment::Instance().HookInstalled());
}

void FormsFixture::TearDown() {
  // Forms go before the manager that skins them, so the empty-holders check afterwards shows that
  // each form's holders left with it.
  forms.clear();
  manager.reset();
  EXPECT_TRUE(TacAttachment::Instance().Holders().empty());
}

TForm& FormsFixture::NewForm(const std::string& className) {
  forms.push_back(className == "TForm" ? std::make_unique<TForm>(nullptr) : std::make_unique<NamedForm>(className));
  TForm& form = *forms.back();
  form.SetBounds(60, 60, 300, 200);
  form.HandleNeeded();
  return form;
}

void FormsFixture::ShowAndActivate(TForm& form) {
  form.Show();
  SetForegroundWindow(form.Handle());
  SetActiveWindow(form.Handle());
  Application().ProcessMessages();
}

TsSkinProvider* FormsFixture::ProviderOf(TForm& form) {
  return AskPointer<SK_GET_PROVIDER>(form);
}

TsSkinProvider* FormsFixture::ShowWithFreshFrame(TForm& form) {
  ShowAndActivate(form);
  TsSkinProvider* provider = ProviderOf(form);
  if (!provider) return nullptr;
  provider->SkinData().MarkCacheDirty();
  EXPECT_TRUE(provider->Frame().Painter.PaintAll());
  return provider;
}

size_t FormsFixture::HoldersOf(HWND window) {
  const auto& holders = TacAttachment::Instance().Holders();
  return static_cast<size_t>(
      std::count_if(holders.begin(), holders.end(), [window](const TacProvider* h) { return h->CtrlHandle == window; }));
}

void FormsFixture::RunTitleButtonFade(TsSkinProvider& provider, int32_t hitCode) {
  // At most 2000 waits of up to 50 ms each, so a fade that never settles ends the loop instead of
  // hanging the test.
  for (int guard = 0; guard < 2000; ++guard) {
    const TacTitleButtonFade* fade = provider.Frame().Buttons.TitleButtonFade(hitCode);
    if (!fade || fade->Settled()) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    Application().ProcessMessages();
  }
  Application().ProcessMessages();
}
