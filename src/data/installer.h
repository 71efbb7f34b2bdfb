#pragma once

#include "data/connection.h"

#include <QString>

#include <functional>

// Creates the tables of a new database and its first rows: the establishment and
// working-system settings, the document-number row, the two product types, and the
// first administrator. Everything is written in one transaction, or nothing. The sample
// shop (sample/sampleshop.h) is added afterwards, through the stores.
class Installer
{
public:
    explicit Installer(Connection &connection) : connection(connection) {}

    bool isInstalled();
    bool hasUsers();
    // Throws DbError; an invalid login name or password is refused with a message.
    void install(const QString &adminName, const QString &adminPassword);
    // Brings an installed database made by an earlier version up to date, in one
    // transaction: creates, with their indices, the tables of the schema it lacks (such
    // as the record of bill changes; the stock sums filled from the lines already
    // there), adds the columns and indices its tables lack (rows already there keep
    // every value; a new column holds null) and drops the retired ones; returns the
    // names of the tables added. What the database has is read first: when nothing is
    // missing nothing is written and no lock is waited for. Otherwise `waiting` is told
    // what is added or dropped before the write lock is asked for. Throws DbError.
    QStringList addMissingTables(const std::function<void(const QString &)> &waiting = {});
    // Adds an administrator (level 1) to an installed database that has no user yet.
    void addAdministrator(const QString &adminName, const QString &adminPassword);

    // Why no database of ours may be made at `location`: it holds tables of another
    // program, is not a database at all, or can't be reached. Empty when it is not
    // there yet, is empty, or is ours already. It is only read, never changed, by asking.
    static QString checkTarget(const DatabaseLocation &location);

    // Why a first login name or password can't be used, or empty.
    static QString checkAdministrator(const QString &name, const QString &password);

private:
    void insertAdministrator(const QString &name, const QString &password);

    Connection &connection;
};
