#pragma once

#include <QString>

// Passwords are kept only as salted Argon2id hashes; the typed password is compared
// against the hash and never stored or shown.
namespace PasswordHash {

// The shortest password an account may be given, at first start and later alike.
inline constexpr int MinimumLength = 4;

// The hash to store for a password; empty if hashing failed (out of memory).
QString make(const QString &password);
// True when the password is the one the hash was made from.
bool verify(const QString &hash, const QString &password);

} // namespace PasswordHash
