/*
 * Ties the field names of a section-layout chart file to the members of the records they fill. The
 * descriptions nest: the root holds a Level, and the Level holds the list of Note sections.
 */
#include "game/chart/level_song.h"

namespace tapline {

// The strings are the keys in the file, so renaming a member must leave its string alone.
// sectionNotes is not listed because the loader fills it separately.
void Note::Describe(engine::RecordBuilder<Note>& r) {
  r.Field("sectionBeats", &Note::sectionBeats)
      .Field("typeOfSection", &Note::typeOfSection)
      .Field("skSection", &Note::skSection)
      .Field("altAnim", &Note::altAnim)
      .Field("mustHitSection", &Note::mustHitSection)
      .Field("changeBPM", &Note::changeBPM)
      .Field("bpm", &Note::bpm)
      .Field("lengthInSteps", &Note::lengthInSteps);
}

void Level::Describe(engine::RecordBuilder<Level>& r) {
  r.Field("player1", &Level::player1)
      .Field("skVersion", &Level::skVersion)
      .Field("sk", &Level::sk)
      .Field("notes", &Level::notes)
      .Field("player2", &Level::player2)
      .Field("player3", &Level::player3)
      .Field("player4", &Level::player4)
      .Field("splashSkin", &Level::splashSkin)
      .Field("song", &Level::song)
      .Field("needsVoices", &Level::needsVoices)
      .Field("arrowSkin", &Level::arrowSkin)
      .Field("stage", &Level::stage)
      .Field("validScore", &Level::validScore)
      .Field("bpm", &Level::bpm)
      .Field("speed", &Level::speed);
}

// This key holds the whole Level object, while the "song" inside Level is a plain text.
void LevelSong::Describe(engine::RecordBuilder<LevelSong>& r) {
  r.Field("song", &LevelSong::song);
}

}  // namespace tapline
