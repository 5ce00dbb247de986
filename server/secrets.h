#pragma once

#include <string>
#include <string_view>

namespace tapline::server {

// Fresh random secrets from the system's generator (OpenSSL's): a token in UUID form (8-4-4-4-12 lower-case
// hex digits) and a text of letters and digits.
std::string RandomUuid();
std::string RandomAlphanumeric(size_t length);
// Compares a presented secret with the stored one in time independent of where they differ.
bool SecretsEqual(std::string_view presented, std::string_view stored);

}  // namespace tapline::server
