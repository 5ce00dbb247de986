// The statistics popup: asked once per change of player, "???" for what is unknown, answers for a player
// no longer shown dropped.
#include "game/ranking/profile/player_statistics_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"
#include "game/ranking/player_info_controller.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

// The key goes into the playerId field: these rows carry a statistic's name there, with the song
// id after the underscore, as in MaxPPOfSong_y.
PlayerInfoRowData Row(const std::string& userKey, int score) {
  PlayerInfoRowData row;
  row.playerId = userKey;
  row.score = score;
  return row;
}

// Replaces the controller's services with recorders. A request is only written down, and the test
// later calls the stored answer or failure itself, which lets it look at the popup while it is
// waiting and answer requests in whatever order it likes.
class PlayerStatisticsUITest : public engine::testing::WorldTest {
 protected:
  using Answer = std::function<void(const std::vector<PlayerInfoRowData>&)>;

  PlayerStatisticsUITest() {
    auto& services = PlayerInfoController::services;
    services = {};
    // Only y has a title that differs from its id, so a shown Yarrow Lights proves that the popup
    // asked for the name, while x simply stays x.
    services.songName = [](std::string_view id) {
      return id == "y" ? std::string("Yarrow Lights") : std::string(id);
    };
    // The three lists grow together, so the same index in each belongs to one request.
    services.getPlayerInfo = [this](const std::string& id, Answer onSuccess, auto onFailed) {
      asked_.push_back(id);
      answers_.push_back(std::move(onSuccess));
      failures_.push_back(std::move(onFailed));
    };
    // Counts up on show and down on hide, so 1 means one request is pending and 0 means that every
    // show had its hide.
    services.showSmallLoading = [this](bool dim) {
      ++loading_;
      EXPECT_FALSE(dim);
    };
    services.hideSmallLoading = [this] { --loading_; };
    engine::GameObject* root = engine::GameObject::Create("Statistics");
    popup_ = root->AddComponent<PlayerStatisticsUI>();
    // Each label starts out as "template", which tells a text the popup has not touched from one
    // it has reset to question marks.
    auto text = [root](const char* name) {
      engine::GameObject* child = engine::GameObject::Create(name);
      child->GetTransform()->SetParent(root->GetTransform());
      auto* label = child->AddComponent<engine::UiText>();
      label->SetText("template");
      return label;
    };
    popup_->playerNameTxt = text("Name");
    popup_->totalPPTxt = text("Total");
    popup_->maxPPOfSongTxt = text("Best");
    popup_->favoriteSongTxt = text("Favourite");
    popup_->playerAvatarImg = engine::GameObject::Create("Avatar")->AddComponent<engine::UiImage>();
    // Starts hidden, so an active popup in a test is the work of Open.
    root->SetActive(false);
  }
  // The recorders capture this fixture, so they must not stay in the shared services after it is
  // gone.
  ~PlayerStatisticsUITest() override { PlayerInfoController::services = saved_; }

  std::vector<std::string> Texts() const {
    return {popup_->playerNameTxt->Text(), popup_->totalPPTxt->Text(), popup_->maxPPOfSongTxt->Text(),
            popup_->favoriteSongTxt->Text()};
  }

  // Member initialisers run before the constructor body, so this copy is taken while the services
  // are still untouched.
  PlayerInfoServices saved_ = PlayerInfoController::services;
  PlayerStatisticsUI* popup_ = nullptr;
  std::vector<std::string> asked_;
  std::vector<Answer> answers_;
  std::vector<std::function<void()>> failures_;
  int loading_ = 0;
  engine::Texture2D texture_{2, 2};
  std::unique_ptr<engine::Sprite> face_ = engine::Sprite::Create(&texture_);
  std::unique_ptr<engine::Sprite> otherFace_ = engine::Sprite::Create(&texture_);
};

TEST_F(PlayerStatisticsUITest, TheAnswerFillsTheTextsAndWhatIsUnknownReadsAsQuestionMarks) {
  struct Case {
    const char* what;
    std::vector<PlayerInfoRowData> rows;
    std::vector<std::string> shown;
  };
  // In the first case song y wins with 120 against 90 and is shown by its title, and the
  // favourites x and z tie at 7, where the earlier row is kept. A value of 0 counts as unknown,
  // the same as a missing row.
  const std::vector<Case> cases = {
      {"all three",
       {Row("TotalPP_", 500), Row("MaxPPOfSong_x", 90), Row("MaxPPOfSong_y", 120), Row("FavoriteSong_x", 7),
        Row("FavoriteSong_z", 7)},
       {"Nia", "500", "Yarrow Lights - 120", "x"}},
      {"a favourite only", {Row("FavoriteSong_y", 3)}, {"Nia", "???", "???", "Yarrow Lights"}},
      {"zero values", {Row("TotalPP_", 0), Row("MaxPPOfSong_x", 0)}, {"Nia", "???", "???", "???"}},
      {"no rows", {}, {"Nia", "???", "???", "???"}},
  };
  int player = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a new id, since opening the popup again for the player already shown sends
    // no request and would leave the old texts.
    const std::string id = "device-" + std::to_string(++player);
    popup_->Open(id, "Nia", face_.get());
    EXPECT_TRUE(popup_->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Nia", "???", "???", "???"})) << "reset while asking";
    ASSERT_EQ(asked_.back(), id);
    EXPECT_EQ(loading_, 1);
    answers_.back()(c.rows);
    EXPECT_EQ(loading_, 0);
    EXPECT_EQ(Texts(), c.shown);
  }
}

TEST_F(PlayerStatisticsUITest, ThePlayerShownIsAskedForOnceAndAFirstEmptyIdChangesNothing) {
  popup_->Open("", "Nia", face_.get());
  EXPECT_TRUE(asked_.empty()) << "the empty id is the one shown at creation";
  EXPECT_EQ(Texts(), (std::vector<std::string>(4, "template")));
  EXPECT_TRUE(popup_->GetGameObject()->ActiveSelf());

  popup_->Open("device-7", "Oren", face_.get());
  answers_.back()({Row("TotalPP_", 640)});
  popup_->GetGameObject()->SetActive(false);
  // The name and picture differ on purpose: with an unchanged id both are ignored, and the popup
  // only becomes visible again with Oren's texts.
  popup_->Open("device-7", "Someone else", otherFace_.get());
  EXPECT_EQ(asked_.size(), 1u) << "the same player again";
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Oren", "640", "???", "???"}));
  EXPECT_EQ(popup_->playerAvatarImg->GetSprite(), face_.get());
  EXPECT_TRUE(popup_->GetGameObject()->ActiveSelf());

  // The empty id is asked for this time because device-7 was shown last. What counts is the change
  // from the previous id, not whether the id is empty.
  popup_->Open("", "Me", nullptr);
  EXPECT_EQ(asked_.back(), "") << "the own player's rows";
  EXPECT_EQ(popup_->playerAvatarImg->GetSprite(), face_.get()) << "no picture keeps the last";
  // A failure has to end the loading display just as an answer does, and it leaves the question
  // marks that Open has set.
  failures_.back()();
  EXPECT_EQ(loading_, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Me", "???", "???", "???"}));
}

TEST_F(PlayerStatisticsUITest, ALateAnswerForThePlayerShownBeforeIsDropped) {
  popup_->Open("device-1", "Nia", face_.get());
  popup_->Open("device-2", "Oren", otherFace_.get());
  ASSERT_EQ(answers_.size(), 2u);
  // The newer request is answered first. If the older answer were still accepted, it would replace
  // 222 by 111 and fill in a favourite song for the wrong player.
  answers_[1]({Row("TotalPP_", 222)});
  answers_[0]({Row("TotalPP_", 111), Row("FavoriteSong_x", 4)});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Oren", "222", "???", "???"}));
}

}  // namespace
}  // namespace tapline
