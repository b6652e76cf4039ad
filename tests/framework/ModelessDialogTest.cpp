/*
 * Builds a dialog template in memory with two check boxes, opens it modeless, and records the last
 * WM_COMMAND id in the fixture's record through the dialog procedure. Keys are posted to the
 * focused control and reach the dialog only through Application().ProcessMessages. So Tab moving
 * the focus and Escape arriving as IDCANCEL show that the program's loop hands the dialog its
 * keys.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <vector>

#include "framework/Application.h"

namespace {

// A system dialog opened modeless has no loop of its own: the program's loop
// must give it its keys, or Tab and Escape do nothing in it.
constexpr WORD kFirstBox = 101, kSecondBox = 102;

void AddWords(std::vector<WORD>& to, std::initializer_list<WORD> words) { to.insert(to.end(), words); }

void AddDword(std::vector<WORD>& to, DWORD value) { AddWords(to, {LOWORD(value), HIWORD(value)}); }

// Items start on a DWORD boundary.
void AlignToDword(std::vector<WORD>& to) {
  // The header is 12 words and each item 16, so both items start on even word counts (bytes 24 and
  // 56) and no pad is added; a title of another length would need one.
  if (to.size() % 2) to.push_back(0);
}

void AddCheckBox(std::vector<WORD>& to, WORD id, short y) {
  AlignToDword(to);
  AddDword(to, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX);
  AddDword(to, 0);
  // Position 7,y and size 80x10 in dialog units, then the id, then 0xFFFF with 0x0080 naming the
  // predefined button class, then the null-ended title, then a zero for no creation data.
  AddWords(to, {7, static_cast<WORD>(y), 80, 10, id, 0xFFFF, 0x0080, 'B', 'o', 'x', 0, 0});
}

// Two check boxes in a dialog of the system's class, in a template of our own.
std::vector<WORD> TwoBoxDialog() {
  std::vector<WORD> words;
  AddDword(words, WS_POPUP | WS_CAPTION);
  AddDword(words, 0);
  AddWords(words, {2, 10, 10, 100, 40, 0, 0, 0});
  AddCheckBox(words, kFirstBox, 7);
  AddCheckBox(words, kSecondBox, 20);
  return words;
}

struct TacDialogRecord {
  WORD LastCommand = 0;
};

INT_PTR CALLBACK RecordingDialogProc(HWND Dialog, UINT Message, WPARAM W, LPARAM L) {
  if (Message == WM_INITDIALOG) {
    // Keeps the record pointer passed at creation; a WM_COMMAND that comes before this finds zero
    // and is skipped.
    SetWindowLongPtrW(Dialog, DWLP_USER, L);
    return TRUE;
  }
  if (Message == WM_COMMAND)
    if (auto* record = reinterpret_cast<TacDialogRecord*>(GetWindowLongPtrW(Dialog, DWLP_USER)))
      record->LastCommand = LOWORD(W);
  return FALSE;
}

class ModelessDialog : public testing::Test {
 protected:
  void SetUp() override {
    const std::vector<WORD> dialogTemplate = TwoBoxDialog();
    Dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                        reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()), nullptr,
                                        RecordingDialogProc, reinterpret_cast<LPARAM>(&Record));
    ASSERT_NE(Dialog, nullptr);
    ShowWindow(Dialog, SW_SHOW);
    SetForegroundWindow(Dialog);
    SetFocus(GetDlgItem(Dialog, kFirstBox));
    Application().ProcessMessages();
  }
  void TearDown() override {
    if (Dialog) DestroyWindow(Dialog);
  }
  void Press(UINT Key) {
    // Posted, not sent, so the key waits in the queue until the loop below delivers it.
    PostMessageW(GetFocus(), WM_KEYDOWN, Key, 0);
    Application().ProcessMessages();
  }

  TacDialogRecord Record;
  HWND Dialog = nullptr;
};

TEST_F(ModelessDialog, TabInTheProgramsLoopMovesTheFocusToTheNextControl) {
  ASSERT_EQ(GetFocus(), GetDlgItem(Dialog, kFirstBox));
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(Dialog, kSecondBox));
}

TEST_F(ModelessDialog, EscapeInTheProgramsLoopCancelsTheDialog) {
  Press(VK_ESCAPE);
  EXPECT_EQ(Record.LastCommand, IDCANCEL);
}

}  // namespace
