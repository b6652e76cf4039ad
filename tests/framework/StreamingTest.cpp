/*
 * Reads component definitions from text into a form with ReadComponentFromText. The tests check
 * the order of creation, property assignment and Loaded, the owner and parent of each component,
 * and event names bound through MethodAddress. They also check what a failed read leaves behind
 * and how properties that name later components are set. TLogged and TLoggedForm append to the
 * shared Log, which each test clears in SetUp. TLogged is registered for each test so that the
 * reader can create it by name.
 */
#include <gtest/gtest.h>

#include "framework/Button.h"
#include "framework/DefinitionReader.h"
#include "framework/Edit.h"
#include "framework/Form.h"
#include "framework/ImageList.h"
#include "framework/Label.h"
#include "framework/Menus.h"
#include "framework/Messages.h"
#include "framework/Panel.h"

namespace {

std::vector<std::string> Log;

// Records creation, every assignment and Loaded, with what it can see of the
// other components at that moment.
class TLogged : public TComponent {
  DECLARE_CLASS_INFO

 public:
  explicit TLogged(TComponent* owner) : TComponent(owner) { Log.push_back("create"); }
  // Marks an assignment as loading only when both csLoading and csReading are set, so the log
  // shows it happened inside the read.
  void SetValue(int32_t value) {
    const bool loading = ComponentState().Contains(TComponentStateItem::csLoading) &&
                         ComponentState().Contains(TComponentStateItem::csReading);
    Log.push_back(Name() + ".Value=" + std::to_string(value) + (loading ? " loading" : ""));
  }

 protected:
  void Loaded() override {
    TComponent::Loaded();
    // Last is stored last, so "sees Last" on First shows that Loaded runs only once every
    // component exists.
    Log.push_back("loaded " + Name() + (Owner()->FindComponent("Last") ? " sees Last" : ""));
  }
};

const TClassInfo& TLogged::StaticClassInfo() {
  // Parent info, a factory that makes a TLogged for the given owner, and a setup that binds the
  // integer property Value to SetValue.
  static const TClassInfo info("TLogged", &TComponent::StaticClassInfo(),
                               [](TComponent* owner) { return new TLogged(owner); },
                               [](TClassInfo& c) { c.Integer<TLogged>("Value", &TLogged::SetValue); });
  return info;
}

class TLoggedForm : public TForm {
  DECLARE_CLASS_INFO

 public:
  explicit TLoggedForm(TComponent* owner) : TForm(owner) {}
  TNotifyEvent MethodAddress(const std::string& name) override {
    // Maps the handler names written in the text to code; an unknown name gives nullptr.
    if (name == "LabelClick") return [](TObject*) { Log.push_back("LabelClick"); };
    if (name == "FormPaint") return [](TObject*) { Log.push_back("FormPaint"); };
    return nullptr;
  }

 protected:
  void Loaded() override {
    TForm::Loaded();
    Log.push_back("loaded " + Name());
  }
};

const TClassInfo& TLoggedForm::StaticClassInfo() {
  // No factory and no properties of its own: each test builds the form itself and passes it to the
  // reader.
  static const TClassInfo info("TLoggedForm", &TForm::StaticClassInfo(), nullptr, nullptr);
  return info;
}

class Streaming : public testing::Test {
 protected:
  void SetUp() override {
    Log.clear();
    // Undone in TearDown, so no test leaves the class registered for the next one.
    RegisterClass(TLogged::StaticClassInfo());
  }
  void TearDown() override { UnregisterClass(TLogged::StaticClassInfo()); }
};

TEST_F(Streaming, CreatesAndAssignsInStoredOrderThenLoadsEverything) {
  TLoggedForm form(nullptr);
  ReadComponentFromText(form,
                        "object Form7: TLoggedForm\n"
                        "  object First: TLogged\n"
                        "    Value = 1\n"
                        "    Value = 2\n"
                        "  end\n"
                        "  object Panel: TPanel\n"
                        "    object Inner: TLogged\n"
                        "      Value = 3\n"
                        "    end\n"
                        "  end\n"
                        "  object Last: TLogged\n"
                        "    Value = 4\n"
                        "  end\n"
                        "end\n",
                        "Unit7");
  // Both Value lines are applied, in order. Panel's creation is not logged because it is no
  // TLogged. Loaded runs on the form first, then on First, Inner and Last in stored order, and
  // Inner is included though it sits inside Panel.
  EXPECT_EQ(Log, (std::vector<std::string>{"create", "First.Value=1 loading", "First.Value=2 loading", "create",
                                           "Inner.Value=3 loading", "create", "Last.Value=4 loading", "loaded Form7",
                                           "loaded First sees Last", "loaded Inner sees Last",
                                           "loaded Last sees Last"}));
  EXPECT_EQ(form.Name(), "Form7");
  // First, Panel, Inner and Last: Inner is owned by the form, not by Panel.
  ASSERT_EQ(form.ComponentCount(), 4u);
  for (size_t i = 0; i < form.ComponentCount(); ++i) {
    EXPECT_EQ(form.Components(i)->Owner(), &form);
    EXPECT_FALSE(form.Components(i)->ComponentState().Contains(TComponentStateItem::csLoading));
  }
  EXPECT_FALSE(form.ComponentState().Contains(TComponentStateItem::csLoading));
}

TEST_F(Streaming, PlacesControlsOnTheirContainerAndBindsEvents) {
  TLoggedForm form(nullptr);
  ReadComponentFromText(form,
                        "object Form1: TLoggedForm\n"
                        "  Font.Name = \"Tahoma\"\n"
                        "  Font.Height = -11\n"
                        "  OnPaint = FormPaint\n"
                        "  object Panel1: TPanel\n"
                        "    Left = 1\n"
                        "    object Link: TLabel\n"
                        "      Cursor = crHandPoint\n"
                        "      Color = clBtnFace\n"
                        "      Font.Color = clHighlight\n"
                        "      Font.Style = [fsUnderline]\n"
                        "      ParentFont = False\n"
                        "      OnClick = LabelClick\n"
                        "    end\n"
                        "  end\n"
                        "end\n",
                        "Unit1");
  auto* panel = dynamic_cast<TPanel*>(form.FindComponent("Panel1"));
  // The text stores this component as Link, so the lookup is expected to find it regardless of
  // case.
  auto* link = dynamic_cast<TLabel*>(form.FindComponent("link"));
  ASSERT_TRUE(panel && link);
  EXPECT_EQ(panel->Parent(), &form);
  EXPECT_EQ(link->Parent(), panel);
  EXPECT_EQ(link->Owner(), &form);
  EXPECT_EQ(link->Cursor(), crHandPoint);
  EXPECT_EQ(link->Color(), clBtnFace);
  // The text never sets ParentColor; setting Color is expected to clear it.
  EXPECT_FALSE(link->ParentColor());
  EXPECT_FALSE(link->ParentFont());
  // Tahoma is set only on the form, and the label keeps it although its ParentFont ends False.
  EXPECT_EQ(link->Font().Name(), "Tahoma");
  EXPECT_EQ(link->Font().Color(), clHighlight);
  EXPECT_TRUE(link->Font().Style().Contains(TFontStyle::fsUnderline));
  EXPECT_TRUE(panel->ParentFont());
  link->Click();
  ASSERT_TRUE(form.OnPaint);
  form.OnPaint(&form);
  // Only TLoggedForm logs Loaded here; the two handlers add one entry each.
  EXPECT_EQ(Log, (std::vector<std::string>{"loaded Form1", "LabelClick", "FormPaint"}));
}

TEST_F(Streaming, AFailedReadKeepsWhatWasCreatedOwnedByTheRoot) {
  auto form = std::make_unique<TLoggedForm>(nullptr);
  // Second's Value is a string given to an integer property, so the read throws after First and
  // Second were created.
  EXPECT_THROW(ReadComponentFromText(*form,
                                     "object Form1: TLoggedForm\n"
                                     "  object First: TLogged\n"
                                     "  end\n"
                                     "  object Second: TLogged\n"
                                     "    Value = \"x\"\n"
                                     "  end\n"
                                     "end\n",
                                     "Unit1"),
               Exception);
  // Both components survive the throw and stay owned by the form; resetting the form below
  // destroys them with it.
  ASSERT_EQ(form->ComponentCount(), 2u);
  EXPECT_EQ(form->Components(1)->Owner(), form.get());
  form.reset();
}

// The button and the label are stored before what they name.
TEST_F(Streaming, PropertiesNamingComponentsAreSetOnceEverythingIsRead) {
  TLoggedForm form(nullptr);
  ReadComponentFromText(form,
                        "object Form1: TLoggedForm\n"
                        "  object Button1: TButton\n"
                        "    Images = Glyphs\n"
                        "    DropDownMenu = Menu1\n"
                        "  end\n"
                        "  object Name1: TLabel\n"
                        "    Caption = \"&Name\"\n"
                        "    FocusControl = Edit1\n"
                        "  end\n"
                        "  object Edit1: TEdit\n"
                        "  end\n"
                        "  object Glyphs: TImageList\n"
                        "  end\n"
                        "  object Menu1: TPopupMenu\n"
                        "  end\n"
                        "end\n",
                        "Unit1");
  auto* button = dynamic_cast<TButton*>(form.FindComponent("Button1"));
  auto* label = dynamic_cast<TLabel*>(form.FindComponent("Name1"));
  auto* edit = dynamic_cast<TEdit*>(form.FindComponent("Edit1"));
  ASSERT_TRUE(button && label && edit);
  EXPECT_EQ(button->Images(), form.FindComponent("Glyphs"));
  EXPECT_EQ(button->DropDownMenu(), form.FindComponent("Menu1"));
  EXPECT_EQ(label->FocusControl(), edit);

  form.Show();
  // 'n' matches the & mark in the label's caption; the form answers 1 and the focus goes to the
  // label's FocusControl.
  EXPECT_EQ(form.Perform(CM_DIALOGCHAR, 'n', 0), 1);
  EXPECT_TRUE(edit->Focused());
  // Deleting a referenced component clears the references others hold to it, for FocusControl and
  // for Images alike.
  delete edit;
  EXPECT_EQ(label->FocusControl(), nullptr);
  delete form.FindComponent("Glyphs");
  EXPECT_EQ(button->Images(), nullptr);
}

}  // namespace
