/*
 * Builds a modal permission dialog out of widgets and keeps it in step with the Permission module.
 * Build creates the whole tree once and leaves the dialog hidden; Update then polls for a waiting
 * request and shows or hides the dialog to match. A tap travels as a named message from the button
 * to the prompt's handler, which passes the answer to Permission. The handlers don't touch the
 * dialog themselves.
 */
#include "engine/ui/PermissionPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Permission.h"
#include "engine/device/SystemLanguage.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TouchBox.h"
#include "engine/ui/WidgetBuilder.h"

namespace engine {
namespace {

constexpr float kPanelWidth = 500.0f;
constexpr float kPanelHeight = 440.0f;
constexpr float kButtonWidth = 440.0f;
constexpr float kButtonHeight = 70.0f;
const Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
const Color kPanel{0.97f, 0.97f, 0.98f, 1.0f};
const Color kQuestionText{0.1f, 0.1f, 0.12f, 1.0f};
const Color kButton{0.86f, 0.90f, 0.98f, 1.0f};
const Color kButtonText{0.09f, 0.32f, 0.75f, 1.0f};

struct Texts {
  const char* question;
  const char* allow;
  const char* deny;
  const char* denyAlways;
};

// Any system language other than Japanese gets the English texts. The static tables live until the
// program ends, so the returned reference stays valid.
const Texts& SystemTexts() {
  static const Texts english{"Allow this app to take pictures and record video?", "While using the app", "Don't allow",
                             "Don't allow, don't ask again"};
  static const Texts japanese{"このアプリに写真の撮影と動画の録画を許可しますか？", "アプリの使用時のみ", "許可しない",
                              "許可しない（今後表示しない）"};
  return SystemLanguage::Get() == "Japanese" ? japanese : english;
}

// Makes one answer button: a sliced plate with a touch box on the button object and the caption on
// a child of its own. The click goes to the prompt's object rather than the button, under the name
// in message, which must be one that BindMessages binds.
void AddAnswer(Scene& scene, GameObject& panel, PermissionPrompt& prompt, const std::shared_ptr<SpriteAtlas>& atlas,
               const char* name, const char* text, float y, const char* message) {
  GameObject& button = WidgetBuilder::AddChild(scene, name, panel);
  button.transform().localPosition = {0.0f, y, -1.0f};
  SpriteWidget& plate = WidgetBuilder::AddSprite(button, atlas, "button");
  plate.type = SpriteType::Sliced;
  plate.SetDimensions(kButtonWidth, kButtonHeight);
  plate.color = kButton;
  plate.depth = 1;
  GameObject& caption = WidgetBuilder::AddChild(scene, "Text", button);
  caption.transform().localPosition = {0.0f, 0.0f, -0.1f};
  LabelWidget& label = WidgetBuilder::AddLabel(caption, 26, kButtonText);
  label.SetText(text);
  label.depth = 2;
  WidgetBuilder::AddTouchBox(button, {kButtonWidth, kButtonHeight});
  WidgetBuilder::SendOn(button, ButtonMessage::Trigger::OnClick, prompt.gameObject(), message);
}

}  // namespace

// These names must match the strings Build passes to AddAnswer; renaming one side alone leaves a
// button without its handler.
void PermissionPrompt::BindMessages(MessageTable& table) {
  table.Bind("OnTapAllow", &PermissionPrompt::OnTapAllow);
  table.Bind("OnTapDeny", &PermissionPrompt::OnTapDeny);
  table.Bind("OnTapDenyAlways", &PermissionPrompt::OnTapDenyAlways);
}

PermissionPrompt& PermissionPrompt::Build(Scene& scene, GameObject& uiRoot, const std::shared_ptr<SpriteAtlas>& atlas) {
  Scene::AwakeBatch batch(scene);
  GameObject& object = WidgetBuilder::AddChild(scene, "PermissionPrompt", uiRoot);
  auto* prompt = object.AddComponent<PermissionPrompt>();

  // The dialog is a child of the object that carries the component. Update hides only this child,
  // so the prompt's own object stays active and can notice the next request.
  GameObject& dialog = WidgetBuilder::AddChild(scene, "PermissionDialog", object);
  dialog.transform().localPosition = {0.0f, 0.0f, kFrontZ};
  prompt->dialog = &dialog;
  GameObject& backdrop = WidgetBuilder::AddChild(scene, "PermissionBackdrop", dialog);
  SpriteWidget& dim = WidgetBuilder::AddSprite(backdrop, atlas, "white");
  dim.SetDimensions(8000.0f, 8000.0f);
  dim.color = kBackdrop;
  // Swallows every touch outside the dialog, as the system's own prompt does.
  WidgetBuilder::AddTouchBox(backdrop, {8000.0f, 8000.0f});

  GameObject& panel = WidgetBuilder::AddChild(scene, "PermissionPanel", dialog);
  panel.transform().localPosition = {0.0f, 0.0f, -1.0f};
  SpriteWidget& plate = WidgetBuilder::AddSprite(panel, atlas, "panel");
  plate.type = SpriteType::Sliced;
  plate.SetDimensions(kPanelWidth, kPanelHeight);
  plate.color = kPanel;
  GameObject& text = WidgetBuilder::AddChild(scene, "PermissionQuestion", panel);
  text.transform().localPosition = {0.0f, 130.0f, -1.0f};
  LabelWidget& label = WidgetBuilder::AddLabel(text, 30, kQuestionText);
  // Wraps the question at 500 - 60 = 440 units, the same width as the buttons, and lets longer
  // text grow in height.
  label.overflow = LabelOverflow::ResizeHeight;
  label.width = kPanelWidth - 60.0f;
  label.depth = 1;
  prompt->question = &label;

  // The buttons sit 80 units apart and are 70 high, which leaves a gap of 10 between them.
  AddAnswer(scene, panel, *prompt, atlas, "PermissionAllow", SystemTexts().allow, 10.0f, "OnTapAllow");
  AddAnswer(scene, panel, *prompt, atlas, "PermissionDeny", SystemTexts().deny, -70.0f, "OnTapDeny");
  AddAnswer(scene, panel, *prompt, atlas, "PermissionDenyAlways", SystemTexts().denyAlways, -150.0f, "OnTapDenyAlways");
  // Hidden until Update finds a request waiting.
  dialog.SetActive(false);
  return *prompt;
}

std::string PermissionPrompt::QuestionText(const std::string&) { return SystemTexts().question; }

void PermissionPrompt::Update() {
  std::optional<std::string> waiting = Permission::prompted();
  GameObject* shown = dialog.get();
  if (!shown) return;
  // Acts only on a change: a request while hidden shows the dialog, no request while shown hides
  // it, and otherwise nothing is touched. The question is set before the dialog appears, so it is
  // looked up afresh at each showing.
  if (waiting && !shown->activeSelf()) {
    if (LabelWidget* label = question.get()) label->SetText(QuestionText(*waiting));
    shown->SetActive(true);
  } else if (!waiting && shown->activeSelf()) {
    shown->SetActive(false);
  }
}

// Each handler only records the answer; the dialog closes in a later Update, once Permission
// reports no request waiting.
void PermissionPrompt::OnTapAllow() { Permission::AnswerPrompt(Permission::Answer::Allow); }
void PermissionPrompt::OnTapDeny() { Permission::AnswerPrompt(Permission::Answer::Deny); }
void PermissionPrompt::OnTapDenyAlways() { Permission::AnswerPrompt(Permission::Answer::DenyAlways); }

}  // namespace engine
