#pragma once

namespace tapline {

// Makes the current World's requests trust the deployment's server certificate besides the system's
// roots (one bundle of both, written once to the data folder). Nothing when the deployment names
// no certificate or it cannot be read (logged once).
void TrustDeploymentCertificate();

}  // namespace tapline
