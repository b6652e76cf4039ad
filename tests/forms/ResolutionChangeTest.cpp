// What the children of a form hear of its new resolution: the two messages
// Windows sends around the form's WM_DPICHANGED, each once, in its order.
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "framework/Panel.h"
#include "framework/SystemMetrics.h"

namespace {

// Every message of the two a child window heard, with the form's resolution then.
struct Heard {
  std::string Window;
  UINT Msg;
  int32_t FormPPI;
  friend bool operator==(const Heard&, const Heard&) = default;
};

void PrintTo(const Heard& h, std::ostream* out) {
  *out << h.Window << (h.Msg == WM_DPICHANGED_BEFOREPARENT_ ? " before " : " after ") << h.FormPPI;
}

class ResolutionChange : public FormsFixture {
 protected:
  void SetUp() override {
    FormsFixture::SetUp();
    form = &NewForm();
    outer = new TPanel(form);
    outer->SetParent(form);
    outer->SetBounds(10, 10, 200, 100);
    inner = new TPanel(form);
    inner->SetParent(outer);
    inner->SetBounds(5, 5, 50, 50);
    ShowAndActivate(*form);
    ASSERT_NE(ProviderOf(*form), nullptr);
    Listen(*outer, "outer");
    Listen(*inner, "inner");
  }
  void Listen(TWinControl& control, std::string name) {
    const TWndMethod original = control.WindowProc;
    control.WindowProc = [this, original, name](TMessage& message) {
      if (message.Msg == WM_DPICHANGED_BEFOREPARENT_ || message.Msg == WM_DPICHANGED_AFTERPARENT_)
        heard.push_back({name, message.Msg, form->PixelsPerInch()});
      original(message);
    };
  }
  void SendResolution(int32_t ppi) {
    RECT bounds{};
    GetWindowRect(form->Handle(), &bounds);
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(ppi, ppi), reinterpret_cast<LPARAM>(&bounds));
  }

  TForm* form = nullptr;
  TPanel* outer = nullptr;
  TPanel* inner = nullptr;
  std::vector<Heard> heard;
};

// Under Wine nobody tells the children: the form does, from the bottom up
// before it rescales and from the top down after.
TEST_F(ResolutionChange, WithoutTheSystemTheFormTellsItsChildrenBeforeAndAfter) {
  SendResolution(144);
  const std::vector<Heard> expected{{"inner", WM_DPICHANGED_BEFOREPARENT_, 96},
                                    {"outer", WM_DPICHANGED_BEFOREPARENT_, 96},
                                    {"outer", WM_DPICHANGED_AFTERPARENT_, 144},
                                    {"inner", WM_DPICHANGED_AFTERPARENT_, 144}};
  EXPECT_EQ(heard, expected);
  heard.clear();
  SendResolution(144);
  EXPECT_EQ(heard.size(), 4u) << "an unchanged resolution is told all the same, as the system does";
}

// Where the system told the children before the form's message, as Windows
// does, the form tells them nothing more: each hears each message once.
TEST_F(ResolutionChange, WhereTheSystemToldTheChildrenTheFormAddsNothing) {
  SendMessageW(inner->Handle(), WM_DPICHANGED_BEFOREPARENT_, 0, 0);
  SendMessageW(outer->Handle(), WM_DPICHANGED_BEFOREPARENT_, 0, 0);
  SendResolution(144);
  EXPECT_EQ(form->PixelsPerInch(), 144);
  const std::vector<Heard> expected{{"inner", WM_DPICHANGED_BEFOREPARENT_, 96},
                                    {"outer", WM_DPICHANGED_BEFOREPARENT_, 96}};
  EXPECT_EQ(heard, expected);
  // The next change without the system's messages is told by the form again.
  heard.clear();
  SendResolution(96);
  EXPECT_EQ(heard.size(), 4u);
}

}  // namespace
