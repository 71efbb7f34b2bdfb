/*
 * Wraps the market table for the login window. signIn looks a login up with its own query, while
 * the administration methods work on a TableDataset over the same connection. A write goes through
 * add or edit, then setLevel, then save or cancel; editing() is true from add or edit until the
 * table leaves that state. Every write method first asks mayAdminister, which reads the caller's
 * AppState by reference and so follows whatever the window last stored there. Clear-text passwords
 * from old rows are replaced by hashes on login or on save.
 */
#include "app/userstore.h"

#include "common/appstate.h"
#include "common/passwordhash.h"
#include "data/statement.h"
#include "data/transaction.h"

namespace {

// The table name given to the TableDataset; the SQL below names the same table in its text.
const QString Market = QStringLiteral("market");

// Rows written by older installations hold the password itself.
bool isHash(const QString &stored) { return stored.startsWith(QLatin1String("$argon2")); }

// Example: "3" gives 3; "7", "abc" or null give 0, which is read everywhere as no level.
int levelOf(const QVariant &ac1)
{
    bool isNumber = false;
    const int level = ac1.toInt(&isNumber);
    return isNumber && level >= 1 && level <= 5 ? level : 0;
}

QString hashOf(const QString &password)
{
    // An empty result means hashing failed. Throwing stops the caller before a password could be
    // written in the clear; in rehash the exception is caught and the row left as it was.
    const QString hash = PasswordHash::make(password);
    if (hash.isEmpty())
        throw DbError(EngineCondition::Other, QStringLiteral("เข้ารหัสรหัสผ่านไม่สำเร็จ"));
    return hash;
}

// Our own checks of a row report "changed" or "deleted" without engine wording.
DbError described(const DbError &error)
{
    // A condition that carries engine text is passed on unchanged; only the empty-text cases get a
    // fixed explanation.
    if (error.condition() == EngineCondition::RecordChanged && error.text().isEmpty())
        return DbError(error.condition(), QStringLiteral("Record  modified โดยผู้ใช้คนอื่น"));
    if (error.condition() == EngineCondition::RecordDeleted && error.text().isEmpty())
        return DbError(error.condition(), QStringLiteral("Record ถูกลบ โดยผู้ใช้คนอื่น"));
    return error;
}

} // namespace

UserStore::UserStore(const DatabaseLocation &location, const AppState &state)
    : state(state), connection(location, QStringLiteral("d_pass")), table(connection, Market, QStringLiteral("usrname"))
{
}

UserStore::SignIn UserStore::signIn(const QString &loginName, const QString &password)
{
    SignIn result;
    Statement user(connection);
    // lower() on both sides matches the name in any letter case. If several rows match, order by
    // usrname decides which comes first, and only that row is checked.
    user << QStringLiteral(" select usrname, passwd, name, ac1 from market ")
         << QStringLiteral(" where lower(usrname) = lower(:pusrname) ") << QStringLiteral(" order by usrname ");
    user.bind(QStringLiteral(":pusrname"), loginName);
    user.open();
    // Unknown name: found and accepted stay false.
    if (!user.next())
        return result;
    result.found = true;
    const QString login = user.value(0).toString();
    const QString stored = user.value(1).toString();
    // Hashed rows are verified by PasswordHash; older rows compare exactly, and a match triggers
    // rehash with the stored text.
    if (isHash(stored)) {
        result.accepted = PasswordHash::verify(stored, password);
    } else {
        result.accepted = stored == password;
        if (result.accepted)
            rehash(login, stored);
    }
    if (result.accepted) {
        result.name = user.value(2).toString();
        // Name and level are filled only for an accepted login; a refused one keeps level 0 and an
        // empty name.
        result.level = levelOf(user.value(3));
    }
    return result;
}

// Replaces a password kept in the clear by its hash. A failure leaves the row as it
// was, to be hashed at the next login; the login itself has succeeded.
void UserStore::rehash(const QString &login, const QString &plain)
{
    try {
        Transaction transaction(connection);
        Statement update(connection);
        update << QStringLiteral(" update market set passwd = :ppasswd ")
               << QStringLiteral(" where usrname = :pusrname and coalesce(passwd, '') = :pold ");
        update.bind(QStringLiteral(":ppasswd"), hashOf(plain));
        update.bind(QStringLiteral(":pusrname"), login);
        update.bind(QStringLiteral(":pold"), plain);
        update.execute();
        transaction.commit();
    } catch (const DbError &) {
        // Any DbError, including a failed hash, is swallowed here, so signIn still reports the
        // login as accepted.
        return;
    }
    // Table1 must see the new value, or editing this row would report it as changed
    // by another user.
    if (!editing())
        table.refresh();
}

void UserStore::open() { table.open(); }

// Moving is refused while a row is being added or edited.
bool UserStore::previous() { return !editing() && table.previous(); }
bool UserStore::next() { return !editing() && table.next(); }

UserStore::User UserStore::current() const
{
    User user;
    // While browsing with no current row an empty User with level 0 is returned; while editing,
    // the pending row is read even without a position.
    if (!editing() && table.position() < 0)
        return user;
    user.name = table.value(QStringLiteral("name")).toString();
    user.login = table.value(QStringLiteral("usrname")).toString();
    // A null or non-numeric AC1 gives 0.
    user.level = table.value(QStringLiteral("ac1")).toInt();
    return user;
}

// A failed login leaves LoginFailed set, which also denies administration.
bool UserStore::mayAdminister() const { return state.CurrentLevel == 1 && !state.LoginFailed; }

bool UserStore::add()
{
    if (!mayAdminister() || editing())
        return false;
    table.insert();
    return true;
}

bool UserStore::edit()
{
    if (!mayAdminister() || editing() || table.position() < 0)
        return false;
    try {
        table.edit();
    } catch (const DbError &error) {
        throw described(error);
    }
    return true;
}

bool UserStore::setLevel(int level)
{
    if (!editing())
        return false;
    // The chosen level goes straight into the pending row; save reads it back from AC1.
    table.setValue(QStringLiteral("ac1"), level);
    return true;
}

UserStore::SaveResult UserStore::save(const QString &name, const QString &login, const QString &password,
                                      const QString &confirmation)
{
    // The checks run in this order and the first failure returns before anything is written to the
    // row.
    if (!mayAdminister() || !editing())
        return SaveResult::NotAllowed;
    if (login.trimmed().isEmpty())
        return SaveResult::LoginMissing;
    // The level comes from the pending row, where setLevel put it, not from the arguments.
    const int level = levelOf(table.value(QStringLiteral("ac1")));
    if (level == 0)
        return SaveResult::LevelMissing;
    if (password != confirmation)
        return SaveResult::PasswordMismatch;
    const bool adding = table.state() == TableDataset::State::Insert;
    if (adding && password.isEmpty())
        return SaveResult::PasswordMissing;
    // A password one character shorter than MinimumLength gives PasswordTooShort; two empty fields
    // on an edited row pass this check and keep the stored password.
    if (!password.isEmpty() && password.size() < PasswordHash::MinimumLength)
        return SaveResult::PasswordTooShort;
    // Only edits are checked, since a new row cannot remove an account. The login is read before
    // usrname is overwritten below, so a renamed administrator is matched by the stored name.
    // Example: with "boss" the only row with AC1 = 1, editing it to level 3 counts 0 others and is
    // refused.
    if (!adding && level != 1 && otherAdministrators(table.value(QStringLiteral("usrname")).toString()) == 0)
        return SaveResult::LastAdministrator;

    // Kept so that a failed post can put back the previous password value.
    const QVariant oldPassword = table.value(QStringLiteral("passwd"));
    table.setValue(QStringLiteral("name"), name);
    table.setValue(QStringLiteral("usrname"), login);
    if (!password.isEmpty()) {
        table.setValue(QStringLiteral("passwd"), hashOf(password));
    } else if (!oldPassword.isNull() && !isHash(oldPassword.toString())) {
        // An account from an older installation keeps its password, but not in the clear.
        table.setValue(QStringLiteral("passwd"), hashOf(oldPassword.toString()));
    }
    try {
        table.post();
    } catch (const DbError &error) {
        // The row stays as typed, with the password it had before.
        table.setValue(QStringLiteral("passwd"), oldPassword);
        // Name and login stay as typed in the row, which is still being edited.
        throw described(error);
    }
    return SaveResult::Saved;
}

int UserStore::otherAdministrators(const QString &login)
{
    Statement count(connection);
    count << QStringLiteral(" select count(*) from market ")
          << QStringLiteral(" where ac1 = 1 and lower(usrname) <> lower(:pusrname) ");
    count.bind(QStringLiteral(":pusrname"), login);
    count.open();
    // No result row counts as zero other administrators, which blocks the level change.
    return count.next() ? count.value(0).toInt() : 0;
}

void UserStore::cancel()
{
    // refresh after cancel reads the accounts again, so the view also shows changes made by other
    // users.
    table.cancel();
    table.refresh();
}
