#pragma once

namespace tapline {

struct NoteEventItem;

// What a data-music event of the chart reaches when it comes due: the game that plays the song.
class NoteEventReceiver {
 public:
  virtual ~NoteEventReceiver() = default;
  virtual void HandleEvent(NoteEventItem& item) = 0;
};

}  // namespace tapline
