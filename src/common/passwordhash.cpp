/*
 * Hashes and checks passwords in libsodium's crypto_pwhash string format, which carries its own
 * salt and limits. Both functions first make sure the library is initialised.
 */
#include "common/passwordhash.h"

#include <sodium.h>

namespace PasswordHash {

namespace {
// sodium_init may be called many times; a negative result means the library is unusable, so make
// returns empty and verify returns false.
bool ready() { return sodium_init() >= 0; }
} // namespace

QString make(const QString &password)
{
    if (!ready())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), utf8.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(hash);
}

bool verify(const QString &hash, const QString &password)
{
    if (!ready() || hash.isEmpty())
        return false;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray stored = hash.toLatin1();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), utf8.size()) == 0;
}

} // namespace PasswordHash
