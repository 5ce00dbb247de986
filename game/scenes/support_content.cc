/*
 * Builds the support panel with its e-mail and feedback forms, the rate question and the community
 * button. Small helpers make the repeated pieces, and the panel function joins them: it creates
 * the controller first, binds the buttons to it by operation name, then gives it the two forms it
 * opens. Each form has its own component, which handles its submit and close buttons. The panel is
 * registered as a template under the controller's path, while the rate question and community
 * button are added directly to a parent the caller chooses.
 */
#include "game/scenes/support_content.h"

#include <string>

#include "engine/core/component_type.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_config.h"
#include "game/menus/home/customer_support_controller.h"
#include "game/menus/home/privacy_policy_ui.h"
#include "game/menus/home/submit_email_ui.h"
#include "game/menus/home/submit_feedback_ui.h"
#include "game/menus/home/support_panel_opener.h"
#include "game/menus/home/youtube_logo.h"
#include "game/net/gs_rest_api.h"
#include "game/net/network_connection_status.h"
#include "game/net/support/notice_contact_admin.h"
#include "game/scenes/scene_widgets.h"
#include "game/ui/popups/dialogs/customer_support_button.h"
#include "game/ui/popups/dialogs/rate_popup.h"

namespace tapline {
namespace {

using engine::GameObject;
using engine::Transform;

const engine::Color kDim{0, 0, 0, 0.6f};
const engine::Color kBox{0.14f, 0.15f, 0.24f, 1};
const engine::Color kField{0.06f, 0.07f, 0.11f, 1};
const engine::Color kNotice{0.55f, 0.16f, 0.2f, 1};

// A button whose click calls `operation` of `target`.
engine::Button* BoundButton(const std::string& name, Transform* parent, engine::Vector2 anchorMin,
                            engine::Vector2 anchorMax, const std::string& label, engine::Object* target,
                            const std::string& operation) {
  // The operation is looked up by name on the target, so the strings passed by the callers below
  // have to match the names the target's type offers.
  engine::Button* button = MakeButton(name, parent, anchorMin, anchorMax, label);
  Bind(button, target, operation);
  return button;
}

// A hidden full-screen form: dimmed background, a box with its title and a close button.
engine::RectTransform* MakeForm(const std::string& name, Transform* parent, const std::string& title) {
  // The root covers the whole parent and carries the dimming; the box inside it holds the content.
  // The box is returned because callers fill it, and they reach the root as its parent.
  engine::RectTransform* root = MakePanel(name, parent, {0, 0}, {1, 1}, kDim, true);
  engine::RectTransform* box =
      MakePanel("Box", root->GetTransform(), {0.08f, 0.35f}, {0.92f, 0.65f}, kBox, true);
  MakeLabel(MakeRect("Title", box->GetTransform(), {0.05f, 0.75f}, {0.95f, 0.95f}), title, 34)->SetBold(true);
  // Hiding the root takes the dimming, the box and everything later added to the box with it.
  root->GetGameObject()->SetActive(false);
  return box;
}

// A text field on a dark plate, its text at `size` points.
engine::InputField* MakeInput(const std::string& name, Transform* parent, engine::Vector2 anchorMin,
                              engine::Vector2 anchorMax, int size) {
  engine::RectTransform* field = MakePanel(name, parent, anchorMin, anchorMax, kField, true);
  auto* input = field->GetGameObject()->AddComponent<engine::InputField>();
  // The field's text is a separate child inset by 0.03 on the left and right, so typed letters
  // keep off the plate's edges.
  input->SetTextComponent(
      MakeLabel(MakeRect("Text", field->GetTransform(), {0.03f, 0}, {0.97f, 1}), "", size));
  return input;
}

SubmitEmailUI* MakeEmailForm(Transform* parent) {
  engine::RectTransform* box = MakeForm("SubmitEmail", parent, "Follow us by e-mail");
  // The component goes on the form's root, the object MakeForm hid, and not on the box. This
  // relies on the box being a direct child of that root.
  auto* form = box->GetTransform()->Parent()->GetGameObject()->AddComponent<SubmitEmailUI>();
  form->emailInput = MakeInput("EmailInput", box->GetTransform(), {0.05f, 0.42f}, {0.95f, 0.66f}, 30);
  BoundButton("BtnSubmit", box->GetTransform(), {0.52f, 0.08f}, {0.95f, 0.32f}, "Submit", form,
              "OnSubmitEmail");
  BoundButton("BtnClose", box->GetTransform(), {0.05f, 0.08f}, {0.48f, 0.32f}, "Close", form, "Hide");
  return form;
}

// A drop-down list drawn as a button face with its caption.
engine::Dropdown* MakeDropdown(const std::string& name, Transform* parent, engine::Vector2 anchorMin,
                               engine::Vector2 anchorMax) {
  engine::RectTransform* face = MakePanel(name, parent, anchorMin, anchorMax, kField, true);
  auto* list = face->GetGameObject()->AddComponent<engine::Dropdown>();
  // The plate's own image serves as the drop-down's target graphic; MakePanel has already put it
  // on this object. The caption starts empty and no options are added here.
  list->SetTargetGraphic(face->GetGameObject()->GetComponent<engine::UiImage>());
  list->SetCaptionText(MakeLabel(MakeRect("Label", face->GetTransform(), {0.03f, 0}, {0.97f, 1}), "", 28));
  return list;
}

SubmitFeedbackUI* MakeFeedbackForm(Transform* parent) {
  engine::RectTransform* box = MakeForm("SubmitFeedback", parent, "Feedback");
  Transform* inside = box->GetTransform();
  // Feedback needs more room than the e-mail form, so the box grows from 0.30 to 0.50 of the
  // parent's height, still centred on 0.5. The title and fields are anchored as shares of the box,
  // so they follow the new size whether they were made before or after this.
  box->SetAnchorMin({0.08f, 0.25f});
  box->SetAnchorMax({0.92f, 0.75f});
  auto* form = inside->Parent()->GetGameObject()->AddComponent<SubmitFeedbackUI>();
  MakeLabel(MakeRect("EmailLabel", inside, {0.05f, 0.74f}, {0.95f, 0.8f}), "Your e-mail", 24);
  form->emailInput = MakeInput("EmailInput", inside, {0.05f, 0.62f}, {0.95f, 0.73f}, 28);
  // The rows go down the box in the order they are filled in: address, type, then message, which
  // has the tallest field at 0.22 of the box against 0.11 for the address.
  form->feedbackType = MakeDropdown("FeedbackType", inside, {0.05f, 0.5f}, {0.95f, 0.59f});
  MakeLabel(MakeRect("FeedbackLabel", inside, {0.05f, 0.43f}, {0.95f, 0.49f}), "Your feedback", 24);
  form->feedbackInput = MakeInput("FeedbackInput", inside, {0.05f, 0.2f}, {0.95f, 0.42f}, 26);
  BoundButton("BtnSubmit", inside, {0.52f, 0.04f}, {0.95f, 0.16f}, "Submit", form, "OnSubmitFeedback");
  BoundButton("BtnClose", inside, {0.05f, 0.04f}, {0.48f, 0.16f}, "Close", form, "Hide");
  return form;
}

// The panel: the two form buttons, the four links, the policy button and a close button.
GameObject* ComposeSupportPanel() {
  engine::Canvas* canvas = MakeScreenCanvas("CustomerSupportPanel", 900);
  Transform* top = canvas->GetTransform();
  MakePanel("BG", top, {0, 0}, {1, 1}, kDim, true);
  engine::RectTransform* box = MakePanel("Box", top, {0.1f, 0.25f}, {0.9f, 0.75f}, kBox, true);
  Transform* inside = box->GetTransform();
  // The controller is added to the canvas object before the buttons, since each binding below
  // needs it as its target.
  auto* panel = canvas->GetGameObject()->AddComponent<CustomerSupportController>();
  MakeLabel(MakeRect("Title", inside, {0.05f, 0.86f}, {0.95f, 0.97f}), "Support", 38)->SetBold(true);
  BoundButton("BtnFeedback", inside, {0.08f, 0.7f}, {0.92f, 0.82f}, "Feedback", panel, "ShowFeedbackScreen");
  BoundButton("BtnSubscribe", inside, {0.08f, 0.55f}, {0.92f, 0.67f}, "Follow us by e-mail", panel,
              "ShowSubmitEmailScreen");
  // The four links form a grid of two by two: columns 0.08 to 0.49 and 0.51 to 0.92, rows starting
  // at 0.4 and 0.25. The privacy and close buttons continue the same columns one step of 0.15
  // lower.
  BoundButton("BtnFacebook", inside, {0.08f, 0.4f}, {0.49f, 0.52f}, "Social", panel, "OnClickFacebook");
  FitToBox(LabelOf(BoundButton("BtnTiktok", inside, {0.51f, 0.4f}, {0.92f, 0.52f}, "Short videos", panel,
                               "OnClickTiktok")),
           40);
  BoundButton("BtnDiscord", inside, {0.08f, 0.25f}, {0.49f, 0.37f}, "Chat", panel, "OnClickDiscord");
  engine::Button* video = MakeButton("YoutubeLogo", inside, {0.51f, 0.25f}, {0.92f, 0.37f}, "Videos");
  // Unlike the links beside it, this button gets no binding here; its component is given the
  // address from GameConfig instead.
  video->GetGameObject()->AddComponent<YoutubeLogo>()->youtubeurl = GameConfig::YOUTUBE_URL;
  engine::Button* policy = MakeButton("BtnPrivacy", inside, {0.08f, 0.1f}, {0.49f, 0.22f}, "Privacy policy");
  // The policy button carries its own handler, so its click does not pass through the panel's
  // controller.
  auto* policyUI = policy->GetGameObject()->AddComponent<PrivacyPolicyUI>();
  Bind(policy, policyUI, "OnClick");
  BoundButton("BtnClose", inside, {0.51f, 0.1f}, {0.92f, 0.22f}, "Close", panel, "Close");
  // Shown by the country lookup to players of the listed countries.
  engine::RectTransform* notice =
      MakePanel("ContactAdminNotice", top, {0.1f, 0.77f}, {0.9f, 0.88f}, kNotice, true);
  MakeLabel(MakeRect("Text", notice->GetTransform(), {0.04f, 0.05f}, {0.96f, 0.95f}),
            "Playing from your region? Please contact the administrators through the Chat link.", 26);
  notice->GetGameObject()->SetActive(false);
  // The component sits on the canvas and only points at the notice. Placed on the notice itself,
  // it would be inactive along with it.
  canvas->GetGameObject()->AddComponent<NoticeContactAdmin>()->bg = notice->GetGameObject();
  // The forms are children of the canvas, not of the box, so their dimmed backgrounds stretch over
  // the full screen and not just over the panel. The controller's two fields are filled last, when
  // the objects exist.
  panel->submitEmailUI = MakeEmailForm(top);
  panel->submitFeedbackUI = MakeFeedbackForm(top);
  return canvas->GetGameObject();
}

}  // namespace

RatePopup* ComposeRatePopup(Transform* parent) {
  // The box and both position markers share these anchors, so moving between shown and hidden
  // changes the anchored position alone, with the size unaffected.
  constexpr engine::Vector2 kMin{0.06f, 0.3f}, kMax{0.94f, 0.62f};
  // Well below the screen's bottom edge, the box's height and more.
  constexpr engine::Vector2 kHidden{0, -2 * kScreenReference.y};
  engine::RectTransform* box = MakePanel("RatePopup", parent, kMin, kMax, kBox, true);
  auto* rate = box->GetGameObject()->AddComponent<RatePopup>();
  rate->popup = box->GetGameObject();
  rate->showPos = MakeRect("RateShowPos", parent, kMin, kMax);
  rate->hidePos = MakeRect("RateHidePos", parent, kMin, kMax);
  // On a screen of the reference height, two heights down takes the box's top edge from 0.62 to
  // -1.38. The box starts at the same offset as the marker, so it is out of sight without being
  // deactivated.
  rate->hidePos->SetAnchoredPosition(kHidden);
  box->SetAnchoredPosition(kHidden);
  Transform* inside = box->GetTransform();
  rate->status = MakeLabel(MakeRect("Status", inside, {0.06f, 0.42f}, {0.94f, 0.92f}), "", 34);
  // Long lines of the languages written without spaces shrink to their box.
  rate->status->SetBestFit(true);
  rate->status->SetMaxSize(34);
  rate->status->SetMinSize(17);
  // The status and both captions start empty. The answers' labels are fitted to their boxes below,
  // so text set later shrinks to fit, up to 36 points.
  rate->btnYes = MakeButton("BtnRateYes", inside, {0.05f, 0.08f}, {0.48f, 0.34f}, "");
  rate->btnNo = MakeButton("BtnRateNo", inside, {0.52f, 0.08f}, {0.95f, 0.34f}, "");
  for (engine::Button* answer : {rate->btnYes.Get(), rate->btnNo.Get()}) FitToBox(LabelOf(answer), 36);
  return rate;
}

void ComposeCommunityButton(Transform* parent, engine::Vector2 anchorMin, engine::Vector2 anchorMax) {
  engine::Button* button = MakeButton("BtnCommunity", parent, anchorMin, anchorMax, "Community");
  FitToBox(LabelOf(button), 40);
  // The handler is added to the button's own object, so the two live and are destroyed together.
  Bind(button, button->GetGameObject()->AddComponent<CustomerSupportButton>(), "OpenDiscord");
}

void RegisterSupportContent() {
  engine::ComponentType::Of<CustomerSupportController>();
  engine::ComponentType::Of<SubmitEmailUI>();
  engine::ComponentType::Of<SubmitFeedbackUI>();
  engine::ComponentType::Of<NoticeContactAdmin>();
  engine::ComponentType::Of<NetworkConnectionStatus>();
  engine::ComponentType::Of<GSRestAPI>();
  engine::ComponentType::Of<PrivacyPolicyUI>();
  engine::ComponentType::Of<YoutubeLogo>();
  engine::ComponentType::Of<SupportPanelOpener>();
  // The composing function itself is handed over, not a finished panel, so registering creates
  // none of the panel's objects here.
  engine::Templates::Register(CustomerSupportController::kTemplatePath, ComposeSupportPanel);
}

}  // namespace tapline
