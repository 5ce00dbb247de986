/*
 * Keeps one integer preference per song id, absent meaning unpaid.
 */
#include "game/storage/paid_downloads.h"

#include <string>

#include "engine/prefs/player_prefs.h"

namespace tapline {
namespace {

std::string Key(std::string_view songId) {
  return "song_download_paid_" + std::string(songId);
}

}  // namespace

bool PaidDownloads::IsPaid(std::string_view songId) {
  return engine::PlayerPrefs::GetInt(Key(songId), 0) > 0;
}

// Marking a song again writes the same 1, so repeated calls do no harm.
void PaidDownloads::MarkPaid(std::string_view songId) {
  engine::PlayerPrefs::SetInt(Key(songId), 1);
}

}  // namespace tapline
