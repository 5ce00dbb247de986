#pragma once

#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace tapline {

// Resolves the backslash escapes of a house banner's text the way regular-expression unescaping does:
// \n \r \t \f \v \a \b \e, octal codes of up to three digits, \xHH, \uHHHH, \c and a letter (that
// control character), and a backslash before any other character that is not a letter, digit or
// underscore (that character). Any other letter, digit or underscore after a backslash, or an escape cut
// short, is an error naming its place. Codes above 127 are written as UTF-8.
engine::Result<std::string> UnescapeBannerText(std::string_view text);

}  // namespace tapline
