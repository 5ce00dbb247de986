#pragma once

namespace tapline::server {

// The names under which the store keeps the server's settings. The tokens and callback keys are secrets:
// made at the first seeding, kept across later ones, written only into the deployment settings file.
namespace setting {
inline constexpr const char* kSupporterToken = "supporter_token";
// Shared by "/clientData", "/adsBanners" and "/leaderboard".
inline constexpr const char* kClientToken = "client_token";
inline constexpr const char* kSongLeaderboardToken = "song_leaderboard_token";
inline constexpr const char* kUserAssetToken = "user_asset_token";
inline constexpr const char* kCallbackApiKey = "callback_api_key";
inline constexpr const char* kCallbackCredential = "callback_credential";
inline constexpr const char* kCallbackSecret = "callback_secret";
// Not a secret: the code the country lookup answers; empty for a failed lookup.
inline constexpr const char* kCountryCode = "country_code";
}  // namespace setting

}  // namespace tapline::server
