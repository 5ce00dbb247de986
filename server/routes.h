#pragma once

#include "server/route_table.h"

namespace tapline::server {

// The services, one registration per file (routes_<service>.cc).
void AddRemoteConfigRoutes(RouteTable& routes);
void AddFileRoutes(RouteTable& routes);
void AddSupporterRoutes(RouteTable& routes);
void AddCallbackRoutes(RouteTable& routes);
// The ping and the country lookup.
void AddProbeRoutes(RouteTable& routes);

}  // namespace tapline::server
