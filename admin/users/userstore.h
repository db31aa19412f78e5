#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace zd {

class Connection;

// The highest module number a user's rights are kept for; every user has a row for each
// module from 1 to it.
inline constexpr int kLastRightsModule = 91;

// The module numbers from 1 to kLastRightsModule that are not among the given ones.
QList<int> MissingRightsModules(const QList<int>& present);

// A login name as it is stored: trimmed, in Turkish upper case.
QString StoredUserName(const QString& typed);

// True when another user (any but exceptId, which is null for a new user) already has
// the name, Turkish case folded.
bool UserNameTaken(Connection& conn, const QString& name, const QVariant& exceptId = {});

// The PASS to store: the hash of a typed password, or the kept value when none was typed.
// An empty result means there is neither.
QString PassToStore(const QString& typed, const QString& kept);

// Replaces the user's rights with the MODULID, YETKI rows of the work table (a name of the
// program's own making, a temporary one's included); runs inside the caller's transaction.
void ReplaceUserRights(Connection& conn, int userId, const QString& rightsTable);

// Removes the user with his rights and favourites, in one transaction (the caller's when
// one is open).
void DeleteUser(Connection& conn, int userId);

}  // namespace zd
