#pragma once

namespace zd::schema {

// A stored password is a salted hash with its parameters ("algorithm$iterations$salt$hash"),
// longer than the widths the old tables gave these columns.
constexpr int kPasswordHashWidth = 128;

// A secret the program must use again, stored encrypted and encoded (prefix, nonce,
// cipher text and tag in base64): room for a 50-character password in UTF-8.
constexpr int kProtectedSecretWidth = 256;

} // namespace zd::schema
