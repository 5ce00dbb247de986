#pragma once

#include "server/route_table.h"

namespace tapline::server {

// The services, one registration per file (routes_<service>.cc).
void AddRemoteConfigRoutes(RouteTable& routes);
void AddFileRoutes(RouteTable& routes);
void AddSupporterRoutes(RouteTable& routes);
void AddCallbackRoutes(RouteTable& routes);
// "/clientData": backup and restore.
void AddClientDataRoutes(RouteTable& routes);
// "/songLeaderboard": the song boards, each player's song-PP board, the total-PP board and the players'
// statistics rows.
void AddSongLeaderboardRoutes(RouteTable& routes);
// "/leaderboard": one board per game mode.
void AddGameModeLeaderboardRoutes(RouteTable& routes);
// "/adsBanners": the house-banner list and the counts of what players did with it.
void AddAdsBannerRoutes(RouteTable& routes);
// "/userAsset": avatar uploads, and "/avatars/{id}.jpeg" serving them.
void AddUserAssetRoutes(RouteTable& routes);
// The ping and the country lookup.
void AddProbeRoutes(RouteTable& routes);

}  // namespace tapline::server
