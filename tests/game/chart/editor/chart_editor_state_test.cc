/*
 * Runs the chart editor's state component in a test world and checks its starting tables, undo
 * list, period timer, playback pitch and button wiring. Some calls act on the component directly,
 * while others need a world step, which starts the component and advances its timer. Setting the
 * pitch also changes the engine's time scale, which is shared with everything else in the world.
 */
#include "game/chart/editor/chart_editor_state.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "tests/support/world_fixture.h"

namespace tapline {
namespace {

class ChartEditorStateTest : public engine::testing::WorldTest {
 protected:
  ChartEditorState* NewEditor() {
    return engine::GameObject::Create("editor")->AddComponent<ChartEditorState>();
  }
};

TEST_F(ChartEditorStateTest, TheTablesAtCreation) {
  ChartEditorState* editor = NewEditor();
  ASSERT_EQ(ChartEditorState::DefaultEvents().size(), 17u);
  EXPECT_EQ(ChartEditorState::DefaultEvents()[0].help, "Nothing. Yep, that's right.");
  EXPECT_EQ(ChartEditorState::DefaultEvents()[16].name, "Play Sound");
  // The two tables are read in parallel, one colour for each quantization, so an entry added to
  // one needs its partner in the other.
  ASSERT_EQ(editor->quantColors.size(), editor->quantizations.size());
  EXPECT_FLOAT_EQ(editor->quantColors[0].r, 223 / 255.0f);
  EXPECT_FLOAT_EQ(editor->quantColors[10].b, 63 / 255.0f);
  EXPECT_EQ(editor->CurQuant(), 16);
  EXPECT_EQ(editor->theme, EditorTheme::DEFAULT);
  EXPECT_EQ(editor->wavData.size(), 2u);
  EXPECT_EQ(ChartEditorState::keysArray[7], 56);
}

// The position counts the actions in force. Undo at 0 and Redo at the end do nothing. After three
// actions and two undos it is 1, so the new action replaces the two undone ones and the list ends
// with 2 entries.
TEST_F(ChartEditorStateTest, UndoAndRedoMoveThePositionAndDropTheRedoTail) {
  ChartEditorState* editor = NewEditor();
  editor->Undo();
  EXPECT_EQ(editor->UndoPosition(), 0);
  for (int i = 0; i < 3; ++i) editor->AddUndoAction(UndoAction::ADD_NOTE, i);
  editor->Redo();
  EXPECT_EQ(editor->UndoPosition(), 3);
  editor->Undo();
  editor->Undo();
  EXPECT_EQ(editor->UndoPosition(), 1);
  editor->AddUndoAction(UndoAction::MOVE_NOTE, 9);
  ASSERT_EQ(editor->UndoActions().size(), 2u);
  EXPECT_EQ(editor->UndoPosition(), 2);
  EXPECT_EQ(editor->UndoActions()[1].Action, UndoAction::MOVE_NOTE);
  EXPECT_EQ(std::any_cast<int>(editor->UndoActions()[0].Data), 0);
}

TEST_F(ChartEditorStateTest, ThePeriodTimerRestartsAtTwoMinutes) {
  ChartEditorState* editor = NewEditor();
  editor->UpdateChartEditorState(119.5f);
  EXPECT_FLOAT_EQ(editor->PeriodTimer(), 119.5f);
  // 119.5 + 0.5 is exactly 120, so reaching the limit is enough to restart the timer, and nothing
  // is carried over.
  editor->UpdateChartEditorState(0.5f);
  EXPECT_FLOAT_EQ(editor->PeriodTimer(), 0.0f);
  // Six steps add up to about 0.1 s.
  Step(6);
  EXPECT_NEAR(editor->PeriodTimer(), 0.1f, 1e-4f);
}

TEST_F(ChartEditorStateTest, PitchOutputAndControls) {
  ChartEditorState* editor = NewEditor();
  // No value means normal speed.
  editor->SetPitch(std::nullopt);
  EXPECT_FLOAT_EQ(editor->PlaybackRate(), 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
  editor->SetPitch(0.5f);
  EXPECT_FLOAT_EQ(editor->PlaybackRate(), 0.5f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  // The scale is put back by hand so that the steps below run at normal speed.
  engine::Time::SetTimeScale(1.0f);
  {
    engine::LogCapture log;
    ChartEditorState::ShowOutput("x", true);
    ChartEditorState::ShowOutput("y", false);
    EXPECT_TRUE(log.Contains("Error: x"));
    EXPECT_TRUE(log.Contains("Info: y"));
  }
  Step();  // starts the editor with no control set
  auto* button = engine::GameObject::Create("next")->AddComponent<engine::Button>();
  ChartEditorState* wired = NewEditor();
  // Must be set before the step, because the listener is attached when the editor starts.
  wired->showNextGridButton = button;
  Step();
  EXPECT_EQ(button->onClick.ListenerCount(), 1);
  editor->OnSongComplete();
  EXPECT_TRUE(editor->SongComplete());
}

}  // namespace
}  // namespace tapline
