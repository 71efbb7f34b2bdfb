#pragma once

#include "data/connection.h"
#include "data/location.h"
#include "data/tabledataset.h"

#include <QString>

#include <memory>

struct AppState;

// The user accounts of the login window (table market): signing in, and the
// maintenance of the accounts by an administrator. Passwords are kept only as
// Argon2id hashes; a row from an older installation that still holds its password in
// the clear is accepted once with the plain comparison and hashed at that login.
//
// Every write to market checks that a level-1 user is signed in, whatever the window
// shows.
class UserStore
{
public:
    // Opens the login window's own connection; throws DbError when it can't.
    UserStore(const DatabaseLocation &location, const AppState &state);

    struct SignIn
    {
        bool found = false;    // a row carries the login name (in any letter case)
        bool accepted = false; // ... and the password is that row's password
        int level = 0;         // 1..5 from AC1 when accepted; 0 for any other value
        QString name;          // NAME of the row, for the greeting
    };
    // Looks the login name up without regard to letter case and checks the password
    // (case-sensitive). Throws DbError when market can't be read.
    SignIn signIn(const QString &loginName, const QString &password);

    // --- Administration (Table1) ---------------------------------------------------
    struct User
    {
        QString name;  // NAME
        QString login; // USRNAME
        int level = 0; // AC1, 0 when empty
    };

    // Reads the accounts, ordered by login name. Throws DbError.
    void open();
    int count() const { return table.count(); }
    bool previous();
    bool next();
    // The current row, or the row being added or edited. Never the password.
    User current() const;
    bool editing() const { return table.state() != TableDataset::State::Browse; }
    // True when the signed-in user may change the accounts (level 1).
    bool mayAdminister() const;

    // Starts a new empty row; false (nothing started) unless an administrator is signed in.
    bool add();
    // Starts editing the current row; false unless an administrator is signed in and
    // there is a row. Throws DbError when the row was changed or deleted meanwhile.
    bool edit();
    // Sets AC1 of the row being added or edited; false when nothing is being edited.
    bool setLevel(int level);

    enum class SaveResult {
        Saved,
        NotAllowed,
        LoginMissing,      // no login name (blanks only count as none)
        LevelMissing,      // no level 1..5 chosen
        PasswordMismatch,
        PasswordMissing,   // a new account without a password
        PasswordTooShort,  // shorter than PasswordHash::MinimumLength
        LastAdministrator, // the only level-1 account would lose level 1
    };
    // Writes name and login name, and a new password when one is given (password and
    // confirmation equal, at least PasswordHash::MinimumLength characters); both empty
    // keep the stored password of an edited row, a new row must have one. A login name
    // and a level are required, and the last level-1 account keeps level 1, so that
    // someone can always administer the accounts. Nothing is written and the row stays
    // in editing unless the result is Saved. Throws DbError (engine's message) when the
    // database refuses the row, which also stays in editing.
    SaveResult save(const QString &name, const QString &login, const QString &password,
                    const QString &confirmation);
    // Drops the row being added or edited and reads the accounts again.
    void cancel();

private:
    void rehash(const QString &login, const QString &plain);
    // How many level-1 accounts there are besides the one with this login name.
    int otherAdministrators(const QString &login);

    const AppState &state;
    Connection connection;
    TableDataset table;
};
