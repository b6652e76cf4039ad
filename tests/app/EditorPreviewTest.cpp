// A skin editor's preview record, as another process sends it to the main
// window, whose options hold no skin.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowStates.h"
#include "base/ErrorBox.h"
#include "framework/Application.h"

namespace {

// Reported once, and the skin the window had comes back from its own
// options: the restore once loaded the preview's options again and failed a
// second time, with a second error box shown inside the first one's handler.
TEST(EditorPreview, OfOptionsHoldingNoSkinIsReportedOnceAndTheSkinStays) {
  const auto form = Start({nullptr, 96});
  TsSkinManager& manager = *form->sSkinManager1;
  std::vector<std::string> boxes;
  const TacErrorBoxProc previous =
      SetErrorBoxProc([&](const std::string& text, TacBoxKind) { boxes.push_back(text); });
  auto record = std::make_unique<TacSkinEditorData>();
  record->Magic = acSkinEditorMagic;
  std::strcpy(record->Name1, kStoredSkin);
  std::strcpy(record->Data2, "not a skin");
  COPYDATASTRUCT block{acSkinEditorMagic, offsetof(TacSkinEditorData, Data2) + sizeof record->Data2, record.get()};
  EXPECT_EQ(SendMessageW(form->Handle(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 1);
  Settle();
  SetErrorBoxProc(previous);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("holds no skin"), std::string::npos) << boxes[0];
  EXPECT_EQ(manager.SkinName(), kStoredSkin);
  EXPECT_TRUE(manager.IsActive());
}

}  // namespace
